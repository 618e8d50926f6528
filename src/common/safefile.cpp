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
    SafeFileWriter file(path);
    file.write(bytes);
    file.commit();
}

// QSaveFile alone is not enough: Qt 6.4 buffers the write, and when the
// buffer fails to reach the disk at commit() it still renames the empty
// temporary file over the old one and reports success. So the bytes go
// straight to its descriptor, where every failure shows with its errno,
// and only a fully written and synced copy is committed.
SafeFileWriter::SafeFileWriter(const QString& path) : m_path(path), m_file(path)
{
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly)) {
        const int error = errno;
        ::fail(m_path, error ? errnoReason(error) : m_file.errorString());
    }
}

void SafeFileWriter::fail(int error)
{
    m_file.cancelWriting();
    ::fail(m_path, errnoReason(error));
}

void SafeFileWriter::write(QByteArrayView bytes)
{
    const int fd = m_file.handle();
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail(written < 0 ? errno : ENOSPC);
        data += written;
        left -= written;
    }
}

void SafeFileWriter::commit()
{
    // Some file systems only refuse the data when it is flushed.
    if (::fdatasync(m_file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        fail(errno);
    errno = 0;
    if (!m_file.commit()) {
        const int error = errno;
        ::fail(m_path, error ? errnoReason(error) : m_file.errorString());
    }
}
