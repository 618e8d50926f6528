/*
 * Keeps the program's settings file. Every query other than the language reads the file afresh
 * through readKept, and every change reads it, edits the result and writes the whole file back
 * through write, so the object holds no copy of the recent projects, folders or packages. Only the
 * language is cached, keyed by the file's stamp. GetInstance creates the shared object and falls
 * back to a read-only one when the file cannot be written.
 */
#include "project/programsettings.h"

#include "common/errors.h"
#include "common/platform.h"
#include "common/safefile.h"
#include "project/langtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

std::unique_ptr<TProgramSettings> TProgramSettings::s_instance;

namespace {

const QString kRecentSection = u"Recent"_s;
const QString kFoldersSection = u"Folders"_s;
const QString kLastFolderKey = u"last"_s;
const QString kPackagesSection = u"Packages"_s;

// The stored number starts at one: position 0 gives "project1" or "folder1".
QString packageKey(const char16_t* what, int position)
{
    return QString::fromUtf16(what) + QString::number(position + 1);
}

// Paths are compared in this form, so "./x" and "x" given from the same working directory name the
// same project.
QString absolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString recentKey(int position)
{
    return u"file%1"_s.arg(position + 1);
}

// A value is one line of the file: a name with a line break cannot be kept.
bool fitsOnALine(const QString& value)
{
    return !value.contains(u'\n') && !value.contains(u'\r');
}

} // namespace

TProgramSettings::TProgramSettings()
    : m_fileName(TZqPlatform::GetConfigFile(u"ProgramSettings.ini"_s))
{
    // The language goes back to the default; what the user opened stays.
    // The file is replaced as a whole, never removed first: should the
    // write fail, the old file with the recent projects is still there.
    const Kept kept = readKept();
    const QString dir = TZqPlatform::GetConfigDir();
    if (!QDir().mkpath(dir))
        throw EInOutError(
            u"Der Ordner „%1“ kann nicht angelegt werden."_s.arg(QDir::toNativeSeparators(dir)));

    // The entries read above are written back with the default language, so only the language
    // changes.
    write(TZqPlatform::DefaultLanguage(), kept);
}

TProgramSettings::TProgramSettings(ReadOnly)
    : m_fileName(TZqPlatform::GetConfigFile(u"ProgramSettings.ini"_s))
{
}

TProgramSettings& TProgramSettings::GetInstance()
{
    if (!s_instance) {
        try {
            s_instance = std::make_unique<TProgramSettings>();
        } catch (const EInOutError&) {
            // Told once, to whoever asked first; the rest of the run reads the
            // file as it is instead of failing at every text it looks up.
            s_instance = std::make_unique<TProgramSettings>(ReadOnly{});
            throw;
        }
    }
    return *s_instance;
}

void TProgramSettings::FreeInstance()
{
    s_instance.reset();
}

void TProgramSettings::UseReadOnly()
{
    s_instance = std::make_unique<TProgramSettings>(ReadOnly{});
}

QString TProgramSettings::GetLanguage() const
{
    const std::optional<FileStamp> stamp = FileStamp::Of(m_fileName);
    if (!stamp) {
        m_cachedStamp.reset();
        return TZqPlatform::DefaultLanguage();
    }
    // The optionals compare equal only when a stamp was cached and the file's current stamp
    // matches it.
    if (m_cachedStamp == stamp)
        return m_cachedLanguage;

    try {
        const QString language =
            LangFile::load(m_fileName).value(u"Language"_s, u"lang"_s, {}).trimmed();
        // A blank or missing value becomes the default language, which is cached just like a value
        // that was read.
        m_cachedLanguage = language.isEmpty() ? TZqPlatform::DefaultLanguage() : language;
    } catch (const EInOutError&) {
        // Not remembered: the next call tries to read the file again.
        m_cachedStamp.reset();
        return TZqPlatform::DefaultLanguage();
    }
    // The stamp of before the read: a change made meanwhile shows as a new one.
    m_cachedStamp = stamp;
    return m_cachedLanguage;
}

TProgramSettings::Kept TProgramSettings::readKept() const
{
    Kept kept;
    if (!QFileInfo(m_fileName).isFile())
        return kept;
    try {
        const LangFile file = LangFile::load(m_fileName);
        // Each key from file1 to file8 is read on its own, so a gap leaves no hole (file1 and
        // file3 give two entries), and a repeated path is kept once.
        for (int i = 0; i < MaxRecentProjects; ++i) {
            const QString path = file.value(kRecentSection, recentKey(i), {});
            // A line break written by hand could not be written back.
            if (!path.isEmpty() && fitsOnALine(path) && !kept.recent.contains(path))
                kept.recent.append(path);
        }
        kept.lastFolder = file.value(kFoldersSection, kLastFolderKey, {});
        if (!fitsOnALine(kept.lastFolder))
            kept.lastFolder.clear();
        for (int i = 0; i < MaxPackageFolders; ++i) {
            const QString project = file.value(kPackagesSection, packageKey(u"project", i), {});
            const QString folder = file.value(kPackagesSection, packageKey(u"folder", i), {});
            // A slot is kept only when both its project and its folder are set; half an entry is
            // dropped.
            if (!project.isEmpty() && !folder.isEmpty())
                kept.packages.append({project, folder});
        }
    } catch (const EInOutError&) {
        // An unreadable file holds nothing worth keeping.
    }
    return kept;
}

void TProgramSettings::write(const QString& language, const Kept& kept) const
{
    // The language section always comes first; a section with nothing to keep is left out.
    QString text = u"[Language]\nlang=%1\nfirst=1\n"_s.arg(language);
    if (!kept.recent.isEmpty()) {
        text += u"\n[%1]\n"_s.arg(kRecentSection);
        // Numbering starts again at file1, so gaps read earlier are gone after the next write.
        for (int i = 0; i < kept.recent.size() && i < MaxRecentProjects; ++i)
            text += recentKey(i) + u'=' + kept.recent[i] + u'\n';
    }
    if (!kept.lastFolder.isEmpty())
        text += u"\n[%1]\n%2=%3\n"_s.arg(kFoldersSection, kLastFolderKey, kept.lastFolder);
    if (!kept.packages.isEmpty()) {
        text += u"\n[%1]\n"_s.arg(kPackagesSection);
        for (int i = 0; i < kept.packages.size() && i < MaxPackageFolders; ++i)
            text += packageKey(u"project", i) + u'=' + kept.packages[i].first + u'\n' +
                    packageKey(u"folder", i) + u'=' + kept.packages[i].second + u'\n';
    }
    SafeWriteFile(m_fileName, text.toUtf8());
}

QString TProgramSettings::PackageFolder(const QString& projectPath) const
{
    const QString project = absolutePath(projectPath);
    for (const auto& [path, folder] : readKept().packages)
        if (path == project)
            return folder;
    return {};
}

void TProgramSettings::SetPackageFolder(const QString& projectPath, const QString& folder)
{
    const QString project = absolutePath(projectPath);
    const QString dir = absolutePath(folder);
    // An empty project path, or a path holding a line break, leaves the file untouched.
    if (projectPath.isEmpty() || !fitsOnALine(project) || !fitsOnALine(dir))
        return;
    Kept kept = readKept();
    // When this project already heads the list with the same folder, the file is not rewritten.
    if (!kept.packages.isEmpty() && kept.packages.first() == std::pair(project, dir))
        return;
    // An older entry for the project is removed before the new one goes on top, so each project
    // appears once; entries beyond MaxPackageFolders fall off the end.
    kept.packages.removeIf([&](const auto& entry) { return entry.first == project; });
    kept.packages.prepend({project, dir});
    while (kept.packages.size() > MaxPackageFolders)
        kept.packages.removeLast();
    // The current language is passed back in, so changing a setting does not reset it.
    write(GetLanguage(), kept);
}

QStringList TProgramSettings::RecentProjects() const
{
    return readKept().recent;
}

void TProgramSettings::AddRecentProject(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (absolute.isEmpty() || !fitsOnALine(absolute))
        return;
    Kept kept = readKept();
    // Removing before prepending moves an existing entry up: adding B to [A, B, C] gives [B, A,
    // C].
    kept.recent.removeAll(absolute);
    kept.recent.prepend(absolute);
    while (kept.recent.size() > MaxRecentProjects)
        kept.recent.removeLast();
    write(GetLanguage(), kept);
}

QString TProgramSettings::LastFolder() const
{
    return readKept().lastFolder;
}

void TProgramSettings::SetLastFolder(const QString& folder)
{
    Kept kept = readKept();
    // An unchanged folder causes no write.
    if (folder == kept.lastFolder || !fitsOnALine(folder))
        return;
    kept.lastFolder = folder;
    write(GetLanguage(), kept);
}
