#pragma once

#include "model/formfield.h"

// The fields the customer types into, the file upload and the intermediate
// text. Sizes and lengths stay strings: the page uses them verbatim.

// Check types of a single-line field (`pflichttyp`); -1 (no choice made in the
// dialog) is checked like Entered.
enum RequiredCheck : int
{
    RequiredNone = -1,
    RequiredEntered = 0,
    RequiredEMail = 1,
    RequiredNumber = 2,
    RequiredMinLength = 3,
};

class TEinzField : public TFormField
{
public:
    FieldKind kind() const override { return FieldKind::SingleLine; }
    void SaveToXml(pugi::xml_node element) const override;
    void LoadFromXml(pugi::xml_node element) override;

    QString vorgabewert;
    QString groesse;
    QString maxLaenge;
    bool vorgabeloeschen = false;
    int pflichttyp = RequiredEntered;
    int mindestLaenge = 0;
};

class TCalField : public TEinzField
{
public:
    FieldKind kind() const override { return FieldKind::Calendar; }
    void SaveToXml(pugi::xml_node element) const override;
    // Both years must be present: EConvertError otherwise.
    void LoadFromXml(pugi::xml_node element) override;

    int StartYear = 0;
    int EndYear = 0;
};

class TMehrzField : public TFormField
{
public:
    FieldKind kind() const override { return FieldKind::MultiLine; }
    void SaveToXml(pugi::xml_node element) const override;
    void LoadFromXml(pugi::xml_node element) override;

    QString vorgabewert;
    QString maxLaenge;
    bool vorgabeloeschen = false;
    QString hoehe;
    QString breite;
    bool zeichenAnzeige = false;
    QString zeichenAnzeigeText;
};

class TPassField : public TFormField
{
public:
    FieldKind kind() const override { return FieldKind::Password; }
    void SaveToXml(pugi::xml_node element) const override;
    void LoadFromXml(pugi::xml_node element) override;

    QString vorgabewert;
    QString groesse;
    QString maxLaenge;
    bool vorgabeloeschen = false;
};

class TFileField : public TFormField
{
public:
    FieldKind kind() const override { return FieldKind::File; }
    void SaveToXml(pugi::xml_node element) const override;
    void LoadFromXml(pugi::xml_node element) override;

    QString groesse;
};

// `beschriftung` is the text of the row.
class TZwField : public TFormField
{
public:
    FieldKind kind() const override { return FieldKind::IntermediateText; }
};
