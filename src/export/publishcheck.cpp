/*
 * Checks an order-form project before it is published and gathers findings: errors and warnings,
 * each with a German message, a place (a field, an article, a setting or none) and a suggested
 * remedy. PublishCheck::Run builds a Checker over the project, the chosen layout and the package
 * folder, and its run() calls the checks in a fixed order. Each check appends to the one shared
 * findings list through error() or warning(). The page build and the package comparison run only
 * when the scramble key can be read. PlaceText and FormatLine turn a finding into one readable
 * line, with setting keys named through settingLabel.
 */
#include "export/publishcheck.h"

#include "common/errors.h"
#include "common/htmlpage.h"
#include "common/color.h"
#include "common/htmltools.h"
#include "common/platform.h"
#include "export/exportfactory.h"
#include "export/fieldgenerator.h"
#include "export/packagefolder.h"
#include "model/choicefields.h"
#include "model/elements.h"
#include "model/textfields.h"
#include "project/orderformproject.h"
#include "project/projectfile.h"
#include "project/scramblekey.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// "„text“", cut around position `at` when the text is long.
QString quoted(const QString& text, qsizetype at = 0)
{
    // At most 40 characters of a long text are shown. The length test and the window both use the
    // raw text, and only the cut piece is simplified.
    constexpr qsizetype room = 40;
    QString shown = text.simplified();
    if (text.size() > room) {
        // The window is centred on `at` and clamped so it never runs past either end. For example,
        // a 100-character text with at = 90 gives from = clamp(70, 0, 60) = 60: a leading "…",
        // characters 60–99, and no trailing "…" because 60 + 40 is not below 100.
        const qsizetype from = std::clamp<qsizetype>(at - room / 2, 0, text.size() - room);
        shown = (from > 0 ? u"…"_s : QString()) + text.mid(from, room).simplified() +
                (from + room < text.size() ? u"…"_s : QString());
    }
    return u"„"_s + shown + u"“"_s;
}

// The page's scripts reach an input as "document.ZQFORM.<name>".
bool isScriptName(const QString& name)
{
    // Only ASCII letters, digits and "_" are allowed, with no leading digit. "kunde_1" passes,
    // while "1kunde", "straße" and "plz-nr" fail.
    static const QRegularExpression identifier(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return identifier.match(name).hasMatch();
}

bool hasScheme(const QString& address, std::initializer_list<QStringView> schemes)
{
    // The address is trimmed and parsed strictly. Anything QUrl rejects in strict mode counts as
    // no address of any scheme.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    for (QStringView wanted : schemes) {
        if (scheme != wanted)
            continue;
        return scheme == u"mailto" ? !url.path().isEmpty() : !url.host().isEmpty();
    }
    return false;
}

bool isWebAddress(const QString& address)
{
    // Unlike the article link check, mailto does not count here: the pages after sending must be
    // places a browser can open.
    return hasScheme(address, {u"http", u"https"});
}

// The host of a web address or the domain of a mail address, lower case.
QString hostOf(const QString& address)
{
    const QString text = address.trimmed();
    if (const qsizetype at = text.lastIndexOf(u'@'); at >= 0 && !text.contains(u'/'))
        return text.mid(at + 1).toLower();
    // Without a scheme, QUrl usually sees no host (for example "shop.de/x"). The whole lowercased
    // text is then used, so a bare domain is still compared.
    const QString host = QUrl(text).host().toLower();
    return host.isEmpty() ? text.toLower() : host;
}

// The domain reserved for examples that the address lies in (example.com,
// example.org, example.net and the top-level names example, test and
// invalid); empty for any other address. Nobody reads mail there, and no
// form-mailer runs there.
QString exampleDomain(const QString& address)
{
    const QString host = hostOf(address);
    for (const QString& domain : {u"example.com"_s, u"example.org"_s, u"example.net"_s}) {
        // The leading dot makes this an exact domain or a subdomain of it. "shop.example.com"
        // matches, while "myexample.com" does not.
        if (host == domain || host.endsWith(u'.' + domain))
            return domain;
    }
    for (const QString& top : {u"example"_s, u"test"_s, u"invalid"_s}) {
        // For a top-level name, the result carries a leading dot so the message reads as a domain
        // ending. For example, "danke.shop.test" gives ".test".
        if (host == top || host.endsWith(u'.' + top))
            return u'.' + top;
    }
    return {};
}

bool isExampleAddress(const QString& address)
{
    return !exampleDomain(address).isEmpty();
}

// A single mail address as the form-mailer's mail library accepts it; a
// domain with umlauts counts in its ASCII form.
bool isMailAddress(const QString& text)
{
    // The local part is one or more runs of letters, digits and the listed specials, joined by
    // single dots. A leading, trailing or doubled dot therefore fails.
    static const QRegularExpression local(
        u"^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*$"_s);
    // The domain needs at least two labels. Each label is 1–63 characters, with no hyphen at
    // either end, and the last label starts with a letter. So "shop.de" passes, and "localhost"
    // and "shop.de." fail.
    static const QRegularExpression domain(
        u"^([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\.)+[A-Za-z]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"_s);
    const QString address = text.trimmed();
    // The last "@" splits the address. A position of 0 or below rejects both a missing "@" and an
    // empty local part, as in "@shop.de".
    const qsizetype at = address.lastIndexOf(u'@');
    if (at <= 0)
        return false;
    // A domain with non-ASCII letters is turned into its IDNA "xn--" form before the domain test,
    // so an umlaut domain is judged like any ASCII one.
    const QString ascii = QString::fromLatin1(QUrl::toAce(address.mid(at + 1)));
    return local.match(address.left(at)).hasMatch() && domain.match(ascii).hasMatch();
}

// The addresses the starter project comes with, which every new project
// starts from; read once from the program directory.
const QStringList& starterValues()
{
    // The lambda runs once per program run. If default.ovx cannot be loaded, the list stays empty
    // and no value counts as a starter value.
    static const QStringList values = [] {
        OrderFormProject starter;
        QStringList list;
        if (!LoadProject(starter, TZqPlatform::GetProgramFile(u"default.ovx"_s)))
            return list;
        const FormSettings& s = starter.settings;
        // Only the recipient, thank-you, error-page and form-mailer settings are gathered. Each is
        // trimmed, and blank ones are left out, so an empty setting never matches.
        for (const QString* value :
             {&s.edtEMail, &s.edtEMail1, &s.edtEMail2, &s.edtDanke, &s.IPErrorPage,
              &s.FileErrorPage, &s.CaptchaErrorPage, &s.cboFormMailer})
            if (!value->trimmed().isEmpty())
                list.append(value->trimmed());
        return list;
    }();
    return values;
}

bool isStarterValue(const QString& value)
{
    return starterValues().contains(value.trimmed(), Qt::CaseInsensitive);
}

// The names the form-mailer keeps for itself, from the list it reads too:
// one expression, "*" any text, "{n}" a number. Invalid when the list cannot
// be read.
const QRegularExpression& formMailerNames()
{
    // The file is read once per program run. If it cannot be opened, the result is built from "(",
    // an unbalanced pattern that QRegularExpression reports as invalid. checkReservedNames tests
    // for exactly that.
    static const QRegularExpression names = [] {
        QFile file(TZqPlatform::GetProgramFile(u"formmailer/lib/internal-names.txt"_s));
        if (!file.open(QIODevice::ReadOnly))
            return QRegularExpression(u"("_s);
        QStringList patterns;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            // Blank lines and lines starting with "#" are skipped. Each remaining line is escaped,
            // then the escaped "*" becomes ".*" and the escaped "{n}" becomes "[0-9]+". A line
            // "feld{n}" thus matches "feld12" but not "feld" or "feldx".
            if (!line.isEmpty() && !line.startsWith(u'#'))
                patterns.append(QRegularExpression::escape(line)
                                    .replace(u"\\*"_s, u".*"_s)
                                    .replace(u"\\{n\\}"_s, u"[0-9]+"_s));
        }
        // The alternation is anchored at both ends, so the whole name must match one line. With no
        // pattern lines, the result "^(?:)$" matches only the empty name, and empty names are
        // skipped before the test.
        return QRegularExpression(u"^(?:"_s + patterns.join(u'|') + u")$"_s,
                                  QRegularExpression::DotMatchesEverythingOption);
    }();
    return names;
}

// Names that an input of the form takes from the form itself: the form's own
// members, which its input shadows, and what the page's inline handlers call,
// which they look up on the form first.
bool shadowsFormMember(const QString& name)
{
    // Names are compared case-sensitively, as script members are looked up. "submit" shadows, but
    // "Submit" does not.
    static const QStringList members = {
        // The form's own members.
        u"acceptCharset"_s,
        u"action"_s,
        u"autocomplete"_s,
        u"checkValidity"_s,
        u"elements"_s,
        u"encoding"_s,
        u"enctype"_s,
        u"length"_s,
        u"method"_s,
        // Not `name`: an input called so hides form.name, but nothing reads that; the page
        // finds its form by attribute (getAttribute("name"), document.forms['ZQFORM']).
        u"noValidate"_s,
        u"rel"_s,
        u"relList"_s,
        u"reportValidity"_s,
        u"requestSubmit"_s,
        u"reset"_s,
        u"submit"_s,
        u"target"_s,
        // What the handlers of the form and its inputs call.
        u"chkFormular"_s,
        u"saveCookies"_s,
        u"preisUpdateArt"_s,
        u"window"_s,
        u"document"_s,
    };
    return members.contains(name);
}

// A field's or an entry's name as the page uses it.
struct PageName
{
    // The name written into the page's input, which may be empty.
    QString name;
    // The German phrase naming the field or entry, such as "Feld 3 „plz“". Messages build on it,
    // so it starts in lower case for entries.
    QString what; // for the messages
    // The index into project.fields. For a checkbox-list entry it is the index of its list, so
    // findings point to the list.
    int field;
};

// Names come in field order, with each checkbox list contributing one name per entry instead of
// its own. A list's entries all share the list's field index.
QList<PageName> pageNames(const OrderFormProject& project)
{
    QList<PageName> names;
    for (int i = 0; i < int(project.fields.size()); ++i) {
        const TFormField& field = *project.fields[i];
        // An intermediate text has no input, and a checkbox list's inputs
        // are its entries.
        if (field.kind() == FieldKind::IntermediateText)
            continue;
        // Field numbers in messages count from 1, so index 2 is "Feld 3".
        const QString place = u"Feld %1"_s.arg(i + 1);
        if (field.kind() != FieldKind::CheckBoxList) {
            names.append(
                {field.name, field.name.isEmpty() ? place : place + u' ' + quoted(field.name), i});
            continue;
        }
        // The list's own name only labels its entries. It never enters the result as a page name,
        // so it is neither checked for duplicates nor for reserved words.
        const QString list = place + u' ' + quoted(field.name);
        for (const auto& item : static_cast<const TCheckBoxList&>(field).items)
            names.append({item->name,
                          item->name.isEmpty() ? u"ein Eintrag der Checkbox-Liste "_s + list
                                               : u"der Eintrag "_s + quoted(item->name) +
                                                     u" der Checkbox-Liste "_s + list,
                          i});
    }
    return names;
}

// Declared here because Checker's messages use it, while the label table stands after the class.
QString settingLabel(const QString& key);

// Holds references to the project and its settings, and collects findings in one list. It is used
// once: PublishCheck::Run builds a new Checker for each run, so the list starts empty.
class Checker
{
public:
    Checker(const OrderFormProject& project, int layout, const QString& packageDir)
        : project(project), settings(project.settings), layout(layout), packageDir(packageDir)
    {
    }

    // The checks run in a fixed order, and findings appear in that order within each severity.
    QList<Finding> run()
    {
        checkNames();
        checkReservedNames();
        checkMail();
        checkRecipients();
        checkExampleValues();
        checkTemplate();
        // The export needs the key too: with a broken key its failure would
        // only say the same again.
        if (checkScrambleKey()) {
            checkPage();
            checkPackage();
        }
        checkCharacters();
        checkFields();
        checkArticles();
        checkPrices();
        checkAddresses();
        checkColors();
        // The stable partition moves errors ahead of warnings, and each group keeps the order the
        // checks produced. For example, [W1, E1, W2, E2] becomes [E1, E2, W1, W2].
        std::stable_partition(findings.begin(), findings.end(), [](const Finding& f) {
            return f.severity == FindingSeverity::Error;
        });
        return findings;
    }

private:
    // Every finding goes through this or warning(). Nothing is removed or merged, so one setting
    // can collect several findings.
    void error(const QString& message, const FindingPlace& place, const QString& fix)
    {
        findings.append({FindingSeverity::Error, message, place, fix});
    }
    void warning(const QString& message, const FindingPlace& place, const QString& fix)
    {
        findings.append({FindingSeverity::Warning, message, place, fix});
    }

    void checkNames()
    {
        // Maps each name to the phrase of its first holder, so a duplicate's message names the
        // earlier field. Keys are case-sensitive, so "plz" and "PLZ" do not clash.
        QHash<QString, QString> seen;
        for (const PageName& entry : pageNames(project)) {
            // An empty name gets its own error and is not recorded, so two nameless inputs are not
            // also reported as duplicates.
            if (entry.name.isEmpty()) {
                error(upperFirst(entry.what) + u" hat keinen Namen: die Seite kann den Wert "
                                               u"weder prüfen noch senden."_s,
                      FindingPlace::field(entry.field), nameFix());
                continue;
            }
            // An unusable script name is reported, but the name still goes on to the duplicate
            // test. One name can therefore get two errors.
            if (!isScriptName(entry.name))
                error(u"Der Name "_s + quoted(entry.name) +
                          u" ist kein Name, den die Skripte der Seite ansprechen können: dann "
                          u"funktionieren die Prüfungen der Seite nicht, und Bestellungen kommen "
                          u"ungeprüft an."_s,
                      FindingPlace::field(entry.field), nameFix());
            // For example, if fields 1 and 4 are both called "plz", field 4 gets an error saying
            // it is named like "Feld 1 „plz“". The first holder gets no finding.
            const auto first = seen.constFind(entry.name);
            if (first == seen.cend()) {
                seen.insert(entry.name, entry.what);
                continue;
            }
            error(upperFirst(entry.what) + u" heißt wie "_s + *first +
                      u": die Seite hat dann zwei Eingaben dieses Namens, der FormMailer "
                      u"bekommt nur einen Wert und die Prüfung trifft das falsche Feld."_s,
                  FindingPlace::field(entry.field),
                  u"Jedem Feld und jedem Eintrag einer Checkbox-Liste einen eigenen Namen "
                  u"geben."_s);
        }
    }

    // A name the form-mailer keeps for itself loses the customer's value (or
    // is read as the form-mailer's own setting); a name of the form's own
    // members breaks the form's scripts. A dropdown named admin, admin1 or
    // admin2 is the customer's choice of recipient, as intended.
    void checkReservedNames()
    {
        const QRegularExpression& internal = formMailerNames();
        // The list could not be read (see formMailerNames). A single error without a place is
        // given, and no name is tested against either list.
        if (!internal.isValid()) {
            error(u"Die Liste der Namen, die der FormMailer für sich behält, fehlt im "
                  u"Programmverzeichnis: "_s +
                      TZqPlatform::GetProgramFile(u"formmailer/lib/internal-names.txt"_s),
                  {}, u"Ordivo neu installieren."_s);
            return;
        }
        for (const PageName& entry : pageNames(project)) {
            if (entry.name.isEmpty())
                continue;
            const TFormField& field = *project.fields[entry.field];
            // Only the dropdown field itself qualifies. A checkbox entry named "admin" has a
            // different field kind and name, so it is still reported.
            const bool recipientChoice =
                field.kind() == FieldKind::DropDown && field.name == entry.name &&
                (entry.name == u"admin" || entry.name == u"admin1" || entry.name == u"admin2");
            // The form-mailer's list is tested first. A name on both lists gets only the
            // form-mailer error.
            if (internal.match(entry.name).hasMatch() && !recipientChoice)
                error(upperFirst(entry.what) +
                          u" trägt einen Namen, den der FormMailer für sich behält: der Wert "
                          u"fehlt in der Bestellmail oder verstellt den Versand."_s,
                      FindingPlace::field(entry.field), reservedNameFix());
            else if (shadowsFormMember(entry.name))
                error(upperFirst(entry.what) +
                          u" heißt wie ein Teil des Formulars selbst: die Eingabe verdeckt ihn, "
                          u"und Prüfung, Summen oder Absenden der Seite versagen."_s,
                      FindingPlace::field(entry.field), reservedNameFix());
        }
    }

    static QString reservedNameFix()
    {
        return u"Einen eigenen Namen wählen, z. B. mit einem Wort der Seite wie „kunde_“ "
               u"davor."_s;
    }

    static QString upperFirst(QString text)
    {
        // The "what" phrases can start in lower case ("ein Eintrag …", "der Eintrag …"), and they
        // open a sentence here.
        if (!text.isEmpty())
            text[0] = text[0].toUpper();
        return text;
    }

    static QString nameFix()
    {
        return u"Nur die Buchstaben A–Z und a–z, Ziffern und „_“ verwenden und nicht mit "
               u"einer Ziffer beginnen."_s;
    }

    void checkMail()
    {
        // A dropdown named admin, admin1 or admin2 lets the customer choose the recipient. With
        // one, no fixed recipient address is required.
        bool recipientChoice = false;
        for (const auto& field : project.fields)
            recipientChoice =
                recipientChoice ||
                (field->kind() == FieldKind::DropDown &&
                 (field->name == u"admin" || field->name == u"admin1" || field->name == u"admin2"));
        // Only the case where all three recipients are blank (after trimming) and no recipient
        // dropdown exists is an error. Malformed addresses are left to checkRecipients.
        if (settings.edtEMail.trimmed().isEmpty() && settings.edtEMail1.trimmed().isEmpty() &&
            settings.edtEMail2.trimmed().isEmpty() && !recipientChoice)
            error(u"Es ist keine Empfängeradresse eingetragen: die Bestellungen kommen "
                  u"nirgends an."_s,
                  FindingPlace::setting(u"edtEMail"_s),
                  u"Unter „Einstellungen“ bei „Empfänger 1“ die eigene E-Mail-Adresse "
                  u"eintragen."_s);

        const QString formMailer = settings.cboFormMailer.trimmed();
        const QString formMailerFix =
            u"Unter „Einstellungen“ die Adresse des eigenen FormMailer-Skripts eintragen "
            u"und mit „Link testen“ prüfen."_s;
        // With no form-mailer, a switched-on captcha cannot work either, so a second error is
        // added for it.
        if (formMailer.isEmpty()) {
            error(u"Es ist kein FormMailer eingetragen: das Formular kann nicht abgeschickt "
                  u"werden."_s,
                  FindingPlace::setting(u"cboFormMailer"_s), formMailerFix);
            if (settings.chkCaptcha)
                error(u"Der Spamschutz (Captcha) ist eingeschaltet, aber es gibt keinen "
                      u"FormMailer, der das Bild liefert und den Code prüft."_s,
                      FindingPlace::setting(u"chkCaptcha"_s),
                      u"Einen FormMailer eintragen oder den Spamschutz ausschalten."_s);
        } else if (isExampleAddress(formMailer) || isStarterValue(formMailer)) {
            // A form-mailer address is rejected if it lies on a reserved example domain or equals
            // a starter value. A starter value is matched case-insensitively.
            error(u"Der FormMailer "_s + quoted(formMailer) +
                      u" ist noch eine Beispieladresse: dort nimmt niemand die Bestellungen "
                      u"an."_s,
                  FindingPlace::setting(u"cboFormMailer"_s), formMailerFix);
        }
    }

    // A recipient the form-mailer cannot send to loses every order.
    void checkRecipients()
    {
        // Each entry pairs a setting with the key that places the finding.
        const std::pair<const QString*, const char16_t*> recipients[] = {
            {&settings.edtEMail, u"edtEMail"},
            {&settings.edtEMail1, u"edtEMail1"},
            {&settings.edtEMail2, u"edtEMail2"},
        };
        for (const auto& [value, key] : recipients) {
            // A blank recipient is skipped here. Whether any recipient exists at all is decided in
            // checkMail.
            if (value->trimmed().isEmpty() || isMailAddress(*value))
                continue;
            error(u"Der Empfänger "_s + quoted(*value) +
                      u" ist keine gültige E-Mail-Adresse: der FormMailer kann keine Bestellung "
                      u"dorthin schicken."_s,
                  FindingPlace::setting(QString::fromUtf16(key)),
                  u"Unter „Einstellungen“ eine vollständige Adresse wie "
                  u"bestellung@ihre-seite.de eintragen."_s);
        }
    }

    // Values of the starter project left in place, and addresses at a domain
    // reserved for examples: orders go to nobody, or the customer lands on a
    // page that is not there. The form-mailer's address is checked with the
    // other mail settings.
    void checkExampleValues()
    {
        // Each entry pairs a setting, its key, and the consequence clause that ends the message.
        const struct
        {
            const QString* value;
            const char16_t* key;
            const char16_t* consequence;
        } values[] = {
            {&settings.edtEMail, u"edtEMail",
             u"die Bestellungen gehen an eine Adresse, die niemand liest"},
            {&settings.edtEMail1, u"edtEMail1",
             u"die Bestellungen gehen an eine Adresse, die niemand liest"},
            {&settings.edtEMail2, u"edtEMail2",
             u"die Bestellungen gehen an eine Adresse, die niemand liest"},
            {&settings.edtDanke, u"edtDanke",
             u"nach dem Absenden landet der Kunde auf einer fremden Seite und hält die Bestellung "
             u"für gescheitert"},
            {&settings.IPErrorPage, u"IPErrorPage",
             u"der Kunde landet bei einer Sperre auf einer fremden Seite"},
            {&settings.FileErrorPage, u"FileErrorPage",
             u"der Kunde landet bei einem abgelehnten Upload auf einer fremden Seite"},
            {&settings.CaptchaErrorPage, u"CaptchaErrorPage",
             u"der Kunde landet bei einem falschen Code auf einer fremden Seite"},
        };
        for (const auto& entry : values) {
            const QString key = QString::fromUtf16(entry.key);
            if (entry.value->trimmed().isEmpty())
                continue;
            const QString what = settingLabel(key) + u' ' + quoted(*entry.value);
            const QString fix =
                u"Unter „"_s + settingLabel(key) + u"“ die eigene Adresse eintragen."_s;
            // The starter value is tested first, so a starter address on an example domain gets
            // only the starter message. Each setting gets at most one finding here.
            if (isStarterValue(*entry.value))
                error(what + u" ist noch der Beispielwert des Startprojekts: "_s +
                          QString::fromUtf16(entry.consequence) + u'.',
                      FindingPlace::setting(key), fix);
            else if (const QString domain = exampleDomain(*entry.value); !domain.isEmpty())
                error(what + u" liegt auf „"_s + domain +
                          u"“, einer nur für Beispiele reservierten Domain: "_s +
                          QString::fromUtf16(entry.consequence) + u'.',
                      FindingPlace::setting(key), fix);
        }
    }

    static QString templateFix()
    {
        return u"In „Erweiterte Einstellungen“ die Vorlage ergänzen oder „Standard "
               u"wiederherstellen“ wählen."_s;
    }

    static QString layoutFix()
    {
        return u"Layout unter „Design / CSS“ umstellen oder die Vorlage zurücksetzen."_s;
    }

    // The template the page is made from: the project's own or the layout's file.
    void checkTemplate()
    {
        // A non-empty project template is used as it stands. Only an empty one falls back to the
        // layout's shipped file.
        const bool own = !settings.HtmlTemplate.isEmpty();
        const FindingPlace place = FindingPlace::setting(u"HtmlTemplate"_s);
        QString text = settings.HtmlTemplate;
        if (!own) {
            try {
                text = TZqPlatform::LoadProgramFile(
                    layout == LayoutBootstrap ? u"template_bootstrap.htm"_s : u"template.htm"_s);
            } catch (const Exception&) {
                // A missing shipped template is not reported here, so one missing file does not
                // give two findings.
                return; // the page build says so
            }
        }
        // The two tests are asymmetric. With Bootstrap chosen, any template not detected as
        // Bootstrap is a mismatch. With Standard chosen, only a template detected as Bootstrap is.
        if (own && layout == LayoutBootstrap && TExportFactory::TemplateLayout(text) != LayoutBootstrap)
            error(u"Das Layout ist Bootstrap, die eigene Seitenvorlage ist aber eine "
                  u"Standard-Vorlage: Zeilen und Datumsauswahl passen nicht zur Seite."_s,
                  place, layoutFix());
        if (own && layout == LayoutStandard && TExportFactory::TemplateLayout(text) == LayoutBootstrap)
            error(u"Das Layout ist Standard, die eigene Seitenvorlage ist aber eine "
                  u"Bootstrap-Vorlage: Zeilen und Datumsauswahl passen nicht zur Seite."_s,
                  place, layoutFix());

        const bool articles = !project.articles.empty();
        // Each row is a placeholder, the phrase for what is lost without it, whether that phrase
        // takes the plural verb, and whether this project needs it. For example, a project with
        // fields but no articles and no captcha requires only FORMMAIL, JSCRIPT and FIELDS.
        const struct
        {
            const char16_t* placeholder;
            const char16_t* purpose;
            bool plural;
            bool needed;
        } needs[] = {
            {u"<!-- FORMMAIL -->", u"die Adresse, an die das Formular sendet", false, true},
            {u"<!-- JSCRIPT -->", u"die Prüfung der Pflichtfelder chkFormular()", false, true},
            {u"<!-- FIELDS -->", u"die Formularfelder", true, !project.fields.empty()},
            {u"<!-- BESTELLFELDER -->", u"die Bestellzeilen", true, articles},
            {u"<!-- ARTIKELDATEN -->", u"die Artikeldaten für den FormMailer", true, articles},
            {u"<!-- JSFIELDS -->", u"die Berechnung der Zeilensummen", false, articles},
            {u"<!-- GESAMTKOSTEN -->", u"die Berechnung der Gesamtsumme", false, articles},
            // Without the code's input the form-mailer refuses every order.
            {u"<!-- CAPTCHA -->", u"das Eingabefeld des Sicherheitscodes (Captcha)", false,
             settings.chkCaptcha},
        };
        for (const auto& need : needs) {
            const QString placeholder = QString::fromUtf16(need.placeholder);
            // The search is exact and case-sensitive, spaces included. "<!--FIELDS-->" does not
            // satisfy "<!-- FIELDS -->".
            if (need.needed && !text.contains(placeholder))
                error(u"Die Seitenvorlage enthält den Platzhalter "_s + placeholder +
                          u" nicht: "_s + QString::fromUtf16(need.purpose) +
                          (need.plural ? u" fehlen auf der Seite."_s : u" fehlt auf der Seite."_s),
                      place, templateFix());
        }
    }

    void checkPage()
    {
        QString page;
        try {
            // The full page is built as it would be exported. Any Exception becomes one error
            // without a place, and the page checks below are skipped.
            page = TExportFactory::GetHtml(project, layout);
        } catch (const Exception& e) {
            error(u"Die Seite lässt sich nicht erzeugen: "_s + e.message(), {},
                  u"Die fehlende Datei wiederherstellen (Ordivo neu installieren)."_s);
            return;
        }
        const FindingPlace place = FindingPlace::setting(u"HtmlTemplate"_s);
        // This looks for a <form> tag whose name attribute is ZQFORM, quoted or not, in any letter
        // case. The \b after ZQFORM keeps "ZQFORM2" from matching.
        static const QRegularExpression form(u"<form\\b[^>]*\\bname\\s*=\\s*[\"']?ZQFORM\\b"_s,
                                             QRegularExpression::CaseInsensitiveOption);
        if (!form.match(page).hasMatch())
            error(u"Die Seite enthält kein Formular mit dem Namen „ZQFORM“: die Skripte "
                  u"finden keine Eingabe und nichts kann abgeschickt werden."_s,
                  place, templateFix());
        // The submit-button check needs the built page, so it runs only from here.
        checkSubmitButton(page, place);
        static const QRegularExpression checkCall(
            u"\\bonsubmit\\s*=\\s*[\"'][^\"']*\\bchkFormular\\s*\\("_s,
            QRegularExpression::CaseInsensitiveOption);
        // The missing-call error is given only when the page defines chkFormular(). The call may
        // sit anywhere inside a quoted onsubmit attribute, such as "return chkFormular()".
        if (page.contains(u"function chkFormular()"_s) && !checkCall.match(page).hasMatch())
            error(u"Das Formular ruft chkFormular() beim Absenden nicht auf: die "
                  u"Pflichtfelder werden nie geprüft."_s,
                  place, templateFix());
        // PHP drops every input past its limit, and with them the end of the order.
        const int inputs = PostedInputCount(page);
        // The number is formatted in German, so 1500 inputs read "1.500".
        if (inputs > PublishCheck::MaxPostedInputs)
            warning(u"Die Seite schickt bis zu "_s + QLocale(QLocale::German).toString(inputs) +
                        u" Eingaben, mehr als die "_s +
                        QLocale(QLocale::German).toString(PublishCheck::MaxPostedInputs) +
                        u", die PHP bei vielen Webhostern annimmt (max_input_vars): dort "
                        u"weist der FormMailer solche Bestellungen ab."_s,
                    {},
                    u"Mit „Link testen“ die Grenze des Webhosters prüfen und sie, wo nötig, "
                    u"beim Webhoster erhöhen lassen, oder das Angebot auf mehrere Seiten "
                    u"verteilen."_s);
    }

    // The package this project's form-mailer package was last written to.
    void checkPackage()
    {
        // No package folder was given, so there is nothing to compare.
        if (packageDir.isEmpty())
            return;
        const QString written = PackageFingerprint(packageDir);
        // No warning is given when the folder has no data file or the file holds no fingerprint. A
        // fingerprint equal to the project's current one means the package is up to date.
        if (written.isEmpty() || written == FormMailerFingerprint(project))
            return;
        warning(u"Das Projekt wurde geändert, seit das FormMailer-Paket in "_s +
                    quoted(QDir::toNativeSeparators(packageDir)) +
                    u" geschrieben wurde: der FormMailer weist Bestellungen dieser Seite ab."_s,
                {},
                u"Das FormMailer-Paket neu exportieren (oder beim HTML-Export die "
                u"Datendatei aktualisieren lassen) und formmail-daten.php hochladen."_s);
    }

    // Without a button of type submit (or a plain <button>) the customer has
    // nothing to send the form with.
    void checkSubmitButton(const QString& page, const FindingPlace& place)
    {
        // A submit or image input counts, or any <button> without type button or reset, since a
        // button with no type sends the form. `<button class="x">` matches; `<button
        // type="reset">` does not.
        static const QRegularExpression submit(
            u"<input\\b[^>]*\\btype\\s*=\\s*[\"']?(submit|image)\\b|"
            u"<button\\b(?![^>]*\\btype\\s*=\\s*[\"']?(button|reset)\\b)"_s,
            QRegularExpression::CaseInsensitiveOption);
        // This test is independent of the ZQFORM check: a button outside the form still satisfies
        // it.
        if (!submit.match(page).hasMatch())
            error(u"Die Seite hat keine Schaltfläche zum Absenden: der Kunde kann die "
                  u"Bestellung nicht abschicken."_s,
                  place,
                  u"In „Erweiterte Einstellungen“ in der Vorlage "
                  u"<input type=\"submit\" name=\"submit\" value=\"<!-- SENDBUTTON -->\"> "
                  u"ergänzen oder „Standard wiederherstellen“ wählen."_s);
    }

    bool checkScrambleKey()
    {
        try {
            // ScrambleKey() is called only to see whether it throws. Its value is not needed here.
            ScrambleKey();
            return true;
        } catch (const Exception& e) {
            const QString file = TZqPlatform::GetConfigFile(u"formmailer.ini"_s);
            // The exception's own message becomes the finding. The remedy names the configuration
            // file under the platform's config directory.
            error(e.message(), {},
                  u"In "_s + file +
                      u" unter [FormMailer] den Schlüssel des FormMailer-Skripts eintragen, "
                      u"z. B. ScrambleKey=0x5A."_s);
            return false;
        }
    }

    // Characters the code page lacks become "?" in the written page, and
    // always in the mail text, which goes out in windows-1252.
    void checkCharacters()
    {
        // The mail text is always checked. Page texts are checked only when the page is written in
        // an encoding other than UTF-8.
        const bool wholePage = !IsUtf8Encoding(settings.encoding);
        const QString pageFix =
            u"Das Zeichen ersetzen oder in „Erweiterte Einstellungen“ die Kodierung utf-8 "
            u"wählen."_s;
        // Returns true when it reported a warning. checkTexts uses that to stop at the first
        // reported text of a field or article, so each one gets at most one such warning.
        const auto check = [&](const QString& text, const FindingPlace& place, const QString& where,
                               const QString& fix) {
            const qsizetype first = FirstNonWindows1252(text);
            if (first < 0)
                return false;
            QStringList characters;
            // Walks every character outside windows-1252 from the first one on. A surrogate pair
            // is taken as one character, and each distinct character is listed once.
            for (qsizetype at = first; at >= 0;) {
                const qsizetype length = text.at(at).isHighSurrogate() ? 2 : 1;
                const QString character = u"„"_s + text.mid(at, length) + u"“"_s;
                if (!characters.contains(character))
                    characters.append(character);
                // The search continues in the rest of the text, and its result counts from the
                // start of that rest. For example, in "ä✓x✓" the first hit is at 1, and the rest
                // "x✓" gives 1, so the next is at 1 + 1 + 1 = 3; the repeated "✓" is listed only
                // once.
                const qsizetype next = FirstNonWindows1252(QStringView(text).mid(at + length));
                at = next < 0 ? -1 : at + length + next;
            }
            const bool one = characters.size() == 1;
            // Three characters read as "„a“, „b“ und „c“"; one reads just "„a“".
            const QString listed = one ? characters.first()
                                       : characters.mid(0, characters.size() - 1).join(u", "_s) +
                                             u" und "_s + characters.last();
            // The excerpt is cut around the first offending character, so it is visible even in a
            // long text.
            warning((one ? u"Das Zeichen "_s : u"Die Zeichen "_s) + listed + u" in "_s +
                        quoted(text, first) + u" gibt es in windows-1252 nicht: "_s + where +
                        (one ? u" steht dafür „?“."_s : u" steht für jedes „?“."_s),
                    place, fix);
            return true;
        };

        check(settings.memoMailtext, FindingPlace::setting(u"memoMailtext"_s),
              u"in der E-Mail, die immer in windows-1252 geht,"_s,
              u"Das Zeichen im Mailtext ersetzen."_s);
        if (!wholePage)
            return;
        // Only plain string settings are covered (get_if drops the others). Keys that stay in the
        // project file, the export file name and the mail text (already checked) are skipped.
        for (const SettingInfo& info : StoredSettings()) {
            const auto* member = std::get_if<QString FormSettings::*>(&info.member);
            const QString key = QString::fromLatin1(info.key);
            // Kept in the project file only, or checked above.
            if (!member || key.startsWith(u"ProjectSettings_"_s) || key == u"HTMLExportFileName" ||
                key == u"memoMailtext")
                continue;
            check(settings.*(*member), FindingPlace::setting(key), u"auf der Seite"_s, pageFix);
        }
        for (int i = 0; i < int(project.fields.size()); ++i) {
            // Saving each field to a temporary XML document reaches every stored text of every
            // field kind, without listing their members here.
            pugi::xml_document document;
            project.fields[i]->SaveToXml(document.append_child("forms"));
            checkTexts(document, [&](const QString& text) {
                return check(text, FindingPlace::field(i), u"auf der Seite"_s, pageFix);
            });
        }
        for (int i = 0; i < int(project.articles.size()); ++i) {
            pugi::xml_document document;
            const ArticleEntry& entry = *project.articles[i];
            // Text rows and articles are written through their own routines, so each kind's stored
            // texts are covered.
            if (entry.isTextRow())
                static_cast<const TTextArticle&>(entry).SaveToXml(document.append_child("row"));
            else
                WriteArticleElement(document.append_child("article"),
                                    static_cast<const TArtikelField&>(entry));
            checkTexts(document, [&](const QString& text) {
                return check(text, FindingPlace::article(i), u"auf der Seite"_s, pageFix);
            });
        }
    }

    // Calls `check` with every text of the document until one is reported.
    // Names of fields and entries are left to the name check.
    template <class Check> static void checkTexts(pugi::xml_document& document, Check check)
    {
        // Adapts `check` to pugixml's tree walk. It keeps a reference to the caller's check, which
        // outlives the traversal.
        struct Walker : pugi::xml_tree_walker
        {
            Check& check;
            explicit Walker(Check& c) : check(c) {}
            bool for_each(pugi::xml_node& node) override
            {
                // Only text content is checked; elements and attributes are passed over.
                if (node.type() != pugi::node_pcdata)
                    return true;
                const pugi::xml_node property = node.parent();
                // The field's own name (a "name" element directly under the "forms" root) is
                // skipped. Any other "name" element is checked like other text.
                if (std::string_view(property.name()) == "name" &&
                    std::string_view(property.parent().name()) == "forms")
                    return true;
                // for_each returning false ends the traversal, so the first reported text stops
                // the walk for this document.
                return !check(QString::fromUtf8(node.value()));
            }
        } walker(check);
        document.traverse(walker);
    }

    void checkFields()
    {
        for (int i = 0; i < int(project.fields.size()); ++i) {
            const TFormField& field = *project.fields[i];
            // A checkbox list is checked itself, and then each of its entries, since an entry can
            // be mandatory on its own.
            checkMandatoryText(field, field, i);
            if (field.kind() == FieldKind::CheckBoxList)
                for (const auto& item : static_cast<const TCheckBoxList&>(field).items)
                    checkMandatoryText(*item, field, i);
            if (field.kind() == FieldKind::Calendar) {
                const auto& calendar = static_cast<const TCalField&>(field);
                // Only the order of the years is checked, not their range.
                if (calendar.StartYear > calendar.EndYear)
                    warning(u"Beim Kalenderfeld "_s + quoted(field.name) +
                                u" liegt das Startjahr "_s + QString::number(calendar.StartYear) +
                                u" nach dem Endjahr "_s + QString::number(calendar.EndYear) +
                                u"; die Seite bietet die Jahre dazwischen an."_s,
                            FindingPlace::field(i), u"Startjahr und Endjahr tauschen."_s);
            }
            if (field.kind() == FieldKind::Radio) {
                // The choices are counted as the radio field stores them, as items split at "#".
                const qsizetype choices =
                    HtmlTools::SplitItems(static_cast<const TRadioField&>(field).felder, u'#')
                        .size();
                if (choices > PublishCheck::MaxRadioChoices)
                    warning(u"Die Radiobuttons "_s + quoted(field.name) + u" bieten "_s +
                                QString::number(choices) +
                                u" Werte zur Auswahl: so lang ist die Liste unübersichtlich."_s,
                            FindingPlace::field(i),
                            u"Ein Feld „Dropdown-/Listenfeld“ mit diesen Werten anlegen."_s);
            }
        }
    }

    // The alert of a mandatory input names it by its error text or its label.
    void checkMandatoryText(const TFormField& input, const TFormField& field, int index)
    {
        // No warning is given when the input is not mandatory, is an intermediate text, has any
        // error text, or has a label that is not blank. The error text counts even if it is only
        // spaces.
        if (!input.pflicht || input.kind() == FieldKind::IntermediateText || !input.meldung.isEmpty() ||
            !input.beschriftung.trimmed().isEmpty())
            return;
        // Comparing addresses tells the field itself from one of its checkbox entries, and the
        // wording differs between the two.
        const QString what = &input == &field ? u"Das Pflichtfeld "_s + quoted(field.name)
                                              : u"Der Pflicht-Eintrag "_s + quoted(input.name) +
                                                    u" der Checkbox-Liste "_s + quoted(field.name);
        warning(what + u" hat weder eine Fehlermeldung noch eine Beschriftung: der Hinweis "
                       u"beim Absenden sagt nicht, was fehlt."_s,
                FindingPlace::field(index), u"Eine Fehlermeldung oder Beschriftung eintragen."_s);
    }

    void checkArticles()
    {
        for (int i = 0; i < int(project.articles.size()); ++i) {
            // Text rows have no price or link, so they are skipped.
            if (project.articles[i]->isTextRow())
                continue;
            const auto& article = static_cast<const TArtikelField&>(*project.articles[i]);
            if (article.name.trimmed().isEmpty())
                warning(u"Ein Artikel hat keinen Namen: der Kunde sieht nicht, was er "
                        u"bestellt."_s,
                        FindingPlace::article(i), u"Einen Namen eintragen."_s);
            // Only an exact 0 counts. An article at 0 with some non-zero surcharge is left to
            // checkPrices, so it never gets both warnings.
            if (article.preis == 0.0 && !hasSurcharge(article))
                warning(u"Der Artikel "_s + quoted(article.name) +
                            u" kostet 0: er wird kostenlos bestellt."_s,
                        FindingPlace::article(i),
                        u"Den Preis eintragen oder eine Überschrift / Textzeile daraus "
                        u"machen."_s);
            // The same parser as the page addresses is used, with mailto also allowed. A relative
            // link such as "artikel.html" is warned about.
            if (!article.link.trimmed().isEmpty() &&
                !hasScheme(article.link, {u"http", u"https", u"mailto"}))
                warning(u"Der Link "_s + quoted(article.link) + u" des Artikels "_s +
                            quoted(article.name) +
                            u" ist keine http-, https- oder mailto-Adresse: er führt ins "
                            u"Leere."_s,
                        FindingPlace::article(i),
                        u"Die vollständige Adresse eintragen, z. B. "
                        u"https://www.ihre-seite.de/artikel.html."_s);
        }
    }

    // What the customer pays with every price selection left at its first
    // choice, and whether any price or surcharge is below zero.
    void checkPrices()
    {
        for (int i = 0; i < int(project.articles.size()); ++i) {
            if (project.articles[i]->isTextRow())
                continue;
            const auto& article = static_cast<const TArtikelField&>(*project.articles[i]);
            // This adds the first element's surcharge of every price option to the base price. For
            // example, base 0 with first choices "klein" +0 and "rot" +0, and a later "gross" +5,
            // gives 0 with "klein" named and a surcharge present, so the warning fires.
            double atFirstChoices = article.preis;
            bool negative = article.preis < 0;
            QString freeChoice;
            for (const auto& option : article.Options) {
                if (option->kind() != OptionKind::Price)
                    continue;
                // Negative prices are looked for in every element of every price option, not only
                // the first choices.
                const auto& elements = static_cast<const TSelectPriceOption&>(*option).elements;
                for (const TPriceOptionElement& element : elements)
                    negative = negative || element.preis < 0;
                if (!elements.empty()) {
                    atFirstChoices += elements.front().preis;
                    // The named choice is the first element of the first price option whose first
                    // name is not empty. That element may itself carry a surcharge.
                    if (freeChoice.isEmpty())
                        freeChoice = elements.front().name;
                }
            }
            // Requiring a non-zero surcharge leaves the plain price-0 article to checkArticles,
            // which has already warned about it.
            if (atFirstChoices == 0.0 && !freeChoice.isEmpty() && hasSurcharge(article))
                warning(u"Beim Artikel "_s + quoted(article.name) + u" macht die erste Auswahl "_s +
                            quoted(freeChoice) +
                            u" den Artikel kostenlos: wer nichts auswählt, bestellt ihn für 0."_s,
                        FindingPlace::article(i),
                        u"Den Grundpreis eintragen oder die erste Auswahl mit ihrem Aufpreis "
                        u"versehen."_s);
            if (negative)
                warning(u"Der Artikel "_s + quoted(article.name) +
                            u" hat einen Preis oder Aufpreis unter 0: die Summe kann negativ "
                            u"werden."_s,
                        FindingPlace::article(i),
                        u"Nachlässe als eigenen Hinweis nennen, Preise und Aufpreise nicht "
                        u"unter 0 setzen."_s);
        }
    }

    // A price selection can carry the whole price of an article listed at 0.
    static bool hasSurcharge(const TArtikelField& article)
    {
        // A negative surcharge counts too, since any element price other than 0 does.
        for (const auto& option : article.Options) {
            if (option->kind() != OptionKind::Price)
                continue;
            for (const TPriceOptionElement& element :
                 static_cast<const TSelectPriceOption&>(*option).elements)
                if (element.preis != 0.0)
                    return true;
        }
        return false;
    }

    void checkAddresses()
    {
        // The same settings as in checkExampleValues, with the article-style phrase used in this
        // message.
        const struct
        {
            const QString* value;
            const char16_t* key;
            const char16_t* what;
        } pages[] = {
            {&settings.edtDanke, u"edtDanke", u"Die Danke-Seite"},
            {&settings.IPErrorPage, u"IPErrorPage", u"Die Fehlerseite der IP-Sperre"},
            {&settings.FileErrorPage, u"FileErrorPage", u"Die Fehlerseite des Datei-Uploads"},
            {&settings.CaptchaErrorPage, u"CaptchaErrorPage", u"Die Fehlerseite des Captchas"},
        };
        for (const auto& page : pages) {
            // A path from the web root ("/danke.html") is on the form-mailer's own host.
            const QString value = page.value->trimmed();
            // Blank values, http(s) addresses and paths from the web root are accepted.
            // "/danke.html" passes, while "//shop.de/danke" and "danke.html" are warned about.
            if (value.isEmpty() || isWebAddress(value) ||
                (value.startsWith(u'/') && !value.startsWith(u"//"_s)))
                continue;
            warning(QString::fromUtf16(page.what) + u" "_s + quoted(*page.value) +
                        u" ist keine http- oder https-Adresse: der Browser findet sie nach "
                        u"dem Absenden nicht."_s,
                    FindingPlace::setting(QString::fromUtf16(page.key)),
                    u"Die vollständige Adresse eintragen, z. B. "
                    u"https://www.ihre-seite.de/danke.html."_s);
        }
    }

    // The page writes a colour after its own "#"; CSS takes three or six hex
    // digits there and drops the whole declaration for anything else.
    void checkColors()
    {
        // The value must be exactly 3 or 6 hex digits, and no "#".
        static const QRegularExpression color(u"^([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})$"_s);
        using S = FormSettings;
        // Each row maps a setting key, used for the place and label, to the member read from the
        // settings.
        static const std::pair<const char16_t*, QString S::*> colors[] = {
            {u"edtHeaderColor", &S::edtHeaderColor},
            {u"edtTextColor", &S::edtTextColor},
            {u"edtHGColor", &S::edtHGColor},
            {u"edtTabKopfColor", &S::edtTabKopfColor},
            {u"edtTabColor", &S::edtTabColor},
            {u"edtHGFormField", &S::edtHGFormField},
            {u"edtColorFormField", &S::edtColorFormField},
            {u"edtHintergrundButton", &S::edtHintergrundButton},
            {u"edtFarbeButton", &S::edtFarbeButton},
            {u"colorButtonFontColor", &S::colorButtonFontColor},
            {u"CalendarDesign_edtTextColor", &S::CalendarDesign_edtTextColor},
            {u"CalendarDesign_edtBGColorDay", &S::CalendarDesign_edtBGColorDay},
            {u"CalendarDesign_edtBGColorHeader", &S::CalendarDesign_edtBGColorHeader},
            {u"CalendarDesign_edtTextColorHeader", &S::CalendarDesign_edtTextColorHeader},
            {u"CalendarDesign_edtBGColorCal", &S::CalendarDesign_edtBGColorCal},
            {u"CalendarDesign_edtBorderColor", &S::CalendarDesign_edtBorderColor},
        };
        for (const auto& [key, member] : colors) {
            // Each colour is normalized first, and an empty result is skipped. "FF8800" passes,
            // while "FF88" or "orange" is warned about with the normalized value shown.
            const QString value = NormalizeHtmlColor(settings.*member);
            if (value.isEmpty() || color.match(value).hasMatch())
                continue;
            warning(u"Die Farbe "_s + quoted(value) +
                        u" hat nicht 3 oder 6 Hex-Ziffern: der Browser übergeht sie und "
                        u"zeigt an ihrer Stelle seine eigene."_s,
                    FindingPlace::setting(QString::fromUtf16(key)),
                    u"Die Farbe mit 3 oder 6 Hex-Ziffern (0–9, A–F) eintragen, z. B. "
                    u"„FF8800“, oder das Feld leeren."_s);
        }
    }

    // References into the project, which must therefore outlive the Checker. Run keeps it only for
    // the length of the call.
    const OrderFormProject& project;
    const FormSettings& settings;
    const int layout;
    const QString packageDir;
    // Filled by error() and warning() in call order, and reordered only at the end of run().
    QList<Finding> findings;
};

// Short German names of the settings the check points to.
QString settingLabel(const QString& key)
{
    // Keys missing from the table fall back to the key itself in labels.value(key, key). An
    // unlisted colour setting is then shown by its raw key.
    static const QHash<QString, QString> labels = {
        {u"edtEMail"_s, u"Empfänger 1"_s},
        {u"edtEMail1"_s, u"Empfänger 2"_s},
        {u"edtEMail2"_s, u"Empfänger 3"_s},
        {u"edtBetreff"_s, u"Betreff der E-Mail"_s},
        {u"edtTitel"_s, u"Titel"_s},
        {u"edtWaehrung"_s, u"Währungssymbol"_s},
        {u"edtCaptchaText1"_s, u"Beschriftung des Captchas"_s},
        {u"edtFormTitel"_s, u"Formularüberschrift"_s},
        {u"memoEinleitung"_s, u"Einleitungstext"_s},
        {u"memoTextEnde"_s, u"Text Formular Ende"_s},
        {u"edtAnzahl"_s, u"Anzahl"_s},
        {u"edtBeschreibung"_s, u"Beschreibung"_s},
        {u"edtEinzelpreis"_s, u"Einzelpreis"_s},
        {u"edtGesamtpreis"_s, u"Gesamtpreis"_s},
        {u"edtMwstLabel"_s, u"Beschriftung MwSt."_s},
        {u"edtGesamtLabel"_s, u"Beschriftung Gesamt"_s},
        {u"edtSendenButton"_s, u"Senden"_s},
        {u"edtCancelButton"_s, u"Zurücksetzen"_s},
        {u"edtPrint"_s, u"Drucken"_s},
        {u"cboFormMailer"_s, u"Pfad zum FormMailer"_s},
        {u"chkCaptcha"_s, u"Spamschutz (Captcha)"_s},
        {u"HtmlTemplate"_s, u"Seitenvorlage"_s},
        {u"memoMailtext"_s, u"Mailtext"_s},
        {u"edtDanke"_s, u"Danke-Seite"_s},
        {u"IPErrorPage"_s, u"Fehlerseite IP-Sperre"_s},
        {u"FileErrorPage"_s, u"Fehlerseite Datei-Upload"_s},
        {u"CaptchaErrorPage"_s, u"Fehlerseite Captcha"_s},
        {u"edtHeaderColor"_s, u"Farbe Überschrift"_s},
        {u"edtTextColor"_s, u"Farbe Text"_s},
        {u"edtHGColor"_s, u"Hintergrund"_s},
        {u"edtTabKopfColor"_s, u"Tabellenkopf"_s},
        {u"edtTabColor"_s, u"Tabellenhintergrund"_s},
        {u"edtHGFormField"_s, u"Hintergrund der Eingabefelder"_s},
        {u"edtColorFormField"_s, u"Rahmenfarbe der Eingabefelder"_s},
        {u"edtHintergrundButton"_s, u"Hintergrund der Buttons"_s},
        {u"edtFarbeButton"_s, u"Rahmenfarbe der Buttons"_s},
        {u"colorButtonFontColor"_s, u"Schriftfarbe der Buttons"_s},
        {u"CalendarDesign_edtTextColor"_s, u"Kalender: Textfarbe"_s},
        {u"CalendarDesign_edtBGColorDay"_s, u"Kalender: Hintergrundfarbe Tag"_s},
        {u"CalendarDesign_edtBGColorHeader"_s, u"Kalender: Hintergrundfarbe Überschrift"_s},
        {u"CalendarDesign_edtTextColorHeader"_s, u"Kalender: Textfarbe Überschrift"_s},
        {u"CalendarDesign_edtBGColorCal"_s, u"Kalender: Hintergrundfarbe Kalender"_s},
        {u"CalendarDesign_edtBorderColor"_s, u"Kalender: Rahmenfarbe"_s},
    };
    return labels.value(key, key);
}

} // namespace

QList<Finding> PublishCheck::Run(const OrderFormProject& project, int layout,
                                 const QString& packageDir)
{
    // A new Checker is built for each call, so findings from one run never mix with another's.
    return Checker(project, layout, packageDir).run();
}

bool PublishCheck::HasErrors(const QList<Finding>& findings)
{
    // True as soon as one finding is an error. An empty list has none.
    return std::any_of(findings.cbegin(), findings.cend(),
                       [](const Finding& f) { return f.severity == FindingSeverity::Error; });
}

QString PublishCheck::PlaceText(const OrderFormProject& project, const FindingPlace& place)
{
    switch (place.kind) {
    case FindingPlace::Field:
        // An index outside the current field list gives no place text rather than a stale or
        // invalid one.
        if (place.index >= 0 && place.index < int(project.fields.size()))
            return u"Feld %1 „%2“"_s.arg(place.index + 1).arg(project.fields[place.index]->name);
        break;
    case FindingPlace::Article:
        if (place.index >= 0 && place.index < int(project.articles.size())) {
            const ArticleEntry& entry = *project.articles[place.index];
            // The row is named by its heading for a text row and by its name for an article,
            // numbered from 1.
            return u"Artikel-Zeile %1 „%2“"_s.arg(place.index + 1)
                .arg(entry.isTextRow() ? static_cast<const TTextArticle&>(entry).heading
                                       : static_cast<const TArtikelField&>(entry).name);
        }
        break;
    case FindingPlace::Setting:
        // Settings are named by their German label, or by the raw key when the table lacks one.
        return u"Einstellung „%1“"_s.arg(settingLabel(place.key));
    case FindingPlace::None:
        break;
    }
    return {};
}

QString PublishCheck::FormatLine(const OrderFormProject& project, const Finding& finding)
{
    // A finding at field index 2 named "plz" reads like "Fehler (Feld 3 „plz“): … Abhilfe: …". The
    // parenthesis is left out when PlaceText is empty, and "Abhilfe" when there is no remedy.
    QString line = finding.severity == FindingSeverity::Error ? u"Fehler"_s : u"Warnung"_s;
    const QString place = PlaceText(project, finding.place);
    if (!place.isEmpty())
        line += u" ("_s + place + u')';
    line += u": "_s + finding.message;
    if (!finding.fix.isEmpty())
        line += u" Abhilfe: "_s + finding.fix;
    return line;
}
