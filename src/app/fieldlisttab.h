#pragma once

#include "app/listtab.h"
#include "model/formfield.h"

class TfrmCheckBox;
class TfrmEinzField;
class TfrmFileUpload;
class TfrmListBox;
class TfrmMehrzField;
class TfrmPassField;
class TfrmRadioButtons;
class TfrmZwText;

// The tab "Felder": the project's form fields in page order, the commands on
// them and the field templates.
class FieldListTab : public ListTab
{
    Q_OBJECT

public:
    explicit FieldListTab(OrderFormProject& project, QWidget* parent = nullptr);

protected:
    int entryCount() const override;
    QStringList rowTexts(int row) const override;
    void editEntry(int row) override;
    void swapEntries(int first, int second) override;
    void removeEntry(int row) override;
    QStringList templateNames(QString& problem) const override;
    bool appendTemplate(int position, QString& problem) override;
    bool storeTemplate(int row) override;

private:
    void newField(FieldKind kind);
    // The dialog of a kind that is kept for the whole run, created on its
    // first use: creating all of them would slow down the start.
    template <class Dialog> Dialog& keptDialog(Dialog*& dialog);

    TfrmEinzField* m_einzDialog = nullptr;
    TfrmMehrzField* m_mehrzDialog = nullptr;
    TfrmListBox* m_listBoxDialog = nullptr;
    TfrmCheckBox* m_checkBoxDialog = nullptr;
    TfrmZwText* m_zwTextDialog = nullptr;
    TfrmRadioButtons* m_radioDialog = nullptr;
    TfrmPassField* m_passDialog = nullptr;
    TfrmFileUpload* m_fileDialog = nullptr;
};
