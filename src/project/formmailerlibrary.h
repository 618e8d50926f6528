#pragma once

#include <QString>
#include <QStringList>

// The user's list of known form-mailer script addresses, "formmailers.xml" in
// the configuration directory: `xml` / `formmailers` / one `formmail` per
// address. Nothing is kept in memory; every call works on the file.
class TFormMailerManager
{
public:
    TFormMailerManager() = delete;

    static QString GetFileName();

    // The addresses in file order; an element without text gives an empty
    // entry. A missing file or one without `formmailers` gives an empty list;
    // so does a file that cannot be read or is no XML, and `problem` (if
    // given) then receives the message for the user, naming the file; it
    // stays empty otherwise. Such a file must not be replaced by the empty
    // list.
    static QStringList GetLinks(QString* problem = nullptr);

    // Replaces the file's content by the list, written atomically;
    // EInOutError when that fails.
    static void SaveLinks(const QStringList& links);
};
