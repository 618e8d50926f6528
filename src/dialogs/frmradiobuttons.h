#pragma once

#include "dialogs/fielddialog.h"

class TRadioField;

// "Radiobuttons": a group of radio buttons, one per choice.
class TfrmRadioButtons : public FieldDialog
{
    Q_OBJECT

public:
    explicit TfrmRadioButtons(OrderFormProject& project, QWidget* parent = nullptr);

    void ResetControls();
    void LoadFromObject(const TRadioField& field);
    void SaveToObject(TRadioField& field) const;

private:
    QLineEdit* m_felder;
    QCheckBox* m_singleRow;
};
