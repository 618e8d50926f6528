/*
 * Tests the order table an export writes into a form page: the HTML of an article row and its
 * options from OrderTable, and the hidden order fields and scripts the export builds from a whole
 * OrderFormProject. Helpers build a "Shirt" article of a given kind, the three option kinds and
 * text rows; tests compare markup and scripts character by character. The decimal separator is
 * global state: saved once, set to a comma before each test and restored after, so shown prices
 * read "12,50" while values the page sends keep a point.
 */
#include "common/bestellhelper.h"
#include "export/codeexport.h"
#include "export/ordertable.h"
#include "model/article.h"
#include "model/options.h"
#include "project/orderformproject.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The order operations are members of the abstract export; the layout parts
// are not needed for them.
class OrderExport : public TCodeExport
{
public:
    using TCodeExport::TCodeExport;
    // The layout members return nothing so the abstract export can be built; the order members
    // under test are inherited unchanged.
    QString GenerateHtml() override { return {}; }
    QString GetCalendarCss() const override { return {}; }
    QString GetCss() const override { return {}; }
    QString GetCaptchaHtml() const override { return {}; }
    QString InsertCalendarScript(const QString& page) const override { return page; }
};

// Also indexes the captions array in optionHtml_data, so its order must match makeOption's
// captions.
enum OptionCase
{
    InputCase,
    SelectCase,
    PriceCase,
};

// Any kind other than input or select leaves the switch and builds the price selection.
std::unique_ptr<TOptionField> makeOption(OptionCase kind)
{
    switch (kind) {
    case InputCase: {
        auto option = std::make_unique<TInputOption>();
        option->beschriftung = u"Aufdruck"_s;
        option->defaultWert = u"Ihr Text"_s;
        return option;
    }
    case SelectCase: {
        auto option = std::make_unique<TSelectOption>();
        option->beschriftung = u"Größe"_s;
        // Entries are split at '#'; blanks are trimmed and the empty entry between "##" is
        // dropped, so the select shows S, M and L.
        option->defaultWert = u"S# M##L"_s;
        return option;
    }
    case PriceCase:
        break;
    }
    auto option = std::make_unique<TSelectPriceOption>();
    option->beschriftung = u"Farbe"_s;
    // Pairs of text and surcharge; a surcharge of 0 shows no amount.
    option->elements = {{u"Rot"_s, 0.0}, {u"Gold"_s, 2.5}};
    return option;
}

// kind goes into artikelTyp; rows use 0 for a quantity field, 1 for a fixed price, 2 for a
// checkbox, and other values give no inputs.
std::unique_ptr<TArtikelField> makeArticle(int kind, double preis, double mwst)
{
    auto article = std::make_unique<TArtikelField>();
    article->artikelTyp = kind;
    article->name = u"Shirt"_s;
    article->artikelNummer = u"A-1"_s;
    // The CR LF shows the break handling: the row turns "\n" into "<br>" and keeps the "\r".
    article->beschreibung = u"Baumwolle\r\nweich"_s;
    article->preis = preis;
    article->mwst = mwst;
    return article;
}

std::unique_ptr<TTextArticle> makeTextRow()
{
    auto row = std::make_unique<TTextArticle>();
    row->heading = u"Zubehör"_s;
    return row;
}

// The price function of the price selection "Rot" (0), "Gold" (2.5).
QString priceFunction(const QString& nj)
{
    // nj is "article_option", e.g. "2_1"; one if per element in list order, each surcharge with a
    // point.
    return u"      function Get_b_opt%1_Price()\r\n"
           "      {\r\n"
           "      var opt = 0;\r\n"
           "      if (document.ZQFORM.b_opt%1.selectedIndex == 0) opt = 0;\r\n"
           "      if (document.ZQFORM.b_opt%1.selectedIndex == 1) opt = 2.5;\r\n"
           "      return opt;\r\n"
           "    }\r\n"_s.arg(nj);
}

} // namespace

class TestOrderTable : public QObject
{
    Q_OBJECT

private:
    // The separator in force before the tests, restored after each one.
    QChar m_separator;

private slots:
    void initTestCase() { m_separator = BestellHelper::DecimalSeparator(); }
    // Every test starts with a comma separator unless it sets another.
    void init() { BestellHelper::SetDecimalSeparator(u','); }
    void cleanup() { BestellHelper::SetDecimalSeparator(m_separator); }

    void rowHtml_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("useFieldClass");
        QTest::addColumn<bool>("withLink");
        QTest::addColumn<bool>("withOption");
        QTest::addColumn<QString>("expected");
        // The description cell runs from the description to "</td>".
        const auto row = [](const QString& quantity, const QString& cell, const QString& total) {
            // Four cells: quantity, description with link and options, unit price, and the total
            // with currency.
            return u" <tr valign=\"top\">\r\n"
                   "    <td width=\"18%\" class=\"my\"><div align=\"center\">\r\n"_s +
                   quantity +
                   u"    </div></td>\r\n"
                   "    <td width=\"49%\" class=\"my\"><strong>Shirt<br>\r\n"
                   "    </strong>Baumwolle\r<br>weich"_s +
                   cell +
                   u"</td>\r\n"
                   "    <td width=\"17%\" class=\"my\">12,50 €</td>\r\n"
                   "    <td width=\"16%\" class=\"my\">\r\n"
                   "        <table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
                   "        <tr><td>\r\n"_s +
                   total +
                   u"        </td><td>&nbsp;€</td>\r\n"
                   "        </tr></table>\r\n"
                   "        </td>\r\n"
                   "  </tr>\r\n"_s;
        };
        // Labels for screen readers name each input's article.
        const FormSettings defaults;
        const auto label = [](const QString& indent, const QString& id, const QString& text) {
            return indent + u"<label for=\""_s + id + u"\" class=\"ordivo-label\">"_s + text +
                   u"</label>\r\n"_s;
        };
        // Labels join the default captions and the article name; id suffix 4 is the index passed
        // to GetRowHtml.
        const QString quantityLabel =
            label(u"      "_s, u"b_anz4"_s, defaults.edtAnzahl + u" Shirt"_s);
        const QString totalLabel =
            label(u"          "_s, u"b_ges4"_s, defaults.edtGesamtpreis + u" Shirt"_s);
        // Rows with a quantity start the total at "0.00", with a point despite the comma
        // separator.
        const QString zeroTotal = totalLabel +
                                  u"          <input name=\"b_ges4\" type=\"text\" id=\"b_ges4\" "
                                  "value=\"0.00\" size=\"10\" readonly class=\"preis\">\r\n"_s;
        QTest::newRow("normal, field class")
            << 0 << true << false << false
            << row(quantityLabel +
                       u"      <input name=\"b_anz4\" type=\"text\" id=\"b_anz4\" value=\"0\" "
                       "size=\"10\" onChange=\"preisUpdateArt();\" class=\"field\">\r\n"_s,
                   QString(), zeroTotal);
        QTest::newRow("normal, page styles")
            << 0 << false << false << false
            << row(quantityLabel +
                       u"      <input name=\"b_anz4\" type=\"text\" id=\"b_anz4\" value=\"0\" "
                       "size=\"10\" onChange=\"preisUpdateArt();\">\r\n"_s,
                   QString(), zeroTotal);
        // A fixed price has no quantity input, and its total is preset to the price.
        QTest::newRow("fixed price with link")
            << 1 << true << true << false
            << row(QString(),
                   u"<br><a href=\"http://example.com/a?b=1&amp;c=2\" target=\"_blank\">Mehr</a>\r\n"_s,
                   totalLabel +
                       u"          <input name=\"b_ges4\" type=\"text\" id=\"b_ges4\" "
                       "value=\"12.50\" size=\"10\" readonly class=\"preis\">\r\n"_s);
        // A checkbox label is the name alone; the option goes into the description cell with a
        // label of its own.
        QTest::newRow("checkbox with option")
            << 2 << true << false << true
            << row(label(u"      "_s, u"b_anz4"_s, u"Shirt"_s) +
                       u"      <input name=\"b_anz4\" type=\"checkbox\" id=\"b_anz4\" value=\"1\" "
                       "onclick=\"preisUpdateArt();\" class=\"field\" />\r\n"_s,
                   label({}, u"b_opt4_0"_s, u"Aufdruck Shirt"_s) +
                       u"<p>Aufdruck<br>\r\n<input type=\"text\" name=\"b_opt4_0\" id=\"b_opt4_0\" "
                       "value=\"Ihr Text\" class=\"field\">\r\n</p>\r\n<br>"_s,
                   zeroTotal);
        // An unknown kind leaves the quantity and total cells empty but still shows link and
        // options; without the field class, the option input has no class.
        QTest::newRow("unknown kind: no inputs")
            << 7 << false << true << true
            << row(QString(),
                   u"<br><a href=\"http://example.com/a?b=1&amp;c=2\" "
                   u"target=\"_blank\">Mehr</a>\r\n"_s +
                       label({}, u"b_opt4_0"_s, u"Aufdruck Shirt"_s) +
                       u"<p>Aufdruck<br>\r\n<input type=\"text\" name=\"b_opt4_0\" "
                       "id=\"b_opt4_0\" value=\"Ihr Text\">\r\n</p>\r\n<br>"_s,
                   QString());
    }
    void rowHtml()
    {
        QFETCH(int, kind);
        QFETCH(bool, useFieldClass);
        QFETCH(bool, withLink);
        QFETCH(bool, withOption);
        QFETCH(QString, expected);
        FormSettings settings;
        settings.edtWaehrung = u"€"_s;
        // 12.5 shows as "12,50 €" in the unit price cell through the comma set in init.
        const auto article = makeArticle(kind, 12.5, 19);
        if (withLink) {
            // An attribute: the browser reads "&amp;" back as the "&" typed.
            article->link = u"http://example.com/a?b=1&c=2"_s;
            article->linklabel = u"Mehr"_s;
        }
        if (withOption)
            article->Options.push_back(makeOption(InputCase));
        QCOMPARE(OrderTable::GetRowHtml(*article, settings, useFieldClass, 4), expected);
    }

    void optionHtml_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<bool>("useFieldClass");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("expected");
        const auto markup = [](int kind, bool useFieldClass, const QString& separator) {
            // The class, when asked for, is appended inside the opening tag.
            const QString cls = useFieldClass ? u" class=\"field\""_s : QString();
            switch (kind) {
            case InputCase:
                return u"<input type=\"text\" name=\"b_opt2_1\" value=\"Ihr Text\"%1>\r\n"_s.arg(
                    cls);
            case SelectCase:
                return u"<select name=\"b_opt2_1\"%1>\r\n<option>S</option>\r\n"
                       "<option>M</option>\r\n<option>L</option>\r\n</select>\r\n"_s.arg(cls);
            default:
                // Each choice's value keeps a point and two decimals; its label shows the
                // surcharge with the separator.
                return u"<select name=\"b_opt2_1\"%1  onchange=\"preisUpdateArt();\">\r\n"
                       "<option value=\"Rot#0.00\">Rot</option>\r\n"
                       "<option value=\"Gold#2.50\">Gold + 2{sep}50 €</option>\r\n"
                       "</select>\r\n"_s.arg(cls)
                           .replace(u"{sep}"_s, separator);
            }
        };
        const QString captions[] = {u"Aufdruck"_s, u"Größe"_s, u"Farbe"_s};
        // 3 kinds, 2 layouts and 2 class settings give 12 rows.
        for (int kind : {InputCase, SelectCase, PriceCase}) {
            for (bool sideBySide : {false, true}) {
                for (bool useFieldClass : {false, true}) {
                    const QString caption = captions[kind];
                    // Side by side: caption, blank, markup and an extra line end; otherwise a
                    // paragraph with a break after the caption.
                    const QString expected =
                        sideBySide
                            ? caption + u' ' + markup(kind, useFieldClass, u","_s) + u"\r\n"_s
                            : u"<p>"_s + caption + u"<br>\r\n"_s +
                                  markup(kind, useFieldClass, u","_s) + u"</p>\r\n"_s;
                    QTest::addRow("%s, %s, %s", qPrintable(caption),
                                  sideBySide ? "side by side" : "paragraphs",
                                  useFieldClass ? "field class" : "page styles")
                        << kind << sideBySide << useFieldClass << QChar(u',') << expected;
                }
            }
        }
        // The page's scripts show every total with a comma, so the prices
        // beside them do too.
        QTest::newRow("price, point locale shows a comma too")
            << int(PriceCase) << true << false << QChar(u'.')
            << u"Farbe "_s + markup(PriceCase, false, u","_s) + u"\r\n"_s;
    }
    void optionHtml()
    {
        QFETCH(int, kind);
        QFETCH(bool, sideBySide);
        QFETCH(bool, useFieldClass);
        QFETCH(QChar, separator);
        QFETCH(QString, expected);
        // Set per row; cleanup restores it.
        BestellHelper::SetDecimalSeparator(separator);
        FormSettings settings;
        settings.edtWaehrung = u"€"_s;
        TArtikelField owner;
        owner.optionenNebeneinander = sideBySide;
        const auto option = makeOption(OptionCase(kind));
        // Article index 2 and option index 1 give the name b_opt2_1.
        QCOMPARE(OrderTable::GetOptionHtml(*option, settings, useFieldClass, 2, 1, owner),
                 expected);
    }

    // A surcharge is added (" + "), a negative one taken off (" - "), and
    // what costs nothing extra says no amount; the value the page sends
    // keeps the signed price.
    void surchargeOnTheChoice_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("option");
        // The value keeps the signed price with a point; the label uses the comma.
        QTest::newRow("surcharge") << 6.5 << u"<option value=\"Gold#6.50\">Gold + 6,50 €</option>"_s;
        QTest::newRow("none") << 0.0 << u"<option value=\"Gold#0.00\">Gold</option>"_s;
        // 0.004 rounds to 0.00 at two decimals, so it shows like no surcharge.
        QTest::newRow("rounds to none") << 0.004 << u"<option value=\"Gold#0.00\">Gold</option>"_s;
        QTest::newRow("discount")
            << -1.25 << u"<option value=\"Gold#-1.25\">Gold - 1,25 €</option>"_s;
    }
    void surchargeOnTheChoice()
    {
        QFETCH(double, price);
        QFETCH(QString, option);
        FormSettings settings;
        settings.edtWaehrung = u"€"_s;
        TSelectPriceOption choices;
        choices.beschriftung = u"Farbe"_s;
        choices.elements = {{u"Gold"_s, price}};
        // A default owner, so the paragraph layout applies.
        const QString html = OrderTable::GetOptionHtml(choices, settings, false, 0, 0, TArtikelField());
        QVERIFY2(html.contains(option), qPrintable(html));
    }

    void priceFunction()
    {
        // Only price selections get a price function; the other kinds give empty text.
        QCOMPARE(OrderTable::GetPriceFunction(*makeOption(PriceCase), 2, 1),
                 ::priceFunction(u"2_1"_s));
        QCOMPARE(OrderTable::GetPriceFunction(*makeOption(InputCase), 2, 1), QString());
        QCOMPARE(OrderTable::GetPriceFunction(*makeOption(SelectCase), 2, 1), QString());
    }

    // The article under test follows a text row and an article of an unknown
    // kind, which takes index 0 but adds no statement: it is article 1, and
    // its price selection is option 1 after an input option.
    void scripts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<double>("preis");
        QTest::addColumn<double>("mwst");
        QTest::addColumn<QString>("priceScript");
        QTest::addColumn<QString>("totalScript");
        QTest::addColumn<QString>("taxScript");
        // Each line is worked out in cents on the decimal values by the
        // page's ordivoPosten(quantity, price, [per piece], [once]).
        const QString lineStatements = u"      gesamt = %1;\r\n"
                                       "      document.ZQFORM.b_ges1.value = ordivoBetrag(gesamt);\r\n"
                                       "\r\n"_s;
        // Checkbox: quantity 1 when ticked, else 0, and the surcharge counted once.
        const QString checked = u"ordivoPosten(document.ZQFORM.b_anz1.checked ? 1 : 0, %1, [], [Get_b_opt1_1_Price()])"_s;
        // Fixed price: one piece, surcharge counted once.
        const QString once = u"ordivoPosten(1, %1, [], [Get_b_opt1_1_Price()])"_s;
        // Used in the total for normal articles: surcharge counted per piece.
        const QString counted = u"ordivoPosten(ordivoMenge(document.ZQFORM.b_anz1), %1, [Get_b_opt1_1_Price()], [])"_s;
        // The price script of a normal article first checks the quantity into anz.
        const QString normalScript = u"      var anz=ordivoMengePruefen(document.ZQFORM.b_anz1);\r\n"_s +
                                     lineStatements.arg(u"ordivoPosten(anz, %1, [Get_b_opt1_1_Price()], [])"_s);
        const auto total = [](const QString& line) { return u"\t    total += ordivoEuro(%1);\r\n"_s.arg(line); };
        // The VAT: the lines summed per rate, then worked out once per rate.
        const auto vat = [](const QString& line, QStringView rate, bool gross) {
            // Arguments in order: rate as %1, line as %2, gross flag as %3.
            return u"\t    var saetze = {};\r\n"
                   "\t    ordivoZumSatz(saetze, %1, %2);\r\n"
                   "\t    total += ordivoEuro(ordivoSteuer(saetze, %3));\r\n"_s.arg(
                       rate, line, gross ? u"true"_s : u"false"_s);
        };

        QTest::newRow("normal, gross 119 at 19")
            << 0 << u"brutto"_s << 119.0 << 19.0 << normalScript.arg(u"119"_s)
            << total(counted.arg(u"119"_s)) << vat(counted.arg(u"119"_s), u"19", true);
        // 2.675 is written as stored, not rounded to cents.
        QTest::newRow("normal, net 2.675 at 19: the price as stored")
            << 0 << u"netto"_s << 2.675 << 19.0 << normalScript.arg(u"2.675"_s)
            << total(counted.arg(u"2.675"_s)) << vat(counted.arg(u"2.675"_s), u"19", false);
        QTest::newRow("normal, no VAT: no tax script")
            << 0 << u"brutto"_s << 12.5 << 0.0 << normalScript.arg(u"12.5"_s)
            << total(counted.arg(u"12.5"_s)) << QString();
        QTest::newRow("fixed price, gross 119 at 19")
            << 1 << u"brutto"_s << 119.0 << 19.0 << lineStatements.arg(once.arg(u"119"_s))
            << total(once.arg(u"119"_s)) << vat(once.arg(u"119"_s), u"19", true);
        // A fractional rate such as 7.5 is written as stored.
        QTest::newRow("fixed price, net 12.5 at 7.5")
            << 1 << u"netto"_s << 12.5 << 7.5 << lineStatements.arg(once.arg(u"12.5"_s))
            << total(once.arg(u"12.5"_s)) << vat(once.arg(u"12.5"_s), u"7.5", false);
        // "BRUTTO" counts as gross like "brutto": this check ignores case.
        QTest::newRow("checkbox, BRUTTO counts as gross")
            << 2 << u"BRUTTO"_s << 119.0 << 19.0 << lineStatements.arg(checked.arg(u"119"_s))
            << total(checked.arg(u"119"_s)) << vat(checked.arg(u"119"_s), u"19", true);
        QTest::newRow("checkbox, net 100 at 19")
            << 2 << u"netto"_s << 100.0 << 19.0 << lineStatements.arg(checked.arg(u"100"_s))
            << total(checked.arg(u"100"_s)) << vat(checked.arg(u"100"_s), u"19", false);
        // An unknown kind adds no line; the VAT of no lines is 0.
        QTest::newRow("unknown kind: no statements")
            << 3 << u"brutto"_s << 119.0 << 19.0 << QString() << QString()
            << u"\t    var saetze = {};\r\n\t    total += ordivoEuro(ordivoSteuer(saetze, true));\r\n"_s;
    }
    void scripts()
    {
        QFETCH(int, kind);
        QFETCH(QString, tax);
        QFETCH(double, preis);
        QFETCH(double, mwst);
        QFETCH(QString, priceScript);
        QFETCH(QString, totalScript);
        QFETCH(QString, taxScript);
        OrderFormProject project;
        project.settings.tax = tax;
        // The text row takes no index and the kind-42 article takes 0, so the tested article is 1.
        project.articles.push_back(makeTextRow());
        project.articles.push_back(makeArticle(42, 5, 0));
        auto article = makeArticle(kind, preis, mwst);
        // The input option is 0 and the price selection 1, hence Get_b_opt1_1_Price.
        article->Options.push_back(makeOption(InputCase));
        article->Options.push_back(makeOption(PriceCase));
        project.articles.push_back(std::move(article));
        // articles holds the base type; back() is the article just moved in, so the cast reaches
        // its real type.
        const auto& tested = static_cast<const TArtikelField&>(*project.articles.back());
        const OrderExport exporter(project);

        QCOMPARE(OrderTable::GetPriceScript(tested, 1), priceScript);
        // The kind-42 article adds nothing, so the whole export's scripts equal the tested
        // article's.
        QCOMPARE(exporter.GetArticleScripts(), priceScript);
        // The kind-42 article has no options; only the tested price selection gives a function.
        QCOMPARE(exporter.GetOptionScripts(), ::priceFunction(u"1_1"_s));
        QCOMPARE(exporter.GetTotalScript(), totalScript);
        // HasVat follows the stored rates, not the kinds: kind 3 at 19 still counts.
        QCOMPARE(exporter.HasVat(), mwst != 0);
        QCOMPARE(exporter.GetTaxScript(), taxScript);
    }

    void vatDisplayScript_data()
    {
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("expected");
        // The shown tax always uses a comma, whatever the separator.
        const QString show =
            u"      document.ZQFORM.b_mwst.value = steuer.toFixed(2).toString().replace('.', ',')"_s;
        QTest::newRow("netto adds the VAT")
            << u"netto"_s << u"gesamt = gesamt + steuer;\r\n"_s + show;
        // A hand-edited "Netto" computes net VAT, so it must add it too.
        QTest::newRow("Netto adds the VAT")
            << u"Netto"_s << u"gesamt = gesamt + steuer;\r\n"_s + show;
        // "net" is not "netto": the tax is only shown, not added.
        QTest::newRow("other text") << u"net"_s << show;
        QTest::newRow("brutto") << u"brutto"_s << show;
        QTest::newRow("BRUTTO") << u"BRUTTO"_s << show;
    }
    void vatDisplayScript()
    {
        QFETCH(QString, tax);
        QFETCH(QString, expected);
        OrderFormProject project;
        project.settings.tax = tax;
        project.articles.push_back(makeArticle(0, 100, 19));
        QCOMPARE(OrderExport(project).GetVatDisplayScript(), expected);
    }

    void vatSection_data()
    {
        QTest::addColumn<double>("mwst");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("expected");
        // Two marked sections and a trailing label placeholder.
        const QString section =
            u"a<!-- MWSTSTART-->[<!-- MWSTLABEL--> in <!-- MWSTWAEHRUNG-->]<!-- MWSTEND-->b"
            "<!-- MWSTSTART-->c<!-- MWSTEND--><!-- MWSTLABEL-->"_s;
        // With VAT, label and currency placeholders are replaced everywhere and the markers stay.
        QTest::newRow("VAT: labels replaced, markers kept")
            << 19.0 << section
            << u"a<!-- MWSTSTART-->[MwSt. in €]<!-- MWSTEND-->b"
               "<!-- MWSTSTART-->c<!-- MWSTEND-->MwSt."_s;
        QTest::newRow("VAT without markers") << 19.0 << u"<!-- MWSTLABEL-->"_s << u"MwSt."_s;
        // Without VAT only the first section is cut, markers included; the rest, label placeholder
        // too, stays.
        QTest::newRow("no VAT: first section removed")
            << 0.0 << section << u"ab<!-- MWSTSTART-->c<!-- MWSTEND--><!-- MWSTLABEL-->"_s;
        // Unmatched or reversed markers leave the page as it is.
        QTest::newRow("no VAT, no end marker")
            << 0.0 << u"a<!-- MWSTSTART-->b"_s << u"a<!-- MWSTSTART-->b"_s;
        QTest::newRow("no VAT, no start marker")
            << 0.0 << u"a<!-- MWSTEND-->b"_s << u"a<!-- MWSTEND-->b"_s;
        QTest::newRow("no VAT, end before start") << 0.0 << u"a<!-- MWSTEND-->b<!-- MWSTSTART-->c"_s
                                                  << u"a<!-- MWSTEND-->b<!-- MWSTSTART-->c"_s;
    }
    void vatSection()
    {
        QFETCH(double, mwst);
        QFETCH(QString, page);
        QFETCH(QString, expected);
        OrderFormProject project;
        project.settings.edtMwstLabel = u"MwSt."_s;
        project.settings.edtWaehrung = u"€"_s;
        project.articles.push_back(makeTextRow());
        project.articles.push_back(makeArticle(0, 100, mwst));
        QCOMPARE(OrderExport(project).ApplyVatSection(page), expected);
    }

    // Text rows are left out of the article index: text row, article, text
    // row, article gives the indexes 0 and 1.
    void orderFields()
    {
        OrderFormProject project;
        project.articles.push_back(makeTextRow());
        // A fixed-price article carrying one option of each kind.
        auto shirt = makeArticle(ArticleFixedPrice, 12.5, 7.5);
        for (OptionCase kind : {InputCase, SelectCase, PriceCase})
            shirt->Options.push_back(makeOption(kind));
        project.articles.push_back(std::move(shirt));
        project.articles.push_back(makeTextRow());
        auto cup = makeArticle(ArticleNormal, 3, 19);
        cup->name = u"Tasse"_s;
        cup->artikelNummer = u"B-2"_s;
        project.articles.push_back(std::move(cup));
        const OrderExport exporter(project);

        // Price and rate are written as FloatToStr gives them; options are listed by type and
        // caption; only the fixed-price article gets b_anz, set to 1.
        QCOMPARE(exporter.GetOrderFields(),
                 u"  <input type=\"hidden\" name=\"b_name0\" value=\"Shirt\">\r\n"
                 "  <input type=\"hidden\" name=\"b_preis0\" value=\"12.5\">\r\n"
                 "  <input type=\"hidden\" name=\"b_mwst0\" value=\"7.5\">\r\n"
                 "  <input type=\"hidden\" name=\"b_bestnr0\" value=\"A-1\">\r\n"
                 "  <input type=\"hidden\" name=\"b_opt_count0\" value=\"3\">\r\n"
                 "  <input type=\"hidden\" name=\"b_opt_type0_0\" value=\"Input\">\r\n"
                 "  <input type=\"hidden\" name=\"b_optname0_0\" value=\"Aufdruck\">\r\n"
                 "  <input type=\"hidden\" name=\"b_opt_type0_1\" value=\"Select\">\r\n"
                 "  <input type=\"hidden\" name=\"b_optname0_1\" value=\"Größe\">\r\n"
                 "  <input type=\"hidden\" name=\"b_opt_type0_2\" value=\"Price\">\r\n"
                 "  <input type=\"hidden\" name=\"b_optname0_2\" value=\"Farbe\">\r\n"
                 "  <input type=\"hidden\" name=\"b_anz0\" value=\"1\">\r\n"
                 "  <input type=\"hidden\" name=\"b_name1\" value=\"Tasse\">\r\n"
                 "  <input type=\"hidden\" name=\"b_preis1\" value=\"3\">\r\n"
                 "  <input type=\"hidden\" name=\"b_mwst1\" value=\"19\">\r\n"
                 "  <input type=\"hidden\" name=\"b_bestnr1\" value=\"B-2\">\r\n"
                 "  <input type=\"hidden\" name=\"b_opt_count1\" value=\"0\">\r\n"_s);
        // The price selection is the third option of article 0: suffix 0_2.
        QCOMPARE(exporter.GetOptionScripts(), ::priceFunction(u"0_2"_s));
        // The cup stands fourth in the list but gets index 1.
        QVERIFY(exporter.GetTotalScript().contains(u"ordivoPosten(ordivoMenge(document.ZQFORM.b_anz1), 3, [], [])"_s));
    }

    // An article's values where markup cannot be meant reach the shop as
    // typed; its name and description stay markup in the row.
    void ownerValuesEscapedInTheOrderTable()
    {
        const QString awkward = u"Shirt \"XL\" & <i>neu</i>"_s;
        // Escaping replaces &, " and < but leaves > as typed.
        const QString escaped = u"Shirt &quot;XL&quot; &amp; &lt;i>neu&lt;/i>"_s;
        OrderFormProject project;
        auto shirt = makeArticle(ArticleNormal, 12.5, 19);
        shirt->name = awkward;
        shirt->artikelNummer = u"A\"1"_s;
        shirt->link = u"https://example.com/?a=1&b=\"2\""_s;
        shirt->linklabel = u"<b>mehr</b>"_s;
        auto input = makeOption(InputCase);
        input->beschriftung = awkward;
        // makeOption returns the base type; the cast reaches defaultWert.
        static_cast<TInputOption&>(*input).defaultWert = awkward;
        shirt->Options.push_back(std::move(input));
        auto select = std::make_unique<TSelectOption>();
        select->defaultWert = u"S&M#<L>"_s;
        shirt->Options.push_back(std::move(select));
        auto price = std::make_unique<TSelectPriceOption>();
        price->elements = {{awkward, 2.5}};
        shirt->Options.push_back(std::move(price));
        // Taken before the move: moving the unique_ptr does not move the article, so the reference
        // stays valid while the project owns it.
        const TArtikelField& article = *shirt;
        project.articles.push_back(std::move(shirt));
        const OrderExport exporter(project);

        const QString row = OrderTable::GetRowHtml(article, project.settings, false, 0);
        // Name raw in the row; href escaped with its label raw; option caption raw but value
        // escaped; select entries escaped; price choice escaped in value and text.
        for (const QString& piece : {
                 u"<strong>"_s + awkward + u"<br>"_s,
                 u"<a href=\"https://example.com/?a=1&amp;b=&quot;2&quot;\" target=\"_blank\">"
                 "<b>mehr</b></a>"_s,
                 u"<p>"_s + awkward + u"<br>\r\n<input type=\"text\" name=\"b_opt0_0\" id=\"b_opt0_0\" value=\""_s +
                     escaped + u"\">"_s,
                 u"<option>S&amp;M</option>\r\n<option>&lt;L></option>"_s,
                 u"<option value=\""_s + escaped + u"#2.50\">"_s + escaped +
                     u" + 2,50 €</option>"_s,
             })
            QVERIFY2(row.contains(piece), qPrintable(piece));
        const QString fields = exporter.GetOrderFields();
        // The hidden fields escape the name, the number and the option caption.
        for (const QString& piece : {
                 u"name=\"b_name0\" value=\""_s + escaped + u"\">"_s,
                 u"name=\"b_bestnr0\" value=\"A&quot;1\">"_s,
                 u"name=\"b_optname0_0\" value=\""_s + escaped + u"\">"_s,
             })
            QVERIFY2(fields.contains(piece), qPrintable(piece));
    }

    void emptyProject()
    {
        OrderFormProject project;
        // A text row alone gives nothing to order: no VAT, no fields and no scripts.
        project.articles.push_back(makeTextRow());
        const OrderExport exporter(project);
        QVERIFY(!exporter.HasVat());
        QCOMPARE(exporter.GetOrderFields(), QString());
        QCOMPARE(exporter.GetArticleScripts(), QString());
        QCOMPARE(exporter.GetOptionScripts(), QString());
        QCOMPARE(exporter.GetTotalScript(), QString());
        QCOMPARE(exporter.GetTaxScript(), QString());
    }
};

QTEST_GUILESS_MAIN(TestOrderTable)
#include "tst_ordertable.moc"
