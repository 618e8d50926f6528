#pragma once

#include <QString>

#include <pugixml.hpp>

// The kinds of form fields. The numbers are the codes the field generators are
// chosen by, so they must not change: a new kind goes last and moves
// FieldKindCount. Every layer keeps one table with a row per kind, in this
// order, and refuses to compile while a row is missing (docs/ARCHITECTURE.md
// lists them).
enum class FieldKind : int
{
    SingleLine = 0,
    Password = 1,
    DropDown = 2,
    CheckBox = 3,
    Radio = 4,
    MultiLine = 5,
    IntermediateText = 6,
    Calendar = 7,
    File = 8,
    CheckBoxList = 9,
    CheckBoxListEntry = 10,
};

// The number of kinds, for the tables with a row per kind.
inline constexpr int FieldKindCount = int(FieldKind::CheckBoxListEntry) + 1;

// The `typ` text a field of that kind is stored with: its class name, except
// that a checkbox list entry is stored as a plain checkbox. From the table of
// kinds (model/fieldkinds.cpp).
const char* fieldTypName(FieldKind kind);

// One input of the order form besides the order table. The members are the
// properties under their XML element names; the kinds add their own.
class TFormField
{
public:
    virtual ~TFormField() = default;

    virtual FieldKind kind() const = 0;
    QString typ() const { return QString::fromLatin1(fieldTypName(kind())); }

    // Appends the properties to the element the caller created: the base
    // properties, `typ`, then those of the kind.
    virtual void SaveToXml(pugi::xml_node element) const;
    // Reads the properties from the element's first children of their names;
    // EConvertError for a boolean or integer that does not convert.
    virtual void LoadFromXml(pugi::xml_node element);

    QString name;
    QString beschriftung;
    QString beschriftungnach;
    bool pflicht = false;
    QString meldung;
    bool Cookie = false;

protected:
    TFormField() = default;
    TFormField(const TFormField&) = default;
    TFormField& operator=(const TFormField&) = default;
};
