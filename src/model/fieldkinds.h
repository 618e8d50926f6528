#pragma once

#include "model/formfield.h"

#include <array>
#include <memory>

// What the model knows of each field kind, from its one table: the class a
// field of the kind is, the `typ` it is stored with (fieldTypName) and
// whether its value can stand in a mail by the field's name.

// Every kind, in the order of their codes.
const std::array<FieldKind, FieldKindCount>& AllFieldKinds();

// A new field of the kind with every property at its initial value.
std::unique_ptr<TFormField> NewField(FieldKind kind);

// A new field of the kind a stored `typ` names, null for a `typ` no kind is
// stored with. A list entry is stored as a checkbox, so outside a list it
// comes back as one.
std::unique_ptr<TFormField> NewStoredField(const char* typ);

// A new field equal to the given one in every property, checkbox list
// entries included; the editing history keeps these.
std::unique_ptr<TFormField> CopyField(const TFormField& field);

// Whether a field of the kind sends a value of its own under its name, which
// a mail template can place; an intermediate text, a file and a checkbox list
// (whose entries send theirs) do not.
bool SendsNamedValue(FieldKind kind);
