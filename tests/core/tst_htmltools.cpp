/*
 * Tests the text helpers used when pages are generated: umlaut entities, address scrambling,
 * splitting item lists, escaping for attributes and script strings, removing the form-mailer
 * script name from a URL, the key filter for field names, and the conversion between colour
 * numbers and HTML hex text. Each test is data-driven: the _data slot adds rows, and the slot of
 * the same name fetches one row at a time and compares the result of a single call.
 * encryptAddressUsesConfiguredKey alone changes the environment: it points XDG_CONFIG_HOME at a
 * temporary folder, so that ScrambleKey reads a key from an INI file written there.
 */
#include "common/color.h"
#include "common/htmltools.h"
#include "common/platform.h"
#include "project/scramblekey.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestHtmlTools : public QObject
{
    Q_OBJECT

private slots:
    void replaceUmlauts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Only the eight characters of the next row become entities; all other text passes through
        // unchanged.
        QTest::newRow("word") << u"Größe 5€"_s << u"Gr&ouml;&szlig;e 5&euro;"_s;
        QTest::newRow("all eight")
            << u"äüöÄÜÖ€ß"_s << u"&auml;&uuml;&ouml;&Auml;&Uuml;&Ouml;&euro;&szlig;"_s;
        QTest::newRow("every occurrence") << u"ääß ß"_s << u"&auml;&auml;&szlig; &szlig;"_s;
        // An entity that is already present stays as it is, and accented letters other than the
        // eight are not replaced.
        QTest::newRow("markup and other letters untouched")
            << u"&amp; <b>\"é\" 'ñ'</b>"_s << u"&amp; <b>\"é\" 'ñ'</b>"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void replaceUmlauts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(HtmlTools::ReplaceUmlauts(text), expected);
    }

    void encryptAddressKnownValue()
    {
        // 'a' (0x61) ^ 0x5A = 0x3B, Base64 "Ow=="; 0xC3 0xA4 (ä) ^ 0x01 = 0xC2 0xA5.
        QCOMPARE(HtmlTools::EncryptAddress(u"a"_s, 0x5A), u"Ow=="_s);
        QCOMPARE(HtmlTools::EncryptAddress(u"ä"_s, 0x01), u"wqU="_s);
        // Empty input gives empty output, with no Base64 padding.
        QCOMPARE(HtmlTools::EncryptAddress(QString(), 0x5A), QString());
    }

    void encryptAddressRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::newRow("address") << u"info@example.com"_s << 0x5A;
        QTest::newRow("umlauts and sharp s") << u"müller@straße.de"_s << 0x5A;
        // The emoji is a surrogate pair in QString but four bytes in UTF-8. Because the check
        // compares UTF-8 bytes, the scrambling must work on those bytes.
        QTest::newRow("outside the BMP") << u"a😀b"_s << 0xA7;
        QTest::newRow("all bits") << u"x+y/z=?"_s << 0xFF;
        // XOR with zero leaves every byte as it is, so the result is plain Base64 of the UTF-8
        // text.
        QTest::newRow("key zero is plain Base64") << u"Kasse"_s << 0x00;
    }
    void encryptAddressRoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(int, key);
        const QString scrambled = HtmlTools::EncryptAddress(text, quint8(key));
        // The result must be non-empty standard Base64, with padding only at the end.
        static const QRegularExpression base64(u"^[A-Za-z0-9+/]+={0,2}$"_s);
        QVERIFY2(base64.match(scrambled).hasMatch(), qPrintable(scrambled));
        // Undoes the scrambling here: decoding the Base64 and XOR-ing each byte with the same key
        // again restores the original UTF-8 bytes.
        QByteArray bytes = QByteArray::fromBase64(scrambled.toLatin1());
        for (char& byte : bytes)
            byte = char(quint8(byte) ^ quint8(key));
        QCOMPARE(bytes, text.toUtf8());
    }

    void encryptAddressUsesConfiguredKey()
    {
        QTemporaryDir config;
        QVERIFY(config.isValid());
        const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
        // The guard puts the variable back even when a check fails and returns early.
        const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", previous); });
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        // The configuration folder follows XDG_CONFIG_HOME and is created so that QSettings can
        // write the INI file inside it.
        QVERIFY(QDir().mkpath(TZqPlatform::GetConfigDir()));
        {
            // The block scope ends this QSettings object, and its destructor writes the value to
            // disk before ScrambleKey reads the file.
            QSettings ini(TZqPlatform::GetConfigFile(u"formmailer.ini"_s), QSettings::IniFormat);
            ini.setValue(u"FormMailer/ScrambleKey"_s, u"0x21"_s);
        }
        // If the configured key equalled the default, the comparison below would pass even without
        // reading the file.
        QCOMPARE_NE(quint8(0x21), DefaultScrambleKey);
        QCOMPARE(HtmlTools::EncryptAddress(u"a@b.de"_s, ScrambleKey()),
                 HtmlTools::EncryptAddress(u"a@b.de"_s, 0x21));
    }

    // The rows set out the rules. The delimiter and every kind of line break end an item, and
    // empty or blank items are dropped. Blanks and tabs at the start of an item are skipped, while
    // inner and trailing ones are kept. A quote at the start of an item opens a stretch in which
    // delimiters and line breaks do not split, until the same quote closes it. A quote anywhere
    // else is plain text.
    void splitItems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("delimiter");
        QTest::addColumn<QStringList>("expected");
        const QChar bar = u'|';
        QTest::newRow("plain") << u"a|b|c"_s << bar << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("empty items dropped") << u"|a||b|"_s << bar << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("blank item dropped") << u"a|  \t |b"_s << bar << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("leading blanks and tabs skipped")
            << u" \ta| \t b"_s << bar << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("trailing and inner blanks kept")
            << u"a b  |b\t"_s << bar << QStringList{u"a b  "_s, u"b\t"_s};
        QTest::newRow("double quotes protect the delimiter")
            << u"\"x|y\"|z"_s << bar << QStringList{u"\"x|y\""_s, u"z"_s};
        QTest::newRow("single quotes protect the delimiter")
            << u"'x|y'|z"_s << bar << QStringList{u"'x|y'"_s, u"z"_s};
        // Trace: the opening double quote starts a stretch, the doubled quote after a keeps it
        // open, the bar is kept, and the quote after b closes it, so only the last bar splits.
        QTest::newRow("doubled quote does not close")
            << u"\"a\"\"|b\"|c"_s << bar << QStringList{u"\"a\"\"|b\""_s, u"c"_s};
        QTest::newRow("other quote is plain inside a stretch")
            << u"\"it's|ok\"|z"_s << bar << QStringList{u"\"it's|ok\""_s, u"z"_s};
        QTest::newRow("quote inside an item is plain")
            << u"ab\"c|d\"e|f"_s << bar << QStringList{u"ab\"c"_s, u"d\"e"_s, u"f"_s};
        const QChar hash = u'#';
        QTest::newRow("apostrophe in a word")
            << u"Kaffee's#Tee#Saft"_s << hash << QStringList{u"Kaffee's"_s, u"Tee"_s, u"Saft"_s};
        // The apostrophe follows a blank inside the item, not its start, so it opens no stretch
        // and the hash still splits.
        QTest::newRow("apostrophe after a blank")
            << u"Bar '#Karte"_s << hash << QStringList{u"Bar '"_s, u"Karte"_s};
        QTest::newRow("quote after skipped blanks opens")
            << u"x#  'a#b'#c"_s << hash << QStringList{u"x"_s, u"'a#b'"_s, u"c"_s};
        // The stretch 'a' closes after a. The next apostrophe is in the middle of the item and
        // plain, so the hash still splits.
        QTest::newRow("quote after a closed stretch is plain")
            << u"'a'b'#c"_s << hash << QStringList{u"'a'b'"_s, u"c"_s};
        QTest::newRow("unclosed quote runs to the end")
            << u"\"a|b"_s << bar << QStringList{u"\"a|b"_s};
        QTest::newRow("line breaks separate")
            << u"a\r\nb\nc\rd"_s << bar << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        QTest::newRow("blanks after a line break skipped")
            << u"a\r\n  b"_s << bar << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("line break inside quotes kept")
            << u"'a\r\nb'|c"_s << bar << QStringList{u"'a\r\nb'"_s, u"c"_s};
        // When the delimiter is itself a quote character, nothing is split and the bar is plain
        // text.
        QTest::newRow("quote as delimiter does not separate")
            << u"a\"b\"c|d"_s << QChar(u'"') << QStringList{u"a\"b\"c|d"_s};
        QTest::newRow("other delimiter")
            << u"Rot#1,50|x"_s << QChar(u'#') << QStringList{u"Rot"_s, u"1,50|x"_s};
        // A run of blanks yields empty items between them, and those are dropped.
        QTest::newRow("blank as delimiter")
            << u"a   b"_s << QChar(u' ') << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("empty text") << QString() << bar << QStringList();
    }
    void splitItems()
    {
        QFETCH(QString, text);
        QFETCH(QChar, delimiter);
        QFETCH(QStringList, expected);
        QCOMPARE(HtmlTools::SplitItems(text, delimiter), expected);
    }

    // The result is value or placeholder followed by the text in double quotes, with the double
    // quote, the ampersand and the less-than sign escaped; the greater-than sign and the
    // apostrophe are kept.
    void valueAttribute_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asPlaceholder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("value") << u"Hans"_s << false << u"value=\"Hans\""_s;
        QTest::newRow("placeholder") << u"Hans"_s << true << u"placeholder=\"Hans\""_s;
        QTest::newRow("quote, ampersand and tag escaped")
            << u"a\"b&<c>'"_s << false << u"value=\"a&quot;b&amp;&lt;c>'\""_s;
        QTest::newRow("placeholder escaped")
            << u"\"x\""_s << true << u"placeholder=\"&quot;x&quot;\""_s;
        QTest::newRow("empty") << QString() << false << u"value=\"\""_s;
    }
    void valueAttribute()
    {
        QFETCH(QString, text);
        QFETCH(bool, asPlaceholder);
        QFETCH(QString, expected);
        QCOMPARE(ValueAttribute(text, asPlaceholder), expected);
    }

    // Each value in its two escaped forms: inside a script string and inside
    // an attribute. What neither context needs stays as it is, so a page
    // without these characters is the same as ever.
    void escapedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("inScript");
        QTest::addColumn<QString>("inAttribute");
        QTest::newRow("plain") << u"Müller > Söhne: äß €"_s << u"Müller > Söhne: äß €"_s
                               << u"Müller > Söhne: äß €"_s;
        QTest::newRow("double quote")
            << u"Ihr \"Name\""_s << u"Ihr \\\"Name\\\""_s << u"Ihr &quot;Name&quot;"_s;
        // The apostrophe is escaped only for script strings; in an attribute within double quotes
        // it is left alone.
        QTest::newRow("apostrophe") << u"Kaffee's"_s << u"Kaffee\\'s"_s << u"Kaffee's"_s;
        QTest::newRow("backslash") << u"C:\\x"_s << u"C:\\\\x"_s << u"C:\\x"_s;
        QTest::newRow("line breaks") << u"a\r\nb\nc"_s << u"a\\r\\nb\\nc"_s << u"a\r\nb\nc"_s;
        // JsStringText leaves every ampersand alone. AttributeText escapes each one, even one that
        // already starts an entity, so &amp; becomes &amp;amp;.
        QTest::newRow("ampersand") << u"A&B &amp;"_s << u"A&B &amp;"_s << u"A&amp;B &amp;amp;"_s;
        // In a script string only a slash after < gets a backslash, so the text cannot end the
        // script element. In an attribute every < is escaped but > never is.
        QTest::newRow("end tags") << u"</script><b>x</b>"_s << u"<\\/script><b>x<\\/b>"_s
                                  << u"&lt;/script>&lt;b>x&lt;/b>"_s;
        QTest::newRow("lone angle brackets") << u"a < b >"_s << u"a < b >"_s << u"a &lt; b >"_s;
        QTest::newRow("angle bracket at the end") << u"x<"_s << u"x<"_s << u"x&lt;"_s;
        QTest::newRow("empty") << QString() << QString() << QString();
    }
    void escapedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, inScript);
        QFETCH(QString, inAttribute);
        QCOMPARE(HtmlTools::JsStringText(text), inScript);
        QCOMPARE(HtmlTools::AttributeText(text), inAttribute);
    }

    void stripFormmailScript_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        // Every case-sensitive occurrence of formmail.php is removed, leaving the folder URL with
        // its slash. Two occurrences therefore leave a double slash.
        QTest::newRow("script") << u"https://example.com/cgi/formmail.php"_s
                                << u"https://example.com/cgi/"_s;
        QTest::newRow("folder only")
            << u"https://example.com/cgi/"_s << u"https://example.com/cgi/"_s;
        QTest::newRow("case-sensitive")
            << u"https://example.com/FormMail.php"_s << u"https://example.com/FormMail.php"_s;
        QTest::newRow("every occurrence")
            << u"https://x.de/formmail.php/formmail.php"_s << u"https://x.de//"_s;
    }
    void stripFormmailScript()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(StripFormmailScript(url), expected);
    }

    void fieldNameKeyFilter_data()
    {
        QTest::addColumn<QString>("currentText");
        QTest::addColumn<QChar>("key");
        QTest::addColumn<bool>("accepted");
        // Character 8 is backspace, which is accepted whether or not the edit holds text.
        const QChar backspace(8);
        // A field name must start with an ASCII letter or an underscore, and digits are accepted
        // only after the first character. Hyphens, blanks, and letters or digits outside ASCII are
        // refused.
        QTest::newRow("letter in empty edit") << QString() << QChar(u'a') << true;
        QTest::newRow("upper-case letter") << QString() << QChar(u'Z') << true;
        QTest::newRow("underscore in empty edit") << QString() << QChar(u'_') << true;
        QTest::newRow("digit in empty edit") << QString() << QChar(u'0') << false;
        QTest::newRow("digit after a letter") << u"a"_s << QChar(u'9') << true;
        QTest::newRow("backspace in empty edit") << QString() << backspace << true;
        QTest::newRow("backspace with text") << u"ab"_s << backspace << true;
        QTest::newRow("hyphen in empty edit") << QString() << QChar(u'-') << false;
        QTest::newRow("hyphen with text") << u"a"_s << QChar(u'-') << false;
        QTest::newRow("blank") << u"a"_s << QChar(u' ') << false;
        QTest::newRow("umlaut is no ASCII letter") << u"a"_s << QChar(u'ä') << false;
        QTest::newRow("other script digit") << u"a"_s << QChar(u'٣') << false;
    }
    void fieldNameKeyFilter()
    {
        QFETCH(QString, currentText);
        QFETCH(QChar, key);
        QFETCH(bool, accepted);
        QCOMPARE(FieldNameKeyAccepted(currentText, key), accepted);
    }

    // The colour number holds red in its low byte and blue in its high byte, and each byte is
    // written from low to high as two upper-case hex digits: 0x0C0B0A gives 0A, 0B, 0C.
    void colorToHtml_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QString>("html");
        QTest::newRow("black") << quint32(0) << u"000000"_s;
        QTest::newRow("pure red") << quint32(0x0000FF) << u"FF0000"_s;
        QTest::newRow("pure green") << quint32(0x00FF00) << u"00FF00"_s;
        QTest::newRow("pure blue") << quint32(0xFF0000) << u"0000FF"_s;
        QTest::newRow("order and upper case") << quint32(0x0C0B0A) << u"0A0B0C"_s;
        QTest::newRow("grey") << quint32(0xCCCCCC) << u"CCCCCC"_s;
    }
    void colorToHtml()
    {
        QFETCH(quint32, color);
        QFETCH(QString, html);
        QCOMPARE(TZqRGBToHTML::ColorToHtml(color), html);
    }

    // Exactly six hex digits of either case are read, with the first pair going to the low byte;
    // any other text gives 0.
    void htmlToColor_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<quint32>("color");
        QTest::newRow("pure red") << u"FF0000"_s << quint32(0x0000FF);
        QTest::newRow("lower-case digits") << u"ff8000"_s << quint32(0x0080FF);
        QTest::newRow("component order") << u"0a0B0c"_s << quint32(0x0C0B0A);
        QTest::newRow("four characters") << u"FFFF"_s << quint32(0);
        QTest::newRow("seven characters") << u"FFFFFF0"_s << quint32(0);
        QTest::newRow("number sign") << u"#FF000"_s << quint32(0);
        QTest::newRow("number sign and six digits") << u"#FF0000"_s << quint32(0);
        QTest::newRow("no hexadecimal digit") << u"FF00G0"_s << quint32(0);
        // Text with a blank, a sign or a 0x prefix in a pair must give 0 as well.
        QTest::newRow("blank in a pair") << u"FF00 F"_s << quint32(0);
        QTest::newRow("sign in a pair") << u"+FFFFF"_s << quint32(0);
        QTest::newRow("prefix in a pair") << u"0xFFFF"_s << quint32(0);
        QTest::newRow("empty") << QString() << quint32(0);
    }
    void htmlToColor()
    {
        QFETCH(QString, html);
        QFETCH(quint32, color);
        QCOMPARE(TZqRGBToHTML::HtmlToColor(html), color);
    }

    // A colour typed with blanks and number signs comes back as bare digits, and a lone sign as
    // empty text. Text without a sign, such as " red", comes back unchanged, leading blank
    // included.
    void normalizeHtmlColor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits") << u"2a7f3b"_s << u"2a7f3b"_s;
        QTest::newRow("number sign") << u"#2a7f3b"_s << u"2a7f3b"_s;
        QTest::newRow("blanks and two signs") << u" ##FF0000 "_s << u"FF0000"_s;
        QTest::newRow("sign alone") << u"#"_s << QString();
        QTest::newRow("other text as it stands") << u" red"_s << u" red"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void normalizeHtmlColor()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(NormalizeHtmlColor(typed), expected);
    }

    // The converter starts at black. SetColor updates the HTML text, and SetHtml updates the
    // colour and keeps the text as typed, lower-case digits included.
    void converterKeepsColorOnBadText()
    {
        TZqRGBToHTML converter;
        QCOMPARE(converter.Color(), quint32(0));
        QCOMPARE(converter.Html(), u"000000"_s);

        converter.SetColor(0x0000FF);
        QCOMPARE(converter.Html(), u"FF0000"_s);

        converter.SetHtml(u"00ff80"_s);
        QCOMPARE(converter.Color(), quint32(0x80FF00));
        QCOMPARE(converter.Html(), u"00ff80"_s);

        // This text is six characters long but starts with a number sign, so it is not a colour.
        // The converter keeps its previous colour and text rather than turning black.
        converter.SetHtml(u"#00FF8"_s);
        QCOMPARE(converter.Color(), quint32(0x80FF00));
        QCOMPARE(converter.Html(), u"00ff80"_s);
    }
};

QTEST_GUILESS_MAIN(TestHtmlTools)
#include "tst_htmltools.moc"
