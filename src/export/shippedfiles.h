#pragma once

#include <QString>
#include <QStringList>

// The form-mailer package as the installation ships it: the files under the
// program directory's "formmailer/", listed with their SHA-256 at build time
// in "formmailer.sha256" beside it.

inline constexpr auto FormMailerManifestName = "formmailer.sha256";

// Checks every listed file under `sourceDir` (the program directory's
// "formmailer/") against the list in `manifestPath`. Throws EInOutError
// naming the first file that is missing, unreadable or changed, or the list
// itself; returns the listed paths, relative to `sourceDir`.
QStringList VerifyShippedFormMailer(const QString& sourceDir, const QString& manifestPath);
