#pragma once

#include "model/article.h"
#include "model/formfield.h"

#include <pugixml.hpp>

#include <memory>

// Fields and articles from and into their elements, shared by the project file
// and the template libraries.

// A new field of the kind its `typ` child names, loaded from the element.
// EFormatError for a missing or unknown `typ`; the field's own conversion
// errors pass through.
std::unique_ptr<TFormField> ReadFieldElement(pugi::xml_node element);

// A new article, or a text row when the `type` child says "text". EConvertError
// for a price or VAT rate that is no number and for an `artikelTyp` that is
// missing or no integer. A broken option ends the options quietly: the article
// keeps those read before it.
std::unique_ptr<ArticleEntry> ReadArticleElement(pugi::xml_node element);

// Fills the `article` element the caller created.
void WriteArticleElement(pugi::xml_node element, const TArtikelField& article);

// New entries equal to the given ones in every property, options and
// checkbox list entries included; the editing history keeps these.
std::unique_ptr<TFormField> CopyField(const TFormField& field);
std::unique_ptr<ArticleEntry> CopyArticleEntry(const ArticleEntry& entry);
