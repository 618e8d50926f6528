/*
 * Produces one fully filled field of each FieldKind for the tests. filled() gives every kind the
 * same name, labels, mandatory flag, message and cookie flag. filledCheckBox and filledSingleLine
 * add default values and sizes on top of it, and the switch then sets each kind's own members.
 */
#include "fieldcatalogue.h"

#include "model/choicefields.h"
#include "model/textfields.h"

using namespace Qt::StringLiterals;

namespace {

// The name can be chosen so that list entries built from the same template can differ.
template <class Field> std::unique_ptr<Field> filled(const QString& name = u"kunde"_s)
{
    auto field = std::make_unique<Field>();
    field->name = name;
    field->beschriftung = u"Ihr Name"_s;
    field->beschriftungnach = u"(Pflicht)"_s;
    field->pflicht = true;
    field->meldung = u"Bitte ausfüllen"_s;
    field->Cookie = true;
    return field;
}

template <class Field> std::unique_ptr<Field> filledCheckBox(const QString& name = u"kunde"_s)
{
    auto f = filled<Field>(name);
    f->vorgabewert = u"akzeptiert"_s;
    return f;
}

template <class Field> std::unique_ptr<Field> filledSingleLine()
{
    auto f = filled<Field>();
    f->vorgabewert = u"Max"_s;
    f->groesse = u"30"_s;
    f->maxLaenge = u"60"_s;
    f->vorgabeloeschen = true;
    f->pflichttyp = RequiredMinLength;
    f->mindestLaenge = 5;
    return f;
}

} // namespace

std::unique_ptr<TFormField> filledField(FieldKind kind)
{
    switch (kind) {
    case FieldKind::SingleLine:
        return filledSingleLine<TEinzField>();
    case FieldKind::Calendar: {
        auto f = filledSingleLine<TCalField>();
        // The calendar keeps the single-line values but drops the minimum-length requirement and
        // sets a year range.
        f->pflichttyp = RequiredNone;
        f->StartYear = 2024;
        f->EndYear = 2030;
        return f;
    }
    case FieldKind::MultiLine: {
        auto f = filled<TMehrzField>();
        f->vorgabewert = u"Ihre Nachricht"_s;
        f->maxLaenge = u"500"_s;
        f->vorgabeloeschen = true;
        f->hoehe = u"8"_s;
        f->breite = u"60"_s;
        f->zeichenAnzeige = true;
        f->zeichenAnzeigeText = u"Übrige Zeichen"_s;
        return f;
    }
    case FieldKind::Password: {
        auto f = filled<TPassField>();
        f->vorgabewert = u"geheim"_s;
        f->groesse = u"12"_s;
        f->maxLaenge = u"20"_s;
        f->vorgabeloeschen = true;
        return f;
    }
    case FieldKind::CheckBox:
        return filledCheckBox<TCheckBoxField>();
    case FieldKind::CheckBoxListEntry:
        return filledCheckBox<TCheckBoxFieldSimple>();
    case FieldKind::Radio: {
        auto f = filled<TRadioField>();
        f->vorgabewert = u"Post"_s;
        f->felder = u"Post#E-Mail# Telefon##Fax"_s;
        f->singleline = true;
        return f;
    }
    case FieldKind::DropDown: {
        auto f = filled<TDropDownField>();
        f->vorgabewert = u"g"_s;
        f->groesse = u"1"_s;
        f->felder = u"Rot|r#Grün|g# Blau"_s;
        return f;
    }
    case FieldKind::File: {
        auto f = filled<TFileField>();
        f->groesse = u"30"_s;
        return f;
    }
    case FieldKind::IntermediateText:
        return filled<TZwField>();
    case FieldKind::CheckBoxList: {
        auto f = filled<TCheckBoxList>();
        for (const QString& name : {u"a1"_s, u"a2"_s, u"a3"_s})
            f->items.push_back(filledCheckBox<TCheckBoxFieldSimple>(name));
        return f;
    }
    }
    // Reached only with a value outside the listed enumerators; the caller then gets a null
    // pointer.
    return nullptr;
}
