#pragma once

#include "project/formsettings.h"

#include <QList>
#include <QUndoCommand>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

class ListTab;

// The steps of the editing history. Each works on the project's own lists
// and settings, never on a copy in a widget, and tells the view what it did.
// Rows are positions in the list as the step left it: the history is undone
// and redone in order, so they always point to the same entries.

// Entries put into a list or taken out of it: new entries, inserted
// templates, deleted rows.
template <class Entry> class EntriesCommand : public QUndoCommand
{
public:
    using List = std::vector<std::unique_ptr<Entry>>;

    // Puts `entries` into the list so that they stand at `rows` (ascending).
    static EntriesCommand* Insert(ListTab& tab, List& list, QList<int> rows, List entries,
                                  const QString& text, QUndoCommand* parent = nullptr);
    // Takes the entries at `rows` (ascending) out of the list.
    static EntriesCommand* Remove(ListTab& tab, List& list, QList<int> rows, const QString& text);

    void redo() override;
    void undo() override;

private:
    EntriesCommand(ListTab& tab, List& list, QList<int> rows, List held, bool inserts,
                   const QString& text, QUndoCommand* parent);
    void insert();
    void remove();

    ListTab& m_tab;
    List& m_list;
    QList<int> m_rows;
    // The entries while they are out of the list.
    List m_held;
    bool m_inserts;
};

// Entries moved one place up (`step` -1) or down (1) together: a block of
// rows stays a block.
template <class Entry> class MoveEntriesCommand : public QUndoCommand
{
public:
    using List = std::vector<std::unique_ptr<Entry>>;

    // `rows` ascending, as they stand before the move.
    MoveEntriesCommand(ListTab& tab, List& list, QList<int> rows, int step, const QString& text);

    void redo() override;
    void undo() override;

private:
    void swapAll(bool forward);

    ListTab& m_tab;
    List& m_list;
    QList<int> m_rows;
    int m_step;
};

// An entry changed by its dialog. The dialog wrote into the entry itself;
// the step keeps a copy of it as it was and exchanges the two.
template <class Entry> class EditEntryCommand : public QUndoCommand
{
public:
    using List = std::vector<std::unique_ptr<Entry>>;

    EditEntryCommand(ListTab& tab, List& list, int row, std::unique_ptr<Entry> before,
                     const QString& text, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    void exchange();

    ListTab& m_tab;
    List& m_list;
    int m_row;
    std::unique_ptr<Entry> m_other;
    // The edit is in the list already when the step goes onto the history.
    bool m_done = true;
};

// The value of one setting, in the form of its member.
using SettingValue = std::variant<QString, bool, int>;

// One setting changed on a settings tab. The control wrote the value
// already. Typing into one box is one step: a change of the same setting in
// the same `session` (the box kept the focus) joins the step before, and a
// step that ends where it began goes away.
class SettingCommand : public QUndoCommand
{
public:
    // Called with the member after undo or redo, to show its value.
    using Show = std::function<void(SettingMember)>;

    SettingCommand(FormSettings& settings, SettingMember member, SettingValue before,
                   SettingValue after, const QString& text, int session, bool joins, Show show);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    void redo() override;
    void undo() override;

private:
    void apply(const SettingValue& value);

    FormSettings& m_settings;
    SettingMember m_member;
    SettingValue m_before;
    SettingValue m_after;
    int m_session;
    bool m_joins;
    Show m_show;
    bool m_done = true;
};

// The settings as a whole, for dialogs that change several at once (the
// extended settings, the project properties, the calendar design). The
// dialog wrote them already; the step keeps them as they were.
class SettingsCommand : public QUndoCommand
{
public:
    SettingsCommand(FormSettings& settings, FormSettings before, const QString& text,
                    std::function<void()> show, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    void exchange();

    FormSettings& m_settings;
    FormSettings m_other;
    std::function<void()> m_show;
    bool m_done = true;
};

// The current value of a setting.
SettingValue SettingValueOf(const FormSettings& settings, SettingMember member);

// True when every stored setting has the same value in both.
bool SameStoredSettings(const FormSettings& a, const FormSettings& b);
// Sets the setting to `value`, which holds the member's type.
void AssignSetting(FormSettings& settings, SettingMember member, const SettingValue& value);
