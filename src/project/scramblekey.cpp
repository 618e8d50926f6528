/*
 * Reads the scramble key byte from key ScrambleKey in section FormMailer of formmailer.ini in the
 * configuration directory, returning DefaultScrambleKey when the file or the key is absent and
 * throwing EConvertError when the value is not a decimal or 0x-prefixed number from 0 to 255.
 */
#include "project/scramblekey.h"

#include "common/errors.h"
#include "common/platform.h"
#include "project/langtext.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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
    // Decimal or with "0x", as the file written at the first start explains:
    // nothing else, so "010" is ten and no octal eight.
    const QString text = value->trimmed();
    // Only a lowercase "0x" selects hex: "0X1F" keeps the X among the digits and is rejected.
    const bool hex = text.startsWith(u"0x"_s);
    const QStringView digits = QStringView(text).sliced(hex ? 2 : 0);
    const auto isDigit = [hex](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') ||
               (hex && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')));
    };
    // The own digit check keeps out what toUInt would still take, such as a sign; "0x" alone
    // leaves no digits, so ok stays false and the value is rejected.
    const bool onlyDigits = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isDigit);
    bool ok = false;
    const uint key = onlyDigits ? digits.toUInt(&ok, hex ? 16 : 10) : 0;
    // "0x1F" gives 31; "256" converts but exceeds 0xFF and throws.
    if (!ok || key > 0xFF)
        throw EConvertError(
            u"Der Schlüssel ScrambleKey in „%1“ ist keine Zahl von 0 bis 255: „%2“. "
            "Mit einem falschen Schlüssel kann der FormMailer keinen verschlüsselten Wert "
            "der Seite lesen; tragen Sie den Schlüssel des Skripts ein."_s.arg(
                QDir::toNativeSeparators(path), text),
            text);
    return quint8(key);
}
