// ordivo-export: writes the order page of a project without the desktop.

#include "common/errors.h"
#include "common/htmlpage.h"
#include "common/platform.h"
#include "common/version.h"
#include "export/exportfactory.h"
#include "export/fieldgenerator.h"
#include "export/packagefolder.h"
#include "export/publishcheck.h"
#include "project/formmailerlibrary.h"
#include "project/langtext.h"
#include "project/orderformproject.h"
#include "project/programsettings.h"
#include "project/projectfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTranslator>

#include <cstdio>
#include <optional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

int fail(const QString& message)
{
    std::fputs(qPrintable(u"ordivo-export: "_s + message + u'\n'), stderr);
    return 1;
}

// What the core handed back for the user, on a line of its own, as the
// desktop would show it in a box.
void tell(const QString& message)
{
    std::fputs(qPrintable(message + u'\n'), stderr);
}

// Whether both names lead to the same file, through links too.
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa{};
    struct stat sb{};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The first line of the file ("-": standard input), without its line end.
// None, with the reason, when it cannot be read or the line is empty.
std::optional<QString> readPassword(const QString& path, QString& problem)
{
    QFile file;
    const bool opened = path == u"-" ? file.open(stdin, QIODevice::ReadOnly)
                                     : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        problem = u"Passwortdatei %1 nicht lesbar: %2"_s.arg(path, file.errorString());
        return std::nullopt;
    }
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty()) {
        problem = u"in %1 steht kein Passwort"_s.arg(path == u"-" ? u"der Standardeingabe"_s : path);
        return std::nullopt;
    }
    return QString::fromUtf8(line);
}

// What the command line asks for.
struct Request
{
    QString projectPath;
    // LayoutStandard or LayoutBootstrap; -1 for the one the project was
    // saved with.
    int layout = -1;
    bool check = false;
    bool strict = false;
    bool toFile = false;
    QString outputPath;
    bool formMailer = false;
    QString formMailerDir;
    bool force = false;
    std::optional<QString> passwordFile;
};

// A step returns this when the run goes on, otherwise the exit status.
constexpr int GoOn = -1;

int parseArguments(const QCoreApplication& app, Request& request)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Schreibt die Bestellseite eines Ordivo-Projekts oder sein FormMailer-Paket."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({u"layout"_s,
                      u"Seitenlayout: standard oder bootstrap; ohne Angabe das im Projekt "
                      u"gespeicherte."_s,
                      u"layout"_s});
    parser.addOption(
        {{u"o"_s, u"output"_s}, u"Zieldatei; ohne Angabe die Standardausgabe."_s, u"datei"_s});
    parser.addOption({u"formmailer"_s,
                      u"Schreibt das FormMailer-Paket zum Hochladen in diesen Ordner."_s,
                      u"ordner"_s});
    parser.addOption(
        {u"force"_s, u"Ersetzt mit --formmailer eine vorhandene formmail-config.php."_s});
    parser.addOption({u"password-file"_s,
                      u"Mit --formmailer: das Passwort des Bestellbuchs steht in dieser Datei "
                      u"(erste Zeile; - liest es von der Standardeingabe)."_s,
                      u"datei"_s});
    parser.addOption({u"check"_s, u"Prüft das Projekt vor dem Veröffentlichen und gibt jeden "
                                  u"Befund in einer Zeile aus; Exit-Status 1 bei Fehlern. Mit -o "
                                  u"oder --formmailer wird nur ohne Fehler geschrieben."_s});
    parser.addOption({u"strict"_s, u"Mit --check: auch Warnungen zählen als Fehler."_s});
    parser.addPositionalArgument(u"projekt"_s, u"Die .ovx-Datei des Projekts."_s);
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 1)
        return fail(u"genau eine Projektdatei angeben (--help zeigt die Aufrufform)"_s);
    const QString layoutName = parser.value(u"layout"_s);
    if (layoutName == u"standard")
        request.layout = LayoutStandard;
    else if (layoutName == u"bootstrap")
        request.layout = LayoutBootstrap;
    else if (parser.isSet(u"layout"_s))
        return fail(u"unbekanntes Layout „%1“ (standard oder bootstrap)"_s.arg(layoutName));

    request.check = parser.isSet(u"check"_s);
    request.strict = parser.isSet(u"strict"_s);
    if (request.strict && !request.check)
        return fail(u"--strict gilt nur zusammen mit --check"_s);

    request.projectPath = arguments.first();
    if (!QFile::exists(request.projectPath))
        return fail(u"Projektdatei nicht gefunden: %1"_s.arg(request.projectPath));
    request.toFile = parser.isSet(u"output"_s);
    request.outputPath = parser.value(u"output"_s);
    if (request.toFile && sameFile(request.outputPath, request.projectPath)) {
        return fail(u"die Zieldatei %1 ist die Projektdatei selbst; nichts geschrieben"_s.arg(
            request.outputPath));
    }
    request.formMailer = parser.isSet(u"formmailer"_s);
    request.formMailerDir = parser.value(u"formmailer"_s);
    request.force = parser.isSet(u"force"_s);
    if (parser.isSet(u"password-file"_s))
        request.passwordFile = parser.value(u"password-file"_s);
    return GoOn;
}

// The page is written by a script as well as by a user: the desktop's
// settings are read when there are any, never rewritten.
int useSettingsAndLanguage()
{
    TProgramSettings::UseReadOnly();
    const QString langFile = TZqPlatform::GetProgramFile(u"lang.ini"_s);
    if (const QString problem = LanguageFileProblem(langFile); !problem.isEmpty()) {
        return fail(QFileInfo::exists(langFile) ? problem
                                                : u"%1 (%2)"_s.arg(problem, langFile));
    }
    return GoOn;
}

int loadProject(Request& request, OrderFormProject& project)
{
    QString libraryProblem;
    const QStringList formMailers = TFormMailerManager::GetLinks(&libraryProblem);
    if (!libraryProblem.isEmpty())
        tell(libraryProblem);
    if (LoadError error; !LoadProject(project, request.projectPath, formMailers, &error)) {
        tell(LoadErrorText(error, request.projectPath));
        return fail(u"%1 konnte nicht geladen werden, nichts geschrieben"_s.arg(request.projectPath));
    }
    // Without --layout the page gets the layout the project was saved with.
    if (request.layout < 0)
        request.layout = project.settings.ComboFormType;
    project.settings.ComboFormType = request.layout;
    return GoOn;
}

// Every finding on a line of stdout; with errors (or with --strict, any
// finding) the run ends and nothing is written.
int checkProject(const Request& request, const OrderFormProject& project)
{
    const QList<Finding> findings = PublishCheck::Run(project, request.layout);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return fail(u"Standardausgabe nicht beschreibbar"_s);
    // Findings nobody can read are no check: a full disk or a closed
    // output fails like the page does.
    bool printed = true;
    for (const Finding& finding : findings) {
        const QByteArray line = (PublishCheck::FormatLine(project, finding) + u'\n').toUtf8();
        printed = printed && out.write(line) == line.size();
    }
    if (!printed || !out.flush())
        return fail(u"Schreiben der Befunde auf die Standardausgabe fehlgeschlagen"_s);
    const bool errors = PublishCheck::HasErrors(findings);
    if (errors || (request.strict && !findings.isEmpty()))
        return fail(u"die Prüfung hat %1 gefunden%2"_s.arg(
            errors ? u"Fehler"_s : u"Warnungen"_s,
            request.toFile || request.formMailer ? u", nichts geschrieben"_s : QString()));
    return GoOn;
}

int exportPackage(const Request& request, const OrderFormProject& project)
{
    const QString& dir = request.formMailerDir;
    PackageOptions options;
    options.replaceConfig = request.force;
    if (request.passwordFile) {
        const QString& file = *request.passwordFile;
        QString problem;
        options.password = readPassword(file, problem);
        if (!options.password)
            return fail(problem);
    }
    QStringList foreign;
    try {
        switch (ExportFormMailerPackage(project, dir, options, &foreign)) {
        case PackageResult::ForeignFiles:
            return fail(u"im Ordner %1 liegen Dateien, die nicht zu einem FormMailer-Paket "
                        u"gehören: %2; nichts geschrieben. Bitte einen neuen oder leeren "
                        u"Ordner angeben."_s.arg(dir, foreign.join(u", "_s)));
        case PackageResult::ConfigKept:
            tell(u"%1/%2 gibt es schon und bleibt, wie sie ist; --force ersetzt sie"_s.arg(
                dir, QString::fromLatin1(FormMailerConfigName)));
            break;
        case PackageResult::Written:
            break;
        }
    } catch (const Exception& e) {
        return fail(e.message());
    }
    return 0;
}

// The page goes through the encoder in parts as it is made: a large
// project's page is never held whole, neither as text nor as bytes.
int exportPageToFile(const Request& request, const OrderFormProject& project)
{
    // A file that cannot be written is reported as the desktop's save
    // reports it; a page that cannot be made as every other failure.
    QString error;
    try {
        if (!SaveHtmlPage(
                request.outputPath,
                [&](TextSink& sink) { TExportFactory::WriteHtml(project, request.layout, sink); },
                project.settings.encoding, error)) {
            tell(error);
            return 1;
        }
    } catch (const Exception& e) {
        return fail(e.message());
    }
    return 0;
}

// The same bytes as the file would get.
int exportPageToStdout(const Request& request, const OrderFormProject& project)
{
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return fail(u"Standardausgabe nicht beschreibbar"_s);
    bool written = true;
    HtmlPageEncoder encoder(project.settings.encoding, [&out, &written](QByteArrayView bytes) {
        written = written && out.write(bytes.data(), bytes.size()) == bytes.size();
    });
    try {
        TExportFactory::WriteHtml(project, request.layout, encoder);
        encoder.finish();
    } catch (const Exception& e) {
        return fail(e.message());
    }
    if (!written || !out.flush())
        return fail(u"Schreiben auf die Standardausgabe fehlgeschlagen"_s);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"ordivo-export"_s);
    QCoreApplication::setApplicationVersion(ProgramVersion());
    // The usage that --help prints, German like the rest; without the
    // translation file the toolkit's part of it stays English.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(u"qtbase_de"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&toolkitTexts);

    Request request;
    if (const int status = parseArguments(app, request); status != GoOn)
        return status;
    if (const int status = useSettingsAndLanguage(); status != GoOn)
        return status;

    // Each broken language file the lookups ran into is said once, when the
    // run ends.
    LangProblemLog langProblems;
    const auto tellLangProblems = qScopeGuard([&langProblems] {
        for (const QString& problem : langProblems.problems())
            tell(problem);
    });

    OrderFormProject project;
    if (const int status = loadProject(request, project); status != GoOn)
        return status;
    if (request.passwordFile && !request.formMailer)
        return fail(u"--password-file gilt nur zusammen mit --formmailer"_s);
    // The check comes first: with errors nothing is written, neither the page
    // nor the form-mailer package.
    if (request.check) {
        if (const int status = checkProject(request, project); status != GoOn)
            return status;
        if (!request.toFile && !request.formMailer)
            return 0;
    }
    if (request.formMailer)
        return exportPackage(request, project);
    return request.toFile ? exportPageToFile(request, project)
                          : exportPageToStdout(request, project);
}
