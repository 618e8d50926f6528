#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class OrderFormProject;

// The file's content exactly as SaveProject writes it: what the project is
// compared with to know whether it has unsaved changes.
QByteArray ProjectBytes(const OrderFormProject& project);

// Writes the project to an .ovx file. The file is replaced atomically: when
// writing fails (EInOutError) the previous file is left as it was.
void SaveProject(const OrderFormProject& project, const QString& path);

// What kind of failure kept a file from being read as a project.
enum class LoadFailure
{
    None,
    Missing,    // there is no file at the path
    Unreadable, // the file is there but cannot be read
    NotProject, // the file is read but is no Ordivo project
    Damaged,    // an Ordivo project, damaged in its content or cut short
};

// Why a file could not be read as a project, in German without class names:
// the kind, what is wrong in a sentence or two (`reason`) and the technical
// detail for a support request (`technical`), which starts with the file.
struct LoadError
{
    LoadFailure failure = LoadFailure::None;
    QString reason;
    QString technical;
};

// The whole of it for the command line: headline, reason, technical detail,
// one line each.
QString LoadErrorText(const LoadError& error, const QString& path);

// The headline of a failed load, naming the file: "Die Datei „x.ovx“ gibt es
// nicht.", "… ist keine Ordivo-Datei.", "… ist beschädigt.".
QString LoadFailureHeadline(LoadFailure failure, const QString& path);

// Reads an .ovx file into the project. Every failure is caught: the result is
// false and `error` (if given) says what went wrong; what was read before the
// error stays in the project. `formMailers` are the addresses offered for an
// empty form-mailer setting.
bool LoadProject(OrderFormProject& project, const QString& path,
                 const QStringList& formMailers = {}, LoadError* error = nullptr);

// LoadProject for a project the user may still need: the file is read into a
// new project with the default settings, which replaces the project's
// settings and lists only when the whole file was read. After a failure
// (described in `error` like LoadProject's) the project is exactly as it was.
//
// When the file is a project damaged in its content, it is read entry by
// entry: a field, article, text row or option that cannot be read is left
// out and every later one still read; a setting that cannot be read keeps its
// default; of a file cut short, what stood before the break. `damaged` (if
// given) then receives one German line for each thing left out ("Feld 3
// („telefon“): unbekannter Typ „Laser“ – nicht übernommen"), and the project
// as far as it could be read, so the user can still rescue it.
struct DamagedProject
{
    QStringList leftOut;
    // The lines of `leftOut`, one a line.
    QString description;
    std::unique_ptr<OrderFormProject> readable;
};
bool ReplaceProject(OrderFormProject& project, const QString& path,
                    const QStringList& formMailers = {}, LoadError* error = nullptr,
                    DamagedProject* damaged = nullptr);
