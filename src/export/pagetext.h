#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// The page while its placeholders are filled. Filling a placeholder splits
// the text around it instead of rebuilding the whole page, and a piece is
// searched again only while it can hold a placeholder: every page
// placeholder and marker starts with "<!--". A value inserted early is thus
// still searched by the later steps when it holds such a comment, as with
// plain replacement, but a large order table is neither copied nor searched
// once per step. A placeholder put together from the end of one piece and the
// start of the next is not found; plain replacement would find it, but no
// template or value depends on that.
class PageText
{
public:
    explicit PageText(const QString& text = {});

    // Every occurrence, case-sensitively, in text order.
    void Replace(QStringView placeholder, const QString& value);
    // The same with the value given as the parts it is made of, so a large
    // value (the order table) is never put together in one string.
    void Replace(QStringView placeholder, const QStringList& parts);
    // Every occurrence by a value the owner typed: where the placeholder
    // stands inside a tag (an attribute value) the value goes in as
    // HtmlTools::AttributeText, in page text as it stands, so markup the
    // owner writes there stays markup. One placeholder can stand in both.
    void ReplaceValue(QStringView placeholder, const QString& value);
    // Removes from the first `start` up to and including the first `end`;
    // false (nothing removed) when either is missing or the end comes first.
    bool RemoveSection(QStringView start, QStringView end);
    // Removes every occurrence.
    void Remove(QStringView text) { Replace(text, QString()); }
    bool Contains(QStringView text) const { return Find(text, {0, 0}).has_value(); }

    QString ToString() const;

private:
    struct Piece
    {
        QString text;
        // Holds "<!--", so it may hold a placeholder.
        bool searched = false;
    };
    struct Position
    {
        size_t piece;
        qsizetype offset;
    };

    static Piece MakePiece(QString text);
    template <typename ValueAt> void ReplaceEach(QStringView placeholder, ValueAt valueAt);
    std::optional<Position> Find(QStringView text, Position from) const;

    std::vector<Piece> m_pieces;
};
