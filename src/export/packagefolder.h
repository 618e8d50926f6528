#pragma once

#include "export/formmailerpackage.h"

#include <QString>
#include <QStringList>

#include <optional>

// Writing the form-mailer package into a folder. Apart from the files'
// texts (formmailerpackage.h) because the data file needs the page, and the
// page needs the data's fingerprint.

struct PackageOptions
{
    // Replace an existing formmail-config.php.
    bool replaceConfig = false;
    // Write even though the folder holds files that are not a package's.
    bool allowForeignFiles = false;
    // The order-book password; none leaves an existing hash as it is (and
    // a new configuration locked).
    std::optional<QString> password;
};

enum class PackageResult
{
    Written,
    // The folder holds files of its own and no earlier package; nothing was
    // written.
    ForeignFiles,
    // The folder holds a configuration already and replacing was not asked
    // for; only the data file (and the password hash when given) was written.
    ConfigKept,
};

// The entries of `dir` that keep a package out of it: none for a new or
// empty folder, one holding the marker of an earlier package, or a package
// of before the marker (formmail.php and formmail-config.php beside only
// what an export writes); otherwise every entry, sorted.
QStringList ForeignPackageFiles(const QString& dir);

// Writes the package into `dir`, created when missing. The scramble key is
// the configured one. EInOutError when a shipped file is missing or a file
// cannot be written. `foreign` receives the entries for ForeignFiles.
PackageResult ExportFormMailerPackage(const OrderFormProject& project, const QString& dir,
                                      const PackageOptions& options,
                                      QStringList* foreign = nullptr);

// Rewrites only the data file of the package in `dir` (the page was exported
// again). EInOutError when it cannot be written.
void UpdateFormMailerData(const OrderFormProject& project, const QString& dir);

// The fingerprint the data file in `dir` holds; empty when there is none.
QString PackageFingerprint(const QString& dir);
