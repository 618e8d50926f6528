#include "project/programsettings.h"

#include "common/errors.h"
#include "common/platform.h"
#include "common/safefile.h"
#include "project/langtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

std::unique_ptr<TProgramSettings> TProgramSettings::s_instance;

TProgramSettings::TProgramSettings()
    : m_fileName(TZqPlatform::GetConfigFile(u"ProgramSettings.ini"_s))
{
    if (QFileInfo::exists(m_fileName))
        QFile::remove(m_fileName);
    // A file that would not go away is left as it is; the language is read
    // from it as long as it names one.
    if (QFileInfo::exists(m_fileName))
        return;

    const QString dir = TZqPlatform::GetConfigDir();
    if (!QDir().mkpath(dir))
        throw EInOutError(u"Das Verzeichnis \"%1\" kann nicht angelegt werden."_s.arg(dir));

    SafeWriteFile(m_fileName,
                  u"[Language]\nlang=%1\nfirst=1\n"_s.arg(TZqPlatform::DefaultLanguage()).toUtf8());
}

TProgramSettings::TProgramSettings(ReadOnly)
    : m_fileName(TZqPlatform::GetConfigFile(u"ProgramSettings.ini"_s))
{
}

TProgramSettings& TProgramSettings::GetInstance()
{
    if (!s_instance)
        s_instance = std::make_unique<TProgramSettings>();
    return *s_instance;
}

void TProgramSettings::FreeInstance()
{
    s_instance.reset();
}

void TProgramSettings::UseReadOnly()
{
    s_instance = std::make_unique<TProgramSettings>(ReadOnly{});
}

QString TProgramSettings::GetLanguage() const
{
    const QFileInfo info(m_fileName);
    if (!info.isFile()) {
        m_cachedSize = -1;
        return TZqPlatform::DefaultLanguage();
    }
    if (m_cachedSize == info.size() && m_cachedModified == info.lastModified())
        return m_cachedLanguage;

    try {
        const QString language =
            LangFile::load(m_fileName).value(u"Language"_s, u"lang"_s, {}).trimmed();
        m_cachedLanguage = language.isEmpty() ? TZqPlatform::DefaultLanguage() : language;
    } catch (const EInOutError&) {
        // Not remembered: the next call tries to read the file again.
        m_cachedSize = -1;
        return TZqPlatform::DefaultLanguage();
    }
    // The stamp of before the read: a change made meanwhile shows as a new one.
    m_cachedModified = info.lastModified();
    m_cachedSize = info.size();
    return m_cachedLanguage;
}
