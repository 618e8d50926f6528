/*
 * Checks that form fields write their properties as XML child elements in a fixed order, read them
 * back, copy them, and reject malformed or unknown input. The helpers build the element prefix
 * every field shares (`baseXml`) and a fully filled sample field for each stored `typ`
 * (`sampleField`). Most tests save a field into a `forms` node and compare its inner XML text
 * exactly, so element order and spelling matter as much as values. Each `_data` function supplies
 * the rows for the test slot of the same name.
 */
#include "common/errors.h"
#include "model/choicefields.h"
#include "model/elements.h"
#include "model/textfields.h"

#include "fieldcatalogue.h"
#include "testsupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds the prefix every field writes before its `typ`. Booleans are written as -1 for true and 0
// for false, so cookie=false gives `<Cookie>0</Cookie>`, while `pflicht` is always -1. Only `name`
// and `Cookie` vary between rows.
QString baseXml(const QString& name, bool cookie)
{
    return u"<name>%1</name><beschriftung>Ihr Name</beschriftung>"
           "<beschriftungnach>(Pflicht)</beschriftungnach><pflicht>-1</pflicht>"
           "<meldung>Bitte ausfüllen</meldung><Cookie>%2</Cookie>"_s.arg(name,
                                                                         cookie ? u"-1"_s : u"0"_s);
}

// The catalogue's field stored with that `typ`; its checkbox sends no
// cookie, so both values of Cookie are written somewhere.
std::unique_ptr<TFormField> sampleField(const QString& typ)
{
    // Linear search through the catalogue, comparing each kind's stored type name as Latin-1 with
    // `typ`; the first match is returned.
    for (FieldKind kind : AllFieldKinds()) {
        if (QString::fromLatin1(fieldTypName(kind)) != typ)
            continue;
        std::unique_ptr<TFormField> field = filledField(kind);
        if (kind == FieldKind::CheckBox)
            field->Cookie = false;
        return field;
    }
    // A `typ` that no kind is stored with yields nullptr.
    return nullptr;
}

// One checkbox list entry as its own nested `forms` element, with Cookie -1 and the value
// `akzeptiert`; the checkbox list row repeats it for three names.
QString entryXml(const QString& name)
{
    return u"<forms>"_s + baseXml(name, true) +
           u"<typ>TCheckBoxField</typ><vorgabewert>akzeptiert</vorgabewert></forms>"_s;
}

} // namespace

class TestFormFields : public QObject
{
    Q_OBJECT

private slots:
    // The `expected` column is the exact inner XML of `forms` after a save, so a reordered,
    // missing or extra element fails the row.
    void savesElementsInOrder_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("expected");
        const QString base = baseXml(u"kunde"_s, true);
        QTest::newRow("single-line")
            << u"TEinzField"_s
            << base + u"<typ>TEinzField</typ><vorgabewert>Max</vorgabewert><groesse>30</groesse>"
                      "<maxLaenge>60</maxLaenge><vorgabeloeschen>-1</vorgabeloeschen>"
                      "<pflichttyp>3</pflichttyp><mindestLaenge>5</mindestLaenge>"_s;
        // Calendar output holds `vorgabewert`, `groesse` and `vorgabeloeschen` twice, omits the
        // second `maxLaenge`, ends with the two years, and writes `pflichttyp` as -1 where the
        // single-line row has 3.
        QTest::newRow("calendar repeats three, one typ")
            << u"TCalField"_s
            << base + u"<typ>TCalField</typ><vorgabewert>Max</vorgabewert><groesse>30</groesse>"
                      "<maxLaenge>60</maxLaenge><vorgabeloeschen>-1</vorgabeloeschen>"
                      "<pflichttyp>-1</pflichttyp><mindestLaenge>5</mindestLaenge>"
                      "<vorgabewert>Max</vorgabewert><groesse>30</groesse>"
                      "<vorgabeloeschen>-1</vorgabeloeschen>"
                      "<StartYear>2024</StartYear><EndYear>2030</EndYear>"_s;
        QTest::newRow("multi-line")
            << u"TMehrzField"_s
            << base +
                   u"<typ>TMehrzField</typ><vorgabewert>Ihre Nachricht</vorgabewert>"
                   "<maxLaenge>500</maxLaenge><vorgabeloeschen>-1</vorgabeloeschen><hoehe>8</hoehe>"
                   "<breite>60</breite><zeichenAnzeige>-1</zeichenAnzeige>"
                   "<zeichenAnzeigeText>Übrige Zeichen</zeichenAnzeigeText>"_s;
        QTest::newRow("password")
            << u"TPassField"_s
            << base + u"<typ>TPassField</typ><vorgabewert>geheim</vorgabewert><groesse>12</groesse>"
                      "<maxLaenge>20</maxLaenge><vorgabeloeschen>-1</vorgabeloeschen>"_s;
        // Uses `baseXml` with cookie false, matching the sample checkbox whose Cookie is cleared.
        QTest::newRow("checkbox: pflicht -1, Cookie 0")
            << u"TCheckBoxField"_s
            << baseXml(u"kunde"_s, false) +
                   u"<typ>TCheckBoxField</typ><vorgabewert>akzeptiert</vorgabewert>"_s;
        // The choice string is written exactly as held: the empty entry between `##` and the space
        // before `Telefon` both survive.
        QTest::newRow("radio: choices verbatim")
            << u"TRadioField"_s
            << base + u"<typ>TRadioField</typ><vorgabewert>Post</vorgabewert>"
                      "<felder>Post#E-Mail# Telefon##Fax</felder><singleline>-1</singleline>"_s;
        // Entries keep their `text|value` form and the space before `Blau` as held.
        QTest::newRow("dropdown: entries verbatim")
            << u"TDropDownField"_s
            << base + u"<typ>TDropDownField</typ><vorgabewert>g</vorgabewert><groesse>1</groesse>"
                      "<felder>Rot|r#Grün|g# Blau</felder>"_s;
        // A file field writes only `groesse` after its `typ`.
        QTest::newRow("file upload")
            << u"TFileField"_s << base + u"<typ>TFileField</typ><groesse>30</groesse>"_s;
        QTest::newRow("intermediate text") << u"TZwField"_s << base + u"<typ>TZwField</typ>"_s;
        // Entries are saved inside `ItemList` in list order, a1 then a2 then a3.
        QTest::newRow("checkbox list")
            << u"TCheckBoxList"_s
            << base + u"<typ>TCheckBoxList</typ><ItemList>"_s + entryXml(u"a1"_s) +
                   entryXml(u"a2"_s) + entryXml(u"a3"_s) + u"</ItemList>"_s;
    }
    void savesElementsInOrder()
    {
        QFETCH(QString, typ);
        QFETCH(QString, expected);
        pugi::xml_document doc;
        const pugi::xml_node forms = doc.append_child("forms");
        sampleField(typ)->SaveToXml(forms);
        QCOMPARE(innerXml(forms), expected);
    }

    // A default file field's empty `groesse` must still appear, as an element with no text child,
    // rather than being left out.
    void emptyStringGivesEmptyElement()
    {
        pugi::xml_document doc;
        const pugi::xml_node forms = doc.append_child("forms");
        TFileField().SaveToXml(forms);
        QVERIFY(forms.child("groesse"));
        QVERIFY(!forms.child("groesse").first_child());
    }

    // `kindCode` is the integer value of `FieldKind`, so these rows also pin the numbering of the
    // enumeration.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<int>("kindCode");
        QTest::newRow("single-line") << u"TEinzField"_s << 0;
        QTest::newRow("password") << u"TPassField"_s << 1;
        QTest::newRow("dropdown") << u"TDropDownField"_s << 2;
        QTest::newRow("checkbox") << u"TCheckBoxField"_s << 3;
        QTest::newRow("radio") << u"TRadioField"_s << 4;
        QTest::newRow("multi-line") << u"TMehrzField"_s << 5;
        QTest::newRow("intermediate text") << u"TZwField"_s << 6;
        QTest::newRow("calendar") << u"TCalField"_s << 7;
        QTest::newRow("file upload") << u"TFileField"_s << 8;
        QTest::newRow("checkbox list") << u"TCheckBoxList"_s << 9;
    }
    // Every property is set away from its initial value, so a property that
    // is not read back shows in the second save.
    void roundTrip()
    {
        QFETCH(QString, typ);
        QFETCH(int, kindCode);
        pugi::xml_document doc;
        const pugi::xml_node forms = doc.append_child("forms");
        sampleField(typ)->SaveToXml(forms);

        pugi::xml_document file;
        // The field is read from the separate document `file`, which must stay alive while the
        // returned node is used.
        const std::unique_ptr<TFormField> loaded = ReadFieldElement(reparse(forms, file));
        QCOMPARE(int(loaded->kind()), kindCode);
        QCOMPARE(loaded->typ(), typ);

        pugi::xml_document again;
        const pugi::xml_node formsAgain = again.append_child("forms");
        loaded->SaveToXml(formsAgain);
        // A second save of the loaded field must equal the first, so any property lost on load
        // shows as a difference.
        QCOMPARE(innerXml(formsAgain), innerXml(forms));
    }

    // Reuses the round-trip rows; this test fetches only `typ`.
    void copyKeepsEveryProperty_data() { roundTrip_data(); }
    // The editing history keeps copies of fields as they were: a copy that
    // lost a property would undo an edit only in part, and one that shared
    // the original's list entries would change with it.
    void copyKeepsEveryProperty()
    {
        QFETCH(QString, typ);
        const std::unique_ptr<TFormField> original = sampleField(typ);
        const std::unique_ptr<TFormField> copy = CopyField(*original);
        QCOMPARE(copy->typ(), typ);
        pugi::xml_document doc;
        original->SaveToXml(doc.append_child("forms"));
        copy->SaveToXml(doc.append_child("copy"));
        // Both fields are saved into the same document under different roots and compared as text,
        // which covers every saved property at once.
        QCOMPARE(innerXml(doc.child("copy")), innerXml(doc.child("forms")));

        // Only checkbox lists hold entries: renaming the original's first entry must leave the
        // copy's first entry at a1.
        if (auto* list = dynamic_cast<TCheckBoxList*>(original.get())) {
            list->items.front()->name = u"geändert"_s;
            QCOMPARE(static_cast<TCheckBoxList&>(*copy).items.front()->name, u"a1"_s);
        }
    }

    // A multi-line default with CR LF must come back with both characters, not with a bare line
    // feed.
    void multiLineValueKeepsCrLf()
    {
        TMehrzField field;
        field.vorgabewert = u"Zeile 1\r\nZeile 2"_s;
        pugi::xml_document doc;
        const pugi::xml_node forms = doc.append_child("forms");
        field.SaveToXml(forms);

        pugi::xml_document file;
        const std::unique_ptr<TFormField> loaded = ReadFieldElement(reparse(forms, file));
        QCOMPARE(static_cast<TMehrzField&>(*loaded).vorgabewert, u"Zeile 1\r\nZeile 2"_s);
    }

    void checkBoxListEntries_data()
    {
        QTest::addColumn<QString>("itemList");
        QTest::addColumn<QStringList>("names");
        // Builds one nested entry with the given name and `typ` and no other elements.
        const auto entry = [](const QString& name, const QString& typ) {
            return u"<forms><name>%1</name><typ>%2</typ></forms>"_s.arg(name, typ);
        };
        // Entries load in document order, not sorted: c, a, b stays c, a, b.
        QTest::newRow("in order") << u"<ItemList>"_s + entry(u"c"_s, u"TCheckBoxField"_s) +
                                         entry(u"a"_s, u"TCheckBoxField"_s) +
                                         entry(u"b"_s, u"TCheckBoxField"_s) + u"</ItemList>"_s
                                  << QStringList{u"c"_s, u"a"_s, u"b"_s};
        // With no `ItemList` at all, the list loads empty instead of raising an error.
        QTest::newRow("no ItemList") << QString() << QStringList();
        // An entry stored with another `typ` and one with no `typ` are both skipped without error,
        // leaving only c.
        QTest::newRow("other typ and no typ skipped")
            << u"<ItemList>"_s + entry(u"a"_s, u"TEinzField"_s) +
                   u"<forms><name>b</name></forms>"_s + entry(u"c"_s, u"TCheckBoxField"_s) +
                   u"</ItemList>"_s
            << QStringList{u"c"_s};
    }
    void checkBoxListEntries()
    {
        QFETCH(QString, itemList);
        QFETCH(QStringList, names);
        pugi::xml_document doc;
        const std::unique_ptr<TFormField> field = ReadFieldElement(parseXml(
            u"<forms><name>liste</name><typ>TCheckBoxList</typ>"_s + itemList + u"</forms>"_s,
            doc));
        QCOMPARE(field->kind(), FieldKind::CheckBoxList);
        QStringList loaded;
        // Every loaded entry has the list entry kind even though it is stored with the checkbox
        // `typ`.
        for (const auto& item : static_cast<const TCheckBoxList&>(*field).items) {
            QCOMPARE(item->kind(), FieldKind::CheckBoxListEntry);
            loaded.append(item->name);
        }
        QCOMPARE(loaded, names);
    }

    // True, 1 and -1 read as true, FALSE and 0 as false, so letter case does not matter; an empty
    // or missing element also reads as false.
    void readsBooleans_data()
    {
        QTest::addColumn<QString>("pflicht");
        QTest::addColumn<bool>("expected");
        QTest::newRow("True") << u"<pflicht>True</pflicht>"_s << true;
        QTest::newRow("1") << u"<pflicht>1</pflicht>"_s << true;
        QTest::newRow("-1") << u"<pflicht>-1</pflicht>"_s << true;
        QTest::newRow("FALSE") << u"<pflicht>FALSE</pflicht>"_s << false;
        QTest::newRow("0") << u"<pflicht>0</pflicht>"_s << false;
        QTest::newRow("empty element") << u"<pflicht/>"_s << false;
        QTest::newRow("missing") << QString() << false;
    }
    void readsBooleans()
    {
        QFETCH(QString, pflicht);
        QFETCH(bool, expected);
        pugi::xml_document doc;
        TCheckBoxField field;
        // Starting from the opposite value shows that the load wrote `pflicht` rather than leaving
        // it unchanged.
        field.pflicht = !expected;
        field.LoadFromXml(
            parseXml(u"<forms><typ>TCheckBoxField</typ>"_s + pflicht + u"</forms>"_s, doc));
        QCOMPARE(field.pflicht, expected);
    }

    // A loaded field takes nothing over from before: what is missing is empty,
    // false or 0.
    void missingElementsClearValues()
    {
        // The sample starts with every property filled, so each value checked below must have been
        // cleared by the load.
        const std::unique_ptr<TFormField> field = sampleField(u"TEinzField"_s);
        pugi::xml_document doc;
        field->LoadFromXml(parseXml(u"<forms><typ>TEinzField</typ><name>n</name></forms>"_s, doc));
        const auto& einz = static_cast<const TEinzField&>(*field);
        QCOMPARE(einz.name, u"n"_s);
        QCOMPARE(einz.beschriftung, QString());
        QCOMPARE(einz.pflicht, false);
        QCOMPARE(einz.vorgabewert, QString());
        QCOMPARE(einz.vorgabeloeschen, false);
        QCOMPARE(einz.pflichttyp, 0);
        QCOMPARE(einz.mindestLaenge, 0);
    }

    // Both a new checkbox and a new list entry send `x` as their default value.
    void newCheckBoxSendsX()
    {
        QCOMPARE(TCheckBoxField().vorgabewert, u"x"_s);
        QCOMPARE(TCheckBoxFieldSimple().vorgabewert, u"x"_s);
    }

    // Each row holds one value that cannot be converted: the boolean word `ja`, a non-number or a
    // fraction where an integer is expected, and a calendar year that is missing or empty. The
    // last row shows that an error inside a list entry reaches the caller.
    void conversionErrors_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::newRow("boolean word")
            << u"<forms><typ>TCheckBoxField</typ><pflicht>ja</pflicht></forms>"_s;
        QTest::newRow("Cookie") << u"<forms><typ>TZwField</typ><Cookie>yes</Cookie></forms>"_s;
        QTest::newRow("kind boolean")
            << u"<forms><typ>TRadioField</typ><singleline>?</singleline></forms>"_s;
        QTest::newRow("pflichttyp")
            << u"<forms><typ>TEinzField</typ><pflichttyp>abc</pflichttyp></forms>"_s;
        QTest::newRow("mindestLaenge fraction")
            << u"<forms><typ>TEinzField</typ><mindestLaenge>1.5</mindestLaenge></forms>"_s;
        QTest::newRow("calendar without StartYear")
            << u"<forms><typ>TCalField</typ><EndYear>2030</EndYear></forms>"_s;
        QTest::newRow("calendar without EndYear")
            << u"<forms><typ>TCalField</typ><StartYear>2024</StartYear></forms>"_s;
        QTest::newRow("calendar with empty StartYear")
            << u"<forms><typ>TCalField</typ><StartYear/><EndYear>2030</EndYear></forms>"_s;
        QTest::newRow("checkbox list entry")
            << u"<forms><typ>TCheckBoxList</typ><ItemList><forms><typ>TCheckBoxField</typ>"
               "<Cookie>nie</Cookie></forms></ItemList></forms>"_s;
    }
    void conversionErrors()
    {
        QFETCH(QString, xml);
        pugi::xml_document doc;
        // Each row must throw `EConvertError` out of `ReadFieldElement`.
        QVERIFY_THROWS_EXCEPTION(EConvertError, ReadFieldElement(parseXml(xml, doc)));
    }

    // Each row of the table of kinds makes a field of its own kind, and the
    // `typ` it is stored with brings that kind back (a list entry outside a
    // list comes back as the checkbox it is stored as).
    void kindTableMakesItsKind()
    {
        for (FieldKind kind : AllFieldKinds()) {
            // Type name followed by the enum number, shown in the failure message to identify the
            // kind.
            const QByteArray what = fieldTypName(kind) + QByteArray::number(int(kind));
            QVERIFY2(NewField(kind)->kind() == kind, what.constData());
            // A list entry is stored with the checkbox `typ`, so reading that name back gives a
            // checkbox.
            const FieldKind stored =
                kind == FieldKind::CheckBoxListEntry ? FieldKind::CheckBox : kind;
            const std::unique_ptr<TFormField> read = NewStoredField(fieldTypName(kind));
            QVERIFY2(read && read->kind() == stored, what.constData());
        }
    }

    // A missing or empty `typ` must be reported with the word `typ`, and an unknown one with its
    // own text. The lookup is case-sensitive, and the list entry's own name is not a `typ` that
    // can be read.
    void unknownTyp_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("inMessage");
        QTest::newRow("missing") << QString() << u"typ"_s;
        QTest::newRow("empty") << u"<typ/>"_s << u"typ"_s;
        QTest::newRow("unknown") << u"<typ>TFooField</typ>"_s << u"TFooField"_s;
        QTest::newRow("other case") << u"<typ>teinzfield</typ>"_s << u"teinzfield"_s;
        QTest::newRow("list entry class")
            << u"<typ>TCheckBoxFieldSimple</typ>"_s << u"TCheckBoxFieldSimple"_s;
    }
    void unknownTyp()
    {
        QFETCH(QString, typ);
        QFETCH(QString, inMessage);
        pugi::xml_document doc;
        const pugi::xml_node forms =
            parseXml(u"<forms><name>a</name>"_s + typ + u"</forms>"_s, doc);
        // A try block instead of an exception macro, so the message of the caught error can be
        // checked; an exception of any other type is not caught here.
        try {
            ReadFieldElement(forms);
            QFAIL("no error raised");
        } catch (const EFormatError& e) {
            QVERIFY2(e.message().contains(inMessage), qPrintable(e.message()));
        }
    }
};

// Runs the tests without a GUI application object; the moc include is needed because the test
// class is declared with `Q_OBJECT` in this source file.
QTEST_GUILESS_MAIN(TestFormFields)
#include "tst_formfields.moc"
