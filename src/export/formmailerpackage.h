#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class OrderFormProject;

// The form-mailer as an upload-ready folder: the shipped PHP script and its
// support files from the program directory's "formmailer/", and two files
// written from the project. "formmail-daten.php" holds what the page decides
// (whom the script may mail, where it may redirect, what the articles cost,
// the mail's texts) and is replaced by every export; "formmail-config.php"
// holds what the owner edits (transport, limits, secrets) and is replaced
// only when asked.

inline constexpr auto FormMailerConfigName = "formmail-config.php";
inline constexpr auto FormMailerDataName = "formmail-daten.php";
// Written into every package folder: a folder holding it may be written again.
inline constexpr auto FormMailerMarkerName = ".ordivo-formmailer";

// A PHP single-quoted string literal holding exactly the text.
QString PhpStringLiteral(const QString& text);

// 32 lowercase hex digits naming the generated data of the project: the page
// posts it, the data file holds it, so the form-mailer sees when page and
// package were made from different states of the project. EInOutError when
// the scramble key is not configured.
QString FormMailerFingerprint(const OrderFormProject& project);

// The data file's text. `postedInputs` is how many inputs the page posts at
// most (PostedInputCount of the page).
QString FormMailerData(const OrderFormProject& project, int postedInputs);

// The configuration file's text for a new package: the owner's defaults,
// fresh random secrets and the password hash ('' keeps the order book
// locked). `storeDir` is the name of the folder inside the package where the
// script keeps its data.
QString FormMailerConfig(const QString& storeDir, const QString& passwordHash);

// The hash of the order-book password as PHP's password_hash makes it
// (bcrypt, "$2y$"), so password_verify accepts it. EInOutError when the
// system cannot make one.
QString FormMailerPasswordHash(const QString& password);

// How many inputs the form of the page posts at most, counted as PHP counts
// them against max_input_vars: every named control that can be sent, a radio
// group once, one submit button, every option of a multiple selection; file
// inputs count against the upload limit instead.
int PostedInputCount(const QString& page);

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
