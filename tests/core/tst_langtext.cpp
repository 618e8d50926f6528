/*
 * Tests the language-text layer: parsing language data into LangFile, looking texts up by section
 * and key, reporting unusable files through LangProblemLog, caching loaded files per path, and
 * checking the shipped German texts. Each data function fills a table whose rows the paired test
 * slot reads with QFETCH. Several tests write a temporary lang.ini and pass its path to
 * GetLangTextFrom or CachedLangFile. LangProblemLog objects act as scoped tasks: a failed file
 * lookup is noted in every log alive at the time, and tests read the notes back with problems().
 */
#include "common/errors.h"
#include "common/platform.h"
#include "project/langtext.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The exact text noted for an absent file; it carries no path, so every missing file, whatever its
// path, gives this same message.
const QString missingFileMessage = u"Language-file doesnt exist!"_s;

// Sets a file's modification time so the cache test can give two versions equal or different
// stamps. A QVERIFY failure here returns only from this helper; the failure is still recorded for
// the running test.
void setModified(const QString& path, const QDateTime& time)
{
    // setFileTime needs an open file; ReadWrite opens it without truncating, so the content just
    // written stays.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Reads the lang.ini from the build's data directory, so the shipped-text tests check the real
// file rather than a fixture.
LangFile shippedLangFile()
{
    return LangFile::load(QStringLiteral(ORDIVO_DATA_DIR "/lang.ini"));
}

} // namespace

class TestLangText : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds the raw file bytes, the section and key looked up, whether the lookup should
    // succeed, and the text then expected.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("expected");

        // One section with two keys, a word key and a numeric one, shared by the first rows.
        const QByteArray sample = "[Deutsch]\ntxtCalender2=Startjahr\n155=OK\n";
        QTest::newRow("plain") << sample << u"Deutsch"_s << u"155"_s << true << u"OK"_s;
        // Section names match regardless of case: "DEUTSCH" finds "[Deutsch]".
        QTest::newRow("section in other case")
            << sample << u"DEUTSCH"_s << u"155"_s << true << u"OK"_s;
        // Keys match regardless of case too, here while the section name also differs in case.
        QTest::newRow("key in other case")
            << sample << u"deutsch"_s << u"TXTCALENDER2"_s << true << u"Startjahr"_s;
        QTest::newRow("missing key") << sample << u"Deutsch"_s << u"156"_s << false << QString();
        QTest::newRow("missing section")
            << sample << u"English"_s << u"155"_s << false << QString();
        // Sections stay apart: "a" exists only under English, so looking it up under Deutsch
        // fails.
        QTest::newRow("key of another section") << QByteArray("[English]\na=1\n[Deutsch]\nb=2\n")
                                                << u"Deutsch"_s << u"a"_s << false << QString();
        // The bytes are read as UTF-8, so the two-byte sequences give the umlaut and sharp s of
        // the expected text.
        QTest::newRow("umlauts") << QByteArray("[Deutsch]\n84=Gr\xC3\xB6\xC3\x9F"
                                               "e\n")
                                 << u"Deutsch"_s << u"84"_s << true << u"Größe"_s;
        // A leading UTF-8 byte order mark must not become part of the first section header.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[Deutsch]\n2=Neu\n")
                                         << u"Deutsch"_s << u"2"_s << true << u"Neu"_s;
        // With CR LF line ends the CR is dropped, so the value is "Neu" rather than "Neu\r".
        QTest::newRow("CR LF") << QByteArray("[Deutsch]\r\n2=Neu\r\n9=Bearbeiten\r\n")
                               << u"Deutsch"_s << u"2"_s << true << u"Neu"_s;
        // Everything after the first '=' is the value, unchanged: outer blanks, quotes, backslash
        // sequences, a further '=' and a ';' all stay.
        QTest::newRow("value verbatim")
            << QByteArray("[Deutsch]\nt= \"a\" \\n b=c ; d \n") << u"Deutsch"_s << u"t"_s << true
            << u" \"a\" \\n b=c ; d "_s;
        // Blanks and tabs around a key are trimmed, unlike those around a value.
        QTest::newRow("blanks around key")
            << QByteArray("[Deutsch]\n  key \t=x\n") << u"Deutsch"_s << u"key"_s << true << u"x"_s;
        // Blanks outside and inside the brackets are trimmed from the section name.
        QTest::newRow("blanks around section name")
            << QByteArray("  [ Deutsch ]  \nkey=x\n") << u"Deutsch"_s << u"key"_s << true << u"x"_s;
        // An empty value still counts as found: find gives an empty string, not an empty optional.
        QTest::newRow("empty value")
            << QByteArray("[Deutsch]\nkey=\n") << u"Deutsch"_s << u"key"_s << true << QString();
        // A line whose first non-blank character is ';' is a comment, so ";key" never becomes a
        // key.
        QTest::newRow("comment line") << QByteArray("[Deutsch]\n ;key=x\n") << u"Deutsch"_s
                                      << u";key"_s << false << QString();
        // Keys ignore case, so "KEY" repeats "key"; the first value is kept.
        QTest::newRow("first of two keys counts")
            << QByteArray("[Deutsch]\nkey=first\nKEY=second\n") << u"Deutsch"_s << u"key"_s << true
            << u"first"_s;
        // A section named again, even in other case, adds to the first: "b" is found under Deutsch
        // although an English section comes between.
        QTest::newRow("repeated section adds keys")
            << QByteArray("[Deutsch]\na=1\n[English]\na=one\n[deutsch]\nb=2\n") << u"Deutsch"_s
            << u"b"_s << true << u"2"_s;
        // A pair before any section header belongs to no section and is dropped.
        QTest::newRow("line before any section")
            << QByteArray("key=x\n[Deutsch]\n") << u"Deutsch"_s << u"key"_s << false << QString();
        // A line without '=' is skipped and does not end the parse; the next line still counts.
        QTest::newRow("line without equals sign")
            << QByteArray("[Deutsch]\nkey\nkey=x\n") << u"Deutsch"_s << u"key"_s << true << u"x"_s;
        // The last line needs no line end.
        QTest::newRow("last line without line end")
            << QByteArray("[Deutsch]\nkey=x") << u"Deutsch"_s << u"key"_s << true << u"x"_s;
    }
    // Checks both lookups on the same data: find returns an optional, value returns the given
    // default wherever find would give nothing.
    void parse()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(QString, expected);

        const LangFile file = LangFile::parse(content);
        const std::optional<QString> value = file.find(section, key);
        QCOMPARE(value.has_value(), found);
        if (found)
            QCOMPARE(*value, expected);
        // The default "error" must come back exactly on the rows marked not found, and the stored
        // text on the others.
        QCOMPARE(file.value(section, key, u"error"_s), found ? expected : u"error"_s);
    }

    // Case rules as in parse; a key or section that is missing gives the fallback "error".
    void getLangTextFrom_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("found") << u"deutsch"_s << u"TXTCALENDER0"_s << u"Bitte"_s;
        QTest::newRow("missing key") << u"Deutsch"_s << u"txtCalender9"_s << u"error"_s;
        QTest::newRow("missing section") << u"English"_s << u"txtCalender0"_s << u"error"_s;
    }
    void getLangTextFrom()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"lang.ini"_s);
        // The file has a Deutsch section, so it counts as serving even when the key or language
        // looked up is missing.
        QVERIFY(writeFile(path, "[Deutsch]\ntxtCalender0=Bitte\n"));
        // Open around the lookup and checked empty afterwards: a missing key or section is not a
        // file problem.
        const LangProblemLog log;

        QCOMPARE(GetLangTextFrom(path, language, key), expected);
        QCOMPARE(log.problems(), QStringList());
    }

    // A language file that is there but cannot serve says so in German, with
    // its path: never that it does not exist, never the system's English.
    void unreadableFileIsNamed()
    {
        // A directory is created where the language file should be, so the path exists but cannot
        // be read as a file.
        QTemporaryDir dir;
        const QString path = dir.filePath(u"lang.ini"_s);
        QVERIFY(QDir().mkdir(path));
        // LanguageFileProblem describes the state of the path without any lookup; it must name the
        // path and the folder, not claim the file is missing.
        const QString problem = LanguageFileProblem(path);
        QVERIFY2(problem.contains(path) && problem.contains(u"Ordner"_s) &&
                     !problem.contains(missingFileMessage),
                 qPrintable(problem));
        // Loading must throw EInOutError rather than return an empty LangFile; the message must be
        // German and carry the path.
        try {
            LangFile::load(path);
            QFAIL("a folder was read as a language file");
        } catch (const EInOutError& e) {
            QVERIFY2(e.message().contains(path) && e.message().contains(u"Ordner"_s) &&
                         !e.message().contains(u"directory"_s, Qt::CaseInsensitive),
                     qPrintable(e.message()));
        }
    }

    // A missing or broken file is noted once per task (an export, a window),
    // however many texts the task looks up, in every task open at the time;
    // a lookup outside any task notes nothing.
    void brokenFileIsNotedOncePerTask_data()
    {
        // Rows give the file content and a piece of text the problem message must contain.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // QByteArray() is null, so no file is written; ""_ba below is empty but not null, so it
        // writes a zero-byte file.
        QTest::newRow("missing") << QByteArray() << missingFileMessage;
        QTest::newRow("empty") << ""_ba << u"ist leer; die Installation ist beschädigt"_s;
        // Arbitrary bytes without any section count as a file without Deutsch texts, the same as a
        // file holding other languages only.
        QTest::newRow("garbage") << "\x7f\x45LF\x02\x01\x01\0\0\xff\xfe"_ba
                                 << u"enthält keine Texte für „Deutsch“"_s;
        QTest::newRow("other language only")
            << "[English]\ntxtCalender0=Please\n"_ba << u"enthält keine Texte für „Deutsch“"_s;
    }
    void brokenFileIsNotedOncePerTask()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"lang.ini"_s);
        if (!content.isNull())
            QVERIFY(writeFile(path, content));
        // Worked out once up front; every later log must hold exactly this text.
        const QString expected = LanguageFileProblem(path);
        QVERIFY2(expected.contains(message), qPrintable(expected));
        // A problem about a file that exists names its path; the missing-file text is fixed.
        if (!content.isNull())
            QVERIFY(expected.contains(path));
        // Outside any task: a missing file gives an empty string, a broken one the fallback
        // "error", and nothing is noted.
        QCOMPARE(GetLangTextFrom(path, u"Deutsch"_s, u"txtCalender3"_s),
                 content.isNull() ? QString() : u"error"_s);
        // Two tasks in a row each get their own note, so a log collects only while it lives and
        // the next one starts empty.
        for (int task = 0; task < 2; ++task) {
            const LangProblemLog oneExport;
            QVERIFY(oneExport.outermost());
            // 21 lookups of one key still leave a single entry.
            for (int lookup = 0; lookup < 21; ++lookup)
                GetLangTextFrom(path, u"Deutsch"_s, u"txtCalender0"_s);
            QCOMPARE(oneExport.problems(), QStringList{expected});
        }

        // A window's task holds a list's; a problem met in either is the
        // window's too, and a file that serves adds nothing.
        QTemporaryDir otherDir;
        // A second directory, so the serving and the missing file cannot clash with path.
        const QString good = otherDir.filePath(u"lang.ini"_s);
        QVERIFY(writeFile(good, "[Deutsch]\ntxtCalender0=Bitte\n"));
        const QString missing = otherDir.filePath(u"fehlt.ini"_s);
        // Outermost log, standing for the window; it stays open through the nested list below.
        const LangProblemLog window;
        GetLangTextFrom(good, u"Deutsch"_s, u"txtCalender0"_s);
        QCOMPARE(window.problems(), QStringList());
        {
            const LangProblemLog list;
            // Opened while the window log lives, so it is nested, and problems go to both.
            QVERIFY(!list.outermost());
            GetLangTextFrom(path, u"Deutsch"_s, u"txtCalender0"_s);
            GetLangTextFrom(path, u"Deutsch"_s, u"txtCalender1"_s);
            // Two different keys from the same broken file give one entry.
            QCOMPARE(list.problems(), QStringList{expected});
        }
        // After the list closed, the window already holds expected; the missing file adds its own
        // text, and path again adds nothing.
        GetLangTextFrom(missing, u"Deutsch"_s, u"txtCalender0"_s);
        GetLangTextFrom(path, u"Deutsch"_s, u"txtCalender0"_s);
        // When path is missing too, both problems are the same text and the window holds it once:
        // entries are unique by message, e.g. {missing} rather than {missing, missing}.
        const QStringList both = content.isNull() ? QStringList{expected}
                                                  : QStringList{expected, missingFileMessage};
        QCOMPARE(window.problems(), both);
    }

    void programDirLangFile()
    {
        const LangProblemLog log;
        // GetLangText takes no path; it must find its own language file with Deutsch/155 = "OK"
        // and note no problem.
        QCOMPARE(GetLangText(u"Deutsch"_s, u"155"_s), u"OK"_s);
        QCOMPARE(log.problems(), QStringList());
    }

    void cacheFollowsTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"lang.ini"_s);
        // A fixed base stamp, so each later step sets an exact time instead of whatever the write
        // left.
        const QDateTime stamp = QDateTime::currentDateTime().addSecs(-3600);
        QVERIFY(writeFile(path, "[Deutsch]\nkey=aaa\n"));
        setModified(path, stamp);
        const LangProblemLog log;

        // The cache hands out a shared immutable LangFile; with the file unchanged a second call
        // returns the very same object.
        const std::shared_ptr<const LangFile> first = CachedLangFile(path);
        QVERIFY(first);
        QCOMPARE(CachedLangFile(path).get(), first.get());
        QCOMPARE(GetLangTextFrom(path, u"Deutsch"_s, u"key"_s), u"aaa"_s);

        // Same size, later time stamp.
        QVERIFY(writeFile(path, "[Deutsch]\nkey=bbb\n"));
        // "aaa" to "bbb" keeps the size at 18 bytes, so only the stamp one second later can show
        // the change.
        setModified(path, stamp.addSecs(1));
        QCOMPARE(GetLangTextFrom(path, u"Deutsch"_s, u"key"_s), u"bbb"_s);

        // Other size, time stamp put back.
        QVERIFY(writeFile(path, "[Deutsch]\nkey=cccc\n"));
        // "cccc" makes 19 bytes while the stamp stays as for "bbb", so only the size shows the
        // change.
        setModified(path, stamp.addSecs(1));
        QCOMPARE(GetLangTextFrom(path, u"Deutsch"_s, u"key"_s), u"cccc"_s);

        // Gone, then back with the size and time stamp of the last version.
        QVERIFY(QFile::remove(path));
        // After removal the lookup gives an empty string and notes the missing-file message.
        QCOMPARE(GetLangTextFrom(path, u"Deutsch"_s, u"key"_s), QString());
        QCOMPARE(log.problems(), QStringList{missingFileMessage});
        QVERIFY(writeFile(path, "[Deutsch]\nkey=dddd\n"));
        // "dddd" has the size and stamp of the "cccc" version; getting "dddd" shows the entry was
        // dropped when the file vanished, not compared with the last version.
        setModified(path, stamp.addSecs(1));
        QCOMPARE(GetLangTextFrom(path, u"Deutsch"_s, u"key"_s), u"dddd"_s);
    }

    // The texts that the dialogs carry, exactly; a caption's line break is a blank.
    void shippedFixedTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // Key and exact text pairs; one text may sit under several keys, e.g. "Name" under 51 and
        // 220.
        const std::pair<const char16_t*, const char16_t*> rows[] = {
            {u"2", u"Neu"},
            {u"9", u"Bearbeiten"},
            {u"16", u"Einstellungen"},
            {u"17", u"Vorlagen verwalten"},
            {u"27", u"Felder"},
            {u"28", u"Design"},
            {u"35", u"Löschen"},
            {u"36", u"Vorlagen"},
            {u"39", u"Einzeiliges Textfeld"},
            {u"40", u"Passwortfeld"},
            {u"41", u"Mehrzeiliges Textfeld"},
            {u"44", u"Zwischentext"},
            {u"45", u"Radiobuttons"},
            {u"51", u"Name"},
            {u"52", u"Beschriftung"},
            {u"251", u"Vorgabewert"},
            {u"54", u"Pflicht"},
            {u"55", u"Cookie"},
            {u"56", u"Fehlermeldung:"},
            {u"84", u"Größe"},
            {u"98", u"Farbe"},
            {u"109", u"Schriftart"},
            {u"130", u"Beschriftung"},
            {u"138", u"&Schließen"},
            {u"139", u"&Vorlage löschen"},
            {u"155", u"OK"},
            {u"156", u"Abbrechen"},
            {u"191", u"Typ"},
            {u"195", u"Höhe"},
            {u"196", u"Breite"},
            {u"220", u"Name"},
            {u"228", u"Kalenderfeld"},
            {u"229", u"Erweitert"},
            {u"231", u"Feldeinstellungen"},
            {u"232", u"Überprüfung"},
            {u"233", u"Pflichtfeld"},
            {u"234",
             u"Geben Sie eine Fehlermeldung ein. Bleibt das Feld leer, erscheint eine "
             u"Standardmeldung."},
            {u"235", u"Text nach Feld:"},
            {u"236", u"Vorgabewert"},
            {u"237", u"Vorgabewert beim Bearbeiten löschen?"},
            {u"238", u"Startjahr:"},
            {u"239", u"Endjahr:"},
            {u"240", u"Textfarbe Überschrift"},
            {u"241", u"Hintergrundfarbe Überschrift"},
            {u"242", u"Textfarbe"},
            {u"243", u"Hintergrundfarbe Tag"},
            {u"244", u"Hintergrundfarbe Kalender"},
            {u"245", u"Rahmendicke"},
            {u"246",
             u"*Hinweis: Die Designeinstellungen gelten für alle Kalenderelemente des Formulars."},
            {u"247", u"Daten nach Absenden in Cookie speichern"},
            {u"248", u"Sind die Daten in einem Cookie gespeichert, muss der Kunde sie beim "
                     u"nächsten Aufruf des Formulars nicht noch einmal eingeben."},
            {u"249", u"Checkbox"},
            {u"250", u"Checkbox-Liste"},
            {u"252", u"Mindestens ein Eintrag muss angekreuzt werden"},
            {u"253", u"Tragen Sie hier die Fehlermeldung ein, die erscheint, wenn kein Eintrag "
                     u"angekreuzt wurde. Ohne Fehlermeldung zeigt die Seite eine Standardmeldung."},
            {u"254", u"Dropdown-/Listenfeld"},
            {u"255", u"Auswahlwerte:"},
            {u"256", u"Bei 1 zeigt die Seite ein Dropdown-Feld, bei mehr eine Liste mit so vielen "
                     u"sichtbaren Zeilen."},
            {u"257", u"Bitte tragen Sie hier die Werte ein, die zur Auswahl stehen sollen, "
                     u"getrennt durch das Zeichen „#“."},
            {u"258", u"Datei-Upload-Feld"},
            {u"259", u"Zeichenbegrenzung"},
            {u"260", u"Anzahl Zeichen:"},
            {u"261", u"Anzeige verbleibender Zeichen"},
            {u"262", u"* leer für keine Begrenzung"},
            {u"263", u"max. Länge"},
            {u"264", u"Radiobuttons in einer Zeile"},
            {u"265", u"Mindestlänge:"},
            {u"266", u"Überprüfung auf:"},
            {u"268", u"Einstellungen Zwischentext (HTML-Code erlaubt)"},
            {u"276", u"Datumsformat:"},
            {u"289", u"Fehler"},
            {u"290", u"Leider ist ein Fehler aufgetreten:"},
            {u"291", u"Details:"},
            {u"292", u"Kontaktieren Sie uns, wenn der Fehler weiterhin besteht. Kopieren Sie dazu "
                     u"die Details."},
            {u"293", u"Fehlermeldung kopieren"},
            {u"294", u"Kontakt"},
            {u"cboCheckType0", u"Eingabe"},
            {u"cboCheckType1", u"E-Mail"},
            {u"cboCheckType2", u"Zahl"},
            {u"cboCheckType3", u"Mindestlänge"},
            {u"cboTabAusrichtung0", u"zentriert"},
            {u"cboTabAusrichtung1", u"rechts"},
            {u"cboTabAusrichtung2", u"links"},
            {u"txtCalender0", u"Bitte geben Sie etwas im Feld \"Name\" ein."},
            {u"txtCalender1", u"Ein Feld mit diesem Namen ist bereits im Formular, bitte wählen "
                              u"Sie einen anderen Namen."},
        };
        // Each key also names its row; newRow takes a char pointer, hence the UTF-8 conversion.
        for (const auto& [key, text] : rows)
            QTest::newRow(QString::fromUtf16(key).toUtf8().constData())
                << QString::fromUtf16(key) << QString::fromUtf16(text);
    }
    void shippedFixedTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        // Comparing the optional against the text fails both for a missing key and for a different
        // text.
        QCOMPARE(shippedLangFile().find(u"Deutsch"_s, key), text);
    }

    // Our own texts: present, and safe inside the page's JavaScript strings,
    // where most of them end up unchanged.
    void shippedOwnTexts_data()
    {
        QTest::addColumn<QString>("key");
        // 21 fixed keys; the loops below add 24 month and 14 day keys, 59 rows in all.
        QStringList keys = {u"txtCalender2"_s,
                            u"txtCalender3"_s,
                            u"txtCalender4"_s,
                            u"txtCheckbox1"_s,
                            u"txtCheckbox2"_s,
                            u"txtCheckboxList0"_s,
                            u"txtCheckboxList1"_s,
                            u"txtRadioButtons0"_s,
                            u"txtCheckbox3"_s,
                            u"txtMultiline0"_s,
                            u"txtMainFrmDelete"_s,
                            u"MsgInformation"_s,
                            u"47"_s,
                            u"48"_s,
                            u"CalcloseText"_s,
                            u"CalcurrentText"_s,
                            u"CalnextText"_s,
                            u"CalprevText"_s,
                            u"CaltodayText"_s,
                            u"CalMonthText"_s,
                            u"CalYearText"_s};
        const QStringList months = {u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"May"_s, u"Jun"_s,
                                    u"Jul"_s, u"Aug"_s, u"Sep"_s, u"Okt"_s, u"Nov"_s, u"Dez"_s};
        const QStringList days = {u"Mo"_s, u"Tu"_s, u"We"_s, u"Th"_s, u"Fr"_s, u"Sa"_s, u"Su"_s};
        // Two keys per month, e.g. "calJan" and "CalShortJan".
        for (const QString& month : months)
            keys << u"cal"_s + month << u"CalShort"_s + month;
        // Two keys per day, e.g. "calMo" and "longCalMo".
        for (const QString& day : days)
            keys << u"cal"_s + day << u"longCal"_s + day;
        for (const QString& key : keys)
            QTest::newRow(key.toUtf8().constData()) << key;
    }
    void shippedOwnTexts()
    {
        QFETCH(QString, key);
        const std::optional<QString> text = shippedLangFile().find(u"Deutsch"_s, key);
        QVERIFY(text.has_value());
        // Non-empty, no outer blanks, no double quote or backslash: a text that can go between
        // double quotes in a script as it stands.
        QVERIFY(!text->isEmpty());
        QCOMPARE(*text, text->trimmed());
        QVERIFY(!text->contains(u'"'));
        QVERIFY(!text->contains(u'\\'));
    }
};

// Builds main without a GUI application; the moc include supplies the meta-object for the slots
// declared in this file.
QTEST_GUILESS_MAIN(TestLangText)
#include "tst_langtext.moc"
