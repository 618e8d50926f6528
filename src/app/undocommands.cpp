/*
 * Implements the editing-history steps for the entry lists and the form settings. Inserts and
 * removes rebuild the list in one merge pass and park removed entries in the step. Moves exchange
 * neighbouring rows, edits swap the list's entry with a held copy, and settings steps assign
 * stored before and after values or swap whole settings. Steps whose change was already made when
 * pushed skip their first redo, because pushing onto a QUndoStack calls redo at once. After each
 * change the step tells the ListTab or calls its show callback.
 */
#include "app/undocommands.h"

#include "app/listtab.h"
#include "model/article.h"
#include "model/formfield.h"

#include <algorithm>
#include <utility>

namespace {

// Steps of typing that may join one another.
constexpr int kSettingTypingId = 1;

} // namespace

template <class Entry>
EntriesCommand<Entry>::EntriesCommand(ListTab& tab, List& list, QList<int> rows, List held,
                                      bool inserts, const QString& text, QUndoCommand* parent)
    : QUndoCommand(text, parent), m_tab(tab), m_list(list), m_rows(std::move(rows)),
      m_held(std::move(held)), m_inserts(inserts)
{
}

template <class Entry>
EntriesCommand<Entry>* EntriesCommand<Entry>::Insert(ListTab& tab, List& list, QList<int> rows,
                                                     List entries, const QString& text,
                                                     QUndoCommand* parent)
{
    // The step owns the new entries in m_held until redo puts them into the list; a parent makes
    // it part of a larger step.
    return new EntriesCommand(tab, list, std::move(rows), std::move(entries), true, text, parent);
}

template <class Entry>
EntriesCommand<Entry>* EntriesCommand<Entry>::Remove(ListTab& tab, List& list, QList<int> rows,
                                                     const QString& text)
{
    // Starts with nothing held: remove() fills m_held, so undo can insert those entries back at
    // the same rows.
    return new EntriesCommand(tab, list, std::move(rows), {}, false, text, nullptr);
}

template <class Entry> void EntriesCommand<Entry>::redo()
{
    if (m_inserts)
        insert();
    else
        remove();
}

template <class Entry> void EntriesCommand<Entry>::undo()
{
    if (m_inserts)
        remove();
    else
        insert();
}

// One pass over the list, however many rows: deleting a thousand rows of a
// long list must not move its tail a thousand times.
template <class Entry> void EntriesCommand<Entry>::insert()
{
    // List [A,B,C], held [X,Y], rows [1,3]: A, then X at 1, then B, then Y at 3, then C, giving
    // [A,X,B,Y,C]. Rows must be ascending, one per held entry.
    List merged;
    merged.reserve(m_list.size() + m_held.size());
    size_t next = 0;
    size_t held = 0;
    for (const int row : std::as_const(m_rows)) {
        while (merged.size() < size_t(row) && next < m_list.size())
            merged.push_back(std::move(m_list[next++]));
        merged.push_back(std::move(m_held[held++]));
    }
    while (next < m_list.size())
        merged.push_back(std::move(m_list[next++]));
    // Swapping leaves m_list's moved-from pointers in merged, and m_held holds only moved-from
    // pointers, so both are dropped.
    m_list.swap(merged);
    m_held.clear();
    m_tab.ShowInserted(m_rows);
}

template <class Entry> void EntriesCommand<Entry>::remove()
{
    List kept;
    kept.reserve(m_list.size() - size_t(m_rows.size()));
    m_held.clear();
    m_held.reserve(size_t(m_rows.size()));
    qsizetype next = 0;
    for (size_t i = 0; i < m_list.size(); ++i) {
        // Works because m_rows is ascending: [A,X,B,Y,C] with rows [1,3] holds [X,Y] and keeps
        // [A,B,C].
        if (next < m_rows.size() && size_t(m_rows[next]) == i) {
            m_held.push_back(std::move(m_list[i]));
            ++next;
        } else {
            kept.push_back(std::move(m_list[i]));
        }
    }
    m_list.swap(kept);
    m_tab.ShowRemoved(m_rows);
}

template <class Entry>
MoveEntriesCommand<Entry>::MoveEntriesCommand(ListTab& tab, List& list, QList<int> rows, int step,
                                              const QString& text)
    : QUndoCommand(text), m_tab(tab), m_list(list), m_rows(std::move(rows)), m_step(step)
{
}

template <class Entry> void MoveEntriesCommand<Entry>::redo()
{
    swapAll(true);
}

template <class Entry> void MoveEntriesCommand<Entry>::undo()
{
    swapAll(false);
}

// Up: each selected row, from the top, changes places with the row above it,
// which then stands below the block. Down the same from the bottom. Undo
// makes the same exchanges in the opposite order.
template <class Entry> void MoveEntriesCommand<Entry>::swapAll(bool forward)
{
    // Rows [2,3], step -1, list a0..a3: swapping 2 with 1, then 3 with 2, gives a0 a2 a3 a1. Undo
    // runs from the bottom instead (3 with 2, then 2 with 1) and restores a0 a1 a2 a3.
    const bool fromTop = (m_step < 0) == forward;
    const auto exchange = [this](int row) {
        std::swap(m_list[size_t(row)], m_list[size_t(row + m_step)]);
    };
    if (fromTop)
        std::for_each(m_rows.cbegin(), m_rows.cend(), exchange);
    else
        std::for_each(m_rows.crbegin(), m_rows.crend(), exchange);

    // After redo the selection follows the block to its new rows, and after undo it is the
    // original rows again.
    QList<int> selected = m_rows;
    if (forward) {
        for (int& row : selected)
            row += m_step;
    }
    // The changed range spans the block and the row it passed. For rows [2,3] with step -1 that is
    // first 1, last 3.
    const int first = std::min(m_rows.constFirst(), m_rows.constFirst() + m_step);
    const int last = std::max(m_rows.constLast(), m_rows.constLast() + m_step);
    m_tab.ShowChanged(first, last, selected);
}

template <class Entry>
EditEntryCommand<Entry>::EditEntryCommand(ListTab& tab, List& list, int row,
                                          std::unique_ptr<Entry> before, const QString& text,
                                          QUndoCommand* parent)
    : QUndoCommand(text, parent), m_tab(tab), m_list(list), m_row(row), m_other(std::move(before))
{
}

template <class Entry> void EditEntryCommand<Entry>::redo()
{
    // The dialog already wrote the edit, so the first redo only shows it. Later redos swap the
    // entry back in.
    if (m_done)
        m_done = false;
    else
        std::swap(m_list[size_t(m_row)], m_other);
    m_tab.ShowChanged(m_row, m_row, {m_row});
}

template <class Entry> void EditEntryCommand<Entry>::undo()
{
    std::swap(m_list[size_t(m_row)], m_other);
    m_tab.ShowChanged(m_row, m_row, {m_row});
}

// The templates are defined here, so only these entry types can be used with them.
template class EntriesCommand<TFormField>;
template class EntriesCommand<ArticleEntry>;
template class MoveEntriesCommand<TFormField>;
template class MoveEntriesCommand<ArticleEntry>;
template class EditEntryCommand<TFormField>;
template class EditEntryCommand<ArticleEntry>;

SettingValue SettingValueOf(const FormSettings& settings, SettingMember member)
{
    // The member is a variant of pointers to members, so visit reads the pointed-to field and
    // wraps it in the variant.
    return std::visit([&settings](auto pointer) { return SettingValue(settings.*pointer); },
                      member);
}

bool SameStoredSettings(const FormSettings& a, const FormSettings& b)
{
    // Only the members listed by StoredSettings are compared; any other field may differ.
    for (const SettingInfo& info : StoredSettings()) {
        if (SettingValueOf(a, info.member) != SettingValueOf(b, info.member))
            return false;
    }
    return true;
}

SettingCommand::SettingCommand(FormSettings& settings, SettingMember member, SettingValue before,
                               SettingValue after, const QString& text, int session, bool joins,
                               Show show)
    : QUndoCommand(text), m_settings(settings), m_member(member), m_before(std::move(before)),
      m_after(std::move(after)), m_session(session), m_joins(joins), m_show(std::move(show))
{
}

int SettingCommand::id() const
{
    // With -1 the stack never offers this step a merge. Only typing steps share one id, so
    // mergeWith sees only SettingCommands.
    return m_joins ? kSettingTypingId : -1;
}

bool SettingCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const SettingCommand*>(other);
    // Merges only typing in the same box without a focus move between. m_before stays, so undo
    // returns to the value before the session began.
    if (next->m_member != m_member || next->m_session != m_session || !next->m_joins)
        return false;
    m_after = next->m_after;
    // Typing "a" and then deleting it gives after equal to before, and the stack drops the
    // obsolete step.
    setObsolete(m_after == m_before);
    return true;
}

void SettingCommand::redo()
{
    // The control had already written the value when the step was pushed.
    if (m_done) {
        m_done = false;
        return;
    }
    apply(m_after);
}

void SettingCommand::undo()
{
    apply(m_before);
}

void AssignSetting(FormSettings& settings, SettingMember member, const SettingValue& value)
{
    std::visit(
        [&settings, &value](auto pointer) {
            using Value = std::remove_reference_t<decltype(settings.*pointer)>;
            // The value must hold the member's own type; otherwise std::get throws
            // std::bad_variant_access.
            settings.*pointer = std::get<Value>(value);
        },
        member);
}

void SettingCommand::apply(const SettingValue& value)
{
    AssignSetting(m_settings, m_member, value);
    // The show callback may be empty; then the control keeps its old display.
    if (m_show)
        m_show(m_member);
}

SettingsCommand::SettingsCommand(FormSettings& settings, FormSettings before, const QString& text,
                                 std::function<void()> show, QUndoCommand* parent)
    : QUndoCommand(text, parent), m_settings(settings), m_other(std::move(before)),
      m_show(std::move(show))
{
}

void SettingsCommand::redo()
{
    if (m_done)
        m_done = false;
    else
        exchange();
}

void SettingsCommand::undo()
{
    exchange();
}

void SettingsCommand::exchange()
{
    // Each swap leaves the other state in m_other, so redo and undo both just exchange again.
    std::swap(m_settings, m_other);
    if (m_show)
        m_show();
}
