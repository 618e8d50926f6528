#include "project/config.h"

#include "common/errors.h"
#include "common/platform.h"
#include "common/safefile.h"
#include "project/scramblekey.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

void copyKeepingTime(const QString& source, const QString& target)
{
    const QDateTime modified = QFileInfo(source).lastModified();
    if (!QFile::copy(source, target))
        return;
    // The copy is the user's working file, even when the installed default
    // is read-only.
    QFile copy(target);
    copy.setPermissions(copy.permissions() | QFileDevice::WriteOwner);
    if (copy.open(QIODevice::ReadWrite))
        copy.setFileTime(modified, QFileDevice::FileModificationTime);
}

// The key must match the site's form-mailer script; writing the default down
// shows the user where to change it. Returns why it could not be written.
QString writeScrambleKeyFile(const QString& path)
{
    const QString key = QString::number(DefaultScrambleKey, 16).toUpper().rightJustified(2, u'0');
    const QString text =
        u"; Schlüssel (ein Byte, 0 bis 255, dezimal oder mit 0x), mit dem Ordivo verdeckte\n"
        "; Werte der Seite verschlüsselt. Er muss dem Schlüssel des FormMailer-Skripts\n"
        "; auf dem Webserver entsprechen.\n"
        "[FormMailer]\n"
        "ScrambleKey=0x%1\n"_s.arg(key);
    try {
        SafeWriteFile(path, text.toUtf8());
    } catch (const EInOutError& e) {
        // The program still works with the built-in key; the user learns why
        // the file is missing.
        return e.message();
    }
    return {};
}

} // namespace

QStringList TConfigFile::LibraryFileNames()
{
    return {u"formmailers.xml"_s, u"vorlagen.xml"_s, u"vorlagen_artikel.xml"_s};
}

QString TConfigFile::InitConfigFiles()
{
    const QString dir = TZqPlatform::GetConfigDir();
    if (!QDir().mkpath(dir))
        return {};

    for (const QString& name : LibraryFileNames()) {
        const QString target = TZqPlatform::GetConfigFile(name);
        if (!QFileInfo::exists(target))
            copyKeepingTime(TZqPlatform::GetProgramFile(name), target);
    }

    const QString keyFile = TZqPlatform::GetConfigFile(u"formmailer.ini"_s);
    if (!QFileInfo::exists(keyFile))
        return writeScrambleKeyFile(keyFile);
    return {};
}
