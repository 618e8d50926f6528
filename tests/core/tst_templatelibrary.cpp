/*
 * Exercises the field and article template libraries against library files in a temporary
 * configuration directory. initTestCase points XDG_CONFIG_HOME there before any test runs. cleanup
 * deletes both library files after every test, so each test starts without them. The tests cover
 * adding, listing, creating by index and deleting templates, the name listed for an unnamed
 * article, and that an unreadable library is reported and left unchanged.
 */
#include "common/errors.h"
#include "model/textfields.h"
#include "project/templatelibrary.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTemplateLibrary : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    void initTestCase() { qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8()); }

    void cleanup()
    {
        QFile::remove(TFormFieldTemplateManager::GetFileName());
        QFile::remove(TArticleTemplateManager::GetFileName());
    }

    // Saving a field twice gives two templates of the same name; inserting
    // one gives a field equal to the one saved.
    void fieldTemplatesRoundTrip()
    {
        QString problem = u"stale"_s;
        // With no file, the library lists nothing and clears the problem text: the stale value
        // becomes empty.
        QCOMPARE(TFormFieldTemplateManager::GetNames(&problem), QStringList());
        QCOMPARE(problem, QString());

        TEinzField field;
        field.name = u"email"_s;
        field.beschriftung = u"E-Mail"_s;
        field.pflicht = true;
        field.pflichttyp = RequiredEMail;
        TFormFieldTemplateManager::AddTemplate(field);
        TFormFieldTemplateManager::AddTemplate(field);
        QCOMPARE(TFormFieldTemplateManager::GetNames(), QStringList({u"email"_s, u"email"_s}));

        // Index 1 is the second of the two identical templates.
        const auto copy = TFormFieldTemplateManager::CreateField(1);
        QVERIFY(copy);
        QCOMPARE(copy->kind(), FieldKind::SingleLine);
        // The cast holds because kind() reported a single-line field.
        QCOMPARE(static_cast<TEinzField&>(*copy).pflichttyp, int(RequiredEMail));
        QVERIFY(copy->pflicht);
        // Index 2 is past the end: the result is null while the problem text stays empty, unlike
        // with an unreadable file.
        QVERIFY(!TFormFieldTemplateManager::CreateField(2, &problem));
        QCOMPARE(problem, QString());

        const TemplateNode node = TFormFieldTemplateManager::GetTemplateNode(0);
        // A field template is stored as a feld element whose typ child names the field class.
        QCOMPARE(node.element.name(), "feld");
        QCOMPARE(node.element.child_value("typ"), "TEinzField");
    }

    void unnamedArticleIsListedAsZwischentext()
    {
        TArtikelField named;
        named.name = u"Kaffee"_s;
        named.preis = 2.5;
        TArtikelField unnamed;
        TArticleTemplateManager::AddTemplate(named);
        TArticleTemplateManager::AddTemplate(unnamed);
        // The article with an empty name is listed as "Zwischentext".
        QCOMPARE(TArticleTemplateManager::GetNames(),
                 QStringList({u"Kaffee"_s, u"Zwischentext"_s}));
        const auto copy = TArticleTemplateManager::CreateArticle(0);
        // Index 0 is the named article: not a text row, and its price survives.
        QVERIFY(copy && !copy->isTextRow());
        QCOMPARE(static_cast<TArtikelField&>(*copy).preis, 2.5);
    }

    void deletingTheLastTemplateLeavesAnEmptyLibrary()
    {
        // The file is written by hand with the root eigene, so the test can check that rewrites
        // keep that root name.
        QVERIFY(writeFile(
            TFormFieldTemplateManager::GetFileName(),
            "<?xml version=\"1.0\"?><eigene><feld><name>a</name><typ>TZwField</typ></feld>"
            "<feld><name>b</name><typ>TZwField</typ></feld></eigene>"));
        TFormFieldTemplateManager::DeleteTemplate(0);
        QCOMPARE(TFormFieldTemplateManager::GetNames(), QStringList{u"b"_s});
        // Index 5 is out of range and must leave the one remaining template in place.
        TFormFieldTemplateManager::DeleteTemplate(5);
        TFormFieldTemplateManager::DeleteTemplate(0);
        QCOMPARE(TFormFieldTemplateManager::GetNames(), QStringList());

        TZwField text;
        text.name = u"neu"_s;
        // Adding works again on a library that deletion has emptied.
        TFormFieldTemplateManager::AddTemplate(text);
        QCOMPARE(TFormFieldTemplateManager::GetNames(), QStringList{u"neu"_s});
        // the document element keeps the name the file had
        QVERIFY(readFile(TFormFieldTemplateManager::GetFileName()).contains("<eigene>"));
    }

    // A broken library is reported, lists nothing and is never overwritten.
    void brokenLibraryIsKept()
    {
        // Cut off inside an element, so the file cannot be parsed.
        const QByteArray broken = "<vorlagen><feld><name>halb";
        QVERIFY(writeFile(TArticleTemplateManager::GetFileName(), broken));
        QString problem;
        QCOMPARE(TArticleTemplateManager::GetNames(&problem), QStringList());
        QVERIFY2(problem.startsWith(u"Die Vorlagendatei „"_s) &&
                     problem.contains(u"vorlagen_artikel.xml“ kann nicht gelesen werden.\r\n"_s),
                 qPrintable(problem));
        problem.clear();
        // Creating from a broken library fails too, and the problem text names the file.
        QVERIFY(!TArticleTemplateManager::CreateArticle(0, &problem));
        QVERIFY2(problem.contains(u"vorlagen_artikel.xml"_s), qPrintable(problem));

        TArtikelField article;
        // Adding throws EXmlParseError instead of starting a new file, and the broken bytes stay
        // as they were.
        QVERIFY_THROWS_EXCEPTION(EXmlParseError, TArticleTemplateManager::AddTemplate(article));
        QCOMPARE(readFile(TArticleTemplateManager::GetFileName()), broken);
    }
};

QTEST_GUILESS_MAIN(TestTemplateLibrary)
#include "tst_templatelibrary.moc"
