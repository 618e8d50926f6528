#pragma once

#include "app/listtab.h"
#include "model/formfield.h"

// The tab "Felder": the project's form fields in page order, the commands on
// them and the field templates.
class TFieldListTab : public TListTab
{
    Q_OBJECT

public:
    explicit TFieldListTab(OrderFormProject& project, QWidget* parent = nullptr);

protected:
    int entryCount() const override;
    QStringList rowTexts(int row) const override;
    void editEntry(int row) override;
    void swapEntries(int first, int second) override;
    void removeEntry(int row) override;
    QStringList templateNames() const override;
    bool appendTemplate(int position) override;
    bool storeTemplate(int row) override;

private:
    void newField(FieldKind kind);
};
