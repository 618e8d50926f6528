#include "project/scramblekey.h"

#include "common/platform.h"

#include <QSettings>

using namespace Qt::StringLiterals;

quint8 ScrambleKey()
{
    const QSettings ini(TZqPlatform::GetConfigFile(u"formmailer.ini"_s), QSettings::IniFormat);
    const QString text = ini.value(u"FormMailer/ScrambleKey"_s).toString().trimmed();
    bool ok = false;
    const uint key = text.toUInt(&ok, 0);
    return ok && key <= 0xFF ? quint8(key) : DefaultScrambleKey;
}
