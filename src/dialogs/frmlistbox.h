#pragma once

#include "dialogs/fielddialog.h"

class TDropDownField;

// "Dropdown-/Listenfeld": a list box, or a dropdown when it shows one
// row. Unlike the other dialogs it stays on the page it showed last.
class TfrmListBox : public FieldDialog
{
    Q_OBJECT

public:
    explicit TfrmListBox(OrderFormProject& project, QWidget* parent = nullptr);

    void ResetControls();
    void LoadFromObject(const TDropDownField& field);
    void SaveToObject(TDropDownField& field) const;

private:
    QLineEdit* m_groesse;
    QLineEdit* m_felder;
};
