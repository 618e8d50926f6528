/*
 * Converts between a colour value that keeps red in its lowest byte and its six-digit hexadecimal
 * page form, checking each digit by hand; the static helpers run a throwaway converter, and
 * NormalizeHtmlColor strips leading "#" signs from a typed setting.
 */
#include "common/color.h"

#include <optional>

namespace {

std::optional<quint32> hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return std::nullopt;
}

} // namespace

void TZqRGBToHTML::SetHtml(const QString& html)
{
    // Digits checked by hand: QString::toUInt() would let blanks, signs and
    // "0x" through.
    if (html.size() != 6)
        return;
    quint32 components[3];
    for (int i = 0; i < 3; ++i) {
        const auto high = hexDigit(html.at(2 * i));
        const auto low = hexDigit(html.at(2 * i + 1));
        if (!high || !low)
            return;
        // Pair i gives component i, so the digits read red, green, blue: "FF8000" gives 255, 128,
        // 0.
        components[i] = *high * 16 + *low;
    }
    m_html = html;
    // Both members change only after all six digits pass; red lands in the lowest byte, so
    // "FF8000" gives 0x80FF.
    m_color = components[0] | components[1] << 8 | components[2] << 16;
}

void TZqRGBToHTML::SetColor(quint32 color)
{
    m_color = color;
    const quint32 red = color & 0xFF;
    const quint32 green = (color >> 8) & 0xFF;
    const quint32 blue = (color >> 16) & 0xFF;
    // The bytes are swapped to put red first, and padding restores the leading zeros that number()
    // drops, so blue 1 alone gives "000001".
    m_html = QString::number(red << 16 | green << 8 | blue, 16).rightJustified(6, u'0').toUpper();
}

QString TZqRGBToHTML::ColorToHtml(quint32 color)
{
    TZqRGBToHTML converter;
    converter.SetColor(color);
    return converter.Html();
}

quint32 TZqRGBToHTML::HtmlToColor(const QString& html)
{
    TZqRGBToHTML converter;
    converter.SetHtml(html);
    return converter.Color();
}

QString NormalizeHtmlColor(const QString& typed)
{
    const QString color = typed.trimmed();
    if (!color.startsWith(u'#'))
        return typed;
    // Every "#" of a run goes: " ##2a7f3b " gives "2a7f3b".
    qsizetype signs = 1;
    while (signs < color.size() && color.at(signs) == u'#')
        ++signs;
    return color.sliced(signs).trimmed();
}
