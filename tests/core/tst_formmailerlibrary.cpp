/*
 * Tests how the form-mailer link list is kept as an XML file in the user's configuration folder,
 * through TFormMailerManager's GetFileName, SaveLinks and GetLinks. Before each test, init points
 * XDG_CONFIG_HOME at a fresh temporary directory, so every save and read lands there; initTestCase
 * and cleanupTestCase keep the variable and put it back around the whole run. Each test writes a
 * list or a fixture, reads it back, and checks the links, the bytes or structure written, and the
 * problem text GetLinks fills in. A read problem is expected as an empty list plus a German
 * message naming the file, and a failed save as a thrown EInOutError.
 */
#include "common/errors.h"
#include "common/platform.h"
#include "project/formmailerlibrary.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <pugixml.hpp>

#include <memory>

using namespace Qt::StringLiterals;

// Every test gets a configuration home of its own without the Ordivo folder.
class TestFormMailerLibrary : public QObject
{
    Q_OBJECT

private:
    // Replaced in every init, and the unique_ptr deletes the previous QTemporaryDir, which removes
    // its folder, so no list carries over from one test to the next.
    std::unique_ptr<QTemporaryDir> m_home;
    // Holds XDG_CONFIG_HOME as it was before the first test, so cleanupTestCase can put it back
    // after all tests have moved it.
    QByteArray m_savedXdg;

    // The path this test expects the list at under the temporary home. The fileName test checks
    // that GetFileName agrees, and the other tests rely on that when they place fixtures or
    // inspect the file.
    QString libraryPath() const { return m_home->filePath(u"Ordivo/formmailers.xml"_s); }

    // Creates the application folder first because QFile::copy does not create missing
    // directories. QVERIFY only returns from this helper, but the failure is still recorded for
    // the calling test.
    void installFixture(const QString& name)
    {
        QVERIFY(QDir().mkpath(m_home->filePath(u"Ordivo"_s)));
        QVERIFY(QFile::copy(fixturePath(u"config/"_s + name), libraryPath()));
    }

private slots:
    void initTestCase() { m_savedXdg = qgetenv("XDG_CONFIG_HOME"); }
    void cleanupTestCase() { qputenv("XDG_CONFIG_HOME", m_savedXdg); }

    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        // encodeName gives the path in the local 8-bit encoding that environment variables carry.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->path()));
    }

    void fileName() { QCOMPARE(TFormMailerManager::GetFileName(), libraryPath()); }

    // Each row must read back exactly as saved, in the same order and with the same number of
    // entries.
    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("links");
        QTest::newRow("empty list") << QStringList();
        QTest::newRow("one") << QStringList{u"https://www.example.com/cgi-bin/formmail.php"_s};
        // The null and whitespace-only entries must keep their places: they may be neither dropped
        // nor trimmed, and the list may not be sorted.
        QTest::newRow("order, empty and blank entries")
            << QStringList{u"https://b.example.com/formmail.php"_s, QString(), u"  "_s,
                           u"https://a.example.com/formmail.php"_s};
        QTest::newRow("markup characters and umlauts")
            << QStringList{u"https://www.example.com/f.php?a=1&b=<2>&c=\"ü\""_s};
    }
    void roundTrip()
    {
        QFETCH(QStringList, links);
        TFormMailerManager::SaveLinks(links);

        QString problem;
        // GetLinks fills the optional out-parameter only when it has something to report, so an
        // empty string here means the read raised no problem.
        QCOMPARE(TFormMailerManager::GetLinks(&problem), links);
        QCOMPARE(problem, QString());
    }

    // A list edited by hand keeps what it holds through a save: a line end
    // written as a reference stays one, text around a comment or a CDATA
    // section is all read, and a reference to U+0000 does not cut the entry.
    void handEditedEntriesSurviveASave_data()
    {
        // entry is raw XML placed between formmail tags, and link is what GetLinks must return for
        // that entry.
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("link");
        QTest::newRow("carriage return reference")
            << "https://a.example.com/f.php&#13;"_ba << u"https://a.example.com/f.php\r\n"_s;
        QTest::newRow("comment inside")
            << "https://a.example.com<!-- alt -->/f.php"_ba << u"https://a.example.com/f.php"_s;
        QTest::newRow("CDATA inside") << "https://a.example.com<![CDATA[/f.php]]>?x=1"_ba
                                      << u"https://a.example.com/f.php?x=1"_s;
        // The NUL character is dropped rather than ending the text, so the part after it still
        // reaches the link.
        QTest::newRow("reference to U+0000")
            << "https://a.example.com&#0;/f.php"_ba << u"https://a.example.com/f.php"_s;
    }
    void handEditedEntriesSurviveASave()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, link);
        // A second plain entry follows the edited one to show that the edited entry neither
        // swallows nor shifts its neighbour.
        QVERIFY(writeFile(libraryPath(),
                          "<xml><formmailers><formmail>" + entry +
                              "</formmail><formmail>https://b.example.com/f.php</formmail>"
                              "</formmailers></xml>"));
        const QStringList read = TFormMailerManager::GetLinks();
        QCOMPARE(read, QStringList({link, u"https://b.example.com/f.php"_s}));
        // Saving what was read and reading it again must give the same list. The writer therefore
        // has to store characters such as the CR LF in a form the reader returns unchanged.
        TFormMailerManager::SaveLinks(read);
        QCOMPARE(TFormMailerManager::GetLinks(), read);
    }

    void writtenStructure()
    {
        // A real link followed by a null entry. The checks below expect the null entry to be
        // written as a formmail element with no child node at all.
        TFormMailerManager::SaveLinks({u"https://www.example.com/formmail.php"_s, QString()});

        pugi::xml_document doc;
        // The file is parsed with pugixml directly, not through GetLinks, so this checks the
        // structure on disk and not just a round trip.
        QVERIFY(doc.load_file(QFile::encodeName(libraryPath()).constData()));
        const pugi::xml_node root = doc.document_element();
        QCOMPARE(root.name(), "xml");
        const pugi::xml_node list = root.first_child();
        QCOMPARE(list.name(), "formmailers");
        // formmailers must be the root's only child.
        QVERIFY(!list.next_sibling());
        const pugi::xml_node first = list.first_child();
        QCOMPARE(first.name(), "formmail");
        QCOMPARE(first.text().get(), "https://www.example.com/formmail.php");
        const pugi::xml_node second = first.next_sibling();
        QCOMPARE(second.name(), "formmail");
        QVERIFY(!second.first_child());
        QVERIFY(!second.next_sibling());
    }

    void saveReplacesBrokenFile()
    {
        // The fixture is not well-formed XML. Saving must replace it outright, neither failing on
        // it nor merging its contents.
        installFixture(u"formmailers_broken.xml"_s);
        TFormMailerManager::SaveLinks({u"https://www.example.com/formmail.php"_s});
        QCOMPARE(TFormMailerManager::GetLinks(),
                 QStringList{u"https://www.example.com/formmail.php"_s});
    }

    void saveErrorReachesCaller()
    {
        // A plain file where the configuration folder belongs.
        QFile blocker(m_home->filePath(u"Ordivo"_s));
        // Opening for writing creates an empty file, and closing it at once leaves that zero-byte
        // file where the folder would have to be created.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(EInOutError, TFormMailerManager::SaveLinks({u"x"_s}));
    }

    // The list is a few hundred bytes, far below Qt's write buffer: on a full
    // disk its save once left an empty file and reported success.
    void fullDiskKeepsTheList()
    {
        FullDisk disk;
        // The configuration home moves under disk's path, so the later fill affects the folder the
        // list is saved in.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.path()));
        const QStringList before{u"https://www.example.com/cgi-bin/formmail.php"_s};
        TFormMailerManager::SaveLinks(before);
        // The bytes of the first, successful save, kept to compare against after the save that
        // should fail.
        const QByteArray bytes = readFile(TFormMailerManager::GetFileName());

        // After fill, the second save, which carries one more link, is expected to throw.
        disk.fill();
        QString message;
        try {
            TFormMailerManager::SaveLinks(before + QStringList{u"https://b.example.com/f.php"_s});
        } catch (const EInOutError& e) {
            message = e.message();
        }
        QVERIFY2(message.contains(disk.reason()), qPrintable(message));
        // The file must still hold the first save byte for byte. The listing, which includes
        // hidden files, must show only the list itself, so a failed save may leave no extra file
        // behind.
        QCOMPARE(readFile(TFormMailerManager::GetFileName()), bytes);
        QCOMPARE(TFormMailerManager::GetLinks(), before);
        QCOMPARE(QDir(disk.filePath(u"Ordivo"_s)).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"formmailers.xml"_s});
    }

    // What the user reads is German and names the file; the parser's and the
    // system's English never stands inside it.
    void problemsAreSaidInGerman_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: a folder in its place
        QTest::addColumn<QString>("german");
        QTest::newRow("tags that do not match")
            << "<xml><formmailers><formmail>x</formmailers></xml>"_ba
            << u"ein End-Tag passt nicht zu seinem Start-Tag"_s;
        QTest::newRow("cut short") << "<xml><formmailers><formmail>https://a.exa"_ba
                                   << u"ist unvollständig: sie bricht nach"_s;
        QTest::newRow("not XML at all") << "PK\x03\x04 zip"_ba << u"ist keine XML-Datei"_s;
        QTest::newRow("folder in its place") << QByteArray() << u"ist keine Datei"_s;
    }
    void problemsAreSaidInGerman()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, german);
        // isNull separates the folder row, whose content is a null QByteArray, from every row that
        // carries text to write.
        if (content.isNull())
            QVERIFY(QDir().mkpath(libraryPath()));
        else
            QVERIFY(writeFile(libraryPath(), content));
        QString problem;
        QCOMPARE(TFormMailerManager::GetLinks(&problem), QStringList());
        // The message must contain both the phrase for this case and the full path of the list.
        QVERIFY2(problem.contains(german) && problem.contains(libraryPath()), qPrintable(problem));
        // The comparison ignores case, so any spelling of these words counts as English text from
        // the parser or the system leaking into the message.
        for (const char* english : {"mismatch", "offset", "directory", "element", "Error"})
            QVERIFY2(!problem.contains(QLatin1StringView(english), Qt::CaseInsensitive),
                     qPrintable(problem));
    }

    // fixture is a file under config in the test data, with an empty value meaning no file at all;
    // reported says whether a problem message is required.
    void read_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("reported");
        // This fixture must still give its links, with the null and the blank entry in their
        // places, and must raise no problem.
        QTest::newRow("hand-edited")
            << u"formmailers_other_root.xml"_s
            << QStringList{u"https://www.example.com/cgi-bin/formmail.php"_s, QString(),
                           u"https://bestellung.example.net/formmail.php?lang=de&x=1"_s, u"  "_s}
            << false;
        QTest::newRow("no formmailers element")
            << u"formmailers_without_list.xml"_s << QStringList() << false;
        // A list that does not exist yet is no problem: the result is an empty list and an empty
        // message.
        QTest::newRow("missing file") << QString() << QStringList() << false;
        // A broken file and an empty file both give an empty list, and both must be reported.
        QTest::newRow("not well-formed") << u"formmailers_broken.xml"_s << QStringList() << true;
        QTest::newRow("empty file") << u"formmailers_empty_file.xml"_s << QStringList() << true;
    }
    void read()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        QFETCH(bool, reported);
        if (!fixture.isEmpty())
            installFixture(fixture);
        QString problem;

        QCOMPARE(TFormMailerManager::GetLinks(&problem), expected);

        if (reported) {
            // Only the fixed opening sentence, which names the file and ends in CR LF, is checked.
            // Whatever follows it is free.
            QVERIFY2(problem.startsWith(u"Die FormMailer-Liste „"_s + libraryPath() +
                                        u"“ kann nicht gelesen werden und wird nicht "
                                        u"verwendet.\r\n"_s),
                     qPrintable(problem));
        } else {
            QCOMPARE(problem, QString());
        }
    }

    // What a new user's drop-down list offers.
    void shippedDefaultReadsCleanly()
    {
        QVERIFY(QDir().mkpath(m_home->filePath(u"Ordivo"_s)));
        // Copies the list installed with the program into place, as a new user would get it. The
        // checks require a clean read, at least one link, and every link to use https and end at
        // formmail.php.
        QVERIFY(QFile::copy(QStringLiteral(ORDIVO_DATA_DIR "/formmailers.xml"), libraryPath()));
        QString problem;
        const QStringList links = TFormMailerManager::GetLinks(&problem);

        QCOMPARE(problem, QString());
        QVERIFY(!links.isEmpty());
        for (const QString& link : links)
            QVERIFY2(link.startsWith(u"https://"_s) && link.endsWith(u"/formmail.php"_s),
                     qPrintable(link));
    }
};

// Gives a main that runs the tests under QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestFormMailerLibrary)
#include "tst_formmailerlibrary.moc"
