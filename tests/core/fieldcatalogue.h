#pragma once

#include "model/fieldkinds.h"

#include <memory>

// The one place the tests get "a field of every kind" from, besides the
// model's own AllFieldKinds() and NewField().

// A field of that kind with every property it stores set away from its
// initial value and from what a new field's dialog proposes, so a writer,
// reader or dialog that drops one shows it. All are named "kunde", labelled
// "Ihr Name", "(Pflicht)" after, mandatory with "Bitte ausfüllen" and kept
// in a cookie. By kind:
// - single-line: "Max", size 30, at most 60, default cleared on focus,
//   at least 5 characters;
// - calendar: the same but no check, years 2024 to 2030;
// - multi-line: "Ihre Nachricht", 8 rows of 60, at most 500 with
//   "Übrige Zeichen" shown;
// - password: "geheim", size 12, at most 20, default cleared on focus;
// - checkbox and list entry: value "akzeptiert";
// - radio buttons: "Post" of "Post#E-Mail# Telefon##Fax", in one row;
// - dropdown: "g" of "Rot|r#Grün|g# Blau", one row high;
// - file upload: size 30;
// - checkbox list: the entries "a1", "a2" and "a3", each an entry as above.
std::unique_ptr<TFormField> filledField(FieldKind kind);

template <class Field> std::unique_ptr<Field> filledField()
{
    return std::unique_ptr<Field>(static_cast<Field*>(filledField(Field().kind()).release()));
}
