#include "common/bestellhelper.h"

#include "common/errors.h"

#include <QLocale>

#include <system_error>
#include <type_traits>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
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
    throw EConvertError(u"„%1“ ist keine Zahl"_s.arg(shown), shown);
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

namespace {

// The value rounded to 15 significant digits and written without exponent,
// as "%.15g" writes it for 1e-4 <= |value| < 1e15; 0 outside that range.
// Prices and rates are written for every article of a page, so this path
// builds no temporary strings.
size_t General15(double value, char (&buffer)[32])
{
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e15))
        return 0;
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    const size_t length = size_t(written.ptr - buffer);
    return std::memchr(buffer, 'e', length) ? 0 : length;
}

QString Latin1WithSeparator(const char* text, size_t length, QChar decimalSeparator)
{
    QString result = QString::fromLatin1(text, qsizetype(length));
    if (decimalSeparator != u'.')
        result.replace(u'.', decimalSeparator);
    return result;
}

} // namespace

QString BestellHelper::FloatToStr(double value, QChar decimalSeparator)
{
    if (std::isnan(value))
        return u"NAN"_s;
    if (std::isinf(value))
        return value > 0 ? u"INF"_s : u"-INF"_s;
    if (value == 0.0)
        return u"0"_s;
    char general[32];
    if (const size_t length = General15(value, general))
        return Latin1WithSeparator(general, length, decimalSeparator);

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
    // Below a hundredth of the smallest shown step every value rounds to zero.
    if (std::fabs(value) < 1e-4)
        return Latin1WithSeparator("0.00", 4, decimalSeparator);
    char general[32];
    const size_t length = General15(value, general);
    // Beyond 15 integer digits there are no decimals left to round.
    if (length == 0)
        return QString::number(value, 'f', 2).replace(u'.', decimalSeparator);

    // Integer digits and exactly three decimals, then rounded half up to two.
    const bool negative = general[0] == '-';
    const char* const text = general + (negative ? 1 : 0);
    const char* const end = general + length;
    const char* const point = std::find(text, end, '.');
    char digits[40];
    size_t count = 0;
    digits[count++] = '0'; // room for a carry
    for (const char* c = text; c != point; ++c)
        digits[count++] = *c;
    const size_t integerEnd = count;
    const char* fraction = point == end ? end : point + 1;
    for (int k = 0; k < 3; ++k)
        digits[count++] = fraction < end ? *fraction++ : '0';
    const bool roundUp = digits[--count] >= '5';
    if (roundUp) {
        size_t k = count;
        while (digits[--k] == '9')
            digits[k] = '0';
        ++digits[k];
    }
    size_t start = 0;
    while (start + 1 < integerEnd && digits[start] == '0')
        ++start;
    const bool isZero = std::all_of(digits, digits + count, [](char c) { return c == '0'; });
    char out[44];
    size_t size = 0;
    if (negative && !isZero)
        out[size++] = '-';
    for (size_t k = start; k < integerEnd; ++k)
        out[size++] = digits[k];
    out[size++] = '.';
    out[size++] = digits[integerEnd];
    out[size++] = digits[integerEnd + 1];
    return Latin1WithSeparator(out, size, decimalSeparator);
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
