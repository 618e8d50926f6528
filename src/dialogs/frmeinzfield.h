#pragma once

#include "dialogs/fielddialog.h"
#include "dialogs/fieldframes.h"

class QComboBox;
class TEinzField;

// "Einzeiliges Textfeld": a single-line text field and how the page checks it.
class TfrmEinzField : public FieldDialog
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

    LineEntryRows m_entryRows;
    QComboBox* m_checkType;
    QLineEdit* m_mindestLaenge;
};
