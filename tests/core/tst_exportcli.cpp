/*
 * Runs the built ordivo-export program as a child process and checks its exit code, standard
 * output, standard error, and the files it writes or refuses to write. Export sets XDG_CONFIG_HOME
 * and, if asked, the locale for the child, and gathers the result in a Run. CopyInstallation and
 * CopyFormMailerInstallation build a separate program directory whose files a test may damage.
 * Most tests go through exportPage, which uses the object's own configuration home m_config, and
 * write into m_work. Both temporary directories live as long as the test object, so files written
 * by a data function are still there when its test runs.
 */
#include "testsupport.h"

#include "export/fieldgenerator.h"
#include "project/orderformproject.h"
#include "project/projectfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Result of one child run.
struct Run
{
    // Stays -1 when the child timed out or did not exit normally, so a check for 0 or for a
    // positive code fails.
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
    // LC_ALL and LANG are set together, so no other locale setting in the caller's environment
    // decides the child's locale.
    if (!locale.isEmpty()) {
        environment.insert(u"LC_ALL"_s, locale);
        environment.insert(u"LANG"_s, locale);
    }
    process.setProcessEnvironment(environment);
    // The program is started from programDir, so a copied installation runs with its own data
    // files.
    process.start(programDir + u"/ordivo-export"_s, arguments);
    // After 60 seconds the child is killed and an empty Run with exit code -1 is returned, so the
    // test fails instead of hanging.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // A crash gives -1 even though QProcess still reports some exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// A program directory of its own: ordivo-export and a copy of data/, which a
// test may damage.
bool CopyInstallation(const QString& target)
{
    const QString source = QStringLiteral(ORDIVO_DATA_DIR);
    // Every file under the data directory, hidden ones included, is copied to the same relative
    // path under target.
    QDirIterator files(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // The part after the data directory keeps its leading '/'. With the data directory
        // /x/data, the file /x/data/lang.ini becomes target + "/lang.ini".
        const QString copy = target + file.mid(source.size());
        // QFile::copy does not overwrite, so the target must not already hold these files.
        if (!QDir().mkpath(QFileInfo(copy).absolutePath()) || !QFile::copy(file, copy))
            return false;
    }
    // The program itself goes next to the copied data.
    return QFile::copy(QCoreApplication::applicationDirPath() + u"/ordivo-export"_s,
                       target + u"/ordivo-export"_s);
}

// The same with what the build adds to the form-mailer (PHPMailer, the
// captcha's font) and the list of the package's files.
bool CopyFormMailerInstallation(const QString& target)
{
    const QString build = QCoreApplication::applicationDirPath();
    if (!CopyInstallation(target))
        return false;
    // Files the build put next to the program are added under formmailer in the copy.
    const QString shipped = build + u"/formmailer"_s;
    QDirIterator files(shipped, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = target + u"/formmailer"_s + file.mid(shipped.size());
        // Files the data copy already placed there are kept, since QFile::copy would fail on them.
        if (QFile::exists(copy))
            continue;
        if (!QDir().mkpath(QFileInfo(copy).absolutePath()) || !QFile::copy(file, copy))
            return false;
    }
    // The build's list of package files, which the export checks the files against.
    return QFile::copy(build + u"/formmailer.sha256"_s, target + u"/formmailer.sha256"_s);
}

// The form number is drawn anew for every page.
QByteArray WithoutFormId(QByteArray page)
{
    // Blanks only the value of the first settings_formid field. For example, value="4711" becomes
    // value="", so two runs of the same project compare equal.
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
    // Working folder for outputs and for projects made by the tests and their data functions.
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
        // With -o the page goes to the named file.
        const Run run = exportPage({fixturePath(u"browser/umlaute.ovx"_s), u"-o"_s, output});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        const QByteArray page = readFile(output);
        // The fixture's page must declare windows-1252 as its charset.
        QVERIFY(page.contains("charset=\"windows-1252\""));
        // Line ends must be LF only.
        QVERIFY(!page.contains("\r\n"));
        // Outside scripts umlauts are entities, and nothing is left as UTF-8.
        QVERIFY(page.contains("&uuml;") || page.contains("&auml;") || page.contains("&ouml;"));
        // 0xC3 is the UTF-8 lead byte of letters such as ü, so its absence shows no UTF-8-encoded
        // umlaut remained.
        QVERIFY(!page.contains("\xC3"));

        // Without -o the page goes to standard output and must equal the file apart from the form
        // number.
        const Run toStdout = exportPage({fixturePath(u"browser/umlaute.ovx"_s)});
        QCOMPARE(toStdout.exitCode, 0);
        QCOMPARE(WithoutFormId(toStdout.out), WithoutFormId(page));
    }

    // Without --layout the page takes the layout the project was saved with.
    void layoutComesFromTheProjectUnlessNamed()
    {
        OrderFormProject project;
        QVERIFY(LoadProject(project, fixturePath(u"browser/shop.ovx"_s), {}));
        // The layout is the only change before the project is saved.
        project.settings.ComboFormType = LayoutBootstrap;
        const QString saved = work(u"bootstrap-gespeichert.ovx"_s);
        SaveProject(project, saved);

        const Run stored = exportPage({saved});
        QCOMPARE(stored.exitCode, 0);
        // The bootstrap stylesheet reference shows which layout was used.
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
        // Six rows: three locales for each of the two layouts.
        for (const QString& locale : {u"C"_s, u"en_US.UTF-8"_s, u"de_DE.UTF-8"_s})
            for (const QString& layout : {u"standard"_s, u"bootstrap"_s})
                QTest::addRow("%s, %s", qPrintable(locale), qPrintable(layout)) << locale << layout;
    }
    void shownPricesTakeTheCommaInAnyLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, layout);
        // The locale reaches the child through LC_ALL and LANG.
        const Run run = Export({u"--layout"_s, layout, fixturePath(u"browser/shop.ovx"_s)},
                               QFile::encodeName(m_config.path()), locale);
        QCOMPARE(run.exitCode, 0);
        const QString page = QString::fromUtf8(run.out);
        // The fixture's price 12.5 must appear as 12,50 € in every locale.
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
        // Written here in the data function, into m_work, so the files still exist when the test
        // function runs each row.
        const QString broken = m_work.filePath(u"kaputt.ovx"_s);
        writeFile(broken, "<?xml version=\"1.0\"?><OrderForm><FileInfo>");
        const QString notAProject = m_work.filePath(u"liste.ovx"_s);
        writeFile(notAProject, "<?xml version=\"1.0\"?><xml><formmailers/></xml>");
        const QString wrongTag = m_work.filePath(u"falsch.ovx"_s);
        // The start and end tags differ by one letter, so the root and FileInfo look like a
        // project while the XML is broken.
        writeFile(wrongTag, "<xml><FileInfo><Prog>Ordivo</Prog></FileInfo><FileContent>"
                            "<edtFormTitel>x</edtFormTitle><ItemList/><ArticleList/>"
                            "</FileContent></xml>");
        const QString badValue = m_work.filePath(u"wert.ovx"_s);
        // chkCaptcha holds a word where the setting needs another value.
        writeFile(badValue, "<xml><FileInfo><Prog>Ordivo</Prog></FileInfo><FileContent>"
                            "<chkCaptcha>ja</chkCaptcha><ItemList/><ArticleList/>"
                            "</FileContent></xml>");
        const QString project = fixturePath(u"browser/shop.ovx"_s);
        const QByteArray none;
        QTest::newRow("broken XML")
            << QStringList{broken} << u"„kaputt.ovx“ ist keine Ordivo-Datei."_s << none;
        QTest::newRow("project with a wrong end tag")
            << QStringList{wrongTag}
            << u"„falsch.ovx“ ist beschädigt.\nDie Datei ist unvollständig"_s << none;
        QTest::newRow("project with a bad value")
            << QStringList{badValue} << u"„wert.ovx“ ist beschädigt.\nEinstellung"_s << none;
        QTest::newRow("not a project")
            << QStringList{notAProject} << u"„liste.ovx“ ist keine Ordivo-Datei."_s << none;
        QTest::newRow("missing file")
            << QStringList{m_work.filePath(u"fehlt.ovx"_s)} << u"nicht gefunden"_s << none;
        QTest::newRow("unknown layout")
            << QStringList{u"--layout"_s, u"tabelle"_s, project} << u"Layout"_s << none;
        QTest::newRow("no project named") << QStringList{} << u"Projektdatei"_s << none;
        // For this row the test function places the output in a folder that does not exist.
        QTest::newRow("output folder missing")
            << QStringList{project} << u"seite.htm“ kann nicht geschrieben werden"_s << none;
        // 0x5G holds a non-hex digit and 300 is above a byte, so both keys must stop the export
        // before anything is written.
        QTest::newRow("unusable scramble key")
            << QStringList{project} << u"ordivo-export: Der Schlüssel ScrambleKey"_s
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
        // The guard removes the key file on every exit, including a failed check, so the next row
        // starts without one.
        const auto removeKey = qScopeGuard([&] { QFile::remove(keyFile); });
        if (!scrambleKey.isNull())
            QVERIFY(writeFile(keyFile, "[FormMailer]\nScrambleKey=" + scrambleKey + "\n"));
        // Only the row "output folder missing" writes into a missing folder. All other rows use a
        // path whose folder exists.
        const QString output = QTest::currentDataTag() == QByteArrayView("output folder missing")
                                   ? work(u"fehlt/seite.htm"_s)
                                   : work(u"seite-fehler.htm"_s);
        const Run run = exportPage(arguments + QStringList{u"-o"_s, output});
        // Any positive exit code is accepted. A crash or timeout gives -1 and fails here.
        QVERIFY(run.exitCode > 0);
        const QString err = QString::fromLocal8Bit(run.err);
        QVERIFY2(err.contains(message), run.err.constData());
        // German throughout: no class names, none of the parser's English.
        static const QRegularExpression english(
            u"Exception|Class|Error|\\bE[A-Z][a-z]+[A-Z]|not found|offset|[Pp]ars(e|ing)|"
            u"mismatch|[Nn]o document|[Ii]nvalid"_s);
        // The pattern also catches exception class names: EConvertError matches the E, upper case,
        // lower case, upper case form.
        QVERIFY2(!english.match(err).hasMatch(), run.err.constData());
        // Nothing may be written, neither the output file nor the page on standard output.
        QVERIFY(!QFile::exists(output));
        QCOMPARE(run.out, QByteArray());
    }

    // The package lands in a new folder. A second export rewrites the page's
    // data but keeps a configuration the owner may have edited unless
    // --force is given.
    void formMailerPackageKeepsAnEditedConfiguration()
    {
        // The parent folder paket does not exist yet, so the export must create it.
        const QString dir = work(u"paket/formmailer"_s);
        const QString project = fixturePath(u"browser/shop.ovx"_s);
        const Run first = exportPage({u"--formmailer"_s, dir, project});
        QCOMPARE(first.exitCode, 0);
        QCOMPARE(first.err, QByteArray());
        for (const QString& name :
             {u"formmail.php"_s, u"formmail-config.php"_s, u"formmail-daten.php"_s,
              u".ordivo-formmailer"_s, u"lib/functions.php"_s, u"PHPMailer/PHPMailer.php"_s,
              u"PHPMailer/SMTP.php"_s, u"PHPMailer/Exception.php"_s, u"PHPMailer/COPYRIGHT"_s,
              u"captcha/reload.png"_s, u"LIESMICH.txt"_s})
            QVERIFY2(QFile::exists(dir + u'/' + name), qPrintable(name));
        const QString config = dir + u"/formmail-config.php"_s;
        const QString data = dir + u"/formmail-daten.php"_s;
        QVERIFY(readFile(data).contains("'bestellung@example.com'"));
        QVERIFY(!readFile(config).contains("'artikel'"));
        // Exactly one daten-* folder is created, and the configuration must name it under
        // datenordner.
        const QStringList stores = QDir(dir).entryList({u"daten-*"_s}, QDir::Dirs);
        QCOMPARE(stores.size(), 1);
        QVERIFY(readFile(config).contains("'datenordner' => '" + stores.first().toLatin1() + "'"));
        // Its .htaccess answers requests into the store with 404.
        QVERIFY(readFile(dir + u'/' + stores.first() + u"/.htaccess"_s).contains("RedirectMatch 404"));

        // A hand-written configuration, so the test can see whether a second export keeps it.
        const QByteArray edited = "<?php return ['von Hand' => true];\n";
        writeFile(config, edited);
        const QString changed = work(u"geaendert.ovx"_s);
        // Only the recipient address changes, so the rewritten data file can be recognised.
        QVERIFY(writeFile(changed, readFile(project).replace("bestellung@example.com",
                                                             "neu@example.com")));
        const Run again = exportPage({u"--formmailer"_s, dir, changed});
        QCOMPARE(again.exitCode, 0);
        // The second run still exits 0 but reports that formmail-config.php exists and points to
        // --force.
        QVERIFY2(again.err.contains("formmail-config.php gibt es schon") &&
                     again.err.contains("--force"),
                 again.err.constData());
        QCOMPARE(readFile(config), edited);
        // formmail-daten.php is rewritten from the changed project either way.
        QVERIFY(readFile(data).contains("'neu@example.com'"));

        const Run forced = exportPage({u"--formmailer"_s, dir, u"--force"_s, changed});
        QCOMPARE(forced.exitCode, 0);
        // --force writes a fresh configuration whose password hash is empty, since no password
        // file is given.
        QVERIFY(readFile(config).contains("'passwort_hash' => ''"));
        // The store of the first export is used again.
        QCOMPARE(QDir(dir).entryList({u"daten-*"_s}, QDir::Dirs), stores);
    }

    // The fixture with a shop's own addresses in place of the examples,
    // which the check reports.
    QString withOwnAddresses(const QString& fixture) const
    {
        OrderFormProject project;
        // Returns an empty path when the fixture cannot be loaded.
        if (!LoadProject(project, fixturePath(fixture), {}))
            return {};
        FormSettings& s = project.settings;
        // Every setting that may carry an example.com address gets the shop's own domain.
        for (QString* value :
             {&s.edtEMail, &s.edtEMail1, &s.edtEMail2, &s.edtDanke, &s.cboFormMailer})
            value->replace(u"example.com"_s, u"kaffee-roesterei.de"_s);
        // Saved into m_work under an eigen- name, beside the other work files.
        const QString path = work(u"eigen-"_s + QFileInfo(fixture).fileName());
        SaveProject(project, path);
        return path;
    }

    // A package goes only where it harms nothing: a new or empty folder, or
    // one holding an earlier package, marked or from before the marker.
    void packageFolderRules_data()
    {
        // present lists what is made in the target folder beforehand, where "." means only the
        // folder itself. foreign lists the entries the refusal must name.
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("foreign");
        QTest::newRow("new folder") << QStringList() << QStringList();
        QTest::newRow("empty folder") << QStringList{u"."_s} << QStringList();
        // Entries unknown to a package make the export refuse. bilder/logo.png is named by its top
        // entry bilder.
        QTest::newRow("owner's files")
            << QStringList{u"index.html"_s, u".htaccess"_s, u"bilder/logo.png"_s}
            << QStringList{u".htaccess"_s, u"bilder"_s, u"index.html"_s};
        // formmail.php alone is accepted, but the project file beside it is foreign.
        QTest::newRow("project beside")
            << QStringList{u"formmail.php"_s, u"laden.ovx"_s} << QStringList{u"laden.ovx"_s};
        // With the marker file, an owner's notiz.txt does not stop the export.
        QTest::newRow("marked package with an owner's file")
            << QStringList{u".ordivo-formmailer"_s, u"formmail.php"_s, u"notiz.txt"_s}
            << QStringList();
        // Without the marker, a set made only of package files is still accepted.
        QTest::newRow("package from before the marker")
            << QStringList{u"formmail.php"_s, u"formmail-config.php"_s, u".htaccess"_s,
                           u"daten-0123/zaehler.json"_s, u"lib/handler.php"_s}
            << QStringList();
    }
    void packageFolderRules()
    {
        QFETCH(QStringList, present);
        QFETCH(QStringList, foreign);
        QTemporaryDir root;
        const QString dir = root.filePath(u"ziel"_s);
        // Every present file holds the same text, so the test can see whether any was touched.
        for (const QString& name : present)
            QVERIFY(name == u"." ? QDir().mkpath(dir)
                                 : writeFile(dir + u'/' + name, "von Hand\n"));
        const Run run = exportPage({u"--formmailer"_s, dir, fixturePath(u"browser/shop.ovx"_s)});
        // A refused export exits 1, names each foreign entry, says nothing was written, writes no
        // package data, and leaves every present file unchanged.
        if (!foreign.isEmpty()) {
            QCOMPARE(run.exitCode, 1);
            for (const QString& name : foreign)
                QVERIFY2(run.err.contains(name.toUtf8()), run.err.constData());
            QVERIFY2(run.err.contains("nichts geschrieben"), run.err.constData());
            QVERIFY(!QFile::exists(dir + u"/formmail-daten.php"_s));
            for (const QString& name : present)
                QCOMPARE(readFile(dir + u'/' + name), "von Hand\n"_ba);
            return;
        }
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QFile::exists(dir + u"/.ordivo-formmailer"_s));
        QVERIFY(QFile::exists(dir + u"/formmail-daten.php"_s));
        // In a marked folder the owner's note survives the export.
        if (present.contains(u"notiz.txt"_s))
            QCOMPARE(readFile(dir + u"/notiz.txt"_s), "von Hand\n"_ba);
    }

    // The order-book password goes into the configuration only as a hash
    // that PHP's password_verify accepts; a kept configuration gets only
    // that entry changed.
    void passwordFileSetsTheOrderBookHash()
    {
        // The hash is checked by PHP itself, so the test is skipped where php is not installed.
        const QString php = QStandardPaths::findExecutable(u"php"_s);
        if (php.isEmpty())
            QSKIP("php is missing (scripts/setup installs php-cli)");
        // Defines ORDIVO_FORMMAILER, loads the configuration through require, and prints var_dump
        // of password_verify, which reads bool(true) or bool(false).
        const auto verifies = [&](const QString& config, const QByteArray& password) {
            QProcess check;
            check.start(php, {u"-r"_s, u"define('ORDIVO_FORMMAILER', 1); $c = require $argv[1]; "
                                      u"var_dump(password_verify($argv[2], $c['passwort_hash']));"_s,
                              config, QString::fromUtf8(password)});
            check.waitForFinished(30000);
            return check.readAllStandardOutput().trimmed();
        };
        const QString project = fixturePath(u"browser/shop.ovx"_s);
        const QString dir = work(u"bestellbuch"_s);
        const QString config = dir + u"/formmail-config.php"_s;
        const QString passwordFile = work(u"passwort.txt"_s);
        // Quotes, a backslash and a euro sign expose quoting or encoding errors. The trailing
        // newline is not part of the password, as the first verification shows.
        QVERIFY(writeFile(passwordFile, "Kaffee 'mit' \\Milch€\n"));
        Run run = exportPage({u"--formmailer"_s, dir, u"--password-file"_s, passwordFile, project});
        QCOMPARE(run.exitCode, 0);
        // The plain password must appear nowhere in the configuration.
        QVERIFY2(!readFile(config).contains("Milch"), "the password itself is kept nowhere");
        QCOMPARE(verifies(config, "Kaffee 'mit' \\Milch€"), "bool(true)"_ba);
        // A prefix of the password must not verify.
        QCOMPARE(verifies(config, "Kaffee"), "bool(false)"_ba);

        // Without a password the kept configuration stays as it is.
        const QByteArray before = readFile(config);
        // A run without --password-file keeps the configuration byte for byte.
        run = exportPage({u"--formmailer"_s, dir, project});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(readFile(config), before);

        // From standard input, into the kept configuration: only the hash line changes.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, m_config.path());
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + u"/ordivo-export"_s,
                      {u"--formmailer"_s, dir, u"--password-file"_s, u"-"_s, project});
        // The password from standard input ends with CRLF, and the verification below shows both
        // characters are stripped.
        process.write("neu-2026\r\n");
        // Closing the write channel gives the child end of input, so its read of "-" finishes.
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(verifies(config, "neu-2026"), "bool(true)"_ba);
        // Line by line, only the passwort_hash line may differ, and the number of lines must stay
        // the same.
        const QList<QByteArray> old = before.split('\n');
        const QList<QByteArray> now = readFile(config).split('\n');
        QCOMPARE(now.size(), old.size());
        for (qsizetype i = 0; i < old.size(); ++i)
            if (!old[i].contains("'passwort_hash'"))
                QCOMPARE(now[i], old[i]);

        // An empty password is refused, not taken as "no password".
        QVERIFY(writeFile(passwordFile, "\n"));
        // A file holding only a newline gives an empty password: exit 1, and the earlier hash
        // still verifies.
        run = exportPage({u"--formmailer"_s, dir, u"--password-file"_s, passwordFile, project});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("kein Passwort"), run.err.constData());
        QCOMPARE(verifies(config, "neu-2026"), "bool(true)"_ba);
    }

    // The page and the package name the same data, in both layouts; another
    // state of the project gives another fingerprint.
    void pageAndPackageShareTheFingerprint()
    {
        const QString project = fixturePath(u"browser/shop.ovx"_s);
        const QString dir = work(u"fingerabdruck"_s);
        QCOMPARE(exportPage({u"--formmailer"_s, dir, project}).exitCode, 0);
        // The fingerprint is 32 lowercase hex digits in the data file.
        static const QRegularExpression inData(u"'fingerprint' => '([0-9a-f]{32})'"_s);
        const QString fingerprint =
            inData.match(QString::fromUtf8(readFile(dir + u"/formmail-daten.php"_s))).captured(1);
        QCOMPARE(fingerprint.size(), 32);
        for (const QString& layout : {u"standard"_s, u"bootstrap"_s}) {
            const Run page = exportPage({u"--layout"_s, layout, project});
            QCOMPARE(page.exitCode, 0);
            // Each layout's page must carry the same value in its bestell_fingerprint field.
            QVERIFY2(page.out.contains("name=\"bestell_fingerprint\" value=\"" +
                                       fingerprint.toLatin1() + '"'),
                     qPrintable(layout));
        }
        const QString changed = work(u"preis.ovx"_s);
        // Changing one price from 4.2 to 4.3 must give a page with another fingerprint.
        QVERIFY(writeFile(changed, readFile(project).replace("<preis>4.2</preis>",
                                                             "<preis>4.3</preis>")));
        const Run other = exportPage({changed});
        QCOMPARE(other.exitCode, 0);
        QVERIFY(other.out.contains("name=\"bestell_fingerprint\""));
        QVERIFY(!other.out.contains(fingerprint.toLatin1()));
    }

    // shop.ovx has no finding, calendar.ovx no recipient (an error), and
    // bootstrap.ovx a calendar whose years run backwards (a warning).
    void checkExitCodes_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("printed");
        // What the closing line on stderr says found.
        QTest::addColumn<QString>("verdict");

        // Adds one row with the data tag name and the five values in column order.
        const auto row = [](const char* name, const QString& project, const QStringList& options,
                            int exitCode, const QString& printed, const QString& verdict) {
            QTest::newRow(name) << project << options << exitCode << printed << verdict;
        };
        const QString check = u"--check"_s;
        const QString strict = u"--strict"_s;
        // The copies are saved into m_work here, in the data function, so they exist when the rows
        // run.
        const QString shop = withOwnAddresses(u"browser/shop.ovx"_s);
        const QString bootstrap = withOwnAddresses(u"browser/bootstrap.ovx"_s);
        const QString calendar = fixturePath(u"browser/calendar.ovx"_s);
        row("no finding", shop, {check}, 0, QString(), QString());
        row("no finding, strict", shop, {check, strict}, 0, QString(), QString());
        // Without --strict a warning still exits 0 and writes no closing verdict.
        row("warning", bootstrap, {check}, 0, u"Warnung (Feld 5 „abholung“)"_s, QString());
        row("warning, strict", bootstrap, {check, strict}, 1, u"Warnung (Feld 5 „abholung“)"_s,
            u"Warnungen"_s);
        row("error", calendar, {check}, 1, u"Fehler (Einstellung „Empfänger 1“)"_s, u"Fehler"_s);
        row("error in the other layout", calendar, {check, u"--layout"_s, u"bootstrap"_s}, 1,
            u"Fehler (Einstellung „Empfänger 1“)"_s, u"Fehler"_s);
        // The unchanged fixture keeps its example.com addresses, which the check reports as an
        // error for recipient 1.
        row("example recipient", fixturePath(u"browser/shop.ovx"_s), {check}, 1,
            u"Fehler (Einstellung „Empfänger 1“)"_s, u"Fehler"_s);
    }
    void checkExitCodes()
    {
        QFETCH(QString, project);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, printed);
        QFETCH(QString, verdict);

        // Without -o: only the check's findings are expected on standard output.
        const Run run = exportPage(options + QStringList{project});
        QCOMPARE(run.exitCode, exitCode);
        // Only the findings are printed, one a line, never the page.
        const QString out = QString::fromUtf8(run.out);
        // The output is empty exactly when no finding is expected.
        QCOMPARE(out.isEmpty(), printed.isEmpty());
        for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
            QVERIFY2(line.startsWith(u"Fehler"_s) || line.startsWith(u"Warnung"_s),
                     run.out.constData());
        QVERIFY2(out.contains(printed), run.out.constData());

        // With an output file the page is written only when the check lets it.
        const QString output = work(u"geprueft.htm"_s);
        // Removed first, so a file from an earlier row cannot pass for one just written.
        QFile::remove(output);
        const Run written = exportPage(options + QStringList{u"-o"_s, output, project});
        QCOMPARE(written.exitCode, exitCode);
        // Adding -o must not change what is printed.
        QCOMPARE(written.out, run.out);
        // The page is written only when the exit code is 0.
        QCOMPARE(QFile::exists(output), exitCode == 0);
        if (exitCode == 0)
            QVERIFY(readFile(output).contains("name=\"ZQFORM\""));
        else
            QVERIFY2(
                QString::fromLocal8Bit(written.err)
                    .contains(u"die Prüfung hat "_s + verdict + u" gefunden, nichts geschrieben"_s),
                written.err.constData());
        // When a verdict is expected, the last line of the first run's stderr must state it.
        if (!verdict.isEmpty())
            QVERIFY2(QString::fromLocal8Bit(run.err).endsWith(u"die Prüfung hat "_s + verdict +
                                                              u" gefunden\n"_s),
                     run.err.constData());

        // So is the form-mailer package.
        const QString package = work(u"geprueftes-paket"_s);
        // Removed first, so a package from an earlier row cannot pass for one just made.
        QDir(package).removeRecursively();
        const Run packaged = exportPage(options + QStringList{u"--formmailer"_s, package, project});
        QCOMPARE(packaged.exitCode, exitCode);
        QCOMPARE(packaged.out, run.out);
        QCOMPARE(QFile::exists(package + u"/formmail-config.php"_s), exitCode == 0);
        // On failure not even the package folder is created.
        QCOMPARE(QFileInfo::exists(package), exitCode == 0);
    }

    // Findings that cannot be printed are no check: the run fails like the
    // page does, on a full disk and on a closed output.
    void checkThatCannotPrintFails_data()
    {
        QTest::addColumn<QString>("redirect");
        // /dev/full fails every write because the device is full. >&- closes standard output.
        QTest::newRow("full disk") << u">/dev/full"_s;
        QTest::newRow("closed output") << u">&-"_s;
    }
    void checkThatCannotPrintFails()
    {
        QFETCH(QString, redirect);
        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, m_config.path());
        shell.setProcessEnvironment(environment);
        // A project with a warning: something to print, and exit status 0
        // when it is printed.
        shell.start(u"/bin/sh"_s, {u"-c"_s, u"\"$0\" --check \"$1\" "_s + redirect,
                                   QCoreApplication::applicationDirPath() + u"/ordivo-export"_s,
                                   fixturePath(u"browser/bootstrap.ovx"_s)});
        QVERIFY(shell.waitForFinished(60000));
        QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
        // 1 shows that the failed write of the findings turns an otherwise successful check into a
        // failure.
        QCOMPARE(shell.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(shell.readAllStandardError());
        // The message must mention Standardausgabe, the output that could not be written.
        QVERIFY2(err.contains(u"Standardausgabe"_s), qPrintable(err));
    }

    void strictNeedsCheck()
    {
        // --strict without --check is a usage error: exit 1, a message that mentions --check, and
        // nothing on standard output.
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
        // output is a file name inside the test's own folder, beside the project copy.
        QTest::newRow("output is the project") << u"shop.ovx"_s << u"Projektdatei selbst"_s;
        QTest::newRow("output links to the project")
            << u"link.htm"_s << u"Projektdatei selbst"_s;
        QTest::newRow("output is a hard link of the project")
            << u"hard.htm"_s << u"Projektdatei selbst"_s;
        // An empty output selects the FIFO case in the test function.
        QTest::newRow("project is a FIFO") << QString() << u"keine Datei"_s;
    }
    void refusesWhatIsNoTarget()
    {
        QFETCH(QString, output);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString project = dir.filePath(u"shop.ovx"_s);
        QVERIFY(QFile::copy(fixturePath(u"browser/shop.ovx"_s), project));
        // A symbolic link to the project, used as output by the second row.
        QVERIFY(QFile::link(project, dir.filePath(u"link.htm"_s)));
        // ::link makes a hard link, the same file under a second name.
        QCOMPARE(::link(QFile::encodeName(project).constData(),
                        QFile::encodeName(dir.filePath(u"hard.htm"_s)).constData()),
                 0);
        // The project's bytes from before the run, compared afterwards.
        const QByteArray before = readFile(project);

        QStringList arguments{project, u"-o"_s, dir.filePath(output)};
        if (output.isEmpty()) {
            const QString fifo = dir.filePath(u"fifo.ovx"_s);
            // A FIFO with mode 0600. Opening it for reading would block until a writer appears, so
            // the export must reject it as no file.
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            arguments = {fifo, u"-o"_s, dir.filePath(u"seite.htm"_s)};
        }
        const Run run = exportPage(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
        QCOMPARE(readFile(project), before);
        // seite.htm is the output only in the FIFO row. In the other rows the check holds
        // trivially.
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
        // Modification time from before the run, to show the file was not rewritten with the same
        // bytes.
        const QDateTime stamp = QFileInfo(settings).lastModified();
        const QString output = work(u"einstellungen.htm"_s);
        // This run uses the new home instead of m_config.
        Run run = Export({fixturePath(u"browser/shop.ovx"_s), u"-o"_s, output},
                         QFile::encodeName(home.path()));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(readFile(settings), own);
        QCOMPARE(QFileInfo(settings).lastModified(), stamp);

        // A plain file where the configuration folder would have to go.
        QVERIFY(writeFile(home.filePath(u"datei"_s), "x"));
        QVERIFY(QFile::remove(output));
        // XDG_CONFIG_HOME now points below a plain file, so no configuration folder can exist
        // there.
        run = Export({fixturePath(u"browser/shop.ovx"_s), u"-o"_s, output},
                     QFile::encodeName(home.filePath(u"datei/unter"_s)));
        QCOMPARE(run.exitCode, 0);
        // Empty stderr: the missing configuration is not even mentioned.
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
        // content replaces the file in the copied installation. A null array removes the file
        // instead.
        QTest::newRow("empty lang.ini") << u"lang.ini"_s << ""_ba << u"standard"_s
                                        << u"ist leer; die Installation ist beschädigt"_s;
        QTest::newRow("garbage lang.ini")
            << u"lang.ini"_s << "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"_ba << u"bootstrap"_s
            << u"enthält keine Texte für „Deutsch“"_s;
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
        // A fresh program directory per row, so the damage never reaches the build's own data.
        QVERIFY(CopyInstallation(program.path()));
        const QString damaged = program.filePath(file);
        QVERIFY(content.isNull() ? QFile::remove(damaged) : writeFile(damaged, content));

        const QString output = work(u"beschaedigt.htm"_s);
        // The damaged copy is passed as programDir.
        const Run run = Export({u"--layout"_s, layout, fixturePath(u"browser/shop.ovx"_s),
                                u"-o"_s, output},
                               QFile::encodeName(m_config.path()), {}, program.path());
        QCOMPARE(run.exitCode, 1);
        const QString err = QString::fromLocal8Bit(run.err);
        QVERIFY2(err.contains(message) && err.contains(damaged), run.err.constData());
        // The message appears exactly once, so the same failure is not reported twice.
        QCOMPARE(err.count(message), 1);
        QVERIFY(!QFile::exists(output));
    }

    // Every file of the form-mailer package is checked against the list the
    // build wrote, before anything is written: a damaged installation is
    // named, never packaged.
    void damagedFormMailerIsNamed_data()
    {
        QTest::addColumn<QString>("file");
        // What becomes of it: removed, replaced by a folder, or this content.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        const QString gone = u"fehlt im Programmverzeichnis"_s;
        const QString changed = u"nicht mehr die ausgelieferte"_s;
        // Empty file and damage mean no damage: the package must be built from the copy.
        QTest::newRow("intact") << QString() << QString() << QString();
        QTest::newRow("script library removed")
            << u"formmailer/lib/functions.php"_s << u"remove"_s << gone;
        QTest::newRow("PHPMailer file removed")
            << u"formmailer/PHPMailer/SMTP.php"_s << u"remove"_s << gone;
        QTest::newRow("protection removed") << u"formmailer/lib/.htaccess"_s << u"remove"_s << gone;
        QTest::newRow("picture removed")
            << u"formmailer/captcha/reload.png"_s << u"remove"_s << gone;
        QTest::newRow("script cut short")
            << u"formmailer/formmail.php"_s << u"<?php\n"_s << changed;
        // A null damage string writes an empty file.
        QTest::newRow("licence emptied")
            << u"formmailer/PHPMailer/LICENSE-LGPL-2.1"_s << QString() << changed;
        QTest::newRow("folder in place of a file")
            << u"formmailer/LIESMICH.txt"_s << u"folder"_s << u"kann nicht gelesen werden"_s;
        QTest::newRow("list removed")
            << u"formmailer.sha256"_s << u"remove"_s << u"Liste der FormMailer-Dateien"_s;
        // The list's only line is a bare file name.
        QTest::newRow("list garbled")
            << u"formmailer.sha256"_s << u"formmail.php\n"_s << u"ist beschädigt"_s;
    }
    void damagedFormMailerIsNamed()
    {
        QFETCH(QString, file);
        QFETCH(QString, damage);
        QFETCH(QString, message);
        QTemporaryDir program;
        QVERIFY(CopyFormMailerInstallation(program.path()));
        const QString damaged = program.filePath(file);
        // remove deletes the file, folder puts an empty folder in its place, and any other damage
        // becomes the file's new content.
        if (damage == u"remove")
            QVERIFY(QFile::remove(damaged));
        else if (damage == u"folder")
            QVERIFY(QFile::remove(damaged) && QDir().mkdir(damaged));
        else if (!file.isEmpty())
            QVERIFY(writeFile(damaged, damage.toUtf8()));

        const QString dir = work(u"paket-aus-beschaedigter-installation"_s);
        // Removed first, so a leftover from an earlier row cannot hide a package that was begun.
        QDir(dir).removeRecursively();
        const Run run = Export({u"--formmailer"_s, dir, fixturePath(u"browser/shop.ovx"_s)},
                               QFile::encodeName(m_config.path()), {}, program.path());
        // The intact row must build a package that includes PHPMailer.
        if (file.isEmpty()) {
            QCOMPARE(run.exitCode, 0);
            QVERIFY(QFile::exists(dir + u"/PHPMailer/SMTP.php"_s));
            return;
        }
        QCOMPARE(run.exitCode, 1);
        const QString err = QString::fromLocal8Bit(run.err);
        // The message must name what is wrong and the damaged file, and ask for reinstalling with
        // neu installieren.
        QVERIFY2(err.contains(message) && err.contains(damaged) &&
                     err.contains(u"neu installieren"_s),
                 run.err.constData());
        QVERIFY2(!QFileInfo::exists(dir), "a package was begun");
    }

    // A page smaller than Qt's write buffer once left an empty file on a full
    // disk, with exit status 0.
    void fullDiskKeepsTheOldPage()
    {
        FullDisk disk;
        // The old page sits on the FullDisk volume, which is filled after the page is written.
        const QString output = disk.filePath(u"seite.htm"_s);
        QVERIFY(writeFile(output, "<p>alte Seite</p>\n"));
        disk.fill();
        const Run run = exportPage({fixturePath(u"browser/shop.ovx"_s), u"-o"_s, output});
        QCOMPARE(run.exitCode, 1);
        // The failure must pass on the disk's reason.
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(disk.reason()), run.err.constData());
        QCOMPARE(readFile(output), "<p>alte Seite</p>\n"_ba);
        // Only seite.htm remains, hidden files included, so no temporary file whose name starts
        // with seite.htm is left.
        QCOMPARE(QDir(disk.path()).entryList({u"seite.htm*"_s}, QDir::Files | QDir::Hidden),
                 QStringList{u"seite.htm"_s});
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TestExportCli)
#include "tst_exportcli.moc"
