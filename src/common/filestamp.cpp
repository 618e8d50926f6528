/*
 * One stat of the path fills a FileStamp; a stat that fails, or a path holding no regular file
 * such as a directory, gives nullopt.
 */
#include "common/filestamp.h"

#include <QFile>

#include <sys/stat.h>

std::optional<FileStamp> FileStamp::Of(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileStamp{qint64(info.st_size), qint64(info.st_mtim.tv_sec),
                     qint64(info.st_mtim.tv_nsec), quint64(info.st_dev), quint64(info.st_ino)};
}
