#include "project/scramblekey.h"

#include "common/platform.h"

#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

std::optional<quint8> ConfiguredScrambleKey(QString* value)
{
    const QString path = TZqPlatform::GetConfigFile(u"formmailer.ini"_s);
    const QFileInfo file(path);
    if (file.exists() && !file.isReadable())
        return std::nullopt;
    const QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return std::nullopt;
    const QVariant stored = ini.value(u"FormMailer/ScrambleKey"_s);
    if (!stored.isValid())
        return DefaultScrambleKey;
    const QString text = stored.toString().trimmed();
    if (value)
        *value = text;
    bool ok = false;
    const uint key = text.toUInt(&ok, 0);
    if (!ok || key > 0xFF)
        return std::nullopt;
    return quint8(key);
}

quint8 ScrambleKey()
{
    return ConfiguredScrambleKey().value_or(DefaultScrambleKey);
}
