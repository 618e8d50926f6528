#pragma once

#include "app/listtab.h"
#include "model/formfield.h"

#include <array>

class QDialog;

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
    QString entryName(int row) const override;
    QString entriesName(int count) const override;
    QUndoCommand* editCommand(int row) override;
    QUndoCommand* removeCommand(const QList<int>& rows, const QString& text) override;
    QUndoCommand* moveCommand(const QList<int>& rows, int step, const QString& text) override;
    QStringList templateNames(QString& problem) const override;
    QUndoCommand* templateCommand(int position, QString& problem) override;
    bool storeTemplate(int row) override;

private:
    void newField(FieldKind kind);
    // The step that appends the field, named with `verb`.
    QUndoCommand* appendStep(std::unique_ptr<TFormField> field, QUndoCommand* parent,
                             const QString& verb = QStringLiteral("anlegen"));
    // The dialog of a kind that is kept for the whole run, created on its
    // first use: creating all of them would slow down the start.
    template <class Dialog> Dialog& keptDialog(FieldKind kind);

    // The table of kinds in fieldlisttab.cpp opens the dialogs.
    friend struct FieldListKind;

    // The kept dialog of each kind that has one.
    std::array<QDialog*, FieldKindCount> m_keptDialogs{};
};
