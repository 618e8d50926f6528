/*
 * Tests of reading and writing articles, their options and text rows as XML, and of copying them.
 * Most tests build input with articleXml or sampleArticle and pass it through WriteArticleElement
 * or ReadArticleElement. They then compare innerXml text or optionSummary lists. Round trips pass
 * the written element through reparse, so the reader meets the whitespace a saved file has. The
 * decimal separator is process-wide state that several tests set, so initTestCase saves it once
 * and cleanup restores it after each test function.
 */
#include "common/bestellhelper.h"
#include "common/errors.h"
#include "model/article.h"
#include "model/elements.h"
#include "model/options.h"

#include "testsupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// An article element with the required `artikelTyp` and the given extra children.
QString articleXml(const QString& children)
{
    return u"<article><name>Shirt</name><artikelTyp>0</artikelTyp>"_s + children + u"</article>"_s;
}

std::unique_ptr<TArtikelField> sampleArticle()
{
    auto article = std::make_unique<TArtikelField>();
    article->name = u"Shirt"_s;
    article->artikelNummer = u"A-1"_s;
    article->beschreibung = u"Baumwolle\r\nGröße M"_s;
    // Fractional VAT and price show whether decimals survive. The 1e20 surcharge further down
    // tests exponent notation.
    article->mwst = 7.5;
    article->preis = 12.5;
    // ArticleChoice is written as artikelTyp 2 in the expected XML.
    article->artikelTyp = ArticleChoice;
    // The & in the link must appear escaped as &amp; in the written file.
    article->link = u"http://example.com/a?b=1&c=2"_s;
    article->linklabel = u"Mehr"_s;
    // true is written as -1.
    article->optionenNebeneinander = true;

    auto input = std::make_unique<TInputOption>();
    input->beschriftung = u"Aufdruck"_s;
    input->defaultWert = u"Ihr Text"_s;
    article->Options.push_back(std::move(input));
    auto select = std::make_unique<TSelectOption>();
    select->beschriftung = u"Größe"_s;
    select->defaultWert = u"S#M#L"_s;
    article->Options.push_back(std::move(select));
    auto price = std::make_unique<TSelectPriceOption>();
    price->beschriftung = u"Farbe"_s;
    // Zero, a decimal and an exponent. 2.5 is written with the current separator, while 1e20 is
    // written as 1E20 with either separator.
    price->elements = {{u"Rot"_s, 0.0}, {u"Gold"_s, 2.5}, {u"Platin"_s, 1e20}};
    article->Options.push_back(std::move(price));
    return article;
}

// Each option as "typ:caption".
QStringList optionSummary(const TArtikelField& article)
{
    QStringList result;
    for (const auto& option : article.Options)
        result.append(option->typ() + u':' + option->beschriftung);
    return result;
}

} // namespace

class TestArticles : public QObject
{
    Q_OBJECT

private:
    QChar m_separator;

private slots:
    void initTestCase() { m_separator = BestellHelper::DecimalSeparator(); }
    // Runs after every test function, including failed ones, so a changed separator never reaches
    // the next test.
    void cleanup() { BestellHelper::SetDecimalSeparator(m_separator); }

    void writesArticle_data()
    {
        QTest::addColumn<bool>("sample");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("expected");
        // Builds the expected inner XML of sampleArticle, with only the two surcharges that depend
        // on the separator left as %1 and %2.
        const auto full = [](const QString& surcharge, const QString& platinum) {
            // The CRLF in the description is stored as #br#. Input and Select options carry no
            // elements child, and the Price option writes an empty defaultWert.
            return u"<name>Shirt</name><artikelNummer>A-1</artikelNummer>"
                   "<beschreibung>Baumwolle#br#Größe M</beschreibung>"
                   "<mwst>7.5</mwst><preis>12.5</preis><artikelTyp>2</artikelTyp>"
                   "<link>http://example.com/a?b=1&amp;c=2</link><linklabel>Mehr</linklabel>"
                   "<optionenNebeneinander>-1</optionenNebeneinander><Options>"
                   "<option><beschriftung>Aufdruck</beschriftung>"
                   "<defaultWert>Ihr Text</defaultWert><typ>Input</typ></option>"
                   "<option><beschriftung>Größe</beschriftung><defaultWert>S#M#L</defaultWert>"
                   "<typ>Select</typ></option>"
                   "<option><beschriftung>Farbe</beschriftung><defaultWert/><typ>Price</typ>"
                   "<elements>"
                   "<element><name>Rot</name><preis>0</preis></element>"
                   "<element><name>Gold</name><preis>%1</preis></element>"
                   "<element><name>Platin</name><preis>%2</preis></element>"
                   "</elements></option></Options>"_s.arg(surcharge, platinum);
        };
        // A new article writes every child, each empty or zero, plus an empty Options element.
        QTest::newRow("new article, empty Options")
            << false << QChar(u'.')
            << u"<name/><artikelNummer/><beschreibung/><mwst>0</mwst><preis>0</preis>"
               "<artikelTyp>0</artikelTyp><link/><linklabel/>"
               "<optionenNebeneinander>0</optionenNebeneinander><Options/>"_s;
        QTest::newRow("point locale") << true << QChar(u'.') << full(u"2.5"_s, u"1E20"_s);
        // With a comma, only the surcharges use it. mwst and preis stay 7.5 and 12.5, and the
        // exponent value stays 1E20.
        QTest::newRow("comma locale: surcharges only")
            << true << QChar(u',') << full(u"2,5"_s, u"1E20"_s);
    }
    void writesArticle()
    {
        QFETCH(bool, sample);
        QFETCH(QChar, separator);
        QFETCH(QString, expected);
        // Set before writing, since the written surcharges depend on it.
        BestellHelper::SetDecimalSeparator(separator);
        pugi::xml_document doc;
        const pugi::xml_node element = doc.append_child("article");
        const std::unique_ptr<TArtikelField> article =
            sample ? sampleArticle() : std::make_unique<TArtikelField>();
        WriteArticleElement(element, *article);
        QCOMPARE(innerXml(element), expected);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::newRow("point") << QChar(u'.');
        QTest::newRow("comma") << QChar(u',');
    }
    void roundTrip()
    {
        QFETCH(QChar, separator);
        BestellHelper::SetDecimalSeparator(separator);
        pugi::xml_document doc;
        const pugi::xml_node element = doc.append_child("article");
        WriteArticleElement(element, *sampleArticle());

        pugi::xml_document file;
        // reparse leaves indentation text nodes between the elements, which the reader must step
        // over to find each child.
        const std::unique_ptr<ArticleEntry> entry = ReadArticleElement(reparse(element, file));
        // isTextRow is false here, which is what makes the static_cast to TArtikelField below
        // valid.
        QVERIFY(!entry->isTextRow());
        const auto& article = static_cast<const TArtikelField&>(*entry);
        // The #br# in the file comes back as CRLF.
        QCOMPARE(article.beschreibung, u"Baumwolle\r\nGröße M"_s);
        QCOMPARE(optionSummary(article),
                 (QStringList{u"Input:Aufdruck"_s, u"Select:Größe"_s, u"Price:Farbe"_s}));
        const auto& price = static_cast<const TSelectPriceOption&>(*article.Options[2]);
        QCOMPARE(price.elements[1].name, u"Gold"_s);
        // 2.5 comes back as 2.5 with either separator, written with it and read back.
        QCOMPARE(price.elements[1].preis, 2.5);

        pugi::xml_document again;
        const pugi::xml_node elementAgain = again.append_child("article");
        WriteArticleElement(elementAgain, article);
        // Writing what was read gives the same XML as the first write, so nothing was lost or
        // changed on the way.
        QCOMPARE(innerXml(elementAgain), innerXml(element));
    }

    // The editing history keeps copies of articles as they were: every
    // property and option, and options of their own.
    void copyKeepsEveryProperty()
    {
        const std::unique_ptr<TArtikelField> original = sampleArticle();
        const std::unique_ptr<ArticleEntry> copy = CopyArticleEntry(*original);
        QVERIFY(!copy->isTextRow());
        pugi::xml_document doc;
        // Both elements go into one document under different names, so innerXml can compare them.
        WriteArticleElement(doc.append_child("article"), *original);
        WriteArticleElement(doc.append_child("copy"), static_cast<TArtikelField&>(*copy));
        QCOMPARE(innerXml(doc.child("copy")), innerXml(doc.child("article")));

        original->Options.front()->beschriftung = u"geändert"_s;
        QCOMPARE(static_cast<TArtikelField&>(*copy).Options.front()->beschriftung,
                 u"Aufdruck"_s);

        TTextArticle row;
        row.heading = u"Kuchen"_s;
        row.text = u"frisch"_s;
        // A text row copies to a text row with the same heading and text.
        const std::unique_ptr<ArticleEntry> rowCopy = CopyArticleEntry(row);
        QVERIFY(rowCopy->isTextRow());
        QCOMPARE(static_cast<TTextArticle&>(*rowCopy).heading, u"Kuchen"_s);
        QCOMPARE(static_cast<TTextArticle&>(*rowCopy).text, u"frisch"_s);
    }

    void readsNumbers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        // Comma and point both read as 12.5, and the value is written with a point even though the
        // separator is a comma: price and VAT do not follow it.
        QTest::newRow("comma") << u"12,50"_s << 12.5 << u"12.5"_s;
        QTest::newRow("point") << u"12.50"_s << 12.5 << u"12.5"_s;
        // Surrounding blanks are trimmed, and 19 is written without a decimal part.
        QTest::newRow("spaces") << u" 19 "_s << 19.0 << u"19"_s;
        // 1,5E-7 reads as 1.5e-7 and is written as 1.5E-7, with a point and a capital E.
        QTest::newRow("exponent") << u"1,5E-7"_s << 1.5e-7 << u"1.5E-7"_s;
        // An empty element reads as 0 and is written as 0.
        QTest::newRow("empty") << QString() << 0.0 << u"0"_s;
    }
    void readsNumbers()
    {
        QFETCH(QString, stored);
        QFETCH(double, value);
        QFETCH(QString, written);
        // A comma separator, so the point in the written values shows that the writer does not use
        // the separator for price and VAT.
        BestellHelper::SetDecimalSeparator(u',');
        pugi::xml_document doc;
        const std::unique_ptr<ArticleEntry> entry = ReadArticleElement(
            parseXml(articleXml(u"<preis>%1</preis><mwst>%1</mwst>"_s.arg(stored)), doc));
        const auto& article = static_cast<const TArtikelField&>(*entry);
        QCOMPARE(article.preis, value);
        QCOMPARE(article.mwst, value);

        pugi::xml_document out;
        const pugi::xml_node element = out.append_child("article");
        WriteArticleElement(element, article);
        QCOMPARE(QString::fromUtf8(element.child("preis").text().get()), written);
        QCOMPARE(QString::fromUtf8(element.child("mwst").text().get()), written);
    }

    void readsDescriptionLines()
    {
        pugi::xml_document doc;
        const std::unique_ptr<ArticleEntry> entry = ReadArticleElement(
            parseXml(articleXml(u"<beschreibung>a#br#b\nc</beschreibung>"_s), doc));
        QCOMPARE(static_cast<const TArtikelField&>(*entry).beschreibung, u"a\r\nb\r\nc"_s);
    }

    void readErrors_data()
    {
        QTest::addColumn<QString>("xml");
        // A missing, empty or non-numeric artikelTyp throws EConvertError. So does a price that is
        // not a number, a VAT with a thousands separator, or a side-by-side flag that is not a
        // number.
        QTest::newRow("no artikelTyp") << u"<article><name>a</name><Options/></article>"_s;
        QTest::newRow("empty artikelTyp") << u"<article><artikelTyp/></article>"_s;
        QTest::newRow("word artikelTyp") << u"<article><artikelTyp>eins</artikelTyp></article>"_s;
        QTest::newRow("price") << articleXml(u"<preis>zwölf</preis>"_s);
        // "1.000,5" mixes point and comma and is rejected rather than read as some other number.
        QTest::newRow("VAT with thousands") << articleXml(u"<mwst>1.000,5</mwst>"_s);
        QTest::newRow("side by side")
            << articleXml(u"<optionenNebeneinander>ja</optionenNebeneinander>"_s);
    }
    void readErrors()
    {
        QFETCH(QString, xml);
        pugi::xml_document doc;
        QVERIFY_THROWS_EXCEPTION(EConvertError, ReadArticleElement(parseXml(xml, doc)));
    }

    void optionsGuard_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("error");
        const auto option = [](const QString& typ, const QString& caption) {
            return u"<option><beschriftung>%1</beschriftung><typ>%2</typ></option>"_s.arg(caption,
                                                                                          typ);
        };
        // A Price option whose second element has a price that is not a number.
        const QString badPrice = u"<option><beschriftung>b</beschriftung><typ>Price</typ><elements>"
                                 "<element><name>x</name><preis>1</preis></element>"
                                 "<element><name>y</name><preis>viel</preis></element>"
                                 "</elements></option>"_s;
        // A damaged option is said with its place, never dropped unsaid.
        QTest::newRow("no Options") << QString() << QStringList() << QString();
        QTest::newRow("empty Options") << u"<Options/>"_s << QStringList() << QString();
        // Options are numbered from 1, so the Checkbox type, which is the second option, is
        // reported as "Option 2".
        QTest::newRow("unknown typ")
            << u"<Options>"_s + option(u"Input"_s, u"a"_s) + option(u"Checkbox"_s, u"b"_s) +
                   option(u"Select"_s, u"c"_s) + u"</Options>"_s
            << QStringList() << u"Option 2: unbekannter Typ „Checkbox“"_s;
        // The missing typ belongs to the first option, hence "Option 1".
        QTest::newRow("no typ")
            << u"<Options><option><beschriftung>a</beschriftung></option>"_s +
                   option(u"Price"_s, u"b"_s) + u"</Options>"_s
            << QStringList() << u"Option 1: der Typ („typ“) fehlt"_s;
        // Children of Options are read whatever their element name: "opt" works like "option".
        QTest::newRow("any child name")
            << u"<Options>"_s + option(u"Input"_s, u"a"_s).replace(u"option"_s, u"opt"_s) +
                   u"</Options>"_s
            << QStringList{u"Input:a"_s} << QString();
        // The bad surcharge in the second option throws, even though the first and third options
        // are valid, so no partial list comes back.
        QTest::newRow("bad surcharge")
            << u"<Options>"_s + option(u"Input"_s, u"a"_s) + badPrice +
                   option(u"Select"_s, u"c"_s) + u"</Options>"_s
            << QStringList() << u"Option 2: der Preis „viel“ ist keine Zahl"_s;
    }
    void optionsGuard()
    {
        QFETCH(QString, options);
        QFETCH(QStringList, expected);
        QFETCH(QString, error);
        pugi::xml_document doc;
        // A link is set before the options so that a successful read can also be checked outside
        // the options.
        const pugi::xml_node element = parseXml(articleXml(u"<link>l</link>"_s + options), doc);
        if (!error.isEmpty()) {
            try {
                ReadArticleElement(element);
                // Reached only when ReadArticleElement returned normally.
                QFAIL("a damaged option was read without a word");
            } catch (const EFormatError& e) {
                // startsWith allows the message to carry more text after the expected beginning.
                QVERIFY2(e.message().startsWith(error), qPrintable(e.message()));
            }
            return;
        }
        const std::unique_ptr<ArticleEntry> entry = ReadArticleElement(element);
        const auto& article = static_cast<const TArtikelField&>(*entry);
        QCOMPARE(article.link, u"l"_s);
        QCOMPARE(optionSummary(article), expected);
    }

    void readsSurchargesWithPointOrComma()
    {
        // The separator is '.', yet "2,5" reads as 2.5: surcharges accept either separator when
        // read.
        BestellHelper::SetDecimalSeparator(u'.');
        pugi::xml_document doc;
        TSelectPriceOption option;
        option.LoadFromXml(
            parseXml(u"<option><beschriftung>Farbe</beschriftung><defaultWert>d</defaultWert>"
                     "<typ>Price</typ><elements>"
                     "<element><name>Rot</name><preis>0</preis></element>"
                     "<element><name>Gold</name><preis>2,5</preis></element>"
                     "<element><name>Silber</name><preis>1.25</preis></element>"
                     "</elements></option>"_s,
                     doc));
        QCOMPARE(option.beschriftung, u"Farbe"_s);
        QCOMPARE(option.defaultWert, u"d"_s);
        QStringList names;
        QList<double> prices;
        for (const TPriceOptionElement& e : option.elements) {
            names.append(e.name);
            prices.append(e.preis);
        }
        QCOMPARE(names, (QStringList{u"Rot"_s, u"Gold"_s, u"Silber"_s}));
        QCOMPARE(prices, (QList<double>{0.0, 2.5, 1.25}));
    }

    void selectEntries_data()
    {
        QTest::addColumn<QString>("defaultWert");
        QTest::addColumn<QStringList>("entries");
        // Blanks around entries are trimmed and the empty entry between "##" is dropped, so "S#
        // M##L#XL" gives S, M, L and XL.
        QTest::newRow("blank and double separator")
            << u"S# M##L#XL"_s << QStringList{u"S"_s, u"M"_s, u"L"_s, u"XL"_s};
        // A CRLF separates entries just as '#' does.
        QTest::newRow("line break separates") << u"S\r\nM"_s << QStringList{u"S"_s, u"M"_s};
        // An empty defaultWert gives no entries rather than one empty entry.
        QTest::newRow("empty") << QString() << QStringList();
    }
    void selectEntries()
    {
        QFETCH(QString, defaultWert);
        QFETCH(QStringList, entries);
        TSelectOption option;
        option.defaultWert = defaultWert;
        QCOMPARE(option.Entries(), entries);
    }

    void readsTextRow_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("text");
        // type "text" makes a text row, and the LF in its text becomes CRLF.
        QTest::newRow("type text")
            << u"<article><type>text</type><heading>Neu</heading><text>Zeile\nzwei</text></article>"_s
            << u"Neu"_s << u"Zeile\r\nzwei"_s;
        // A missing heading and text read as empty strings.
        QTest::newRow("children missing")
            << u"<article><type>text</type></article>"_s << QString() << QString();
    }
    void readsTextRow()
    {
        QFETCH(QString, xml);
        QFETCH(QString, heading);
        QFETCH(QString, text);
        pugi::xml_document doc;
        const std::unique_ptr<ArticleEntry> entry = ReadArticleElement(parseXml(xml, doc));
        QVERIFY(entry->isTextRow());
        const auto& row = static_cast<const TTextArticle&>(*entry);
        QCOMPARE(row.heading, heading);
        QCOMPARE(row.text, text);
    }

    void otherTypeIsArticle()
    {
        pugi::xml_document doc;
        // A type other than "text" is read as an ordinary article with its name.
        const std::unique_ptr<ArticleEntry> entry = ReadArticleElement(
            parseXml(articleXml(u"<type>article</type><heading>h</heading>"_s), doc));
        QVERIFY(!entry->isTextRow());
        QCOMPARE(static_cast<const TArtikelField&>(*entry).name, u"Shirt"_s);
    }

    void textRowRoundTrip()
    {
        TTextArticle row;
        row.text = u"<b>Sommer</b>\r\nAngebote"_s;
        pugi::xml_document doc;
        const pugi::xml_node element = doc.append_child("textarticle");
        row.SaveToXml(element);
        // The text is escaped as markup but keeps its CRLF raw. The empty heading is written as an
        // empty element.
        QCOMPARE(innerXml(element),
                 u"<heading/><text>&lt;b&gt;Sommer&lt;/b&gt;\r\nAngebote</text>"_s);

        pugi::xml_document file;
        TTextArticle loaded;
        // The preset heading shows that loading an empty heading overwrites an old value instead
        // of keeping it.
        loaded.heading = u"alt"_s;
        loaded.LoadFromXml(reparse(element, file));
        QCOMPARE(loaded.heading, QString());
        QCOMPARE(loaded.text, row.text);
    }
};

QTEST_GUILESS_MAIN(TestArticles)
#include "tst_articles.moc"
