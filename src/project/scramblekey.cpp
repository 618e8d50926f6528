#include "project/scramblekey.h"

#include "common/errors.h"
#include "common/platform.h"
#include "project/langtext.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

quint8 ScrambleKey()
{
    const QString path = TZqPlatform::GetConfigFile(u"formmailer.ini"_s);
    if (!QFileInfo::exists(path))
        return DefaultScrambleKey;
    const std::optional<QString> value =
        LangFile::load(path).find(u"FormMailer"_s, u"ScrambleKey"_s);
    if (!value)
        return DefaultScrambleKey;
    // Decimal or with "0x", as the file written at the first start explains.
    const QString text = value->trimmed();
    bool ok = false;
    const uint key = text.toUInt(&ok, 0);
    if (!ok || key > 0xFF)
        throw EConvertError(
            u"Der Schlüssel ScrambleKey in \"%1\" ist keine Zahl von 0 bis 255: \"%2\". "
            "Mit einem falschen Schlüssel kann das Formmailer-Skript keinen verschlüsselten Wert "
            "der Seite lesen; tragen Sie den Schlüssel des Skripts ein."_s.arg(
                QDir::toNativeSeparators(path), text),
            text);
    return quint8(key);
}
