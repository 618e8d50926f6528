#pragma once

#include "model/formfield.h"

#include <memory>
#include <vector>

// The fields the customer picks from. Choices of radio buttons and dropdowns
// stay one "#"-separated string, exactly as entered.

class TCheckBoxField : public TFormField
{
public:
    FieldKind kind() const override { return FieldKind::CheckBox; }
    void SaveToXml(pugi::xml_node element) const override;
    void LoadFromXml(pugi::xml_node element) override;

    // Sent when the box is ticked.
    QString vorgabewert = QStringLiteral("x");
};

// One box of a checkbox list; stored exactly like a checkbox.
class TCheckBoxFieldSimple : public TCheckBoxField
{
public:
    FieldKind kind() const override { return FieldKind::CheckBoxListEntry; }
};

class TCheckBoxList : public TFormField
{
public:
    TCheckBoxList() = default;
    // Copies the entries too.
    TCheckBoxList(const TCheckBoxList& other);
    TCheckBoxList& operator=(const TCheckBoxList&) = delete;

    FieldKind kind() const override { return FieldKind::CheckBoxList; }
    // The entries go into one `ItemList` child, one `forms` element each.
    void SaveToXml(pugi::xml_node element) const override;
    // Appends the entries of `ItemList` to those already held. A missing
    // `ItemList` adds none; a child that is not stored as a checkbox is skipped.
    void LoadFromXml(pugi::xml_node element) override;

    std::vector<std::unique_ptr<TCheckBoxFieldSimple>> items;
};

class TRadioField : public TFormField
{
public:
    FieldKind kind() const override { return FieldKind::Radio; }
    void SaveToXml(pugi::xml_node element) const override;
    void LoadFromXml(pugi::xml_node element) override;

    // Stored, but no page uses it.
    QString vorgabewert;
    QString felder;
    bool singleline = false;
};

class TDropDownField : public TFormField
{
public:
    FieldKind kind() const override { return FieldKind::DropDown; }
    void SaveToXml(pugi::xml_node element) const override;
    void LoadFromXml(pugi::xml_node element) override;

    // Stored, but no page uses it.
    QString vorgabewert;
    // Visible rows; "0" or "1" make a dropdown.
    QString groesse;
    // Entries "text" or "text|value".
    QString felder;
};
