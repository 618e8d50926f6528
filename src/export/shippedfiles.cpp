/*
 * Checks the installed form-mailer files against a list of SHA-256 sums before they are used. Each
 * non-blank line of the list is parsed into a hash and a relative path, and the file under
 * `sourceDir` is hashed and compared with it. The first problem of any kind throws EInOutError,
 * with the shared reinstall hint appended. The relative paths are returned in list order only when
 * every line has passed and at least one line was present.
 */
#include "export/shippedfiles.h"

#include "common/errors.h"

#include <QCryptographicHash>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

const QString kReinstall = u" Bitte Ordivo neu installieren."_s;

} // namespace

QStringList VerifyShippedFormMailer(const QString& sourceDir, const QString& manifestPath)
{
    QFile manifest(manifestPath);
    if (!manifest.open(QIODevice::ReadOnly))
        throw EInOutError(u"Die Liste der FormMailer-Dateien fehlt im Programmverzeichnis: "_s +
                          CannotReadFile(manifestPath, manifest.errorString()) + kReinstall);
    QStringList files;
    while (!manifest.atEnd()) {
        const QByteArray line = manifest.readLine().trimmed();
        if (line.isEmpty())
            continue;
        // "<hash>  <path>", as sha256sum writes it.
        const qsizetype gap = line.indexOf("  ");
        const QByteArray expected = QByteArray::fromHex(line.left(gap));
        const QString relative = QString::fromUtf8(line.mid(gap + 2));
        // The hash must be exactly 64 hex characters that decode to 32 bytes. The path must be
        // non-empty, relative and free of any ".." segment, so no listed entry can reach outside
        // `sourceDir`. A line without the double space gives a gap of -1 and fails the first test.
        if (gap != 64 || expected.size() != 32 || relative.isEmpty() || relative.startsWith(u'/') ||
            relative.split(u'/').contains(u".."_s))
            throw EInOutError(
                u"Die Liste der FormMailer-Dateien %1 ist beschädigt."_s.arg(manifestPath) +
                kReinstall);

        const QString path = sourceDir + u'/' + relative;
        QFile file(path);
        if (!file.exists())
            throw EInOutError(u"Die FormMailer-Datei %1 fehlt im Programmverzeichnis."_s.arg(path) +
                              kReinstall);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // A file that cannot be opened, that the hash cannot read, or that leaves a read error
        // behind all get the same message, built from the file's error string.
        if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file) ||
            file.error() != QFile::NoError)
            throw EInOutError(CannotReadFile(path, file.errorString()) + kReinstall);
        if (hash.result() != expected)
            throw EInOutError(
                u"Die FormMailer-Datei %1 ist nicht mehr die ausgelieferte (beschädigt oder "
                u"verändert)."_s.arg(path) +
                kReinstall);
        files.append(relative);
    }
    // Without this test, a list holding only blank lines would pass while verifying nothing.
    if (files.isEmpty())
        throw EInOutError(u"Die Liste der FormMailer-Dateien %1 ist leer."_s.arg(manifestPath) +
                          kReinstall);
    return files;
}
