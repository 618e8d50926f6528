#include "app/fieldlisttab.h"

#include "app/undocommands.h"

#include "widgets/userinteraction.h"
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
#include "model/textfields.h"
#include "project/orderformproject.h"
#include "project/templatelibrary.h"

#include <QMenu>

#include <sstream>

#include <type_traits>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The entries of the "Neu" menu, in the order the user knows them.
constexpr FieldKind kNewFieldKinds[] = {
    FieldKind::SingleLine, FieldKind::Password,         FieldKind::MultiLine,
    FieldKind::DropDown,   FieldKind::CheckBox,         FieldKind::IntermediateText,
    FieldKind::Radio,      FieldKind::File,             FieldKind::CheckBoxList,
    FieldKind::Calendar,
};

// The one name of a kind: in the "Neu" menu, the list's column "Typ" and
// the title of its dialog (lang.ini gives the same names to the dialogs).
QString typeLabel(FieldKind kind)
{
    switch (kind) {
    case FieldKind::SingleLine:
        return u"Einzeiliges Textfeld"_s;
    case FieldKind::MultiLine:
        return u"Mehrzeiliges Textfeld"_s;
    case FieldKind::DropDown:
        return u"Dropdown-/Listenfeld"_s;
    case FieldKind::IntermediateText:
        return u"Zwischentext"_s;
    case FieldKind::Password:
        return u"Passwortfeld"_s;
    case FieldKind::CheckBox:
    case FieldKind::CheckBoxListEntry:
        return u"Checkbox"_s;
    case FieldKind::Radio:
        return u"Radiobuttons"_s;
    case FieldKind::File:
        return u"Datei-Upload-Feld"_s;
    case FieldKind::CheckBoxList:
        return FieldDialogText(u"47"_s);
    case FieldKind::Calendar:
        return FieldDialogText(u"48"_s);
    }
    return QString();
}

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
    for (const FieldKind kind : kNewFieldKinds) {
        connect(NewMenu()->addAction(typeLabel(kind)), &QAction::triggered, this,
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
    return {field.name, field.beschriftung, typeLabel(field.kind()),
            field.pflicht ? u"X"_s : QString()};
}

template <class Dialog> Dialog& FieldListTab::keptDialog(Dialog*& dialog)
{
    if (!dialog) {
        if constexpr (std::is_constructible_v<Dialog, OrderFormProject&, QWidget*>)
            dialog = new Dialog(m_project, this);
        else
            dialog = new Dialog(this);
    }
    return *dialog;
}

void FieldListTab::newField(FieldKind kind)
{
    std::unique_ptr<TFormField> field;
    switch (kind) {
    case FieldKind::SingleLine:
        field = newFieldFrom<TEinzField>(keptDialog(m_einzDialog));
        break;
    case FieldKind::Password:
        field = newFieldFrom<TPassField>(keptDialog(m_passDialog));
        break;
    case FieldKind::MultiLine:
        field = newFieldFrom<TMehrzField>(keptDialog(m_mehrzDialog));
        break;
    case FieldKind::DropDown:
        field = newFieldFrom<TDropDownField>(keptDialog(m_listBoxDialog));
        break;
    case FieldKind::CheckBox:
        field = newFieldFrom<TCheckBoxField>(keptDialog(m_checkBoxDialog));
        break;
    case FieldKind::IntermediateText:
        field = newFieldFrom<TZwField>(keptDialog(m_zwTextDialog));
        break;
    case FieldKind::Radio:
        field = newFieldFrom<TRadioField>(keptDialog(m_radioDialog));
        break;
    case FieldKind::File:
        field = newFieldFrom<TFileField>(keptDialog(m_fileDialog));
        break;
    case FieldKind::CheckBoxList: {
        TfrmCheckBoxList dialog(m_project, keptDialog(m_checkBoxDialog), this);
        field = newFieldFrom<TCheckBoxList>(dialog);
        break;
    }
    case FieldKind::Calendar: {
        // The dialog also changes the calendar design all calendar fields
        // share: the new field and the design are one step.
        const FormSettings before = m_project.settings;
        TfrmCalender dialog(m_project, this);
        field = newFieldFrom<TCalField>(dialog);
        if (field && !SameStoredSettings(before, m_project.settings)) {
            auto* step = new QUndoCommand(fieldName(*field) + u" anlegen"_s);
            new SettingsCommand(m_project.settings, before, step->text(), {}, step);
            appendStep(std::move(field), step);
            push(step);
            return;
        }
        break;
    }
    case FieldKind::CheckBoxListEntry:
        // Entries are made in the checkbox list's dialog, never on their own.
        break;
    }
    if (field)
        push(appendStep(std::move(field), nullptr));
    else
        changedSelecting(-1);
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
    bool accepted = false;
    switch (field.kind()) {
    case FieldKind::SingleLine:
        accepted = editField<TEinzField>(keptDialog(m_einzDialog), field, row);
        break;
    case FieldKind::Password:
        accepted = editField<TPassField>(keptDialog(m_passDialog), field, row);
        break;
    case FieldKind::MultiLine:
        accepted = editField<TMehrzField>(keptDialog(m_mehrzDialog), field, row);
        break;
    case FieldKind::DropDown:
        accepted = editField<TDropDownField>(keptDialog(m_listBoxDialog), field, row);
        break;
    case FieldKind::CheckBox:
        accepted = editField<TCheckBoxField>(keptDialog(m_checkBoxDialog), field, row);
        break;
    case FieldKind::IntermediateText:
        accepted = editField<TZwField>(keptDialog(m_zwTextDialog), field, row);
        break;
    case FieldKind::Radio:
        accepted = editField<TRadioField>(keptDialog(m_radioDialog), field, row);
        break;
    case FieldKind::File:
        accepted = editField<TFileField>(keptDialog(m_fileDialog), field, row);
        break;
    case FieldKind::CheckBoxList: {
        TfrmCheckBoxList dialog(m_project, keptDialog(m_checkBoxDialog), this);
        accepted = editField<TCheckBoxList>(dialog, field, row);
        break;
    }
    case FieldKind::Calendar: {
        TfrmCalender dialog(m_project, this);
        accepted = editField<TCalField>(dialog, field, row);
        break;
    }
    case FieldKind::CheckBoxListEntry:
        // The field list holds no entries; they live inside their lists.
        break;
    }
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
