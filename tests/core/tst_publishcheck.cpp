/*
 * Table-driven tests for PublishCheck, which inspects an order-form project before publishing and
 * returns findings, each with a severity, a place, a message and a fix. The findings rows start
 * from one sound project and change it through a Setup callback. Each row then compares the
 * findings, in order, with expected ones by severity, place and message or fix fragment. Other
 * tests cover the names the form-mailer reserves, the starter project, the text of a formatted
 * line, PostedInputCount, and a package whose data no longer matches the project.
 */
#include "exportfixtures.h"
#include "testsupport.h"

#include "common/platform.h"
#include "export/fieldgenerator.h"
#include "export/packagefolder.h"
#include "export/publishcheck.h"
#include "project/projectfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Changes a sound project; the configuration directory is the row's own.
using Setup = std::function<void(OrderFormProject&, const QString& configDir)>;

// One expected finding; the test matches text and fix as substrings of the real message and fix,
// so a row only names the part it cares about.
struct Expected
{
    FindingSeverity severity;
    // Compared for equality with the finding's place; a default-constructed place is used for
    // findings not tied to a field, article or setting.
    FindingPlace place;
    // A piece of the message that names the value or the reason.
    QString text;
    // A piece of the fix, where the row shows what it says.
    QString fix;
};

} // namespace

// Registers the callback and expectation list with Qt's meta-type system so QFETCH can carry them;
// the macro must stand outside any namespace, which is why the anonymous namespace is closed and
// reopened around it.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(QList<Expected>)

namespace {

// Pointers to FindingPlace's static factories, so rows write field(2) or setting(u"edtEMail"_s);
// indices are zero-based, while formatted lines count from 1.
constexpr auto field = &FindingPlace::field;
constexpr auto article = &FindingPlace::article;
constexpr auto setting = &FindingPlace::setting;

// Leaves the fix empty; QString::contains matches an empty string, so any fix passes, though the
// test still requires that one exists.
Expected error(const FindingPlace& place, const QString& text)
{
    return {FindingSeverity::Error, place, text, {}};
}

Expected warning(const FindingPlace& place, const QString& text)
{
    return {FindingSeverity::Warning, place, text, {}};
}

// For rows where the wording of the fix is itself part of the expectation.
Expected errorFixedBy(const FindingPlace& place, const QString& text, const QString& fix)
{
    return {FindingSeverity::Error, place, text, fix};
}

// An option of price choices, the first of which the page preselects.
std::unique_ptr<TSelectPriceOption> priceChoices(std::vector<TPriceOptionElement> elements)
{
    auto option = std::make_unique<TSelectPriceOption>();
    option->elements = std::move(elements);
    return option;
}

// The shipped template without the markup.
QString shippedWithout(const QString& file, const QString& markup)
{
    // Returns an empty string instead of the unchanged text when the markup is absent, so a row
    // cannot silently test the full shipped template.
    QString text = TZqPlatform::LoadProgramFile(file);
    return text.contains(markup) ? text.remove(markup) : QString();
}

// A project that gives no finding in either layout: a mandatory field, a
// text row and an article, real addresses.
void fillSoundProject(OrderFormProject& project)
{
    // Resulting indices: field 0 is the mandatory "name" field, article 0 the text row, article 1
    // the priced article with a link. Rows that add a field therefore expect field(1), and rows
    // that add an article expect article(2).
    FormSettings& s = project.settings;
    s.edtEMail = u"bestellung@kaffee-rösterei.de"_s;
    s.cboFormMailer = u"https://www.kaffee-roesterei.de/formmail.php"_s;
    s.edtDanke = u"https://www.kaffee-roesterei.de/danke.html"_s;
    s.encoding = u"utf-8"_s;
    auto& name = addField<TEinzField>(project, u"name"_s);
    name.beschriftung = u"Name:"_s;
    name.pflicht = true;
    auto heading = std::make_unique<TTextArticle>();
    heading->heading = u"Kaffee"_s;
    project.articles.push_back(std::move(heading));
    addArticle(project, u"Espresso, 500 g"_s, 12.9).link = u"https://www.kaffee-roesterei.de/"_s;
}

// The shipped page template of a layout, as the project's own.
QString shippedTemplate(const QString& file)
{
    // Assigning this to HtmlTemplate makes the project carry its own template text, which the
    // checks then inspect as a custom template.
    return TZqPlatform::LoadProgramFile(file);
}

// Adds a checkbox list with one entry; the list's own name and the entry's name both end up as
// names on the page, which the duplicate and reserved-name rows rely on.
TCheckBoxList& addCheckboxList(OrderFormProject& project, const QString& name,
                               const QString& entryName)
{
    auto& list = addField<TCheckBoxList>(project, name);
    list.beschriftung = u"Infos:"_s;
    list.items.push_back(FieldFixtures::entry(entryName, u"Newsletter"_s, false, false));
    return list;
}

// Builds '#'-separated choice values; choices(3) gives "Wert 1#Wert 2#Wert 3".
QString choices(int count)
{
    QStringList values;
    for (int i = 1; i <= count; ++i)
        values.append(u"Wert %1"_s.arg(i));
    return values.join(u'#');
}

} // namespace

// Each _data slot feeds the test slot of the same name without the suffix; QTest runs the test
// slot once per row.
class TestPublishCheck : public QObject
{
    Q_OBJECT

private slots:
    void findings_data();
    void findings();
    void everyNameTheFormMailerKeepsIsAnError_data();
    void everyNameTheFormMailerKeepsIsAnError();
    void starterProject();
    void linesNamePlaceAndFix();
    void postedInputCount_data();
    void postedInputCount();
    void packageFromAnotherState();
};

void TestPublishCheck::findings_data()
{
    // Layout, project change and ordered expectations; an empty list means the check must find
    // nothing.
    QTest::addColumn<int>("layout");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QList<Expected>>("expected");

    // Layout defaults to the standard one, so only Bootstrap rows pass it.
    const auto row = [](const char* name, Setup setup, QList<Expected> expected,
                        int layout = LayoutStandard) {
        QTest::newRow(name) << layout << setup << expected;
    };
    // Baseline rows: the sound project must give no finding in either layout, or every other row's
    // count would be off.
    const auto noChange = [](OrderFormProject&, const QString&) {};
    row("sound project, standard", noChange, {});
    row("sound project, Bootstrap", noChange, {}, LayoutBootstrap);

    // Errors: the page will not work.
    row("two fields of one name",
        [](OrderFormProject& p, const QString&) {
            // Places are zero-based and messages one-based: the two added fields sit at indices 1
            // and 2, the finding sits on index 2, and the message calls them field 3 and field 2.
            addField<TEinzField>(p, u"email"_s);
            addField<TEinzField>(p, u"email"_s);
        },
        {error(field(2), u"Feld 3 „email“ heißt wie Feld 2 „email“"_s)});
    // The clash is reported on the list (index 1), not on the field it collides with, although the
    // message names both.
    row("field named like a checkbox list entry",
        [](OrderFormProject& p, const QString&) { addCheckboxList(p, u"infos"_s, u"name"_s); },
        {error(field(1),
               u"Der Eintrag „name“ der Checkbox-Liste Feld 2 „infos“ heißt wie Feld 1 „name“"_s)});
    // The second list, at index 2, carries the finding, since its entry repeats the first list's
    // entry.
    row("entries of two checkbox lists alike",
        [](OrderFormProject& p, const QString&) {
            addCheckboxList(p, u"infos"_s, u"news"_s);
            addCheckboxList(p, u"mehr"_s, u"news"_s);
        },
        {error(field(2), u"„news“"_s)});
    // Expects no finding, so intermediate text rows are exempt from the duplicate-name rule.
    row("intermediate texts may share a name",
        [](OrderFormProject& p, const QString&) {
            addField<TZwField>(p, u"text"_s);
            addField<TZwField>(p, u"text"_s);
        },
        {});
    // A name the form-mailer itself posts is an error on the field that takes it.
    row("field named like an input of the form-mailer's",
        [](OrderFormProject& p, const QString&) { addField<TEinzField>(p, u"bestell_ende"_s); },
        {error(field(1), u"„bestell_ende“"_s)});
    // Four hundred articles, each with its own article number. The row expects a warning with no
    // place whose text contains "1.000", which matches PHP's default max_input_vars.
    row("more inputs than PHP takes by default",
        [](OrderFormProject& p, const QString&) {
            for (int i = 0; i < 400; ++i)
                addArticle(p, u"Sorte %1"_s.arg(i), 5.0).artikelNummer = QString::number(i);
        },
        {warning({}, u"1.000"_s)});
    // The full expected message, kept whole because it explains the consequence: the page's checks
    // stop working and orders arrive unchecked.
    row("name with a hyphen",
        [](OrderFormProject& p, const QString&) { addField<TEinzField>(p, u"plz-ort"_s); },
        {error(field(1), u"„plz-ort“ ist kein Name, den die Skripte der Seite ansprechen können: "
                         u"dann funktionieren die Prüfungen der Seite nicht, und Bestellungen "
                         u"kommen ungeprüft an."_s)});
    row("name starting with a digit",
        [](OrderFormProject& p, const QString&) { addField<TEinzField>(p, u"2zeile"_s); },
        {error(field(1), u"„2zeile“"_s)});
    // A null name counts as no name at all.
    row("field without a name",
        [](OrderFormProject& p, const QString&) { addField<TPassField>(p, QString()); },
        {error(field(1), u"keinen Namen"_s)});
    // Clearing the first recipient is an error only because no other source of a recipient is set,
    // as the next two rows show.
    row("no recipient", [](OrderFormProject& p, const QString&) { p.settings.edtEMail.clear(); },
        {error(setting(u"edtEMail"_s), u"Empfängeradresse"_s)});
    // A drop-down named admin that supplies addresses stands in for the missing recipient, so this
    // row expects nothing.
    row("recipient chosen by the customer",
        [](OrderFormProject& p, const QString&) {
            p.settings.edtEMail.clear();
            addField<TDropDownField>(p, u"admin"_s).felder = u"Verkauf|verkauf@shop.de"_s;
        },
        {});
    // Any one recipient setting suffices; the first one may stay empty.
    row("only the third recipient",
        [](OrderFormProject& p, const QString&) {
            p.settings.edtEMail.clear();
            p.settings.edtEMail2 = u"lager@kaffee-roesterei.de"_s;
        },
        {});
    // A value of only spaces counts as no form-mailer.
    row("no form-mailer",
        [](OrderFormProject& p, const QString&) { p.settings.cboFormMailer = u"  "_s; },
        {error(setting(u"cboFormMailer"_s), u"kein FormMailer"_s)});
    // An example host in the form-mailer path is an error, but the next row shows that a host
    // merely containing the word "example" is not.
    row("example form-mailer",
        [](OrderFormProject& p, const QString&) {
            p.settings.cboFormMailer = u"https://shop.example.net/bestellung/formmail.php"_s;
        },
        {error(setting(u"cboFormMailer"_s), u"Beispieladresse"_s)});
    row("form-mailer on a host named like an example",
        [](OrderFormProject& p, const QString&) {
            p.settings.cboFormMailer = u"https://www.example-shop.de/formmail.php"_s;
        },
        {});
    // Two errors, in this order: the missing form-mailer first, then the captcha that depends on
    // it.
    row("captcha without a form-mailer",
        [](OrderFormProject& p, const QString&) {
            p.settings.chkCaptcha = true;
            p.settings.cboFormMailer.clear();
        },
        {error(setting(u"cboFormMailer"_s), u"kein FormMailer"_s),
         error(setting(u"chkCaptcha"_s), u"Captcha"_s)});
    // The template rows remove or alter single pieces of the shipped template, so each finding is
    // caused by that one change.
    row("own template without order rows",
        [](OrderFormProject& p, const QString&) {
            p.settings.HtmlTemplate =
                shippedTemplate(u"template.htm"_s).remove(u"<!-- BESTELLFELDER -->"_s);
        },
        {error(setting(u"HtmlTemplate"_s),
               u"<!-- BESTELLFELDER --> nicht: die Bestellzeilen fehlen"_s)});
    row("own template without the check script",
        [](OrderFormProject& p, const QString&) {
            p.settings.HtmlTemplate =
                shippedTemplate(u"template.htm"_s).remove(u"<!-- JSCRIPT -->"_s);
        },
        {error(setting(u"HtmlTemplate"_s), u"chkFormular() fehlt auf der Seite"_s)});
    // The check script is still present, but the submit handler no longer calls it.
    row("own template that never calls the check",
        [](OrderFormProject& p, const QString&) {
            p.settings.HtmlTemplate =
                shippedTemplate(u"template.htm"_s)
                    .replace(u"return chkFormular() &amp;&amp; "_s, u"return "_s);
        },
        {error(setting(u"HtmlTemplate"_s), u"nie geprüft"_s)});
    // Renaming the form is an error because the page's form must be named ZQFORM.
    row(
        "own template without the form",
        [](OrderFormProject& p, const QString&) {
            p.settings.HtmlTemplate = shippedTemplate(u"template_bootstrap.htm"_s)
                                          .replace(u"name=\"ZQFORM\""_s, u"name=\"bestellung\""_s);
        },
        {error(setting(u"HtmlTemplate"_s), u"ZQFORM"_s)}, LayoutBootstrap);
    // Layout and template must agree in both directions; these two rows also fix the wording of
    // the fix.
    row(
        "Bootstrap layout, standard template",
        [](OrderFormProject& p, const QString&) {
            p.settings.HtmlTemplate = shippedTemplate(u"template.htm"_s);
        },
        {errorFixedBy(setting(u"HtmlTemplate"_s), u"Standard-Vorlage"_s,
                      u"Layout unter „Design / CSS“ umstellen oder die Vorlage zurücksetzen."_s)},
        LayoutBootstrap);
    row("standard layout, Bootstrap template",
        [](OrderFormProject& p, const QString&) {
            p.settings.HtmlTemplate = shippedTemplate(u"template_bootstrap.htm"_s);
        },
        {errorFixedBy(setting(u"HtmlTemplate"_s), u"Bootstrap-Vorlage"_s,
                      u"Layout unter „Design / CSS“ umstellen oder die Vorlage zurücksetzen."_s)});
    row(
        "own template of the right layout",
        [](OrderFormProject& p, const QString&) {
            p.settings.HtmlTemplate = shippedTemplate(u"template_bootstrap.htm"_s);
        },
        {}, LayoutBootstrap);
    // With the captcha on, the template must contain the captcha marker.
    row("captcha, own template without its place",
        [](OrderFormProject& p, const QString&) {
            p.settings.chkCaptcha = true;
            p.settings.HtmlTemplate = shippedWithout(u"template.htm"_s, u"<!-- CAPTCHA -->"_s);
        },
        {error(setting(u"HtmlTemplate"_s), u"<!-- CAPTCHA -->"_s)});
    row(
        "captcha, shipped template",
        [](OrderFormProject& p, const QString&) { p.settings.chkCaptcha = true; }, {},
        LayoutBootstrap);
    // Removing the only submit input is an error; the next row shows that any button that submits
    // is enough.
    row("template without a submit button",
        [](OrderFormProject& p, const QString&) {
            p.settings.HtmlTemplate = shippedWithout(
                u"template.htm"_s,
                u"<input type=\"submit\" name=\"submit\" value=\"<!-- SENDBUTTON -->\" <!-- CLASS -->>"_s);
        },
        {error(setting(u"HtmlTemplate"_s), u"keine Schaltfläche zum Absenden"_s)});
    row("template sending with a plain button",
        [](OrderFormProject& p, const QString&) {
            p.settings.HtmlTemplate =
                TZqPlatform::LoadProgramFile(u"template.htm"_s)
                    .replace(
                        u"<input type=\"submit\" name=\"submit\" value=\"<!-- SENDBUTTON -->\" <!-- CLASS -->>"_s,
                        u"<button>Bestellen</button>"_s);
        },
        {});
    // Values left over from the starter project are errors even though they are well-formed
    // addresses.
    row("recipient left from the starter project",
        [](OrderFormProject& p, const QString&) {
            p.settings.edtEMail = u"bestellung@example.com"_s;
        },
        {error(setting(u"edtEMail"_s), u"„bestellung@example.com“ ist noch der Beispielwert des "
                                       u"Startprojekts"_s)});
    row("thank-you page left from the starter project",
        [](OrderFormProject& p, const QString&) {
            p.settings.edtDanke = u"https://www.example.com/danke.html"_s;
        },
        {error(setting(u"edtDanke"_s), u"Beispielwert des Startprojekts"_s)});
    // Reserved test and example domains are errors in any address setting, not only the first
    // recipient.
    row("recipient at a test domain",
        [](OrderFormProject& p, const QString&) { p.settings.edtEMail1 = u"lager@shop.test"_s; },
        {error(setting(u"edtEMail1"_s), u"„.test“"_s)});
    row("error page at example.org",
        [](OrderFormProject& p, const QString&) {
            p.settings.IPErrorPage = u"https://shop.example.org/gesperrt.html"_s;
        },
        {error(setting(u"IPErrorPage"_s), u"„example.org“"_s)});
    row("form-mailer at an invalid domain",
        [](OrderFormProject& p, const QString&) {
            p.settings.cboFormMailer = u"https://formmail.invalid/formmail.php"_s;
        },
        {error(setting(u"cboFormMailer"_s), u"Beispieladresse"_s)});
    // Bad recipients: a spelled-out at sign, two addresses in one setting, and a host with no
    // top-level domain.
    row("recipient that is no address",
        [](OrderFormProject& p, const QString&) {
            p.settings.edtEMail = u"bestellung(at)kaffee-roesterei.de"_s;
        },
        {error(setting(u"edtEMail"_s), u"keine gültige E-Mail-Adresse"_s)});
    row("two recipients in one setting",
        [](OrderFormProject& p, const QString&) {
            p.settings.edtEMail2 = u"a@kaffee-roesterei.de, b@kaffee-roesterei.de"_s;
        },
        {error(setting(u"edtEMail2"_s), u"keine gültige E-Mail-Adresse"_s)});
    row("recipient without a top-level domain",
        [](OrderFormProject& p, const QString&) { p.settings.edtEMail = u"chef@localhost"_s; },
        {error(setting(u"edtEMail"_s), u"keine gültige E-Mail-Adresse"_s)});
    // Reserved names are caught inside checkbox list entries too; the finding sits on the list.
    row("checkbox list entry named like a form-mailer setting",
        [](OrderFormProject& p, const QString&) {
            addCheckboxList(p, u"infos"_s, u"settings_newsletter"_s);
        },
        {error(field(1), u"„settings_newsletter“ der Checkbox-Liste Feld 2 „infos“ trägt einen "
                         u"Namen, den der FormMailer für sich behält"_s)});
    row("text field named admin",
        [](OrderFormProject& p, const QString&) { addField<TEinzField>(p, u"admin"_s); },
        {error(field(1), u"FormMailer für sich behält"_s)});
    // Names that collide with the form's own properties or functions, such as action or
    // chkFormular, are errors of their own kind, separate from form-mailer reserved names.
    row("field named like the form's address",
        [](OrderFormProject& p, const QString&) { addField<TEinzField>(p, u"action"_s); },
        {error(field(1), u"Feld 2 „action“ heißt wie ein Teil des Formulars selbst"_s)});
    row("field named like the check the form calls",
        [](OrderFormProject& p, const QString&) { addField<TMehrzField>(p, u"chkFormular"_s); },
        {error(field(1), u"Teil des Formulars"_s)});
    // These rows write the form-mailer configuration into the row's own config directory. An
    // unreadable or rejected key is an error without a place, and its message quotes the key as
    // written; a valid number is accepted.
    row("scramble key out of range",
        [](OrderFormProject&, const QString& config) {
            writeFile(config + u"/Ordivo/formmailer.ini"_s, "[FormMailer]\nScrambleKey=0x1FF\n");
        },
        {error({}, u"„0x1FF“"_s)});
    row("scramble key no number",
        [](OrderFormProject&, const QString& config) {
            writeFile(config + u"/Ordivo/formmailer.ini"_s, "[FormMailer]\nScrambleKey=Z\n");
        },
        {error({}, u"„Z“"_s)});
    row("scramble key of another site",
        [](OrderFormProject&, const QString& config) {
            writeFile(config + u"/Ordivo/formmailer.ini"_s, "[FormMailer]\nScrambleKey=17\n");
        },
        {});

    // Warnings: the page works but looks or reads wrong.
    row("check mark in a windows-1252 page",
        [](OrderFormProject& p, const QString&) {
            // Characters outside windows-1252 are warned about in article text, field labels and
            // settings alike. The euro sign, umlauts and dashes exist in that encoding, so the row
            // after these expects nothing.
            p.settings.encoding = u"windows-1252"_s;
            static_cast<TArtikelField&>(*p.articles[1]).beschreibung =
                u"Röstfrisch ✓ – 100 % Arabica"_s;
        },
        {warning(article(1), u"„✓“"_s)});
    row("emoji in a field label of a windows-1252 page",
        [](OrderFormProject& p, const QString&) {
            p.settings.encoding = u"windows-1252"_s;
            static_cast<TEinzField&>(*p.fields[0]).beschriftung = u"Name 🙂:"_s;
        },
        {warning(field(0), u"„🙂“"_s)});
    row("setting in a windows-1252 page",
        [](OrderFormProject& p, const QString&) {
            p.settings.encoding = u"windows-1252"_s;
            p.settings.edtWaehrung = u"₺"_s;
        },
        {warning(setting(u"edtWaehrung"_s), u"„₺“"_s)});
    row("euro, umlauts and dashes in a windows-1252 page",
        [](OrderFormProject& p, const QString&) {
            p.settings.encoding = u"windows-1252"_s;
            p.settings.edtFormTitel = u"Bestellung – Größe „XL“ für 5 €"_s;
        },
        {});
    row("several characters in a windows-1252 page",
        [](OrderFormProject& p, const QString&) {
            p.settings.encoding = u"windows-1252"_s;
            // The check mark appears twice but is listed once: the message names each distinct
            // character, in the order first seen.
            static_cast<TArtikelField&>(*p.articles[1]).beschreibung =
                u"✓ frisch → ✓ schnell ≈ 2 Tage"_s;
        },
        {warning(article(1), u"Die Zeichen „✓“, „→“ und „≈“ in"_s)});
    // On a UTF-8 page the title may hold any character, yet the next row shows that the mail text
    // is still warned about.
    row("check mark in a UTF-8 page",
        [](OrderFormProject& p, const QString&) { p.settings.edtFormTitel = u"Bestellung ✓"_s; },
        {});
    row("check mark in the mail text of a UTF-8 page",
        [](OrderFormProject& p, const QString&) { p.settings.memoMailtext = u"Danke ✓"_s; },
        {warning(setting(u"memoMailtext"_s), u"E-Mail"_s)});
    // A mandatory field with neither an error text nor a label leaves the customer without a hint,
    // which gives a warning; either text is enough, as the next row shows.
    row("mandatory field without error text or label",
        [](OrderFormProject& p, const QString&) {
            auto& plz = addField<TEinzField>(p, u"plz"_s);
            plz.pflicht = true;
        },
        {warning(field(1), u"„plz“"_s)});
    row("mandatory field with an error text only",
        [](OrderFormProject& p, const QString&) {
            auto& plz = addField<TEinzField>(p, u"plz"_s);
            plz.pflicht = true;
            plz.meldung = u"Bitte die Postleitzahl angeben."_s;
        },
        {});
    // Applies the same rule to a mandatory checkbox list entry; the finding sits on the list.
    row("mandatory checkbox list entry without text",
        [](OrderFormProject& p, const QString&) {
            auto& list = addCheckboxList(p, u"infos"_s, u"agb"_s);
            list.items[0]->beschriftung.clear();
            list.items[0]->pflicht = true;
        },
        {warning(field(1), u"„agb“"_s)});
    // A name of only a space counts as no name.
    row("article without a name",
        [](OrderFormProject& p, const QString&) { addArticle(p, u" "_s, 3.5); },
        {warning(article(2), u"keinen Namen"_s)});
    // A zero price is a warning unless a price selection sets the price, as the next row shows.
    row("article for nothing",
        [](OrderFormProject& p, const QString&) { addArticle(p, u"Probe"_s, 0.0); },
        {warning(article(2), u"„Probe“"_s)});
    row("article priced by its price selection",
        [](OrderFormProject& p, const QString&) {
            auto option = std::make_unique<TSelectPriceOption>();
            option->elements = {{u"250 g"_s, 6.5}, {u"500 g"_s, 12.0}};
            addArticle(p, u"Filterkaffee"_s, 0.0).Options.push_back(std::move(option));
        },
        {});
    // The inputs of options are named by position (b_opt1_0), their captions
    // and choices are values only: words the form or the form-mailer keep
    // for themselves do no harm there.
    row("options captioned and chosen like reserved names",
        [](OrderFormProject& p, const QString&) {
            // Puts reserved words into an input caption, a select caption, its '#'-separated
            // values and price choices; the row expects no finding.
            TArtikelField& cake = addArticle(p, u"Torte"_s, 18.0);
            auto text = std::make_unique<TInputOption>();
            text->beschriftung = u"submit"_s;
            cake.Options.push_back(std::move(text));
            auto select = std::make_unique<TSelectOption>();
            select->beschriftung = u"b_count"_s;
            select->defaultWert = u"action#elements#settings_x"_s;
            cake.Options.push_back(std::move(select));
            auto price = priceChoices({{u"name"_s, 0.0}, {u"admin"_s, 2.5}, {u"reset"_s, 1.0}});
            price->beschriftung = u"length"_s;
            cake.Options.push_back(std::move(price));
        },
        {});
    // A price selection only saves a zero-priced article if its first, preselected choice costs
    // something.
    row("first price choice makes the article free",
        [](OrderFormProject& p, const QString&) {
            addArticle(p, u"Gravur"_s, 0.0)
                .Options.push_back(priceChoices({{u"ohne Text"_s, 0.0}, {u"mit Text"_s, 4.5}}));
        },
        {warning(article(2), u"erste Auswahl „ohne Text“ den Artikel kostenlos"_s)});
    // A surcharge of -30 on a price of 24 can bring the total to -6, which gives a warning.
    row("negative surcharge",
        [](OrderFormProject& p, const QString&) {
            addArticle(p, u"Bohnen, 1 kg"_s, 24.0)
                .Options.push_back(priceChoices({{u"Normal"_s, 0.0}, {u"Aktion"_s, -30.0}}));
        },
        {warning(article(2), u"die Summe kann negativ werden"_s)});
    row("negative price",
        [](OrderFormProject& p, const QString&) { addArticle(p, u"Gutschein"_s, -5.0); },
        {warning(article(2), u"„Gutschein“ hat einen Preis oder Aufpreis unter 0"_s)});
    // The row expects a warning even when the article type marks it as a deliberate choice.
    row("free sample ticked deliberately",
        [](OrderFormProject& p, const QString&) {
            addArticle(p, u"Probe, 50 g"_s, 0.0).artikelTyp = ArticleChoice;
        },
        {warning(article(2), u"„Probe, 50 g“ kostet 0"_s)});
    // A path relative to the form-mailer's host is accepted; a bare file name without scheme or
    // leading slash is not.
    row("thank-you page on the form-mailer's host",
        [](OrderFormProject& p, const QString&) { p.settings.edtDanke = u"/danke.html"_s; }, {});
    row("thank-you page without http",
        [](OrderFormProject& p, const QString&) { p.settings.edtDanke = u"danke.html"_s; },
        {warning(setting(u"edtDanke"_s), u"„danke.html“"_s)});
    // The warning names the page's purpose (captcha, upload) rather than only the setting.
    row("error page without scheme",
        [](OrderFormProject& p, const QString&) {
            p.settings.CaptchaErrorPage = u"www.kaffee-roesterei.de/fehler.html"_s;
        },
        {warning(setting(u"CaptchaErrorPage"_s), u"Captcha"_s)});
    row("error page on ftp",
        [](OrderFormProject& p, const QString&) {
            p.settings.FileErrorPage = u"ftp://kaffee-roesterei.de/fehler.html"_s;
        },
        {warning(setting(u"FileErrorPage"_s), u"Datei-Upload"_s)});
    row("article link without scheme",
        [](OrderFormProject& p, const QString&) {
            static_cast<TArtikelField&>(*p.articles[1]).link = u"www.kaffee-roesterei.de"_s;
        },
        {warning(article(1), u"„www.kaffee-roesterei.de“"_s)});
    // Non-http schemes are accepted for article links, while the ftp error page above is not.
    row("article link to an address",
        [](OrderFormProject& p, const QString&) {
            static_cast<TArtikelField&>(*p.articles[1]).link = u"mailto:info@kaffee.de"_s;
        },
        {});
    // Ten choices pass and eleven warn, so the limit lies between them.
    row("radio buttons, eleven choices",
        [](OrderFormProject& p, const QString&) {
            addField<TRadioField>(p, u"sorte"_s).felder = choices(11);
        },
        {warning(field(1), u"11"_s)});
    row("radio buttons, ten choices",
        [](OrderFormProject& p, const QString&) {
            addField<TRadioField>(p, u"sorte"_s).felder = choices(10);
        },
        {});
    // A start year after the end year gives a warning that quotes the start year.
    row("calendar ending before it starts",
        [](OrderFormProject& p, const QString&) {
            auto& date = addField<TCalField>(p, u"termin"_s);
            date.StartYear = 2031;
            date.EndYear = 2026;
        },
        {warning(field(1), u"2031"_s)});
    // Three or six hex digits, with or without '#', and an empty value are all accepted.
    row("colours of 3 and 6 digits, with and without #, and empty",
        [](OrderFormProject& p, const QString&) {
            p.settings.edtHeaderColor = u"#a0b"_s;
            p.settings.edtTextColor = u"2A7F3B"_s;
            p.settings.edtHGColor = u"#FFFFFF"_s;
            p.settings.CalendarDesign_edtBorderColor = u"000"_s;
            p.settings.edtTabColor.clear();
        },
        {});
    // The quoted value drops a leading '#': "#12345G" is reported as "12345G".
    row("colours that are not 3 or 6 hex digits",
        [](OrderFormProject& p, const QString&) {
            p.settings.edtTabKopfColor = u"CCCC"_s;
            p.settings.colorButtonFontColor = u"#12345G"_s;
            p.settings.CalendarDesign_edtBGColorDay = u"red"_s;
        },
        {warning(setting(u"edtTabKopfColor"_s), u"„CCCC“"_s),
         warning(setting(u"colorButtonFontColor"_s), u"„12345G“"_s),
         warning(setting(u"CalendarDesign_edtBGColorDay"_s), u"„red“"_s)});
    // The finding order is part of the contract: the error comes first even though the warning's
    // setup line runs first.
    row("errors come before warnings",
        [](OrderFormProject& p, const QString&) {
            addArticle(p, u"Probe"_s, 0.0);
            p.settings.edtEMail.clear();
        },
        {error(setting(u"edtEMail"_s), u"Empfängeradresse"_s), warning(article(2), u"„Probe“"_s)});
}

void TestPublishCheck::findings()
{
    QFETCH(int, layout);
    QFETCH(Setup, setup);
    QFETCH(QList<Expected>, expected);

    // A fresh config directory per row, so a scramble key written by one row cannot leak into
    // another.
    const TemporaryConfigDir config;
    OrderFormProject project;
    fillSoundProject(project);
    // The row's change is applied after the sound project is built, so it only adds to or edits
    // that baseline.
    setup(project, config.path());

    const QList<Finding> found = PublishCheck::Run(project, layout);
    QStringList lines;
    for (const Finding& finding : found)
        lines.append(PublishCheck::FormatLine(project, finding));
    // Every formatted finding is shown in each failure message, so a failing row prints everything
    // the check found.
    const QByteArray shown = lines.join(u'\n').toUtf8();
    QVERIFY2(found.size() == expected.size(), shown.constData());
    // Expectations are matched by position, so a right finding in the wrong order fails.
    for (qsizetype i = 0; i < found.size(); ++i) {
        QVERIFY2(found[i].severity == expected[i].severity, shown.constData());
        QVERIFY2(found[i].place == expected[i].place, shown.constData());
        QVERIFY2(found[i].message.contains(expected[i].text), shown.constData());
        // Every finding must carry a fix, even where the row leaves its expected fix empty.
        QVERIFY2(!found[i].fix.isEmpty(), shown.constData());
        QVERIFY2(found[i].fix.contains(expected[i].fix), shown.constData());
    }
}

// The list of names the form-mailer keeps for itself is the file it reads;
// the form-mailer's unit test fills in the same lines the same way.
void TestPublishCheck::everyNameTheFormMailerKeepsIsAnError_data()
{
    QTest::addColumn<QString>("name");
    // The names are read from the file the form-mailer ships, so the test follows that file
    // without a second list.
    QFile list(TZqPlatform::GetProgramFile(u"formmailer/lib/internal-names.txt"_s));
    QVERIFY(list.open(QIODevice::ReadOnly));
    // Blank lines and lines starting with '#' are skipped. Wildcards are turned into concrete
    // names: '*' becomes "wert" and "{n}" becomes "12", so a pattern such as x_* gives x_wert.
    for (const QByteArray& raw : list.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            QTest::newRow(qPrintable(line))
                << QString(line).replace(u"*"_s, u"wert"_s).replace(u"{n}"_s, u"12"_s);
    }
}

void TestPublishCheck::everyNameTheFormMailerKeepsIsAnError()
{
    QFETCH(QString, name);
    const TemporaryConfigDir config;
    OrderFormProject project;
    fillSoundProject(project);
    addField<TEinzField>(project, name);
    const QList<Finding> found = PublishCheck::Run(project, LayoutStandard);
    // Exactly one finding, on the added field at index 1, because the sound project itself
    // contributes none.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].place, field(1));
    QVERIFY2(found[0].message.contains(u"FormMailer für sich behält"_s),
             qPrintable(found[0].message));
}

// The starter project keeps the example addresses the user must replace:
// each one would lose the orders.
void TestPublishCheck::starterProject()
{
    const TemporaryConfigDir config;
    OrderFormProject project;
    // The starter project loads from the data directory; the same three errors must appear for
    // both layouts.
    QVERIFY(LoadProject(project, QStringLiteral(ORDIVO_DATA_DIR "/default.ovx")));
    for (const int layout : {int(LayoutStandard), int(LayoutBootstrap)}) {
        const QList<Finding> found = PublishCheck::Run(project, layout);
        QList<FindingPlace> places;
        for (const Finding& finding : found) {
            QCOMPARE(finding.severity, FindingSeverity::Error);
            places.append(finding.place);
        }
        // Only these three settings, in this order, and all errors; the form-mailer message quotes
        // the example path exactly.
        QCOMPARE(places, (QList<FindingPlace>{setting(u"cboFormMailer"_s), setting(u"edtEMail"_s),
                                              setting(u"edtDanke"_s)}));
        QVERIFY(found[0].message.contains(u"„https://www.example.com/formmail.php“"_s));
    }
}

void TestPublishCheck::linesNamePlaceAndFix()
{
    OrderFormProject project;
    fillSoundProject(project);
    // The line reads: severity word, place in parentheses with the one-based number and name,
    // message, then the fix after "Abhilfe:".
    const Finding duplicate{FindingSeverity::Error, u"Doppelt."_s, field(0), u"Umbenennen."_s};
    QCOMPARE(PublishCheck::FormatLine(project, duplicate),
             u"Fehler (Feld 1 „name“): Doppelt. Abhilfe: Umbenennen."_s);
    // With an empty fix, the "Abhilfe" part is left out entirely.
    const Finding price{FindingSeverity::Warning, u"Gratis."_s, article(1), QString()};
    QCOMPARE(PublishCheck::FormatLine(project, price),
             u"Warnung (Artikel-Zeile 2 „Espresso, 500 g“): Gratis."_s);
    // With an empty place, the parentheses are left out.
    const Finding key{FindingSeverity::Error, u"Schlüssel."_s, {}, u"Eintragen."_s};
    QCOMPARE(PublishCheck::FormatLine(project, key), u"Fehler: Schlüssel. Abhilfe: Eintragen."_s);
    // A setting place shows the setting's label, not its key.
    QCOMPARE(PublishCheck::PlaceText(project, setting(u"cboFormMailer"_s)),
             u"Einstellung „Pfad zum FormMailer“"_s);
}

// Counted as PHP counts a post against max_input_vars.
void TestPublishCheck::postedInputCount_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("count");
    QTest::newRow("text and hidden")
        << u"<input name=a><input type=\"hidden\" name=\"b\" value=\"1\">"_s << 2;
    // Radio buttons count once per name, so r and s give 2; tag and attribute names are
    // case-insensitive.
    QTest::newRow("a radio group once")
        << u"<input type=radio name=r value=1><input type=radio name=r value=2>"
           u"<INPUT TYPE='RADIO' NAME='s'>"_s
        << 2;
    // Every named checkbox counts, checked or not.
    QTest::newRow("every checkbox")
        << u"<input type=checkbox name=c1><input type=checkbox name=c2 checked>"_s << 2;
    // Inputs without a name, disabled inputs, reset, button and file inputs, and type=button
    // buttons all count 0.
    QTest::newRow("what is never posted")
        << u"<input value=ohne><input name=d disabled><input type=reset name=r>"
           u"<input type=button name=b><input type=file name=f><button type=button name=x>"_s
        << 0;
    // Only the clicked submitter is posted, so several submit buttons count once.
    QTest::newRow("one submit button of several")
        << u"<input type=submit name=s1><input type=submit name=s2><button name=s3>"_s << 1;
    // An image button posts two coordinates; since only one submitter is posted, the other submit
    // does not add a third.
    QTest::newRow("an image button sends two")
        << u"<input type=image name=i src=x.png><input type=submit name=s>"_s << 2;
    // A single select gives 1, the multiple select one per option (3), the textarea 1, and the
    // stray option outside a select 0, for a total of 5.
    QTest::newRow("selects and text areas")
        << u"<select name=a><option>1<option>2</select>"
           u"<select name=b multiple><option>1</option><option>2</option><option>3</option></select>"
           u"<option>außerhalb</option><textarea name=t>x</textarea>"_s
        << 5;
    // Inputs inside comments or script text are ignored; only z counts.
    QTest::newRow("comments and scripts")
        << u"<!-- <input name=x> --><script>var s = '<input name=y>';</script><input name=z>"_s
        << 1;
    // A '>' inside a quoted value must not end the tag, or the quoted q would be counted.
    QTest::newRow("a > in a quoted value")
        << u"<input name=\"a\" value=\"x>y <input name=q>\"><input name=b>"_s << 2;
}

void TestPublishCheck::postedInputCount()
{
    QFETCH(QString, form);
    QFETCH(int, count);
    // Wraps each fragment in the form named ZQFORM, the form whose inputs are counted.
    QCOMPARE(PostedInputCount(u"<form name=\"ZQFORM\">"_s + form + u"</form>"_s), count);
}

// The desktop remembers where the project's package went; a page made from
// another state of the project than that package's data is reported.
void TestPublishCheck::packageFromAnotherState()
{
    const TemporaryConfigDir config;
    OrderFormProject project;
    fillSoundProject(project);
    QTemporaryDir package;
    // Writing a package records the project state its data was made from; the check is then run
    // against that folder.
    QCOMPARE(ExportFormMailerPackage(project, package.path(), {}), PackageResult::Written);
    QVERIFY(PublishCheck::Run(project, LayoutStandard, package.path()).isEmpty());

    // Changing the first article's price from 12.9 to 13.5 makes the project differ from the
    // package's data.
    project.GetArticles().front()->preis = 13.5;
    // A single warning that names the folder and whose fix points to the package's data file.
    const QList<Finding> found = PublishCheck::Run(project, LayoutStandard, package.path());
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].severity, FindingSeverity::Warning);
    QVERIFY(found[0].message.contains(package.path()));
    QVERIFY(found[0].fix.contains(u"formmail-daten.php"_s));

    // Rewriting the package data makes the project and package agree again.
    UpdateFormMailerData(project, package.path());
    QVERIFY(PublishCheck::Run(project, LayoutStandard, package.path()).isEmpty());
    // A folder the package is gone from tells nothing.
    QTemporaryDir empty;
    // A folder without a package gives no finding.
    QVERIFY(PublishCheck::Run(project, LayoutStandard, empty.path()).isEmpty());
}

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TestPublishCheck)
#include "tst_publishcheck.moc"
