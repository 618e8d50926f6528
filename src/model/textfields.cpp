/*
 * Saves and loads the kind-specific properties of the typed-in fields and the file field. Each
 * override first calls its base class, so the element holds the shared properties and `typ` before
 * the kind's own; TCalField builds on TEinzField and adds the years. TEinzField reads its elements
 * through one FindChildren call with defaults for its integers, while the other kinds look up each
 * element with a GetNode helper. TZwField adds nothing and keeps the base methods.
 */
#include "model/textfields.h"

#include "common/xmlhelper.h"

void TEinzField::SaveToXml(pugi::xml_node element) const
{
    TFormField::SaveToXml(element);
    TXMLHelper::AddNode(element, "vorgabewert", vorgabewert);
    TXMLHelper::AddNode(element, "groesse", groesse);
    TXMLHelper::AddNode(element, "maxLaenge", maxLaenge);
    TXMLHelper::AddBoolNode(element, "vorgabeloeschen", vorgabeloeschen);
    // `pflichttyp` is written as a number, so a RequiredNone of -1 is stored as -1.
    TXMLHelper::AddIntNode(element, "pflichttyp", pflichttyp);
    TXMLHelper::AddIntNode(element, "mindestLaenge", mindestLaenge);
}

void TEinzField::LoadFromXml(pugi::xml_node element)
{
    TFormField::LoadFromXml(element);
    pugi::xml_node value, size, maxLength, clearValue, requiredKind, minLength;
    TXMLHelper::FindChildren(element, {{"vorgabewert", &value},
                                       {"groesse", &size},
                                       {"maxLaenge", &maxLength},
                                       {"vorgabeloeschen", &clearValue},
                                       {"pflichttyp", &requiredKind},
                                       {"mindestLaenge", &minLength}});
    vorgabewert = TXMLHelper::ElementValue(value);
    groesse = TXMLHelper::ElementValue(size);
    maxLaenge = TXMLHelper::ElementValue(maxLength);
    vorgabeloeschen = TXMLHelper::ElementBool(clearValue, "vorgabeloeschen");
    // The last arguments equal the members' initial values, RequiredEntered and 0.
    pflichttyp = TXMLHelper::ElementInt(requiredKind, "pflichttyp", RequiredEntered);
    mindestLaenge = TXMLHelper::ElementInt(minLength, "mindestLaenge", 0);
}

void TCalField::SaveToXml(pugi::xml_node element) const
{
    // Writes all of TEinzField, `maxLaenge`, `pflichttyp` and `mindestLaenge` included, before the
    // calendar's own elements.
    TEinzField::SaveToXml(element);
    // The stored form repeats these three; readers take the first of a name.
    TXMLHelper::AddNode(element, "vorgabewert", vorgabewert);
    TXMLHelper::AddNode(element, "groesse", groesse);
    TXMLHelper::AddBoolNode(element, "vorgabeloeschen", vorgabeloeschen);
    // The years are appended after the repeated elements, so they are the element's last children.
    TXMLHelper::AddIntNode(element, "StartYear", StartYear);
    TXMLHelper::AddIntNode(element, "EndYear", EndYear);
}

void TCalField::LoadFromXml(pugi::xml_node element)
{
    // The repeated elements would only yield the first ones again.
    TEinzField::LoadFromXml(element);
    // Read after the inherited properties, so a missing year raises only once those are already
    // set on this object.
    StartYear = TXMLHelper::GetNodeIntRequired("StartYear", element);
    EndYear = TXMLHelper::GetNodeIntRequired("EndYear", element);
}

void TMehrzField::SaveToXml(pugi::xml_node element) const
{
    TFormField::SaveToXml(element);
    TXMLHelper::AddNode(element, "vorgabewert", vorgabewert);
    TXMLHelper::AddNode(element, "maxLaenge", maxLaenge);
    TXMLHelper::AddBoolNode(element, "vorgabeloeschen", vorgabeloeschen);
    TXMLHelper::AddNode(element, "hoehe", hoehe);
    TXMLHelper::AddNode(element, "breite", breite);
    TXMLHelper::AddBoolNode(element, "zeichenAnzeige", zeichenAnzeige);
    TXMLHelper::AddNode(element, "zeichenAnzeigeText", zeichenAnzeigeText);
}

// Same base-first order as the others; `vorgabeloeschen` and `zeichenAnzeige` are the booleans,
// every other property is read as text.
void TMehrzField::LoadFromXml(pugi::xml_node element)
{
    TFormField::LoadFromXml(element);
    vorgabewert = TXMLHelper::GetNodeValue("vorgabewert", element);
    maxLaenge = TXMLHelper::GetNodeValue("maxLaenge", element);
    vorgabeloeschen = TXMLHelper::GetNodeBool("vorgabeloeschen", element);
    hoehe = TXMLHelper::GetNodeValue("hoehe", element);
    breite = TXMLHelper::GetNodeValue("breite", element);
    zeichenAnzeige = TXMLHelper::GetNodeBool("zeichenAnzeige", element);
    zeichenAnzeigeText = TXMLHelper::GetNodeValue("zeichenAnzeigeText", element);
}

// The elements of TEinzField without `pflichttyp` and `mindestLaenge`; the two classes share no
// code, so a change to one does not reach the other.
void TPassField::SaveToXml(pugi::xml_node element) const
{
    TFormField::SaveToXml(element);
    TXMLHelper::AddNode(element, "vorgabewert", vorgabewert);
    TXMLHelper::AddNode(element, "groesse", groesse);
    TXMLHelper::AddNode(element, "maxLaenge", maxLaenge);
    TXMLHelper::AddBoolNode(element, "vorgabeloeschen", vorgabeloeschen);
}

// Reads the same four elements that SaveToXml writes, after the base properties.
void TPassField::LoadFromXml(pugi::xml_node element)
{
    TFormField::LoadFromXml(element);
    vorgabewert = TXMLHelper::GetNodeValue("vorgabewert", element);
    groesse = TXMLHelper::GetNodeValue("groesse", element);
    maxLaenge = TXMLHelper::GetNodeValue("maxLaenge", element);
    vorgabeloeschen = TXMLHelper::GetNodeBool("vorgabeloeschen", element);
}

// Only `groesse` is added to the base properties.
void TFileField::SaveToXml(pugi::xml_node element) const
{
    TFormField::SaveToXml(element);
    TXMLHelper::AddNode(element, "groesse", groesse);
}

void TFileField::LoadFromXml(pugi::xml_node element)
{
    TFormField::LoadFromXml(element);
    groesse = TXMLHelper::GetNodeValue("groesse", element);
}
