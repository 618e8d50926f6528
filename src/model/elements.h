#pragma once

#include "model/article.h"
#include "model/fieldkinds.h"

#include <pugixml.hpp>

#include <memory>

// Fields and articles from and into their elements, shared by the project file
// and the template libraries.

#include <QString>

#include <vector>

class Exception;

// A new field of the kind its `typ` child names, loaded from the element.
// EFormatError for a missing or unknown `typ`; the field's own conversion
// errors pass through.
std::unique_ptr<TFormField> ReadFieldElement(pugi::xml_node element);

// An option of an article that could not be read: its position among the
// article's options (from 1) and what is wrong with it, in German.
struct DamagedOption
{
    int number = 0;
    QString what;
};

// A new article, or a text row when the `type` child says "text". EConvertError
// for a price or VAT rate that is no number and for an `artikelTyp` that is
// missing or no integer. An option that cannot be read (unknown or missing
// `typ`, a surcharge that is no number) is never dropped unsaid: without
// `damagedOptions` it stops the read (EFormatError naming the option); with
// it, the option is left out, noted there, and the options after it are
// still read.
std::unique_ptr<ArticleEntry>
ReadArticleElement(pugi::xml_node element, std::vector<DamagedOption>* damagedOptions = nullptr);

// What is wrong with an element's value, in German, for the list of what a
// damaged file lost: "der Preis „0,80 €“ ist keine Zahl".
QString DamageText(const Exception& e);

// Fills the `article` element the caller created.
void WriteArticleElement(pugi::xml_node element, const TArtikelField& article);

// A new entry equal to the given one in every property, options included;
// the editing history keeps these. (CopyField copies a field.)
std::unique_ptr<ArticleEntry> CopyArticleEntry(const ArticleEntry& entry);
