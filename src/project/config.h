#pragma once

#include <QStringList>

// The per-user configuration directory and its first filling.
class TConfigFile
{
public:
    TConfigFile() = delete;

    // The libraries the user edits: copied from the program directory on the
    // first run, afterwards the user's own.
    static QStringList LibraryFileNames();

    // Creates the configuration directory, copies every missing library from
    // the program directory with its modification time, and writes a
    // "formmailer.ini" holding the default scrambling key when there is none.
    // Nothing that exists is replaced; failed copies are ignored, the libraries
    // then start from a missing file. A "formmailer.ini" that cannot be written
    // is left out: the result is then the message for the user, otherwise empty.
    static QString InitConfigFiles();
};
