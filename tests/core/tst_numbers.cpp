/*
 * Tests the number conversions: BestellHelper::FloatToStr and FormatFixed2 turn doubles into text,
 * StrToPrice reads text back, and TXMLHelper converts booleans and integers. Table rows pin the
 * exact text for edge values, and failed conversions must throw EConvertError. A JSON fixture of
 * prices drives a round trip: each stored price and rate must survive parsing and printing
 * unchanged, and two-decimal lines must match the cents the fixture lists.
 */
#include "common/bestellhelper.h"
#include "common/errors.h"
#include "common/xmlhelper.h"
#include "testsupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    void floatToStr_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Read off the rows: at most 15 significant digits and no trailing zeros; 0.00001 stays
        // fixed while 0.0000015 gives 1.5E-6, a 15-digit integer stays fixed while 1e20 gives
        // 1E20, with a capital E and no plus sign.
        QTest::newRow("integer") << 19.0 << u"19"_s;
        QTest::newRow("fraction") << 7.5 << u"7.5"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s;
        QTest::newRow("negative") << -12.25 << u"-12.25"_s;
        // 0.1 + 0.2 is not exactly 0.3 in binary, but at 15 significant digits it prints as 0.3.
        QTest::newRow("binary fraction rounds to 15 digits") << 0.1 + 0.2 << u"0.3"_s;
        QTest::newRow("small fixed") << 0.00012 << u"0.00012"_s;
        QTest::newRow("smallest fixed") << 0.00001 << u"0.00001"_s;
        QTest::newRow("small exponent") << 0.0000015 << u"1.5E-6"_s;
        QTest::newRow("15 digits fixed") << 123456789012345.0 << u"123456789012345"_s;
        QTest::newRow("large exponent") << 1e20 << u"1E20"_s;
        QTest::newRow("large with fraction digits") << 1.25e16 << u"1.25E16"_s;
        QTest::newRow("trailing zeros of a fraction") << 2.50 << u"2.5"_s;
    }
    void floatToStr()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(BestellHelper::FloatToStr(value), expected);
    }

    void floatToStrUsesSeparator()
    {
        // The separator replaces only the decimal point, also in the exponent form.
        QCOMPARE(BestellHelper::FloatToStr(2.5, u','), u"2,5"_s);
        QCOMPARE(BestellHelper::FloatToStr(1.5e-7, u','), u"1,5E-7"_s);
    }

    void formatFixed2_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Two decimals, rounded half away from zero on the decimal reading: 2.555 is stored a hair
        // below yet gives 2.56, and -1.005 gives -1.01.
        QTest::newRow("half") << 12.5 << u"12.50"_s;
        QTest::newRow("whole") << 3.0 << u"3.00"_s;
        QTest::newRow("zero") << 0.0 << u"0.00"_s;
        QTest::newRow("below one") << 0.07 << u"0.07"_s;
        QTest::newRow("binary below half rounds up") << 2.555 << u"2.56"_s;
        QTest::newRow("rounds down") << 2.554 << u"2.55"_s;
        // Rounding can carry into the integer part: 9.995 gives 10.00.
        QTest::newRow("carry into integer part") << 9.995 << u"10.00"_s;
        QTest::newRow("tiny") << 0.0001 << u"0.00"_s;
        QTest::newRow("tiny half") << 0.005 << u"0.01"_s;
        QTest::newRow("negative") << -1.005 << u"-1.01"_s;
        // A negative value that rounds to zero prints no minus sign.
        QTest::newRow("negative rounding to zero") << -0.001 << u"0.00"_s;
        QTest::newRow("large") << 1234567.891 << u"1234567.89"_s;
        // No exponent form here, unlike FloatToStr: all 21 integer digits are written.
        QTest::newRow("beyond 15 digits") << 1e20 << u"100000000000000000000.00"_s;
    }
    void formatFixed2()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(BestellHelper::FormatFixed2(value), expected);
        // The comma form must equal the point form with the separator swapped.
        QCOMPARE(BestellHelper::FormatFixed2(value, u','), QString(expected).replace(u'.', u','));
    }

    void strToPrice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // Either separator is read, outer blanks are trimmed, a sign and an E exponent are
        // accepted, and empty text gives 0.
        QTest::newRow("point") << u"12.50"_s << 12.5;
        QTest::newRow("comma") << u"12,50"_s << 12.5;
        QTest::newRow("spaces") << u"  12.5 "_s << 12.5;
        QTest::newRow("sign") << u"-3"_s << -3.0;
        QTest::newRow("exponent") << u"1E20"_s << 1e20;
        QTest::newRow("comma exponent") << u"1,5E-6"_s << 1.5e-6;
        QTest::newRow("empty") << QString() << 0.0;
    }
    void strToPrice()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(BestellHelper::StrToPrice(text), expected);
    }

    void strToPriceRejects_data()
    {
        QTest::addColumn<QString>("text");
        // One separator only and no digit grouping: "1.000,50" fails, as do an inner space and a
        // sign without digits.
        QTest::newRow("word") << u"abc"_s;
        QTest::newRow("thousands and comma") << u"1.000,50"_s;
        QTest::newRow("thousands comma") << u"1,000.50"_s;
        QTest::newRow("two commas") << u"1,2,3"_s;
        QTest::newRow("lone sign") << u"-"_s;
        QTest::newRow("inner space") << u"1 2"_s;
    }
    void strToPriceRejects()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(EConvertError, BestellHelper::StrToPrice(text));
    }

    void roundTripKeepsValue()
    {
        // FloatToStr keeps 15 significant digits, so the text parses back to the value rounded to
        // 15 digits: 1.0/3.0 returns as 0.333333333333333.
        for (double v : {0.1, 1.0 / 3.0, 19.99, 1234567.891, 2.555, 1e-9, 9.87654321e30}) {
            const QString text = BestellHelper::FloatToStr(v);
            QCOMPARE(BestellHelper::StrToPrice(text),
                     QLocale::c().toDouble(QString::number(v, 'g', 15)));
        }
    }

    // The price table the page and the form-mailer share: the page's script
    // carries each price and rate as the owner stored it, and where a line is
    // the unit price alone (a fixed price, or one piece, without surcharges)
    // the desktop shows it as the table's line.
    void priceTable_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("line");
        QFile file(fixturePath(u"prices/prices.json"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The fixture object holds "rows"; each row has a "case" name, "articles", a "refused"
        // flag and "lines" in cents, one per article.
        const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).object()[u"rows"].toArray();
        QVERIFY(!rows.isEmpty());
        for (const QJsonValue& rowValue : rows) {
            const QJsonObject row = rowValue.toObject();
            const QJsonArray articles = row[u"articles"].toArray();
            for (qsizetype n = 0; n < articles.size(); ++n) {
                const QJsonObject article = articles[n].toObject();
                const QString kind = article[u"kind"].toString();
                // A line is the unit price alone only without options, in a row not refused, for
                // one piece: a fixed price, quantity "1" or a ticked checkbox.
                const bool unitOnly = article[u"options"].toArray().isEmpty() && !row[u"refused"].toBool() &&
                                      (kind == u"fixed" ||
                                       (kind == u"quantity" && article[u"quantity"].toString() == u"1") ||
                                       (kind == u"checkbox" && article[u"ticked"].toBool()));
                QString line;
                if (unitOnly) {
                    const qint64 cents = row[u"lines"].toArray()[n].toInteger();
                    // Cents in the comma form: 1250 gives "12,50", 705 gives "7,05".
                    line = u"%1,%2"_s.arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0'));
                }
                // Row name from the case and the article's position, e.g. "<case>, article 0".
                QTest::addRow("%s, article %d", qPrintable(row[u"case"].toString()), int(n))
                    << article[u"price"].toString() << article[u"vat"].toString() << line;
            }
        }
    }
    void priceTable()
    {
        QFETCH(QString, price);
        QFETCH(QString, rate);
        QFETCH(QString, line);
        const double value = BestellHelper::StrToPrice(price);
        // Printing the parsed price must give the fixture text back exactly, so the fixture stores
        // prices in FloatToStr's form.
        QCOMPARE(BestellHelper::FloatToStr(value), price);
        QCOMPARE(BestellHelper::FloatToStr(BestellHelper::StrToPrice(rate)), rate);
        // Only unit-only articles carry an expected line; the others test the round trips alone.
        if (!line.isEmpty())
            QCOMPARE(BestellHelper::FormatFixed2(value, u','), line);
    }

    void booleans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        // "-1" and "1" both read as true; case does not matter, as "True" and "FALSE" show.
        QTest::newRow("-1") << u"-1"_s << true;
        QTest::newRow("0") << u"0"_s << false;
        QTest::newRow("1") << u"1"_s << true;
        QTest::newRow("True") << u"True"_s << true;
        QTest::newRow("FALSE") << u"FALSE"_s << false;
    }
    void booleans()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(TXMLHelper::StrToBool(text), expected);
    }

    void badBooleanAndInteger()
    {
        // Only the listed forms convert: "yes" and empty text throw.
        QVERIFY_THROWS_EXCEPTION(EConvertError, TXMLHelper::StrToBool(u"yes"_s));
        QVERIFY_THROWS_EXCEPTION(EConvertError, TXMLHelper::StrToBool(QString()));
        QVERIFY_THROWS_EXCEPTION(EConvertError, TXMLHelper::StrToInt(u"1.5"_s));
        // StrToInt rejects fractions and a value too large for an int; "-7" shows a sign is fine.
        QVERIFY_THROWS_EXCEPTION(EConvertError, TXMLHelper::StrToInt(u"99999999999"_s));
        QCOMPARE(TXMLHelper::StrToInt(u"-7"_s), -7);
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
