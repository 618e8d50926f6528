/*
 * Writes and reads the properties every form field shares; each kind's override calls these first
 * and then handles its own elements.
 */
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
    // Taken from the kind table through the virtual kind(), so a checkbox list entry writes
    // "TCheckBoxField" here.
    element.append_child("typ").text().set(fieldTypName(kind()));
}

void TFormField::LoadFromXml(pugi::xml_node element)
{
    pugi::xml_node nameNode, caption, captionAfter, required, message, cookie;
    // All six nodes are gathered before any is read. `typ` is not read back, because the class
    // created before loading already fixes it.
    TXMLHelper::FindChildren(element, {{"name", &nameNode},
                                       {"beschriftung", &caption},
                                       {"beschriftungnach", &captionAfter},
                                       {"pflicht", &required},
                                       {"meldung", &message},
                                       {"Cookie", &cookie}});
    name = TXMLHelper::ElementValue(nameNode);
    beschriftung = TXMLHelper::ElementValue(caption);
    beschriftungnach = TXMLHelper::ElementValue(captionAfter);
    pflicht = TXMLHelper::ElementBool(required, "pflicht");
    meldung = TXMLHelper::ElementValue(message);
    Cookie = TXMLHelper::ElementBool(cookie, "Cookie");
}
