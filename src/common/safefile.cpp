#include "common/safefile.h"

#include "common/errors.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// CannotWriteFile gives the reason in German.
QString errnoReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void fail(const QString& path, const QString& systemText)
{
    throw WriteFailure(QDir::toNativeSeparators(path), systemText);
}

[[noreturn]] void refuse(const QString& path, const QString& germanReason)
{
    throw EInOutError(u"Die Datei „%1“ kann nicht geschrieben werden: %2."_s.arg(
        QDir::toNativeSeparators(path), germanReason));
}

// Opens what already stands at the path and is no regular file: renaming a
// copy over it would turn /dev/null into a file, or leave the reader of a
// FIFO waiting for ever. -1 when there is no such thing at the path (the
// normal case); throws when it can be neither written nor replaced.
int openInPlace(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    if (::stat(name.constData(), &info) != 0 || S_ISREG(info.st_mode))
        return -1;
    if (S_ISDIR(info.st_mode))
        fail(path, errnoReason(EISDIR));
    if (!S_ISCHR(info.st_mode) && !S_ISFIFO(info.st_mode))
        refuse(path, u"an dieser Stelle liegt keine Datei, sondern ein Gerät oder Socket"_s);
    // Without O_NONBLOCK a FIFO nobody reads would block the program.
    int fd = -1;
    do
        fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENXIO)
            refuse(path, u"an dieser Stelle liegt eine benannte Pipe, aus der niemand liest"_s);
        fail(path, errnoReason(errno));
    }
    // The reader sets the pace from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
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
SafeFileWriter::SafeFileWriter(const QString& path)
    : m_path(path), m_file(path), m_direct(openInPlace(path))
{
    if (m_direct >= 0)
        return;
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly)) {
        const int error = errno;
        ::fail(m_path, error ? errnoReason(error) : m_file.errorString());
    }
}

SafeFileWriter::~SafeFileWriter()
{
    if (m_direct >= 0)
        ::close(m_direct);
}

void SafeFileWriter::fail(int error)
{
    if (m_direct < 0)
        m_file.cancelWriting();
    ::fail(m_path, errnoReason(error));
}

void SafeFileWriter::write(QByteArrayView bytes)
{
    const int fd = m_direct >= 0 ? m_direct : m_file.handle();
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
    // A device or FIFO has had every byte; there is nothing to put in place.
    if (m_direct >= 0)
        return;
    // Some file systems only refuse the data when it is flushed.
    if (::fdatasync(m_file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        fail(errno);
    errno = 0;
    if (!m_file.commit()) {
        const int error = errno;
        ::fail(m_path, error ? errnoReason(error) : m_file.errorString());
    }
}
