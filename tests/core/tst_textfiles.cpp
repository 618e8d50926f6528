/*
 * Tests text-file reading, text-file writing and HTML page saving, all in temporary directories.
 * Reading turns any line breaks into CR LF and ends the text with one; writing does the reverse,
 * with an LF after every line. HTML pages go out as UTF-8 for the name utf-8 in any case, and as
 * windows-1252 with entities and script escapes for other names such as utf8 or none;
 * HtmlPageEncoder must give the same bytes when it is fed the page in parts. The failure tests
 * check the German error texts, that an existing target survives, that no temporary copy remains,
 * and that a FIFO, device or folder at the path keeps its identity.
 */
#include "common/errors.h"
#include "common/htmlpage.h"
#include "common/platform.h"
#include "common/textfile.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestTextFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void loadTextFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        // An empty file still reads as one empty line ending in CR LF.
        QTest::newRow("empty file") << QByteArray() << u"\r\n"_s;
        QTest::newRow("two lines with LF") << "a\nb\n"_ba << u"a\r\nb\r\n"_s;
        QTest::newRow("two lines with CR LF") << "a\r\nb\r\n"_ba << u"a\r\nb\r\n"_s;
        // A missing final break is added.
        QTest::newRow("last line without break") << "a\nb"_ba << u"a\r\nb\r\n"_s;
        QTest::newRow("mixed breaks") << "a\r\nb\nc"_ba << u"a\r\nb\r\nc\r\n"_s;
        QTest::newRow("empty lines kept") << "\n\na\n\n"_ba << u"\r\n\r\na\r\n\r\n"_s;
        QTest::newRow("single break") << "\n"_ba << u"\r\n"_s;
        // The bytes are decoded as UTF-8.
        QTest::newRow("UTF-8") << u"Größe €\n"_s.toUtf8() << u"Größe €\r\n"_s;
    }
    void loadTextFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        const QString file = path(u"load.txt"_s);
        QVERIFY(writeFile(file, content));
        QCOMPARE(TZqPlatform::LoadTextFile(file), expected);
    }

    void loadTextFileFails_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << u"missing.txt"_s;
        // The empty name stands for the temporary directory itself.
        QTest::newRow("directory") << QString();
    }
    void loadTextFileFails()
    {
        QFETCH(QString, name);
        const QString file = name.isEmpty() ? m_dir.path() : path(name);
        try {
            TZqPlatform::LoadTextFile(file);
            QFAIL("no EInOutError");
        } catch (const EInOutError& error) {
            // Whichever way the read fails, the message must name the path.
            QVERIFY2(error.message().contains(file), qPrintable(error.message()));
        }
    }

    void loadProgramFileReadsFromProgramDirectory()
    {
        // The process id in the name keeps parallel runs from sharing one file in the program
        // directory.
        const QString name = u"tst_textfiles_%1.txt"_s.arg(QCoreApplication::applicationPid());
        const QString file = TZqPlatform::GetProgramFile(name);
        // The guard removes the file even when a check leaves the function early.
        const auto remove = qScopeGuard([&] { QFile::remove(file); });
        QVERIFY(writeFile(file, "x\ny"_ba));
        QCOMPARE(TZqPlatform::LoadProgramFile(name), u"x\r\ny\r\n"_s);
        // Once the file is removed, the same name must throw EInOutError.
        QFile::remove(file);
        QVERIFY_THROWS_EXCEPTION(EInOutError, TZqPlatform::LoadProgramFile(name));
    }

    void writeTextFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        // Each CR LF, lone CR or lone LF ends one line, and every line is written with LF;
        // "a\r\r\nb", for example, is a, CR, CR LF, b, which gives the lines a, empty and b,
        // written as "a\n\nb\n".
        QTest::newRow("two lines joined by CR LF") << u"a\r\nb"_s << "a\nb\n"_ba;
        QTest::newRow("trailing break adds no line") << u"a\r\nb\r\n"_s << "a\nb\n"_ba;
        QTest::newRow("LF") << u"a\nb\n"_s << "a\nb\n"_ba;
        QTest::newRow("lone CR") << u"a\rb"_s << "a\nb\n"_ba;
        QTest::newRow("empty line kept") << u"a\r\n\r\nb"_s << "a\n\nb\n"_ba;
        QTest::newRow("CR before CR LF") << u"a\r\r\nb"_s << "a\n\nb\n"_ba;
        // LF followed by CR is not read as one pair: it makes two breaks.
        QTest::newRow("LF before CR is two breaks") << u"a\n\rb"_s << "a\n\nb\n"_ba;
        QTest::newRow("only a break") << u"\r\n"_s << "\n"_ba;
        // Empty text writes no bytes at all, not even one LF.
        QTest::newRow("empty text") << QString() << QByteArray();
        QTest::newRow("UTF-8") << u"ä€"_s << "\xc3\xa4\xe2\x82\xac\n"_ba;
    }
    void writeTextFile()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        const QString file = path(u"write.txt"_s);
        // The old content is longer than any expected output, so a leftover tail would show in the
        // comparison.
        QVERIFY(writeFile(file, "an older and longer content\n"_ba));
        QString error;
        QVERIFY(WriteTextFile(file, text, error));
        QCOMPARE(readFile(file), expected);
        QCOMPARE(error, QString());
    }

    void writeTextFileFails_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("previous");
        // Tests run as root, whom permissions do not stop.
        QTest::newRow("parent is a file") << u"plain/page.htm"_s << QByteArray();
        QTest::newRow("target is a directory") << u"folder"_s << QByteArray();
        // The name fills the file system's limit, so the temporary copy
        // beside it cannot be created under a longer name.
        QTest::newRow("existing file without room for a copy")
            << QString(255, u'x') << "old content\n"_ba;
    }
    void writeTextFileFails()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, previous);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Each row gets a fresh directory holding a file named plain and a folder named folder
        // beside the target.
        QVERIFY(writeFile(dir.filePath(u"plain"_s), "plain\n"_ba));
        QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
        const QString file = dir.filePath(target);
        if (!previous.isEmpty())
            QVERIFY(writeFile(file, previous));

        QString error;
        // CR LF is passed so that the text would be non-empty if it were written.
        QVERIFY(!WriteTextFile(file, u"new\r\n"_s, error));
        // the reason in German, without the error's class name
        QVERIFY2(error.startsWith(u"Die Datei „"_s + file +
                                  u"“ kann nicht geschrieben werden: "_s),
                 qPrintable(error));
        if (!previous.isEmpty())
            QCOMPARE(readFile(file), previous);
        // No temporary copy is left behind.
        QStringList expectedEntries{u"folder"_s, u"plain"_s};
        // Only a target that existed before joins the two fixtures; any other name would be a
        // temporary copy left behind.
        if (!previous.isEmpty())
            expectedEntries.append(target);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 expectedEntries);
    }

    void toWindows1252_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("ASCII") << u"<a href=\"x\">&</a>\t"_s << "<a href=\"x\">&</a>\t"_ba;
        // Code points U+00A0 to U+00FF map to the byte of the same value.
        QTest::newRow("upper half of Latin-1") << u"\u00A0é¤ÿäß"_s << "\xA0\xE9\xA4\xFF\xE4\xDF"_ba;
        // Characters that the code page places between 0x80 and 0x9F map to those bytes; the five
        // undefined positions are left out.
        QTest::newRow("the range 0x80 to 0x9F")
            << u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"_s
            << "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"
               "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"_ba;
        // A character outside the code page becomes one question mark.
        QTest::newRow("arrow") << u"a→b"_s << "a?b"_ba;
        // A surrogate pair counts as one character and yields one question mark.
        QTest::newRow("emoji is one character") << u"a😀b"_s << "a?b"_ba;
        // C1 control code points are not the code page's characters at those bytes, so they become
        // ? even where the byte is defined.
        QTest::newRow("C1 controls of undefined bytes")
            << u"\u0081\u008D\u008F\u0090\u009D"_s << "?????"_ba;
        QTest::newRow("C1 control of a defined byte") << u"\u0080"_s << "?"_ba;
        QTest::newRow("Latin Extended") << u"ĀŁ"_s << "??"_ba;
        // An unpaired surrogate also becomes ?, and the character after it is kept.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + u'x' << "?x"_ba;
    }
    void toWindows1252()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(ToWindows1252(text), expected);
    }

    void toWindows1252MatchesCodePage()
    {
        // Every byte the code page defines comes back from its character.
        QStringDecoder decoder("windows-1252");
        // The reference decoding comes from Qt's codec, so without one the test is skipped.
        if (!decoder.isValid())
            QSKIP("Qt without a windows-1252 codec");
        for (int byte = 0; byte < 256; ++byte) {
            // These are the five bytes the code page leaves undefined; no character maps back to
            // them.
            if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
                continue;
            const QByteArray encoded(1, char(byte));
            const QString decoded = decoder.decode(encoded);
            // Round trip from byte to character and back to the same byte.
            QCOMPARE(ToWindows1252(decoded), encoded);
        }
    }

    void saveHtmlPage_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("expected");
        // Expected windows-1252 output: some characters become named entities, others their single
        // code-page byte, characters outside the code page become ?, and CR LF becomes LF.
        const QByteArray windows1252 = "<p>Gr&uuml;&szlig;e &euro; 5 &amp; \xE9</p>\n"
                                       "<p>\x84Ja\x93 ? ? \x96</p>\n"_ba;
        const QByteArray utf8 = "<p>Gr\xc3\xbc\xc3\x9f"
                                "e \xe2\x82\xac 5 &amp; \xc3\xa9</p>\n"
                                "<p>\xe2\x80\x9eJa\xe2\x80\x9c \xe2\x86\x92 \xf0\x9f\x98\x80 "
                                "\xe2\x80\x93</p>\n"_ba;
        QTest::newRow("utf-8") << u"utf-8"_s << utf8;
        // A hand-edited project may write the name in capitals.
        QTest::newRow("UTF-8") << u"UTF-8"_s << utf8;
        QTest::newRow("windows-1252") << u"windows-1252"_s << windows1252;
        // A name that is not utf-8 in some letter case, such as utf8 or no name, gives the
        // windows-1252 output.
        QTest::newRow("other name") << u"utf8"_s << windows1252;
        QTest::newRow("no encoding") << QString() << windows1252;
    }
    void saveHtmlPage()
    {
        QFETCH(QString, encoding);
        QFETCH(QByteArray, expected);
        const QString file = path(u"page.htm"_s);
        QString error;
        QVERIFY(SaveHtmlPage(file, u"<p>Grüße € 5 &amp; é</p>\r\n<p>„Ja“ → 😀 –</p>\r\n"_s,
                             encoding, error));
        QCOMPARE(readFile(file), expected);
        QCOMPARE(error, QString());
    }

    void windows1252PageEscapesScriptCharacters()
    {
        // Entities are not decoded inside a script, so an alert would show
        // them; a byte of the code page would read wrong where a web host
        // declares the page UTF-8. Escapes read right under either.
        const QString page =
            u"<p>Grüße</p><SCRIPT>alert(\"Bitte füllen € 😀\");</SCRIPT><p>ß</p><script>ä"_s;
        QCOMPARE(HtmlPageBytes(page, u"windows-1252"_s),
                 "<p>Gr&uuml;&szlig;e</p><SCRIPT>alert(\"Bitte f\\u00fcllen \\u20ac "
                 "\\ud83d\\ude00\");</SCRIPT><p>&szlig;</p><script>\\u00e4"_ba);
    }

    // The encoder gets the page in parts of any size; its bytes are those of
    // the whole text, also where a part ends inside a script tag, between CR
    // and LF or between the two halves of a surrogate pair.
    void encoderMatchesTheWholePage_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<int>("partSize");
        // Odd and even sizes put part boundaries at different offsets, and 70000 takes nearly the
        // whole page in one part.
        for (const QString& encoding : {u"utf-8"_s, u"windows-1252"_s})
            for (const int partSize : {1, 2, 3, 7, 8, 64, 70000})
                QTest::addRow("%s, parts of %d", qPrintable(encoding), partSize)
                    << encoding << partSize;
    }
    void encoderMatchesTheWholePage()
    {
        QFETCH(QString, encoding);
        QFETCH(int, partSize);
        // The page mixes letter case, near-miss tag names, a trailing unclosed <script, lone CRs
        // and CR CR LF, so part ends fall inside each of them.
        QString page = u"<p>Grüße €</p>\r\n<SCRIPT>alert(\"füllen 😀\");\r</Script>\n<p>ß\r\n"
                       u"<scrip>ä</scrip><script>ö</scriptx>Ü\r\r\n</script >€<script"_s;
        // Larger than a block of the encoder's output.
        page += QString(70000, u'ä') + u"😀\r\n"_s + page;
        QByteArray streamed;
        // The callback receives each output block, and streamed collects the blocks in order.
        HtmlPageEncoder encoder(encoding, [&](QByteArrayView bytes) { streamed += bytes; });
        // The source view's UTF-8 gets the same parts.
        QByteArray shown;
        Utf8Sink view(shown);
        for (qsizetype at = 0; at < page.size(); at += partSize) {
            const QStringView part =
                QStringView(page).sliced(at, std::min<qsizetype>(partSize, page.size() - at));
            encoder.write(part);
            view.write(part);
        }
        // The comparison comes after finish, so any end of the page the encoder still held counts.
        encoder.finish();
        // The whole-page bytes pass through ToLfLines before the comparison, so the streamed
        // output must already use LF breaks.
        QCOMPARE(streamed, ToLfLines(HtmlPageBytes(page, encoding)));
        // The view's UTF-8 keeps CR LF exactly as given.
        QCOMPARE(shown, page.toUtf8());
    }

    // A page larger than one block fails on a full disk after its first
    // blocks went out: the old file stays, and no copy.
    void saveHtmlPageOnAFullDiskKeepsTheOldFile()
    {
        FullDisk disk;
        const QString file = disk.filePath(u"seite.htm"_s);
        QVERIFY(writeFile(file, "<p>alte Seite</p>\n"_ba));
        // The small file system takes the first blocks and then runs full;
        // under the size limit instead the first block fails.
        if (disk.reason() != u"kein Platz auf dem Datenträger"_s)
            disk.fill();
        QString error;
        // 300000 characters exceed one output block, so the failure comes after output has
        // started.
        QVERIFY(!SaveHtmlPage(file, QString(300000, u'x'), u"utf-8"_s, error));
        QVERIFY2(error.contains(disk.reason()), qPrintable(error));
        QCOMPARE(readFile(file), "<p>alte Seite</p>\n"_ba);
        // Any other seite.htm* beside the file would be a temporary copy left behind.
        QCOMPARE(QDir(disk.path()).entryList({u"seite.htm*"_s}, QDir::Files | QDir::Hidden),
                 QStringList{u"seite.htm"_s});
    }

    // What stands at the path and is no regular file is never replaced by
    // one: a device or a FIFO that is read takes the bytes in place, anything
    // else is refused in German, and nothing waits for ever.
    void nonRegularTargetIsNeverReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal"); // empty: written into
        QTest::newRow("FIFO with a reader") << u"fifo"_s << QString();
        QTest::newRow("character device") << u"device"_s << QString();
        QTest::newRow("FIFO nobody reads")
            << u"lonely fifo"_s << u"eine benannte Pipe, aus der niemand liest"_s;
        QTest::newRow("folder") << u"folder"_s << u"an dieser Stelle liegt ein Ordner"_s;
    }
    void nonRegularTargetIsNeverReplaced()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        // Every kind uses the name ziel, so the final listing is the same for all rows.
        const QString target = dir.filePath(u"ziel"_s);
        const QByteArray name = QFile::encodeName(target);
        if (kind == u"folder") {
            QVERIFY(QDir().mkdir(target));
        } else if (kind == u"device") {
            // A null device of our own, where the test may make one.
            if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("no device node can be made here");
        } else {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        }
        int reader = -1;
        if (kind == u"fifo")
            reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
        // Closes the reader on every exit, failed checks included.
        const auto closeReader = qScopeGuard([reader] {
            if (reader >= 0)
                ::close(reader);
        });
        struct stat before
        {
        };
        // Inode and file type before the save, compared afterwards to show the node was not
        // replaced.
        QCOMPARE(::stat(name.constData(), &before), 0);

        const QByteArray page = "<p>Seite</p>\n";
        QString error;
        const bool written = SaveHtmlPage(target, QString::fromUtf8(page), u"utf-8"_s, error);

        // An empty refusal means the save must succeed by writing into the node in place.
        QCOMPARE(written, refusal.isEmpty());
        if (!written)
            QVERIFY2(error.contains(refusal) && error.contains(target), qPrintable(error));
        struct stat after
        {
        };
        QCOMPARE(::stat(name.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        if (reader >= 0) {
            QByteArray got(page.size() + 1, '\0');
            // Asks for one byte more than the page, so the count shows that exactly the page
            // arrived.
            QCOMPARE(::read(reader, got.data(), size_t(got.size())), ssize_t(page.size()));
            QCOMPARE(got.left(page.size()), page);
        }
        // Only ziel remains; System is included so that a leftover FIFO or device node would show.
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{u"ziel"_s});
    }

    void saveHtmlPageReportsFailure()
    {
        QVERIFY(writeFile(path(u"notadir"_s), "x"_ba));
        QString error;
        QVERIFY(
            !SaveHtmlPage(path(u"notadir/page.htm"_s), u"<p>ä</p>"_s, u"windows-1252"_s, error));
        // A path through a regular file is reported in German as a path part that is no folder.
        QVERIFY2(error.startsWith(u"Die Datei „"_s) &&
                     error.endsWith(u": ein Teil des Pfads ist kein Ordner."_s),
                 qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
