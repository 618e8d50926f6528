/*
 * Copies an article together with copies of its options, and stores a text row as the two children
 * `heading` and `text`.
 */
#include "model/article.h"

#include "common/xmlhelper.h"

TArtikelField::TArtikelField(const TArtikelField& other)
    : ArticleEntry(other),
      artikelNummer(other.artikelNummer),
      name(other.name),
      beschreibung(other.beschreibung),
      preis(other.preis),
      mwst(other.mwst),
      artikelTyp(other.artikelTyp),
      linklabel(other.linklabel),
      link(other.link),
      optionenNebeneinander(other.optionenNebeneinander)
{
    Options.reserve(other.Options.size());
    // The option list holds unique_ptrs, so each option is copied one by one through CopyOption
    // instead of in the member list above.
    for (const auto& option : other.Options)
        Options.push_back(CopyOption(*option));
}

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
