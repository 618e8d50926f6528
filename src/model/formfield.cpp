#include "model/formfield.h"

#include "common/xmlhelper.h"

void TFormField::SaveToXml(pugi::xml_node element) const
{
    TXMLHelper::AddNode(element, "name", name);
    TXMLHelper::AddNode(element, "beschriftung", beschriftung);
    TXMLHelper::AddNode(element, "beschriftungnach", beschriftungnach);
    TXMLHelper::AddBoolNode(element, "pflicht", pflicht);
    TXMLHelper::AddNode(element, "meldung", meldung);
    TXMLHelper::AddBoolNode(element, "Cookie", Cookie);
    element.append_child("typ").text().set(fieldTypName(kind()));
}

void TFormField::LoadFromXml(pugi::xml_node element)
{
    name = TXMLHelper::GetNodeValue("name", element);
    beschriftung = TXMLHelper::GetNodeValue("beschriftung", element);
    beschriftungnach = TXMLHelper::GetNodeValue("beschriftungnach", element);
    pflicht = TXMLHelper::GetNodeBool("pflicht", element);
    meldung = TXMLHelper::GetNodeValue("meldung", element);
    Cookie = TXMLHelper::GetNodeBool("Cookie", element);
}
