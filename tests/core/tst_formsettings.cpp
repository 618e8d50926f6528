/*
 * Tests FormSettings together with the SettingsXml reader and writer that keep it inside a
 * project's content element. readFrom parses a fixture string with pugixml and runs
 * SettingsXml::Read on its root element, optionally passing a list of form mailers; writtenXml
 * runs SettingsXml::Write into a FileContent element and returns the text. StoredSettings is the
 * ordered table of keys that are read and written, and FindStoredSetting looks a key up in it. The
 * tests cover the values Reset gives, the values filled in for missing or empty elements,
 * line-break handling, boolean and mail-format text, Base64 templates, conversion errors and the
 * order of what is written.
 */
#include "common/errors.h"
#include "project/formsettings.h"
#include "project/settingsxml.h"
#include "testsupport.h"

#include <QTest>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// The settings read from a content element given as XML text.
FormSettings readFrom(const char* contentXml, const QStringList& formMailers = {})
{
    pugi::xml_document doc;
    // parse_default includes pugixml's end-of-line normalisation, so a CR LF written in the file
    // reaches Read as LF, and only a character reference can bring in a CR. parse_ws_pcdata_single
    // keeps a text node that holds nothing but whitespace, which the default settings would drop.
    const pugi::xml_parse_result parsed =
        doc.load_string(contentXml, pugi::parse_default | pugi::parse_ws_pcdata_single);
    // A fixture that does not parse stops the whole test binary and prints the parser's
    // description, instead of running the test against an empty document.
    if (!parsed)
        qFatal("fixture is not well-formed: %s", parsed.description());
    FormSettings settings;
    // first_child is the fixture's root element, which stands in the role of the content element.
    // With one form mailer given, the test below expects a missing cboFormMailer to take that
    // entry.
    SettingsXml::Read(doc.first_child(), settings, formMailers);
    return settings;
}

QString writtenXml(const FormSettings& settings)
{
    pugi::xml_document doc;
    SettingsXml::Write(doc.append_child("FileContent"), settings);
    // Collects the output in memory. pugixml may call write several times with consecutive pieces,
    // so each call appends.
    struct Writer : pugi::xml_writer
    {
        QByteArray bytes;
        void write(const void* data, size_t size) override
        {
            bytes.append(static_cast<const char*>(data), qsizetype(size));
        }
    } writer;
    // format_raw with an empty indent puts no line breaks or spaces between elements, so tests can
    // search for exact element text such as an empty edtEMail1.
    doc.save(writer, "", pugi::format_raw);
    return QString::fromUtf8(writer.bytes);
}

} // namespace

class TestFormSettings : public QObject
{
    Q_OBJECT

private slots:
    void tableListsEveryStoredKeyOnce()
    {
        // insert reports false for a key it already holds, and that fails the test with the
        // repeated key as its message.
        std::set<std::string> keys;
        for (const SettingInfo& info : StoredSettings())
            QVERIFY2(keys.insert(info.key).second, info.key);
        QCOMPARE(StoredSettings().front().key, "edtFormTitel");
        QCOMPARE(StoredSettings().back().key, "cboStandardMwst");
        // These two are FormSettings fields that are not in the table. The last test shows
        // ComboFormType is written after the table's keys, and chkCart is not written at all.
        QVERIFY(!FindStoredSetting(u"chkCart"));
        QVERIFY(!FindStoredSetting(u"ComboFormType"));
        QCOMPARE(FindStoredSetting(u"HtmlTemplate")->kind, SettingKind::Template);
    }

    void resetRestoresInitialValues()
    {
        // Each field is first moved away from its initial value, so every comparison after Reset
        // proves the field was actually reset.
        FormSettings s;
        s.edtFormTitel = u"x"_s;
        s.cboStandardFeld = false;
        s.cboMailFormat = 1;
        s.chkCart = true;
        s.ComboFormType = 1;
        s.Reset();
        QCOMPARE(s.edtFormTitel, u"Bestellformular"_s);
        QCOMPARE(s.edtBetreff, u"Kontaktformular"_s);
        QVERIFY(s.cboStandardFeld && s.cboStandardButton && s.chkResetButton);
        QVERIFY(!s.chkPrintButton && !s.chkCart);
        // -1 means no mail format is chosen, and MailFormatText gives empty text for it.
        QCOMPARE(s.cboMailFormat, -1);
        QCOMPARE(s.MailFormatText(), QString());
        QCOMPARE(s.ComboFormType, 0);
        QCOMPARE(s.edtSizeHeader, u"14"_s);
        QCOMPARE(s.cboTabAusrichtung, u"zentriert"_s);
        QCOMPARE(s.encoding, QString());
        // The intro memo uses CR LF line ends, its first line ends with a blank, and the memo ends
        // in a line end, so split yields an empty last piece.
        QCOMPARE(s.memoEinleitung.split(u"\r\n"_s),
                 QStringList({u"Mit diesem Formular können Sie mit uns Kontakt "_s, u"aufnehmen."_s,
                              QString()}));
    }

    // A file without settings elements puts in the missing values.
    void missingElementsGiveMissingValues()
    {
        // Several fill-in values differ from Reset's: the form title and the button text stay
        // empty here where Reset gives text, and the three flags are false where Reset sets them.
        FormSettings s = readFrom("<FileContent/>", {u"https://a.example.com/formmail.php"_s});
        QCOMPARE(s.edtAnzahl, u"Anzahl"_s);
        QCOMPARE(s.edtWaehrung, u"€"_s);
        QCOMPARE(s.cboTarget, u"_self"_s);
        QCOMPARE(s.encoding, u"windows-1252"_s);
        QCOMPARE(s.tax, u"brutto"_s);
        QCOMPARE(s.edtTabKopfColor, u"CCCCCC"_s);
        QCOMPARE(s.colorButtonFontColor, u"000000"_s);
        QCOMPARE(s.ProjectSettings_url, u"http://"_s);
        QCOMPARE(s.CalendarDesign_cboFont, u"Arial,Helvetica,Geneva"_s);
        QCOMPARE(s.CalendarDesign_edtBGColorDay, u"B6CDE9"_s);
        QCOMPARE(s.CalendarDesign_edtBorderType, u"solid"_s);
        QCOMPARE(s.CalendarDesign_cboDateFormat, 0);
        // older projects: new articles keep the rate they always started with
        QCOMPARE(s.cboStandardMwst, u"19"_s);
        QCOMPARE(s.edtFormTitel, QString());
        QCOMPARE(s.edtSendenButton, QString());
        QCOMPARE(s.edtSizeHeader, QString());
        QVERIFY(!s.chkResetButton && !s.cboStandardFeld && !s.cboStandardButton);
        // nothing selected stays nothing selected
        QCOMPARE(s.cboMailFormat, -1);
        // Without cboFormMailer the setting takes the given list's entry; with no list it stays
        // empty.
        QCOMPARE(s.cboFormMailer, u"https://a.example.com/formmail.php"_s);
        QCOMPARE(readFrom("<FileContent/>").cboFormMailer, QString());
    }

    void emptyElementGivesMissingValue()
    {
        // An empty element counts as missing, so edtAnzahl gets its fill-in "Anzahl", and
        // edtFormTitel, whose fill-in is empty, stays empty either way.
        const FormSettings s = readFrom("<c><edtAnzahl/><edtFormTitel></edtFormTitel></c>");
        QCOMPARE(s.edtAnzahl, u"Anzahl"_s);
        QCOMPARE(s.edtFormTitel, QString());
    }

    // memoEinleitung is a memo, whose line ends must come back as CR LF however the file gave
    // them. edtAnzahl is a single-line field, whose expected text differs from row to row.
    void lineBreakRules_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("anzahl");
        QTest::newRow("single LF") << QByteArray("<c><memoEinleitung>a\nb</memoEinleitung>"
                                                 "<edtAnzahl>x\ny</edtAnzahl></c>")
                                   << u"a\r\nb"_s << u"x\ny"_s;
        QTest::newRow("CR LF in file") << QByteArray("<c><memoEinleitung>a\r\nb</memoEinleitung>"
                                                     "<edtAnzahl>x\r\n\r\ny</edtAnzahl></c>")
                                       << u"a\r\nb"_s << u"x\r\ny"_s;
        // The writer cannot put a CR back as a reference, so one is a line
        // end like a CR of the file itself.
        QTest::newRow("CR as references")
            << QByteArray("<c><memoEinleitung>a&#13;&#10;b&#13;c</memoEinleitung>"
                          "<edtAnzahl>x&#13;&#10;y&#13;z</edtAnzahl></c>")
            << u"a\r\nb\r\nc"_s << u"x\ny\nz"_s;
    }
    void lineBreakRules()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, memo);
        QFETCH(QString, anzahl);
        const FormSettings s = readFrom(xml.constData());
        QCOMPARE(s.memoEinleitung, memo);
        QCOMPARE(s.edtAnzahl, anzahl);
    }

    // -1 and 1 read as true and 0 as false, and the words true and false are matched without
    // regard to case.
    void booleans_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("-1") << QByteArray("-1") << true;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("True") << QByteArray("True") << true;
        QTest::newRow("tRUE") << QByteArray("tRUE") << true;
        QTest::newRow("false") << QByteArray("false") << false;
    }
    void booleans()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, expected);
        const QByteArray xml = "<c><chkResetButton>" + text + "</chkResetButton></c>";
        QCOMPARE(readFrom(xml.constData()).chkResetButton, expected);
    }

    // A conversion error stops the read; the settings before it are changed.
    void conversionErrorStopsAfterEarlierSettings()
    {
        pugi::xml_document doc;
        // "ja" is not accepted as a boolean for cbCryptAddr. The title read before it stays set,
        // and edtBetreff, which follows it, is never applied.
        doc.load_string("<c><edtFormTitel>Neu</edtFormTitel><cbCryptAddr>ja</cbCryptAddr>"
                        "<edtBetreff>nie gelesen</edtBetreff></c>");
        FormSettings s;
        QVERIFY_THROWS_EXCEPTION(EConvertError, SettingsXml::Read(doc.first_child(), s, {}));
        QCOMPARE(s.edtFormTitel, u"Neu"_s);
        // "Kontaktformular" is the value a new FormSettings already holds, so this shows
        // edtBetreff was left unchanged.
        QCOMPARE(s.edtBetreff, u"Kontaktformular"_s);

        // Text that is not a number in an integer setting also throws.
        doc.load_string("<c><CalendarDesign_cboDateFormat>zwei</CalendarDesign_cboDateFormat></c>");
        QVERIFY_THROWS_EXCEPTION(EConvertError, SettingsXml::Read(doc.first_child(), s, {}));
    }

    // Only the exact words html and plain change the setting, to 0 and 1. Other text, including
    // upper-case HTML, or a missing element leaves the value held before the read.
    void mailFormat_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("after");
        QTest::newRow("html") << -1 << QByteArray("<cboMailFormat>html</cboMailFormat>") << 0;
        QTest::newRow("plain") << 0 << QByteArray("<cboMailFormat>plain</cboMailFormat>") << 1;
        QTest::newRow("other text keeps")
            << 1 << QByteArray("<cboMailFormat>HTML</cboMailFormat>") << 1;
        QTest::newRow("missing keeps") << 0 << QByteArray() << 0;
    }
    void mailFormat()
    {
        QFETCH(int, before);
        QFETCH(QByteArray, xml);
        QFETCH(int, after);
        pugi::xml_document doc;
        doc.load_string(("<c>" + xml + "</c>").constData());
        FormSettings s;
        s.cboMailFormat = before;
        SettingsXml::Read(doc.first_child(), s, {});
        QCOMPARE(s.cboMailFormat, after);
    }

    void tabAlignmentPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::newRow("shown text") << u"right"_s << 1;
        QTest::newRow("German text") << u"links"_s << 2;
        QTest::newRow("unknown") << u"mittig"_s << -1;
    }
    // The stored text may match one of the shown items or, as "links" does for the third item, the
    // German word for that position; either way its index is returned, and unmatched text gives
    // -1.
    void tabAlignmentPosition()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        FormSettings s;
        s.cboTabAusrichtung = text;
        QCOMPARE(s.TabAlignmentPosition({u"centre"_s, u"right"_s, u"left"_s}), position);
    }

    // The template is written as Base64 of its UTF-8 bytes, in one element, so its line breaks and
    // non-ASCII characters do not appear in the XML text.
    void templateIsBase64()
    {
        FormSettings s;
        s.HtmlTemplate = u"<html>\r\n<p>Grüße €</p>\r\n</html>"_s;
        const QString xml = writtenXml(s);
        const QString encoded = QString::fromLatin1(s.HtmlTemplate.toUtf8().toBase64());
        QVERIFY(xml.contains(u"<HtmlTemplate>"_s + encoded + u"</HtmlTemplate>"_s));

        // Line breaks and other characters inside the Base64 text are ignored.
        const QByteArray b64 = s.HtmlTemplate.toUtf8().toBase64();
        // The Base64 text is cut after 10 and after 17 characters, with line breaks, a blank, a
        // tab and an asterisk put in; the reader must skip all of these and still decode the
        // original.
        const QByteArray broken = "<c><HtmlTemplate>" + b64.left(10) + "\n\n" + b64.mid(10, 7) +
                                  " \t*" + b64.mid(17) + "</HtmlTemplate></c>";
        QCOMPARE(readFrom(broken.constData()).HtmlTemplate, s.HtmlTemplate);
    }

    // A few fields are moved from their initial values to show how each kind of value is encoded
    // in the output.
    void writtenInOrderWithEncodedValues()
    {
        FormSettings s;
        s.cboMailFormat = 1;
        s.CalendarDesign_cboDateFormat = 3;
        s.edtEMail1.clear();
        const QString xml = writtenXml(s);
        // Starting at -1 lets the first key sit anywhere; a key that is missing from the output
        // makes indexOf give -1, which fails the check.
        qsizetype last = -1;
        for (const SettingInfo& info : StoredSettings()) {
            const qsizetype at = xml.indexOf(u'<' + QString::fromLatin1(info.key));
            QVERIFY2(at > last, info.key);
            last = at;
        }
        // A mail format of 1 is written as the word plain, booleans as -1 and 0, the date format
        // as its number, and an empty value as a self-closing element.
        QVERIFY(xml.contains(u"<cboMailFormat>plain</cboMailFormat>"_s));
        QVERIFY(xml.contains(u"<cboStandardFeld>-1</cboStandardFeld>"_s));
        QVERIFY(xml.contains(u"<chkPrintButton>0</chkPrintButton>"_s));
        QVERIFY(xml.contains(u"<CalendarDesign_cboDateFormat>3</CalendarDesign_cboDateFormat>"_s));
        QVERIFY(xml.contains(u"<edtEMail1/>"_s));
        QVERIFY(!xml.contains(u"chkCart"_s));
        // The layout choice follows the table's settings as one more element.
        QVERIFY(xml.indexOf(u"<ComboFormType>0</ComboFormType>"_s) > last);
    }
};

QTEST_GUILESS_MAIN(TestFormSettings)
#include "tst_formsettings.moc"
