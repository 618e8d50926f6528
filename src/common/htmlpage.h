#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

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

// Writes HtmlPageBytes() with WriteTextFile(), so with LF line ends; false,
// with WriteTextFile's message in `error`, when the file could not be written.
bool SaveHtmlPage(const QString& fileName, const QString& pageText, const QString& encoding,
                  QString& error);
