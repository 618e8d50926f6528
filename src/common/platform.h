#pragma once

#include <QString>

// Where the program's files live and how whole text files are read.
class TZqPlatform
{
public:
    TZqPlatform() = delete;

    // Directory of the running executable, with a trailing "/".
    static QString GetProgramDir();
    static QString GetProgramFile(const QString& fileName);
    // $XDG_CONFIG_HOME (or ~/.config) + "Ordivo/"; not created here.
    static QString GetConfigDir();
    static QString GetConfigFile(const QString& fileName);
    // First non-empty of $TEMP, $TMP, $TMPDIR, else "/tmp/"; trailing "/".
    static QString GetTempDir();

    // Whole text with every line followed by CR LF (an empty file gives one
    // CR LF); EInOutError when the file cannot be read.
    static QString LoadTextFile(const QString& path);
    static QString LoadProgramFile(const QString& fileName);

    static QString DefaultLanguage();
};
