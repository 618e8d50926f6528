/*
 * Tests the order-form page generator. Each test slot sets up a project's settings, articles and
 * fields, then renders the page through TGenHTML or TExportFactory. It then checks placeholder
 * values, escaping, generated ids, style and calendar blocks, scripts, and streamed output. Before
 * each slot, init installs a keyed frame template on the shared m_project, so keyedValue can pick
 * out what a single placeholder became. Helpers in the anonymous namespace build expected
 * scrambled values, add priced articles and render a page.
 */
#include "common/errors.h"
#include "common/htmlpage.h"
#include "common/htmltools.h"
#include "common/textfile.h"
#include "export/exportfactory.h"
#include "export/generatorfactory.h"
#include "export/genhtml.h"
#include "export/ordertable.h"
#include "exportfixtures.h"
#include "model/article.h"
#include "model/choicefields.h"
#include "model/textfields.h"
#include "project/orderformproject.h"
#include "sampleproject.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds the scrambled form the tests expect by XORing each byte with 0x5A and Base64-encoding the
// result. For example, "false" is five bytes, and five bytes Base64-encode to ceil(5/3)*4 = 8
// characters. Latin-1 decoding is enough because Base64 output is plain ASCII.
QString Scrambled(const QByteArray& bytes)
{
    // The parameter is const, so the XOR works on a copy.
    QByteArray copy = bytes;
    // The cast to quint8 makes the XOR act on the unsigned byte value, so bytes above 0x7F, such
    // as the windows-1252 bytes in the mail text row, come out the same whatever the signedness of
    // char.
    for (char& c : copy)
        c = char(quint8(c) ^ 0x5A);
    return QString::fromLatin1(copy.toBase64());
}

// Adds a priced article named "Artikel" and sets its mwst. It returns the reference so callers can
// set more fields or pass the article to OrderTable. An mwst of 0 leaves the page without VAT
// steps; 19 switches them on.
TArtikelField& AddArticle(OrderFormProject& project, double preis, double mwst)
{
    TArtikelField& article = addArticle(project, u"Artikel"_s, preis);
    article.mwst = mwst;
    return article;
}

// Each call constructs a new TGenHTML, so each call is a separate build. The form-number test
// depends on this to get a new number per call.
QString Page(const OrderFormProject& project)
{
    return TGenHTML(project).GenerateHtml();
}

} // namespace

// QTest creates one instance and runs the private slots in declaration order, so m_config and
// m_project are shared by every slot.
class TestPageFrame : public QObject
{
    Q_OBJECT

    // Scrambling key and language come from the configuration directory.
    TemporaryConfigDir m_config;
    // The project each slot edits and renders. Slots that need an independent project, like the
    // streaming test, declare their own local one.
    OrderFormProject m_project;

private slots:
    // QTest calls init before each test function and before each data row. Slots that assign
    // HtmlTemplate themselves override the keyed frame after this has run.
    void init() { useKeyedTemplate(m_project, u"export/frame.htm"_s); }

    // Each row names one placeholder key and the value the frame gives it for the single settings
    // set in the test body. An empty expected value means the placeholder was replaced by nothing.
    // An expected "<!-- KEY -->" means the placeholder was left in place as a comment.
    void frameFillsEverySharedPlaceholder_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("version") << u"VERSION"_s << u"2.3.0"_s;
        // The captcha is off, so SETTINGS carries the scrambled text "false".
        QTest::newRow("captcha off, scrambled") << u"SETTINGS"_s << Scrambled("false");
        QTest::newRow("tax scrambled") << u"TAX"_s << Scrambled("netto");
        QTest::newRow("title") << u"TITLE"_s << u"Bestellung"_s;
        QTest::newRow("target has no blanks inside") << u"TARGET"_s << u"_blank"_s;
        QTest::newRow("thanks page") << u"DANKE"_s << u"https://example.com/danke.html"_s;
        // A true boolean setting is written as -1, and false as 0, as the CRYPTMAIL and
        // RETURNTOSENDER rows show.
        QTest::newRow("ip on") << u"IP"_s << u"-1"_s;
        QTest::newRow("encoding") << u"ENCODING"_s << u"utf-8"_s;
        QTest::newRow("subject") << u"SUBJECT"_s << u"Neue Bestellung"_s;
        QTest::newRow("quantity heading") << u"ANZAHLLABEL"_s << u"Menge"_s;
        QTest::newRow("crypt off") << u"CRYPTMAIL"_s << u"0"_s;
        QTest::newRow("recipient as typed") << u"ADMIN"_s << u"shop@example.com"_s;
        QTest::newRow("second recipient") << u"ADMIN1"_s << u"lager@example.com"_s;
        // memoMailtext has its CR LF turned into "#br#" and is encoded to windows-1252 bytes
        // before scrambling. The literal is split after "\xdf" because the next character, 'e', is
        // a hex digit and would otherwise extend the escape.
        QTest::newRow("mail text in windows-1252 with #br#") << u"EINLEITTEXT"_s
                                                             << Scrambled("Gr\xfc\xdf"
                                                                          "e#br#Zeile \x80");
        QTest::newRow("mail format") << u"TYPEMAIL"_s << u"plain"_s;
        // With no field named "email" in the project, the recipient is carried in a hidden email
        // input.
        QTest::newRow("hidden email without an email field")
            << u"FIELDEMAIL"_s
            << u"<input type=\"hidden\" name=\"email\" value=\"shop@example.com\">\r\n"_s;
        QTest::newRow("return to sender off")
            << u"RETURNTOSENDER"_s
            << u"<input type=\"hidden\" name=\"ReturnToSender\" value=\"0\">\r\n"_s;
        QTest::newRow("table width") << u"BEITE"_s << u"600"_s;
        // The setting is "rechts", and the page gets "right", so the alignment is chosen by its
        // position in the list, not copied.
        QTest::newRow("alignment by position") << u"AUSRICHTUNG"_s << u"right"_s;
        QTest::newRow("multi-line text keeps CR LF")
            << u"EINLEITUNGTEXT"_s << u"Zeile 1\r\nZeile 2"_s;
        // No calendar field is present, so the date-picker placeholder stays a comment.
        QTest::newRow("no calendar field: no date picker") << u"JSCAL"_s << u"<!-- JSCAL -->"_s;
        QTest::newRow("no captcha: no refresh")
            << u"JSCAPTCHAREFRESH"_s << u"<!-- JSCAPTCHAREFRESH -->"_s;
        QTest::newRow("no VAT: display statements stay")
            << u"INSERTSTEUER"_s << u"<!-- INSERTSTEUER -->"_s;
        QTest::newRow("send button") << u"SENDBUTTON"_s << u"Absenden"_s;
        QTest::newRow("reset button kept with its setting") << u"RESET"_s << u"Löschen"_s;
        QTest::newRow("second reset section kept alike") << u"RESET2"_s << u"[Löschen]"_s;
        QTest::newRow("print button off stays") << u"PRINTBUTTON"_s << u"<!-- PRINTBUTTON -->"_s;
        QTest::newRow("styled buttons") << u"CLASS"_s << u"class=\"button\""_s;
        // The body adds three articles, one of them a TTextArticle. The count of 2 shows that text
        // rows are not counted.
        QTest::newRow("text rows not counted") << u"ANZAHL"_s << u"2"_s;
        // Both priced articles have mwst 0, so the tax script and the VAT section come out empty
        // while INSERTSTEUER stays a comment.
        QTest::newRow("no VAT: tax script empty") << u"STEUER"_s << QString();
        QTest::newRow("currency") << u"CURRENCY"_s << u"EUR"_s;
        QTest::newRow("no VAT: section removed") << u"VAT"_s << QString();
        QTest::newRow("no cookie fields") << u"COOKIELOAD"_s << QString();
        QTest::newRow("form-mailer address")
            << u"FORMMAIL"_s << u"https://example.com/formmail.php"_s;
        QTest::newRow("captcha off: block stays") << u"CAPTCHA"_s << u"<!-- CAPTCHA -->"_s;
        QTest::newRow("no error pages") << u"ERRORPAGES"_s << QString();
        // edtFormTitel holds "<!-- CURRENCY -->", and the row expects "EUR". A placeholder inside
        // a value that is filled before CURRENCY is therefore still replaced.
        QTest::newRow("late placeholder in an early value") << u"FORMTITLE"_s << u"Preise in EUR"_s;
    }
    // Sets every setting the data rows read, then renders the page once per row and compares only
    // that row's key.
    void frameFillsEverySharedPlaceholder()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        FormSettings& s = m_project.settings;
        s.tax = u"netto"_s;
        s.edtTitel = u"Bestellung"_s;
        s.cboTarget = u"_blank"_s;
        s.edtDanke = u"https://example.com/danke.html"_s;
        s.ip_informationen = true;
        s.encoding = u"utf-8"_s;
        s.edtBetreff = u"Neue Bestellung"_s;
        s.edtAnzahl = u"Menge"_s;
        s.edtEMail = u"shop@example.com"_s;
        s.edtEMail1 = u"lager@example.com"_s;
        s.memoMailtext = u"Grüße\r\nZeile €"_s;
        s.SelectMailFormat(u"plain"_s);
        s.edtTabWidth = u"600"_s;
        s.cboTabAusrichtung = u"rechts"_s;
        s.edtFormTitel = u"Preise in <!-- CURRENCY -->"_s;
        s.memoEinleitung = u"Zeile 1\r\nZeile 2"_s;
        s.edtSendenButton = u"Absenden"_s;
        s.edtCancelButton = u"Löschen"_s;
        s.chkResetButton = true;
        s.cboStandardButton = false;
        s.edtWaehrung = u"EUR"_s;
        s.cboFormMailer = u"https://example.com/formmail.php"_s;
        // Two priced articles with a text article between them; the ANZAHL and VAT rows depend on
        // this layout.
        AddArticle(m_project, 10, 0);
        m_project.articles.push_back(std::make_unique<TTextArticle>());
        AddArticle(m_project, 5, 0);

        QCOMPARE(keyedValue(Page(m_project), key), expected);
    }

    // Switches settings to their other branches and checks that each affected placeholder follows.
    // All checks use one build.
    void settingsChangeTheirSteps()
    {
        FormSettings& s = m_project.settings;
        s.chkAbsender = true;
        s.cbCryptAddr = true;
        s.edtEMail = u"chef@example.com"_s;
        s.edtEMail2 = u"büro@example.com"_s;
        s.chkPrintButton = true;
        s.edtPrint = u"Drucken"_s;
        s.chkResetButton = false;
        s.cboTabAusrichtung.clear();
        s.edtTitel.clear();
        s.edtFormTitel = u"Bestellung Frühjahr"_s;
        // A field named exactly "email" takes over the sender address, so FIELDEMAIL is left as a
        // comment below.
        addField<TEinzField>(m_project, u"email"_s);
        const QString page = Page(m_project);

        // Without a page title the heading names the page.
        QCOMPARE(keyedValue(page, u"TITLE"_s), u"Bestellung Frühjahr"_s);
        // cbCryptAddr turns CRYPTMAIL to 1 and makes the ADMIN values scrambled instead of plain.
        QCOMPARE(keyedValue(page, u"CRYPTMAIL"_s), u"1"_s);
        QCOMPARE(keyedValue(page, u"ADMIN"_s), Scrambled("chef@example.com"));
        // A non-ASCII address is scrambled from its UTF-8 bytes, unlike the mail text, which uses
        // windows-1252.
        QCOMPARE(keyedValue(page, u"ADMIN2"_s), Scrambled(u"büro@example.com"_s.toUtf8()));
        QCOMPARE(keyedValue(page, u"ADMIN1"_s), QString());
        QCOMPARE(keyedValue(page, u"FIELDEMAIL"_s), u"<!-- FIELDEMAIL -->"_s);
        // chkAbsender switches ReturnToSender from 0 to -1.
        QCOMPARE(keyedValue(page, u"RETURNTOSENDER"_s),
                 u"<input type=\"hidden\" name=\"ReturnToSender\" value=\"-1\">\r\n"_s);
        // The print button includes class="button" even though the CLASS placeholder comes out
        // empty in this build.
        QCOMPARE(
            keyedValue(page, u"PRINTBUTTON"_s),
            u"<input type=\"button\" name=\"print\" value=\"Drucken\" onClick=\"printDocument()\" "
            "class=\"button\">\r\n"_s);
        // With chkResetButton off, both reset placeholders are emptied rather than kept as
        // comments.
        QCOMPARE(keyedValue(page, u"RESET"_s), QString());
        QCOMPARE(keyedValue(page, u"RESET2"_s), QString());
        // A cleared alignment leaves its placeholder as a comment, not as an empty value.
        QCOMPARE(keyedValue(page, u"AUSRICHTUNG"_s), u"<!-- AUSRICHTUNG -->"_s);
        QCOMPARE(keyedValue(page, u"CLASS"_s), QString());
    }

    // The "email" field test compares case-sensitively. A field named "Email" does not count, so
    // the hidden email input is still written.
    void emailFieldTestIsCaseSensitive()
    {
        addField<TEinzField>(m_project, u"Email"_s);
        QVERIFY(keyedValue(Page(m_project), u"FIELDEMAIL"_s).contains(u"name=\"email\""_s));
    }

    // Turning the captcha on makes FORMID appear in the page, the refresh script and the captcha
    // block, and changes the SETTINGS value to scrambled "true".
    void formNumberIsNewPerBuildAndSharedWithinOne()
    {
        m_project.settings.chkCaptcha = true;
        m_project.settings.cboFormMailer = u"https://example.com/formmail.php"_s;
        const QString first = Page(m_project);
        const QString id = keyedValue(first, u"FORMID"_s);
        // The form number must be 0 or a number of one to seven digits without a leading zero, so
        // anything from 0 to 9999999.
        QVERIFY2(QRegularExpression(u"^(0|[1-9][0-9]{0,6})$"_s).match(id).hasMatch(),
                 qPrintable(id));
        // The refresh script needs a plain ampersand, the block in markup keeps "&amp;".
        QVERIFY(keyedValue(first, u"JSCAPTCHAREFRESH"_s)
                    .contains(u"https://example.com/formmail.php?action=captcha&id="_s + id));
        QVERIFY(keyedValue(first, u"CAPTCHA"_s)
                    .contains(u"formmail.php?action=captcha&amp;id="_s + id));
        // SETTINGS flips from scrambled "false" to scrambled "true" once chkCaptcha is set.
        QCOMPARE(keyedValue(first, u"SETTINGS"_s), Scrambled("true"));

        // Collects the form numbers of four separate builds and removes duplicates. The check
        // fails only if all four builds drew the same number.
        QStringList ids{id};
        for (int k = 0; k < 3; ++k)
            ids << keyedValue(Page(m_project), u"FORMID"_s);
        ids.removeDuplicates();
        QVERIFY2(ids.size() > 1, "four builds drew the same form number");
    }

    // A hand-edited project may spell the mode in any case.
    void vatSwitchesTheTaxSteps_data()
    {
        QTest::addColumn<QString>("tax");
        QTest::newRow("netto") << u"netto"_s;
        QTest::newRow("Netto") << u"Netto"_s;
        QTest::newRow("NETTO") << u"NETTO"_s;
    }
    // Whatever case the mode is spelled in, an article with mwst 19 turns on the tax script, the
    // VAT section and the tax sum.
    void vatSwitchesTheTaxSteps()
    {
        QFETCH(QString, tax);
        m_project.settings.tax = tax;
        m_project.settings.edtMwstLabel = u"MwSt."_s;
        m_project.settings.edtWaehrung = u"€"_s;
        AddArticle(m_project, 100, 19);
        const QString page = Page(m_project);
        // The inserted statements add the tax to the total and show it with a comma as the decimal
        // separator.
        QCOMPARE(keyedValue(page, u"INSERTSTEUER"_s),
                 u"gesamt = gesamt + steuer;\r\n      document.ZQFORM.b_mwst.value = "
                 "steuer.toFixed(2).toString().replace('.', ',')"_s);
        // The VAT section holds the label and the currency, separated by "/" and kept between its
        // start and end markers.
        QCOMPARE(keyedValue(page, u"VAT"_s), u"<!-- MWSTSTART-->MwSt./€<!-- MWSTEND-->"_s);
        QVERIFY(keyedValue(page, u"STEUER"_s).contains(u"ordivoSteuer(saetze, false)"_s));
        // TAX is scrambled "netto" for all three spellings, so the mode is lowercased before
        // scrambling.
        QCOMPARE(keyedValue(page, u"TAX"_s), Scrambled("netto"));
    }

    // Every value the owner types into the frame, where a template may put it
    // in an attribute and in page text alike.
    void ownerValuesEscapedInAttributesOnly_data()
    {
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("setting");
        // Pairs each placeholder with the settings member it reads. Spacing inside the comments
        // differs between placeholders and is matched exactly as written. Two placeholders read
        // edtWaehrung.
        const std::pair<const char*, const char*> steps[] = {
            {"<!-- TITLE -->", "edtTitel"},
            {"<!--TARGET-->", "cboTarget"},
            {"<!-- DANKE -->", "edtDanke"},
            {"<!-- SUBJECT -->", "edtBetreff"},
            {"<!-- ANZAHLLABEL -->", "edtAnzahl"},
            {"<!-- BESCHREIBUNG -->", "edtBeschreibung"},
            {"<!-- EINZELPREIS -->", "edtEinzelpreis"},
            {"<!-- GESAMTPREIS -->", "edtGesamtpreis"},
            {"<!-- GESAMT -->", "edtGesamtLabel"},
            {"<!-- ADMIN -->", "edtEMail"},
            {"<!-- ADMIN2 -->", "edtEMail2"},
            {"<!-- BEITE -->", "edtTabWidth"},
            {"<!-- FORMTITLE -->", "edtFormTitel"},
            {"<!-- EINLEITUNGTEXT -->", "memoEinleitung"},
            {"<!-- TEXTENDE -->", "memoTextEnde"},
            {"<!-- SENDBUTTON -->", "edtSendenButton"},
            {"<!-- RESETBUTTON -->", "edtCancelButton"},
            {"<!-- CURRENCY -->", "edtWaehrung"},
            {"<!-- MWSTLABEL-->", "edtMwstLabel"},
            {"<!-- MWSTWAEHRUNG-->", "edtWaehrung"},
            {"<!-- FORMMAIL -->", "cboFormMailer"},
        };
        // The placeholder text doubles as the row name, so a failure names the placeholder.
        for (const auto& [placeholder, setting] : steps)
            QTest::newRow(placeholder)
                << QString::fromLatin1(placeholder) << QString::fromLatin1(setting);
    }
    // Writes a value with an ampersand, quotes and tags into just the member the row names. It
    // then renders a template that puts the placeholder in an attribute, in a second attribute
    // after a placeholder inside the form action, in element text, and after a bare "<".
    void ownerValuesEscapedInAttributesOnly()
    {
        QFETCH(QString, placeholder);
        QFETCH(QString, setting);
        FormSettings& s = m_project.settings;
        // Gives FORMMAIL a known plain value, so the action attribute is predictable unless this
        // row overwrites cboFormMailer.
        s.cboFormMailer = u"f.php"_s;
        // Maps each member name to a pointer-to-member, so the string from the data row selects
        // which QString to overwrite.
        const std::pair<const char*, QString FormSettings::*> members[] = {
            {"edtTitel", &FormSettings::edtTitel},
            {"cboTarget", &FormSettings::cboTarget},
            {"edtDanke", &FormSettings::edtDanke},
            {"edtBetreff", &FormSettings::edtBetreff},
            {"edtAnzahl", &FormSettings::edtAnzahl},
            {"edtBeschreibung", &FormSettings::edtBeschreibung},
            {"edtEinzelpreis", &FormSettings::edtEinzelpreis},
            {"edtGesamtpreis", &FormSettings::edtGesamtpreis},
            {"edtGesamtLabel", &FormSettings::edtGesamtLabel},
            {"edtEMail", &FormSettings::edtEMail},
            {"edtEMail2", &FormSettings::edtEMail2},
            {"edtTabWidth", &FormSettings::edtTabWidth},
            {"edtFormTitel", &FormSettings::edtFormTitel},
            {"memoEinleitung", &FormSettings::memoEinleitung},
            {"memoTextEnde", &FormSettings::memoTextEnde},
            {"edtSendenButton", &FormSettings::edtSendenButton},
            {"edtCancelButton", &FormSettings::edtCancelButton},
            {"edtWaehrung", &FormSettings::edtWaehrung},
            {"edtMwstLabel", &FormSettings::edtMwstLabel},
            {"cboFormMailer", &FormSettings::cboFormMailer},
        };
        // The names are distinct, so at most one member is written per row.
        for (const auto& [name, member] : members)
            if (setting == QLatin1StringView(name))
                s.*member = u"A & \"B\" <b>C</b>"_s;
        AddArticle(m_project, 10, 19); // the VAT labels need VAT
        // The form's earlier attribute holds a placeholder that is still a
        // comment while the others are filled; the last line has none.
        s.HtmlTemplate = u"<input type=\"hidden\" value=\"%1\">\r\n"
                         "<form action=\"<!-- FORMMAIL -->\" data-x=\"%1\">\r\n"
                         "<th class=\"my\">%1</th>\r\n"
                         "a < b: %1\r\n"_s.arg(placeholder);
        // The title is text wherever it stands: no markup, no end of its element.
        const bool title = placeholder == u"<!-- TITLE -->"_s;
        // In attributes, the title escapes &, " and < but leaves ">". Every other value also
        // escapes ">".
        const QString asAttribute = title ? u"A &amp; &quot;B&quot; &lt;b>C&lt;/b>"_s
                                          : u"A &amp; &quot;B&quot; &lt;b&gt;C&lt;/b&gt;"_s;
        // In text positions, values are written raw, except the title, which is escaped the same
        // way everywhere.
        const QString asText = title ? asAttribute : u"A & \"B\" <b>C</b>"_s;
        // The action attribute holds the escaped test value only in the row that overwrites
        // cboFormMailer; otherwise it keeps "f.php".
        const QString action = setting == u"cboFormMailer"_s ? asAttribute : u"f.php"_s;
        // The whole page is compared, so nothing besides the four template lines may appear in the
        // output.
        QCOMPARE(Page(m_project), u"<input type=\"hidden\" value=\"%1\">\r\n"
                                  "<form action=\"%3\" data-x=\"%1\">\r\n"
                                  "<th class=\"my\">%2</th>\r\n"
                                  "a < b: %2\r\n"_s.arg(asAttribute, asText, action));
    }

    // A second placeholder in a tag stays an attribute value even when the
    // first value holds a ">"; a "</title>" in the title stays text.
    void escapingTable_data()
    {
        // Each row supplies the thanks-page value, the template text and the whole expected page.
        QTest::addColumn<QString>("thanks");
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("expected");
        // The thanks page is filled before the subject.
        const QString twoInATag = u"<input value=\"<!-- DANKE -->\" title=\"<!-- SUBJECT -->\">"_s;
        // The subject's own quotes become &quot;, so the injected onfocus text stays inside the
        // title attribute value.
        const QString injected = u"title=\"x&quot; onfocus=&quot;alert(1)\">"_s;
        // DANKE is filled before SUBJECT, yet a ">" in its value (here "->") is escaped to "&gt;"
        // and does not end the tag for the later placeholder.
        QTest::newRow("two placeholders in one tag")
            << u"a -> b"_s << twoInATag << u"<input value=\"a -&gt; b\" "_s + injected;
        // A "-->" in the first value is escaped too, so it cannot end a comment-style placeholder.
        QTest::newRow("a comment's end in the first value")
            << u"a --> b"_s << twoInATag << u"<input value=\"a --&gt; b\" "_s + injected;
        // The title's "<" characters are escaped, so "</title>" and the script tags stay text
        // inside the title element.
        QTest::newRow("title")
            << QString() << u"<title><!-- TITLE --></title>"_s
            << u"<title>Shop &lt;/title>&lt;script>x()&lt;/script></title>"_s;
    }
    // The subject and title hold quotes and end tags in every row; only the thanks page and the
    // template change.
    void escapingTable()
    {
        QFETCH(QString, thanks);
        QFETCH(QString, templateText);
        QFETCH(QString, expected);
        FormSettings& s = m_project.settings;
        s.edtDanke = thanks;
        s.edtBetreff = u"x\" onfocus=\"alert(1)"_s;
        s.edtTitel = u"Shop </title><script>x()</script>"_s;
        s.HtmlTemplate = templateText;
        QCOMPARE(Page(m_project), expected);
    }

    // Values the generator places into its own attributes are escaped. The expected email input
    // shows that &, " and < are escaped while ">" is left as is.
    void valuesInGeneratedAttributesAreEscaped()
    {
        FormSettings& s = m_project.settings;
        s.edtEMail = u"\"Shop\" <a&b@example.com>"_s;
        s.chkPrintButton = true;
        s.edtPrint = u"\"Drucken\""_s;
        const QString page = Page(m_project);
        QCOMPARE(keyedValue(page, u"FIELDEMAIL"_s),
                 u"<input type=\"hidden\" name=\"email\" "
                 "value=\"&quot;Shop&quot; &lt;a&amp;b@example.com>\">\r\n"_s);
        QVERIFY(keyedValue(page, u"PRINTBUTTON"_s).contains(u"value=\"&quot;Drucken&quot;\""_s));
        // Scrambled from the address as typed; Base64 needs no escaping.
        s.cbCryptAddr = true;
        QCOMPARE(keyedValue(Page(m_project), u"ADMIN"_s), Scrambled(s.edtEMail.toUtf8()));
    }

    // A calendar field and a cookie field each make the page carry their scripts, and the calendar
    // also brings its styles.
    void calendarAndCookieFieldsAddTheirScripts()
    {
        auto& date = addField<TCalField>(m_project, u"datum"_s);
        date.StartYear = 2026;
        date.EndYear = 2027;
        auto& name = addField<TEinzField>(m_project, u"kunde"_s);
        name.Cookie = true;
        addField<TEinzField>(m_project, u"ohnecookie"_s);
        // Date format 4 gives a script that joins year, month and day with "-", as the check below
        // shows.
        m_project.settings.CalendarDesign_cboDateFormat = 4;
        const QString page = Page(m_project);

        const QString calendar = keyedValue(page, u"JSCAL"_s);
        QVERIFY(calendar.contains(u"DynCal"_s));
        QVERIFY(calendar.contains(u"year + \"-\" + month + \"-\" + day"_s));
        // No "{#" sequence may remain in the calendar script after it is filled.
        QVERIFY(!calendar.contains(u"{#"_s));
        // The CSS placeholder receives a full style block, closed by "</style>".
        QVERIFY(keyedValue(page, u"CSS"_s).contains(u"</style>"_s));
        // COOKIELOAD and COOKIESAVE equal the scripts for the single field with Cookie set. The
        // field without a cookie adds nothing.
        QCOMPARE(keyedValue(page, u"COOKIELOAD"_s),
                 FieldHtml::GetCookieLoadScript(name, m_project.settings));
        QCOMPARE(keyedValue(page, u"COOKIESAVE"_s),
                 FieldHtml::GetCookieSaveScript(name, m_project.settings));
    }

    // Three fields, of which only the first and the third have pflicht set.
    void fieldRowsAndCheckFunction()
    {
        auto& first = addField<TEinzField>(m_project, u"a"_s);
        first.pflicht = true;
        addField<TEinzField>(m_project, u"b"_s);
        auto& third = addField<TCheckBoxField>(m_project, u"c"_s);
        third.pflicht = true;
        m_project.settings.cboStandardFeld = false;
        const QString page = Page(m_project);

        const FormSettings& s = m_project.settings;
        QString rows;
        // FIELDS is the concatenation of each field's row, in project order, each followed by CR
        // LF.
        for (const auto& field : m_project.fields)
            rows += FieldHtml::GetFieldHtml(*field, s, true) + u"\r\n"_s;
        QCOMPARE(keyedValue(page, u"FIELDS"_s), rows);
        // The check function contains one check per pflicht field, in order, and skips field b
        // before closing with "return(true)".
        QCOMPARE(keyedValue(page, u"JSCRIPT"_s),
                 TCodeExport::CheckFunctionStart() +
                     FieldHtml::GetCheckScript(first, s) + u"\r\n"_s +
                     FieldHtml::GetCheckScript(third, s) + u"\r\n"_s +
                     u" return(true); }//--></script>\r\n"_s);
    }

    // A control's id, and the ids a radio group's buttons, a list's boxes and
    // a counter derive from it, never clash with another's on the page.
    // Fields as "kind:name:extra": a radio's choices, a list's entry names,
    // the maximum length of a multi-line field with a counter.
    void idsAreUniqueOnThePage_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("controlIds");
        // Adds two rows per case, one for each layout, sharing the field list and giving each
        // layout its own expected ids.
        const auto bothLayouts = [](const char* name, const QStringList& fields,
                                    const QStringList& standard, const QStringList& bootstrap) {
            QTest::addRow("%s, standard", name) << int(LayoutStandard) << fields << standard;
            QTest::addRow("%s, Bootstrap", name) << int(LayoutBootstrap) << fields << bootstrap;
        };
        // The text field takes "farbe1" first, so the radio's buttons move to "farbe_20" and
        // "farbe_21" instead of clashing.
        bothLayouts("a field named like a later radio button",
                    {u"text:farbe1"_s, u"radio:farbe:Rot#Blau"_s},
                    {u"farbe1"_s, u"farbe_20"_s, u"farbe_21"_s},
                    {u"farbe1"_s, u"farbe_20"_s, u"farbe_21"_s});
        // The radio takes "farbe0" and "farbe1" first, so the later text field gets "farbe1_2".
        bothLayouts("a field named like an earlier radio button",
                    {u"radio:farbe:Rot#Blau"_s, u"text:farbe1"_s},
                    {u"farbe0"_s, u"farbe1"_s, u"farbe1_2"_s},
                    {u"farbe0"_s, u"farbe1"_s, u"farbe1_2"_s});
        // Bootstrap's list boxes sit inside their labels and carry no id.
        bothLayouts("list entries named like a radio button and an order input",
                    {u"radio:zahlung:Rechnung#Karte"_s, u"list:infos:zahlung1,b_anz0"_s},
                    {u"zahlung0"_s, u"zahlung1"_s, u"zahlung1_2"_s, u"b_anz0_feld"_s},
                    {u"zahlung0"_s, u"zahlung1"_s});
        // The memo "text" gets "text_2". In the standard layout its counter moves to
        // "anzeige_text_2" because the earlier field already holds "anzeige_text".
        bothLayouts("a field named like a later counter",
                    {u"text:anzeige_text"_s, u"memo:text:200"_s},
                    {u"anzeige_text"_s, u"text_2"_s, u"anzeige_text_2"_s},
                    {u"anzeige_text"_s, u"text_2"_s});
    }
    // Builds the fields from their "kind:name:extra" descriptions, renders the page, and checks
    // that the ids in FIELDS match the expected list exactly, in order.
    void idsAreUniqueOnThePage()
    {
        QFETCH(int, layout);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, controlIds);
        m_project.settings.ComboFormType = layout;
        for (const QString& description : fields) {
            // Any kind that is not text, radio or memo is treated as a checkbox list.
            const QStringList part = description.split(u':');
            if (part[0] == u"text"_s) {
                addField<TEinzField>(m_project, part[1]);
            } else if (part[0] == u"radio"_s) {
                // The radio's choices are passed on as one string with "#" between them.
                addField<TRadioField>(m_project, part[1]).felder = part[2];
            } else if (part[0] == u"memo"_s) {
                auto& memo = addField<TMehrzField>(m_project, part[1]);
                // The counter needs zeichenAnzeige set; maxLaenge is stored as text.
                memo.maxLaenge = part[2];
                memo.zeichenAnzeige = true;
            } else {
                auto& list = addField<TCheckBoxList>(m_project, part[1]);
                // Each comma-separated name becomes one TCheckBoxFieldSimple entry in the list.
                for (const QString& name : part[2].split(u',')) {
                    list.items.push_back(std::make_unique<TCheckBoxFieldSimple>());
                    list.items.back()->name = name;
                }
            }
        }
        const QString rows = keyedValue(Page(m_project), u"FIELDS"_s);
        // Collects every id attribute in FIELDS except those ending in "-caption", so the expected
        // lists name only control ids.
        static const QRegularExpression idPattern(u" id=\"([^\"]*)\""_s);
        QStringList ids;
        for (const auto& match : idPattern.globalMatch(rows))
            if (!match.captured(1).endsWith(u"-caption"_s))
                ids.append(match.captured(1));
        QCOMPARE(ids, controlIds);
        // Every label's "for" must point at one of the collected ids; a failure prints the
        // dangling target.
        static const QRegularExpression labelPattern(u"<label for=\"([^\"]*)\""_s);
        for (const auto& match : labelPattern.globalMatch(rows))
            QVERIFY2(ids.contains(match.captured(1)), qPrintable(match.captured(1)));
    }

    // With no pflicht field, the check function has nothing between its start and its
    // "return(true)".
    void optionalFieldsGiveAnEmptyCheck()
    {
        addField<TEinzField>(m_project, u"a"_s);
        QCOMPARE(keyedValue(Page(m_project), u"JSCRIPT"_s),
                 TCodeExport::CheckFunctionStart() + u""
                 " return(true); }//--></script>\r\n"_s);
    }

    // The text row and the following priced article are both rendered with index 0, so text rows
    // do not advance the order-row index.
    void orderRowsSkipTextRowsInTheIndex()
    {
        auto text = std::make_unique<TTextArticle>();
        text->text = u"Einleitung"_s;
        // The row is rendered before the unique_ptr is moved into the project, while text still
        // points at it.
        const QString textRow = TGenHTML::GetTextArticleRow(*text, false, 0);
        m_project.articles.push_back(std::move(text));
        const TArtikelField& article = AddArticle(m_project, 3, 0);
        QCOMPARE(keyedValue(Page(m_project), u"BESTELLFELDER"_s),
                 textRow + OrderTable::GetRowHtml(article, m_project.settings, false, 0));
    }

    // The order rows are made while the page is written unless a text the
    // owner typed may bring a comment: a placeholder there is still filled.
    void placeholderInAnOrderRowIsFilled_data()
    {
        QTest::addColumn<QString>("where");
        // One row for each place where owner-typed text enters an order row.
        for (const char* where : {"description", "link label", "option caption", "currency",
                                  "text row heading", "text row text"})
            QTest::newRow(where) << QString::fromLatin1(where);
    }
    void placeholderInAnOrderRowIsFilled()
    {
        QFETCH(QString, where);
        // The typed text wraps the FORMMAIL placeholder in brackets. Once filled with "f.php", it
        // shows up as "[f.php]".
        const QString typed = u"[<!-- FORMMAIL -->]"_s;
        m_project.settings.cboFormMailer = u"f.php"_s;
        TArtikelField& article = AddArticle(m_project, 3, 0);
        auto option = std::make_unique<TInputOption>();
        // Only the place named by the row receives the typed text; the others get ordinary text,
        // so a match can come only from that place.
        option->beschriftung = where == u"option caption"_s ? typed : u"Farbe"_s;
        article.Options.push_back(std::move(option));
        auto row = std::make_unique<TTextArticle>();
        row->heading = where == u"text row heading"_s ? typed : u"Zubehör"_s;
        row->text = where == u"text row text"_s ? typed : u"Text"_s;
        m_project.articles.push_back(std::move(row));
        if (where == u"description"_s)
            article.beschreibung = typed;
        // The link label is only used together with a link, so both are set.
        if (where == u"link label"_s) {
            article.link = u"https://example.com"_s;
            article.linklabel = typed;
        }
        if (where == u"currency"_s)
            m_project.settings.edtWaehrung = typed;

        const QString rows = keyedValue(Page(m_project), u"BESTELLFELDER"_s);
        // Checks that the filled value appears and that no raw placeholder is left.
        QVERIFY2(rows.contains(u"[f.php]"_s), qPrintable(rows));
        QVERIFY(!rows.contains(u"<!-- FORMMAIL -->"_s));
    }

    void textRow_data()
    {
        // Each row gives a heading and the complete row markup expected for it.
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("expected");
        // The heading becomes an h2 line. The text follows unescaped, keeping its own CR LF.
        QTest::newRow("with heading")
            << u"Zubehör"_s
            << u"<tr valign=\"top\">\r\n   <td class=\"my\" colspan=\"4\">\r\n"
               "       <h2>Zubehör</h2>\r\n       <b>Text</b>\r\nzwei\r\n   </td>\r\n </tr>\r\n"_s;
        // An empty heading leaves out the h2 line entirely.
        QTest::newRow("empty heading gives no heading")
            << QString()
            << u"<tr valign=\"top\">\r\n   <td class=\"my\" colspan=\"4\">\r\n"
               "       <b>Text</b>\r\nzwei\r\n   </td>\r\n </tr>\r\n"_s;
    }
    void textRow()
    {
        QFETCH(QString, heading);
        QFETCH(QString, expected);
        TTextArticle row;
        row.heading = heading;
        row.text = u"<b>Text</b>\r\nzwei"_s;
        // The index argument 7 does not appear in either expected row.
        QCOMPARE(TGenHTML::GetTextArticleRow(row, true, 7), expected);
    }

    // The page written in parts through the encoder is, byte for byte, the
    // whole text encoded at once, in both layouts and both encodings.
    void streamedPageEqualsTheWholePage_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("encoding");
        for (const int layout : {int(LayoutStandard), int(LayoutBootstrap)})
            for (const QString& encoding : {u"utf-8"_s, u"windows-1252"_s})
                QTest::addRow("%s, %s", layout == LayoutStandard ? "standard" : "bootstrap",
                              qPrintable(encoding))
                    << layout << encoding;
    }
    // Uses a local project, so the keyed frame from init plays no part. The sample project with
    // captcha on is large enough that the page is written in many parts.
    void streamedPageEqualsTheWholePage()
    {
        QFETCH(int, layout);
        QFETCH(QString, encoding);
        OrderFormProject project;
        FillSampleProject(project, 400, 44);
        project.settings.encoding = encoding;
        project.settings.chkCaptcha = true;
        project.settings.cboFormMailer = u"https://example.com/formmail.php"_s;
        project.settings.ComboFormType = layout;

        // One build, seen whole and through the encoder: the form number is
        // drawn anew for every build.
        QString text;
        QByteArray bytes;
        // The encoder passes each encoded chunk to the callback, which appends it to bytes.
        HtmlPageEncoder encoder(encoding, [&](QByteArrayView part) { bytes += part; });
        // Forwards each written part both to the text and to the encoder. One build then yields
        // both forms, which is needed because a second build would draw a different form number.
        struct Both : TextSink
        {
            QString& text;
            TextSink& encoder;
            Both(QString& text, TextSink& encoder) : text(text), encoder(encoder) {}
            void write(QStringView part) override
            {
                text += part;
                encoder.write(part);
            }
        } both(text, encoder);
        // The layout value chooses the writer, and each part goes through the forwarding sink.
        TExportFactory::WriteHtml(project, layout, both);
        // finish must run before the comparison, since encoded output may still be pending until
        // then.
        encoder.finish();

        // Over 500000 characters and an order input numbered 399 confirm that the sample data was
        // actually rendered.
        QVERIFY(text.size() > 500000);
        QVERIFY(text.contains(u"b_anz399"_s));
        // The streamed bytes must equal the whole text encoded at once and then converted by
        // ToLfLines, so the streamed output has the same line form.
        QCOMPARE(bytes, ToLfLines(HtmlPageBytes(text, encoding)));
    }

    // Colours typed without "#" get one, and the form size " 10" is written as "10pt", so
    // surrounding blanks are trimmed.
    void styleBlock()
    {
        FormSettings& s = m_project.settings;
        s.edtHGColor = u"FFFFFF"_s;
        s.edtHeaderColor = u"000080"_s;
        s.cboFontHeader = u"Arial"_s;
        s.edtSizeHeader = u"14"_s;
        s.edtTextColor = u"000000"_s;
        s.cboFontForm = u"Verdana"_s;
        s.edtSizeForm = u" 10"_s;
        s.edtTabKopfColor = u"CCCCCC"_s;
        s.edtTabColor = u"EEEEEE"_s;
        const QString common =
            u"h1 { color:#000080; font-family:Arial; font-size:14pt; }\r\n"
            "p,li { color:#000000; font-family:Verdana; font-size:10pt; }\r\n"
            "TH   { color:#000000; font-family:Verdana; font-size:10pt; }\r\n"
            "TD   { color:#000000; font-family:Verdana; font-size:10pt; }\r\n"
            "th.my { background-color:#CCCCCC; }\r\ntd.my { background-color:#EEEEEE; }\r\n"_s;
        // The price inputs reuse the table colour for background and border, along with the form
        // text colour and font.
        const QString prices =
            u"input.preis, input.gesamt_preis { text-align: right; background-color:#EEEEEE; "
            "color:#000000; border: solid 0px #EEEEEE; font-family:Verdana; font-size:10pt; }\r\n"_s;
        // Without a background picture, the body rule keeps two blanks before its closing brace.
        QCOMPARE(TGenHTML(m_project).GetCss(),
                 u"<style type=\"text/css\">\r\n<!--\r\nbody { background-color:#FFFFFF;  }\r\n"_s +
                     common + prices + u"-->\r\n</style>\r\n"_s);

        // Adds a background picture plus custom button and field styles. Their two rules appear
        // between the common rules and the price rule.
        s.edtBGPicture = u"bg.png"_s;
        s.cboStandardButton = false;
        s.edtHintergrundButton = u"111111"_s;
        s.edtFarbeButton = u"222222"_s;
        s.cboRahmenButton = u"solid"_s;
        s.edtStaerkeButton = u"1"_s;
        s.cboStaerkeRahmen = u"px"_s;
        s.colorButtonFontColor = u"333333"_s;
        s.cboStandardFeld = false;
        s.edtHGFormField = u"444444"_s;
        s.edtColorFormField = u"555555"_s;
        s.edtRahmenFormField = u"dotted"_s;
        s.edtStaerkeFormField = u"2"_s;
        s.cboRahmenFormField = u"pt"_s;
        s.cboFontFormField = u"Tahoma"_s;
        s.edtSizeFormField = u"12"_s;
        s.cboSchriftFormEinheit = u"px"_s;
        QCOMPARE(
            TGenHTML(m_project).GetCss(),
            u"<style type=\"text/css\">\r\n<!--\r\nbody { background-color:#FFFFFF; "
            "background-image:url(bg.png); }\r\n"_s +
                common +
                u"input.button {background-color: #111111;border-color: #222222;border-style:solid;"
                "border-width:1px;color: #333333;}\r\n"
                ".field {background-color: #444444;border-color: #555555;border-style:dotted;"
                "border-width:2pt;Font-Family:Tahoma;Font-Size:12px;}\r\n"_s +
                prices + u"-->\r\n</style>\r\n"_s);
    }

    // A colour typed with "#" gets one "#" in the page; an empty design
    // setting writes no declaration, and a rule left empty is not written.
    void styleBlockColorsAndEmptySettings()
    {
        // The first three colours already carry "#" or a leading blank, and the text colour is
        // cleared.
        FormSettings& s = m_project.settings;
        s.edtHGColor = u"#FFFFFF"_s;
        s.edtBGPicture.clear();
        s.edtHeaderColor.clear();
        s.cboFontHeader.clear();
        s.edtSizeHeader.clear();
        s.edtTextColor.clear();
        s.cboFontForm = u"Verdana"_s;
        s.edtSizeForm = u"10"_s;
        s.edtTabKopfColor = u" #cccccc"_s;
        s.edtTabColor.clear();
        s.cboStandardButton = false;
        s.edtHintergrundButton = u"#111111"_s;
        s.edtFarbeButton.clear();
        s.cboRahmenButton = u"solid"_s;
        s.edtStaerkeButton.clear();
        s.cboStaerkeRahmen = u"px"_s;
        // Two leading "#" collapse to one in the button rule.
        s.colorButtonFontColor = u"##333333"_s;
        // The h1 and td.my rules disappear because every declaration in them is empty. The button
        // rule keeps only the declarations that were set.
        QCOMPARE(TGenHTML(m_project).GetCss(),
                 u"<style type=\"text/css\">\r\n<!--\r\n"
                 "body { background-color:#FFFFFF;  }\r\n"
                 "p,li { font-family:Verdana; font-size:10pt; }\r\n"
                 "TH   { font-family:Verdana; font-size:10pt; }\r\n"
                 "TD   { font-family:Verdana; font-size:10pt; }\r\n"
                 "th.my { background-color:#cccccc; }\r\n"
                 "input.button {background-color: #111111;border-style:solid;color: #333333;}\r\n"
                 "input.preis, input.gesamt_preis { text-align: right; font-family:Verdana; "
                 "font-size:10pt; }\r\n"
                 "-->\r\n</style>\r\n"_s);
    }

    // A calendar colour with "#" keeps a single one, and one without gets one. Empty settings
    // write neither a "#;" nor an empty font-family.
    void calendarStyleColors()
    {
        FormSettings& s = m_project.settings;
        s.CalendarDesign_edtBGColorCal = u"#ABCDEF"_s;
        s.CalendarDesign_edtBorderColor.clear();
        s.CalendarDesign_cboFont.clear();
        s.CalendarDesign_edtTextColor = u"123456"_s;
        const QString css = TGenHTML(m_project).GetCalendarCss();
        QVERIFY(css.contains(u"background-color: #ABCDEF;"_s));
        QVERIFY(css.contains(u"color: #123456;"_s));
        QVERIFY(!css.contains(u"##"_s));
        QVERIFY(!css.contains(u"#;"_s));
        // The hover rule only sets the border colour, which is not set.
        QVERIFY(css.contains(u".dyncal-day:hover, .dyncal-day:focus { }"_s));
        QVERIFY(!css.contains(u"font-family: ;"_s));
        QVERIFY(!css.contains(u"{#"_s));
        // Equal brace counts show that no rule was left open by the empty settings.
        QCOMPARE(css.count(u'{'), css.count(u'}'));
    }

    // The calendar style and script come from files shipped with the program, with the calendar
    // settings filled in.
    void calendarStyleAndScriptFromTheProgramFiles()
    {
        FormSettings& s = m_project.settings;
        s.CalendarDesign_edtBGColorCal = u"ABCDEF"_s;
        // Format 7 is not among the known formats, so the script falls back to day.month.year.
        s.CalendarDesign_cboDateFormat = 7;
        s.cboFormMailer = u"https://example.com/cgi/formmail.php"_s;
        const TGenHTML page(m_project);
        const QString css = page.GetCalendarCss();
        QVERIFY(css.contains(u"ABCDEF"_s));
        QVERIFY(!css.contains(u"{#"_s));
        // A date format outside the list falls back to day.month.year.
        const QString script = page.InsertCalendarScript(u"<!-- JSCAL -->"_s);
        QVERIFY(script.contains(u"day + \".\" + month + \".\" + year"_s));
        // The filled script contains German month names.
        QVERIFY(script.contains(u"Januar"_s));
        QVERIFY(!script.contains(u"{#"_s));
    }

    // FormId is set by hand, so the captcha addresses are predictable instead of drawn.
    void captchaBlock()
    {
        FormSettings& s = m_project.settings;
        s.edtCaptchaText1 = u"Bitte den Code eingeben"_s;
        s.cboFormMailer = u"https://example.com/cgi/formmail.php"_s;
        s.cboStandardFeld = true;
        TGenHTML page(m_project);
        page.FormId = u"42"_s;
        const QString plain = page.GetCaptchaHtml();
        QVERIFY(plain.contains(u"Bitte den Code eingeben"_s));
        QVERIFY(plain.contains(u"https://example.com/cgi/formmail.php?action=captcha&amp;id=42"_s));
        // While cboStandardFeld is set, the captcha input gets no field class; clearing it adds "
        // class=\"field\"".
        QVERIFY(!plain.contains(u"class=\"field\""_s));
        QVERIFY(!plain.contains(u"{#"_s));
        s.cboStandardFeld = false;
        QVERIFY(page.GetCaptchaHtml().contains(u" class=\"field\""_s));

        // The address in markup and in the refresh script's string.
        s.cboFormMailer = u"https://example.com/formmail.php?site=\"a&b\""_s;
        // The image shows an empty picture until the page's script gives it
        // its address with the visit token.
        QVERIFY(page.GetCaptchaHtml().contains(
            u"data-src=\"https://example.com/formmail.php?site=&quot;a&amp;b&quot;"
            "?action=captcha&amp;id=42\""_s));
        QVERIFY(!page.GetCaptchaHtml().contains(u" src=\"https://example.com/formmail.php?site"_s));
        // The refresh script builds the image address from the mailer, the form number, the visit
        // token's value and a "t" parameter.
        QVERIFY(page.InsertCaptchaRefresh(u"<!-- JSCAPTCHAREFRESH -->"_s)
                    .contains(u"\"https://example.com/formmail.php?site=\\\"a&b\\\""
                              "?action=captcha&id=42&token=\" + token.value + \"&t=\""_s));
    }

    // Each error page that is set gives one hidden input whose value is the Base64 of the address
    // in UTF-8.
    void errorPageInputs_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("captcha");
        QTest::addColumn<QString>("expected");
        const QString url = u"https://example.com/fehler.html"_s;
        const QString base64 = QString::fromLatin1(url.toUtf8().toBase64());
        const auto input = [&](const char16_t* name) {
            return u"  <input type=\"hidden\" name=\""_s + QString::fromUtf16(name) +
                   u"\" value=\""_s + base64 + u"\">\r\n"_s;
        };
        // With no error page set, the result is empty.
        QTest::newRow("none") << QString() << QString() << QString() << QString();
        QTest::newRow("upload only")
            << QString() << url << QString() << input(u"settings_error_fileerror");
        // The inputs always come in the order IP lock, file error, captcha, whichever pages are
        // set.
        QTest::newRow("all in order")
            << url << url << url
            << input(u"settings_error_iplock") + input(u"settings_error_fileerror") +
                   input(u"settings_error_captcha");
    }
    void errorPageInputs()
    {
        QFETCH(QString, ip);
        QFETCH(QString, file);
        QFETCH(QString, captcha);
        QFETCH(QString, expected);
        m_project.settings.IPErrorPage = ip;
        m_project.settings.FileErrorPage = file;
        m_project.settings.CaptchaErrorPage = captcha;
        QCOMPARE(TGenHTML(m_project).GetErrorPageFields(), expected);
    }

    // Layout 0 renders the keyed frame, whose first line is the version key. The out-of-range
    // layouts 7 and -1 both give an empty string.
    void factoryChoosesTheLayout()
    {
        QVERIFY(TExportFactory::GetHtml(m_project, 0).startsWith(u"VERSION=2.3.0\r\n"_s));
        QCOMPARE(TExportFactory::GetHtml(m_project, 7), QString());
        QCOMPARE(TExportFactory::GetHtml(m_project, -1), QString());
    }

    // With HtmlTemplate cleared, the template shipped with the program is read. Its FIELDS
    // placeholder is replaced, and the page ends with CR LF.
    void shippedTemplateIsReadWhenTheProjectHasNone()
    {
        m_project.settings.HtmlTemplate.clear();
        const QString page = Page(m_project);
        QVERIFY(page.contains(u"name=\"ZQFORM\""_s));
        QVERIFY(!page.contains(u"<!-- FIELDS -->"_s));
        QVERIFY(page.endsWith(u"\r\n"_s));
    }

    // BuildPage with a template file name that does not exist throws EInOutError.
    void missingTemplateFileIsAReadError()
    {
        m_project.settings.HtmlTemplate.clear();
        TGenHTML exporter(m_project);
        QVERIFY_THROWS_EXCEPTION(EInOutError, exporter.BuildPage(u"gibt-es-nicht.htm"_s));
    }
};

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(TestPageFrame)
#include "tst_pageframe.moc"
