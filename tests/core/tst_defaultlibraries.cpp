/*
 * Checks the template libraries shipped in the data directory: vorlagen.xml for form fields and
 * vorlagen_artikel.xml for articles. Each is checked against the exact element layout and values
 * the program's readers need. Each test loads the file with pugixml from ORDIVO_DATA_DIR. It
 * compares the ordered list of element children, built by childNames, with the expected names, and
 * reads values through TXMLHelper as the program does.
 */
#include "common/xmlhelper.h"

#include <QHash>
#include <QStringList>
#include <QTest>

#include <pugixml.hpp>

using namespace Qt::StringLiterals;

namespace {

// Collects the names of a node's element children in document order and skips text, comment and
// other node kinds. Order and duplicates therefore count when lists are compared.
QStringList childNames(pugi::xml_node node)
{
    QStringList names;
    for (const pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element)
            names << QString::fromUtf8(child.name());
    return names;
}

// The elements every field template starts with, in this order. Each field type's own elements
// follow them.
const QStringList baseFieldElements = {u"name"_s,    u"beschriftung"_s, u"beschriftungnach"_s,
                                       u"pflicht"_s, u"meldung"_s,      u"Cookie"_s,
                                       u"typ"_s};

} // namespace

// The templates shipped for a new user must be what the field and article
// readers expect, element for element, or inserting one fails or loses data.
class TestDefaultLibraries : public QObject
{
    Q_OBJECT

private slots:
    void fieldTemplates_data()
    {
        // typ selects the templates of one field type. extraElements are the elements expected
        // after the base ones.
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QStringList>("extraElements");
        QTest::newRow("single-line")
            << u"TEinzField"_s
            << QStringList{u"vorgabewert"_s,     u"groesse"_s,    u"maxLaenge"_s,
                           u"vorgabeloeschen"_s, u"pflichttyp"_s, u"mindestLaenge"_s};
        QTest::newRow("multi-line")
            << u"TMehrzField"_s
            << QStringList{
                   u"vorgabewert"_s, u"maxLaenge"_s,      u"vorgabeloeschen"_s,   u"hoehe"_s,
                   u"breite"_s,      u"zeichenAnzeige"_s, u"zeichenAnzeigeText"_s};
        QTest::newRow("dropdown") << u"TDropDownField"_s
                                  << QStringList{u"vorgabewert"_s, u"groesse"_s, u"felder"_s};
        QTest::newRow("checkbox") << u"TCheckBoxField"_s << QStringList{u"vorgabewert"_s};
    }
    void fieldTemplates()
    {
        QFETCH(QString, typ);
        QFETCH(QStringList, extraElements);
        pugi::xml_document doc;
        // ORDIVO_DATA_DIR is a string literal joined to the file name at compile time.
        QVERIFY(doc.load_file(ORDIVO_DATA_DIR "/vorlagen.xml"));

        bool seen = false;
        for (const pugi::xml_node feld : doc.document_element().children()) {
            // Every child of the root must be a feld element, whatever its type.
            QCOMPARE(feld.name(), "feld");
            // Templates of other types are skipped, so each row checks only its own kind.
            if (TXMLHelper::GetNodeValue("typ", feld) != typ)
                continue;
            seen = true;
            // Exact list equality, so a missing, extra or reordered element fails.
            QCOMPARE(childNames(feld), baseFieldElements + extraElements);
            // Flag elements, where present, must hold -1 or 0.
            for (const char* flag : {"pflicht", "Cookie", "vorgabeloeschen", "zeichenAnzeige"})
                if (feld.child(flag))
                    QVERIFY(TXMLHelper::GetNodeValue(flag, feld) == u"-1"_s ||
                            TXMLHelper::GetNodeValue(flag, feld) == u"0"_s);
            // The returned number is discarded; only the call on each numeric element matters.
            for (const char* number : {"pflichttyp", "mindestLaenge"})
                if (feld.child(number))
                    TXMLHelper::GetNodeIntRequired(number, feld);
        }
        // Fails when the file holds no template of the row's type, so a removed template is
        // caught.
        QVERIFY2(seen, "no template of this kind");
    }

    void fieldTemplateForCopyToSender()
    {
        pugi::xml_document doc;
        QVERIFY(doc.load_file(ORDIVO_DATA_DIR "/vorlagen.xml"));
        // Takes the first feld whose name element reads email.
        const pugi::xml_node email = doc.document_element().find_child([](pugi::xml_node feld) {
            return TXMLHelper::GetNodeValue("name", feld) == u"email"_s;
        });
        QVERIFY(email);
        QCOMPARE(TXMLHelper::GetNodeValue("typ", email), u"TEinzField"_s);
        QVERIFY(TXMLHelper::GetNodeBool("pflicht", email));
        // The 0 passed is the fallback when pflichttyp is absent, so the template itself must give
        // 1.
        QCOMPARE(TXMLHelper::GetNodeInt("pflichttyp", email, 0), 1);
    }

    void articleTemplates()
    {
        pugi::xml_document doc;
        QVERIFY(doc.load_file(ORDIVO_DATA_DIR "/vorlagen_artikel.xml"));
        // Every article template must have exactly these elements in this order.
        const QStringList articleElements = {
            u"name"_s,   u"artikelNummer"_s, u"beschreibung"_s,
            u"mwst"_s,   u"preis"_s,         u"artikelTyp"_s,
            u"link"_s,   u"linklabel"_s,     u"optionenNebeneinander"_s,
            u"Options"_s};
        const QStringList optionElements = {u"beschriftung"_s, u"defaultWert"_s, u"typ"_s};

        // The article kinds and option kinds are collected across all templates for the set
        // comparisons at the end.
        QSet<int> kinds;
        QSet<QString> optionKinds;
        for (const pugi::xml_node feld : doc.document_element().children()) {
            QCOMPARE(feld.name(), "feld");
            QCOMPARE(childNames(feld), articleElements);
            // Fails the comparison below if a kind is missing or outside 0 to 2.
            kinds.insert(TXMLHelper::GetNodeIntRequired("artikelTyp", feld));
            for (const pugi::xml_node option : feld.child("Options").children()) {
                QCOMPARE(option.name(), "option");
                const QString typ = TXMLHelper::GetNodeValue("typ", option);
                optionKinds.insert(typ);
                // Input and Select options have the three base elements only. Price options add an
                // elements child that lists name and preis pairs.
                if (typ != u"Price"_s) {
                    QCOMPARE(childNames(option), optionElements);
                    continue;
                }
                QCOMPARE(childNames(option), optionElements + QStringList{u"elements"_s});
                for (const pugi::xml_node element : option.child("elements").children()) {
                    QCOMPARE(element.name(), "element");
                    QCOMPARE(childNames(element), QStringList({u"name"_s, u"preis"_s}));
                }
            }
        }
        // One template of each article kind, between them every option kind.
        QCOMPARE(kinds, QSet<int>({0, 1, 2}));
        QCOMPARE(optionKinds, QSet<QString>({u"Input"_s, u"Select"_s, u"Price"_s}));
    }
};

QTEST_GUILESS_MAIN(TestDefaultLibraries)
#include "tst_defaultlibraries.moc"
