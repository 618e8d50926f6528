#include "export/formmailerpackage.h"

#include "common/bestellhelper.h"
#include "common/errors.h"
#include "common/platform.h"
#include "common/safefile.h"
#include "export/shippedfiles.h"
#include "export/standardgenerators.h"
#include "model/choicefields.h"
#include "project/orderformproject.h"
#include "project/scramblekey.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

QString PhpStringLiteral(const QString& text)
{
    QString escaped = text;
    escaped.replace(u"\\"_s, u"\\\\"_s).replace(u"'"_s, u"\\'"_s);
    return u'\'' + escaped + u'\'';
}

namespace {

const QString Indent = u"    "_s;

QString number(double value)
{
    return BestellHelper::FloatToStr(value);
}

QString stringList(const QStringList& items, const QString& indent)
{
    if (items.isEmpty())
        return u"[]"_s;
    QString out = u"[\n"_s;
    for (const QString& item : items)
        out += indent + Indent + PhpStringLiteral(item) + u",\n"_s;
    return out + indent + u']';
}

void addUnique(QStringList& list, const QString& text)
{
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
    for (const QString* address : {&settings.edtEMail, &settings.edtEMail1, &settings.edtEMail2})
        addUnique(recipients, *address);
    // The plain values, as the script sees them after unscrambling.
    FormSettings plain = settings;
    plain.cbCryptAddr = false;
    for (const auto& field : project.fields) {
        const QString& name = field->name;
        if (field->kind() != FieldKind::DropDown ||
            (name != u"admin"_s && name != u"admin1"_s && name != u"admin2"_s))
            continue;
        const TStandardDropdown list(static_cast<const TDropDownField&>(*field), plain);
        for (const TStandardDropdown::Option& option : list.Options())
            if (!option.value.isNull())
                addUnique(recipients, option.value);
    }
    return recipients;
}

QString optionEntry(const TOptionField& option, const QString& indent)
{
    QString out = indent + u"['art' => "_s + PhpStringLiteral(option.typ()) + u", 'name' => "_s +
                  PhpStringLiteral(option.beschriftung);
    if (option.kind() == OptionKind::Price) {
        out += u", 'eintraege' => ["_s;
        const auto& elements = static_cast<const TSelectPriceOption&>(option).elements;
        for (const TPriceOptionElement& element : elements)
            out += u"\n"_s + indent + Indent + u"['name' => "_s + PhpStringLiteral(element.name) +
                   u", 'aufpreis' => "_s + number(element.preis) + u"],"_s;
        out += elements.empty() ? u"]"_s : u"\n"_s + indent + u']';
    }
    return out + u"],\n"_s;
}

QString articleList(const OrderFormProject& project)
{
    const QString item = Indent + Indent;
    const QString inner = item + Indent;
    QString out;
    int n = 0;
    for (const TArtikelField* article : project.GetArticles()) {
        out += item + u"// Artikel "_s + QString::number(n++) + u"\n"_s;
        out += item + u"[\n"_s;
        out += inner + u"'nummer' => "_s + PhpStringLiteral(article->artikelNummer) + u",\n"_s;
        out += inner + u"'name' => "_s + PhpStringLiteral(article->name) + u",\n"_s;
        out += inner + u"'preis' => "_s + number(article->preis) + u",\n"_s;
        out += inner + u"'mwst' => "_s + number(article->mwst) + u",\n"_s;
        out += inner + u"'art' => "_s + QString::number(article->artikelTyp) + u",\n"_s;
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

} // namespace

QString FormMailerConfig(const OrderFormProject& project, quint8 scrambleKey,
                         const QString& storeDir)
{
    const FormSettings& s = project.settings;
    QStringList thanks;
    addUnique(thanks, s.edtDanke);
    const QString sender =
        s.edtEMail.trimmed().isEmpty() ? s.edtEMail1.trimmed() : s.edtEMail.trimmed();
    const QString key =
        u"0x"_s + QString::number(scrambleKey, 16).toUpper().rightJustified(2, u'0');

    // Project values go into string literals only, never into comments: a
    // "?>" in a comment would end the PHP code.
    QString out;
    out += u"<?php\n"_s
           u"// Einstellungen des Ordivo-FormMailers.\n"_s
           u"//\n"_s
           u"// Ordivo hat diese Datei aus Ihrem Projekt erzeugt. Sie dürfen sie von Hand\n"_s
           u"// anpassen, etwa für den Versand über SMTP. Ein neuer Export ersetzt sie nur,\n"_s
           u"// wenn Sie es ausdrücklich verlangen.\n"_s
           u"//\n"_s
           u"// Texte stehen in einfachen Anführungszeichen; ein ' oder \\ darin wird als\n"_s
           u"// \\' bzw. \\\\ geschrieben.\n"_s
           u"return [\n"_s;
    out += u"    // Schlüssel zum Lesen der verschlüsselten Werte der Bestellseite\n"_s
           u"    // (Einstellung ScrambleKey in formmailer.ini). Er muss zur Seite passen.\n"_s
           u"    'schluessel' => "_s +
           key + u",\n\n"_s;
    out += u"    // Nur an diese Adressen schickt der FormMailer Bestellungen: die drei\n"_s
           u"    // Empfänger des Projekts und die Werte der Auswahllisten admin, admin1\n"_s
           u"    // und admin2. Jede andere Adresse wird abgewiesen.\n"_s
           u"    'empfaenger' => "_s +
           stringList(allowedRecipients(project), Indent) + u",\n\n"_s;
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
    out += u"    // Sicherheitscode (Captcha) verlangen: true oder false.\n"_s
           u"    'captcha' => "_s +
           (s.chkCaptcha ? u"true"_s : u"false"_s) + u",\n\n"_s;
    out += u"    // 'brutto': die Preise enthalten die MwSt.; 'netto': sie kommt hinzu.\n"_s
           u"    'steuer' => "_s +
           PhpStringLiteral(s.tax.compare(u"netto"_s, Qt::CaseInsensitive) == 0 ? u"netto"_s
                                                                                : u"brutto"_s) +
           u",\n"_s + u"    'waehrung' => "_s + PhpStringLiteral(s.edtWaehrung) + u",\n\n"_s;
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
    out +=
        u"    // Datei-Uploads: höchste Größe je Datei und aller Dateien zusammen in\n"_s
        u"    // Bytes, erlaubte Dateiendungen (klein geschrieben).\n"_s
        u"    'upload' => [\n"_s
        u"        'max_datei' => 5242880,\n"_s
        u"        'max_gesamt' => 10485760,\n"_s
        u"        'endungen' => ['pdf', 'jpg', 'jpeg', 'png', 'gif', 'txt', 'odt', 'ods', 'doc', 'docx', 'xls', 'xlsx', 'zip'],\n"_s
        u"    ],\n\n"_s;
    out += u"    // Höchstens so viele Bestellungen je IP-Adresse und Stunde; 0: keine Grenze.\n"_s
           u"    'sendungen_pro_stunde' => 10,\n\n"_s;
    out += u"    // Ordner neben dem Skript für Captcha-Codes und Sendezähler. Sein Name ist\n"_s
           u"    // zufällig, damit ihn niemand erraten kann; eine .htaccess sperrt ihn.\n"_s
           u"    'datenordner' => "_s +
           PhpStringLiteral(storeDir) + u",\n\n"_s;
    out += u"    // Die Preisliste, in der Reihenfolge der Bestellseite (Textzeilen zählen\n"_s
           u"    // nicht). Der FormMailer rechnet die Summen damit selbst nach.\n"_s
           u"    // art: 0 normaler Artikel (Menge), 1 Festpreis, 2 Auswahl (Häkchen);\n"_s
           u"    // Optionen: 'Input' Eingabe, 'Select' Auswahl, 'Price' Auswahl mit Aufpreis.\n"_s
           u"    'artikel' => [\n"_s;
    out += articleList(project);
    out += u"    ],\n];\n"_s;
    return out;
}

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(CannotReadFile(path, file.errorString()));
    return file.readAll();
}

void makePath(const QString& dir)
{
    if (!QDir().mkpath(dir))
        throw EInOutError(u"Ordner \"%1\" lässt sich nicht anlegen"_s.arg(dir));
}

// An earlier export's store is kept, so codes and counters survive a new
// export; otherwise a fresh name that nobody can guess.
QString storeDirName(const QDir& target)
{
    const QStringList existing =
        target.entryList({u"daten-*"_s}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (!existing.isEmpty())
        return existing.constFirst();
    QString name = u"daten-"_s;
    for (int i = 0; i < 4; ++i)
        name += QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');
    return name;
}

} // namespace

PackageResult ExportFormMailerPackage(const OrderFormProject& project, const QString& dir,
                                      bool replaceConfig)
{
    const QDir target(dir);
    const QString configPath = target.filePath(QString::fromLatin1(FormMailerConfigName));
    if (!replaceConfig && QFileInfo::exists(configPath))
        return PackageResult::ConfigExists;

    const QString source = TZqPlatform::GetProgramDir() + u"formmailer"_s;
    VerifyShippedFormMailer(
        source, TZqPlatform::GetProgramFile(QString::fromLatin1(FormMailerManifestName)));
    // Read before anything is written, so a failing read leaves no half package.
    const QString storeName = storeDirName(target);
    const QString config = FormMailerConfig(project, ScrambleKey(), storeName);

    makePath(dir);
    QDirIterator files(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString relative = QDir(source).relativeFilePath(from);
        const QString to = target.filePath(relative);
        makePath(QFileInfo(to).path());
        SafeWriteFile(to, readFile(from));
    }
    const QString store = target.filePath(storeName);
    makePath(store);
    SafeWriteFile(store + u"/.htaccess"_s, QByteArrayLiteral("Require all denied\n"));
    SafeWriteFile(configPath, config.toUtf8());
    return PackageResult::Written;
}
