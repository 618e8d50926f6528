#include "common/bestellhelper.h"

#include "common/errors.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Strict decimal syntax: [sign] digits [sep digits] [(e|E) [sign] digits], at
// least one digit in the mantissa.
std::optional<double> parseDecimal(const QString& text, QChar separator)
{
    QByteArray ascii;
    ascii.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isDigit = [&](qsizetype k) { return k < n && text.at(k) >= u'0' && text.at(k) <= u'9'; };
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ascii.append(char(text.at(i++).unicode()));
    int mantissaDigits = 0;
    while (isDigit(i)) {
        ascii.append(char(text.at(i++).unicode()));
        ++mantissaDigits;
    }
    if (i < n && text.at(i) == separator) {
        ascii.append('.');
        ++i;
        while (isDigit(i)) {
            ascii.append(char(text.at(i++).unicode()));
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        ascii.append('e');
        ++i;
        if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
            ascii.append(char(text.at(i++).unicode()));
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i))
            ascii.append(char(text.at(i++).unicode()));
    }
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(QString::fromLatin1(ascii), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QChar g_decimalSeparator;

} // namespace

double BestellHelper::StrToPrice(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    if (auto value = parseDecimal(trimmed, u'.'))
        return *value;
    if (!trimmed.contains(u'.')) {
        if (auto value = parseDecimal(trimmed, u','))
            return *value;
    }
    throw EConvertError(u"'%1' is not a valid floating point value"_s.arg(text));
}

QString BestellHelper::FloatToStr(double value, QChar decimalSeparator)
{
    if (std::isnan(value))
        return u"NAN"_s;
    if (std::isinf(value))
        return value > 0 ? u"INF"_s : u"-INF"_s;
    if (value == 0.0)
        return u"0"_s;

    // %.14e gives exactly 15 significant digits, already rounded.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const QString sci = QString::fromLatin1(buffer);
    const qsizetype ePos = sci.indexOf(u'e');
    const int exponent = sci.mid(ePos + 1).toInt();
    const bool negative = sci.startsWith(u'-');
    QString digits = sci.left(ePos);
    digits.remove(u'-');
    digits.remove(u'.');
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString result;
    if (exponent >= 15 || std::fabs(value) < 1e-5) {
        result = digits.left(1);
        if (digits.size() > 1)
            result += decimalSeparator + digits.mid(1);
        result += u'E' + QString::number(exponent);
    } else if (exponent >= 0) {
        if (digits.size() <= exponent + 1)
            result = digits + QString(exponent + 1 - digits.size(), u'0');
        else
            result = digits.left(exponent + 1) + decimalSeparator + digits.mid(exponent + 1);
    } else {
        result = u"0"_s + decimalSeparator + QString(-exponent - 1, u'0') + digits;
    }
    return negative ? u'-' + result : result;
}

QChar BestellHelper::DecimalSeparator()
{
    if (g_decimalSeparator.isNull())
        g_decimalSeparator = QLocale::system().decimalPoint().at(0);
    return g_decimalSeparator;
}

void BestellHelper::SetDecimalSeparator(QChar separator)
{
    g_decimalSeparator = separator;
}
