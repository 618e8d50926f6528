#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A parsed INI file as lang.ini and ProgramSettings.ini are written: section
// and key names compare without regard to letter case, a value is the rest of
// its line after the first "=", exactly as it stands (quotes, backslashes and
// blanks included), because the texts go into pages and dialogs unchanged.
// A UTF-8 byte order mark is skipped, CR LF ends a line like LF, lines whose
// first non-blank character is ";" are comments. When a key appears twice in
// a section, the first one counts.
class LangFile
{
public:
    static LangFile parse(QByteArrayView utf8);
    // EInOutError when the file cannot be read.
    static LangFile load(const QString& path);

    std::optional<QString> find(const QString& section, const QString& key) const;
    // Whether the section is there and holds at least one key.
    bool hasTexts(const QString& section) const;
    // The value, or `missing` when the section or the key is absent.
    QString value(const QString& section, const QString& key, const QString& missing) const;

private:
    QHash<QString, QHash<QString, QString>> m_sections;
};

// The parsed file at `path`, shared with earlier callers as long as the file's
// size and modification time stay the same; a changed file is parsed anew.
// Null when there is no readable file at the path.
std::shared_ptr<const LangFile> CachedLangFile(const QString& path);

// What keeps the language file at `path` from giving texts, as the message
// the user sees; empty when it serves. A missing or unreadable file gives
// "Language-file doesnt exist!", an empty one or one without the texts of
// the default language (the installation is damaged) a message naming it.
QString LanguageFileProblem(const QString& path);

// What the language-file lookups ran into while it is open: the messages of
// LanguageFileProblem, each once, in order. A lookup never tells the user
// itself; the desktop and the command line open a log around each task of
// the user's (an export, filling a list, one question) and say what it holds
// when the task is over, so a broken file is one message per task, not one
// per text. Logs nest, and a lookup notes its problem in every open one; a
// lookup outside any log notes nothing.
class LangProblemLog
{
public:
    LangProblemLog();
    ~LangProblemLog();
    LangProblemLog(const LangProblemLog&) = delete;
    LangProblemLog& operator=(const LangProblemLog&) = delete;

    const QStringList& problems() const { return m_problems; }
    // Whether no other log was open when this one opened.
    bool outermost() const { return !m_outer; }

private:
    friend void NoteLangProblem(const QString& problem);
    QStringList m_problems;
    LangProblemLog* m_outer;
};

// The text of a key in the given language from lang.ini in the program
// directory: "error" when the section or the key is missing; when the file is
// missing, an empty text. When the file does not serve, the message of
// LanguageFileProblem ("Language-file doesnt exist!" for a missing file) goes
// into the open LangProblemLogs.
QString GetLangText(const QString& language, const QString& key);
// The same lookup in the language file at `path`.
QString GetLangTextFrom(const QString& path, const QString& language, const QString& key);
