/*
 * Declares the password field dialog, whose entry rows come from LineEntryRows, the same helper
 * the single-line field dialog uses.
 */
#pragma once

#include "dialogs/fielddialog.h"
#include "dialogs/fieldframes.h"

class TPassField;

// "Passwortfeld": a password field.
class TfrmPassField : public FieldDialog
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
    LineEntryRows m_entryRows;
};
