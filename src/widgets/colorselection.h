#pragma once

#include <QWidget>

class QFrame;
class QLineEdit;
class QColorDialog;

// A colour setting: three or six hexadecimal digits typed into the edit, with
// or without a leading "#" (never kept), or picked in the colour dialog by a
// click on the swatch beside it. Three digits mean the six of CSS ("F80" is
// "FF8800") and are given out as those; when the user leaves the box, they
// show as six. Anything else the user typed is refused with a message when
// the box is left, and the box goes back to the colour it held before.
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
    // The user is done with the box (it lost the focus, or Enter).
    void finishEditing();

    // The colour given out before the user's typing began.
    QString m_accepted;
    QLineEdit* m_edit;
    QFrame* m_shape;
    QColorDialog* m_dialog = nullptr;
};
