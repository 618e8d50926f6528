#pragma once

#include <QString>
#include <QStringView>

#include <utility>

// Where a page goes piece by piece: into one string for the source view, or
// through the encoder into a file, so a large page is never joined first.
class TextSink
{
public:
    virtual ~TextSink() = default;
    virtual void write(QStringView text) = 0;
};

class StringSink : public TextSink
{
public:
    explicit StringSink(QString& text) : m_text(text) {}
    void write(QStringView text) override { m_text += text; }

private:
    QString& m_text;
};

// The two helpers every part of the page is written with.
namespace PageWriting {

// CR LF, the line end of every generated line of the page.
inline const QString CRLF = QStringLiteral("\r\n");

// Appends the pieces in order: literals, values and single characters.
template <class... Parts> void append(QString& out, const Parts&... parts)
{
    (out.append(parts), ...);
}

// The text behind what an earlier part held back (which is taken): a view of
// `buffer` holding both, or the text itself when nothing was held back.
inline QStringView afterHeld(QString& held, QStringView text, QString& buffer)
{
    if (held.isEmpty())
        return text;
    buffer = std::exchange(held, QString());
    buffer += text;
    return buffer;
}

} // namespace PageWriting
