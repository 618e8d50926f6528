#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// The way to write every file the user cares about: whole or not at all.
// Replaces the file at `path` with `bytes`; when any step fails (EInOutError
// naming the file and the reason in German) the previous file is left byte
// for byte as it was and no temporary file stays behind.
//
// Where the path names something that is no regular file, nothing is put in
// its place: a character device or a FIFO (/dev/null, /dev/stdout, a pipe a
// reader holds open) is written into directly, anything else (a folder, a
// block device, a socket, a FIFO nobody reads) is refused.
void SafeWriteFile(const QString& path, QByteArrayView bytes);

// The same for a file written in parts: the parts go to a temporary copy,
// and only commit() puts it in the place of the old file, once every byte
// has reached the disk. Each step throws EInOutError as above; a writer
// destroyed without commit() leaves the old file and no copy.
class SafeFileWriter
{
public:
    explicit SafeFileWriter(const QString& path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    void write(QByteArrayView bytes);
    void commit();

private:
    [[noreturn]] void fail(int error);

    QString m_path;
    QSaveFile m_file;
    // The descriptor of a device or FIFO written in place; -1 otherwise.
    int m_direct = -1;
};
