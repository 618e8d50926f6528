#include "model/article.h"

#include "common/xmlhelper.h"

void TTextArticle::SaveToXml(pugi::xml_node element) const
{
    TXMLHelper::AddNode(element, "heading", heading);
    TXMLHelper::AddNode(element, "text", text);
}

void TTextArticle::LoadFromXml(pugi::xml_node element)
{
    heading = TXMLHelper::GetNodeValue("heading", element);
    text = TXMLHelper::GetNodeValue("text", element);
}
