#pragma once

#include "dialogs/fielddialog.h"

class TCheckBoxField;

// "Checkbox": a checkbox field, and the editor of the entries of a
// checkbox list, which have no text after the box.
class TfrmCheckBox : public FieldDialog
{
    Q_OBJECT

public:
    explicit TfrmCheckBox(OrderFormProject& project, QWidget* parent = nullptr);

    void ResetControls();
    void LoadFromObject(const TCheckBoxField& field);
    void SaveToObject(TCheckBoxField& field) const;

    // Entry mode hides "Text nach Feld"; the checkbox list switches it on
    // for its entries and off again afterwards.
    void SetEntryMode(bool entryMode);

private:
    QLineEdit* m_vorgabewert;
};
