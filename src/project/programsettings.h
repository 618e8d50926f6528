#pragma once

#include "common/filestamp.h"

#include <QString>
#include <QStringList>

#include <memory>

// The program's own settings: "ProgramSettings.ini" in the configuration
// directory, which names the user-interface language (a section of lang.ini),
// the projects opened last, the folder the user last chose a file in and the
// folder each project's form-mailer package went to (kept here, not in the
// project file, whose format stays as it is).
class TProgramSettings
{
public:
    // How many projects "Zuletzt geöffnet" offers.
    static constexpr int MaxRecentProjects = 8;

    // Rewrites "ProgramSettings.ini" so that it names DefaultLanguage, so
    // every run starts in German; the recent projects and the last folder
    // stay. EInOutError when it cannot be written; the old file then stays
    // as it was.
    TProgramSettings();
    // Reads the file as it is and never writes it; the language is
    // DefaultLanguage while there is none.
    struct ReadOnly
    {
    };
    explicit TProgramSettings(ReadOnly);
    TProgramSettings(const TProgramSettings&) = delete;
    TProgramSettings& operator=(const TProgramSettings&) = delete;

    // The shared object, created on the first call. A file that cannot be
    // written reaches the first caller as EInOutError, once: every later
    // call gets an object that reads the file as it is.
    static TProgramSettings& GetInstance();
    // Drops the shared object; the next GetInstance creates it anew.
    static void FreeInstance();
    // Makes the shared object a read-only one: the command-line tool needs no
    // configuration folder and leaves the desktop's settings alone.
    static void UseReadOnly();

    // The file as it is now: `lang` of section `Language`, or DefaultLanguage
    // when the file, the key or a value is missing.
    QString GetLanguage() const;
    const QString& GetFileName() const { return m_fileName; }

    // The projects opened or saved last, newest first, at most
    // MaxRecentProjects, as the file holds them now.
    QStringList RecentProjects() const;
    // Puts the project at the top of the list; an entry for the same file
    // moves there instead of showing twice. EInOutError when the file cannot
    // be written.
    void AddRecentProject(const QString& path);
    // The folder the file dialogs start in; empty when none was chosen yet.
    QString LastFolder() const;
    // EInOutError when the file cannot be written.
    void SetLastFolder(const QString& folder);

    // The folder this project's form-mailer package was last written to;
    // empty when none is known.
    QString PackageFolder(const QString& projectPath) const;
    // Remembers the folder for the project (the newest MaxPackageFolders
    // projects are kept). EInOutError when the file cannot be written.
    void SetPackageFolder(const QString& projectPath, const QString& folder);
    static constexpr int MaxPackageFolders = 50;

private:
    struct Kept
    {
        QStringList recent;
        QString lastFolder;
        // Project file and package folder, newest first.
        QList<std::pair<QString, QString>> packages;
    };
    // What the file holds besides the language; nothing when it is unreadable.
    Kept readKept() const;
    void write(const QString& language, const Kept& kept) const;

    QString m_fileName;
    // Every UI text of an export asks for the language, so the file is read
    // again only when its size or time stamp has changed.
    mutable std::optional<FileStamp> m_cachedStamp;
    mutable QString m_cachedLanguage;
    static std::unique_ptr<TProgramSettings> s_instance;
};
