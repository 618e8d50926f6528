#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reading is TZqPlatform::LoadTextFile (common/platform.h).

// The text with its lines split at CR LF, LF or CR and each line ended by LF;
// a break at the very end adds no empty line, empty text stays empty.
QByteArray ToLfLines(QByteArrayView text);

// Writes the text (UTF-8) or the bytes with ToLfLines() to the file, created
// or replaced as a whole. A failure is not thrown: the result is false and
// `error` receives the message the user is shown, "EInOutError: ...".
bool WriteTextFile(const QString& fileName, const QString& text, QString& error);
bool WriteTextFile(const QString& fileName, const QByteArray& bytes, QString& error);
