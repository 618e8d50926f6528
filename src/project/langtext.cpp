/*
 * Parses INI-style language files into case-folded section and key tables, caches each parsed file
 * by path until its stamp changes, and turns a file that cannot serve into one message for the
 * user. GetLangTextFrom ties these together: it fetches the cached file, asks problemOf whether it
 * serves, notes any problem in every open LangProblemLog and then looks the key up. The logs form
 * a stack through innermostLog, so they must end in the reverse order of their creation, as scoped
 * objects do.
 */
#include "project/langtext.h"

#include "common/errors.h"
#include "common/filestamp.h"
#include "common/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

LangFile LangFile::parse(QByteArrayView utf8)
{
    // Only the three bytes of a UTF-8 byte order mark are dropped; left in, they would sit in
    // front of the first section name, which would then never match.
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);

    LangFile file;
    // Stays null until the first header, so key lines above any header are dropped.
    QHash<QString, QString>* section = nullptr;
    const QString text = QString::fromUtf8(utf8);
    for (QStringView line : QStringTokenizer(text, u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        // A "[" with no "]" after it is no header; the line is then checked as a key line below.
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            if (close > 0) {
                const QString name = trimmed.sliced(1, close - 1).trimmed().toString();
                // Names are case-folded here and in find, so "[Deutsch]" and "[deutsch]" fill one
                // table, and a repeated header adds to the keys already there.
                section = &file.m_sections[name.toCaseFolded()];
                continue;
            }
        }
        // The "=" is found in the untrimmed line and only the key is trimmed: "  Titel =
        // Bestellung " gives key "titel" and value " Bestellung ", blanks kept.
        const qsizetype equals = line.indexOf(u'=');
        if (!section || equals < 0)
            continue;
        const QString key = line.first(equals).trimmed().toString().toCaseFolded();
        // An empty key is dropped; the contains check keeps the first value of a repeated key.
        if (!key.isEmpty() && !section->contains(key))
            section->insert(key, line.sliced(equals + 1).toString());
    }
    return file;
}

LangFile LangFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReadFailure(QDir::toNativeSeparators(path), file.errorString());
    return parse(file.readAll());
}

std::optional<QString> LangFile::find(const QString& section, const QString& key) const
{
    const auto s = m_sections.constFind(section.toCaseFolded());
    if (s == m_sections.cend())
        return std::nullopt;
    const auto k = s->constFind(key.toCaseFolded());
    if (k == s->cend())
        return std::nullopt;
    return *k;
}

bool LangFile::hasTexts(const QString& section) const
{
    const auto s = m_sections.constFind(section.toCaseFolded());
    return s != m_sections.cend() && !s->isEmpty();
}

QString LangFile::value(const QString& section, const QString& key, const QString& missing) const
{
    return find(section, key).value_or(missing);
}

std::shared_ptr<const LangFile> CachedLangFile(const QString& path)
{
    // Every mandatory field of an export and every dialog check asks for a
    // text; parsing the whole file each time would dominate those calls. The
    // size and time stamp still catch an edit made while the program runs.
    struct Entry
    {
        FileStamp stamp;
        std::shared_ptr<const LangFile> file;
    };
    // Keyed by the path exactly as passed, so two spellings of one file are cached twice.
    static QHash<QString, Entry> cache;

    const std::optional<FileStamp> stamp = FileStamp::Of(path);
    if (!stamp) {
        cache.remove(path);
        return nullptr;
    }

    // operator[] adds an empty entry for a new path; the failure branch below removes it again, so
    // no null file stays cached.
    Entry& entry = cache[path];
    if (entry.file && entry.stamp == *stamp)
        return entry.file;

    // The stamp is taken before reading: should the file change meanwhile,
    // the next call sees a different stamp and reads it again.
    entry.stamp = *stamp;
    try {
        entry.file = std::make_shared<const LangFile>(LangFile::load(path));
    } catch (const EInOutError&) {
        cache.remove(path);
        return nullptr;
    }
    return entry.file;
}

namespace {
LangProblemLog* innermostLog = nullptr;
} // namespace

// The new log becomes the innermost one and keeps the previous one as its outer; the destructor
// restores it.
LangProblemLog::LangProblemLog() : m_outer(innermostLog)
{
    innermostLog = this;
}

LangProblemLog::~LangProblemLog()
{
    innermostLog = m_outer;
}

void NoteLangProblem(const QString& problem)
{
    // Walks from the innermost log outward, so every open log gets the message, each skipping a
    // text it already holds.
    for (LangProblemLog* log = innermostLog; log; log = log->m_outer) {
        if (!log->m_problems.contains(problem))
            log->m_problems.append(problem);
    }
}

namespace {

QString problemOf(const QString& path, const LangFile* file)
{
    const QString name = QDir::toNativeSeparators(path);
    if (!file) {
        const QFileInfo info(path);
        if (!info.exists())
            return u"Language-file doesnt exist!"_s;
        if (info.isDir())
            return u"An der Stelle der Sprachdatei „%1“ liegt ein Ordner; die Installation ist "
                   "beschädigt."_s.arg(name);
        // Opened only to learn why the file cannot be read; when it opens now, the reason stays
        // empty and the message without a reason is chosen.
        QFile unreadable(path);
        const QString reason = unreadable.open(QIODevice::ReadOnly)
                                   ? QString()
                                   : FileErrorReason(unreadable.errorString());
        return (reason.isEmpty() ? u"Die Sprachdatei „%1“ kann nicht gelesen werden; die "
                                   u"Installation ist beschädigt."_s.arg(name)
                                 : u"Die Sprachdatei „%1“ kann nicht gelesen werden (%2); die "
                                   u"Installation ist beschädigt."_s.arg(name, reason));
    }
    // The shipped file always holds the default language; without it every
    // text of the page would read "error".
    if (file->hasTexts(TZqPlatform::DefaultLanguage()))
        return {};
    // A parsed file without the default language is told apart as empty (size zero) or as one
    // lacking those texts.
    if (QFileInfo(path).size() == 0)
        return u"Die Sprachdatei „%1“ ist leer; die Installation ist beschädigt."_s.arg(name);
    return u"Die Sprachdatei „%1“ enthält keine Texte für „%2“; die Installation ist "
           "beschädigt."_s.arg(name, TZqPlatform::DefaultLanguage());
}

} // namespace

QString LanguageFileProblem(const QString& path)
{
    return problemOf(path, CachedLangFile(path).get());
}

QString GetLangTextFrom(const QString& path, const QString& language, const QString& key)
{
    const std::shared_ptr<const LangFile> file = CachedLangFile(path);
    // The problem is noted even when the file exists but lacks the default language; the lookup
    // still runs and may find the key in another section.
    if (const QString problem = problemOf(path, file.get()); !problem.isEmpty())
        NoteLangProblem(problem);
    if (!file)
        return QString();
    return file->value(language, key, u"error"_s);
}

QString GetLangText(const QString& language, const QString& key)
{
    return GetLangTextFrom(TZqPlatform::GetProgramFile(u"lang.ini"_s), language, key);
}
