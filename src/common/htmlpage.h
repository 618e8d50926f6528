#pragma once

#include "common/textsink.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>

// windows-1252 bytes of the text; "?" for every character the code page
// lacks (a character outside the BMP is one "?").
QByteArray ToWindows1252(QStringView text);

// Position of the first character that ToWindows1252 turns into "?", or -1.
qsizetype FirstNonWindows1252(QStringView text);

// True for the "utf-8" encoding setting in any letter case (a hand-edited
// project may say "UTF-8"); every other value means windows-1252.
bool IsUtf8Encoding(const QString& encoding);

// The bytes of the page in the form's encoding: UTF-8 for "utf-8" in any case,
// otherwise entities for umlauts, ß and € outside script elements (inside
// them the characters stay), and then windows-1252.
QByteArray HtmlPageBytes(const QString& pageText, const QString& encoding);

// The bytes a page file holds, made while the page text comes in: what
// HtmlPageBytes() and then ToLfLines() give for the whole text, handed on
// in blocks of moderate size. finish() hands on the rest.
class HtmlPageEncoder : public TextSink
{
public:
    using Output = std::function<void(QByteArrayView)>;
    HtmlPageEncoder(const QString& encoding, Output output);

    void write(QStringView text) override;
    void finish();

private:
    void writePart(QStringView text);
    // `entities`: outside a script of a windows-1252 page.
    void encode(QStringView text, bool entities);
    void appendLines(QByteArrayView bytes);
    void appendWindows1252(QStringView text, bool entities);
    void flush(qsizetype keep);

    bool m_utf8;
    Output m_output;
    // windows-1252 only: inside a script element, and the end of the text
    // that may still begin a "<script" or "</script".
    bool m_inScript = false;
    QString m_pending;
    // A high surrogate waiting for its partner.
    QString m_surrogate;
    // After a CR: a LF that follows belongs to it.
    bool m_afterCr = false;
    QByteArray m_bytes;
};

// Writes the page as HtmlPageBytes() with LF line ends through the encoder
// into a SafeFileWriter; false, with the class name and message of the error
// in `error`, when the file could not be written, and the previous file is
// then left as it was.
bool SaveHtmlPage(const QString& fileName, const QString& pageText, const QString& encoding,
                  QString& error);
// The same for a page made while it is written: `writePage` puts the text
// into the sink it gets. A file that fails takes no more text, but the page
// is still made to its end; what `writePage` throws is passed on, and the
// previous file is then left as it was too.
bool SaveHtmlPage(const QString& fileName, const std::function<void(TextSink&)>& writePage,
                  const QString& encoding, QString& error);
