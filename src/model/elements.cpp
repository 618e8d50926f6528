/*
 * Turns stored elements into fields and articles and back. ReadFieldElement picks the field class
 * from the `typ` child. ReadArticleElement finds the children it needs in one call, then reads a
 * text row or an article; it collects the article's options through readOptions, which either
 * stops at the first unreadable option or notes it in the caller's list. DamageText turns the
 * errors of these reads into German messages for that list, and CopyArticleEntry copies either
 * kind of entry according to isTextRow.
 */
#include "model/elements.h"

#include "common/bestellhelper.h"
#include "common/errors.h"
#include "common/xmlhelper.h"

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Maps an option's `typ` to a new, empty option of that class; any other text throws EFormatError,
// which readOptions handles like any other unreadable option.
std::unique_ptr<TOptionField> createOption(const char* typ)
{
    if (std::strcmp(typ, optionTypName(OptionKind::Input)) == 0)
        return std::make_unique<TInputOption>();
    if (std::strcmp(typ, optionTypName(OptionKind::Select)) == 0)
        return std::make_unique<TSelectOption>();
    if (std::strcmp(typ, optionTypName(OptionKind::Price)) == 0)
        return std::make_unique<TSelectPriceOption>();
    throw EFormatError(u"unbekannter Typ „%1“"_s.arg(QString::fromUtf8(typ)));
}

std::unique_ptr<TOptionField> readOption(pugi::xml_node child)
{
    const char* typ = TXMLHelper::RawValue("typ", child);
    if (!typ)
        throw EFormatError(u"der Typ („typ“) fehlt"_s);
    std::unique_ptr<TOptionField> option = createOption(typ);
    option->LoadFromXml(child);
    return option;
}

void readOptions(pugi::xml_node list, OptionList& options, std::vector<DamagedOption>* damaged)
{
    int number = 0;
    for (pugi::xml_node child : list.children()) {
        // Text, comments and other non-element nodes are skipped and not counted, so `number` is
        // the 1-based position among the element children only.
        if (child.type() != pugi::node_element)
            continue;
        ++number;
        try {
            options.push_back(readOption(child));
        } catch (const Exception& e) {
            // An option that vanished unsaid would be missing from the page
            // and, after the next save, from the file.
            if (!damaged)
                throw EFormatError(u"Option %1: %2"_s.arg(number).arg(DamageText(e)), e.detail());
            // The failed option is left out and the loop goes on: with options 1 and 3 readable
            // and 2 broken, `options` gets two entries and `damaged` gets {2, text}.
            damaged->push_back({number, DamageText(e)});
        }
    }
}

double readPrice(const char* name, pugi::xml_node element)
{
    try {
        return BestellHelper::StrToPrice(QByteArrayView(TXMLHelper::ElementText(element)));
    } catch (const EConvertError& e) {
        // The EConvertError is thrown again with the element's name attached, so DamageText can
        // tell a bad price from a bad VAT rate.
        throw e.inElement(name);
    }
}

} // namespace

std::unique_ptr<TFormField> ReadFieldElement(pugi::xml_node element)
{
    const char* typ = TXMLHelper::RawValue("typ", element);
    if (!typ)
        throw EFormatError(u"der Typ („typ“) fehlt"_s);
    std::unique_ptr<TFormField> field = NewStoredField(typ);
    if (!field)
        throw EFormatError(u"unbekannter Typ „%1“"_s.arg(QString::fromUtf8(typ)));
    field->LoadFromXml(element);
    return field;
}

std::unique_ptr<ArticleEntry> ReadArticleElement(pugi::xml_node element,
                                                 std::vector<DamagedOption>* damagedOptions)
{
    pugi::xml_node type, name, number, price, rate, description, kind, linkLabel, link,
        sideBySide, options;
    TXMLHelper::FindChildren(element, {{"type", &type},
                                       {"name", &name},
                                       {"artikelNummer", &number},
                                       {"preis", &price},
                                       {"mwst", &rate},
                                       {"beschreibung", &description},
                                       {"artikelTyp", &kind},
                                       {"linklabel", &linkLabel},
                                       {"link", &link},
                                       {"optionenNebeneinander", &sideBySide},
                                       {"Options", &options}});
    const char* typeText = TXMLHelper::ElementText(type);
    // Only the exact text "text" makes a text row; any other value, or no `type` child, makes an
    // article. The text row reads its own children from the same element.
    if (typeText && std::strcmp(typeText, "text") == 0) {
        auto row = std::make_unique<TTextArticle>();
        row->LoadFromXml(element);
        return row;
    }

    auto article = std::make_unique<TArtikelField>();
    article->name = TXMLHelper::ElementValue(name);
    article->artikelNummer = TXMLHelper::ElementValue(number);
    article->preis = readPrice("preis", price);
    article->mwst = readPrice("mwst", rate);
    article->beschreibung = TXMLHelper::ElementValue(description);
    // Line breaks are stored as the marker "#br#"; WriteArticleElement turns CR LF back into it.
    article->beschreibung.replace(u"#br#"_s, u"\r\n"_s);
    article->artikelTyp = TXMLHelper::ElementIntRequired(kind, "artikelTyp");
    article->linklabel = TXMLHelper::ElementValue(linkLabel);
    article->link = TXMLHelper::ElementValue(link);
    article->optionenNebeneinander = TXMLHelper::ElementBool(sideBySide, "optionenNebeneinander");
    readOptions(options, article->Options, damagedOptions);
    return article;
}

QString DamageText(const Exception& e)
{
    // Only conversion errors get a message built from the element and the value; any other
    // exception keeps its own message. Element `preis` with value "0,80 €" gives the price
    // sentence, and an empty value in `artikelTyp` gives the "leer oder fehlt" sentence.
    const auto* convert = dynamic_cast<const EConvertError*>(&e);
    if (!convert)
        return e.message();
    const QString& element = convert->element();
    if (element == u"preis" || element == u"mwst") {
        const QString what = element == u"preis" ? u"der Preis"_s : u"der Steuersatz („mwst“)"_s;
        return u"%1 „%2“ ist keine Zahl"_s.arg(what, convert->value());
    }
    const QString name = element.isEmpty() ? u"?"_s : element;
    if (convert->value().isEmpty())
        return u"das Element „%1“ ist leer oder fehlt"_s.arg(name);
    return u"das Element „%1“ hat den ungültigen Wert „%2“"_s.arg(name, convert->value());
}

void WriteArticleElement(pugi::xml_node element, const TArtikelField& article)
{
    TXMLHelper::AddNode(element, "name", article.name);
    TXMLHelper::AddNode(element, "artikelNummer", article.artikelNummer);
    QString description = article.beschreibung;
    // `description` is a copy because replace changes the string it is called on, and `article` is
    // const.
    TXMLHelper::AddNode(element, "beschreibung", description.replace(u"\r\n"_s, u"#br#"_s));
    TXMLHelper::AddNode(element, "mwst", BestellHelper::FloatToStr(article.mwst));
    TXMLHelper::AddNode(element, "preis", BestellHelper::FloatToStr(article.preis));
    TXMLHelper::AddIntNode(element, "artikelTyp", article.artikelTyp);
    TXMLHelper::AddNode(element, "link", article.link);
    TXMLHelper::AddNode(element, "linklabel", article.linklabel);
    TXMLHelper::AddBoolNode(element, "optionenNebeneinander", article.optionenNebeneinander);
    pugi::xml_node options = element.append_child("Options");
    for (const auto& option : article.Options)
        option->SaveToXml(options.append_child("option"));
}

std::unique_ptr<ArticleEntry> CopyArticleEntry(const ArticleEntry& entry)
{
    // The copy constructors do the work: the article's copies its options too, and the text row's
    // copies its two strings.
    if (entry.isTextRow())
        return std::make_unique<TTextArticle>(static_cast<const TTextArticle&>(entry));
    return std::make_unique<TArtikelField>(static_cast<const TArtikelField&>(entry));
}
