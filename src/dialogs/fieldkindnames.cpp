#include "dialogs/fieldkindnames.h"

#include "dialogs/fielddialog.h"
#include "model/kindtable.h"
#include "widgets/translateform.h"

#include <QWidget>

namespace {

struct KindName
{
    FieldKind kind;
    // The key of the name in lang.ini.
    int tag;
    // The name before translation.
    const char16_t* text;
};

// One row per kind, in the order of their codes. A list entry is edited in
// the checkbox's dialog and bears its name.
constexpr KindName names[] = {
    {FieldKind::SingleLine, 39, u"Einzeiliges Textfeld"},
    {FieldKind::Password, 40, u"Passwortfeld"},
    {FieldKind::DropDown, 254, u"Dropdown-/Listenfeld"},
    {FieldKind::CheckBox, 249, u"Checkbox"},
    {FieldKind::Radio, 45, u"Radiobuttons"},
    {FieldKind::MultiLine, 41, u"Mehrzeiliges Textfeld"},
    {FieldKind::IntermediateText, 44, u"Zwischentext"},
    {FieldKind::Calendar, 228, u"Kalenderfeld"},
    {FieldKind::File, 258, u"Datei-Upload-Feld"},
    {FieldKind::CheckBoxList, 250, u"Checkbox-Liste"},
    {FieldKind::CheckBoxListEntry, 249, u"Checkbox"},
};

static_assert(OneRowPerKind(names), "one row per field kind, in the order of their numbers");

} // namespace

QString FieldKindName(FieldKind kind)
{
    const KindName& name = names[size_t(kind)];
    // Without a language file the name stays as the dialog shows it then.
    const QString translated = FieldDialogText(QString::number(name.tag));
    return translated.isEmpty() ? QString::fromUtf16(name.text) : translated;
}

void TitleAfterKind(QWidget* dialog, FieldKind kind)
{
    const KindName& name = names[size_t(kind)];
    dialog->setWindowTitle(QString::fromUtf16(name.text));
    SetTag(dialog, name.tag);
}
