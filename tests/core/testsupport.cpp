/*
 * Helpers shared by the tests: a folder on which files cannot grow, whole-file reading and
 * writing, paths to fixtures and shipped data, pugixml printing and reparsing, a temporary config
 * directory, and lookup in the stored settings table. FullDisk tries a 64k tmpfs in its
 * constructor. When fill() finds no mount, it falls back to a zero RLIMIT_FSIZE, and the
 * destructor undoes whichever of the two took effect. TemporaryConfigDir drops the shared
 * TProgramSettings instance each time it changes XDG_CONFIG_HOME, in both directions.
 */
#include "testsupport.h"

#include "project/programsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sstream>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>

using namespace Qt::StringLiterals;

FullDisk::FullDisk()
{
    // A namespace of our own keeps the mount away from the rest of the
    // machine and drops it should the test die before unmounting.
    static const bool ownNamespace = ::unshare(CLONE_NEWNS) == 0 &&
                                     ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    Q_UNUSED(ownNamespace);
    // Mounting needs privilege. When it fails, m_mounted stays false and fill() uses the size
    // limit instead.
    m_mounted =
        ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=64k") == 0;
}

FullDisk::~FullDisk()
{
    // Only the soft limit saved by fill() is put back. The current hard limit is read first so
    // that setrlimit leaves it unchanged.
    if (m_limited) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(m_oldLimit);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // MNT_DETACH unmounts lazily, so a file still open on the tmpfs does not stop the unmount
    // before QTemporaryDir removes the folder.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void FullDisk::fill()
{
    if (m_mounted) {
        // The filler lives in the mounted folder itself, so files written there earlier stay
        // readable while the 64k fill up.
        QFile filler(m_dir.filePath(u".filler"_s));
        // Unbuffered, so each write reaches the file system and a short write shows at once rather
        // than in a later flush.
        if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size()) {
            }
            // The last partial block may have gone through; a byte at a time
            // takes what is left.
            while (filler.write("x", 1) == 1) {
            }
        }
        return;
    }
    // Exceeding RLIMIT_FSIZE otherwise raises SIGXFSZ, whose default action ends the process. With
    // the signal ignored, the write just fails.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_oldLimit = limit.rlim_cur;
    // A soft limit of 0 stops any file from growing. The hard limit is left alone so the
    // destructor can raise the soft limit again.
    limit.rlim_cur = 0;
    // m_limited is set only when setrlimit succeeded, so the destructor restores nothing it did
    // not change.
    m_limited = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

QString FullDisk::reason() const
{
    // The text follows the way fill() took the space away: the full tmpfs when mounted, the size
    // limit otherwise.
    return m_mounted ? u"kein Platz auf dem Datenträger"_s : u"Datei zu groß"_s;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // The result of mkpath is ignored. A folder that could not be made shows up as open() failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as failure as well.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QString fixturePath(const QString& name)
{
    // ORDIVO_FIXTURES is a string macro set at build time, joined to the name with '/'.
    return QStringLiteral(ORDIVO_FIXTURES) + u'/' + name;
}

QString dataFile(const QString& name)
{
    return QString::fromUtf8(readFile(QStringLiteral(ORDIVO_DATA_DIR "/") + name))
        .replace(u"\r\n"_s, u"\n"_s);
}

QString innerXml(pugi::xml_node element)
{
    std::ostringstream out;
    for (pugi::xml_node child : element.children())
        child.print(out, "", pugi::format_raw);
    return QString::fromStdString(out.str());
}

pugi::xml_node reparse(pugi::xml_node element, pugi::xml_document& doc)
{
    std::ostringstream out;
    // doc is reloaded, which replaces whatever it held before.
    element.print(out, "\t", pugi::format_default);
    doc.load_string(out.str().c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
    return doc.first_child();
}

pugi::xml_node parseXml(const QString& xml, pugi::xml_document& doc)
{
    // The parse result is not checked.
    doc.load_string(xml.toUtf8().constData());
    return doc.first_child();
}

TemporaryConfigDir::TemporaryConfigDir()
    : m_saved(qgetenv("XDG_CONFIG_HOME")), m_wasSet(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    // Dropped after the switch, so nothing made under the previous directory stays shared.
    TProgramSettings::FreeInstance();
}

TemporaryConfigDir::~TemporaryConfigDir()
{
    // Dropped before the variable is restored, so the instance made under the temporary directory
    // goes away with it.
    TProgramSettings::FreeInstance();
    if (m_wasSet)
        qputenv("XDG_CONFIG_HOME", m_saved);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

const SettingInfo* FindStoredSetting(QStringView key)
{
    // Linear search over StoredSettings(), comparing each Latin-1 key with the view. The first
    // matching row is returned.
    for (const SettingInfo& info : StoredSettings()) {
        if (key == QLatin1StringView(info.key))
            return &info;
    }
    return nullptr;
}
