#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>

// Number forms of prices: the stored form, the parsed form and the locale's
// decimal separator used for what the user types and sees.
class BestellHelper
{
public:
    BestellHelper() = delete;

    // Reads a decimal number with a point, failing that with a comma (then a
    // full stop is rejected). Surrounding spaces are ignored, thousands
    // separators never accepted. Empty text is 0; any other text that is no
    // number raises EConvertError.
    static double StrToPrice(const QString& text);
    // The same for the raw text of an XML element, without a QString.
    static double StrToPrice(QByteArrayView utf8);

    // General form: up to 15 significant digits, no trailing zeros, the given
    // decimal separator, exponent with "E" for very large or small values
    // (19 -> "19", 7.5 -> "7.5", 1e20 -> "1E20", 1e-7 -> "1E-7").
    static QString FloatToStr(double value, QChar decimalSeparator = u'.');
    // Exactly two decimals and at least one digit before the separator
    // ("#0.00"), rounded half away from zero on the 15-digit decimal form, so
    // 2.555 gives "2.56" although its binary value lies a little below.
    static QString FormatFixed2(double value, QChar decimalSeparator = u'.');

    // Decimal separator of the system locale, read once; tests may set it.
    static QChar DecimalSeparator();
    static void SetDecimalSeparator(QChar separator);
};
