/*
 * Tests of the Bootstrap page export. They cover the placeholders TBootstrapExport fills in a
 * keyed test template, its field rows and check script, article and text rows, and the captcha and
 * date picker blocks. They also cover the shipped template and asset files the export depends on,
 * and the factory and command-line paths. Page runs GenerateHtml on m_project, and keyedValue
 * picks out what the page put at one placeholder of the template that init installs. Expected text
 * is mostly built from the exporter's own pieces, such as GetFieldHtml, GetCheckScript,
 * GetArticleRow and GetTextArticleRow, so each test pins how those pieces are put together.
 */
#include "export/bootstrapexport.h"
#include "export/exportfactory.h"
#include "export/generatorfactory.h"
#include "exportfixtures.h"
#include "model/article.h"
#include "model/choicefields.h"
#include "model/options.h"
#include "model/textfields.h"
#include "project/langtext.h"
#include "project/orderformproject.h"
#include "project/programsettings.h"
#include "project/projectfile.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The line break the export writes, used to join expected scripts and rows.
const QString CRLF = u"\r\n"_s;

// What the page makes of markup: the grid classes of the label and control
// columns are gone.
QString WithoutGrid(QString markup)
{
    // Removes only these two class names. Other classes such as col-sm-2 or col-md-4 stay, as the
    // GRID row expects.
    return markup.remove(u"col-md-2"_s).remove(u"col-md-10"_s);
}

// A field labelled with its name in capitals, so the page shows which is which.
template <typename T> T& Add(OrderFormProject& project, const QString& name)
{
    // The caption is the name in capitals, so the field "liste" is labelled "LISTE".
    T& field = addField<T>(project, name);
    field.beschriftung = name.toUpper();
    return field;
}

TArtikelField& AddArticle(OrderFormProject& project, const QString& name, double preis, int typ)
{
    TArtikelField& article = addArticle(project, name, preis);
    // artikelTyp is set afterwards, since addArticle takes only a name and a price.
    article.artikelTyp = typ;
    return article;
}

void AddTextRow(OrderFormProject& project, const QString& heading, const QString& text)
{
    auto row = std::make_unique<TTextArticle>();
    row->heading = heading;
    row->text = text;
    project.articles.push_back(std::move(row));
}

QString Page(const OrderFormProject& project)
{
    // A new exporter on each call, so each page reflects the project as it is at that moment.
    return TBootstrapExport(project).GenerateHtml();
}

} // namespace

class TestBootstrapExport : public QObject
{
    Q_OBJECT

    // Scrambling key and language come from the configuration directory.
    TemporaryConfigDir m_config;
    // Declared after m_config, so the config directory is in place before the project is built and
    // outlives it.
    OrderFormProject m_project;

private slots:
    // Before each test function the project gets the keyed test template, whose placeholders
    // keyedValue can read back.
    void init() { useKeyedTemplate(m_project, u"bootstrap/page.htm"_s); }

    void stepsFillTheLayoutsPlaceholders_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The width ends up in a style attribute with a leading blank, ready to stand inside a
        // tag.
        QTest::newRow("width as a style attribute") << u"WIDTH"_s << u" style=\"width:80%\""_s;
        QTest::newRow("send button") << u"SENDBUTTON"_s << u"Bestellen"_s;
        // A template with the standard placeholders gets what the frame puts there.
        QTest::newRow("standard reset placeholder: the bare caption")
            << u"RESETBUTTON"_s << u"Löschen"_s;
        // The standard PRINTBUTTON placeholder gets a full input calling printDocument, unlike the
        // framework's BSPRINT button.
        QTest::newRow("standard print placeholder: the standard input")
            << u"PRINTBUTTON"_s
            << u"<input type=\"button\" name=\"print\" value=\"Drucken\" "
               "onClick=\"printDocument()\" class=\"button\">\r\n"_s;
        QTest::newRow("reset button of the framework")
            << u"BSRESET"_s
            << u"<button type=\"reset\" class=\"btn btn-danger\">Löschen</button>\r\n"_s;
        QTest::newRow("print button of the framework")
            << u"BSPRINT"_s
            << u"<button class=\"btn\" type=\"button\" "
               "onClick=\"javascript:window.print()\">Drucken</button>\r\n"_s;
        // The CSS placeholder is left empty on this page.
        QTest::newRow("no style block") << u"CSS"_s << QString();
        // Without a calendar field or with the captcha off, the placeholder comment is left in
        // place rather than emptied.
        QTest::newRow("no calendar field: no date picker") << u"JSCAL"_s << u"<!-- JSCAL -->"_s;
        QTest::newRow("captcha off: block stays") << u"CAPTCHA"_s << u"<!-- CAPTCHA -->"_s;
        QTest::newRow("form-mailer address")
            << u"FORMMAIL"_s << u"https://example.com/cgi/formmail.php"_s;
        // Each error page that is set becomes a hidden input carrying its address in Base64.
        QTest::newRow("error pages that are set, in Base64")
            << u"ERRORPAGES"_s
            << u"  <input type=\"hidden\" name=\"settings_error_iplock\" "_s
               u"value=\"aHR0cHM6Ly9leGFtcGxlLmNvbS9zcGVycmUuaHRtbA==\">\r\n"_s
               u"  <input type=\"hidden\" name=\"settings_error_captcha\" "_s
               u"value=\"aHR0cHM6Ly9leGFtcGxlLmNvbS9jb2RlLmh0bWw=\">\r\n"_s;
        // The two grid classes come out empty between the bars, while col-sm-2 and col-md-4
        // survive unchanged.
        QTest::newRow("grid classes of the two columns removed, others kept")
            << u"GRID"_s << u"|||col-sm-2|col-md-4"_s;
    }
    void stepsFillTheLayoutsPlaceholders()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Every setting is set in each run, so one setup serves every key in the table.
        FormSettings& s = m_project.settings;
        s.edtTabWidth = u"80%"_s;
        s.edtSendenButton = u"Bestellen"_s;
        s.edtCancelButton = u"Löschen"_s;
        s.chkResetButton = true;
        s.edtPrint = u"Drucken"_s;
        s.chkPrintButton = true;
        s.cboFormMailer = u"https://example.com/cgi/formmail.php"_s;
        s.IPErrorPage = u"https://example.com/sperre.html"_s;
        s.CaptchaErrorPage = u"https://example.com/code.html"_s;
        QCOMPARE(keyedValue(Page(m_project), key), expected);
    }

    // The owner's captions are text: no markup, no quote ends anything.
    void buttonCaptionsAreEscaped()
    {
        FormSettings& s = m_project.settings;
        s.chkResetButton = true;
        s.chkPrintButton = true;
        // "<" and quotes become entities, while ">" stays as it is in element content.
        s.edtCancelButton = u"<b>\"Leeren\"</b> & neu"_s;
        // Quotes in the print caption become &quot; as well, though the caption stands as element
        // content.
        s.edtPrint = u"Drucken\" onfocus=\"x()"_s;
        const QString page = Page(m_project);
        QCOMPARE(keyedValue(page, u"BSRESET"_s),
                 u"<button type=\"reset\" class=\"btn btn-danger\">"
                 "&lt;b>&quot;Leeren&quot;&lt;/b> &amp; neu</button>\r\n"_s);
        QCOMPARE(keyedValue(page, u"BSPRINT"_s),
                 u"<button class=\"btn\" type=\"button\" onClick=\"javascript:window.print()\">"
                 "Drucken&quot; onfocus=&quot;x()</button>\r\n"_s);
    }

    void buttonsFollowTheirSettings()
    {
        m_project.settings.chkResetButton = false;
        m_project.settings.chkPrintButton = false;
        const QString page = Page(m_project);
        // With both settings off, the framework buttons are empty and the standard PRINTBUTTON
        // placeholder stays a comment.
        QCOMPARE(keyedValue(page, u"BSRESET"_s), QString());
        QCOMPARE(keyedValue(page, u"BSPRINT"_s), QString());
        QCOMPARE(keyedValue(page, u"PRINTBUTTON"_s), u"<!-- PRINTBUTTON -->"_s);
    }

    void widthBecomesACssLength_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("expected");
        // Blanks only count as empty. A bare number gets "px", a blank before "%" is dropped,
        // other units pass as typed, and quotes are escaped. For example, "500" becomes
        // width:500px and "75 %" becomes width:75%.
        QTest::newRow("empty: no attribute") << QString() << QString();
        QTest::newRow("blanks only: no attribute") << u"  "_s << QString();
        QTest::newRow("pixels as a bare number") << u"500"_s << u" style=\"width:500px\""_s;
        QTest::newRow("percentage with a blank") << u"75 %"_s << u" style=\"width:75%\""_s;
        QTest::newRow("percentage") << u"80%"_s << u" style=\"width:80%\""_s;
        QTest::newRow("a CSS length as typed") << u"40em"_s << u" style=\"width:40em\""_s;
        QTest::newRow("quote cannot end the attribute")
            << u"50\" onmouseover=\"x"_s << u" style=\"width:50&quot; onmouseover=&quot;x\""_s;
    }
    void widthBecomesACssLength()
    {
        QFETCH(QString, width);
        QFETCH(QString, expected);
        m_project.settings.edtTabWidth = width;
        // GetWidthAttribute is called alone, without building a whole page.
        QCOMPARE(TBootstrapExport(m_project).GetWidthAttribute(), expected);
    }

    void fieldRowsAndCheckFunction()
    {
        auto& first = Add<TEinzField>(m_project, u"a"_s);
        first.pflicht = true;
        Add<TEinzField>(m_project, u"b"_s);
        // Not mandatory itself, but its entry is: the list always takes part.
        auto& list = Add<TCheckBoxList>(m_project, u"liste"_s);
        // One mandatory entry gives the list a non-empty check script, which the QVERIFY further
        // down confirms.
        list.items.push_back(std::make_unique<TCheckBoxFieldSimple>());
        list.items.back()->name = u"news"_s;
        list.items.back()->pflicht = true;
        // This list has no entries, so its script is empty, but as a list it still adds its CRLF.
        // That is the lone extra CRLF in the expected JSCRIPT. Field b, not mandatory, adds
        // nothing at all.
        Add<TCheckBoxList>(m_project, u"leer"_s);
        auto& last = Add<TCheckBoxField>(m_project, u"c"_s);
        last.pflicht = true;
        // The layout selector still says standard: the page is Bootstrap all the same.
        m_project.settings.ComboFormType = LayoutStandard;
        const QString page = Page(m_project);

        // The expected rows come from a copy set to Bootstrap, with the grid classes then removed
        // as the page removes them.
        FormSettings bootstrap = m_project.settings;
        bootstrap.ComboFormType = LayoutBootstrap;
        QString rows;
        for (const auto& field : m_project.fields)
            rows += FieldHtml::GetFieldHtml(*field, bootstrap, false) + CRLF;
        // Makes sure the copy really produced Bootstrap markup, so the comparison cannot pass on
        // standard rows.
        QVERIFY(rows.contains(u"class=\"form-control\""_s));
        QCOMPARE(keyedValue(page, u"FIELDS"_s), WithoutGrid(rows));
        QVERIFY(!FieldHtml::GetCheckScript(list, bootstrap).isEmpty());
        // The check function is the standard start, then each script that takes part followed by
        // CRLF, then the closing return(true) and the end of the script element.
        QCOMPARE(keyedValue(page, u"JSCRIPT"_s),
                 TCodeExport::CheckFunctionStart() +
                     FieldHtml::GetCheckScript(first, bootstrap) + CRLF +
                     FieldHtml::GetCheckScript(list, bootstrap) + CRLF + CRLF +
                     FieldHtml::GetCheckScript(last, bootstrap) + CRLF +
                     u" return(true); }\r\n//-->\r\n</script>\r\n"_s);
    }

    void articleRow()
    {
        m_project.settings.edtWaehrung = u"€"_s;
        m_project.settings.edtEinzelpreis = u"Preis"_s;
        m_project.settings.edtGesamtpreis = u"Summe"_s;
        m_project.settings.edtAnzahl = u"Anzahl"_s;
        auto& article = AddArticle(m_project, u"Tee"_s, 4, ArticleNormal);
        article.beschreibung = u"Zeile 1\r\nZeile 2"_s;
        article.link = u"https://example.com/tee"_s;
        article.linklabel = u"mehr"_s;
        auto option = std::make_unique<TInputOption>();
        option->beschriftung = u"Gravur"_s;
        article.Options.push_back(std::move(option));

        // Index 3 gives the names b_anz3, b_opt3_0 and b_ges3. The price 4 shows as "4,00 €" while
        // the total input starts at "0.00". The description's CRLF appears as CR followed by <br>.
        QCOMPARE(TBootstrapExport(m_project).GetArticleRow(article, 3),
                 u"<div class=\"row ordivo-article\">\r\n"
                 "\t<div class=\"col-xs-3 col-sm-2 ordivo-quantity\">\r\n"
                 "\t\t<label for=\"b_anz3\" class=\"ordivo-label\">Anzahl Tee</label>\r\n"
                 "\t\t<input name=\"b_anz3\" type=\"text\" id=\"b_anz3\" value=\"0\" size=\"10\" "
                 "onChange=\"preisUpdateArt();\" class=\"form-control\" inputmode=\"numeric\">\r\n"
                 "\t</div>\r\n"
                 "\t<div class=\"col-xs-9 col-sm-5 ordivo-description\">\r\n"
                 "\t\t<strong>Tee</strong><br>\r\n"
                 "\t\tZeile 1\r<br>Zeile 2<br><a href=\"https://example.com/tee\" "
                 "target=\"_blank\">mehr</a>\r\n\r\n"
                 "\t\t<div class=\"ordivo-options\">\r\n"
                 "\t\t<label for=\"b_opt3_0\" class=\"ordivo-label\">Gravur Tee</label>\r\n"
                 "<p>Gravur<br>\r\n<input type=\"text\" name=\"b_opt3_0\" id=\"b_opt3_0\" "
                 "value=\"\">\r\n</p>\r\n"
                 "<br>\r\n"
                 "\t\t</div>\r\n"
                 "\t</div>\r\n"
                 "\t<div class=\"col-xs-6 col-sm-2 ordivo-price\"><span "
                 "class=\"visible-xs-inline\">Preis </span>4,00 €</div>\r\n"
                 "\t<div class=\"col-xs-6 col-sm-3 ordivo-total\">\r\n"
                 "\t\t<span class=\"visible-xs-inline\">Summe </span>\r\n"
                 "\t\t<label for=\"b_ges3\" class=\"ordivo-label\">Summe Tee</label>\r\n"
                 "\t\t<input name=\"b_ges3\" type=\"text\" id=\"b_ges3\" value=\"0.00\" "
                 "size=\"10\" readonly class=\"preis\">\r\n"
                 "\t\t<span class=\"ordivo-currency\">€</span>\r\n"
                 "\t</div>\r\n"
                 "</div>\r\n"_s);
    }

    void articleKindsKeepTheirInputs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("total");
        // A fixed price leaves the quantity column empty, and the total starts at the price, 2.50.
        QTest::newRow("fixed price: no quantity input, total preset")
            << int(ArticleFixedPrice) << QString()
            << u"\t\t<label for=\"b_ges0\" class=\"ordivo-label\">Gesamt A</label>\r\n"
               "\t\t<input name=\"b_ges0\" type=\"text\" id=\"b_ges0\" value=\"2.50\" size=\"10\" "
               "readonly class=\"preis\">\r\n"_s;
        // A choice article gets a checkbox with value 1 and an onclick handler instead of a text
        // input.
        QTest::newRow("checkbox article: a box without the framework's class")
            << int(ArticleChoice)
            << u"\t\t<label for=\"b_anz0\" class=\"ordivo-label\">A</label>\r\n"
               "\t\t<input name=\"b_anz0\" type=\"checkbox\" id=\"b_anz0\" value=\"1\" "
               "onclick=\"preisUpdateArt();\" />\r\n"_s
            << u"\t\t<label for=\"b_ges0\" class=\"ordivo-label\">Gesamt A</label>\r\n"
               "\t\t<input name=\"b_ges0\" type=\"text\" id=\"b_ges0\" value=\"0.00\" size=\"10\" "
               "readonly class=\"preis\">\r\n"_s;
        // Kind 7 is none of the known kinds, so both places stay empty.
        QTest::newRow("unknown kind: neither input") << 7 << QString() << QString();
    }
    void articleKindsKeepTheirInputs()
    {
        QFETCH(int, kind);
        QFETCH(QString, quantity);
        QFETCH(QString, total);
        m_project.settings.edtGesamtpreis = u"Gesamt"_s;
        const auto& article = AddArticle(m_project, u"A"_s, 2.5, kind);
        const QString row = TBootstrapExport(m_project).GetArticleRow(article, 0);
        // The quantity column is checked by exactly what stands between its opening tag and its
        // closing "\t</div>".
        QVERIFY2(row.contains(u"ordivo-quantity\">\r\n"_s + quantity + u"\t</div>"_s),
                 qPrintable(row));
        QVERIFY2(row.contains(u"</span>\r\n"_s + total + u"\t\t<span class=\"ordivo-currency\">"_s),
                 qPrintable(row));
        // No options were added, so there is no options block.
        QVERIFY(!row.contains(u"ordivo-options"_s));
    }

    void textRows_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with heading")
            << u"Zubehör"_s
            << u"<div class=\"row ordivo-textrow\">\r\n\t<div class=\"col-xs-12\">\r\n"
               "\t\t<h2>Zubehör</h2>\r\n\t\t<i>passend</i>\r\nzum Tee\r\n\t</div>\r\n</div>\r\n"_s;
        QTest::newRow("without heading")
            << QString()
            << u"<div class=\"row ordivo-textrow\">\r\n\t<div class=\"col-xs-12\">\r\n"
               "\t\t<i>passend</i>\r\nzum Tee\r\n\t</div>\r\n</div>\r\n"_s;
    }
    void textRows()
    {
        QFETCH(QString, heading);
        QFETCH(QString, expected);
        TTextArticle row;
        row.heading = heading;
        row.text = u"<i>passend</i>\r\nzum Tee"_s;
        QCOMPARE(TBootstrapExport::GetTextArticleRow(row), expected);
    }

    void orderRowsCountOnlyArticles()
    {
        AddTextRow(m_project, u"Start"_s, u"a"_s);
        const auto& first = AddArticle(m_project, u"Eins"_s, 1, ArticleNormal);
        AddTextRow(m_project, {}, u"b"_s);
        const auto& second = AddArticle(m_project, u"Zwei"_s, 2, ArticleChoice);
        const TBootstrapExport bootstrap(m_project);
        // Text rows are not counted: the two articles get indices 0 and 1 although they stand at
        // positions 1 and 3.
        const QString expected = TBootstrapExport::GetTextArticleRow(
                                     static_cast<const TTextArticle&>(*m_project.articles[0])) +
                                 bootstrap.GetArticleRow(first, 0) +
                                 TBootstrapExport::GetTextArticleRow(
                                     static_cast<const TTextArticle&>(*m_project.articles[2])) +
                                 bootstrap.GetArticleRow(second, 1);
        QCOMPARE(keyedValue(Page(m_project), u"BESTELLFELDER"_s), expected);
    }

    void captchaBlock()
    {
        m_project.settings.chkCaptcha = true;
        m_project.settings.edtCaptchaText1 = u"Code eingeben"_s;
        m_project.settings.cboFormMailer = u"https://example.com/cgi/formmail.php"_s;
        const QString page = Page(m_project);
        const QString block = keyedValue(page, u"CAPTCHA"_s);
        // No "{#" token may be left unfilled in the captcha block.
        QVERIFY2(!block.contains(u"{#"_s), qPrintable(block));
        QVERIFY(block.contains(u">Code eingeben</label>"_s));
        // The form number of this page, with "&amp;" since the link stands in markup.
        QVERIFY2(
            block.contains(u"src=\"https://example.com/cgi/formmail.php?action=captcha&amp;id="_s +
                           keyedValue(page, u"FORMID"_s) + u'"'),
            qPrintable(block));
        // The reload image is the form mailer's folder plus captcha/reload.png.
        QVERIFY(block.contains(u"src=\"https://example.com/cgi/captcha/reload.png\""_s));
        QVERIFY(block.contains(u"name=\"captcha_code\""_s));
    }

    void oneDatePickerPerCalendarField()
    {
        auto& first = Add<TCalField>(m_project, u"termin"_s);
        first.StartYear = 2024;
        first.EndYear = 2026;
        Add<TEinzField>(m_project, u"name"_s);
        auto& second = Add<TCalField>(m_project, u"abholung"_s);
        second.StartYear = 2030;
        second.EndYear = 2031;
        // Format 4 gives the pattern yy-mm-dd (see datePattern), which the regular expression
        // looks for in each copy.
        m_project.settings.CalendarDesign_cboDateFormat = 4;
        const QString scripts = keyedValue(Page(m_project), u"JSCAL"_s);

        QVERIFY2(!scripts.contains(u"{#"_s), qPrintable(scripts));
        // Each copy is the script element and a line break.
        const QStringList copies = scripts.split(u"</script>\r\n\r\n"_s);
        QCOMPARE(copies.size(), 3);
        QCOMPARE(copies.last(), QString());
        const QRegularExpression picker(
            u"getElementById\\(\"(\\w+)\"\\)[\\s\\S]*dateFormat: \"yy-mm-dd\""_s);
        // The year range is read from Math.min(start, end) in each script: 2024 and 2026 for the
        // first, 2030 and 2031 for the second.
        const QRegularExpression years(u"Math\\.min\\((\\d+), (\\d+)\\)"_s);
        const QStringList expected[] = {{u"termin"_s, u"2024"_s, u"2026"_s},
                                        {u"abholung"_s, u"2030"_s, u"2031"_s}};
        // The copies appear in field order. The single-line field between them adds none.
        for (int k = 0; k < 2; ++k) {
            const QString& copy = copies.at(k);
            QVERIFY(copy.startsWith(u"<script type=\"text/javascript\">"_s));
            QCOMPARE(picker.match(copy).captured(1), expected[k].at(0));
            const QRegularExpressionMatch range = years.match(copy);
            QCOMPARE(range.captured(1), expected[k].at(1));
            QCOMPARE(range.captured(2), expected[k].at(2));
        }
    }

    void calendarTextsComeFromTheLanguageFile_data()
    {
        QTest::addColumn<QString>("key");
        for (const char* key :
             {"calJan",       "calFeb",      "calMar",      "calApr",         "calMay",
              "calJun",       "calJul",      "calAug",      "calSep",         "calOkt",
              "calNov",       "calDez",      "calMo",       "calTu",          "calWe",
              "calTh",        "calFr",       "calSa",       "calSu",          "longCalMo",
              "longCalTu",    "longCalWe",   "longCalTh",   "longCalFr",      "longCalSa",
              "longCalSu",    "CalprevText", "CalnextText", "CalcurrentText", "CaltodayText",
              "CalcloseText", "CalShortJan", "CalShortFeb", "CalShortMar",    "CalShortApr",
              "CalShortMay",  "CalShortJun", "CalShortJul", "CalShortAug",    "CalShortSep",
              "CalShortOkt",  "CalShortNov", "CalShortDez", "CalMonthText", "CalYearText"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void calendarTextsComeFromTheLanguageFile()
    {
        QFETCH(QString, key);
        // The expected text comes from the language file, in the language the settings in the
        // temporary config directory name.
        const QString text = GetLangText(TProgramSettings::GetInstance().GetLanguage(), key);
        QVERIFY2(!text.isEmpty() && text != u"error"_s, "lang.ini lacks the key");
        // Format 0 does not affect these keys. Only {#key#} is replaced, and the brackets around
        // it stay.
        QCOMPARE(TBootstrapExport::ApplyCalendarTexts(u"[{#"_s + key + u"#}]"_s, 0),
                 u"["_s + text + u']');
    }

    void datePattern_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("0") << 0 << u"dd.mm.yy"_s;
        QTest::newRow("1") << 1 << u"dd-mm-yy"_s;
        QTest::newRow("2") << 2 << u"mm/dd/yy"_s;
        QTest::newRow("3") << 3 << u"dd/mm/yy"_s;
        QTest::newRow("4") << 4 << u"yy-mm-dd"_s;
        // Formats outside 0 to 4, such as 7 or -1, fall back to the pattern of 0, dd.mm.yy.
        QTest::newRow("hand-edited 7") << 7 << u"dd.mm.yy"_s;
        QTest::newRow("negative") << -1 << u"dd.mm.yy"_s;
    }
    void datePattern()
    {
        QFETCH(int, format);
        QFETCH(QString, pattern);
        QCOMPARE(TBootstrapExport::ApplyCalendarTexts(u"f: \"{#calDateFormat#}\";"_s, format),
                 u"f: \""_s + pattern + u"\";"_s);
    }

    void calendarStyleFilledButNotInserted()
    {
        FormSettings& s = m_project.settings;
        s.CalendarDesign_edtBGColorCal = u"ABCDEF"_s;
        // The whole border: without its size or colour it is no declaration.
        s.CalendarDesign_edtBorderSize = u"2"_s;
        s.CalendarDesign_edtBorderType = u"dashed"_s;
        s.CalendarDesign_edtBorderColor = u"123456"_s;
        s.CalendarDesign_cboFont = u"Verdana"_s;
        // Colours get a leading '#', so ABCDEF becomes #ABCDEF.
        const QString css = TBootstrapExport(m_project).GetCalendarCss();
        QVERIFY2(!css.contains(u"{#"_s), qPrintable(css));
        for (const QString& value : {u"#ABCDEF"_s, u"dashed"_s, u"Verdana"_s})
            QVERIFY2(css.contains(value), qPrintable(value));
        // Even with a calendar field on the page, this CSS is not put into it.
        Add<TCalField>(m_project, u"termin"_s);
        QVERIFY(!Page(m_project).contains(u"ABCDEF"_s));
    }

    void shippedTemplateCarries_data()
    {
        QTest::addColumn<QString>("piece");
        // Each of these appears in the template as "<!-- NAME -->" with single blanks.
        for (const char* placeholder : {"VERSION",       "CSS",          "JSCRIPT2",
                                        "FORMID",        "SETTINGS",     "TAX",
                                        "TITLE",         "DANKE",        "IP",
                                        "ENCODING",      "SUBJECT",      "ANZAHLLABEL",
                                        "BESCHREIBUNG",  "EINZELPREIS",  "GESAMTPREIS",
                                        "GESAMT",        "CRYPTMAIL",    "ADMIN",
                                        "ADMIN1",        "ADMIN2",       "EINLEITTEXT",
                                        "TYPEMAIL",      "FIELDEMAIL",   "RETURNTOSENDER",
                                        "AUSRICHTUNG",   "FORMTITLE",    "EINLEITUNGTEXT",
                                        "TEXTENDE",      "JSCAL",        "JSCAPTCHAREFRESH",
                                        "INSERTSTEUER",  "SENDBUTTON",   "ANZAHL",
                                        "ARTIKELDATEN",  "JSFIELDS",     "ADDIONALPHP",
                                        "GESAMTKOSTEN",  "STEUER",       "CURRENCY",
                                        "FIELDS",        "JSCRIPT",      "BESTELLFELDER",
                                        "CAPTCHA",       "FORMMAIL",     "ERRORPAGES",
                                        "COOKIELOAD",    "COOKIESAVE",   "WIDTH",
                                        "BSRESETBUTTON", "BSPRINTBUTTON"})
            QTest::addRow("%s", placeholder)
                << u"<!-- "_s + QLatin1StringView(placeholder) + u" -->"_s;
        // These use other spacing and are checked exactly as written.
        for (const char* placeholder : {"<!--TARGET-->", "<!-- MWSTSTART-->", "<!-- MWSTEND-->",
                                        "<!-- MWSTLABEL-->", "<!-- MWSTWAEHRUNG-->"})
            QTest::newRow(placeholder) << QString::fromLatin1(placeholder);
        // Hidden inputs whose value begins with a placeholder comment.
        for (const char* name :
             {"settings_formid", "settings_captcha", "settings_tax", "settings_target",
              "settings_thanks", "settings_ip", "settings_encoding", "settings_subject",
              "settings_cryptmail", "settings_admin", "settings_admin1", "settings_admin2",
              "settings_mailtext", "settings_mailformat", "settings_currency", "b_count"})
            QTest::addRow("hidden %s", name) << u"<input type=\"hidden\" name=\""_s +
                                                    QLatin1StringView(name) + u"\" value=\"<!--"_s;
        QTest::newRow("grand total") << u"name=\"b_gesamt\" id=\"b_gesamt\""_s;
        QTest::newRow("VAT total") << u"name=\"b_mwst\" id=\"b_mwst\""_s;
        QTest::newRow("price update") << u"function preisUpdateArt()"_s;
        QTest::newRow("check before sending")
            << u"onsubmit=\"return chkFormular() &amp;&amp; saveCookies();\""_s;
        QTest::newRow("send button")
            << u"<input type=\"submit\" name=\"submit\" value=\"<!-- SENDBUTTON -->\" "
               "class=\"btn btn-primary\">"_s;
        QTest::newRow("print function") << u"function printDocument()"_s;
        QTest::newRow("phone width") << u"content=\"width=device-width, initial-scale=1\""_s;
    }
    void shippedTemplateCarries()
    {
        QFETCH(QString, piece);
        QVERIFY(dataFile(u"template_bootstrap.htm"_s).contains(piece));
    }

    // Framework files only from the CDN's npm paths, each with a hash the
    // browser checks, and never the class names the page removes.
    void shippedTemplateLoadsCheckedFiles()
    {
        const QString page = dataFile(u"template_bootstrap.htm"_s);
        // Every script or link tag that loads something over http or https.
        static const QRegularExpression external(u"<(script|link)\\b[^>]*https?://[^>]*>"_s);
        // The checked form is a pinned x.y.z version under the CDN's npm path, a sha384 integrity
        // of 64 Base64 characters, and crossorigin anonymous, in that order.
        static const QRegularExpression checked(
            u"(src|href)=\"https://cdn\\.jsdelivr\\.net/npm/[a-z-]+@\\d+\\.\\d+\\.\\d+/[^\"]+\" "
            "integrity=\"sha384-[A-Za-z0-9+/]{64}\" crossorigin=\"anonymous\""_s);
        QSet<QString> files;
        for (const QRegularExpressionMatch& tag : external.globalMatch(page)) {
            const QRegularExpressionMatch match = checked.match(tag.captured(0));
            QVERIFY2(match.hasMatch(), qPrintable(tag.captured(0)));
            files.insert(match.captured(0));
        }
        // Exactly four different checked files, counted once each however often they appear.
        QCOMPARE(files.size(), 4);
        // None of the classes the export strips appear in the shipped template.
        for (const QString& name : {u"col-md-2"_s, u"col-md-10"_s, u"col-md-offset-2"_s})
            QVERIFY(!page.contains(name));
    }

    void assetCarriesToken_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("token");
        // Tokens the exporter fills in, so a token renamed in an asset fails here.
        for (const char* token :
             {"{#datepicker#}", "{#StartYear#}", "{#EndYear#}", "{#calDateFormat#}", "{#calJan#}",
              "{#calDez#}", "{#calMo#}", "{#calSu#}", "{#longCalMo#}", "{#longCalSu#}",
              "{#CalShortJan#}", "{#CalShortDez#}", "{#CalprevText#}", "{#CalnextText#}",
              "{#CalcurrentText#}", "{#CalcloseText#}"})
            QTest::addRow("date picker %s", token)
                << u"cal/cal_bootstrap.js"_s << QString::fromLatin1(token);
        for (const char* key :
             {"cboFont", "edtFontSize", "edtTextColorHeader", "edtBGColorHeader", "edtTextColor",
              "edtBGColorDay", "edtBGColorCal", "edtBorderSize", "edtBorderType", "edtBorderColor"})
            QTest::addRow("date picker style %s", key)
                << u"cal/cal_bootstrap.css"_s << u"{#"_s + QLatin1StringView(key) + u"#}"_s;
        QTest::newRow("captcha label")
            << u"captcha/captcha_bootstrap.html"_s << u"{#CAPTCHA_TEXT#}"_s;
        QTest::newRow("captcha image") << u"captcha/captcha_bootstrap.html"_s
                                       << u" data-src=\"{#CAPTCHALINK#}\" id=\"captcha_image\""_s;
        QTest::newRow("captcha folder")
            << u"captcha/captcha_bootstrap.html"_s << u"{#FORMMAILERPATH}"_s;
        QTest::newRow("captcha answer")
            << u"captcha/captcha_bootstrap.html"_s << u"name=\"captcha_code\""_s;
        QTest::newRow("captcha reload")
            << u"captcha/captcha_bootstrap.html"_s << u"refreshCaptcha();"_s;
    }
    void assetCarriesToken()
    {
        QFETCH(QString, file);
        QFETCH(QString, token);
        QVERIFY(dataFile(file).contains(token));
    }

    // The shipped template, assets and project together, through the factory.
    void defaultProjectExports()
    {
        OrderFormProject project;
        QVERIFY(LoadProject(project, QStringLiteral(ORDIVO_DATA_DIR "/default.ovx")));
        // Captcha and print button are switched on so that those blocks are exported too.
        project.settings.chkCaptcha = true;
        project.settings.chkPrintButton = true;
        // The log collects language-text problems while it exists, and it must stay empty through
        // the whole export.
        const LangProblemLog langProblems;
        const QString page = TExportFactory::GetHtml(project, LayoutBootstrap);
        QCOMPARE(langProblems.problems(), QStringList());

        QVERIFY(!page.contains(u"{#"_s));
        // Left as comments by design: the project has its own "email" field.
        const QSet<QString> keptByDesign = {u"FIELDEMAIL"_s, u"MWSTSTART"_s, u"MWSTEND"_s};
        // Any placeholder comment still left on the page must be one of those three.
        static const QRegularExpression placeholder(u"<!--\\s*([A-Z0-9]+)\\s*-->"_s);
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(page))
            QVERIFY2(keptByDesign.contains(match.captured(1)), qPrintable(match.captured(0)));
        // The default project's width appears in pixels.
        QVERIFY(page.contains(u"style=\"width:760px\""_s));
        QVERIFY(page.contains(u"function refreshCaptcha()"_s));
        QVERIFY(page.contains(u".datepicker({"_s));
        QVERIFY(page.contains(u"class=\"btn btn-danger\""_s));
        QVERIFY(page.contains(u"onClick=\"javascript:window.print()\""_s));
        QVERIFY(page.contains(u"name=\"b_anz0\""_s));
        // No table rows: the Bootstrap layout is built from divs.
        QVERIFY(!page.contains(u"<tr"_s));

        // Layout 2 gives an empty page from the factory.
        QCOMPARE(TExportFactory::GetHtml(project, 2), QString());
    }

    void commandLineWritesTheBootstrapPage()
    {
        QTemporaryDir work;
        const QString output = work.filePath(u"seite.htm"_s);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child process gets the same temporary config directory as the test, so it uses the
        // same settings and key.
        environment.insert(u"XDG_CONFIG_HOME"_s, m_config.path());
        process.setProcessEnvironment(environment);
        // ordivo-export is expected next to the test binary.
        process.start(
            QCoreApplication::applicationDirPath() + u"/ordivo-export"_s,
            {u"--layout"_s, u"bootstrap"_s, u"-o"_s, output, fixturePath(u"browser/shop.ovx"_s)});
        // Up to 60 seconds, so a hang fails the test instead of blocking it.
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        // Anything written to stderr, warnings included, fails the test.
        QCOMPARE(process.readAllStandardError(), QByteArray());
        const QByteArray page = readFile(output);
        QVERIFY(page.contains("bootstrap.min.css"));
        QVERIFY(page.contains("class=\"row ordivo-article\""));
    }
};

QTEST_GUILESS_MAIN(TestBootstrapExport)
#include "tst_bootstrapexport.moc"
