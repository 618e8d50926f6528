#include "export/packagefolder.h"

#include "common/errors.h"
#include "common/platform.h"
#include "common/safefile.h"
#include "export/exportfactory.h"
#include "export/shippedfiles.h"
#include "project/orderformproject.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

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
        throw EInOutError(u"Der Ordner „%1“ lässt sich nicht anlegen."_s.arg(dir));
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

const QByteArray DataFolderHtaccess = QByteArrayLiteral(
    "<IfModule mod_alias.c>\n    RedirectMatch 404 .*\n</IfModule>\n");

QString shippedDir()
{
    return TZqPlatform::GetProgramDir() + u"formmailer"_s;
}

// The data file for the project's page in its saved layout.
QByteArray dataFile(const OrderFormProject& project)
{
    const QString page = TExportFactory::GetHtml(project, project.settings.ComboFormType);
    return FormMailerData(project, PostedInputCount(page)).toUtf8();
}

// Sets 'passwort_hash' in the owner's configuration and leaves every other
// byte as it is; an old configuration without the key gets it at its end.
void setPasswordHash(const QString& configPath, const QString& hash)
{
    QString text = QString::fromUtf8(readFile(configPath));
    static const QRegularExpression entry(
        u"('passwort_hash'\\s*=>\\s*)'(?:[^'\\\\]|\\\\.)*'"_s);
    const QString literal = PhpStringLiteral(hash);
    const QRegularExpressionMatch match = entry.match(text);
    if (match.hasMatch()) {
        text.replace(match.capturedStart(), match.capturedLength(), match.captured(1) + literal);
    } else {
        const qsizetype end = text.lastIndexOf(u"];"_s);
        if (end < 0)
            throw EInOutError(
                u"In „%1“ fehlt das Ende der Einstellungen (\"];\"); das Passwort wurde nicht "
                u"gesetzt."_s.arg(configPath));
        text.insert(end, u"    'passwort_hash' => "_s + literal + u",\n"_s);
    }
    SafeWriteFile(configPath, text.toUtf8());
}

} // namespace

QStringList ForeignPackageFiles(const QString& dir)
{
    const QDir target(dir);
    if (!target.exists() || QFileInfo::exists(target.filePath(QString::fromLatin1(FormMailerMarkerName))))
        return {};
    // A package of before the marker has the script and its configuration;
    // beside them only what an export writes. Elsewhere even a file of the
    // package's names (an owner's .htaccess) is the owner's.
    QStringList ours;
    if (QFileInfo::exists(target.filePath(u"formmail.php"_s)) &&
        QFileInfo::exists(target.filePath(QString::fromLatin1(FormMailerConfigName)))) {
        ours = QDir(shippedDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        ours << QString::fromLatin1(FormMailerConfigName)
             << QString::fromLatin1(FormMailerDataName) << u"formmail.log"_s;
    }
    QStringList foreign;
    const QFileInfoList entries =
        target.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (ours.contains(name) ||
            (!ours.isEmpty() && entry.isDir() && name.startsWith(u"daten-"_s)))
            continue;
        foreign.append(name);
    }
    return foreign;
}

PackageResult ExportFormMailerPackage(const OrderFormProject& project, const QString& dir,
                                      const PackageOptions& options, QStringList* foreign)
{
    if (!options.allowForeignFiles) {
        const QStringList found = ForeignPackageFiles(dir);
        if (!found.isEmpty()) {
            if (foreign)
                *foreign = found;
            return PackageResult::ForeignFiles;
        }
    }
    const QDir target(dir);
    const QString configPath = target.filePath(QString::fromLatin1(FormMailerConfigName));
    const bool keepConfig = !options.replaceConfig && QFileInfo::exists(configPath);

    const QString source = shippedDir();
    VerifyShippedFormMailer(
        source, TZqPlatform::GetProgramFile(QString::fromLatin1(FormMailerManifestName)));
    // Made before anything is written, so a failing page or key leaves no
    // half package.
    const QByteArray data = dataFile(project);
    const QString hash = options.password ? FormMailerPasswordHash(*options.password) : QString();
    const QString storeName = storeDirName(target);

    makePath(dir);
    SafeWriteFile(target.filePath(QString::fromLatin1(FormMailerMarkerName)),
                  QByteArrayLiteral("Von Ordivo geschriebenes FormMailer-Paket.\n"));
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
    // mod_alias only: a host that allows "AllowOverride FileInfo" but no
    // access rules would answer every request here with a 500 otherwise.
    SafeWriteFile(store + u"/.htaccess"_s, DataFolderHtaccess);
    SafeWriteFile(target.filePath(QString::fromLatin1(FormMailerDataName)), data);
    if (!keepConfig) {
        SafeWriteFile(configPath, FormMailerConfig(storeName, hash).toUtf8());
        return PackageResult::Written;
    }
    if (options.password)
        setPasswordHash(configPath, hash);
    return PackageResult::ConfigKept;
}

void UpdateFormMailerData(const OrderFormProject& project, const QString& dir)
{
    SafeWriteFile(QDir(dir).filePath(QString::fromLatin1(FormMailerDataName)), dataFile(project));
}

QString PackageFingerprint(const QString& dir)
{
    QFile file(QDir(dir).filePath(QString::fromLatin1(FormMailerDataName)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression entry(u"'fingerprint'\\s*=>\\s*'([0-9a-f]{32})'"_s);
    return entry.match(QString::fromUtf8(file.read(4096))).captured(1);
}
