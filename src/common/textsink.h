#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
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

// The text as UTF-8, converted a part at a time: half the memory of the text
// in one string, and a character split between two parts stays whole.
class Utf8Sink : public TextSink
{
public:
    explicit Utf8Sink(QByteArray& bytes) : m_bytes(bytes) {}
    void write(QStringView text) override
    {
        const qsizetype at = m_bytes.size();
        m_bytes.resize(at + m_encoder.requiredSpace(text.size()));
        const char* end = m_encoder.appendToBuffer(m_bytes.data() + at, text);
        m_bytes.truncate(end - m_bytes.constData());
    }

private:
    QByteArray& m_bytes;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
};

// Hands every part to both sinks, so one making of the page fills two.
class TeeSink : public TextSink
{
public:
    TeeSink(TextSink& first, TextSink& second) : m_first(first), m_second(second) {}
    void write(QStringView text) override
    {
        m_first.write(text);
        m_second.write(text);
    }

private:
    TextSink& m_first;
    TextSink& m_second;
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
