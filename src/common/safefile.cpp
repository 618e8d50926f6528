#include "common/safefile.h"

#include "common/errors.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// CannotWriteFile gives the reason in German.
QString errnoReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw EInOutError(CannotWriteFile(QDir::toNativeSeparators(path), reason));
}

} // namespace

void SafeWriteFile(const QString& path, QByteArrayView bytes)
{
    // QSaveFile alone is not enough: Qt 6.4 buffers the write, and when the
    // buffer fails to reach the disk at commit() it still renames the empty
    // temporary file over the old one and reports success. So the bytes go
    // straight to its descriptor, where every failure shows with its errno,
    // and only a fully written and synced copy is committed.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int error = errno;
        fail(path, error ? errnoReason(error) : file.errorString());
    }
    const int fd = file.handle();
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            file.cancelWriting();
            fail(path, errnoReason(error));
        }
        data += written;
        left -= written;
    }
    // Some file systems only refuse the data when it is flushed.
    if (::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        const int error = errno;
        file.cancelWriting();
        fail(path, errnoReason(error));
    }
    errno = 0;
    if (!file.commit()) {
        const int error = errno;
        fail(path, error ? errnoReason(error) : file.errorString());
    }
}
