#pragma once

#include "project/formsettings.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <pugixml.hpp>

// Points XDG_CONFIG_HOME at a fresh temporary directory for its lifetime, so
// the program settings, the scrambling key and the libraries a test touches
// are never the user's; the shared program settings object is dropped on the
// way in and out.
class TemporaryConfigDir
{
public:
    TemporaryConfigDir();
    ~TemporaryConfigDir();
    TemporaryConfigDir(const TemporaryConfigDir&) = delete;
    TemporaryConfigDir& operator=(const TemporaryConfigDir&) = delete;
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
    bool m_wasSet;
};

// A folder on which writing fails for want of space, for the saves that must
// fail without costing the old file. As root the test mounts a 64 KiB tmpfs
// there, in a mount namespace of its own where it can; where mounting is not
// allowed, fill() sets a file-size limit of 0 bytes instead (SIGXFSZ
// ignored), under which a write fails the same way. Child processes started
// meanwhile inherit either; the destructor lifts both.
class FullDisk
{
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // From now on no file grows; what was written before stays readable.
    void fill();
    // The reason a failed save must give: "kein Platz auf dem Datenträger" on
    // the full tmpfs, "Datei zu groß" under the size limit.
    QString reason() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_limited = false;
    unsigned long long m_oldLimit = 0;
};

// The whole file, empty when it cannot be read.
QByteArray readFile(const QString& path);
// Creates or replaces the file (and its folder); false when that fails.
bool writeFile(const QString& path, const QByteArray& bytes);

// Absolute path of a file under tests/fixtures.
QString fixturePath(const QString& name);
// A file of the program directory as the source tree holds it (data/), line
// ends as LF.
QString dataFile(const QString& name);

// The row of the stored settings' table with that key; nullptr for a key
// that is not stored.
const SettingInfo* FindStoredSetting(QStringView key);

// The element's children as one line of XML.
QString innerXml(pugi::xml_node element);
// Writes the element as a file would hold it and parses it back into `doc`,
// keeping the indentation as text nodes the readers have to step over.
pugi::xml_node reparse(pugi::xml_node element, pugi::xml_document& doc);
// The first element of the XML text, parsed into `doc`.
pugi::xml_node parseXml(const QString& xml, pugi::xml_document& doc);
