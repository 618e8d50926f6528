#pragma once

#include "dialogs/fielddialog.h"

class QGroupBox;
class TMehrzField;

// "Mehrzeiliges Textfeld": a text area, optionally with a character limit
// and a counter of the characters left.
class TfrmMehrzField : public FieldDialog
{
    Q_OBJECT

public:
    explicit TfrmMehrzField(OrderFormProject& project, QWidget* parent = nullptr);

    void ResetControls();
    void LoadFromObject(const TMehrzField& field);
    void SaveToObject(TMehrzField& field) const;

protected:
    void applyFormType(bool bootstrap) override;

private:
    QLineEdit* m_vorgabewert;
    QLineEdit* m_hoehe;
    QLineEdit* m_breite;
    QCheckBox* m_vorgabeLoeschen;
    QGroupBox* m_charsLeft;
    QLineEdit* m_maxZeichen;
    QCheckBox* m_zeichenUebrig;
    QLineEdit* m_zeichenUebrigText;
};
