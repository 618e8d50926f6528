#pragma once

#include <QString>
#include <QtGlobal>

class OrderFormProject;

// The form-mailer as an upload-ready folder: the shipped PHP script and its
// support files from the program directory's "formmailer/", and a
// "formmail-config.php" written from the project, which tells the script
// whom it may mail, where it may redirect and what the articles cost.

inline constexpr auto FormMailerConfigName = "formmail-config.php";

// A PHP single-quoted string literal holding exactly the text.
QString PhpStringLiteral(const QString& text);

// The configuration file's text. `storeDir` is the name of the folder inside
// the package where the script keeps captcha codes and send counters.
QString FormMailerConfig(const OrderFormProject& project, quint8 scrambleKey,
                         const QString& storeDir);

enum class PackageResult
{
    Written,
    // The folder holds a configuration already and replacing was not asked for;
    // nothing was written.
    ConfigExists,
};

// Writes the package into `dir`, created when missing. The scramble key is
// the configured one. EInOutError when a shipped file is missing or a file
// cannot be written.
PackageResult ExportFormMailerPackage(const OrderFormProject& project, const QString& dir,
                                      bool replaceConfig);
