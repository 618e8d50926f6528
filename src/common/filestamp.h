#pragma once

#include <QString>

#include <optional>

// What tells whether a file changed since it was read: size, modification
// time to the nanosecond and identity. One stat call and no time-zone lookup,
// because texts are looked up once per field of an export.
struct FileStamp
{
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    quint64 device = 0;
    quint64 inode = 0;

    bool operator==(const FileStamp&) const = default;

    // The stamp of a regular file; nothing when there is none at the path.
    static std::optional<FileStamp> Of(const QString& path);
};
