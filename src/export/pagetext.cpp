#include "export/pagetext.h"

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

} // namespace

PageText::Piece PageText::MakePiece(QString text)
{
    const bool searched = HoldsComment(text);
    return {std::move(text), searched};
}

void PageText::Replace(QStringView placeholder, const QString& value)
{
    Replace(placeholder, QStringList{value});
}

void PageText::Replace(QStringView placeholder, const QStringList& parts)
{
    if (placeholder.isEmpty())
        return;
    std::vector<Piece> value;
    value.reserve(size_t(parts.size()));
    for (const QString& part : parts)
        if (!part.isEmpty())
            value.push_back(MakePiece(part));
    std::vector<Piece> result;
    result.reserve(m_pieces.size());
    for (Piece& piece : m_pieces) {
        qsizetype at = piece.searched ? piece.text.indexOf(placeholder) : -1;
        if (at < 0) {
            result.push_back(std::move(piece));
            continue;
        }
        qsizetype from = 0;
        while (at >= 0) {
            if (at > from)
                result.push_back(MakePiece(piece.text.sliced(from, at - from)));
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

QString PageText::ToString() const
{
    qsizetype size = 0;
    for (const Piece& piece : m_pieces)
        size += piece.text.size();
    QString text;
    text.reserve(size);
    for (const Piece& piece : m_pieces)
        text += piece.text;
    return text;
}
