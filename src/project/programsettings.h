#pragma once

#include <QString>

#include <memory>

// The program's own settings: "ProgramSettings.ini" in the configuration
// directory, which names the user-interface language (a section of lang.ini).
class TProgramSettings
{
public:
    // Replaces "ProgramSettings.ini" with one that names DefaultLanguage, so
    // every run starts in German; EInOutError when it cannot be written.
    TProgramSettings();
    TProgramSettings(const TProgramSettings&) = delete;
    TProgramSettings& operator=(const TProgramSettings&) = delete;

    // The shared object, created on the first call; creation errors reach
    // the caller and leave no object behind, so the next call tries again.
    static TProgramSettings& GetInstance();
    // Drops the shared object; the next GetInstance creates it anew.
    static void FreeInstance();

    // Read from the file at every call: `lang` of section `Language`, or
    // DefaultLanguage when the file, the key or a value is missing.
    QString GetLanguage() const;
    const QString& GetFileName() const { return m_fileName; }

private:
    QString m_fileName;
    static std::unique_ptr<TProgramSettings> s_instance;
};
