#pragma once

#include <QWidget>

class QFrame;
class QLineEdit;
class QColorDialog;

// A colour setting: six hexadecimal digits typed into the edit, with or
// without a leading "#" (never kept), or picked in the colour dialog by a
// click on the swatch beside it.
class TColorSelection : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY textChanged USER true)

public:
    explicit TColorSelection(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);

    QLineEdit* ColorText() const { return m_edit; }
    // The colour the swatch shows.
    QColor SwatchColor() const;
    // The dialog of the current click while it is open, for tests.
    QColorDialog* ActiveDialog() const { return m_dialog; }

signals:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickColor();
    void updateSwatch(const QString& text);

    QLineEdit* m_edit;
    QFrame* m_shape;
    QColorDialog* m_dialog = nullptr;
};
