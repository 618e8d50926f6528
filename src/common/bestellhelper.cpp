#include "common/bestellhelper.h"

#include "common/errors.h"

#include <QLocale>

#include <system_error>
#include <type_traits>

#include <charconv>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Strict decimal syntax: [sign] digits [sep digits] [(e|E) [sign] digits], at
// least one digit in the mantissa. Prices are read for every article of a
// project, so the check and the conversion work on a small ASCII buffer.
template <typename View> char16_t charAt(View text, qsizetype k)
{
    if constexpr (std::is_same_v<View, QStringView>)
        return text[k].unicode();
    else
        return char16_t(uchar(text[k]));
}

template <typename View> std::optional<double> parseDecimal(View text, char16_t separator)
{
    char ascii[64];
    const qsizetype n = text.size();
    if (n >= qsizetype(sizeof ascii))
        return std::nullopt;
    qsizetype i = 0;
    auto at = [&](qsizetype k) { return k < n ? charAt(text, k) : char16_t(0); };
    auto isDigit = [&](qsizetype k) { return at(k) >= u'0' && at(k) <= u'9'; };
    auto copyDigits = [&] {
        int digits = 0;
        for (; isDigit(i); ++i, ++digits)
            ascii[i] = char(at(i));
        return digits;
    };
    if (at(i) == u'+' || at(i) == u'-') {
        ascii[i] = char(at(i));
        ++i;
    }
    int mantissaDigits = copyDigits();
    if (at(i) == separator) {
        ascii[i++] = '.';
        mantissaDigits += copyDigits();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (at(i) == u'e' || at(i) == u'E') {
        ascii[i++] = 'e';
        if (at(i) == u'+' || at(i) == u'-') {
            ascii[i] = char(at(i));
            ++i;
        }
        if (copyDigits() == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    // from_chars takes no leading "+".
    const char* first = ascii[0] == '+' ? ascii + 1 : ascii;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, ascii + n, value);
    if (error != std::errc() || end != ascii + n || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QChar g_decimalSeparator;

template <typename View> double strToPrice(View text)
{
    const View trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    if (auto value = parseDecimal(trimmed, u'.'))
        return *value;
    // The strict syntax also rejects a full stop beside a decimal comma.
    if (auto value = parseDecimal(trimmed, u','))
        return *value;
    const QString shown = [&] {
        if constexpr (std::is_same_v<View, QStringView>)
            return text.toString();
        else
            return QString::fromUtf8(text);
    }();
    throw EConvertError(u"'%1' is not a valid floating point value"_s.arg(shown));
}

} // namespace

double BestellHelper::StrToPrice(const QString& text)
{
    return strToPrice(QStringView(text));
}

double BestellHelper::StrToPrice(QByteArrayView utf8)
{
    return strToPrice(utf8);
}

QString BestellHelper::FloatToStr(double value, QChar decimalSeparator)
{
    if (std::isnan(value))
        return u"NAN"_s;
    if (std::isinf(value))
        return value > 0 ? u"INF"_s : u"-INF"_s;
    if (value == 0.0)
        return u"0"_s;

    // Scientific form with 14 fraction digits: exactly 15 significant digits,
    // already rounded.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const QString sci = QString::fromLatin1(buffer, written.ptr - buffer);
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

QString BestellHelper::FormatFixed2(double value, QChar decimalSeparator)
{
    if (!std::isfinite(value))
        return FloatToStr(value, decimalSeparator);

    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const QByteArrayView sci(buffer, written.ptr - buffer);
    const qsizetype ePos = sci.indexOf('e');
    const int exponent = sci.sliced(ePos + 1).toByteArray().toInt();
    const bool negative = sci.front() == '-';
    QByteArray digits;
    for (char c : sci.first(ePos))
        if (c >= '0' && c <= '9')
            digits += c;

    // Every digit down to the thousandths: the integer part, then three decimals.
    const qsizetype intLength = exponent >= 0 ? exponent + 1 : 1;
    QByteArray fixed(intLength + 3, '0');
    const qsizetype firstDigitAt = exponent >= 0 ? 0 : intLength - exponent - 1;
    for (qsizetype k = 0; k < digits.size() && firstDigitAt + k < fixed.size(); ++k)
        fixed[firstDigitAt + k] = digits[k];
    const bool roundUp = fixed.back() >= '5';
    fixed.chop(1);
    if (roundUp) {
        qsizetype k = fixed.size() - 1;
        while (k >= 0 && fixed[k] == '9')
            fixed[k--] = '0';
        if (k < 0)
            fixed.prepend('1');
        else
            ++fixed[k];
    }
    const qsizetype integerDigits = fixed.size() - 2;
    qsizetype start = 0;
    while (start + 1 < integerDigits && fixed[start] == '0')
        ++start;
    QString result = QString::fromLatin1(fixed.sliced(start, integerDigits - start));
    result += decimalSeparator;
    result += QLatin1StringView(fixed.sliced(integerDigits));
    const bool isZero = fixed.count('0') == fixed.size();
    return negative && !isZero ? u'-' + result : result;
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
