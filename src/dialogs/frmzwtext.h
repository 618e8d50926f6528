#pragma once

#include <QDialog>

class QPlainTextEdit;
class TZwField;

// "Zwischentext": a row of text (HTML allowed) between the fields. It has
// no name, so nothing is checked on "OK".
class TfrmZwText : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmZwText(QWidget* parent = nullptr);

    void ResetControls();
    void LoadFromObject(const TZwField& field);
    void SaveToObject(TZwField& field) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* m_text;
};
