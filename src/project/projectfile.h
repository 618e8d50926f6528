#pragma once

#include <QString>
#include <QStringList>

class OrderFormProject;

// Writes the project to an .ovx file. The file is replaced atomically: when
// writing fails (EInOutError) the previous file is left as it was.
void SaveProject(const OrderFormProject& project, const QString& path);

// Reads an .ovx file into the project. Every failure is shown to the user as
// "Keine Ordivo-Datei" with the error's class and message; what was read
// before the error stays in the project. `formMailers` are the addresses
// offered for an empty form-mailer setting. Returns false after a failure.
bool LoadProject(OrderFormProject& project, const QString& path,
                 const QStringList& formMailers = {});

// LoadProject for a project the user may still need: the file is read into a
// copy of the settings with empty lists, which replaces the project's settings
// and lists only when the whole file was read. After a failure (reported like
// LoadProject's) the project is exactly as it was.
bool ReplaceProject(OrderFormProject& project, const QString& path,
                    const QStringList& formMailers = {});
