/*
 * Checks the files shipped beside the program against what the export and the form-mailer rely on.
 * The page template, the calendar and captcha assets and the form-mailer help page are each read
 * through dataFile and searched for fixed placeholders, tokens and markup. Checks of order go
 * through FirstOutOfOrder, which walks the text once and demands that each piece start after the
 * end of the one before. The last two slots load the shipped default project and export it through
 * TExportFactory, so template, assets and project are checked together.
 */
#include "export/exportfactory.h"
#include "export/fieldgenerator.h"
#include "model/article.h"
#include "model/options.h"
#include "model/textfields.h"
#include "project/langtext.h"
#include "project/orderformproject.h"
#include "project/programsettings.h"
#include "project/projectfile.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Where the first piece missing from its place stands: every piece must follow
// the one before it. Empty when all are in order.
QString FirstOutOfOrder(const QString& text, const QStringList& pieces)
{
    // Each search starts where the previous match ended, so a piece listed twice must occur twice.
    // For the text "a b a" and pieces {"a", "b", "a"} the matches are at 0, 2 and 4 and the result
    // is empty. For {"b", "b"} the first "b" is found at 2, the search goes on from 3, finds none
    // and returns "b".
    qsizetype from = 0;
    for (const QString& piece : pieces) {
        const qsizetype at = text.indexOf(piece, from);
        if (at < 0)
            return piece;
        // Moving past the whole match keeps two listed pieces from being satisfied by one and the
        // same stretch of text.
        from = at + piece.size();
    }
    // An empty list of pieces also gives an empty result, so such a row would always pass.
    return {};
}

} // namespace

// The files beside the program are read by the export at run time; a
// placeholder or token they lack is silently left unfilled, so they are
// checked here against what the export and the form-mailer expect.
class TestProgramFiles : public QObject
{
    Q_OBJECT

    // The export reads the language and the scrambling key from here.
    TemporaryConfigDir m_config;

private slots:

    void templateCarriesPlaceholder_data()
    {
        // One row per placeholder that the template must hold. Each row is named by the
        // placeholder text itself, so a failure names the one that is missing.
        QTest::addColumn<QString>("placeholder");
        // Some placeholders have no space inside the comment marks, such as TARGET and the VAT
        // markers, and are searched in exactly that spelling.
        const QStringList placeholders = {
            u"<!-- VERSION -->"_s,        u"<!-- CSS -->"_s,
            u"<!-- JSCRIPT2 -->"_s,       u"<!-- FORMID -->"_s,
            u"<!-- SETTINGS -->"_s,       u"<!-- TAX -->"_s,
            u"<!-- TITLE -->"_s,          u"<!--TARGET-->"_s,
            u"<!-- DANKE -->"_s,          u"<!-- IP -->"_s,
            u"<!-- ENCODING -->"_s,       u"<!-- SUBJECT -->"_s,
            u"<!-- ANZAHLLABEL -->"_s,    u"<!-- BESCHREIBUNG -->"_s,
            u"<!-- EINZELPREIS -->"_s,    u"<!-- GESAMTPREIS -->"_s,
            u"<!-- GESAMT -->"_s,         u"<!-- CRYPTMAIL -->"_s,
            u"<!-- ADMIN -->"_s,          u"<!-- ADMIN1 -->"_s,
            u"<!-- ADMIN2 -->"_s,         u"<!-- EINLEITTEXT -->"_s,
            u"<!-- TYPEMAIL -->"_s,       u"<!-- FIELDEMAIL -->"_s,
            u"<!-- RETURNTOSENDER -->"_s, u"<!-- BEITE -->"_s,
            u"<!-- AUSRICHTUNG -->"_s,    u"<!-- FORMTITLE -->"_s,
            u"<!-- EINLEITUNGTEXT -->"_s, u"<!-- TEXTENDE -->"_s,
            u"<!-- JSCAL -->"_s,          u"<!-- JSCAPTCHAREFRESH -->"_s,
            u"<!-- INSERTSTEUER -->"_s,   u"<!-- SENDBUTTON -->"_s,
            u"<!-- RESETBUTTON -->"_s,    u"<!-- PRINTBUTTON -->"_s,
            u"<!-- CLASS -->"_s,          u"<!-- ANZAHL -->"_s,
            u"<!-- ARTIKELDATEN -->"_s,   u"<!-- JSFIELDS -->"_s,
            u"<!-- ADDIONALPHP -->"_s,    u"<!-- GESAMTKOSTEN -->"_s,
            u"<!-- STEUER -->"_s,         u"<!-- CURRENCY -->"_s,
            u"<!-- MWSTSTART-->"_s,       u"<!-- MWSTEND-->"_s,
            u"<!-- MWSTLABEL-->"_s,       u"<!-- MWSTWAEHRUNG-->"_s,
            u"<!-- FIELDS -->"_s,         u"<!-- JSCRIPT -->"_s,
            u"<!-- BESTELLFELDER -->"_s,  u"<!-- CAPTCHA -->"_s,
            u"<!-- FORMMAIL -->"_s,       u"<!-- ERRORPAGES -->"_s,
            u"<!-- COOKIELOAD -->"_s,     u"<!-- COOKIESAVE -->"_s,
            u"<!-- RESETSTART -->"_s,     u"<!-- RESETEND -->"_s,
        };
        for (const QString& placeholder : placeholders)
            QTest::newRow(qPrintable(placeholder)) << placeholder;
    }
    void templateCarriesPlaceholder()
    {
        QFETCH(QString, placeholder);
        // A plain substring test: the placeholder only has to appear somewhere, and where it
        // stands is checked separately by templateOrder.
        QVERIFY(dataFile(u"template.htm"_s).contains(placeholder));
    }

    // The form-mailer reads the frame's values under these names.
    void templateHiddenInput_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("placeholder");
        // Each row pairs the form-mailer's field name with the placeholder that fills its value.
        QTest::newRow("form number") << u"settings_formid"_s << u"<!-- FORMID -->"_s;
        QTest::newRow("captcha switch") << u"settings_captcha"_s << u"<!-- SETTINGS -->"_s;
        QTest::newRow("price mode") << u"settings_tax"_s << u"<!-- TAX -->"_s;
        QTest::newRow("target") << u"settings_target"_s << u"<!--TARGET-->"_s;
        QTest::newRow("thank-you page") << u"settings_thanks"_s << u"<!-- DANKE -->"_s;
        QTest::newRow("ip information") << u"settings_ip"_s << u"<!-- IP -->"_s;
        QTest::newRow("encoding") << u"settings_encoding"_s << u"<!-- ENCODING -->"_s;
        QTest::newRow("subject") << u"settings_subject"_s << u"<!-- SUBJECT -->"_s;
        QTest::newRow("addresses scrambled") << u"settings_cryptmail"_s << u"<!-- CRYPTMAIL -->"_s;
        QTest::newRow("recipient 1") << u"settings_admin"_s << u"<!-- ADMIN -->"_s;
        QTest::newRow("recipient 2") << u"settings_admin1"_s << u"<!-- ADMIN1 -->"_s;
        QTest::newRow("recipient 3") << u"settings_admin2"_s << u"<!-- ADMIN2 -->"_s;
        QTest::newRow("mail text") << u"settings_mailtext"_s << u"<!-- EINLEITTEXT -->"_s;
        QTest::newRow("mail format") << u"settings_mailformat"_s << u"<!-- TYPEMAIL -->"_s;
        QTest::newRow("currency") << u"settings_currency"_s << u"<!-- CURRENCY -->"_s;
        QTest::newRow("article count") << u"b_count"_s << u"<!-- ANZAHL -->"_s;
    }
    void templateHiddenInput()
    {
        QFETCH(QString, name);
        QFETCH(QString, placeholder);
        // The whole element must match character for character, quotes and attribute order
        // included. For the price-mode row it is <input type="hidden" name="settings_tax"
        // value="<!-- TAX -->">.
        const QString input =
            u"<input type=\"hidden\" name=\""_s + name + u"\" value=\""_s + placeholder + u"\">"_s;
        // The input must stand after an opening form tag and before the next closing one, so a
        // hidden input placed outside the form fails the row. The failure message shows the markup
        // that was expected.
        QVERIFY2(FirstOutOfOrder(dataFile(u"template.htm"_s), {u"<form "_s, input, u"</form>"_s})
                     .isEmpty(),
                 qPrintable(input));
    }

    // Where a placeholder stands decides whether its value works: scripts in
    // the head, statements in the right order, markers around what they remove.
    void templateOrder_data()
    {
        QTest::addColumn<QStringList>("pieces");
        // The template's own style block must close before the generated CSS is inserted, and both
        // must lie inside the head.
        QTest::newRow("own style before the generated one")
            << QStringList{u"<head>"_s, u"</style>"_s, u"<!-- CSS -->"_s, u"</head>"_s};
        // All four inserted scripts must stand in this order before the head closes.
        QTest::newRow("inserted scripts in the head")
            << QStringList{u"<!-- JSCAL -->"_s, u"<!-- JSCRIPT2 -->"_s, u"<!-- JSCRIPT -->"_s,
                           u"<!-- JSCAPTCHAREFRESH -->"_s, u"</head>"_s};
        // The functions inserted at ADDIONALPHP must sit inside a script that closes before
        // preisUpdateArt is defined.
        QTest::newRow("option price functions before their use")
            << QStringList{u"<script"_s, u"<!-- ADDIONALPHP -->"_s, u"</script>"_s,
                           u"function preisUpdateArt()"_s};
        // The pieces trace the body of preisUpdateArt. "total = 0;" is listed twice, so the
        // running total must be reset once before the cost lines and again before the tax lines.
        // Each inserted block must stand alone on its own line, which the newlines around these
        // pieces require. The function must close and then be called before the script ends.
        QTest::newRow("price update steps") << QStringList{
            u"function preisUpdateArt()"_s,
            u"var option"_s,
            u"var total"_s,
            u"var gesamt"_s,
            u"var steuer"_s,
            u"\n<!-- JSFIELDS -->\n"_s,
            u"total = 0;"_s,
            u"\n<!-- GESAMTKOSTEN -->\n"_s,
            u"gesamt = total;"_s,
            u"total = 0;"_s,
            u"\n<!-- STEUER -->\n"_s,
            u"steuer = total;"_s,
            u"\n<!-- INSERTSTEUER -->\n"_s,
            u"document.ZQFORM.b_gesamt.value = gesamt.toFixed(2).replace('.', ',');"_s,
            u"}"_s,
            u"preisUpdateArt();"_s,
            u"</script>"_s};
        // The loader's body must consist of the placeholder alone between its braces, and the call
        // must come after the definition.
        QTest::newRow("cookies restored when loaded") << QStringList{
            u"function loadCookies()"_s, u"{\n<!-- COOKIELOAD -->\n}"_s, u"loadCookies();"_s};
        // The save function must end by returning true. The submit handler, written with
        // &amp;&amp; inside the attribute, runs saveCookies only when chkFormular returns true.
        QTest::newRow("cookies kept after the check") << QStringList{
            u"function saveCookies()"_s, u"{\n<!-- COOKIESAVE -->\n"_s, u"return true;"_s,
            u"onsubmit=\"return chkFormular() &amp;&amp; saveCookies();\""_s};
        // Traces the form from its opening tag, whose action is the form-mailer placeholder,
        // through the hidden fields and the article table headings to the read-only grand total.
        // That field is named b_gesamt, the name preisUpdateArt writes to.
        QTest::newRow("order table in the form") << QStringList{
            u"<form name=\"ZQFORM\" id=\"ZQFORM\" method=\"post\" action=\"<!-- FORMMAIL -->\""_s,
            u"<!-- FIELDEMAIL -->"_s,
            u"<!-- RETURNTOSENDER -->"_s,
            u"<!-- ERRORPAGES -->"_s,
            u"<!-- ARTIKELDATEN -->"_s,
            u"<!-- ANZAHLLABEL -->"_s,
            u"<!-- BESCHREIBUNG -->"_s,
            u"<!-- EINZELPREIS -->"_s,
            u"<!-- GESAMTPREIS -->"_s,
            u"<!-- BESTELLFELDER -->"_s,
            u"<!-- GESAMT -->"_s,
            u"name=\"b_gesamt\" id=\"b_gesamt\" value=\"0,00\" size=\"10\" readonly class=\"gesamt_preis\""_s,
            u"</form>"_s};
        // The VAT label, the read-only b_mwst field and the currency must lie between the start
        // and end markers, and the whole section must close inside the form.
        QTest::newRow("VAT section between its markers") << QStringList{
            u"<!-- MWSTSTART-->"_s,
            u"<!-- MWSTLABEL-->"_s,
            u"name=\"b_mwst\" id=\"b_mwst\" value=\"0,00\" size=\"10\" readonly class=\"gesamt_preis\""_s,
            u"<!-- MWSTWAEHRUNG-->"_s,
            u"<!-- MWSTEND-->"_s,
            u"</form>"_s};
        // Field rows and captcha rows are inserted back to back, each on its own line, inside the
        // same table in the form.
        QTest::newRow("field rows and captcha rows in one table")
            << QStringList{u"<form "_s, u"<table"_s, u"\n<!-- FIELDS -->\n<!-- CAPTCHA -->\n"_s,
                           u"</table>"_s, u"</form>"_s};
        // The start marker must be followed directly by the reset button. The end marker comes
        // after the button, and the submit button follows outside the pair, still inside the form.
        QTest::newRow("reset button between its markers") << QStringList{
            u"<!-- RESETSTART --><input type=\"reset\" name=\"reset\" value=\"<!-- RESETBUTTON -->\""_s,
            u"<!-- RESETEND -->"_s,
            u"<input type=\"submit\" name=\"submit\" value=\"<!-- SENDBUTTON -->\""_s,
            u"</form>"_s};
        // The title stands in an h1 before the introduction, and the closing text comes only after
        // the form.
        QTest::newRow("texts around the form")
            << QStringList{u"<h1><!-- FORMTITLE --></h1>"_s, u"<!-- EINLEITUNGTEXT -->"_s,
                           u"<form "_s, u"</form>"_s, u"<!-- TEXTENDE -->"_s};
    }
    void templateOrder()
    {
        QFETCH(QStringList, pieces);
        // The message names the first piece not found after its predecessor, whether it is missing
        // altogether or stands too early.
        const QString missing = FirstOutOfOrder(dataFile(u"template.htm"_s), pieces);
        QVERIFY2(missing.isEmpty(), qPrintable(u"out of place: "_s + missing));
    }

    void assetCarriesToken_data()
    {
        // Each row names an asset by its path below the data directory and a piece of text it must
        // contain.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("token");
        // Calendar labels are tokens of the form {#key#}, listed as the file spells them. addRow
        // formats each row name, so a failure reads like "cal.js calMar".
        for (const char* key : {"calJan", "calFeb", "calMar", "calApr", "calMay", "calJun",
                                "calJul", "calAug", "calSep", "calOkt", "calNov", "calDez", "calMo",
                                "calTu", "calWe", "calTh", "calFr", "calSa", "calSu"})
            QTest::addRow("cal.js %s", key)
                << u"cal/cal.js"_s << u"{#"_s + QLatin1StringView(key) + u"#}"_s;
        // Besides its tokens, the calendar script must keep the signatures the page relies on.
        // These are the date-format function, whose return expression is itself a token, the
        // picker constructor and its toggle method.
        QTest::newRow("cal.js date format returned")
            << u"cal/cal.js"_s << u"function formatDate(date, month, year)"_s;
        QTest::newRow("cal.js date format expression")
            << u"cal/cal.js"_s << u"return {#calDateFormat#};"_s;
        QTest::newRow("cal.js picker object")
            << u"cal/cal.js"_s << u"function DynCal(objName, callbackName, startYear, endYear)"_s;
        QTest::newRow("cal.js toggle")
            << u"cal/cal.js"_s << u"DynCal.prototype.toggleCal = function"_s;
        // The calendar stylesheet's tokens carry the names listed here, each wrapped as {#key#}.
        for (const char* key :
             {"cboFont", "edtFontSize", "edtTextColorHeader", "edtBGColorHeader", "edtTextColor",
              "edtBGColorDay", "edtBGColorCal", "edtBorderSize", "edtBorderType", "edtBorderColor"})
            QTest::addRow("cal.css %s", key)
                << u"cal/cal.css"_s << u"{#"_s + QLatin1StringView(key) + u"#}"_s;
        // The captcha markup rows pin the label and image tokens, the answer field captcha_code,
        // which the help page also lists, the field's class token and the reload link.
        QTest::newRow("captcha label") << u"captcha/captcha_html.html"_s << u"{#CAPTCHA_TEXT#}"_s;
        QTest::newRow("captcha image") << u"captcha/captcha_html.html"_s
                                       << u" data-src=\"{#CAPTCHALINK#}\" id=\"captcha_image\""_s;
        QTest::newRow("captcha folder") << u"captcha/captcha_html.html"_s << u"{#FORMMAILERPATH}"_s;
        QTest::newRow("captcha answer")
            << u"captcha/captcha_html.html"_s << u"name=\"captcha_code\""_s;
        QTest::newRow("captcha field class") << u"captcha/captcha_html.html"_s << u"{#CSS#}>"_s;
        QTest::newRow("captcha reload link")
            << u"captcha/captcha_html.html"_s << u"refreshCaptcha();"_s;
        // The reload script must define refreshCaptcha and find the image by captcha_image, the id
        // the markup gives it. It must build the new address from the link token, the token
        // field's value and a t parameter.
        QTest::newRow("captcha reload function")
            << u"captcha/captcha_refresh.js"_s << u"function refreshCaptcha()"_s;
        QTest::newRow("captcha reload address")
            << u"captcha/captcha_refresh.js"_s << u"getElementById(\"captcha_image\")"_s;
        QTest::newRow("captcha reload link token")
            << u"captcha/captcha_refresh.js"_s
            << u"\"{#CAPTCHALINK#}&token=\" + token.value + \"&t=\""_s;
    }
    void assetCarriesToken()
    {
        QFETCH(QString, file);
        QFETCH(QString, token);
        // The same substring test as for the template, applied to the file named in the row.
        QVERIFY(dataFile(file).contains(token));
    }

    // Both scripts replace a placeholder in markup, so they bring their own element.
    void insertedScriptIsElement_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("date picker") << u"cal/cal.js"_s;
        QTest::newRow("captcha reload") << u"captcha/captcha_refresh.js"_s;
    }
    void insertedScriptIsElement()
    {
        QFETCH(QString, file);
        // Surrounding whitespace is trimmed first, so blank lines at either end of the file do not
        // matter.
        const QString text = dataFile(file).trimmed();
        QVERIFY(text.startsWith(u"<script type=\"text/javascript\">"_s));
        QVERIFY(text.endsWith(u"</script>"_s));
        // Exactly one closing tag means the file is a single script element; a second script block
        // inside it would raise the count.
        QCOMPARE(text.count(u"</script>"_s), 1);
    }

    // What a site owner needs to write the form-mailer script.
    void helpPageExplains_data()
    {
        // Each name the form-mailer receives or reads must appear in the help page inside a code
        // element. The row for b_anzN therefore looks for <code>b_anzN</code>, with names searched
        // exactly as listed.
        QTest::addColumn<QString>("text");
        for (const char* name : {"b_anzN",
                                 "b_gesN",
                                 "b_optN_J",
                                 "b_nameN",
                                 "b_preisN",
                                 "b_mwstN",
                                 "b_bestnrN",
                                 "b_opt_countN",
                                 "b_opt_typeN_J",
                                 "b_optnameN_J",
                                 "b_gesamt",
                                 "b_mwst",
                                 "b_count",
                                 "email",
                                 "ReturnToSender",
                                 "settings_formid",
                                 "settings_captcha",
                                 "settings_tax",
                                 "settings_target",
                                 "settings_thanks",
                                 "settings_ip",
                                 "settings_encoding",
                                 "settings_subject",
                                 "settings_cryptmail",
                                 "settings_admin",
                                 "settings_admin1",
                                 "settings_admin2",
                                 "settings_mailtext",
                                 "settings_mailformat",
                                 "settings_currency",
                                 "settings_error_iplock",
                                 "settings_error_fileerror",
                                 "settings_error_captcha",
                                 "captcha_code",
                                 "ScrambleKey",
                                 "[FormMailer]",
                                 "0x5A",
                                 "#br#",
                                 "windows-1252"})
            QTest::newRow(name) << u"<code>"_s + QLatin1StringView(name) + u"</code>"_s;
        // The remaining rows are searched as plain text: request query strings with the ampersand
        // escaped as in HTML, the form of a price option value, menu commands in German quotes and
        // the command-line call.
        QTest::newRow("captcha request") << u"?action=captcha&amp;id=FORMID"_s;
        QTest::newRow("link test request") << u"?action=checkurl"_s;
        QTest::newRow("price option value") << u"Name#Aufpreis"_s;
        QTest::newRow("package command") << u"„FormMailer-Paket exportieren…“"_s;
        QTest::newRow("package on the command line")
            << u"<code>ordivo-export --formmailer ORDNER projekt.ovx</code>"_s;
        QTest::newRow("package check") << u"„Link testen“"_s;
    }
    void helpPageExplains()
    {
        QFETCH(QString, text);
        QVERIFY(dataFile(u"formmailer.htm"_s).contains(text));
    }

    // The help page's table of field names and autocomplete tokens is the
    // export's, name for name, so neither can change without the other.
    void helpPageListsTheAutocompleteNames()
    {
        const QString page = dataFile(u"formmailer.htm"_s);
        // Only the table with the id autocomplete is read. It runs from its opening tag to the
        // first closing table tag after it.
        const qsizetype start = page.indexOf(u"<table id=\"autocomplete\">"_s);
        QVERIFY(start >= 0);
        const QString table = page.mid(start, page.indexOf(u"</table>"_s, start) - start);
        // A row's first cell may list several names, each in its own code element, that share the
        // token in the second cell. A first cell of <code>a</code>, <code>b</code> with token t
        // gives the entries "a -> t" and "b -> t".
        static const QRegularExpression row(u"<tr><td>(.*?)</td><td><code>([^<]*)</code></td>"_s);
        static const QRegularExpression code(u"<code>([^<]*)</code>"_s);
        QStringList documented;
        for (const auto& match : row.globalMatch(table))
            for (const auto& name : code.globalMatch(match.captured(1)))
                documented.append(name.captured(1) + u" -> "_s + match.captured(2));
        QStringList exported;
        // Each exported pair must also agree with the single-name lookup AutocompleteToken, so the
        // list and the lookup cannot drift apart.
        for (const auto& [name, token] : AutocompleteNames()) {
            exported.append(name.toString() + u" -> "_s + token.toString());
            QCOMPARE(AutocompleteToken(name.toString()), token.toString());
        }
        // Sorting both lists makes the table's row order free. A name present twice on one side
        // and once on the other still fails the comparison.
        documented.sort();
        exported.sort();
        QCOMPARE(documented, exported);
    }

    void defaultProjectLoads()
    {
        // Loads the shipped default project and checks that it covers all of these: every article
        // type compared below, the option kinds Input, Select and Price, two VAT rates, a text row
        // with a heading, price choices with and without a surcharge, unique field names and a
        // required email field.
        OrderFormProject project;
        QVERIFY(LoadProject(project, QStringLiteral(ORDIVO_DATA_DIR "/default.ovx")));

        const FormSettings& s = project.settings;
        // The default project carries no template of its own.
        QVERIFY(s.HtmlTemplate.isEmpty());
        QCOMPARE(s.cboFormMailer, u"https://www.example.com/formmail.php"_s);
        QVERIFY(s.edtEMail.endsWith(u"@example.com"_s));

        QSet<int> kinds;
        QSet<OptionKind> optionKinds;
        bool textRowWithHeading = false;
        bool priceWithoutSurcharge = false;
        bool priceWithSurcharge = false;
        QSet<double> rates;
        // Text rows are skipped after noting whether any of them has a heading. Every other entry
        // is treated as an article, which the static_cast relies on.
        for (const auto& entry : project.articles) {
            if (entry->isTextRow()) {
                textRowWithHeading |= !static_cast<const TTextArticle&>(*entry).heading.isEmpty();
                continue;
            }
            const auto& article = static_cast<const TArtikelField&>(*entry);
            kinds.insert(article.artikelTyp);
            rates.insert(article.mwst);
            for (const auto& option : article.Options) {
                optionKinds.insert(option->kind());
                // Only price options have priced elements; options of other kinds are counted and
                // then passed over.
                if (option->kind() != OptionKind::Price)
                    continue;
                for (const TPriceOptionElement& element :
                     static_cast<const TSelectPriceOption&>(*option).elements)
                    (element.preis == 0.0 ? priceWithoutSurcharge : priceWithSurcharge) = true;
            }
        }
        // Sets are compared, so each type must occur at least once and no other may appear,
        // however often each occurs.
        QCOMPARE(kinds, QSet<int>({ArticleNormal, ArticleFixedPrice, ArticleChoice}));
        QCOMPARE(optionKinds,
                 QSet<OptionKind>({OptionKind::Input, OptionKind::Select, OptionKind::Price}));
        // Rates are compared as exact doubles, so the stored values must be exactly 7.0 and 19.0.
        QCOMPARE(rates, QSet<double>({7.0, 19.0}));
        QVERIFY(textRowWithHeading);
        QVERIFY(priceWithoutSurcharge);
        QVERIFY(priceWithSurcharge);

        QSet<QString> names;
        const TEinzField* email = nullptr;
        for (const auto& field : project.fields) {
            // The duplicate check runs before the insert, so the second field with a name already
            // seen fails, with that name as the message.
            QVERIFY2(!names.contains(field->name), qPrintable(field->name));
            names.insert(field->name);
            if (field->name == u"email"_s)
                email = dynamic_cast<const TEinzField*>(field.get());
        }
        QVERIFY(email);
        QCOMPARE(email->kind(), FieldKind::SingleLine);
        QVERIFY(email->pflicht);
        QCOMPARE(email->pflichttyp, int(RequiredEMail));
        // defaultProjectExports expects the date-picker script in this project's page, and the
        // project must hold a calendar field.
        QVERIFY(project.HasCalendarField());
    }

    // The shipped template, assets and project together: every placeholder the
    // page needs is filled, every token of the assets replaced.
    void defaultProjectExports()
    {
        OrderFormProject project;
        QVERIFY(LoadProject(project, QStringLiteral(ORDIVO_DATA_DIR "/default.ovx")));
        // The captcha is switched on so that its markup and reload script are part of the page
        // checked below.
        project.settings.chkCaptcha = true;
        // The log exists for the whole export and is read afterwards; whatever it records during
        // GetHtml must leave its list empty.
        const LangProblemLog langProblems;
        const QString page = TExportFactory::GetHtml(project, 0);
        QCOMPARE(langProblems.problems(), QStringList());

        // No asset token of the {#key#} form may survive in the page.
        QVERIFY(!page.contains(u"{#"_s));
        // Left as comments by design: the print button is off, and the project
        // has its own "email" field.
        const QSet<QString> keptByDesign = {u"PRINTBUTTON"_s, u"FIELDEMAIL"_s, u"MWSTSTART"_s,
                                            u"MWSTEND"_s};
        // The pattern matches placeholders with or without inner spaces, "<!-- CSS -->" as well as
        // "<!--TARGET-->". It accepts only capitals and digits, so ordinary comments with
        // lower-case words pass. Besides the two placeholders named above, the markers around the
        // VAT section may stay.
        static const QRegularExpression placeholder(u"<!--\\s*([A-Z0-9]+)\\s*-->"_s);
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(page))
            QVERIFY2(keptByDesign.contains(match.captured(1)), qPrintable(match.captured(0)));

        // The scripts, the calendar styles and the captcha answer field must all be in the page,
        // so the assets were inserted and not only stripped of their tokens.
        QVERIFY(page.contains(u"function refreshCaptcha()"_s));
        QVERIFY(page.contains(u"function DynCal(objName, callbackName, startYear, endYear)"_s));
        QVERIFY(page.contains(u".dyncal-popup"_s));
        QVERIFY(page.contains(u"name=\"captcha_code\""_s));
    }
};

// Runs the slots without a GUI application object; the moc include supplies the meta-object code
// for the Q_OBJECT class.
QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
