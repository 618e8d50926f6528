#include "app/fieldlisttab.h"

#include "app/userinteraction.h"
#include "project/langtext.h"
#include "project/orderformproject.h"
#include "project/programsettings.h"
#include "project/templatelibrary.h"

#include <QMenu>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct NewFieldEntry
{
    const char16_t* text;
    FieldKind kind;
};

// The entries of the "Neu" menu, in the order the user knows them.
constexpr NewFieldEntry kNewFieldEntries[] = {
    {u"Einzeiliges Textfeld", FieldKind::Einz},   {u"Password Textfeld", FieldKind::Pass},
    {u"Mehrzeiliges Textfeld", FieldKind::Mehrz}, {u"Liste/Dropdown Feld", FieldKind::DropDown},
    {u"CheckBox", FieldKind::CheckBox},           {u"Zwischentext", FieldKind::Zw},
    {u"Radio-Buttons", FieldKind::Radio},         {u"Datei-Upload-Feld", FieldKind::File},
    {u"Checkbox-Liste", FieldKind::CheckBoxList}, {u"Kalenderfeld", FieldKind::Cal},
};

QString typeLabel(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Einz:
        return u"Einzeiliges Textfeld"_s;
    case FieldKind::Mehrz:
        return u"Mehrzeiliges Textfeld"_s;
    case FieldKind::DropDown:
        return u"Liste / Dropdown"_s;
    case FieldKind::Zw:
        return u"Zwischenfeld"_s;
    case FieldKind::Pass:
        return u"Passwortfeld"_s;
    case FieldKind::CheckBox:
    case FieldKind::CheckBoxListEntry:
        return u"Checkbox"_s;
    case FieldKind::Radio:
        return u"Radio Button(s)"_s;
    case FieldKind::File:
        return u"Datei-Upload Feld"_s;
    case FieldKind::CheckBoxList:
        return GetLangText(TProgramSettings::GetInstance().GetLanguage(), u"47"_s);
    case FieldKind::Cal:
        return GetLangText(TProgramSettings::GetInstance().GetLanguage(), u"48"_s);
    }
    return QString();
}

} // namespace

TFieldListTab::TFieldListTab(OrderFormProject& project, QWidget* parent)
    : TListTab(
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
    for (const NewFieldEntry& entry : kNewFieldEntries) {
        const FieldKind kind = entry.kind;
        connect(NewMenu()->addAction(QString::fromUtf16(entry.text)), &QAction::triggered, this,
                [this, kind] { newField(kind); });
    }
    RefreshList();
}

int TFieldListTab::entryCount() const
{
    return int(m_project.fields.size());
}

QStringList TFieldListTab::rowTexts(int row) const
{
    const TFormField& field = *m_project.fields[size_t(row)];
    return {field.name, field.beschriftung, typeLabel(field.kind()),
            field.pflicht ? u"X"_s : QString()};
}

void TFieldListTab::newField([[maybe_unused]] FieldKind kind)
{
    // The field dialogs are not there yet; the views are rebuilt as after a
    // cancelled dialog.
    showNotAvailable(this);
    emit listChanged();
}

void TFieldListTab::editEntry(int)
{
    showNotAvailable(this);
}

void TFieldListTab::swapEntries(int first, int second)
{
    std::swap(m_project.fields[size_t(first)], m_project.fields[size_t(second)]);
}

void TFieldListTab::removeEntry(int row)
{
    m_project.fields.erase(m_project.fields.begin() + row);
}

QStringList TFieldListTab::templateNames() const
{
    return TFormFieldTemplateManager::GetNames();
}

bool TFieldListTab::appendTemplate(int position)
{
    // The field keeps the template's name even when the project has one of
    // that name already.
    auto field = TFormFieldTemplateManager::CreateField(position);
    if (!field)
        return false;
    m_project.fields.push_back(std::move(field));
    return true;
}

bool TFieldListTab::storeTemplate(int row)
{
    TFormFieldTemplateManager::AddTemplate(*m_project.fields[size_t(row)]);
    return true;
}
