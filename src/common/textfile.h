#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reading is TZqPlatform::LoadTextFile (common/platform.h).

// The text with its lines split at CR LF, LF or CR and each line ended by LF;
// a break at the very end adds no empty line, empty text stays empty.
QByteArray ToLfLines(QByteArrayView text);

// Writes the text (UTF-8) or the bytes with ToLfLines() to the file, created
// or replaced as a whole. A failure is shown as "EInOutError: ..." through
// the notifier and not thrown; the result tells whether the file was written.
bool WriteTextFile(const QString& fileName, const QString& text);
bool WriteTextFile(const QString& fileName, const QByteArray& bytes);
