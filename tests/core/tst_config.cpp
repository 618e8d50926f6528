/*
 * Tests the first-run setup of the per-user configuration folder, the reading of the scramble key
 * from formmailer.ini, and the program settings file with its shared instance. Each test starts
 * with XDG_CONFIG_HOME pointing at a fresh temporary home, so TZqPlatform resolves the Ordivo
 * folder inside it. After each test, cleanup frees the shared TProgramSettings, so the next
 * GetInstance creates a new object. initTestCase and cleanupTestCase save and restore the caller's
 * XDG_CONFIG_HOME around the whole run. Tests that need a failing write either put a plain file
 * where the folder belongs or point the variable at a FullDisk directory that they then fill.
 */
#include "common/errors.h"
#include "common/platform.h"
#include "project/config.h"
#include "project/langtext.h"
#include "project/programsettings.h"
#include "project/scramblekey.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Every test gets a configuration home of its own that does not hold the
// Ordivo folder yet, as on a user's first run.
class TestConfig : public QObject
{
    Q_OBJECT

private:
    // Replaced in every init. Dropping the previous QTemporaryDir removes that directory together
    // with whatever the last test wrote into it.
    std::unique_ptr<QTemporaryDir> m_home;
    // Read once before the first test and put back in cleanupTestCase, so changes made by init and
    // by the FullDisk tests do not outlive the run.
    QByteArray m_savedXdg;

    // No trailing slash here, while GetConfigDir returns one; init compares the two with a '/'
    // appended.
    QString configDir() const { return m_home->filePath(u"Ordivo"_s); }
    QString settingsFile() const { return configDir() + u"/ProgramSettings.ini"_s; }

    // The configuration folder cannot be created where a plain file has its name.
    void blockConfigDir() { QVERIFY(writeFile(configDir(), "not a folder")); }

private slots:
    void initTestCase() { m_savedXdg = qgetenv("XDG_CONFIG_HOME"); }
    void cleanupTestCase() { qputenv("XDG_CONFIG_HOME", m_savedXdg); }

    void init()
    {
        // A new, empty home for every test, so nothing an earlier test wrote can be found.
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        // QFile::encodeName gives the path in the local 8-bit form that environment variables
        // hold.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->path()));
        // Guards every test: if the platform layer did not follow XDG_CONFIG_HOME, the later
        // checks would read and write outside the temporary home.
        QCOMPARE(TZqPlatform::GetConfigDir(), configDir() + u'/');
    }
    // Frees the shared settings object, so the next test's GetInstance builds one against its own
    // home.
    void cleanup() { TProgramSettings::FreeInstance(); }

    void initConfigFilesFirstRun()
    {
        // An empty returned string means no problem was reported. The call creates the folder and
        // copies each library file from the program directory.
        QCOMPARE(TConfigFile::InitConfigFiles(), QString());

        QVERIFY(QFileInfo(configDir()).isDir());
        // For every name LibraryFileNames returns, the shipped file must exist, and the copy must
        // match it byte for byte and keep its modification time.
        for (const QString& name : TConfigFile::LibraryFileNames()) {
            const QString source = TZqPlatform::GetProgramFile(name);
            const QString copy = TZqPlatform::GetConfigFile(name);
            QVERIFY2(QFileInfo::exists(source), qPrintable(source));
            QCOMPARE(readFile(copy), readFile(source));
            QCOMPARE(QFileInfo(copy).lastModified(), QFileInfo(source).lastModified());
        }

        // Written in a form that the key reader understands.
        const QSettings ini(TZqPlatform::GetConfigFile(u"formmailer.ini"_s), QSettings::IniFormat);
        // The key file must be readable as an INI file by QSettings, not only by the program's own
        // reader.
        QCOMPARE(ini.status(), QSettings::NoError);
        QCOMPARE(ini.value(u"FormMailer/ScrambleKey"_s).toString(), u"0x5A"_s);
        // With the key file just written, ScrambleKey yields the built-in default.
        QCOMPARE(ScrambleKey(), DefaultScrambleKey);
    }

    // -1: the value is refused with a message that names the file and the value.
    void scrambleKeyValues_data()
    {
        // ini is the whole file content. key is the expected byte, or -1 for a refusal.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("key");
        // The value is placed verbatim after '=', so blanks and odd characters reach the reader
        // unchanged.
        const auto key = [](const QByteArray& value) {
            return "[FormMailer]\nScrambleKey=" + value + "\n";
        };
        QTest::newRow("decimal") << key("33") << 33;
        QTest::newRow("hex") << key("0xff") << 255;
        QTest::newRow("zero") << key("0") << 0;
        QTest::newRow("blanks around") << key(" 0x21 ") << 0x21;
        // Section and key names match in any case, and CRLF line ends and a leading ';' comment
        // line are accepted.
        QTest::newRow("names in any case")
            << QByteArray("; Kommentar\r\n[formmailer]\r\nscramblekey=0x21\r\n") << 0x21;
        // A file without the key, or with it only in another section, falls back to the default
        // instead of failing.
        QTest::newRow("no key") << QByteArray("[FormMailer]\nOther=1\n") << int(DefaultScrambleKey);
        QTest::newRow("other section")
            << QByteArray("[Mailer]\nScrambleKey=33\n") << int(DefaultScrambleKey);
        // 256 is one past the largest value a quint8 holds, so it must be refused.
        QTest::newRow("too large") << key("256") << -1;
        QTest::newRow("negative") << key("-1") << -1;
        QTest::newRow("word") << key("geheim") << -1;
        QTest::newRow("trailing letters") << key("0x5A;") << -1;
        QTest::newRow("empty") << key("") << -1;
        // Exactly what the file documents: decimal or "0x", nothing else.
        QTest::newRow("leading zero is decimal") << key("010") << 10;
        QTest::newRow("hex with leading zero") << key("0x010") << 16;
        QTest::newRow("binary prefix") << key("0b1010") << -1;
        QTest::newRow("octal prefix") << key("0o12") << -1;
        QTest::newRow("plus sign") << key("+33") << -1;
        QTest::newRow("prefix alone") << key("0x") << -1;
    }
    void scrambleKeyValues()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, key);
        // Each row starts in a fresh home, so before the file is written the reader finds none and
        // must return the default.
        QCOMPARE(ScrambleKey(), DefaultScrambleKey); // no file yet
        const QString file = TZqPlatform::GetConfigFile(u"formmailer.ini"_s);
        QVERIFY(writeFile(file, ini));
        // Rows with a non-negative key expect that exact value. Rows with -1 expect an
        // EConvertError.
        if (key >= 0) {
            QCOMPARE(int(ScrambleKey()), key);
            return;
        }
        try {
            ScrambleKey();
            // Reached only when ScrambleKey returned instead of throwing.
            QFAIL("an unusable key was accepted");
        } catch (const EConvertError& e) {
            // The path is expected in native separators, as the message shows it to the user.
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(file)), qPrintable(e.message()));
            // Recovers the raw value from the row's text. For the row "too large" the content
            // "[FormMailer]\nScrambleKey=256\n" gives "256\n", trimmed to "256", so the message
            // must contain „256“. For "empty" it must contain „“.
            const QByteArray value = ini.sliced(ini.indexOf('=') + 1).trimmed();
            QVERIFY2(e.message().contains(u"„"_s + QString::fromUtf8(value) + u'“'),
                     qPrintable(e.message()));
        }
    }

    void initConfigFilesKeepsWhatExists()
    {
        // First call: creates the folder and copies every library file.
        TConfigFile::InitConfigFiles();
        const QString templates = TZqPlatform::GetConfigFile(u"vorlagen.xml"_s);
        QVERIFY(writeFile(templates, "<vorlagen/>"));
        QVERIFY(writeFile(TZqPlatform::GetConfigFile(u"formmailer.ini"_s),
                          "[FormMailer]\nScrambleKey=0x21\n"));
        const QString links = TZqPlatform::GetConfigFile(u"formmailers.xml"_s);
        // Deleting one shipped file checks that a second call copies what is missing while leaving
        // what is present.
        QVERIFY(QFile::remove(links));

        TConfigFile::InitConfigFiles();

        // The edited templates file must survive the second call unchanged.
        QCOMPARE(readFile(templates), "<vorlagen/>");
        // The user's own key must survive as well.
        QCOMPARE(ScrambleKey(), quint8(0x21));
        QCOMPARE(readFile(links), readFile(TZqPlatform::GetProgramFile(u"formmailers.xml"_s)));
    }

    void initConfigFilesIgnoresFailure()
    {
        // A plain file with the folder's name makes folder creation fail. The call must not throw,
        // and the file must be neither replaced nor removed.
        blockConfigDir();
        TConfigFile::InitConfigFiles();
        QCOMPARE(readFile(configDir()), "not a folder");
    }

    // The built-in key still works without the file; the caller is handed
    // the reason to tell the user.
    void initConfigFilesNamesAnUnwritableKeyFile()
    {
        // The home moves to a FullDisk directory that is filled before the call, so writing
        // formmailer.ini fails.
        FullDisk disk;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.path()));
        disk.fill();

        // The failure comes back as text instead of an exception.
        const QString problem = TConfigFile::InitConfigFiles();

        const QString keyFile = TZqPlatform::GetConfigFile(u"formmailer.ini"_s);
        // The text must name both the key file's full path and the reason FullDisk reports.
        QVERIFY2(problem.contains(keyFile) && problem.contains(disk.reason()),
                 qPrintable(problem));
        // No partly written key file may be left behind.
        QVERIFY(!QFileInfo::exists(keyFile));
        QCOMPARE(ScrambleKey(), DefaultScrambleKey);
    }

    void settingsCreationWritesDefault_data()
    {
        // A null 'before' means no Ordivo folder at all. Otherwise the content is written as an
        // existing ProgramSettings.ini before construction.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("recent");
        QTest::addColumn<QString>("lastFolder");
        QTest::newRow("no folder yet") << QByteArray() << QStringList() << QString();
        QTest::newRow("other language")
            << QByteArray("[Language]\nlang=English\nfirst=0\n") << QStringList() << QString();
        QTest::newRow("unrelated content")
            << QByteArray("[Other]\nx=1\n") << QStringList() << QString();
        // The language goes back to German; what the user opened stays.
        QTest::newRow("recent projects and folder")
            << QByteArray("[Language]\nlang=English\n[Recent]\nfile1=/a/b c.ovx\nfile2=/d.ovx\n"
                          "file2=/x.ovx\nfile3=/a/b c.ovx\n[Folders]\nlast=/a\n")
            << QStringList({u"/a/b c.ovx"_s, u"/d.ovx"_s}) << u"/a"_s;
    }
    void settingsCreationWritesDefault()
    {
        QFETCH(QByteArray, before);
        if (!before.isNull()) {
            QVERIFY(QDir().mkpath(configDir()));
            QVERIFY(writeFile(settingsFile(), before));
        }

        // Construction rewrites the file: the language is reset to Deutsch with first=1, unrelated
        // sections are dropped, and the recent projects and last folder are carried over.
        const TProgramSettings settings;

        QCOMPARE(settings.GetFileName(), settingsFile());
        // The file is read back from disk, so the checks see what was written, not what the object
        // holds.
        const LangFile written = LangFile::load(settingsFile());
        QCOMPARE(written.find(u"Language"_s, u"lang"_s), u"Deutsch"_s);
        QCOMPARE(written.find(u"Language"_s, u"first"_s), u"1"_s);
        // std::nullopt means the key is absent, showing the Other section was not carried over.
        QCOMPARE(written.find(u"Other"_s, u"x"_s), std::nullopt);
        QCOMPARE(settings.GetLanguage(), u"Deutsch"_s);
        QFETCH(QStringList, recent);
        QFETCH(QString, lastFolder);
        // In the last row the duplicate file2 key yields its first value /d.ovx, and file3 repeats
        // file1's path, so two entries remain in file order.
        QCOMPARE(settings.RecentProjects(), recent);
        QCOMPARE(settings.LastFolder(), lastFolder);
    }

    // Newest first, each file once, at most eight; the language stays as
    // the file names it.
    void recentProjects()
    {
        // Created first, so the English file written next replaces the reset. None of the later
        // calls may reset the language again.
        TProgramSettings settings;
        QVERIFY(writeFile(settingsFile(), "[Language]\nlang=English\n"));
        // Adds /p/1.ovx to /p/10.ovx, each one becoming the newest.
        for (int i = 1; i <= 10; ++i)
            settings.AddRecentProject(u"/p/%1.ovx"_s.arg(i));
        // A non-normalised path to 5.ovx. It is expected as /p/5.ovx at the front, with its older
        // entry removed.
        settings.AddRecentProject(u"/p/../p/5.ovx"_s);
        // A path containing a newline is expected to be left out entirely.
        settings.AddRecentProject(u"/p/mit\nUmbruch.ovx"_s);
        // After ten adds the list holds 10 down to 3. Re-adding 5 moves it to the front without
        // dropping anything, and the newline path adds nothing.
        QCOMPARE(settings.RecentProjects(),
                 QStringList({u"/p/5.ovx"_s, u"/p/10.ovx"_s, u"/p/9.ovx"_s, u"/p/8.ovx"_s,
                              u"/p/7.ovx"_s, u"/p/6.ovx"_s, u"/p/4.ovx"_s, u"/p/3.ovx"_s}));
        settings.SetLastFolder(u"/p"_s);
        QCOMPARE(settings.LastFolder(), u"/p"_s);
        // The expected list has eight entries, which ties MaxRecentProjects to that count.
        QCOMPARE(settings.RecentProjects().size(), TProgramSettings::MaxRecentProjects);
        QCOMPARE(settings.GetLanguage(), u"English"_s);
    }

    // The file is replaced as a whole, never removed first: when the write
    // fails the old file stays byte for byte, and the failure is told once,
    // to the first caller, while the rest of the run still reads the file.
    void settingsWriteFailureKeepsTheOldFile()
    {
        FullDisk disk;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.path()));
        const QString file = TZqPlatform::GetConfigFile(u"ProgramSettings.ini"_s);
        const QByteArray before = "[Language]\nlang=English\n\n[Recent]\nfile1=/p/a.ovx\n"
                                  "file2=/p/b.ovx\n\n[Folders]\nlast=/p\n";
        // The old file is written before the disk is filled, so it exists when construction tries
        // to replace it.
        QVERIFY(writeFile(file, before));
        disk.fill();

        try {
            const TProgramSettings settings;
            QFAIL("a settings file that cannot be written was taken for written");
        } catch (const EInOutError& e) {
            // The message must carry the full path and the disk's reason.
            QVERIFY2(e.message().contains(file) && e.message().contains(disk.reason()),
                     qPrintable(e.message()));
        }
        QCOMPARE(readFile(file), before);

        QVERIFY_THROWS_EXCEPTION(EInOutError, TProgramSettings::GetInstance());
        // This second call must return an object that reads the old file's recent projects and
        // folder instead of throwing again.
        TProgramSettings& shared = TProgramSettings::GetInstance();
        QCOMPARE(shared.RecentProjects(), QStringList({u"/p/a.ovx"_s, u"/p/b.ovx"_s}));
        QCOMPARE(shared.LastFolder(), u"/p"_s);
        QCOMPARE(readFile(file), before);
        // Only the settings file remains in the folder, hidden files included, so no temporary
        // file from the failed replace is left.
        QCOMPARE(QDir(disk.path() + u"/Ordivo"_s).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"ProgramSettings.ini"_s});
    }

    void settingsWriteErrorReachesCaller()
    {
        blockConfigDir();
        // Both the constructor and the shared accessor report a blocked folder as EInOutError.
        QVERIFY_THROWS_EXCEPTION(EInOutError, TProgramSettings());
        QVERIFY_THROWS_EXCEPTION(EInOutError, TProgramSettings::GetInstance());
    }

    void getLanguageReadsFileEveryTime_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        // Each row writes this content after construction. A null content removes the file
        // instead.
        QTest::newRow("other language") << QByteArray("[Language]\nlang=English\n") << u"English"_s;
        QTest::newRow("names in any case")
            << QByteArray("[LANGUAGE]\r\nLang=Français\r\n") << u"Français"_s;
        QTest::newRow("blanks around the name")
            << QByteArray("[Language]\nlang = English \n") << u"English"_s;
        QTest::newRow("no key") << QByteArray("[Language]\nfirst=1\n") << u"Deutsch"_s;
        // An empty value falls back to Deutsch, the same as a missing key.
        QTest::newRow("empty value") << QByteArray("[Language]\nlang=\n") << u"Deutsch"_s;
        QTest::newRow("no file") << QByteArray() << u"Deutsch"_s;
    }
    void getLanguageReadsFileEveryTime()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        // Created before the file is changed, so the expected values show that GetLanguage reads
        // the file on each call rather than a copy taken at construction.
        const TProgramSettings settings;
        if (content.isNull())
            QVERIFY(QFile::remove(settingsFile()));
        else
            QVERIFY(writeFile(settingsFile(), content));

        QCOMPARE(settings.GetLanguage(), expected);
    }

    void sharedInstance()
    {
        TProgramSettings& first = TProgramSettings::GetInstance();
        // Repeated calls return the same object.
        QCOMPARE(&TProgramSettings::GetInstance(), &first);

        // Only creation resets the file; the shared object reads what is there.
        QVERIFY(writeFile(settingsFile(), "[Language]\nlang=English\n"));
        QCOMPARE(TProgramSettings::GetInstance().GetLanguage(), u"English"_s);

        // After FreeInstance the next GetInstance creates a new object. Its creation resets the
        // file, so Deutsch is read again.
        TProgramSettings::FreeInstance();
        QCOMPARE(TProgramSettings::GetInstance().GetLanguage(), u"Deutsch"_s);
    }

    // Told once: after a failure the shared object reads what is there and
    // never throws again; the next run tries to write anew.
    void sharedInstanceAfterFailure()
    {
        blockConfigDir();
        // First call: the write fails on the blocked folder.
        QVERIFY_THROWS_EXCEPTION(EInOutError, TProgramSettings::GetInstance());
        // Second call: no exception. The language falls back to Deutsch because no settings file
        // can exist.
        QCOMPARE(TProgramSettings::GetInstance().GetLanguage(), u"Deutsch"_s);
        // Removing the blocking file and freeing the instance lets the next creation write the
        // settings file.
        QVERIFY(QFile::remove(configDir()));
        TProgramSettings::FreeInstance();
        QCOMPARE(TProgramSettings::GetInstance().GetLanguage(), u"Deutsch"_s);
        QVERIFY(QFileInfo::exists(settingsFile()));
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
