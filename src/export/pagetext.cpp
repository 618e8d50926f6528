#include "export/pagetext.h"

#include "common/htmltools.h"

#include <algorithm>
#include <span>
#include <utility>

using namespace Qt::StringLiterals;

PageText::PageText(const QString& text)
{
    m_pieces.push_back(MakePiece(text));
}

namespace {

// Every value of a page passes through here once. Qt's search for a short
// needle is a good deal slower than its scan for one character, so look for
// "<" and check what follows.
bool HoldsComment(QStringView text)
{
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1))
        if (text.sliced(at).startsWith(u"<!--"))
            return true;
    return false;
}

// Where the text before a position stands, read backwards from its end:
// inside a tag when a "<" that opens one comes before any ">", in page text
// when a ">" or nothing comes first. Comments (the placeholders among them)
// are stepped over.
class TagScanner
{
public:
    // True or false once decided; empty while the text seen so far decides
    // nothing.
    std::optional<bool> Scan(QStringView text)
    {
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            if (m_inComment) {
                if (text.sliced(i).startsWith(u"<!--"))
                    m_inComment = false;
                continue;
            }
            const QChar c = text.at(i);
            if (c == u'>') {
                if (i >= 2 && text.at(i - 1) == u'-' && text.at(i - 2) == u'-') {
                    m_inComment = true;
                    continue;
                }
                return false;
            }
            if (c == u'<' && i + 1 < text.size()) {
                const QChar next = text.at(i + 1);
                if (next.isLetter() || next == u'/')
                    return true;
            }
        }
        return std::nullopt;
    }

private:
    bool m_inComment = false;
};

} // namespace

PageText::Piece PageText::MakePiece(QString text)
{
    const bool searched = HoldsComment(text);
    return {std::move(text), searched, nullptr};
}

void PageText::Replace(QStringView placeholder, const QString& value)
{
    Replace(placeholder, QStringList{value});
}

void PageText::Replace(QStringView placeholder, const QStringList& parts)
{
    std::vector<Piece> value;
    value.reserve(size_t(parts.size()));
    for (const QString& part : parts)
        if (!part.isEmpty())
            value.push_back(MakePiece(part));
    ReplaceEach(
        placeholder, [&value](std::span<const Piece>, QStringView) -> const auto& {
            return value;
        });
}

void PageText::Replace(QStringView placeholder, Producer producer)
{
    const std::vector<Piece> value{
        Piece{QString(), false, std::make_shared<const Producer>(std::move(producer))}};
    ReplaceEach(
        placeholder, [&value](std::span<const Piece>, QStringView) -> const auto& {
            return value;
        });
}

QString PageText::TextOf(const Piece& piece)
{
    if (!piece.producer)
        return piece.text;
    QString text;
    StringSink sink(text);
    (*piece.producer)(sink);
    return text;
}

void PageText::ReplaceValue(QStringView placeholder, const QString& value)
{
    // In a tag a ">" goes in as "&gt;" too: a raw one would make the next
    // placeholder of the same tag look like page text to the scan below.
    const QString escaped = HtmlTools::AttributeText(value).replace(u'>', u"&gt;"_s);
    if (escaped == value) {
        Replace(placeholder, value);
        return;
    }
    const std::vector<Piece> asText{MakePiece(value)};
    const std::vector<Piece> asAttribute{MakePiece(escaped)};
    ReplaceEach(
        placeholder, [&](std::span<const Piece> before, QStringView head) -> const auto& {
            TagScanner scanner;
            std::optional<bool> inTag = scanner.Scan(head);
            for (auto piece = before.rbegin(); !inTag && piece != before.rend(); ++piece)
                inTag = scanner.Scan(TextOf(*piece));
            return inTag.value_or(false) ? asAttribute : asText;
        });
}

// `valueAt` gives the pieces for one occurrence from the pieces of the page
// before the current one and the current piece's text up to the occurrence.
template <typename ValueAt> void PageText::ReplaceEach(QStringView placeholder, ValueAt valueAt)
{
    if (placeholder.isEmpty())
        return;
    std::vector<Piece> result;
    result.reserve(m_pieces.size());
    for (Piece& piece : m_pieces) {
        qsizetype at = piece.searched ? piece.text.indexOf(placeholder) : -1;
        if (at < 0) {
            result.push_back(std::move(piece));
            continue;
        }
        const size_t earlierPieces = result.size();
        qsizetype from = 0;
        while (at >= 0) {
            if (at > from)
                result.push_back(MakePiece(piece.text.sliced(from, at - from)));
            const std::vector<Piece>& value =
                valueAt(std::span<const Piece>(result.data(), earlierPieces),
                        QStringView(piece.text).first(at));
            result.insert(result.end(), value.begin(), value.end());
            from = at + placeholder.size();
            at = piece.text.indexOf(placeholder, from);
        }
        if (from < piece.text.size())
            result.push_back(MakePiece(piece.text.sliced(from)));
    }
    m_pieces = std::move(result);
}

std::optional<PageText::Position> PageText::Find(QStringView text, Position from) const
{
    for (size_t k = from.piece; k < m_pieces.size(); ++k) {
        const Piece& piece = m_pieces[k];
        if (!piece.searched)
            continue;
        const qsizetype at = piece.text.indexOf(text, k == from.piece ? from.offset : 0);
        if (at >= 0)
            return Position{k, at};
    }
    return std::nullopt;
}

bool PageText::RemoveSection(QStringView start, QStringView end)
{
    const auto first = Find(start, {0, 0});
    const auto last = Find(end, {0, 0});
    if (!first || !last)
        return false;
    // An end before the start encloses nothing.
    if (last->piece < first->piece ||
        (last->piece == first->piece && last->offset < first->offset + start.size()))
        return false;

    const Piece& head = m_pieces[first->piece];
    const Piece& tail = m_pieces[last->piece];
    const QString before = head.text.first(first->offset);
    const QString after = tail.text.sliced(last->offset + end.size());
    auto begin = m_pieces.begin() + qsizetype(first->piece);
    m_pieces.erase(begin, m_pieces.begin() + qsizetype(last->piece) + 1);
    std::vector<Piece> joined;
    if (!before.isEmpty())
        joined.push_back(MakePiece(before));
    if (!after.isEmpty())
        joined.push_back(MakePiece(after));
    m_pieces.insert(m_pieces.begin() + qsizetype(first->piece), joined.begin(), joined.end());
    return true;
}

void PageText::Write(TextSink& sink) const
{
    for (const Piece& piece : m_pieces) {
        if (piece.producer)
            (*piece.producer)(sink);
        else if (!piece.text.isEmpty())
            sink.write(piece.text);
    }
}

QString PageText::ToString() const
{
    QString text;
    StringSink sink(text);
    Write(sink);
    return text;
}

void RemovingSink::write(QStringView text)
{
    QString joined;
    text = PageWriting::afterHeld(m_held, text, joined);
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(m_removed); at >= 0; at = text.indexOf(m_removed, from)) {
        if (at > from)
            m_next.write(text.sliced(from, at - from));
        from = at + m_removed.size();
    }
    // The end may be the start of an occurrence that the next part completes.
    const qsizetype held = std::max(from, text.size() - m_removed.size() + 1);
    if (held > from)
        m_next.write(text.sliced(from, held - from));
    m_held = text.sliced(held).toString();
}

void RemovingSink::finish()
{
    if (!m_held.isEmpty())
        m_next.write(std::exchange(m_held, QString()));
}
