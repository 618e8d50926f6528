/*
 * Keeps one constant table with a row per field kind, in code order, and answers every per-kind
 * question from it: the stored `typ`, whether the kind sends a named value, and function pointers
 * that create or copy an object of the kind's class. The static_assert checks at compile time that
 * row i holds kind i, which lets lookups by kind index the array directly. Lookups by stored `typ`
 * scan the rows instead.
 */
#include "model/fieldkinds.h"

#include "model/choicefields.h"
#include "model/kindtable.h"
#include "model/textfields.h"

#include <cstring>

namespace {

template <class Field> std::unique_ptr<TFormField> make()
{
    return std::make_unique<Field>();
}

// The static_cast is sound only when the field's dynamic type is Field; CopyField ensures this by
// picking the row from field.kind(), so a TCalField (kind 7) is copied as a TCalField even though
// it derives from TEinzField.
template <class Field> std::unique_ptr<TFormField> copy(const TFormField& field)
{
    return std::make_unique<Field>(static_cast<const Field&>(field));
}

struct KindRow
{
    FieldKind kind;
    const char* typ;
    bool sendsNamedValue;
    std::unique_ptr<TFormField> (*create)();
    std::unique_ptr<TFormField> (*copy)(const TFormField&);
};

template <class Field> constexpr KindRow row(FieldKind kind, const char* typ, bool sendsNamedValue)
{
    return {kind, typ, sendsNamedValue, make<Field>, copy<Field>};
}

// One row per kind, in the order of their codes. The `typ` names are the
// file format: they never change.
constexpr KindRow kinds[] = {
    row<TEinzField>(FieldKind::SingleLine, "TEinzField", true),
    row<TPassField>(FieldKind::Password, "TPassField", true),
    row<TDropDownField>(FieldKind::DropDown, "TDropDownField", true),
    row<TCheckBoxField>(FieldKind::CheckBox, "TCheckBoxField", true),
    row<TRadioField>(FieldKind::Radio, "TRadioField", true),
    row<TMehrzField>(FieldKind::MultiLine, "TMehrzField", true),
    row<TZwField>(FieldKind::IntermediateText, "TZwField", false),
    row<TCalField>(FieldKind::Calendar, "TCalField", true),
    row<TFileField>(FieldKind::File, "TFileField", false),
    row<TCheckBoxList>(FieldKind::CheckBoxList, "TCheckBoxList", false),
    row<TCheckBoxFieldSimple>(FieldKind::CheckBoxListEntry, "TCheckBoxField", true),
};

static_assert(OneRowPerKind(kinds), "one row per field kind, in the order of their numbers");

// Runs at compile time to fill AllFieldKinds' array; the static_assert makes it equal to kinds 0
// to FieldKindCount-1 in order.
constexpr std::array<FieldKind, FieldKindCount> kindColumn()
{
    std::array<FieldKind, FieldKindCount> column{};
    for (int i = 0; i < FieldKindCount; ++i)
        column[size_t(i)] = kinds[i].kind;
    return column;
}

// Uses the enum's number as the row index, which is valid only because of the static_assert; kind
// must lie in 0 to FieldKindCount-1.
const KindRow& rowOf(FieldKind kind)
{
    return kinds[size_t(kind)];
}

} // namespace

const char* fieldTypName(FieldKind kind)
{
    return rowOf(kind).typ;
}

const std::array<FieldKind, FieldKindCount>& AllFieldKinds()
{
    static constexpr std::array<FieldKind, FieldKindCount> all = kindColumn();
    return all;
}

std::unique_ptr<TFormField> NewField(FieldKind kind)
{
    return rowOf(kind).create();
}

std::unique_ptr<TFormField> NewStoredField(const char* typ)
{
    // The first row of a `typ` wins: the checkbox comes before the list
    // entry that is stored like it.
    for (const KindRow& kind : kinds) {
        // typ must not be null. Example: "TCheckBoxField" matches row 3 first and yields a
        // TCheckBoxField, never the TCheckBoxFieldSimple of row 10.
        if (std::strcmp(typ, kind.typ) == 0)
            return kind.create();
    }
    return nullptr;
}

std::unique_ptr<TFormField> CopyField(const TFormField& field)
{
    return rowOf(field.kind()).copy(field);
}

bool SendsNamedValue(FieldKind kind)
{
    return rowOf(kind).sendsNamedValue;
}
