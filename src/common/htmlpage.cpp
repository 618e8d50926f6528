#include "common/htmlpage.h"

#include "common/htmltools.h"
#include "common/textfile.h"

using namespace Qt::StringLiterals;

namespace {

// Characters of the bytes 0x80..0x9F; 0 for the five bytes the code page
// leaves undefined, which no character reaches.
constexpr char16_t highControlRange[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88..8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98..9F
};

char windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (highControlRange[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray ToWindows1252(QStringView text)
{
    // Written by hand: Qt's ICU codec writes 0x1A instead of "?".
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            ++i;
            bytes += '?';
            continue;
        }
        bytes += windows1252Byte(c.unicode());
    }
    return bytes;
}

qsizetype FirstNonWindows1252(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c != u'?' && windows1252Byte(c) == '?')
            return i;
    }
    return -1;
}

bool IsUtf8Encoding(const QString& encoding)
{
    return encoding.compare(u"utf-8", Qt::CaseInsensitive) == 0;
}

QByteArray HtmlPageBytes(const QString& pageText, const QString& encoding)
{
    if (IsUtf8Encoding(encoding))
        return pageText.toUtf8();
    // Inside a script an entity is not decoded: an alert would show
    // "f&uuml;llen". The code page holds these characters, so scripts keep them.
    QString text;
    text.reserve(pageText.size() + pageText.size() / 16);
    qsizetype from = 0;
    while (from < pageText.size()) {
        const qsizetype open = pageText.indexOf(u"<script"_s, from, Qt::CaseInsensitive);
        if (open < 0)
            break;
        const qsizetype close = pageText.indexOf(u"</script"_s, open, Qt::CaseInsensitive);
        const qsizetype end = close < 0 ? pageText.size() : close;
        text += HtmlTools::ReplaceUmlauts(pageText.sliced(from, open - from));
        text += QStringView(pageText).sliced(open, end - open);
        from = end;
    }
    text += HtmlTools::ReplaceUmlauts(pageText.sliced(from));
    return ToWindows1252(text);
}

bool SaveHtmlPage(const QString& fileName, const QString& pageText, const QString& encoding,
                  QString& error)
{
    return WriteTextFile(fileName, HtmlPageBytes(pageText, encoding), error);
}
