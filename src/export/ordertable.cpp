// The order table: article rows, option inputs, the price scripts and the
// hidden order inputs. Every operation appends into one string;
// the page of a large project passes through here once per article.

#include "export/ordertable.h"
#include "common/bestellhelper.h"
#include "common/htmltools.h"
#include "export/codeexport.h"
#include "export/pagetext.h"
#include "model/article.h"
#include "model/options.h"
#include "project/orderformproject.h"

#include <iterator>

using namespace Qt::StringLiterals;
using PageWriting::append;
using PageWriting::CRLF;

namespace {

// Indent of every line of the grand-total and VAT statements.
constexpr QStringView TOTAL_INDENT = u"\t    ";

// Appends the decimal digits straight into out without a temporary string. The digits fill a
// 24-character buffer from its end, which leaves room for any 64-bit value and its sign. A
// negative value is made positive in unsigned arithmetic, so even the smallest qsizetype converts
// without overflow. Example: -305 writes 5, 0 and 3, then '-', giving "-305".
void appendInt(QString& out, qsizetype value)
{
    char16_t buffer[24];
    qsizetype pos = std::size(buffer);
    const bool negative = value < 0;
    quint64 rest = negative ? 0 - quint64(value) : quint64(value);
    // A do-while, so that zero still writes "0".
    do {
        buffer[--pos] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (negative)
        buffer[--pos] = u'-';
    out += QStringView(buffer + pos, qsizetype(std::size(buffer)) - pos);
}

// n + "_" + j, the suffix of every option name.
void appendOptionIndex(QString& out, int n, int j)
{
    appendInt(out, n);
    out += u'_';
    appendInt(out, j);
}

// A value in an attribute or an option, where markup cannot be meant: the
// browser then sends and shows exactly what the owner typed.
QString attr(const QString& text)
{
    return HtmlTools::AttributeText(text);
}

QStringView fieldClass(bool useFieldClass)
{
    // An empty view when the flag is off, so callers can append the result without checking.
    return useFieldClass ? QStringView(u" class=\"field\"") : QStringView();
}

QString scriptNumber(double value)
{
    // Numbers in the script and in hidden inputs always use a point, whatever separator the page
    // shows.
    return BestellHelper::FloatToStr(value, u'.');
}

void appendCaption(QString& out, const TOptionField& option, const TArtikelField& owner)
{
    // Side by side, the caption and a space come before the control. Otherwise the caption opens a
    // paragraph with a line break, which appendClosing must close after the control.
    if (owner.optionenNebeneinander) {
        out += option.beschriftung;
        out += u' ';
    } else {
        out += u"<p>";
        out += option.beschriftung;
        out += u"<br>\r\n";
    }
}

void appendClosing(QString& out, const TArtikelField& owner)
{
    out += owner.optionenNebeneinander ? CRLF : QStringView(u"</p>\r\n");
}

// The value sent for a price entry: the shown surcharge with a decimal point.
// The form-mailer script reads a single point, so a second one would lose the
// first; the two-decimal form never carries more than one separator today.
QString priceEntryValue(const QString& shown)
{
    // Example: "6,50" becomes "6.50". "1.234,50" first becomes "1.234.50"; it then has two points,
    // so the first is removed, giving "1234.50".
    QString value = shown;
    if (value.contains(u','))
        value.replace(u',', u'.');
    value = std::move(value).trimmed();
    if (value.count(u'.') > 1)
        value.remove(value.indexOf(u'.'), 1);
    return value;
}

bool isKnownKind(int kind)
{
    // An article of any other kind gets no line-total input, no line script and no share in the
    // total or VAT scripts.
    return kind == ArticleNormal || kind == ArticleFixedPrice || kind == ArticleChoice;
}

void appendPriceFunction(QString& out, const TSelectPriceOption& option, int n, int j)
{
    // Writes Get_b_opt<n>_<j>_Price(), which maps the select's selectedIndex to that entry's
    // surcharge and returns 0 when no entry matches. The index k follows the entries in the same
    // order that priceOptionHtml writes its options, and the name matches the calls written by
    // appendLineCents.
    out += u"      function Get_b_opt";
    appendOptionIndex(out, n, j);
    out += u"_Price()\r\n      {\r\n      var opt = 0;\r\n";
    int k = 0;
    for (const TPriceOptionElement& entry : option.elements) {
        out += u"      if (document.ZQFORM.b_opt";
        appendOptionIndex(out, n, j);
        out += u".selectedIndex == ";
        appendInt(out, k++);
        out += u") opt = ";
        out += scriptNumber(entry.preis);
        out += u";\r\n";
    }
    out += u"      return opt;\r\n    }\r\n";
}

// The line in cents as the page's script works it out on the decimal values:
// ordivoPosten(quantity, price, [surcharges per piece], [surcharges once]).
// A normal article's surcharges count per piece, the others' once. Its
// quantity is the checked "anz" of the line-total script, or read from the box.
void appendLineCents(QString& out, const TArtikelField& article, int n, bool checkedQuantity = false)
{
    // Example for article 3 of normal kind, with price options at j=0 and j=2:
    // "ordivoPosten(ordivoMenge(document.ZQFORM.b_anz3), <price>, [Get_b_opt3_0_Price(),
    // Get_b_opt3_2_Price()], [])". A choice article instead starts with
    // "document.ZQFORM.b_anz3.checked ? 1 : 0".
    out += u"ordivoPosten(";
    if (article.artikelTyp == ArticleNormal) {
        if (checkedQuantity) {
            out += u"anz";
        } else {
            out += u"ordivoMenge(document.ZQFORM.b_anz";
            appendInt(out, n);
            out += u')';
        }
    } else if (article.artikelTyp == ArticleFixedPrice) {
        out += u'1';
    } else {
        out += u"document.ZQFORM.b_anz";
        appendInt(out, n);
        out += u".checked ? 1 : 0";
    }
    out += u", ";
    out += scriptNumber(article.preis);
    // For kinds other than normal, an empty per-piece list comes first, so the surcharge calls
    // land in the once list.
    out += article.artikelTyp == ArticleNormal ? QStringView(u", [") : QStringView(u", [], [");
    int j = 0;
    bool first = true;
    for (const auto& option : article.Options) {
        if (option->kind() == OptionKind::Price) {
            if (!first)
                out += u", ";
            first = false;
            out += u"Get_b_opt";
            appendOptionIndex(out, n, j);
            out += u"_Price()";
        }
        // j counts every option, not only price ones, so the function names keep each option's
        // position in the article.
        ++j;
    }
    out += article.artikelTyp == ArticleNormal ? QStringView(u"], [])") : QStringView(u"])");
}

void appendPriceScript(QString& out, const TArtikelField& article, int n)
{
    if (!isKnownKind(article.artikelTyp))
        return;
    if (article.artikelTyp == ArticleNormal) {
        // The page's quantity rule: "3 Stück" and "1.000" go back into the
        // box as 3 and 1000, so the grand total, the VAT and the form-mailer
        // see the quantity this line total uses; "1,5", "1e3", "-1" or a
        // number beyond the exact whole numbers stay as typed, count 0 and
        // mark the box, and the form is not sent.
        out += u"      var anz=ordivoMengePruefen(document.ZQFORM.b_anz";
        appendInt(out, n);
        out += u");\r\n";
    }
    // gesamt holds what ordivoPosten returns; ordivoBetrag turns it into the text shown in
    // b_ges<n>.
    out += u"      gesamt = ";
    appendLineCents(out, article, n, true);
    out += u";\r\n      document.ZQFORM.b_ges";
    appendInt(out, n);
    out += u".value = ordivoBetrag(gesamt);\r\n\r\n";
}

// The start of an input of the article row, whose name and id are the same:
// <input name="b_anz3" type="text" id="b_anz3
void appendRowInputStart(QString& out, QStringView indent, QStringView name, int n,
                         QStringView type)
{
    // The id attribute's quote is left open; each caller closes it with \" before adding its own
    // attributes.
    out += indent;
    out += u"<input name=\"";
    out += name;
    appendInt(out, n);
    out += u"\" type=\"";
    out += type;
    out += u"\" id=\"";
    out += name;
    appendInt(out, n);
}

} // namespace

void TCodeExport::AppendQuantityInput(QString& out, const TArtikelField& article, int n,
                                      QStringView indent, QStringView attributes)
{
    // Fixed-price articles get no visible quantity box; their quantity of 1 is sent by the hidden
    // input that OrderFieldProducer writes. Other kinds write nothing here.
    if (article.artikelTyp == ArticleNormal) {
        appendRowInputStart(out, indent, u"b_anz", n, u"text");
        // The box starts at 0, and every change reruns preisUpdateArt.
        out += u"\" value=\"0\" size=\"10\" onChange=\"preisUpdateArt();\"";
        out += attributes;
        out += u">\r\n";
    } else if (article.artikelTyp == ArticleChoice) {
        appendRowInputStart(out, indent, u"b_anz", n, u"checkbox");
        out += u"\" value=\"1\" onclick=\"preisUpdateArt();\"";
        out += attributes;
        out += u" />\r\n";
    }
}

void TCodeExport::AppendDescription(QString& out, const TArtikelField& article)
{
    const QString& text = article.beschreibung;
    // Only the line feed becomes the break; the carriage return stays.
    for (qsizetype from = 0; from <= text.size();) {
        qsizetype lineFeed = text.indexOf(u'\n', from);
        if (lineFeed < 0)
            lineFeed = text.size();
        out += QStringView(text).sliced(from, lineFeed - from);
        if (lineFeed < text.size())
            out += u"<br>";
        from = lineFeed + 1;
    }
    if (!article.link.isEmpty()) {
        out += u"<br><a href=\"";
        // The link is escaped as attribute text, while the label is appended as it stands.
        out += attr(article.link);
        out += u"\" target=\"_blank\">";
        out += article.linklabel;
        out += u"</a>\r\n";
    }
}

void TCodeExport::AppendOptions(QString& out, const FormSettings& settings,
                                const TArtikelField& article, int n, bool useFieldClass)
{
    // j restarts at 0 for each article, matching the option names used by the hidden inputs and
    // the price functions.
    int j = 0;
    for (const auto& option : article.Options)
        out += OrderTable::GetOptionHtml(*option, settings, useFieldClass, n, j++, article);
    // The break comes only after at least one option.
    if (!article.Options.empty())
        out += u"<br>";
}

void TCodeExport::AppendLineTotalInput(QString& out, const TArtikelField& article, int n,
                                       QStringView indent)
{
    if (!isKnownKind(article.artikelTyp))
        return;
    appendRowInputStart(out, indent, u"b_ges", n, u"text");
    out += u"\" value=\"";
    // A fixed-price line total shows its price from the start, since its quantity is always 1. The
    // other kinds show 0.00 until the script fills them in.
    if (article.artikelTyp == ArticleFixedPrice)
        out += BestellHelper::FormatFixed2(article.preis, u'.');
    else
        out += u"0.00";
    out += u"\" size=\"10\" readonly class=\"preis\">\r\n";
}

void TCodeExport::AppendHiddenLabel(QString& out, QStringView indent, const QString& inputId,
                                    const QString& text, const QString& articleName)
{
    // The text is shown the way the row shows it, markup included.
    out += indent;
    // Example: id "b_anz3", text "Quantity" and article "Tea" give <label for="b_anz3"
    // class="ordivo-label">Quantity Tea</label>. An empty text writes only the article name.
    out += u"<label for=\"";
    out += inputId;
    out += u"\" class=\"ordivo-label\">";
    if (!text.isEmpty()) {
        out += text;
        out += u' ';
    }
    out += articleName;
    out += u"</label>\r\n";
}

void TCodeExport::AppendOptionLabels(QString& out, QString& options, const TArtikelField& article,
                                     int n, QStringView indent)
{
    // The option markup names its inputs without an id, which a label needs:
    // each gets its name as id.
    int j = 0;
    for (const auto& option : article.Options) {
        // The labels go to out and the ids into options, so the caller must append options after
        // this call. GetRowHtml does so.
        QString name = u"b_opt"_s;
        appendOptionIndex(name, n, j++);
        // The closing quote in the search text keeps "b_opt3_1" from matching inside "b_opt3_10".
        const QString nameAttribute = u"name=\""_s + name + u'"';
        const qsizetype at = options.indexOf(nameAttribute);
        // An option whose name does not appear, such as one of an unknown kind that produced no
        // markup, gets neither an id nor a label.
        if (at < 0)
            continue;
        options.insert(at + nameAttribute.size(), u" id=\""_s + name + u'"');
        AppendHiddenLabel(out, indent, name, option->beschriftung, article.name);
    }
}

QString OrderTable::GetRowHtml(const TArtikelField& article, const FormSettings& settings,
                               bool useFieldClass, int n)
{
    QString out;
    // A capacity estimate only; the text may grow beyond it.
    out.reserve(900 + article.beschreibung.size() + qsizetype(article.Options.size()) * 200);
    out += u" <tr valign=\"top\">\r\n    <td width=\"18%\" class=\"my\"><div align=\"center\">\r\n";
    // The column headings name the inputs for the eye; labels do so for
    // screen readers.
    QString inputId = u"b_anz"_s;
    appendInt(inputId, n);
    // Normal articles label the quantity box with the quantity heading, and choice articles with
    // the article name alone. Fixed-price articles have no visible box and so get no label.
    if (article.artikelTyp == ArticleNormal)
        TCodeExport::AppendHiddenLabel(out, u"      ", inputId, settings.edtAnzahl, article.name);
    else if (article.artikelTyp == ArticleChoice)
        TCodeExport::AppendHiddenLabel(out, u"      ", inputId, {}, article.name);
    TCodeExport::AppendQuantityInput(out, article, n, u"      ", fieldClass(useFieldClass));
    out += u"    </div></td>\r\n    <td width=\"49%\" class=\"my\"><strong>";
    out += article.name;
    out += u"<br>\r\n    </strong>";
    TCodeExport::AppendDescription(out, article);
    // Options are built into a separate string so AppendOptionLabels can add ids to them. The
    // labels are written first and the options after them, in the same cell.
    if (article.Options.empty()) {
        TCodeExport::AppendOptions(out, settings, article, n, useFieldClass);
    } else {
        QString options;
        TCodeExport::AppendOptions(options, settings, article, n, useFieldClass);
        TCodeExport::AppendOptionLabels(out, options, article, n, {});
        out += options;
    }
    out += u"</td>\r\n    <td width=\"17%\" class=\"my\">";
    // The shown price uses the display separator, unlike the point used in scripts and hidden
    // inputs.
    out += BestellHelper::FormatFixed2(article.preis, TCodeExport::ShownDecimalSeparator);
    out += u' ';
    out += settings.edtWaehrung;
    out += u"</td>\r\n    <td width=\"16%\" class=\"my\">\r\n"
           u"        <table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
           u"        <tr><td>\r\n";
    // A label only for the kinds for which AppendLineTotalInput writes the input it names.
    if (isKnownKind(article.artikelTyp)) {
        QString totalId = u"b_ges"_s;
        appendInt(totalId, n);
        TCodeExport::AppendHiddenLabel(out, u"          ", totalId, settings.edtGesamtpreis,
                                       article.name);
    }
    TCodeExport::AppendLineTotalInput(out, article, n, u"          ");
    out += u"        </td><td>&nbsp;";
    out += settings.edtWaehrung;
    out += u"</td>\r\n        </tr></table>\r\n        </td>\r\n  </tr>\r\n";
    return out;
}

QString OrderTable::GetPriceScript(const TArtikelField& article, int n)
{
    QString out;
    // Unknown kinds get empty text.
    if (!isKnownKind(article.artikelTyp))
        return out;
    out.reserve(500 + qsizetype(article.Options.size()) * 60);
    appendPriceScript(out, article, n);
    return out;
}

namespace {

QString inputOptionHtml(const TInputOption& option, bool useFieldClass, int n, int j,
                        const TArtikelField& owner)
{
    QString out;
    out.reserve(100 + option.beschriftung.size() + option.defaultWert.size());
    appendCaption(out, option, owner);
    out += u"<input type=\"text\" name=\"b_opt";
    appendOptionIndex(out, n, j);
    out += u"\" value=\"";
    out += attr(option.defaultWert);
    out += u'"';
    out += fieldClass(useFieldClass);
    out += u">\r\n";
    appendClosing(out, owner);
    return out;
}

QString selectOptionHtml(const TSelectOption& option, bool useFieldClass, int n, int j,
                         const TArtikelField& owner)
{
    const QStringList entries = option.Entries();
    QString out;
    out.reserve(100 + option.beschriftung.size() + option.defaultWert.size() + entries.size() * 20);
    appendCaption(out, option, owner);
    out += u"<select name=\"b_opt";
    appendOptionIndex(out, n, j);
    out += u'"';
    out += fieldClass(useFieldClass);
    out += u">\r\n";
    // Each entry is written as an option without a value attribute, so the browser sends the
    // entry's text.
    for (const QString& entry : entries) {
        out += u"<option>";
        out += attr(entry);
        out += u"</option>\r\n";
    }
    out += u"</select>\r\n";
    appendClosing(out, owner);
    return out;
}

QString priceOptionHtml(const TSelectPriceOption& option, const FormSettings& settings,
                        bool useFieldClass, int n, int j, const TArtikelField& owner)
{
    const QChar separator = TCodeExport::ShownDecimalSeparator;
    const QString currency = attr(settings.edtWaehrung);
    QString out;
    out.reserve(120 + option.beschriftung.size() + qsizetype(option.elements.size()) * 80);
    appendCaption(out, option, owner);
    out += u"<select name=\"b_opt";
    appendOptionIndex(out, n, j);
    out += u'"';
    out += fieldClass(useFieldClass);
    out += u"  onchange=\"preisUpdateArt();\">\r\n";
    // Zero is formatted with the same separator as the entries, so comparing texts finds amounts
    // that show as zero, including a negative one that rounds to "-0,00".
    const QString zero = BestellHelper::FormatFixed2(0.0, separator);
    for (const TPriceOptionElement& entry : option.elements) {
        const QString shown = BestellHelper::FormatFixed2(entry.preis, separator);
        const QString name = attr(entry.name);
        // The value sent joins the entry name and the surcharge with '#', for example
        // "Large#6.50".
        out += u"<option value=\"";
        out += name;
        out += u'#';
        out += priceEntryValue(shown);
        out += u"\">";
        out += name;
        // A surcharge reads " + 6,50 €"; " - " would read like a discount,
        // which only a negative amount is. Nothing extra costs nothing to say.
        if (shown != zero && shown != u'-' + zero) {
            const bool less = entry.preis < 0;
            out += less ? u" - " : u" + ";
            // A negative amount is shown after " - " with its sign removed, so it does not read as
            // "- -2,50".
            out += less ? BestellHelper::FormatFixed2(-entry.preis, separator) : shown;
            out += u' ';
            out += currency;
        }
        out += u"</option>\r\n";
    }
    out += u"</select>\r\n";
    appendClosing(out, owner);
    return out;
}

} // namespace

QString OrderTable::GetOptionHtml(const TOptionField& option, const FormSettings& settings,
                                  bool useFieldClass, int n, int j, const TArtikelField& owner)
{
    // Each cast follows the kind the option reports. A kind outside these three gives empty text.
    switch (option.kind()) {
    case OptionKind::Input:
        return inputOptionHtml(static_cast<const TInputOption&>(option), useFieldClass, n, j,
                               owner);
    case OptionKind::Select:
        return selectOptionHtml(static_cast<const TSelectOption&>(option), useFieldClass, n, j,
                                owner);
    case OptionKind::Price:
        return priceOptionHtml(static_cast<const TSelectPriceOption&>(option), settings,
                               useFieldClass, n, j, owner);
    }
    return {};
}

QString OrderTable::GetPriceFunction(const TOptionField& option, int n, int j)
{
    QString out;
    // Only price selections have a function; any other option gives empty text.
    if (option.kind() != OptionKind::Price)
        return out;
    const auto& price = static_cast<const TSelectPriceOption&>(option);
    out.reserve(160 + qsizetype(price.elements.size()) * 70);
    appendPriceFunction(out, price, n, j);
    return out;
}

QString OrderTable::GetTextArticleRow(const TTextArticle& row)
{
    // The row spans all four columns of the article table. The heading is written only when it is
    // set.
    QString html = u"<tr valign=\"top\">\r\n   <td class=\"my\" colspan=\"4\">\r\n"_s;
    if (!row.heading.isEmpty())
        append(html, u"       <h2>", row.heading, u"</h2>\r\n");
    append(html, u"       ", row.text, u"\r\n   </td>\r\n </tr>\r\n");
    return html;
}

namespace {

// The text of every article in order, made when the page is written and
// handed on in parts of moderate size: a value as large as the order table of
// a big project is never held in one string. None of these texts can hold
// "<!--": what the owner typed goes in as attribute text, without "<", and
// the rest is numbers and our own script.
template <typename AppendArticle>
PageText::Producer PerArticle(const OrderFormProject& project, AppendArticle append)
{
    // The project is captured by reference, so the producer must not run after the project is
    // gone.
    return [&project, append](TextSink& sink) {
        // Whatever has been collected is written out once it reaches 16 * 1024 characters. The
        // extra quarter reserved makes room for the article that pushes the part past that size.
        constexpr qsizetype partSize = 16 * 1024;
        QString part;
        part.reserve(partSize + partSize / 4);
        int n = 0;
        for (const auto& entry : project.articles) {
            // Text rows are skipped without advancing n, so n counts articles only. Every producer
            // numbers them the same way, which keeps b_anz<n>, b_ges<n> and the price functions in
            // step.
            if (entry->isTextRow())
                continue;
            append(part, static_cast<const TArtikelField*>(entry.get()), n++);
            if (part.size() >= partSize) {
                sink.write(part);
                // resize(0) empties the part but keeps its capacity for the next one.
                part.resize(0);
            }
        }
        if (!part.isEmpty())
            sink.write(part);
    };
}

QString WholeText(const PageText::Producer& producer)
{
    // Collects everything a producer writes into one string, for callers that want the whole text.
    QString text;
    StringSink sink(text);
    producer(sink);
    return text;
}

} // namespace

QString TCodeExport::ArticleRow(const TArtikelField& article, int n) const
{
    return OrderTable::GetRowHtml(article, settings, !settings.cboStandardFeld, n);
}

QString TCodeExport::TextRow(const TTextArticle& row) const
{
    return OrderTable::GetTextArticleRow(row);
}

bool TCodeExport::HasVat() const
{
    // True as soon as any article that is not a text row has a non-zero rate; an empty project
    // gives false.
    for (const auto& entry : project.articles) {
        if (!entry->isTextRow() && static_cast<const TArtikelField&>(*entry).mwst != 0.0)
            return true;
    }
    return false;
}

PageText::Producer TCodeExport::OrderFieldProducer() const
{
    // For each article, hidden inputs with its name, price, VAT rate, article number and option
    // count, then each option's type and caption. Names and texts typed by the owner go in as
    // attribute text.
    return PerArticle(project, [](QString& out, const TArtikelField* article, int n) {
        out += u"  <input type=\"hidden\" name=\"b_name";
        appendInt(out, n);
        out += u"\" value=\"";
        out += attr(article->name);
        out += u"\">\r\n  <input type=\"hidden\" name=\"b_preis";
        appendInt(out, n);
        out += u"\" value=\"";
        out += scriptNumber(article->preis);
        out += u"\">\r\n  <input type=\"hidden\" name=\"b_mwst";
        appendInt(out, n);
        out += u"\" value=\"";
        out += scriptNumber(article->mwst);
        out += u"\">\r\n  <input type=\"hidden\" name=\"b_bestnr";
        appendInt(out, n);
        out += u"\" value=\"";
        out += attr(article->artikelNummer);
        out += u"\">\r\n  <input type=\"hidden\" name=\"b_opt_count";
        appendInt(out, n);
        out += u"\" value=\"";
        appendInt(out, qsizetype(article->Options.size()));
        out += u"\">\r\n";
        int j = 0;
        for (const auto& option : article->Options) {
            out += u"  <input type=\"hidden\" name=\"b_opt_type";
            appendOptionIndex(out, n, j);
            out += u"\" value=\"";
            out += QLatin1StringView(optionTypName(option->kind()));
            out += u"\">\r\n  <input type=\"hidden\" name=\"b_optname";
            appendOptionIndex(out, n, j);
            out += u"\" value=\"";
            out += attr(option->beschriftung);
            out += u"\">\r\n";
            ++j;
        }
        // The fixed-price quantity is sent from here, because such an article has no visible
        // quantity box.
        if (article->artikelTyp == ArticleFixedPrice) {
            out += u"  <input type=\"hidden\" name=\"b_anz";
            appendInt(out, n);
            out += u"\" value=\"1\">\r\n";
        }
    });
}

PageText::Producer TCodeExport::ArticleScriptProducer() const
{
    return PerArticle(project, [](QString& out, const TArtikelField* article, int n) {
        appendPriceScript(out, *article, n);
    });
}

PageText::Producer TCodeExport::OptionScriptProducer() const
{
    return PerArticle(project, [](QString& out, const TArtikelField* article, int n) {
        int j = 0;
        for (const auto& option : article->Options) {
            // Only price selections have a function; the others would add nothing.
            if (option->kind() == OptionKind::Price)
                appendPriceFunction(out, static_cast<const TSelectPriceOption&>(*option), n, j);
            ++j;
        }
    });
}

PageText::Producer TCodeExport::TotalScriptProducer() const
{
    return PerArticle(project, [](QString& out, const TArtikelField* article, int n) {
        // Adds each line's amount to total; lines of unknown kinds contribute nothing.
        if (isKnownKind(article->artikelTyp)) {
            out += TOTAL_INDENT;
            out += u"total += ordivoEuro(";
            appendLineCents(out, *article, n);
            out += u");\r\n";
        }
    });
}

PageText::Producer TCodeExport::TaxScriptProducer() const
{
    // Without any VAT rate, the producer writes nothing.
    if (!HasVat())
        return [](TextSink&) {};
    // The lines are summed per VAT rate and the VAT worked out once per rate,
    // as an invoice states it, not rounded line by line.
    PageText::Producer lines =
        PerArticle(project, [](QString& out, const TArtikelField* article, int n) {
            // Lines with a zero rate are left out of the rate table.
            if (isKnownKind(article->artikelTyp) && article->mwst != 0.0) {
                out += TOTAL_INDENT;
                out += u"ordivoZumSatz(saetze, ";
                out += scriptNumber(article->mwst);
                out += u", ";
                appendLineCents(out, *article, n);
                out += u");\r\n";
            }
        });
    // The price setting is read when the producer is made, not when it runs.
    const bool gross = settings.GrossPrices();
    return [lines = std::move(lines), gross](TextSink& sink) {
        // The output declares saetze first, then the per-line calls that fill it, then a single
        // addition of the VAT worked out from it.
        sink.write(u"\t    var saetze = {};\r\n");
        lines(sink);
        sink.write(gross ? QStringView(u"\t    total += ordivoEuro(ordivoSteuer(saetze, true));\r\n")
                         : QStringView(u"\t    total += ordivoEuro(ordivoSteuer(saetze, false));\r\n"));
    };
}

QString TCodeExport::GetOrderFields() const
{
    return WholeText(OrderFieldProducer());
}

QString TCodeExport::GetArticleScripts() const
{
    return WholeText(ArticleScriptProducer());
}

QString TCodeExport::GetOptionScripts() const
{
    return WholeText(OptionScriptProducer());
}

QString TCodeExport::GetTotalScript() const
{
    return WholeText(TotalScriptProducer());
}

QString TCodeExport::GetTaxScript() const
{
    return WholeText(TaxScriptProducer());
}

QString TCodeExport::GetVatDisplayScript() const
{
    QString out;
    // With net prices, the VAT is added onto the shown total.
    if (settings.NetPrices())
        out += u"gesamt = gesamt + steuer;\r\n";
    out += u"      document.ZQFORM.b_mwst.value = steuer.toFixed(2).toString().replace('.', ',')";
    return out;
}

QString TCodeExport::ApplyVatSection(const QString& page) const
{
    // Wraps the string in a PageText so that both overloads share the same work.
    PageText text(page);
    ApplyVatSection(text);
    return text.ToString();
}

void TCodeExport::ApplyVatSection(PageText& page) const
{
    // With VAT, the label and currency placeholders are filled in. Without it, the whole section
    // between the start and end markers is removed.
    if (HasVat()) {
        page.ReplaceValue(u"<!-- MWSTLABEL-->", settings.edtMwstLabel);
        page.ReplaceValue(u"<!-- MWSTWAEHRUNG-->", settings.edtWaehrung);
    } else {
        page.RemoveSection(u"<!-- MWSTSTART-->", u"<!-- MWSTEND-->");
    }
}
