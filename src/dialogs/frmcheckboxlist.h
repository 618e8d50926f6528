#pragma once

#include "dialogs/fielddialog.h"

#include <memory>
#include <vector>

class QTreeWidget;
class TCheckBoxFieldSimple;
class TCheckBoxList;
class TfrmCheckBox;

// "Checkbox-Liste": a list of checkboxes under one label. The entries are
// edited in a working copy, with the checkbox dialog in entry mode; the
// list itself changes only when this dialog is confirmed.
class TfrmCheckBoxList : public FieldDialog
{
    Q_OBJECT

public:
    TfrmCheckBoxList(OrderFormProject& project, TfrmCheckBox& entryDialog,
                     QWidget* parent = nullptr);
    ~TfrmCheckBoxList() override;

    void LoadFromObject(const TCheckBoxList& list);
    void SaveToObject(TCheckBoxList& list) const;

    // True when an entry may not take the name: a field of the form, an
    // entry of another checkbox list or another entry of this one has it,
    // or this list's own name box holds it. `edited` is the entry being
    // renamed (null for a new one) and does not count.
    bool EntryNameTaken(const QString& name, const TCheckBoxFieldSimple* edited) const;

private:
    void newEntry();
    void editEntry();
    void deleteEntry();
    void moveEntry(int step);
    // Shows the entry dialog until it is cancelled or its name is free;
    // true when it was confirmed with a free name.
    bool runEntryDialog(const TCheckBoxFieldSimple* edited);
    int selectedEntry() const;
    void refillList(int selected = -1);

    TfrmCheckBox& m_entryDialog;
    std::vector<std::unique_ptr<TCheckBoxFieldSimple>> m_items;
    QTreeWidget* m_list;
    QCheckBox* m_check;
    QLineEdit* m_errorMessage;
};
