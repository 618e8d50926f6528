#include "testsupport.h"

#include "export/fieldgenerator.h"
#include "project/orderformproject.h"
#include "project/projectfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// `programDir` holds the ordivo-export to run, by default the build's own.
Run Export(const QStringList& arguments, const QByteArray& configHome, const QString& locale = {},
           const QString& programDir = QCoreApplication::applicationDirPath())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_s, QString::fromLocal8Bit(configHome));
    if (!locale.isEmpty()) {
        environment.insert(u"LC_ALL"_s, locale);
        environment.insert(u"LANG"_s, locale);
    }
    process.setProcessEnvironment(environment);
    process.start(programDir + u"/ordivo-export"_s, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// A program directory of its own: ordivo-export and a copy of data/, which a
// test may damage.
bool CopyInstallation(const QString& target)
{
    const QString source = QStringLiteral(ORDIVO_DATA_DIR);
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = target + file.mid(source.size());
        if (!QDir().mkpath(QFileInfo(copy).absolutePath()) || !QFile::copy(file, copy))
            return false;
    }
    return QFile::copy(QCoreApplication::applicationDirPath() + u"/ordivo-export"_s,
                       target + u"/ordivo-export"_s);
}

// The form number is drawn anew for every page.
QByteArray WithoutFormId(QByteArray page)
{
    const QByteArray marker = "name=\"settings_formid\" value=\"";
    const qsizetype at = page.indexOf(marker);
    if (at >= 0)
        page.remove(at + marker.size(), page.indexOf('"', at + marker.size()) - at - marker.size());
    return page;
}

} // namespace

class TestExportCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QTemporaryDir m_work;

    QString work(const QString& name) const { return m_work.filePath(name); }
    Run exportPage(const QStringList& arguments) const
    {
        return Export(arguments, QFile::encodeName(m_config.path()));
    }

private slots:
    void writesThePageInTheProjectsEncoding()
    {
        const QString output = work(u"seite.htm"_s);
        const Run run = exportPage({fixturePath(u"browser/umlaute.ovx"_s), u"-o"_s, output});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        const QByteArray page = readFile(output);
        QVERIFY(page.contains("charset=\"windows-1252\""));
        QVERIFY(!page.contains("\r\n"));
        // Outside scripts umlauts are entities, and nothing is left as UTF-8.
        QVERIFY(page.contains("&uuml;") || page.contains("&auml;") || page.contains("&ouml;"));
        QVERIFY(!page.contains("\xC3"));

        const Run toStdout = exportPage({fixturePath(u"browser/umlaute.ovx"_s)});
        QCOMPARE(toStdout.exitCode, 0);
        QCOMPARE(WithoutFormId(toStdout.out), WithoutFormId(page));
    }

    // Without --layout the page takes the layout the project was saved with.
    void layoutComesFromTheProjectUnlessNamed()
    {
        OrderFormProject project;
        QVERIFY(LoadProject(project, fixturePath(u"browser/shop.ovx"_s), {}));
        project.settings.ComboFormType = LayoutBootstrap;
        const QString saved = work(u"bootstrap-gespeichert.ovx"_s);
        SaveProject(project, saved);

        const Run stored = exportPage({saved});
        QCOMPARE(stored.exitCode, 0);
        QVERIFY(stored.out.contains("bootstrap.min.css"));
        const Run named = exportPage({u"--layout"_s, u"standard"_s, saved});
        QCOMPARE(named.exitCode, 0);
        QVERIFY(!named.out.contains("bootstrap.min.css"));
    }

    // The totals of the page always show a decimal comma; the prices beside
    // them must not follow the point of an English or C locale.
    void shownPricesTakeTheCommaInAnyLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("layout");
        for (const QString& locale : {u"C"_s, u"en_US.UTF-8"_s, u"de_DE.UTF-8"_s})
            for (const QString& layout : {u"standard"_s, u"bootstrap"_s})
                QTest::addRow("%s, %s", qPrintable(locale), qPrintable(layout)) << locale << layout;
    }
    void shownPricesTakeTheCommaInAnyLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, layout);
        const Run run = Export({u"--layout"_s, layout, fixturePath(u"browser/shop.ovx"_s)},
                               QFile::encodeName(m_config.path()), locale);
        QCOMPARE(run.exitCode, 0);
        const QString page = QString::fromUtf8(run.out);
        QVERIFY2(page.contains(u"12,50 €"_s), "price 12.5 not shown as 12,50");
        QVERIFY(page.contains(u"4,20 €"_s));
        QVERIFY(!page.contains(u"12.50 €"_s));
    }

    void failuresWriteNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // The value of formmailer.ini's key; none: no such file.
        QTest::addColumn<QByteArray>("scrambleKey");
        const QString broken = m_work.filePath(u"kaputt.ovx"_s);
        writeFile(broken, "<?xml version=\"1.0\"?><OrderForm><FileInfo>");
        const QString notAProject = m_work.filePath(u"liste.ovx"_s);
        writeFile(notAProject, "<?xml version=\"1.0\"?><xml><formmailers/></xml>");
        const QString project = fixturePath(u"browser/shop.ovx"_s);
        const QByteArray none;
        QTest::newRow("broken XML") << QStringList{broken} << u"Keine Ordivo-Datei"_s << none;
        QTest::newRow("not a project")
            << QStringList{notAProject} << u"Keine Ordivo-Datei"_s << none;
        QTest::newRow("missing file")
            << QStringList{m_work.filePath(u"fehlt.ovx"_s)} << u"nicht gefunden"_s << none;
        QTest::newRow("unknown layout")
            << QStringList{u"--layout"_s, u"tabelle"_s, project} << u"Layout"_s << none;
        QTest::newRow("no project named") << QStringList{} << u"Projektdatei"_s << none;
        QTest::newRow("output folder missing")
            << QStringList{project} << u"seite.htm“ kann nicht geschrieben werden"_s << none;
        QTest::newRow("unusable scramble key")
            << QStringList{project} << u"EConvertError: Der Schlüssel ScrambleKey"_s
            << QByteArray("0x5G");
        QTest::newRow("unusable scramble key, bootstrap")
            << QStringList{u"--layout"_s, u"bootstrap"_s, project} << u"formmailer.ini"_s
            << QByteArray("300");
    }
    void failuresWriteNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QFETCH(QByteArray, scrambleKey);
        const QString keyFile = m_config.filePath(u"Ordivo/formmailer.ini"_s);
        const auto removeKey = qScopeGuard([&] { QFile::remove(keyFile); });
        if (!scrambleKey.isNull())
            QVERIFY(writeFile(keyFile, "[FormMailer]\nScrambleKey=" + scrambleKey + "\n"));
        const QString output = QTest::currentDataTag() == QByteArrayView("output folder missing")
                                   ? work(u"fehlt/seite.htm"_s)
                                   : work(u"seite-fehler.htm"_s);
        const Run run = exportPage(arguments + QStringList{u"-o"_s, output});
        QVERIFY(run.exitCode > 0);
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
        QVERIFY(!QFile::exists(output));
        QCOMPARE(run.out, QByteArray());
    }

    // The package lands in a new folder; a second export keeps a configuration
    // the owner may have edited unless --force is given.
    void formMailerPackageKeepsAnEditedConfiguration()
    {
        const QString dir = work(u"paket/formmailer"_s);
        const QString project = fixturePath(u"browser/shop.ovx"_s);
        const Run first = exportPage({u"--formmailer"_s, dir, project});
        QCOMPARE(first.exitCode, 0);
        QCOMPARE(first.err, QByteArray());
        for (const QString& name :
             {u"formmail.php"_s, u"formmail-config.php"_s, u"lib/functions.php"_s,
              u"PHPMailer/PHPMailer.php"_s, u"PHPMailer/SMTP.php"_s, u"PHPMailer/Exception.php"_s,
              u"PHPMailer/COPYRIGHT"_s, u"captcha/reload.png"_s, u"LIESMICH.txt"_s})
            QVERIFY2(QFile::exists(dir + u'/' + name), qPrintable(name));
        const QString config = dir + u"/formmail-config.php"_s;
        QVERIFY(readFile(config).contains("'bestellung@example.com'"));
        const QStringList stores = QDir(dir).entryList({u"daten-*"_s}, QDir::Dirs);
        QCOMPARE(stores.size(), 1);
        QVERIFY(readFile(config).contains("'datenordner' => '" + stores.first().toLatin1() + "'"));
        QCOMPARE(readFile(dir + u'/' + stores.first() + u"/.htaccess"_s), "Require all denied\n");

        writeFile(config, "<?php return ['von Hand' => true];\n");
        const Run again = exportPage({u"--formmailer"_s, dir, project});
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains("formmail-config.php gibt es schon") &&
                     again.err.contains("--force"),
                 again.err.constData());
        QCOMPARE(readFile(config), "<?php return ['von Hand' => true];\n");

        const Run forced = exportPage({u"--formmailer"_s, dir, u"--force"_s, project});
        QCOMPARE(forced.exitCode, 0);
        QVERIFY(readFile(config).contains("'bestellung@example.com'"));
        // The store of the first export is used again.
        QCOMPARE(QDir(dir).entryList({u"daten-*"_s}, QDir::Dirs), stores);
    }

    // shop.ovx has no finding, calendar.ovx no recipient (an error), and
    // bootstrap.ovx a calendar whose years run backwards (a warning).
    void checkExitCodes_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("printed");

        const auto row = [](const char* name, const char* fixture, const QStringList& options,
                            int exitCode, const QString& printed) {
            QTest::newRow(name) << fixturePath(QString::fromLatin1(fixture)) << options << exitCode
                                << printed;
        };
        const QString check = u"--check"_s;
        const QString strict = u"--strict"_s;
        row("no finding", "browser/shop.ovx", {check}, 0, QString());
        row("no finding, strict", "browser/shop.ovx", {check, strict}, 0, QString());
        row("warning", "browser/bootstrap.ovx", {check}, 0, u"Warnung (Feld 5 „abholung“)"_s);
        row("warning, strict", "browser/bootstrap.ovx", {check, strict}, 1,
            u"Warnung (Feld 5 „abholung“)"_s);
        row("error", "browser/calendar.ovx", {check}, 1, u"Fehler (Einstellung „Empfänger 1“)"_s);
        row("error in the other layout", "browser/calendar.ovx",
            {check, u"--layout"_s, u"bootstrap"_s}, 1, u"Fehler (Einstellung „Empfänger 1“)"_s);
    }
    void checkExitCodes()
    {
        QFETCH(QString, project);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, printed);

        const Run run = exportPage(options + QStringList{project});
        QCOMPARE(run.exitCode, exitCode);
        // Only the findings are printed, one a line, never the page.
        const QString out = QString::fromUtf8(run.out);
        QCOMPARE(out.isEmpty(), printed.isEmpty());
        for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
            QVERIFY2(line.startsWith(u"Fehler"_s) || line.startsWith(u"Warnung"_s),
                     run.out.constData());
        QVERIFY2(out.contains(printed), run.out.constData());

        // With an output file the page is written only when the check lets it.
        const QString output = work(u"geprueft.htm"_s);
        QFile::remove(output);
        const Run written = exportPage(options + QStringList{u"-o"_s, output, project});
        QCOMPARE(written.exitCode, exitCode);
        QCOMPARE(written.out, run.out);
        QCOMPARE(QFile::exists(output), exitCode == 0);
        if (exitCode == 0)
            QVERIFY(readFile(output).contains("name=\"ZQFORM\""));
        else
            QVERIFY2(QString::fromLocal8Bit(written.err).contains(u"nichts geschrieben"_s),
                     written.err.constData());
    }

    void strictNeedsCheck()
    {
        const Run run = exportPage({u"--strict"_s, fixturePath(u"browser/shop.ovx"_s)});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(QString::fromLocal8Bit(run.err).contains(u"--check"_s));
        QCOMPARE(run.out, QByteArray());
    }

    // The project stays as it was, and nothing waits for ever.
    void refusesWhatIsNoTarget_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message");
        QTest::newRow("output is the project") << u"shop.ovx"_s << u"Projektdatei selbst"_s;
        QTest::newRow("output links to the project")
            << u"link.htm"_s << u"Projektdatei selbst"_s;
        QTest::newRow("output is a hard link of the project")
            << u"hard.htm"_s << u"Projektdatei selbst"_s;
        QTest::newRow("project is a FIFO") << QString() << u"keine Datei"_s;
    }
    void refusesWhatIsNoTarget()
    {
        QFETCH(QString, output);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString project = dir.filePath(u"shop.ovx"_s);
        QVERIFY(QFile::copy(fixturePath(u"browser/shop.ovx"_s), project));
        QVERIFY(QFile::link(project, dir.filePath(u"link.htm"_s)));
        QCOMPARE(::link(QFile::encodeName(project).constData(),
                        QFile::encodeName(dir.filePath(u"hard.htm"_s)).constData()),
                 0);
        const QByteArray before = readFile(project);

        QStringList arguments{project, u"-o"_s, dir.filePath(output)};
        if (output.isEmpty()) {
            const QString fifo = dir.filePath(u"fifo.ovx"_s);
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            arguments = {fifo, u"-o"_s, dir.filePath(u"seite.htm"_s)};
        }
        const Run run = exportPage(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
        QCOMPARE(readFile(project), before);
        QVERIFY(!QFile::exists(dir.filePath(u"seite.htm"_s)));
    }

    // The export neither needs nor touches the configuration folder: the
    // desktop's settings stay as they are, and where there can be no folder
    // the page is made in the default language.
    void leavesTheConfigurationAlone()
    {
        QTemporaryDir home;
        const QString settings = home.filePath(u"Ordivo/ProgramSettings.ini"_s);
        const QByteArray own = "[Language]\nlang=Deutsch\nfirst=0\n; eigene Zeile\n";
        QVERIFY(writeFile(settings, own));
        const QDateTime stamp = QFileInfo(settings).lastModified();
        const QString output = work(u"einstellungen.htm"_s);
        Run run = Export({fixturePath(u"browser/shop.ovx"_s), u"-o"_s, output},
                         QFile::encodeName(home.path()));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(readFile(settings), own);
        QCOMPARE(QFileInfo(settings).lastModified(), stamp);

        // A plain file where the configuration folder would have to go.
        QVERIFY(writeFile(home.filePath(u"datei"_s), "x"));
        QVERIFY(QFile::remove(output));
        run = Export({fixturePath(u"browser/shop.ovx"_s), u"-o"_s, output},
                     QFile::encodeName(home.filePath(u"datei/unter"_s)));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        QVERIFY(readFile(output).contains("</html>"));
    }

    // A damaged installation is named and writes no page.
    void damagedInstallationIsReported_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty lang.ini") << u"lang.ini"_s << ""_ba << u"standard"_s
                                        << u"ist leer; die Installation ist beschädigt"_s;
        QTest::newRow("garbage lang.ini")
            << u"lang.ini"_s << "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"_ba << u"bootstrap"_s
            << u"enthält keine Texte für \"Deutsch\""_s;
        QTest::newRow("missing lang.ini")
            << u"lang.ini"_s << QByteArray() << u"standard"_s << u"Language-file doesnt exist!"_s;
        QTest::newRow("empty template.htm") << u"template.htm"_s << ""_ba << u"standard"_s
                                            << u"ist leer; die Installation ist beschädigt"_s;
    }
    void damagedInstallationIsReported()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, layout);
        QFETCH(QString, message);
        QTemporaryDir program;
        QVERIFY(CopyInstallation(program.path()));
        const QString damaged = program.filePath(file);
        QVERIFY(content.isNull() ? QFile::remove(damaged) : writeFile(damaged, content));

        const QString output = work(u"beschaedigt.htm"_s);
        const Run run = Export({u"--layout"_s, layout, fixturePath(u"browser/shop.ovx"_s),
                                u"-o"_s, output},
                               QFile::encodeName(m_config.path()), {}, program.path());
        QCOMPARE(run.exitCode, 1);
        const QString err = QString::fromLocal8Bit(run.err);
        QVERIFY2(err.contains(message) && err.contains(damaged), run.err.constData());
        QCOMPARE(err.count(message), 1);
        QVERIFY(!QFile::exists(output));
    }

    // A page smaller than Qt's write buffer once left an empty file on a full
    // disk, with exit status 0.
    void fullDiskKeepsTheOldPage()
    {
        FullDisk disk;
        const QString output = disk.filePath(u"seite.htm"_s);
        QVERIFY(writeFile(output, "<p>alte Seite</p>\n"));
        disk.fill();
        const Run run = exportPage({fixturePath(u"browser/shop.ovx"_s), u"-o"_s, output});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(disk.reason()), run.err.constData());
        QCOMPARE(readFile(output), "<p>alte Seite</p>\n"_ba);
        QCOMPARE(QDir(disk.path()).entryList({u"seite.htm*"_s}, QDir::Files | QDir::Hidden),
                 QStringList{u"seite.htm"_s});
    }
};

QTEST_GUILESS_MAIN(TestExportCli)
#include "tst_exportcli.moc"
