#pragma once

#include <QByteArrayView>
#include <QString>

// The way to write every file the user cares about: whole or not at all.
// Replaces the file at `path` with `bytes`; when any step fails (EInOutError
// naming the file and the reason in German) the previous file is left byte
// for byte as it was and no temporary file stays behind.
void SafeWriteFile(const QString& path, QByteArrayView bytes);
