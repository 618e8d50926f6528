#pragma once

#include "model/options.h"

#include <QString>

#include <pugixml.hpp>

#include <memory>
#include <vector>

// An entry of the article list: an article or a text row between articles.
class ArticleEntry
{
public:
    virtual ~ArticleEntry() = default;
    virtual bool isTextRow() const = 0;

protected:
    ArticleEntry() = default;
    ArticleEntry(const ArticleEntry&) = default;
    ArticleEntry& operator=(const ArticleEntry&) = default;
};

using ArticleList = std::vector<std::unique_ptr<ArticleEntry>>;
using OptionList = std::vector<std::unique_ptr<TOptionField>>;

// Article kinds (`artikelTyp`); a hand-edited file may hold any other number.
enum ArticleKind : int
{
    ArticleNormal = 0,
    ArticleFixedPrice = 1,
    ArticleChoice = 2,
};

// Something the customer can order. Written and read by WriteArticleElement
// and ReadArticleElement.
class TArtikelField : public ArticleEntry
{
public:
    TArtikelField() = default;
    // Copies the options too.
    TArtikelField(const TArtikelField& other);
    TArtikelField& operator=(const TArtikelField&) = delete;

    bool isTextRow() const override { return false; }

    QString artikelNummer;
    QString name;
    // Lines separated by CR LF; may hold HTML.
    QString beschreibung;
    double preis = 0.0;
    // Percent; 0 means no VAT.
    double mwst = 0.0;
    int artikelTyp = ArticleNormal;
    QString linklabel;
    QString link;
    OptionList Options;
    bool optionenNebeneinander = false;
};

// A heading and a free text between the articles of the order table.
class TTextArticle : public ArticleEntry
{
public:
    bool isTextRow() const override { return true; }

    // Appends `heading` and `text`.
    void SaveToXml(pugi::xml_node element) const;
    // A missing child gives empty text.
    void LoadFromXml(pugi::xml_node element);

    QString heading;
    QString text;
};
