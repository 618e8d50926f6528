#pragma once

#include <QString>

class FormSettings;
class TArtikelField;
class TOptionField;
class TTextArticle;

// The page texts of one article and of its options: the order operations of
// the article and option classes, which live here with the rest of the page
// (ordertable.cpp) so that the model knows nothing of the page.
class OrderTable
{
public:
    OrderTable() = delete;

    // The article's row of the order table; n is its index among the articles.
    static QString GetRowHtml(const TArtikelField& article, const FormSettings& settings,
                              bool useFieldClass, int n);
    // The statements that compute the line total; empty for an unknown kind.
    static QString GetPriceScript(const TArtikelField& article, int n);
    // The option's input inside the row of article n, by the option's kind;
    // j is its position in the owner's options.
    static QString GetOptionHtml(const TOptionField& option, const FormSettings& settings,
                                 bool useFieldClass, int n, int j, const TArtikelField& owner);
    // Script function giving the surcharge of the chosen entry; only price
    // selections have one, the other kinds give empty text.
    static QString GetPriceFunction(const TOptionField& option, int n, int j);
    // The row of a text row in the standard table.
    static QString GetTextArticleRow(const TTextArticle& row);
};
