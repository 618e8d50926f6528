// ordivo-export: writes the order page of a project without the desktop.

#include "common/errors.h"
#include "common/htmlpage.h"
#include "common/platform.h"
#include "common/version.h"
#include "export/exportfactory.h"
#include "export/fieldgenerator.h"
#include "export/formmailerpackage.h"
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
    int layout = -1;
    if (layoutName == u"standard")
        layout = LayoutStandard;
    else if (layoutName == u"bootstrap")
        layout = LayoutBootstrap;
    else if (parser.isSet(u"layout"_s))
        return fail(u"unbekanntes Layout \"%1\" (standard oder bootstrap)"_s.arg(layoutName));

    const bool check = parser.isSet(u"check"_s);
    if (parser.isSet(u"strict"_s) && !check)
        return fail(u"--strict gilt nur zusammen mit --check"_s);

    const QString projectPath = arguments.first();
    if (!QFile::exists(projectPath))
        return fail(u"Projektdatei nicht gefunden: %1"_s.arg(projectPath));
    const bool toFile = parser.isSet(u"output"_s);
    const QString outputPath = parser.value(u"output"_s);
    if (toFile && sameFile(outputPath, projectPath)) {
        return fail(u"die Zieldatei %1 ist die Projektdatei selbst; nichts geschrieben"_s.arg(
            outputPath));
    }

    // The page is written by a script as well as by a user: the desktop's
    // settings are read when there are any, never rewritten.
    TProgramSettings::UseReadOnly();
    const QString langFile = TZqPlatform::GetProgramFile(u"lang.ini"_s);
    if (const QString problem = LanguageFileProblem(langFile); !problem.isEmpty()) {
        return fail(QFileInfo::exists(langFile) ? problem
                                                : u"%1 (%2)"_s.arg(problem, langFile));
    }

    // Each broken language file the lookups ran into is said once, when the
    // run ends.
    LangProblemLog langProblems;
    const auto tellLangProblems = qScopeGuard([&langProblems] {
        for (const QString& problem : langProblems.problems())
            tell(problem);
    });

    QString libraryProblem;
    const QStringList formMailers = TFormMailerManager::GetLinks(&libraryProblem);
    if (!libraryProblem.isEmpty())
        tell(libraryProblem);
    OrderFormProject project;
    if (LoadError error; !LoadProject(project, projectPath, formMailers, &error)) {
        tell(LoadErrorText(error, projectPath));
        return fail(u"%1 konnte nicht geladen werden, nichts geschrieben"_s.arg(projectPath));
    }
    // Without --layout the page gets the layout the project was saved with.
    if (layout < 0)
        layout = project.settings.ComboFormType;
    project.settings.ComboFormType = layout;

    if (parser.isSet(u"password-file"_s) && !parser.isSet(u"formmailer"_s))
        return fail(u"--password-file gilt nur zusammen mit --formmailer"_s);
    // The check comes first: with errors nothing is written, neither the page
    // nor the form-mailer package.
    const bool formMailer = parser.isSet(u"formmailer"_s);
    if (check) {
        const QList<Finding> findings = PublishCheck::Run(project, layout);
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
        if (errors || (parser.isSet(u"strict"_s) && !findings.isEmpty()))
            return fail(u"die Prüfung hat %1 gefunden%2"_s.arg(
                errors ? u"Fehler"_s : u"Warnungen"_s,
                toFile || formMailer ? u", nichts geschrieben"_s : QString()));
        if (!toFile && !formMailer)
            return 0;
    }

    if (formMailer) {
        const QString dir = parser.value(u"formmailer"_s);
        PackageOptions options;
        options.replaceConfig = parser.isSet(u"force"_s);
        if (parser.isSet(u"password-file"_s)) {
            const QString file = parser.value(u"password-file"_s);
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
    const QString& encoding = project.settings.encoding;
    if (toFile) {
        // A file that cannot be written is reported as the desktop's save
        // reports it; a page that cannot be made as every other failure.
        QString error;
        try {
            if (!SaveHtmlPage(
                    outputPath,
                    [&](TextSink& sink) { TExportFactory::WriteHtml(project, layout, sink); },
                    encoding, error)) {
                tell(error);
                return 1;
            }
        } catch (const Exception& e) {
            return fail(e.message());
        }
        return 0;
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return fail(u"Standardausgabe nicht beschreibbar"_s);
    // The same bytes as the file would get.
    bool written = true;
    HtmlPageEncoder encoder(encoding, [&out, &written](QByteArrayView bytes) {
        written = written && out.write(bytes.data(), bytes.size()) == bytes.size();
    });
    try {
        TExportFactory::WriteHtml(project, layout, encoder);
        encoder.finish();
    } catch (const Exception& e) {
        return fail(e.message());
    }
    if (!written || !out.flush())
        return fail(u"Schreiben auf die Standardausgabe fehlgeschlagen"_s);
    return 0;
}
