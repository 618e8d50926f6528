#pragma once

#include "dialogs/fielddialog.h"

class QComboBox;
class TEinzField;
class TFrameCookie;
class TMandatoryCheck;

// "Einzeiliges Feld": a single-line text field and how the page checks it.
class TfrmEinzField : public TFieldDialog
{
    Q_OBJECT

public:
    explicit TfrmEinzField(OrderFormProject& project, QWidget* parent = nullptr);

    void ResetControls();
    void LoadFromObject(const TEinzField& field);
    void SaveToObject(TEinzField& field) const;

protected:
    bool CheckOnOk() override;
    void applyFormType(bool bootstrap) override;
    void showEvent(QShowEvent* event) override;

private:
    // The minimum length is asked for only with the check type "Mindestlänge".
    void updateMinLengthControls();

    QLineEdit* m_beschriftung;
    QLineEdit* m_textNach;
    QLineEdit* m_vorgabewert;
    QLineEdit* m_groesse;
    QLineEdit* m_laenge;
    QCheckBox* m_vorgabeLoeschen;
    TMandatoryCheck* m_mandatory;
    QComboBox* m_checkType;
    QLineEdit* m_mindestLaenge;
    TFrameCookie* m_cookie;
};
