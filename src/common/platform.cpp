/*
 * Builds the program, configuration and temporary directory paths, each ending in "/", so callers
 * append bare file names as GetProgramFile and GetConfigFile do; no directory is checked or
 * created.
 */
#include "common/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString withTrailingSlash(QString dir)
{
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

} // namespace

QString TZqPlatform::GetProgramDir()
{
    // The command-line tool and the tests may ask before (or without) an
    // application object; the kernel knows the executable anyway.
    QString dir;
    if (QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    else
        dir = QFileInfo(QFileInfo(u"/proc/self/exe"_s).canonicalFilePath()).absolutePath();
    return withTrailingSlash(dir);
}

QString TZqPlatform::GetProgramFile(const QString& fileName)
{
    return GetProgramDir() + fileName;
}

QString TZqPlatform::GetConfigDir()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME=/x gives "/x/Ordivo/"; unset or empty, the home directory's .config is used.
    if (base.isEmpty())
        base = QDir::homePath() + u"/.config"_s;
    return withTrailingSlash(base) + u"Ordivo/"_s;
}

QString TZqPlatform::GetConfigFile(const QString& fileName)
{
    return GetConfigDir() + fileName;
}

QString TZqPlatform::GetTempDir()
{
    for (const char* name : {"TEMP", "TMP", "TMPDIR"}) {
        const QString dir = qEnvironmentVariable(name);
        if (!dir.isEmpty())
            return withTrailingSlash(dir);
    }
    return u"/tmp/"_s;
}

QString TZqPlatform::DefaultLanguage()
{
    return u"Deutsch"_s;
}
