/*
 * Text helpers for the generated page: entity replacement, exclusive-or and Base64 scrambling,
 * splitting of quoted item lists, and escaping for JavaScript strings and HTML attributes.
 * JsStringText and AttributeText share the escaped() template, whose lambda names the replacement
 * for the character at a position, or nothing. escaped() returns its input untouched when no
 * character is mapped, and copies only from the first mapped one on. SplitItems is a single pass
 * that is either inside or outside a quoted stretch.
 */
#include "common/htmltools.h"

#include <QByteArray>

using namespace Qt::StringLiterals;

QString HtmlTools::ReplaceUmlauts(const QString& text)
{
    static const std::pair<QChar, QString> entities[] = {
        {u'ä', u"&auml;"_s}, {u'ü', u"&uuml;"_s}, {u'ö', u"&ouml;"_s}, {u'Ä', u"&Auml;"_s},
        {u'Ü', u"&Uuml;"_s}, {u'Ö', u"&Ouml;"_s}, {u'€', u"&euro;"_s}, {u'ß', u"&szlig;"_s},
    };
    // Each pair replaces over the whole string in turn; the order does not matter because every
    // entity is plain ASCII and holds none of the replaced characters.
    QString result = text;
    for (const auto& [character, entity] : entities)
        result.replace(character, entity);
    return result;
}

QString HtmlTools::EncryptAddress(const QString& text, quint8 key)
{
    return ScrambleBytes(text.toUtf8(), key);
}

QString HtmlTools::ScrambleBytes(QByteArray bytes, quint8 key)
{
    // Byte by byte, so key 0x2A turns "a" (0x61) into 0x4B; applying the same key again restores
    // the byte.
    for (char& byte : bytes)
        byte = char(quint8(byte) ^ key);
    // Base64 yields ASCII only, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(bytes.toBase64());
}

QStringList HtmlTools::SplitItems(const QString& text, QChar delimiter)
{
    const auto isQuote = [](QChar c) { return c == u'"' || c == u'\''; };
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    // A quote only ever opens a quoted stretch, even when asked to separate.
    const auto isSeparator = [&](QChar c) {
        return (c == delimiter && !isQuote(c)) || c == u'\r' || c == u'\n';
    };

    QStringList items;
    QString item;
    QChar openQuote; // null outside a quoted stretch
    bool atItemStart = true;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // Inside a quoted stretch every character is kept, the delimiter, CR and LF included.
        if (!openQuote.isNull()) {
            item += c;
            if (c == openQuote) {
                // A doubled quote keeps both characters and the stretch open: with "," as the
                // delimiter, 'a''b',c gives 'a''b' and c.
                if (i + 1 < n && text.at(i + 1) == openQuote)
                    item += text.at(++i);
                else
                    openQuote = QChar();
            }
            continue;
        }
        // Blanks are skipped only before an item's first character; blanks inside or after an item
        // stay.
        if (atItemStart && isBlank(c))
            continue;
        atItemStart = false;
        if (isSeparator(c)) {
            // A separator right after another, or at the start, leaves the item empty, so ",,a"
            // gives just "a".
            if (!item.isEmpty())
                items.append(item);
            item.clear();
            atItemStart = true;
            continue;
        }
        // Only an item's first character opens a quoted stretch: an
        // apostrophe inside a word must not swallow the rest of the list.
        if (isQuote(c) && item.isEmpty())
            openQuote = c;
        item += c;
    }
    if (!item.isEmpty())
        items.append(item);
    return items;
}

namespace {

// The text with every character that `replacement` maps replaced; the text
// itself (no copy) when none occurs.
template <typename Replacement> QString escaped(const QString& text, Replacement replacement)
{
    qsizetype first = 0;
    while (first < text.size() && replacement(text, first).isEmpty())
        ++first;
    if (first == text.size())
        return text;
    QString out;
    out.reserve(text.size() + 16);
    out += QStringView(text).first(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        const QStringView with = replacement(text, i);
        if (with.isEmpty())
            out += text.at(i);
        else
            out += with;
    }
    return out;
}

} // namespace

QString HtmlTools::JsStringText(const QString& text)
{
    return escaped(text, [](const QString& t, qsizetype i) -> QStringView {
        switch (t.at(i).unicode()) {
        case u'\\':
            return u"\\\\";
        case u'"':
            return u"\\\"";
        case u'\'':
            return u"\\'";
        case u'\r':
            return u"\\r";
        case u'\n':
            return u"\\n";
        case u'<':
            // Only a "<" before "/" is mapped, to "<\"; the "/" is then copied as it is, so
            // "</script>" becomes "<\/script>".
            return i + 1 < t.size() && t.at(i + 1) == u'/' ? u"<\\" : QStringView();
        default:
            return {};
        }
    });
}

QString HtmlTools::AttributeText(const QString& text)
{
    return escaped(text, [](const QString& t, qsizetype i) -> QStringView {
        switch (t.at(i).unicode()) {
        case u'&':
            return u"&amp;";
        case u'"':
            return u"&quot;";
        case u'<':
            return u"&lt;";
        default:
            return {};
        }
    });
}

QString ValueAttribute(const QString& text, bool asPlaceholder)
{
    return (asPlaceholder ? u"placeholder=\""_s : u"value=\""_s) + HtmlTools::AttributeText(text) +
           u'"';
}

QString StripFormmailScript(const QString& url)
{
    // Every occurrence is removed, not only a trailing one: "a/b/formmail.php" gives "a/b/".
    return QString(url).remove(u"formmail.php"_s);
}

bool FieldNameKeyAccepted(const QString& currentText, QChar key)
{
    const char16_t c = key.unicode();
    // Only the ASCII letters pass, so an umlaut is refused.
    if (c == 8 || c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    return !currentText.isEmpty() && c >= u'0' && c <= u'9';
}
