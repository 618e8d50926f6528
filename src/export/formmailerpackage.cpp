/*
 * Builds the FormMailer package texts: the generated PHP data file, the user-owned config file, a
 * bcrypt password hash, and a count of the inputs a page posts. generatedData renders recipients,
 * settings, fields and price list into the body of a PHP array. FormMailerData wraps that body
 * with a guard, a fingerprint of exactly that body, and the input count; FormMailerFingerprint
 * recomputes the same fingerprint for the same project state. FormMailerConfig draws fresh random
 * secrets on every call. PostedInputCount scans page HTML with regular expressions to count the
 * name/value pairs a submit sends.
 */
#include "export/formmailerpackage.h"

#include "common/bestellhelper.h"
#include "common/errors.h"
#include "export/standardgenerators.h"
#include "model/choicefields.h"
#include "project/orderformproject.h"
#include "project/scramblekey.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <crypt.h>

#include <memory>
#include <set>

using namespace Qt::StringLiterals;

QString PhpStringLiteral(const QString& text)
{
    QString escaped = text;
    escaped.replace(u"\\"_s, u"\\\\"_s).replace(u"'"_s, u"\\'"_s);
    return u'\'' + escaped + u'\'';
}

namespace {

// One nesting level of the emitted PHP.
const QString Indent = u"    "_s;

QString number(double value)
{
    // Every price, surcharge and tax rate in the data goes through this one formatter.
    return BestellHelper::FloatToStr(value);
}

QString stringList(const QStringList& items, const QString& indent)
{
    // An empty list becomes [] on one line. Otherwise each item gets its own line one Indent
    // deeper than `indent`, with a trailing comma, and the closing bracket returns to `indent`.
    if (items.isEmpty())
        return u"[]"_s;
    QString out = u"[\n"_s;
    for (const QString& item : items)
        out += indent + Indent + PhpStringLiteral(item) + u",\n"_s;
    return out + indent + u']';
}

void addUnique(QStringList& list, const QString& text)
{
    // Trims first, drops empty entries, and compares case-insensitively. An entry differing only
    // in case from an earlier one is skipped, and the first spelling is kept.
    const QString item = text.trimmed();
    if (!item.isEmpty() && !list.contains(item, Qt::CaseInsensitive))
        list.append(item);
}

// The project's three recipients and the addresses the customer can pick in
// a dropdown named admin, admin1 or admin2.
QStringList allowedRecipients(const OrderFormProject& project)
{
    const FormSettings& settings = project.settings;
    QStringList recipients;
    // The three project recipients come first, in the order admin, admin1, admin2, each trimmed
    // and deduplicated.
    for (const QString* address : {&settings.edtEMail, &settings.edtEMail1, &settings.edtEMail2})
        addUnique(recipients, *address);
    // The plain values, as the script sees them after unscrambling.
    FormSettings plain = settings;
    // Clearing cbCryptAddr on this copy makes TStandardDropdown return the dropdown values
    // unscrambled. The project's own settings stay untouched.
    plain.cbCryptAddr = false;
    for (const auto& field : project.fields) {
        const QString& name = field->name;
        // Only dropdowns named exactly admin, admin1 or admin2 are read; the name comparison is
        // case-sensitive.
        if (field->kind() != FieldKind::DropDown ||
            (name != u"admin"_s && name != u"admin1"_s && name != u"admin2"_s))
            continue;
        const TStandardDropdown list(static_cast<const TDropDownField&>(*field), plain);
        // Options whose value is a null string are skipped. An empty but non-null value still
        // reaches addUnique, which drops it after trimming.
        for (const TStandardDropdown::Option& option : list.Options())
            if (!option.value.isNull())
                addUnique(recipients, option.value);
    }
    return recipients;
}

QString optionEntry(const TOptionField& option, const QString& indent)
{
    // Each option becomes one PHP array with its type and caption. Only price options add an
    // 'eintraege' list of name and surcharge pairs.
    QString out = indent + u"['art' => "_s + PhpStringLiteral(option.typ()) + u", 'name' => "_s +
                  PhpStringLiteral(option.beschriftung);
    if (option.kind() == OptionKind::Price) {
        out += u", 'eintraege' => ["_s;
        const auto& elements = static_cast<const TSelectPriceOption&>(option).elements;
        for (const TPriceOptionElement& element : elements)
            out += u"\n"_s + indent + Indent + u"['name' => "_s + PhpStringLiteral(element.name) +
                   u", 'aufpreis' => "_s + number(element.preis) + u"],"_s;
        // An empty price list closes as [] on the same line. Otherwise the bracket goes on its own
        // line at the option's indent.
        out += elements.empty() ? u"]"_s : u"\n"_s + indent + u']';
    }
    return out + u"],\n"_s;
}

QString articleList(const OrderFormProject& project)
{
    // Articles sit two levels deep inside the returned array, and their keys sit three levels
    // deep.
    const QString item = Indent + Indent;
    const QString inner = item + Indent;
    QString out;
    int n = 0;
    for (const TArtikelField* article : project.GetArticles()) {
        // Only the counter goes into the PHP comment, never a project value, so no project text
        // can end the comment or the PHP block. Articles are numbered from 0 in the order
        // GetArticles returns them.
        out += item + u"// Artikel "_s + QString::number(n++) + u"\n"_s;
        out += item + u"[\n"_s;
        out += inner + u"'nummer' => "_s + PhpStringLiteral(article->artikelNummer) + u",\n"_s;
        out += inner + u"'name' => "_s + PhpStringLiteral(article->name) + u",\n"_s;
        out += inner + u"'preis' => "_s + number(article->preis) + u",\n"_s;
        out += inner + u"'mwst' => "_s + number(article->mwst) + u",\n"_s;
        // The article type is written as a bare integer; the 'artikel' comment in generatedData
        // documents the values 0 to 2.
        out += inner + u"'art' => "_s + QString::number(article->artikelTyp) + u",\n"_s;
        // An article without options gets an inline empty array rather than a multi-line block.
        if (article->Options.empty()) {
            out += inner + u"'optionen' => [],\n"_s;
        } else {
            out += inner + u"'optionen' => [\n"_s;
            for (const auto& option : article->Options)
                out += optionEntry(*option, inner + Indent);
            out += inner + u"],\n"_s;
        }
        out += item + u"],\n"_s;
    }
    return out;
}


QString fieldList(const OrderFormProject& project)
{
    const QString item = Indent + Indent;
    QString out;
    const auto add = [&](const TFormField& field) {
        // pflicht becomes a PHP boolean literal; name and type are quoted strings.
        out += item + u"['name' => "_s + PhpStringLiteral(field.name) + u", 'art' => "_s +
               PhpStringLiteral(field.typ()) + u", 'pflicht' => "_s +
               (field.pflicht ? u"true"_s : u"false"_s) + u"],\n"_s;
    };
    for (const auto& field : project.fields) {
        // Intermediate text fields get no row.
        if (field->kind() == FieldKind::IntermediateText)
            continue;
        if (field->kind() == FieldKind::CheckBoxList) {
            // A checkbox list is replaced by its entries, each written with its own name, type and
            // flag. The list itself gets no row.
            for (const auto& entry : static_cast<const TCheckBoxList&>(*field).items)
                add(*entry);
            continue;
        }
        add(*field);
    }
    // Without any rows the value is [] on one line. Otherwise the rows are wrapped and the bracket
    // is closed at one Indent.
    return out.isEmpty() ? u"[]"_s : u"[\n"_s + out + Indent + u']';
}

QStringList uploadFields(const OrderFormProject& project)
{
    QStringList names;
    // File field names are listed in project order and are not deduplicated.
    for (const auto& field : project.fields)
        if (field->kind() == FieldKind::File)
            names.append(field->name);
    return names;
}

QString boolean(bool value)
{
    return value ? u"true"_s : u"false"_s;
}

// Everything the page decides, from the recipients to the price list. The
// fingerprint is taken of exactly this text.
QString generatedData(const OrderFormProject& project)
{
    const FormSettings& s = project.settings;
    QStringList thanks;
    // The thank-you list holds at most the one trimmed edtDanke entry, and is empty if that
    // setting is blank.
    addUnique(thanks, s.edtDanke);
    // The sender is the trimmed main recipient, falling back to admin1 when the first is blank. If
    // both are blank, the sender is an empty string.
    const QString sender =
        s.edtEMail.trimmed().isEmpty() ? s.edtEMail1.trimmed() : s.edtEMail.trimmed();
    // The key is written as upper-case hex padded to at least two digits, as a PHP integer
    // literal: a key of 10 gives 0x0A.
    const QString key =
        u"0x"_s + QString::number(ScrambleKey(), 16).toUpper().rightJustified(2, u'0');
    QString mailText = s.memoMailtext;
    // CRLF pairs become LF before quoting; a lone CR stays as it is.
    mailText.replace(u"\r\n"_s, u"\n"_s);

    // Project values go into string literals only, never into comments: a
    // "?>" in a comment would end the PHP code.
    QString out;
    out += u"    // Schlüssel zum Lesen der verschlüsselten Werte der Bestellseite\n"_s
           u"    // (Einstellung ScrambleKey in formmailer.ini).\n"_s
           u"    'schluessel' => "_s +
           key + u",\n\n"_s;
    // The allowlist is built by allowedRecipients, so dropdown addresses appear in plain text even
    // when the page scrambles them.
    out += u"    // Nur an diese Adressen schickt der FormMailer Bestellungen: die drei\n"_s
           u"    // Empfänger des Projekts und die Werte der Auswahllisten admin, admin1\n"_s
           u"    // und admin2. Jede andere Adresse wird abgewiesen.\n"_s
           u"    'empfaenger' => "_s +
           stringList(allowedRecipients(project), Indent) + u",\n"_s;
    // Each of the three recipients is trimmed but not deduplicated; a blank one is written as ''.
    out += u"    // Die drei Empfänger des Projekts, wie die Seite sie nennt.\n"_s
           u"    'adressen' => [\n"_s
           u"        'admin' => "_s +
           PhpStringLiteral(s.edtEMail.trimmed()) + u",\n"_s + u"        'admin1' => "_s +
           PhpStringLiteral(s.edtEMail1.trimmed()) + u",\n"_s + u"        'admin2' => "_s +
           PhpStringLiteral(s.edtEMail2.trimmed()) + u",\n    ],\n\n"_s;
    out += u"    // Absender (From) der Bestellmails; Antworten gehen an den Kunden.\n"_s
           u"    'absender' => "_s +
           PhpStringLiteral(sender) + u",\n\n"_s;
    out += u"    // Nur zu diesen Danke-Seiten leitet der FormMailer nach dem Versand weiter.\n"_s
           u"    'danke_seiten' => "_s +
           stringList(thanks, Indent) + u",\n\n"_s;
    out += u"    // Fehlerseiten für die IP-Sperre, einen abgelehnten Datei-Upload und einen\n"_s
           u"    // falschen Sicherheitscode. Leer: der FormMailer zeigt eine kurze Meldung.\n"_s
           u"    'fehlerseiten' => [\n"_s
           u"        'ipsperre' => "_s +
           PhpStringLiteral(s.IPErrorPage.trimmed()) + u",\n"_s + u"        'datei' => "_s +
           PhpStringLiteral(s.FileErrorPage.trimmed()) + u",\n"_s + u"        'captcha' => "_s +
           PhpStringLiteral(s.CaptchaErrorPage.trimmed()) + u",\n    ],\n\n"_s;
    out += u"    // Sicherheitscode (Captcha) verlangen.\n"_s
           u"    'captcha' => "_s +
           boolean(s.chkCaptcha) + u",\n\n"_s;
    // Any tax setting other than "netto" (in any case) is written as 'brutto', so an empty or
    // unknown value counts as gross.
    out += u"    // 'brutto': die Preise enthalten die MwSt.; 'netto': sie kommt hinzu.\n"_s
           u"    'steuer' => "_s +
           PhpStringLiteral(s.tax.compare(u"netto"_s, Qt::CaseInsensitive) == 0 ? u"netto"_s
                                                                                : u"brutto"_s) +
           u",\n"_s + u"    'waehrung' => "_s + PhpStringLiteral(s.edtWaehrung) + u",\n"_s +
           u"    // Zeichenkodierung der Seite.\n"_s + u"    'kodierung' => "_s +
           PhpStringLiteral(s.encoding) + u",\n\n"_s;
    out += u"    // Die Bestellmail: Betreff, Text vor der Bestellung und Format.\n"_s
           u"    'betreff' => "_s +
           PhpStringLiteral(s.edtBetreff) + u",\n"_s + u"    'mailtext' => "_s +
           PhpStringLiteral(mailText) + u",\n"_s + u"    'mailformat' => "_s +
           PhpStringLiteral(s.MailFormatText()) + u",\n"_s +
           u"    // Der Kunde bekommt eine Kopie; die Mail nennt IP-Adresse und Browser.\n"_s
           u"    'kopie_an_kunden' => "_s +
           boolean(s.chkAbsender) + u",\n"_s + u"    'ip_informationen' => "_s +
           boolean(s.ip_informationen) + u",\n\n"_s;
    out += u"    // Die Felder der Seite (art: die Feldart des Projekts) und die Namen der\n"_s
           u"    // Datei-Uploads: Dateien kommen nur unter diesen Namen an.\n"_s
           u"    'felder' => "_s +
           fieldList(project) + u",\n"_s + u"    'upload_felder' => "_s +
           stringList(uploadFields(project), Indent) + u",\n\n"_s;
    out += u"    // Die Preisliste, in der Reihenfolge der Bestellseite (Textzeilen zählen\n"_s
           u"    // nicht). Der FormMailer rechnet die Summen damit selbst nach.\n"_s
           u"    // art: 0 normaler Artikel (Menge), 1 Festpreis, 2 Auswahl (Häkchen);\n"_s
           u"    // Optionen: 'Input' Eingabe, 'Select' Auswahl, 'Price' Auswahl mit Aufpreis.\n"_s
           u"    'artikel' => [\n"_s;
    // The article list is written without its own brackets, so this function adds the 'artikel'
    // opening and closing around it.
    out += articleList(project);
    out += u"    ],\n"_s;
    // The result is the body of a PHP array without its surrounding brackets; FormMailerData adds
    // them.
    return out;
}

// Keeps the file from saying anything when the web server hands it out
// without running it through the script.
const QString Guard =
    u"if (!defined('ORDIVO_FORMMAILER')) { http_response_code(404); exit; }\n"_s;

QString fingerprintOf(const QString& data)
{
    // SHA-256 over the UTF-8 bytes, cut to the first 16 bytes and hex-encoded, gives 32 lowercase
    // hex characters. Equal data always gives an equal fingerprint.
    return QString::fromLatin1(
        QCryptographicHash::hash(data.toUtf8(), QCryptographicHash::Sha256).first(16).toHex());
}

QString randomHex(int bytes)
{
    QByteArray random(bytes, Qt::Uninitialized);
    // The bytes come from Qt's system-wide generator, which draws on the operating system's random
    // source. randomHex(32) gives 64 hex characters and randomHex(20) gives 40.
    QRandomGenerator::system()->generate(random.begin(), random.end());
    return QString::fromLatin1(random.toHex());
}

} // namespace

QString FormMailerFingerprint(const OrderFormProject& project)
{
    // The data is rebuilt on each call rather than cached, so the result matches the one in
    // FormMailerData for the same project state.
    return fingerprintOf(generatedData(project));
}

QString FormMailerData(const OrderFormProject& project, int postedInputs)
{
    // The body is built once and used for both the fingerprint and the file, so the written
    // fingerprint belongs to exactly the text that follows it.
    const QString data = generatedData(project);
    // The guard runs before the return, so a request that lacks the defined constant gets a 404
    // before the array is evaluated. 'eingaben' lies outside the fingerprinted body, so a changed
    // input count alone leaves the fingerprint unchanged.
    return u"<?php\n"_s + Guard +
           u"// Daten der Bestellseite für den Ordivo-FormMailer.\n"_s
           u"//\n"_s
           u"// Ordivo schreibt diese Datei bei jedem Export des FormMailer-Pakets neu:\n"_s
           u"// ändern Sie sie nicht, sondern das Projekt. Ihre eigenen Einstellungen\n"_s
           u"// stehen in formmail-config.php.\n"_s
           u"return [\n"_s
           u"    // Kennung dieser Daten; die Seite schickt dieselbe mit.\n"_s
           u"    'fingerprint' => '"_s +
           fingerprintOf(data) + u"',\n"_s +
           u"    // So viele Eingaben schickt die Seite höchstens.\n"_s
           u"    'eingaben' => "_s +
           QString::number(postedInputs) + u",\n\n"_s + data + u"];\n"_s;
}

// Only the data folder and the password hash come from the caller. The IP secret and the outbox
// key are drawn fresh on every call, so writing the file again replaces them.
QString FormMailerConfig(const QString& storeDir, const QString& passwordHash)
{
    QString out = u"<?php\n"_s + Guard;
    out += u"// Einstellungen des Ordivo-FormMailers.\n"_s
           u"//\n"_s
           u"// Diese Datei gehört Ihnen: passen Sie sie an, etwa für den Versand über\n"_s
           u"// SMTP. Ein neuer Export ersetzt sie nur, wenn Sie es ausdrücklich\n"_s
           u"// verlangen. Was aus dem Projekt kommt (Empfänger, Preise, Mailtexte),\n"_s
           u"// steht in formmail-daten.php.\n"_s
           u"//\n"_s
           u"// Texte stehen in einfachen Anführungszeichen; ein ' oder \\ darin wird als\n"_s
           u"// \\' bzw. \\\\ geschrieben.\n"_s
           u"return [\n"_s;
    out +=
        u"    // Versand: 'mail' (die PHP-Funktion mail() Ihres Webhosters) oder 'smtp'\n"_s
        u"    // (dann die Angaben darunter ausfüllen).\n"_s
        u"    'versand' => 'mail',\n"_s
        u"    'smtp' => [\n"_s
        u"        'host' => '',\n"_s
        u"        'port' => 587,\n"_s
        u"        // 'tls' (STARTTLS, meist Port 587), 'ssl' (meist Port 465) oder '' (keine)\n"_s
        u"        'verschluesselung' => 'tls',\n"_s
        u"        'benutzer' => '',\n"_s
        u"        'passwort' => '',\n"_s
        u"    ],\n\n"_s;
    // 5242880 bytes is 5 × 1024 × 1024 per file, and 10485760 bytes is twice that for all files
    // together.
    out +=
        u"    // Datei-Uploads: höchste Größe je Datei und aller Dateien zusammen in\n"_s
        u"    // Bytes, erlaubte Dateiendungen (klein geschrieben).\n"_s
        u"    'upload' => [\n"_s
        u"        'max_datei' => 5242880,\n"_s
        u"        'max_gesamt' => 10485760,\n"_s
        u"        'endungen' => ['pdf', 'jpg', 'jpeg', 'png', 'gif', 'txt', 'odt', 'ods', 'doc', 'docx', 'xls', 'xlsx', 'zip'],\n"_s
        u"    ],\n\n"_s;
    out += u"    // Höchstens so viele Bestellungen je IP-Adresse und Stunde; 0: keine Grenze.\n"_s
           u"    'sendungen_pro_stunde' => 10,\n"_s
           u"    // Höchstens so viele Kopien an Kunden je Stunde für den ganzen Shop.\n"_s
           u"    'kopien_pro_stunde' => 30,\n\n"_s;
    out += u"    // Ordner für Captcha-Codes, Zähler und Bestellungen: ein Name im Paket\n"_s
           u"    // (zufällig, damit ihn niemand erraten kann) oder besser ein absoluter\n"_s
           u"    // Pfad außerhalb des Web-Verzeichnisses (siehe LIESMICH.txt).\n"_s
           u"    'datenordner' => "_s +
           PhpStringLiteral(storeDir) + u",\n\n"_s;
    // 32 random bytes, written as 64 hex characters inside a single-quoted literal, which hex text
    // cannot break.
    out += u"    // Geheimer Schlüssel, mit dem IP-Adressen unkenntlich gespeichert werden.\n"_s
           u"    'ip_secret' => '"_s +
           randomHex(32) + u"',\n"_s +
           u"    // Nur diesen Proxys glaubt der FormMailer die Absender-IP\n"_s
           u"    // (X-Forwarded-For), z. B. ['10.0.0.1'].\n"_s
           u"    'vertrauenswuerdige_proxies' => [],\n\n"_s;
    out += u"    // Bestellungen: ohne dsn eine SQLite-Datei im Datenordner, sonst z. B.\n"_s
           u"    // 'mysql:host=localhost;dbname=shop;charset=utf8mb4'.\n"_s
           u"    'datenbank' => [\n"_s
           u"        'dsn' => '',\n"_s
           u"        'benutzer' => '',\n"_s
           u"        'passwort' => '',\n"_s
           u"    ],\n"_s
           u"    // Bestellnummer: {JJJJ} das Jahr, {N…} die laufende Nummer mit so vielen\n"_s
           u"    // Stellen, wie N dastehen.\n"_s
           u"    'bestellnummer_format' => '{JJJJ}-{NNNNN}',\n"_s
           u"    // Schlüssel für den Cron-Aufruf formmail.php?action=outbox&key=...\n"_s
           u"    'outbox_schluessel' => '"_s +
           randomHex(20) + u"',\n"_s +
           u"    // Passwort des Bestellbuchs (bestellungen.php) als Hash; '' sperrt es.\n"_s
           u"    // Ein neues setzt der Export des FormMailer-Pakets.\n"_s
           u"    'passwort_hash' => "_s +
           PhpStringLiteral(passwordHash) + u",\n"_s;
    out += u"];\n"_s;
    return out;
}

// Makes a bcrypt setting with prefix $2y$ and cost 10, then hashes the UTF-8 password with the
// reentrant crypt_r. Either failure throws EInOutError, so no unusable hash is ever returned.
QString FormMailerPasswordHash(const QString& password)
{
    // The cost PHP's password_hash uses by default.
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // Passing nullptr and 0 as random bytes lets crypt_gensalt_rn draw its own. A null return
    // means no setting could be made.
    if (!crypt_gensalt_rn("$2y$", 10, nullptr, 0, setting, int(sizeof setting)))
        throw EInOutError(u"Das Passwort lässt sich nicht verschlüsseln (crypt_gensalt)."_s);
    // crypt_data is sizeable, so it lives on the heap and is freed on return or throw alike.
    const auto data = std::make_unique<crypt_data>();
    const QByteArray bytes = password.toUtf8();
    const char* hash = crypt_r(bytes.constData(), setting, data.get());
    // crypt_r signals failure either with null or with a string starting with '*'. Both cases
    // throw.
    if (!hash || hash[0] == '*')
        throw EInOutError(u"Das Passwort lässt sich nicht verschlüsseln (crypt)."_s);
    // The hash is ASCII, so the Latin-1 conversion keeps it exactly.
    return QString::fromLatin1(hash);
}

namespace {

// The attributes of the tag that starts at `at` (just after its name) up to
// its ">"; `end` receives the position after it.
QHash<QString, QString> tagAttributes(const QString& page, qsizetype at, qsizetype& end)
{
    // \G anchors each match at pos, so parsing stops at the first text that is not an attribute,
    // such as ">". The second alternative consumes the "/" of a self-closing tag. Values may be
    // double-quoted, single-quoted or bare.
    static const QRegularExpression attribute(
        u"\\G\\s*([^\\s=>/]+)(?:\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]*))?|\\G\\s*/"_s);
    QHash<QString, QString> attributes;
    qsizetype pos = at;
    while (true) {
        const QRegularExpressionMatch match = attribute.match(page, pos);
        // A failed or zero-length match ends the loop; without the length check the loop would
        // repeat at the same position.
        if (!match.hasMatch() || match.capturedLength() == 0)
            break;
        pos = match.capturedEnd();
        // A "/" match carries no name and only advances the position.
        if (match.capturedLength(1) == 0)
            continue;
        QString value = match.captured(2);
        // Surrounding quotes are stripped and bare values stay as they are. Names are lower-cased,
        // values keep their case, and a repeated attribute keeps the last value.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\''))
            value = value.sliced(1, value.size() - 2);
        attributes.insert(match.captured(1).toLower(), value);
    }
    const qsizetype close = page.indexOf(u'>', pos);
    // Without a closing ">" the end is the page's end, which ends the caller's scan.
    end = close < 0 ? page.size() : close + 1;
    return attributes;
}

} // namespace

// Walks the page tag by tag, skipping comments and script bodies. It counts what a submit posts:
// each named, enabled control, each radio group once, each option of a multiple select, and the
// button that sends the form.
int PostedInputCount(const QString& page)
{
    static const QRegularExpression tag(
        u"<!--|<(script|input|select|textarea|button|option|/select)\\b"_s,
        QRegularExpression::CaseInsensitiveOption);
    int count = 0;
    int submitter = 0; // only the button that sends the form is posted
    std::set<QString> radioGroups;
    // True after a named, enabled <select multiple> until the next </select>. Each <option> inside
    // counts, since every selected option posts its own pair.
    bool inMultiple = false;
    for (qsizetype pos = 0;;) {
        const QRegularExpressionMatch match = tag.match(page, pos);
        if (!match.hasMatch())
            break;
        // A comment is skipped through its "-->"; an unclosed comment ends the scan.
        if (match.captured(0) == u"<!--") {
            const qsizetype close = page.indexOf(u"-->"_s, match.capturedEnd());
            pos = close < 0 ? page.size() : close + 3;
            continue;
        }
        const QString name = match.captured(1).toLower();
        if (name == u"script") {
            // The scan skips to "</script" plus its 8 characters, so tags written inside the
            // script's strings are not counted.
            const qsizetype close =
                page.indexOf(u"</script"_s, match.capturedEnd(), Qt::CaseInsensitive);
            pos = close < 0 ? page.size() : close + 8;
            continue;
        }
        qsizetype end = 0;
        // Parsing the attributes also moves pos past the tag's ">".
        const QHash<QString, QString> attributes = tagAttributes(page, match.capturedEnd(), end);
        pos = end;
        if (name == u"/select") {
            inMultiple = false;
            continue;
        }
        // Options are handled before the name check because they carry no name of their own.
        // Outside a multiple select they add nothing, since the select itself counted once.
        if (name == u"option") {
            count += inMultiple ? 1 : 0;
            continue;
        }
        // Controls without a name, or with a disabled attribute in any form, are skipped.
        if (attributes.value(u"name"_s).isEmpty() || attributes.contains(u"disabled"_s))
            continue;
        const QString type = attributes.value(u"type"_s).toLower();
        if (name == u"select") {
            inMultiple = attributes.contains(u"multiple"_s);
            // A single select counts once here; a multiple select counts through its options.
            count += inMultiple ? 0 : 1;
        } else if (name == u"button") {
            // A button without a type acts as submit.
            if (type.isEmpty() || type == u"submit")
                submitter = std::max(submitter, 1);
        } else if (name == u"textarea") {
            ++count;
        } else if (type == u"submit") {
            submitter = std::max(submitter, 1);
        } else if (type == u"image") {
            // This outranks a plain submit control, which only raises submitter to 1.
            submitter = 2; // name.x and name.y
        } else if (type == u"radio") {
            // Radio buttons count once per distinct name, compared case-sensitively, since only
            // the checked button of a group posts.
            radioGroups.insert(attributes.value(u"name"_s));
        } else if (type != u"reset" && type != u"button" && type != u"file") {
            ++count;
        }
    }
    // Example: two text inputs, a radio group of three buttons, a multiple select with four
    // options and one submit button give 2 + 1 + 4 + 1 = 8.
    return count + int(radioGroups.size()) + submitter;
}
