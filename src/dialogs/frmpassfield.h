#pragma once

#include "dialogs/fielddialog.h"

class TFrameCookie;
class TMandatoryCheck;
class TPassField;

// "Passwort Textfeld": a password field.
class TfrmPassField : public TFieldDialog
{
    Q_OBJECT

public:
    explicit TfrmPassField(OrderFormProject& project, QWidget* parent = nullptr);

    void ResetControls();
    void LoadFromObject(const TPassField& field);
    void SaveToObject(TPassField& field) const;

protected:
    void applyFormType(bool bootstrap) override;

private:
    QLineEdit* m_beschriftung;
    QLineEdit* m_textNach;
    QLineEdit* m_vorgabewert;
    QLineEdit* m_groesse;
    QLineEdit* m_laenge;
    QCheckBox* m_vorgabeLoeschen;
    TMandatoryCheck* m_mandatory;
    TFrameCookie* m_cookie;
};
