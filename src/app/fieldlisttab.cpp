#include "app/fieldlisttab.h"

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
#include "model/textfields.h"
#include "project/orderformproject.h"
#include "project/templatelibrary.h"

#include <QMenu>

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
// "OK" creates the field and appends it.
template <class Field, class Dialog> void appendNewField(OrderFormProject& project, Dialog& dialog)
{
    if constexpr (requires { dialog.ResetControls(); })
        dialog.ResetControls();
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto field = std::make_unique<Field>();
    dialog.SaveToObject(*field);
    project.fields.push_back(std::move(field));
}

// The field at `row` in its dialog; "OK" stores back into the same object,
// which keeps its place in the list.
template <class Field, class Dialog> void editField(Dialog& dialog, TFormField& field, int row)
{
    auto& typed = static_cast<Field&>(field);
    if constexpr (requires { dialog.editIndex; })
        dialog.editIndex = row;
    dialog.LoadFromObject(typed);
    if (dialog.exec() == QDialog::Accepted)
        dialog.SaveToObject(typed);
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
    const int countBefore = entryCount();
    switch (kind) {
    case FieldKind::SingleLine:
        appendNewField<TEinzField>(m_project, keptDialog(m_einzDialog));
        break;
    case FieldKind::Password:
        appendNewField<TPassField>(m_project, keptDialog(m_passDialog));
        break;
    case FieldKind::MultiLine:
        appendNewField<TMehrzField>(m_project, keptDialog(m_mehrzDialog));
        break;
    case FieldKind::DropDown:
        appendNewField<TDropDownField>(m_project, keptDialog(m_listBoxDialog));
        break;
    case FieldKind::CheckBox:
        appendNewField<TCheckBoxField>(m_project, keptDialog(m_checkBoxDialog));
        break;
    case FieldKind::IntermediateText:
        appendNewField<TZwField>(m_project, keptDialog(m_zwTextDialog));
        break;
    case FieldKind::Radio:
        appendNewField<TRadioField>(m_project, keptDialog(m_radioDialog));
        break;
    case FieldKind::File:
        appendNewField<TFileField>(m_project, keptDialog(m_fileDialog));
        break;
    case FieldKind::CheckBoxList: {
        TfrmCheckBoxList dialog(m_project, keptDialog(m_checkBoxDialog), this);
        appendNewField<TCheckBoxList>(m_project, dialog);
        break;
    }
    case FieldKind::Calendar: {
        TfrmCalender dialog(m_project, this);
        appendNewField<TCalField>(m_project, dialog);
        break;
    }
    case FieldKind::CheckBoxListEntry:
        // Entries are made in the checkbox list's dialog, never on their own.
        break;
    }
    changedAfterAppend(countBefore);
}

void FieldListTab::editEntry(int row)
{
    TFormField& field = *m_project.fields[size_t(row)];
    switch (field.kind()) {
    case FieldKind::SingleLine:
        editField<TEinzField>(keptDialog(m_einzDialog), field, row);
        break;
    case FieldKind::Password:
        editField<TPassField>(keptDialog(m_passDialog), field, row);
        break;
    case FieldKind::MultiLine:
        editField<TMehrzField>(keptDialog(m_mehrzDialog), field, row);
        break;
    case FieldKind::DropDown:
        editField<TDropDownField>(keptDialog(m_listBoxDialog), field, row);
        break;
    case FieldKind::CheckBox:
        editField<TCheckBoxField>(keptDialog(m_checkBoxDialog), field, row);
        break;
    case FieldKind::IntermediateText:
        editField<TZwField>(keptDialog(m_zwTextDialog), field, row);
        break;
    case FieldKind::Radio:
        editField<TRadioField>(keptDialog(m_radioDialog), field, row);
        break;
    case FieldKind::File:
        editField<TFileField>(keptDialog(m_fileDialog), field, row);
        break;
    case FieldKind::CheckBoxList: {
        TfrmCheckBoxList dialog(m_project, keptDialog(m_checkBoxDialog), this);
        editField<TCheckBoxList>(dialog, field, row);
        break;
    }
    case FieldKind::Calendar: {
        TfrmCalender dialog(m_project, this);
        editField<TCalField>(dialog, field, row);
        break;
    }
    case FieldKind::CheckBoxListEntry:
        // The field list holds no entries; they live inside their lists.
        break;
    }
}

void FieldListTab::swapEntries(int first, int second)
{
    std::swap(m_project.fields[size_t(first)], m_project.fields[size_t(second)]);
}

void FieldListTab::removeEntry(int row)
{
    m_project.fields.erase(m_project.fields.begin() + row);
}

QStringList FieldListTab::templateNames(QString& problem) const
{
    return TFormFieldTemplateManager::GetNames(&problem);
}

bool FieldListTab::appendTemplate(int position, QString& problem)
{
    // The field keeps the template's name even when the project has one of
    // that name already.
    auto field = TFormFieldTemplateManager::CreateField(position, &problem);
    if (!field)
        return false;
    m_project.fields.push_back(std::move(field));
    return true;
}

bool FieldListTab::storeTemplate(int row)
{
    TFormFieldTemplateManager::AddTemplate(*m_project.fields[size_t(row)]);
    return true;
}
