#include "common/htmlpage.h"

#include "common/errors.h"
#include "common/htmltools.h"
#include "common/safefile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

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

// A script of a windows-1252 page holds only ASCII: "\u00fc" reads as "ü"
// whatever code page a web host declares for the page, where the byte would
// not. Outside strings and comments no such character stands in a script.
constexpr qsizetype scriptEscapeLength = 6;

char* appendScriptEscape(char* out, char16_t c)
{
    static constexpr char hex[] = "0123456789abcdef";
    *out++ = '\\';
    *out++ = 'u';
    for (int shift = 12; shift >= 0; shift -= 4)
        *out++ = hex[(c >> shift) & 0xF];
    return out;
}

QString ScriptEscaped(QStringView script)
{
    QString text;
    text.reserve(script.size());
    char buffer[scriptEscapeLength];
    for (const QChar c : script) {
        if (c.unicode() < 0x80) {
            text += c;
            continue;
        }
        appendScriptEscape(buffer, c.unicode());
        text += QLatin1StringView(buffer, scriptEscapeLength);
    }
    return text;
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
    // "f&uuml;llen"; scripts get escapes instead.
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
        text += ScriptEscaped(QStringView(pageText).sliced(open, end - open));
        from = end;
    }
    text += HtmlTools::ReplaceUmlauts(pageText.sliced(from));
    return ToWindows1252(text);
}

namespace {

constexpr QStringView scriptStart = u"<script";
constexpr QStringView scriptEnd = u"</script";
// Bytes collected before they are handed on.
constexpr qsizetype blockSize = 64 * 1024;

// A case-insensitive search for the whole tag is slow; "<" is rare in text.
qsizetype findTag(QStringView text, QStringView tag, qsizetype from)
{
    for (;;) {
        const qsizetype at = text.indexOf(u'<', from);
        if (at < 0 || text.sliced(at).startsWith(tag, Qt::CaseInsensitive))
            return at;
        from = at + 1;
    }
}

// What ReplaceUmlauts() makes of a character, or nullptr.
const char* umlautEntity(char16_t c)
{
    switch (c) {
    case u'ä': return "&auml;";
    case u'ü': return "&uuml;";
    case u'ö': return "&ouml;";
    case u'Ä': return "&Auml;";
    case u'Ü': return "&Uuml;";
    case u'Ö': return "&Ouml;";
    case u'€': return "&euro;";
    case u'ß': return "&szlig;";
    default: return nullptr;
    }
}

// The longest entity umlautEntity() gives.
constexpr qsizetype maxEntityLength = 7;

} // namespace

HtmlPageEncoder::HtmlPageEncoder(const QString& encoding, Output output)
    : m_utf8(IsUtf8Encoding(encoding)), m_output(std::move(output))
{
    m_bytes.reserve(blockSize + blockSize / 2);
}

void HtmlPageEncoder::write(QStringView text)
{
    // A whole page handed over at once still goes through in parts.
    constexpr qsizetype partSize = 16 * 1024;
    while (text.size() > partSize) {
        writePart(text.first(partSize));
        text = text.sliced(partSize);
    }
    writePart(text);
}

void HtmlPageEncoder::writePart(QStringView text)
{
    if (m_utf8) {
        encode(text, false);
        return;
    }
    // The same split into script and other text as HtmlPageBytes() makes of
    // the whole page; what may be the start of a tag waits for the next part.
    QString joined;
    text = PageWriting::afterHeld(m_pending, text, joined);
    qsizetype from = 0;
    for (;;) {
        const QStringView tag = m_inScript ? scriptEnd : scriptStart;
        const qsizetype at = findTag(text, tag, from);
        const qsizetype upTo = at >= 0 ? at : std::max(from, text.size() - tag.size() + 1);
        encode(text.sliced(from, upTo - from), !m_inScript);
        from = upTo;
        if (at < 0)
            break;
        m_inScript = !m_inScript;
    }
    m_pending = text.sliced(from).toString();
}

void HtmlPageEncoder::encode(QStringView text, bool entities)
{
    if (text.isEmpty())
        return;
    // A pair split between two parts is encoded whole.
    QString joined;
    text = PageWriting::afterHeld(m_surrogate, text, joined);
    if (text.back().isHighSurrogate()) {
        m_surrogate = text.back();
        text.chop(1);
    }
    if (m_utf8)
        appendLines(text.toUtf8());
    else
        appendWindows1252(text, entities);
    if (m_bytes.size() >= blockSize)
        flush(1);
}

// The line ends of ToLfLines(): CR LF, CR and LF each become LF.
void HtmlPageEncoder::appendLines(QByteArrayView bytes)
{
    if (!m_afterCr && !bytes.contains('\r')) {
        m_bytes += bytes;
        return;
    }
    for (const char c : bytes) {
        if (c == '\n' && m_afterCr) {
            m_afterCr = false;
            continue;
        }
        m_afterCr = c == '\r';
        m_bytes += m_afterCr ? '\n' : c;
    }
}

// ReplaceUmlauts() (when `entities`), ToWindows1252() and the line ends of
// appendLines() in one pass: the page's text is the bulk of an export.
void HtmlPageEncoder::appendWindows1252(QStringView text, bool entities)
{
    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + text.size() * (entities ? maxEntityLength : scriptEscapeLength));
    char* out = m_bytes.data() + start;
    const char16_t* in = text.utf16();
    const qsizetype n = text.size();
    // A local: every byte written through `out` could otherwise change the
    // member, as far as the compiler knows.
    bool afterCr = m_afterCr;
    for (qsizetype i = 0; i < n; ++i) {
        // Four characters at a time while they are ASCII without a CR, as
        // most of any page is (a LF then needs no CR before it either).
        if (!afterCr) {
            constexpr quint64 lanes = 0x0001000100010001ull;
            for (; i + 4 <= n; i += 4) {
                quint64 four;
                std::memcpy(&four, in + i, sizeof four);
                const quint64 cr = four ^ (lanes * u'\r');
                if ((four & (lanes * 0xFF80)) || ((cr - lanes) & ~cr & (lanes * 0x8000)))
                    break;
                out[0] = char(four);
                out[1] = char(four >> 16);
                out[2] = char(four >> 32);
                out[3] = char(four >> 48);
                out += 4;
            }
            if (i == n)
                break;
        }
        const char16_t c = in[i];
        if (c == u'\n') {
            if (!std::exchange(afterCr, false))
                *out++ = '\n';
            continue;
        }
        afterCr = c == u'\r';
        if (afterCr) {
            *out++ = '\n';
        } else if (c < 0x80) {
            *out++ = char(c);
        } else if (!entities) {
            out = appendScriptEscape(out, c);
        } else if (const char* entity = umlautEntity(c)) {
            while (*entity)
                *out++ = *entity++;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            ++i;
            *out++ = '?';
        } else {
            *out++ = windows1252Byte(c);
        }
    }
    m_afterCr = afterCr;
    m_bytes.resize(out - m_bytes.constData());
}

// Hands on all but the last `keep` bytes, which finish() needs to see.
void HtmlPageEncoder::flush(qsizetype keep)
{
    if (m_bytes.size() <= keep)
        return;
    m_output(QByteArrayView(m_bytes).first(m_bytes.size() - keep));
    m_bytes.remove(0, m_bytes.size() - keep);
}

void HtmlPageEncoder::finish()
{
    encode(m_pending, !m_inScript);
    m_pending.clear();
    if (!m_surrogate.isEmpty()) {
        const QString last = std::exchange(m_surrogate, QString());
        const QByteArray bytes = m_utf8 ? last.toUtf8() : ToWindows1252(last);
        m_bytes += bytes;
    }
    if (!m_bytes.isEmpty() && !m_bytes.endsWith('\n'))
        m_bytes += '\n';
    flush(0);
}

bool SaveHtmlPage(const QString& fileName, const QString& pageText, const QString& encoding,
                  QString& error)
{
    return SaveHtmlPage(
        fileName, [&pageText](TextSink& sink) { sink.write(pageText); }, encoding, error);
}

bool SaveHtmlPage(const QString& fileName, const std::function<void(TextSink&)>& writePage,
                  const QString& encoding, QString& error)
{
    std::optional<SafeFileWriter> file;
    try {
        file.emplace(fileName);
    } catch (const EInOutError& e) {
        error = e.message();
        return false;
    }
    bool failed = false;
    HtmlPageEncoder encoder(encoding, [&](QByteArrayView bytes) {
        if (failed)
            return;
        try {
            file->write(bytes);
        } catch (const EInOutError& e) {
            failed = true;
            error = e.message();
        }
    });
    writePage(encoder);
    encoder.finish();
    if (failed)
        return false;
    try {
        file->commit();
        return true;
    } catch (const EInOutError& e) {
        error = e.message();
        return false;
    }
}
