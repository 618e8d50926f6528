#pragma once

#include "common/textsink.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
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
    // The same with a value that is made only when the page is written, in
    // parts straight into the sink, so it is never held whole. Only for a
    // value that cannot hold "<!--": no later step can change it.
    using Producer = std::function<void(TextSink&)>;
    void Replace(QStringView placeholder, Producer producer);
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

    // The page in text order into the sink.
    void Write(TextSink& sink) const;
    QString ToString() const;

private:
    struct Piece
    {
        QString text;
        // Holds "<!--", so it may hold a placeholder.
        bool searched = false;
        // Set for a value made while the page is written; text is empty then.
        std::shared_ptr<const Producer> producer;
    };
    // The text of the piece, made now for a produced one.
    static QString TextOf(const Piece& piece);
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

// Passes the text on without any occurrence of `removed`, exactly as
// QString::remove() takes them from the whole text, also where one is split
// between two parts. finish() passes on what was held back.
class RemovingSink : public TextSink
{
public:
    RemovingSink(QStringView removed, TextSink& next) : m_removed(removed), m_next(next) {}
    void write(QStringView text) override;
    void finish();

private:
    QStringView m_removed;
    TextSink& m_next;
    QString m_held;
};
