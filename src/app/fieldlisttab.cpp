#include "app/fieldlisttab.h"

#include "app/undocommands.h"

#include "widgets/userinteraction.h"
#include "dialogs/fieldkindnames.h"
#include "dialogs/frmcalender.h"
#include "dialogs/frmcheckbox.h"
#include "dialogs/frmcheckboxlist.h"
#include "dialogs/frmeinzfield.h"
#include "dialogs/frmfileupload.h"
#include "dialogs/frmlistbox.h"
#include "dialogs/frmmehrzfield.h"
#include "dialogs/frmpassfield.h"
#include "dialogs/frmradiobuttons.h"
#include "dialogs/frmzwtext.h"
#include "model/choicefields.h"
#include "model/elements.h"
#include "model/kindtable.h"
#include "model/textfields.h"
#include "project/orderformproject.h"
#include "project/templatelibrary.h"

#include <QMenu>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <type_traits>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A new field of the kind: the dialog starts from its defaults, and only
// "OK" creates the field.
template <class Field, class Dialog> std::unique_ptr<TFormField> newFieldFrom(Dialog& dialog)
{
    if constexpr (requires { dialog.ResetControls(); })
        dialog.ResetControls();
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto field = std::make_unique<Field>();
    dialog.SaveToObject(*field);
    return field;
}

// The field at `row` in its dialog; "OK" stores back into the same object,
// which keeps its place in the list. True for "OK".
template <class Field, class Dialog> bool editField(Dialog& dialog, TFormField& field, int row)
{
    auto& typed = static_cast<Field&>(field);
    if constexpr (requires { dialog.editIndex; })
        dialog.editIndex = row;
    dialog.LoadFromObject(typed);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.SaveToObject(typed);
    return true;
}

// The field as its file stores it: "OK" without a change is no step.
std::string storedForm(const TFormField& field)
{
    pugi::xml_document document;
    field.SaveToXml(document.append_child("forms"));
    std::ostringstream text;
    document.save(text);
    return text.str();
}

QString fieldName(const TFormField& field)
{
    return field.name.isEmpty() ? u"Feld"_s : u"Feld „%1“"_s.arg(field.name);
}

} // namespace

template <class Dialog> Dialog& FieldListTab::keptDialog(FieldKind kind)
{
    QDialog*& dialog = m_keptDialogs[size_t(kind)];
    if (!dialog) {
        if constexpr (std::is_constructible_v<Dialog, OrderFormProject&, QWidget*>)
            dialog = new Dialog(m_project, this);
        else
            dialog = new Dialog(this);
    }
    return static_cast<Dialog&>(*dialog);
}

// What the field list does with each kind: its place in the "Neu" menu and
// its dialog, for a new field and for editing one.
struct FieldListKind
{
    FieldKind kind;
    // The place in the "Neu" menu, in the order the user knows the kinds;
    // -1 for a kind that is never made on its own.
    int menuPlace;
    // A new field from the dialog; null when it is cancelled.
    std::unique_ptr<TFormField> (*create)(FieldListTab& tab);
    // The field at `row` in its dialog; true for "OK".
    bool (*edit)(FieldListTab& tab, TFormField& field, int row);

    // The dialog is kept for the whole run.
    template <FieldKind Kind, class Field, class Dialog>
    static constexpr FieldListKind kept(int menuPlace)
    {
        return {Kind, menuPlace,
                [](FieldListTab& tab) { return newFieldFrom<Field>(tab.keptDialog<Dialog>(Kind)); },
                [](FieldListTab& tab, TFormField& field, int row) {
                    return editField<Field>(tab.keptDialog<Dialog>(Kind), field, row);
                }};
    }

    // A dialog of its own for every use.
    template <FieldKind Kind, class Field, class Dialog>
    static constexpr FieldListKind own(int menuPlace)
    {
        return {Kind, menuPlace,
                [](FieldListTab& tab) {
                    auto dialog = ownDialog<Dialog>(tab);
                    return newFieldFrom<Field>(*dialog);
                },
                [](FieldListTab& tab, TFormField& field, int row) {
                    auto dialog = ownDialog<Dialog>(tab);
                    return editField<Field>(*dialog, field, row);
                }};
    }

    // Entries are made and edited in their checkbox list's dialog, and the
    // field list holds none.
    static constexpr FieldListKind listEntry()
    {
        return {FieldKind::CheckBoxListEntry, -1,
                [](FieldListTab&) { return std::unique_ptr<TFormField>(); },
                [](FieldListTab&, TFormField&, int) { return false; }};
    }

    template <class Dialog> static std::unique_ptr<Dialog> ownDialog(FieldListTab& tab)
    {
        // A list edits its entries in the checkbox's dialog.
        if constexpr (std::is_constructible_v<Dialog, OrderFormProject&, TfrmCheckBox&, QWidget*>)
            return std::make_unique<Dialog>(
                tab.m_project, tab.keptDialog<TfrmCheckBox>(FieldKind::CheckBox), &tab);
        else
            return std::make_unique<Dialog>(tab.m_project, &tab);
    }
};

namespace {

// One row per kind, in the order of their codes; the names come from
// FieldKindName.
constexpr FieldListKind kinds[] = {
    FieldListKind::kept<FieldKind::SingleLine, TEinzField, TfrmEinzField>(0),
    FieldListKind::kept<FieldKind::Password, TPassField, TfrmPassField>(1),
    FieldListKind::kept<FieldKind::DropDown, TDropDownField, TfrmListBox>(3),
    FieldListKind::kept<FieldKind::CheckBox, TCheckBoxField, TfrmCheckBox>(4),
    FieldListKind::kept<FieldKind::Radio, TRadioField, TfrmRadioButtons>(6),
    FieldListKind::kept<FieldKind::MultiLine, TMehrzField, TfrmMehrzField>(2),
    FieldListKind::kept<FieldKind::IntermediateText, TZwField, TfrmZwText>(5),
    // The dialog also changes the calendar design all calendar fields share.
    FieldListKind::own<FieldKind::Calendar, TCalField, TfrmCalender>(9),
    FieldListKind::kept<FieldKind::File, TFileField, TfrmFileUpload>(7),
    FieldListKind::own<FieldKind::CheckBoxList, TCheckBoxList, TfrmCheckBoxList>(8),
    FieldListKind::listEntry(),
};

// Each place of the menu is taken once, and they follow each other from 0.
constexpr bool menuPlacesInTurn()
{
    int places = 0;
    for (const FieldListKind& kind : kinds)
        places += kind.menuPlace >= 0;
    for (int place = 0; place < places; ++place) {
        int taken = 0;
        for (const FieldListKind& kind : kinds)
            taken += kind.menuPlace == place;
        if (taken != 1)
            return false;
    }
    return true;
}

static_assert(OneRowPerKind(kinds), "one row per field kind, in the order of their numbers");
static_assert(menuPlacesInTurn(), "every menu place once, counted from 0");

} // namespace

FieldListTab::FieldListTab(OrderFormProject& project, QWidget* parent)
    : ListTab(
          project,
          {u"lvFelder"_s,
           u"Feld"_s,
           {{u"Name"_s, 185}, {u"Beschriftung"_s, 302}, {u"Typ"_s, 222}, {u"Pflichtfeld"_s, 148}},
           u"cboVorlagen"_s,
           u"sbVorlage"_s,
           u"mnuVorlage"_s,
           u"Feld als Vorlage"_s},
          parent)
{
    for (int place = 0;; ++place) {
        const auto* row =
            std::find_if(std::begin(kinds), std::end(kinds),
                         [place](const FieldListKind& k) { return k.menuPlace == place; });
        if (row == std::end(kinds))
            break;
        const FieldKind kind = row->kind;
        connect(NewMenu()->addAction(FieldKindName(kind)), &QAction::triggered, this,
                [this, kind] { newField(kind); });
    }
    RefreshList();
}

int FieldListTab::entryCount() const
{
    return int(m_project.fields.size());
}

QStringList FieldListTab::rowTexts(int row) const
{
    const TFormField& field = *m_project.fields[size_t(row)];
    return {field.name, field.beschriftung, FieldKindName(field.kind()),
            field.pflicht ? u"X"_s : QString()};
}

void FieldListTab::newField(FieldKind kind)
{
    // A dialog that also changes the design (the calendar's) makes the new
    // field and the design one step.
    const FormSettings before = m_project.settings;
    std::unique_ptr<TFormField> field = kinds[size_t(kind)].create(*this);
    if (!field) {
        changedSelecting(-1);
        return;
    }
    if (SameStoredSettings(before, m_project.settings)) {
        push(appendStep(std::move(field), nullptr));
        return;
    }
    auto* step = new QUndoCommand(fieldName(*field) + u" anlegen"_s);
    new SettingsCommand(m_project.settings, before, step->text(), {}, step);
    appendStep(std::move(field), step);
    push(step);
}

QUndoCommand* FieldListTab::appendStep(std::unique_ptr<TFormField> field, QUndoCommand* parent,
                                       const QString& verb)
{
    const QString text = fieldName(*field) + u" "_s + verb;
    FieldList entries;
    entries.push_back(std::move(field));
    return EntriesCommand<TFormField>::Insert(*this, m_project.fields, {entryCount()},
                                              std::move(entries), text, parent);
}

QUndoCommand* FieldListTab::editCommand(int row)
{
    TFormField& field = *m_project.fields[size_t(row)];
    std::unique_ptr<TFormField> before = CopyField(field);
    const FormSettings settingsBefore = m_project.settings;
    const bool accepted = kinds[size_t(field.kind())].edit(*this, field, row);
    if (!accepted)
        return nullptr;
    const bool fieldChanged = storedForm(*before) != storedForm(field);
    const bool designChanged = !SameStoredSettings(settingsBefore, m_project.settings);
    if (!fieldChanged && !designChanged)
        return nullptr;
    auto* step = new QUndoCommand(fieldName(field) + u" ändern"_s);
    new EditEntryCommand<TFormField>(*this, m_project.fields, row, std::move(before), step->text(),
                                     step);
    if (designChanged)
        new SettingsCommand(m_project.settings, settingsBefore, step->text(), {}, step);
    return step;
}

QString FieldListTab::entryName(int row) const
{
    return fieldName(*m_project.fields[size_t(row)]);
}

QString FieldListTab::entriesName(int count) const
{
    return count == 1 ? u"1 Feld"_s : u"%1 Felder"_s.arg(count);
}

QUndoCommand* FieldListTab::removeCommand(const QList<int>& rows, const QString& text)
{
    return EntriesCommand<TFormField>::Remove(*this, m_project.fields, rows, text);
}

QUndoCommand* FieldListTab::moveCommand(const QList<int>& rows, int step, const QString& text)
{
    return new MoveEntriesCommand<TFormField>(*this, m_project.fields, rows, step, text);
}

QStringList FieldListTab::templateNames(QString& problem) const
{
    return TFormFieldTemplateManager::GetNames(&problem);
}

QUndoCommand* FieldListTab::templateCommand(int position, QString& problem)
{
    // The field keeps the template's name even when the project has one of
    // that name already.
    auto field = TFormFieldTemplateManager::CreateField(position, &problem);
    if (!field)
        return nullptr;
    return appendStep(std::move(field), nullptr, u"aus Vorlage einfügen"_s);
}

bool FieldListTab::storeTemplate(int row)
{
    TFormFieldTemplateManager::AddTemplate(*m_project.fields[size_t(row)]);
    return true;
}
