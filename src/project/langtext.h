#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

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

// The text of a key in the given language from lang.ini in the program
// directory: "error" when the section or the key is missing; when the file is
// missing, the message "Language-file doesnt exist!" and an empty text. The
// message of LanguageFileProblem is shown once per task (OneMessagePerTask).
QString GetLangText(const QString& language, const QString& key);
// The same lookup in the language file at `path`.
QString GetLangTextFrom(const QString& path, const QString& language, const QString& key);
