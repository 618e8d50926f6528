/*
 * Saves and loads the choice fields; each method first handles the common field data through
 * TFormField and then the field's own children, looked up by name. A checkbox list nests its
 * entries under one `ItemList` child, each written by the entry itself, and on loading takes only
 * children whose `typ` is the list entry's.
 */
#include "model/choicefields.h"

#include "common/xmlhelper.h"

#include <cstring>

void TCheckBoxField::SaveToXml(pugi::xml_node element) const
{
    TFormField::SaveToXml(element);
    TXMLHelper::AddNode(element, "vorgabewert", vorgabewert);
}

void TCheckBoxField::LoadFromXml(pugi::xml_node element)
{
    TFormField::LoadFromXml(element);
    vorgabewert = TXMLHelper::GetNodeValue("vorgabewert", element);
}

TCheckBoxList::TCheckBoxList(const TCheckBoxList& other) : TFormField(other)
{
    items.reserve(other.items.size());
    // Each entry is copied into a new TCheckBoxFieldSimple, so the copy and the original never
    // share an entry.
    for (const auto& item : other.items)
        items.push_back(std::make_unique<TCheckBoxFieldSimple>(*item));
}

void TCheckBoxList::SaveToXml(pugi::xml_node element) const
{
    TFormField::SaveToXml(element);
    pugi::xml_node list = element.append_child("ItemList");
    for (const auto& item : items)
        item->SaveToXml(list.append_child("forms"));
}

void TCheckBoxList::LoadFromXml(pugi::xml_node element)
{
    TFormField::LoadFromXml(element);
    const char* entryTyp = fieldTypName(FieldKind::CheckBoxListEntry);
    for (pugi::xml_node child : TXMLHelper::FirstChild("ItemList", element).children()) {
        const char* typ = TXMLHelper::RawValue("typ", child);
        // A child with no `typ` or another `typ` is skipped without an error, unlike
        // ReadFieldElement, which throws for both.
        if (!typ || std::strcmp(typ, entryTyp) != 0)
            continue;
        auto item = std::make_unique<TCheckBoxFieldSimple>();
        item->LoadFromXml(child);
        items.push_back(std::move(item));
    }
}

void TRadioField::SaveToXml(pugi::xml_node element) const
{
    TFormField::SaveToXml(element);
    TXMLHelper::AddNode(element, "vorgabewert", vorgabewert);
    TXMLHelper::AddNode(element, "felder", felder);
    TXMLHelper::AddBoolNode(element, "singleline", singleline);
}

void TRadioField::LoadFromXml(pugi::xml_node element)
{
    TFormField::LoadFromXml(element);
    vorgabewert = TXMLHelper::GetNodeValue("vorgabewert", element);
    felder = TXMLHelper::GetNodeValue("felder", element);
    singleline = TXMLHelper::GetNodeBool("singleline", element);
}

void TDropDownField::SaveToXml(pugi::xml_node element) const
{
    TFormField::SaveToXml(element);
    TXMLHelper::AddNode(element, "vorgabewert", vorgabewert);
    TXMLHelper::AddNode(element, "groesse", groesse);
    TXMLHelper::AddNode(element, "felder", felder);
}

void TDropDownField::LoadFromXml(pugi::xml_node element)
{
    TFormField::LoadFromXml(element);
    vorgabewert = TXMLHelper::GetNodeValue("vorgabewert", element);
    // `groesse` stays text in both directions, so no number conversion happens here.
    groesse = TXMLHelper::GetNodeValue("groesse", element);
    felder = TXMLHelper::GetNodeValue("felder", element);
}
