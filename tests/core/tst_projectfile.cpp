/*
 * Exercises the saving and loading of project files. Saving and loading must round-trip to the
 * same bytes, and every load failure must be sorted into missing, not a project or damaged and
 * reported in German. A damaged file is rescued entry by entry through ReplaceProject into a
 * DamagedProject, while the open project stays as it was. Tests write files into a temporary
 * directory, usually kValidHead followed by chosen content and closing tags, and loadFails wraps
 * write-then-load for failure rows. Saving must throw EInOutError on unwritable paths, a file size
 * limit and a full disk, and leave the earlier file in place.
 */
#include "common/errors.h"
#include "export/fieldgenerator.h"
#include "exportfixtures.h"
#include "model/choicefields.h"
#include "model/textfields.h"
#include "project/formsettings.h"
#include "project/orderformproject.h"
#include "project/projectfile.h"
#include "sampleproject.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Settings that differ from the initial values; none is empty where the
// reader would put in a missing value instead.
void fillSettings(FormSettings& s)
{
    // Only QString members are touched here, since get_if skips the others. Any left empty get the
    // value held for them in info.missing, so no empty string is written where a load would put in
    // a replacement.
    for (const SettingInfo& info : StoredSettings()) {
        if (auto member = std::get_if<QString FormSettings::*>(&info.member);
            member && (s.**member).isEmpty())
            s.** member = QString::fromUtf16(info.missing);
    }
    // The values below carry what a writer could get wrong: markup characters and an accented
    // letter, CR LF line ends with an empty line, a mail-text token and a non-empty HTML template.
    // There are also non-default flags and choices, and a captcha caption of three spaces that
    // must keep them.
    s.edtFormTitel = u"Bestellung <Café & Co>"_s;
    s.memoEinleitung = u"Zeile 1\r\nZeile 2\r\n\r\nZeile 4"_s;
    s.memoMailtext = u"Hallo {#name#},\r\ndanke."_s;
    s.edtAnzahl = u"Menge"_s;
    s.cbCryptAddr = true;
    s.cboMailFormat = 1;
    s.cboStandardFeld = false;
    s.chkPrintButton = true;
    s.encoding = u"utf-8"_s;
    s.tax = u"netto"_s;
    s.HtmlTemplate = u"<html>\r\n<!-- FORMULAR -->\r\n<p>Grüße</p></html>"_s;
    s.CalendarDesign_cboDateFormat = 2;
    s.CalendarDesign_edtBGColorDay = u"ABCDEF"_s;
    s.HTMLExportFileName = u"/tmp/form.htm"_s;
    s.ProjectSettings_comment = u"zwei\r\nZeilen"_s;
    s.edtWaehrung = u"CHF"_s;
    s.edtCaptchaText1 = u"   "_s;
}

// A header that passes the program check and stays open at FileContent. Tests append settings and
// lists, then close FileContent and xml themselves unless a row wants the file cut short.
const char* const kValidHead = "<?xml version=\"1.0\"?><xml><FileInfo><Prog>Ordivo</Prog>"
                               "</FileInfo><FileContent>";

} // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every file lives in the temporary directory, which is removed along with the test object.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Loads a file of that content (no content: a file that is not there);
    // true when the load fails, as it must.
    bool loadFails(const QByteArray& content, LoadError& error, QString& file) const
    {
        // An empty content stands for a missing file: nothing is written, and fehlt.ovx is the
        // name the missing-file row expects in the message. For the same reason the empty-file row
        // writes a single space.
        file = path(content.isEmpty() ? u"fehlt.ovx"_s : u"broken.ovx"_s);
        // A failed write returns false, so the caller's QVERIFY fails instead of taking a load of
        // nothing as the expected failure.
        if (!content.isEmpty() && !writeFile(file, content))
            return false;
        OrderFormProject project;
        return !LoadProject(project, file, {}, &error);
    }

private slots:
    // Save, load, save again: both files are the same to the byte.
    void roundTripIsExact()
    {
        OrderFormProject original;
        fillSettings(original.settings);
        // The sample adds articles and fields on top of the filled settings. The test expects 25
        // articles back through GetArticles, which leaves out text rows.
        FillSampleProject(original, 25, 20);
        SaveProject(original, path(u"a.ovx"_s));

        OrderFormProject loaded;
        LoadError error;
        QVERIFY(LoadProject(loaded, path(u"a.ovx"_s), {}, &error));
        QCOMPARE(error.failure, LoadFailure::None);
        SaveProject(loaded, path(u"b.ovx"_s));
        // The second save must equal the first byte for byte, so everything loaded is written back
        // unchanged and the load does more than merely succeed.
        QCOMPARE(readFile(path(u"b.ovx"_s)), readFile(path(u"a.ovx"_s)));

        QCOMPARE(loaded.settings.memoEinleitung, original.settings.memoEinleitung);
        QCOMPARE(loaded.settings.HtmlTemplate, original.settings.HtmlTemplate);
        // A caption of only spaces keeps them and is not taken as empty.
        QCOMPARE(loaded.settings.edtCaptchaText1, u"   "_s);
        QCOMPARE(loaded.settings.cboMailFormat, 1);
        QCOMPARE(loaded.fields.size(), original.fields.size());
        QCOMPARE(loaded.articles.size(), original.articles.size());
        QCOMPARE(loaded.GetArticles().size(), size_t(25));
        QCOMPARE(loaded.GetArticles().at(3)->beschreibung,
                 original.GetArticles().at(3)->beschreibung);
        QVERIFY(loaded.HasCalendarField());
    }

    void derivedViews()
    {
        OrderFormProject project;
        QVERIFY(!project.HasCalendarField());
        // An empty project has no fields, so the lookup gives -1.
        QCOMPARE(IndexOfFieldName(project, u"a"_s), -1);
        for (const char16_t* name : {u"a", u"b", u"a"}) {
            auto field = std::make_unique<TZwField>();
            field->name = QString::fromUtf16(name);
            project.fields.push_back(std::move(field));
        }
        // With the fields a, b, a the lookup for a gives 2, the later of the two. It is
        // case-sensitive, so A is not found.
        QCOMPARE(IndexOfFieldName(project, u"a"_s), 2);
        QCOMPARE(IndexOfFieldName(project, u"b"_s), 1);
        QCOMPARE(IndexOfFieldName(project, u"A"_s), -1);
        QVERIFY(!project.HasCalendarField());
        // One calendar field among others is enough for HasCalendarField.
        project.fields.push_back(std::make_unique<TCalField>());
        QVERIFY(project.HasCalendarField());

        // text rows are not counted in the article index
        project.articles.push_back(std::make_unique<TTextArticle>());
        project.articles.push_back(std::make_unique<TArtikelField>());
        project.articles.push_back(std::make_unique<TTextArticle>());
        project.articles.push_back(std::make_unique<TArtikelField>());
        // GetArticles skips the text rows at 0 and 2, so its second entry is the very object
        // stored at index 3. Pointers are compared, not copies.
        const auto articles = project.GetArticles();
        QCOMPARE(articles.size(), size_t(2));
        QCOMPARE(articles[1], project.articles[3].get());
    }

    // Only fields that send a value of their own offer a mail placeholder; the
    // calendar counts as one, the checkbox list does not.
    void placeholderNames()
    {
        OrderFormProject project;
        // A project without fields offers no placeholder names.
        QVERIFY(PlaceholderNames(project).isEmpty());
        auto add = [&](std::unique_ptr<TFormField> field, const QString& name) {
            field->name = name;
            project.fields.push_back(std::move(field));
        };
        add(std::make_unique<TZwField>(), u"zwischen"_s);
        add(std::make_unique<TEinzField>(), u"vorname"_s);
        add(std::make_unique<TCheckBoxList>(), u"liste"_s);
        add(std::make_unique<TMehrzField>(), u"nachricht"_s);
        add(std::make_unique<TFileField>(), u"datei"_s);
        add(std::make_unique<TCalField>(), u"termin"_s);
        add(std::make_unique<TDropDownField>(), u"anrede"_s);
        add(std::make_unique<TPassField>(), u"kennwort"_s);
        add(std::make_unique<TCheckBoxField>(), u"agb"_s);
        add(std::make_unique<TRadioField>(), u"versand"_s);
        add(std::make_unique<TEinzField>(), u"vorname"_s);
        // Of the eleven fields, the separator, the checkbox list and the file field are left out.
        // The rest keep their order, and the repeated vorname appears twice, so the list is not
        // de-duplicated.
        QCOMPARE(PlaceholderNames(project),
                 QStringList({u"vorname"_s, u"nachricht"_s, u"termin"_s, u"anrede"_s, u"kennwort"_s,
                              u"agb"_s, u"versand"_s, u"vorname"_s}));
    }

    void fileHasTheDocumentedFrame()
    {
        OrderFormProject project;
        FillSampleProject(project, 1, 0);
        SaveProject(project, path(u"frame.ovx"_s));
        const QByteArray bytes = readFile(path(u"frame.ovx"_s));
        // The file must begin with an XML declaration naming UTF-8; pugixml then parses it to
        // check its element structure.
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        pugi::xml_document doc;
        QVERIFY(doc.load_buffer(bytes.constData(), size_t(bytes.size())));
        const pugi::xml_node root = doc.document_element();
        QCOMPARE(root.name(), "xml");
        QCOMPARE(root.child("FileInfo").child_value("Prog"), "Ordivo");
        QCOMPARE(root.child("FileInfo").child_value("Version"), "2");
        const pugi::xml_node content = root.child("FileContent");
        // Counts the children of FileContent that come before ItemList, where all settings are
        // expected in one block.
        int settings = 0;
        for (pugi::xml_node child = content.first_child();
             child && std::strcmp(child.name(), "ItemList") != 0; child = child.next_sibling())
            ++settings;
        // The stored settings, then the layout, the one element added since.
        QCOMPARE(settings, int(StoredSettings().size()) + 1);
        // The layout element ComboFormType stands directly before ItemList, after every other
        // setting, and ArticleList closes the content.
        QCOMPARE(content.child("ItemList").previous_sibling().name(), "ComboFormType");
        QCOMPARE(content.last_child().name(), "ArticleList");
        const pugi::xml_node article = content.child("ArticleList").child("article");
        // The article's line break is stored as #br#, while its markup and the euro sign appear as
        // text once parsed. The price is written with a decimal point.
        QCOMPARE(article.child_value("beschreibung"), "Erste Zeile#br#zweite <i>Zeile</i> €");
        QCOMPARE(article.child_value("preis"), "9.99");
    }

    // A file in the documented form that Ordivo did not write.
    void foreignFileLoads()
    {
        OrderFormProject project;
        LoadError error;
        // The third argument passes one form-mailer address, and cboFormMailer must come out equal
        // to it.
        QVERIFY(LoadProject(project, fixturePath(u"project/foreign.ovx"_s),
                            {u"https://mail.example.org/formmail.php"_s}, &error));
        QCOMPARE(error.failure, LoadFailure::None);
        const FormSettings& s = project.settings;
        QCOMPARE(s.edtFormTitel, u"Bestellung Café"_s);
        QCOMPARE(s.memoEinleitung, u"Zeile eins\r\nZeile zwei"_s);
        QCOMPARE(s.edtAnzahl, u"Anzahl"_s);
        // A line break inside a label reads as CR LF.
        QCOMPARE(s.edtMwstLabel, u"inkl.\r\nMwSt."_s);
        QVERIFY(s.chkResetButton && s.cboStandardFeld && !s.cboStandardButton);
        QCOMPARE(s.cboMailFormat, 1);
        QCOMPARE(s.tax, u"netto"_s);
        QCOMPARE(s.encoding, u"windows-1252"_s);
        QCOMPARE(s.CalendarDesign_cboDateFormat, 4);
        QCOMPARE(s.HtmlTemplate, u"<html></html>"_s);
        QCOMPARE(s.cboFormMailer, u"https://mail.example.org/formmail.php"_s);

        // Three fields of different kinds are read by their typ element; the static_casts rely on
        // the kinds compared just before them.
        QCOMPARE(project.fields.size(), size_t(3));
        QCOMPARE(project.fields[0]->kind(), FieldKind::SingleLine);
        QCOMPARE(static_cast<TEinzField&>(*project.fields[0]).pflichttyp, 1);
        QCOMPARE(project.fields[1]->kind(), FieldKind::Calendar);
        QCOMPARE(static_cast<TCalField&>(*project.fields[1]).EndYear, 2030);
        const auto& list = static_cast<TCheckBoxList&>(*project.fields[2]);
        QCOMPARE(list.items.size(), size_t(2));
        QCOMPARE(list.items[0]->vorgabewert, u"ja"_s);

        // Four entries, the first and third of them text rows, so GetArticles yields two.
        QCOMPARE(project.articles.size(), size_t(4));
        QVERIFY(project.articles[0]->isTextRow());
        QCOMPARE(static_cast<TTextArticle&>(*project.articles[0]).text,
                 u"Alle Preise\r\ninkl. Pfand"_s);
        QVERIFY(project.articles[2]->isTextRow());
        const auto articles = project.GetArticles();
        QCOMPARE(articles.size(), size_t(2));
        QCOMPARE(articles[0]->preis, 2.5);
        QCOMPARE(articles[0]->beschreibung, u"heiß\r\nfrisch"_s);
        QCOMPARE(articles[0]->Options.size(), size_t(2));
        // The second option of the first article is a price option whose first element carries a
        // surcharge of 0.4.
        const auto& milk = static_cast<TSelectPriceOption&>(*articles[0]->Options[1]);
        QCOMPARE(milk.elements.size(), size_t(2));
        QCOMPARE(milk.elements[0].preis, 0.4);
        QCOMPARE(articles[1]->preis, 10.0);
        // The second article has type 1, read from the file as an int.
        QCOMPARE(articles[1]->artikelTyp, 1);
    }

    // The desktop's side of a failure: its kind, a German reason and the
    // technical detail after the path, with no class name and none of the
    // reader's English; only the parser's text of a file cut short stays.
    void failureKindAndGermanReason_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("reasonPart");
        // The closing lists and tags that complete a file after a header.
        const QByteArray tail = "<ItemList/><ArticleList/></FileContent></xml>";
        QTest::newRow("missing") << QByteArray() << int(LoadFailure::Missing) << u"gelöscht"_s;
        // Plain text and XML of another shape are both refused as not a project.
        QTest::newRow("no XML") << QByteArray("Bestellliste\n1 Torte\n")
                                << int(LoadFailure::NotProject) << u"Projektdateien"_s;
        QTest::newRow("other XML") << QByteArray("<?xml version=\"1.0\"?><html/>")
                                   << int(LoadFailure::NotProject) << u"Projektdateien"_s;
        QTest::newRow("other program")
            << QByteArray("<xml><FileInfo><Prog>Other</Prog></FileInfo><FileContent>" + tail)
            << int(LoadFailure::NotProject) << u"Projektdateien"_s;
        // The file ends inside a setting's value. A header that passed the program check makes
        // this Damaged, not NotProject.
        QTest::newRow("project cut short")
            << QByteArray(kValidHead).append("<edtFormTitel>Bestell")
            << int(LoadFailure::Damaged) << u"unvollständig"_s;
        // A boolean stored as ja is refused, and the reason names both the element and the value.
        QTest::newRow("bad boolean")
            << QByteArray(kValidHead + QByteArray("<chkCaptcha>ja</chkCaptcha>") + tail)
            << int(LoadFailure::Damaged) << u"„chkCaptcha“ hat den ungültigen Wert „ja“"_s;
        // An unknown typ in the field list makes the file damaged and is named in the reason.
        QTest::newRow("unknown field type")
            << QByteArray(kValidHead + QByteArray("<ItemList><forms><typ>TNix</typ></forms>"
                                                  "</ItemList><ArticleList/></FileContent></xml>"))
            << int(LoadFailure::Damaged) << u"unbekannter Typ „TNix“"_s;
    }
    void failureKindAndGermanReason()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, failure);
        QFETCH(QString, reasonPart);
        LoadError error;
        QString file;
        QVERIFY(loadFails(content, error, file));
        QCOMPARE(int(error.failure), failure);
        QVERIFY2(error.reason.contains(reasonPart), qPrintable(error.reason));
        // The technical detail must begin with the path in native separators, so on each platform
        // it shows the path as the user writes it.
        QVERIFY2(error.technical.startsWith(u"Datei: "_s + QDir::toNativeSeparators(file)),
                 qPrintable(error.technical));
        // None of these English words may appear in either text. "not " keeps its space so that
        // words merely containing those letters are not caught.
        for (const QString& word : {u"Exception"_s, u"Error"_s, u"Class"_s, u"not "_s,
                                    u"valid"_s, u"Unknown"_s, u"found"_s, u"Wrong"_s}) {
            QVERIFY2(!error.reason.contains(word), qPrintable(error.reason));
            QVERIFY2(!error.technical.contains(word), qPrintable(error.technical));
        }
    }

    void failuresReachTheUser_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<LoadFailure>("failure");
        QTest::addColumn<QString>("messagePart");
        const QByteArray tail = "<ItemList/><ArticleList/></FileContent></xml>";
        // The missing-file message must name the file loadFails chose for it.
        QTest::newRow("missing file") << QByteArray() << LoadFailure::Missing << u"fehlt.ovx"_s;
        // Rows with an empty message part check only the kind, the headline and the absence of
        // English, because every text contains the empty string.
        QTest::newRow("malformed")
            << QByteArray("<xml><FileInfo>") << LoadFailure::NotProject << QString();
        // A single space makes a file that exists but holds no XML; empty content would mean a
        // missing file to loadFails.
        QTest::newRow("empty file") << QByteArray(" ") << LoadFailure::NotProject << QString();
        QTest::newRow("project cut short")
            << QByteArray(kValidHead).append("<edtFormTitel>Bestell") << LoadFailure::Damaged
            << u"bricht nach"_s;
        // The end tag differs from its start tag by one letter, and the message must say so in
        // German.
        QTest::newRow("project with a wrong end tag")
            << QByteArray(kValidHead + QByteArray("<edtFormTitel>x</edtFormTitle>") + tail)
            << LoadFailure::Damaged << u"ein End-Tag passt nicht zu seinem Start-Tag"_s;
        // Each of the four frame elements is required; a file lacking one is not a project, and
        // the message names the element.
        QTest::newRow("no FileInfo")
            << QByteArray("<xml><FileContent>" + tail) << LoadFailure::NotProject << u"FileInfo"_s;
        QTest::newRow("no FileContent")
            << QByteArray("<xml><FileInfo><Prog>Ordivo</Prog></FileInfo></xml>")
            << LoadFailure::NotProject << u"FileContent"_s;
        QTest::newRow("no ItemList")
            << QByteArray(QByteArray(kValidHead) + "<ArticleList/></FileContent></xml>")
            << LoadFailure::NotProject << u"ItemList"_s;
        QTest::newRow("no ArticleList")
            << QByteArray(QByteArray(kValidHead) + "<ItemList/></FileContent></xml>")
            << LoadFailure::NotProject << u"ArticleList"_s;
        // An absent, an empty and a different Prog all give the same message.
        QTest::newRow("no Prog") << QByteArray("<xml><FileInfo/><FileContent>" + tail)
                                 << LoadFailure::NotProject << u"nennt nicht Ordivo"_s;
        QTest::newRow("empty Prog")
            << QByteArray("<xml><FileInfo><Prog/></FileInfo><FileContent>" + tail) << LoadFailure::NotProject
            << u"nennt nicht Ordivo"_s;
        QTest::newRow("other Prog")
            << QByteArray("<xml><FileInfo><Prog>Other</Prog></FileInfo><FileContent>" + tail)
            << LoadFailure::NotProject << u"nennt nicht Ordivo"_s;
        QTest::newRow("bad boolean")
            << QByteArray(kValidHead + QByteArray("<chkCaptcha>ja</chkCaptcha>") + tail)
            << LoadFailure::Damaged << u"ja"_s;
        // A date format that is no number is damage, with no particular wording required.
        QTest::newRow("bad date format")
            << QByteArray(
                   kValidHead +
                   QByteArray("<CalendarDesign_cboDateFormat>x</CalendarDesign_cboDateFormat>") +
                   tail)
            << LoadFailure::Damaged << QString();
        QTest::newRow("unknown typ")
            << QByteArray(kValidHead +
                          QByteArray("<ItemList><forms><typ>TNix</typ></forms></ItemList>"
                                     "<ArticleList/></FileContent></xml>"))
            << LoadFailure::Damaged << u"TNix"_s;
        QTest::newRow("missing typ")
            << QByteArray(kValidHead + QByteArray("<ItemList><forms><name>a</name></forms>"
                                                  "</ItemList><ArticleList/></FileContent></xml>"))
            << LoadFailure::Damaged << QString();
        // An article must name its artikelTyp; without it the strict load fails as damaged.
        QTest::newRow("article without artikelTyp")
            << QByteArray(kValidHead + QByteArray("<ItemList/><ArticleList><article><name>x</name>"
                                                  "</article></ArticleList></FileContent></xml>"))
            << LoadFailure::Damaged << QString();
        // A damaged option stops a strict load, naming it.
        QTest::newRow("option price")
            << QByteArray(kValidHead +
                          QByteArray("<ItemList/><ArticleList><article><name>Torte</name>"
                                     "<artikelTyp>0</artikelTyp><Options><option><typ>Price</typ>"
                                     "<elements><element><name>Sahne</name><preis>1.000,00</preis>"
                                     "</element></elements></option></Options></article>"
                                     "</ArticleList></FileContent></xml>"))
            << LoadFailure::Damaged << u"Artikel 1 („Torte“), Option 1: der Preis „1.000,00“"_s;
        QTest::newRow("option kind")
            << QByteArray(kValidHead +
                          QByteArray("<ItemList/><ArticleList><article><name>Torte</name>"
                                     "<artikelTyp>0</artikelTyp><Options><option><typ>Farbe</typ>"
                                     "</option></Options></article></ArticleList></FileContent>"
                                     "</xml>"))
            << LoadFailure::Damaged << u"Option 1: unbekannter Typ „Farbe“"_s;
        // A calendar field with an end year but no StartYear is damaged.
        QTest::newRow("calendar without StartYear")
            << QByteArray(kValidHead +
                          QByteArray("<ItemList><forms><typ>TCalField</typ><EndYear>1</EndYear>"
                                     "</forms></ItemList><ArticleList/></FileContent></xml>"))
            << LoadFailure::Damaged << QString();
    }
    void failuresReachTheUser()
    {
        QFETCH(QByteArray, content);
        QFETCH(LoadFailure, failure);
        QFETCH(QString, messagePart);
        LoadError error;
        QString file;
        QVERIFY(loadFails(content, error, file));
        QCOMPARE(error.failure, failure);
        // What the command line prints: German throughout, no class names,
        // none of the parser's or the converter's English.
        const QString text = LoadErrorText(error, file);
        // The text must open with the headline that LoadFailureHeadline gives for the kind and
        // file alone.
        QVERIFY2(text.startsWith(LoadFailureHeadline(failure, file)), qPrintable(text));
        QVERIFY2(text.contains(messagePart), qPrintable(text));
        // The pattern catches English parser wording and class names of the E-prefixed form. In
        // EInOutError the letters E, I, n and O match E[A-Z][a-z]+[A-Z].
        static const QRegularExpression english(
            u"Exception|Class|Error|\\bE[A-Z][a-z]+[A-Z]|not found|offset|[Pp]ars(e|ing)|"
            u"mismatch|[Nn]o document|[Ii]nvalid"_s);
        QVERIFY2(!english.match(text).hasMatch(), qPrintable(text));
    }

    void wrongProgChangesNothing()
    {
        OrderFormProject project;
        FillSampleProject(project, 3, 3);
        project.settings.edtFormTitel = u"bleibt"_s;
        // The foreign file carries a new title. Its program check fails, and neither the title nor
        // the lists of the open project may change.
        QVERIFY(
            writeFile(path(u"other.ovx"_s),
                      "<xml><FileInfo><Prog>Fremd</Prog></FileInfo><FileContent><edtFormTitel>neu"
                      "</edtFormTitel><ItemList/><ArticleList/></FileContent></xml>"));
        QVERIFY(!LoadProject(project, path(u"other.ovx"_s)));
        QCOMPARE(project.settings.edtFormTitel, u"bleibt"_s);
        QCOMPARE(project.fields.size(), size_t(3));
        QCOMPARE(project.articles.size(), size_t(3));
    }

    // What was read before an error stays in the project.
    void partialRead()
    {
        OrderFormProject project;
        FillSampleProject(project, 3, 3);

        // First file: the title is read and the boolean nein then fails. The title is kept, while
        // the lists, which come later in the file, still hold three entries each.
        QVERIFY(writeFile(path(u"p.ovx"_s),
                          QByteArray(kValidHead) +
                              "<edtFormTitel>gelesen</edtFormTitel><chkCaptcha>nein"
                              "</chkCaptcha><ItemList/><ArticleList/></FileContent></xml>"));
        QVERIFY(!LoadProject(project, path(u"p.ovx"_s)));
        QCOMPARE(project.settings.edtFormTitel, u"gelesen"_s);
        QCOMPARE(project.fields.size(), size_t(3));
        QCOMPARE(project.articles.size(), size_t(3));

        // Second file: the fields are replaced by what was read before the damaged required flag,
        // the separator a alone. The article list is never reached and keeps its three.
        QVERIFY(writeFile(path(u"p.ovx"_s),
                          QByteArray(kValidHead) +
                              "<ItemList><forms><name>a</name><typ>TZwField</typ></forms>"
                              "<forms><typ>TEinzField</typ><pflicht>x</pflicht></forms>"
                              "</ItemList><ArticleList/></FileContent></xml>"));
        QVERIFY(!LoadProject(project, path(u"p.ovx"_s)));
        QCOMPARE(project.fields.size(), size_t(1));
        QCOMPARE(project.fields[0]->name, u"a"_s);
        QCOMPARE(project.articles.size(), size_t(3));

        // Third file: the empty field list clears the fields. Of the articles, the text row and ok
        // are read before kaputt fails, giving two entries of which one is an article.
        QVERIFY(
            writeFile(path(u"p.ovx"_s),
                      QByteArray(kValidHead) +
                          "<ItemList/><ArticleList><textarticle><heading>h</heading></textarticle>"
                          "<article><name>ok</name><artikelTyp>0</artikelTyp></article>"
                          "<article><name>kaputt</name><artikelTyp>zwei</artikelTyp></article>"
                          "</ArticleList></FileContent></xml>"));
        QVERIFY(!LoadProject(project, path(u"p.ovx"_s)));
        QCOMPARE(project.fields.size(), size_t(0));
        QCOMPARE(project.articles.size(), size_t(2));
        QCOMPARE(project.GetArticles().at(0)->name, u"ok"_s);
    }

    // The user's open project survives a file that fails anywhere; a good
    // file replaces settings and lists, the in-memory settings stay.
    void replaceProjectIsAllOrNothing()
    {
        OrderFormProject project;
        FillSampleProject(project, 3, 3);
        project.settings.edtFormTitel = u"meins"_s;
        // A non-standard layout in memory shows below whether a good file without a layout resets
        // it.
        project.settings.ComboFormType = 1;
        // Each file fails at a different stage: in the settings, in the field list, and in the
        // article list after a good article has been read.
        const QByteArray broken[] = {
            "<edtFormTitel>gelesen</edtFormTitel><chkCaptcha>nein</chkCaptcha>"
            "<ItemList/><ArticleList/></FileContent></xml>",
            "<ItemList><forms><name>a</name><typ>TZwField</typ></forms>"
            "<forms><typ>TEinzField</typ><pflicht>x</pflicht></forms></ItemList>"
            "<ArticleList/></FileContent></xml>",
            "<ItemList/><ArticleList><article><name>ok</name><artikelTyp>0</artikelTyp>"
            "</article><article><artikelTyp>zwei</artikelTyp></article></ArticleList>"
            "</FileContent></xml>",
        };
        for (const QByteArray& tail : broken) {
            QVERIFY(writeFile(path(u"p.ovx"_s), QByteArray(kValidHead) + tail));
            LoadError error;
            // Whatever the stage, ReplaceProject must report Damaged and leave the title, fields
            // and articles exactly as before.
            QVERIFY(!ReplaceProject(project, path(u"p.ovx"_s), {}, &error));
            QCOMPARE(error.failure, LoadFailure::Damaged);
            QCOMPARE(project.settings.edtFormTitel, u"meins"_s);
            QCOMPARE(project.fields.size(), size_t(3));
            QCOMPARE(project.articles.size(), size_t(3));
        }

        QVERIFY(writeFile(path(u"p.ovx"_s),
                          QByteArray(kValidHead) +
                              "<edtFormTitel>neu</edtFormTitel><ItemList><forms><name>a</name>"
                              "<typ>TZwField</typ></forms></ItemList><ArticleList/>"
                              "</FileContent></xml>"));
        // A good file replaces the settings and both lists: one field and no articles.
        QVERIFY(ReplaceProject(project, path(u"p.ovx"_s)));
        QCOMPARE(project.settings.edtFormTitel, u"neu"_s);
        QCOMPARE(project.fields.size(), size_t(1));
        QCOMPARE(project.articles.size(), size_t(0));
        // The file names no layout: the standard one, not the one of before.
        QCOMPARE(project.settings.ComboFormType, 0);
    }

    // The layout is kept in the file after the other settings; a file without
    // it, or with a layout this version lacks, opens in the standard layout.
    void layoutIsKept_data()
    {
        // Every row is loaded from a file and saved and loaded again, so reading and writing the
        // layout are both covered.
        QTest::addColumn<QByteArray>("element"); // empty: not in the file
        QTest::addColumn<int>("layout");
        QTest::newRow("standard") << QByteArray("<ComboFormType>0</ComboFormType>") << 0;
        QTest::newRow("Bootstrap") << QByteArray("<ComboFormType>1</ComboFormType>") << 1;
        QTest::newRow("older file without it") << QByteArray() << 0;
        QTest::newRow("empty element") << QByteArray("<ComboFormType/>") << 0;
        // Only 0 and 1 are accepted here; 7 and -1 fall back to 0, just as a missing or empty
        // element does.
        QTest::newRow("unknown layout") << QByteArray("<ComboFormType>7</ComboFormType>") << 0;
        QTest::newRow("negative") << QByteArray("<ComboFormType>-1</ComboFormType>") << 0;
    }
    void layoutIsKept()
    {
        QFETCH(QByteArray, element);
        QFETCH(int, layout);
        QVERIFY(writeFile(path(u"layout.ovx"_s),
                          kValidHead + element + "<ItemList/><ArticleList/></FileContent></xml>"));
        OrderFormProject project;
        // Starting from the other layout, 1 - layout, makes sure the value comes from the file; a
        // load that left the field alone fails the compare.
        project.settings.ComboFormType = 1 - layout;
        QVERIFY(LoadProject(project, path(u"layout.ovx"_s)));
        QCOMPARE(project.settings.ComboFormType, layout);

        // Saving and reading back shows the layout is written as well as read.
        SaveProject(project, path(u"again.ovx"_s));
        OrderFormProject reread;
        reread.settings.ComboFormType = 1 - layout;
        QVERIFY(LoadProject(reread, path(u"again.ovx"_s)));
        QCOMPARE(reread.settings.ComboFormType, layout);
    }

    // A project damaged in its content is read entry by entry: a damaged
    // field, article or option is left out, a damaged setting keeps its
    // default, every later entry is still read, and each loss is named in
    // German. Nothing comes from the project that was open before.
    void damageIsLocated_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("leftOut");
        QTest::addColumn<int>("fieldsRead");
        QTest::addColumn<int>("articlesRead");
        // Options of the last article read; -1 where there is none.
        QTest::addColumn<int>("optionsOfLast");
        // Building blocks: the first field vorname, a further field ort, the first article Kaffee,
        // a further article tee, and an input and a select option.
        const QByteArray fields = "<ItemList><forms><name>vorname</name><typ>TEinzField</typ>"
                                  "</forms>";
        const QByteArray ort = "<forms><name>ort</name><typ>TEinzField</typ></forms>";
        const QByteArray articles = "<ArticleList><article><name>Kaffee</name>"
                                    "<artikelTyp>0</artikelTyp></article>";
        const QByteArray tee = "<article><name>Tee</name><artikelTyp>0</artikelTyp></article>";
        const QByteArray input = "<option><beschriftung>Gruß</beschriftung><typ>Input</typ>"
                                 "</option>";
        const QByteArray select = "<option><defaultWert>S#M</defaultWert><typ>Select</typ>"
                                  "</option>";
        // Only a setting is damaged: it keeps its default, both lists are empty, and there is no
        // article whose options could be counted.
        QTest::newRow("setting")
            << QByteArray("<chkCaptcha>ja</chkCaptcha><ItemList/><ArticleList/>")
            << QStringList{u"Einstellung „chkCaptcha“: ungültiger Wert „ja“ – Standardwert "
                           u"behalten"_s}
            << 0 << 0 << -1;
        // The damaged second field is left out while ort after it is still read, so two fields are
        // read. Messages count from 1 in file order.
        QTest::newRow("field value")
            << QByteArray(fields +
                          "<forms><name>plz</name><typ>TEinzField</typ>"
                          "<pflicht>vielleicht</pflicht></forms>" +
                          ort + "</ItemList><ArticleList/>")
            << QStringList{u"Feld 2 („plz“): das Element „pflicht“ hat den ungültigen Wert "
                           u"„vielleicht“ – nicht übernommen"_s}
            << 2 << 0 << -1;
        // Only the field of unknown kind is lost; the three around it are read.
        QTest::newRow("field kind")
            << QByteArray(fields + ort + "<forms><name>telefon</name><typ>Laser</typ></forms>" +
                          ort + "</ItemList><ArticleList/>")
            << QStringList{u"Feld 3 („telefon“): unbekannter Typ „Laser“ – nicht übernommen"_s} << 3
            << 0 << -1;
        // A field without typ is named by its name and left out.
        QTest::newRow("field without kind")
            << QByteArray("<ItemList><forms><name>ort</name></forms></ItemList><ArticleList/>")
            << QStringList{u"Feld 1 („ort“): der Typ („typ“) fehlt – nicht übernommen"_s} << 0 << 0
            << -1;
        // Entries are numbered with text rows counted: Kaffee is 1, the text row 2 and the damaged
        // Tee 3. Kaffee, the text row and the later tee make three read, and tee has no options.
        QTest::newRow("article price")
            << QByteArray(fields + "</ItemList>" + articles +
                          "<textarticle><heading>x</heading></textarticle><article><name>Tee"
                          "</name><preis>3,5€</preis><artikelTyp>0</artikelTyp></article>" +
                          tee + "</ArticleList>")
            << QStringList{u"Artikel 3 („Tee“): der Preis „3,5€“ ist keine Zahl – nicht "
                           u"übernommen"_s}
            << 1 << 3 << 0;
        QTest::newRow("article kind missing")
            << QByteArray("<ItemList/>" + articles +
                          "<article><name>Tee</name></article></ArticleList>")
            << QStringList{u"Artikel 2 („Tee“): das Element „artikelTyp“ ist leer oder fehlt – "
                           u"nicht übernommen"_s}
            << 0 << 1 << 0;
        // In the third article, the damaged price option is the second of three. The input and the
        // select remain, so the last article keeps two options.
        QTest::newRow("option price")
            << QByteArray("<ItemList/>" + articles + tee +
                          "<article><name>Torte</name><artikelTyp>0</artikelTyp><Options>" + input +
                          "<option><typ>Price</typ><elements><element><name>Sahne</name>"
                          "<preis>0,80 €</preis></element></elements></option>" +
                          select + "</Options></article></ArticleList>")
            << QStringList{u"Artikel 3 („Torte“), Option 2: der Preis „0,80 €“ ist keine Zahl – "
                           u"nicht übernommen"_s}
            << 0 << 3 << 2;
        // With the unknown first option left out, the select is the only option kept.
        QTest::newRow("option kind")
            << QByteArray("<ItemList/><ArticleList><article><name>Torte</name>"
                          "<artikelTyp>0</artikelTyp><Options><option><typ>Farbe</typ></option>" +
                          select + "</Options></article></ArticleList>")
            << QStringList{u"Artikel 1 („Torte“), Option 1: unbekannter Typ „Farbe“ – nicht "
                           u"übernommen"_s}
            << 0 << 1 << 1;
        // One loss in each part, reported in the order they stand in the file. One of the two
        // fields and two of the three articles survive.
        QTest::newRow("everywhere, in file order")
            << QByteArray("<chkCaptcha>ja</chkCaptcha>" + fields +
                          "<forms><typ>TNix</typ></forms></ItemList>" + articles +
                          "<article><name>Tee</name><artikelTyp>x</artikelTyp></article>" + tee +
                          "</ArticleList>")
            << QStringList{u"Einstellung „chkCaptcha“: ungültiger Wert „ja“ – Standardwert "
                           u"behalten"_s,
                           u"Feld 2: unbekannter Typ „TNix“ – nicht übernommen"_s,
                           u"Artikel 2 („Tee“): das Element „artikelTyp“ hat den ungültigen Wert "
                           u"„x“ – nicht übernommen"_s}
            << 1 << 2 << 0;
        // An unknown element in place of ItemList counts as one loss for the whole field list,
        // while the articles after it are still read.
        QTest::newRow("element in the wrong place")
            << QByteArray("<FeldListe><forms><typ>TZwField</typ></forms></FeldListe>" + articles +
                          "</ArticleList>")
            << QStringList{u"Die Feldliste („ItemList“) fehlt – keine Felder übernommen"_s} << 0
            << 1 << 0;
        // Cut short: the file ends in the middle of the second article.
        QTest::newRow("cut short")
            << QByteArray(fields + ort + "</ItemList>" + articles +
                          "<article><name>Tee</name><preis>2")
            << QStringList{u"ist unvollständig: sie bricht nach "_s,
                           u"Artikel 2 („Tee“): an der Bruchstelle unvollständig – nicht "
                           u"übernommen"_s}
            << 2 << 1 << 0;
        // Cut inside the first setting after the title: two lines again, the general cut message
        // and the setting cut off, with neither list read.
        QTest::newRow("cut in a setting")
            << QByteArray("<edtAnzahl>Men")
            << QStringList{u"ist unvollständig: sie bricht nach "_s,
                           u"Einstellung „edtAnzahl“: an der Bruchstelle unvollständig – nicht "
                           u"übernommen"_s}
            << 0 << 0 << -1;
    }
    void damageIsLocated()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, leftOut);
        QFETCH(int, fieldsRead);
        QFETCH(int, articlesRead);
        QFETCH(int, optionsOfLast);
        // Rows whose first message is the cut-short one get no closing tags, so the file really
        // ends mid-element.
        const bool cut = leftOut.constFirst().startsWith(u"ist unvollständig"_s);
        // Every file starts with a readable title, gerettet, which must reach the rescued project.
        QVERIFY(writeFile(path(u"damaged.ovx"_s),
                          kValidHead + QByteArray("<edtFormTitel>gerettet</edtFormTitel>") +
                              content + (cut ? "" : "</FileContent></xml>")));
        OrderFormProject project;
        FillSampleProject(project, 2, 2);
        // The open project is given values other than the defaults. A rescued setting that took
        // the open project's value instead of the default would then show.
        project.settings.chkCaptcha = !FormSettings().chkCaptcha;
        project.settings.cboMailFormat = FormSettings().cboMailFormat + 1;
        LoadError error;
        DamagedProject damaged;
        // ReplaceProject fails, leaves the open project alone and hands what could be read to
        // damaged.readable.
        QVERIFY(!ReplaceProject(project, path(u"damaged.ovx"_s), {}, &error, &damaged));
        // One line for each thing left out.
        const QStringList lines = damaged.description.split(u'\n');
        // One line for each loss, each holding its expected text, in the same order as the row
        // lists them.
        QCOMPARE(lines.size(), leftOut.size());
        for (qsizetype i = 0; i < leftOut.size(); ++i)
            QVERIFY2(lines[i].contains(leftOut[i]), qPrintable(lines[i]));
        // The open project still has its two sample fields after the failed replace.
        QCOMPARE(project.fields.size(), size_t(2));
        QVERIFY(damaged.readable);
        const OrderFormProject& readable = *damaged.readable;
        QCOMPARE(readable.settings.edtFormTitel, u"gerettet"_s);
        QCOMPARE(readable.settings.chkCaptcha, FormSettings().chkCaptcha);
        QCOMPARE(readable.settings.cboMailFormat, FormSettings().cboMailFormat);
        QCOMPARE(int(readable.fields.size()), fieldsRead);
        QCOMPARE(int(readable.articles.size()), articlesRead);
        if (optionsOfLast >= 0) {
            const auto* last = dynamic_cast<const TArtikelField*>(readable.articles.back().get());
            QVERIFY(last);
            QCOMPARE(int(last->Options.size()), optionsOfLast);
        }
        QCOMPARE(error.failure, LoadFailure::Damaged);
        // Each described line must also appear in the error's reason.
        for (const QString& line : lines)
            QVERIFY2(error.reason.contains(line), qPrintable(error.reason));
        // What was rescued saves as a project that reads back whole.
        SaveProject(readable, path(u"rescued.ovx"_s));
        OrderFormProject again;
        QVERIFY(LoadProject(again, path(u"rescued.ovx"_s)));
        QCOMPARE(ProjectBytes(again), ProjectBytes(readable));
    }

    // A value is all the text of its element, whatever stands between the
    // pieces, and a reference to U+0000 does not end it; saved and read
    // again, it stays the same.
    void valuesAreReadWhole_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("value");
        // The CDATA text joins the text around it with its spaces kept. "Willkommen!" plus "
        // <b>Heute</b> " plus " Ihr Team" gives two spaces after the closing b tag.
        QTest::newRow("CDATA section") << "Willkommen!<![CDATA[ <b>Heute</b> ]]> Ihr Team"_ba
                                       << u"Willkommen! <b>Heute</b>  Ihr Team"_s;
        // A comment or a processing instruction is dropped, and the text on both sides is joined.
        QTest::newRow("comment") << "Willkommen!<!-- alt --> Ihr Team"_ba
                                 << u"Willkommen! Ihr Team"_s;
        QTest::newRow("processing instruction")
            << "Willkommen!<?x y?> Ihr Team"_ba << u"Willkommen! Ihr Team"_s;
        // A reference to U+0000, decimal or hexadecimal, is dropped, and the text after it still
        // belongs to the value.
        QTest::newRow("reference to U+0000")
            << "Willkommen!&#0; Ihr Team"_ba << u"Willkommen! Ihr Team"_s;
        QTest::newRow("hexadecimal reference to U+0000") << "A&#x00;B"_ba << u"AB"_s;
        // Inside CDATA the same characters are plain text and stay as written.
        QTest::newRow("the same inside CDATA is text") << "A<![CDATA[&#0;]]>B"_ba << u"A&#0;B"_s;
    }
    void valuesAreReadWhole()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, value);
        // The same XML goes into a setting and into a field's caption, so both the settings reader
        // and the field reader are checked.
        QVERIFY(writeFile(path(u"whole.ovx"_s),
                          QByteArray(kValidHead) + "<edtFormTitel>" + xml +
                              "</edtFormTitel><ItemList><forms><name>f</name><typ>TZwField</typ>"
                              "<beschriftung>" +
                              xml +
                              "</beschriftung></forms></ItemList>"
                              "<ArticleList/></FileContent></xml>"));
        OrderFormProject project;
        QVERIFY(LoadProject(project, path(u"whole.ovx"_s)));
        QCOMPARE(project.settings.edtFormTitel, value);
        QCOMPARE(project.fields.at(0)->beschriftung, value);

        // Saving and loading again must give the same value, so what the writer produces the
        // reader takes back unchanged.
        SaveProject(project, path(u"again.ovx"_s));
        OrderFormProject again;
        QVERIFY(LoadProject(again, path(u"again.ovx"_s)));
        QCOMPARE(again.settings.edtFormTitel, value);
        QCOMPARE(again.fields.at(0)->beschriftung, value);
    }

    // A file that is no project is refused from its first bytes or its size,
    // never read whole (a file dropped onto the window by mistake must not
    // take the machine's memory): the process's peak memory stays as it was.
    void foreignFileIsRefusedUnread_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("reason");
        // 300 MiB of zeros must be refused from its first bytes as no XML, and 20 GiB by its size
        // alone.
        QTest::newRow("zeros") << qint64(300) * 1024 * 1024 << u"ist keine XML-Datei"_s;
        QTest::newRow("beyond any project")
            << qint64(20) * 1024 * 1024 * 1024 << u"zu groß für eine Ordivo-Datei"_s;
    }
    void foreignFileIsRefusedUnread()
    {
        QFETCH(qint64, size);
        QFETCH(QString, reason);
        QFile sparse(path(u"gross.ovx"_s));
        // resize sets the length without the test writing any content; the file reads as zeros.
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(size));
        sparse.close();
        // The guard removes the large file even when a check below returns early.
        const auto cleanup = qScopeGuard([&sparse] { sparse.remove(); });
        // ru_maxrss is the process's peak resident size, in kilobytes on Linux; the peak before
        // the load is the base.
        rusage before{};
        QCOMPARE(getrusage(RUSAGE_SELF, &before), 0);

        OrderFormProject project;
        LoadError error;
        DamagedProject damaged;
        QVERIFY(!ReplaceProject(project, sparse.fileName(), {}, &error, &damaged));

        rusage after{};
        QCOMPARE(getrusage(RUSAGE_SELF, &after), 0);
        // The peak may grow by less than 32 * 1024 KiB, that is 32 MiB, far below either file, so
        // reading either whole would fail this check.
        QVERIFY2(after.ru_maxrss - before.ru_maxrss < 32 * 1024,
                 qPrintable(u"peak grew by %1 KiB"_s.arg(after.ru_maxrss - before.ru_maxrss)));
        // The detail must name both the refusal reason and the file.
        QVERIFY2(error.technical.contains(reason) && error.technical.contains(sparse.fileName()),
                 qPrintable(error.technical));
        QVERIFY(!damaged.readable);
    }

    // Nothing to rescue from a file that is no project at all.
    void noRescueWithoutContent()
    {
        QVERIFY(writeFile(path(u"other.ovx"_s),
                          "<xml><FileInfo><Prog>Anders</Prog></FileInfo><FileContent>"
                          "<ItemList/><ArticleList/></FileContent></xml>"));
        OrderFormProject project;
        LoadError error;
        DamagedProject damaged;
        QVERIFY(!ReplaceProject(project, path(u"other.ovx"_s), {}, &error, &damaged));
        // Refused as not a project, so there is nothing readable and no description of losses.
        QCOMPARE(error.failure, LoadFailure::NotProject);
        QVERIFY(!damaged.readable);
        QVERIFY(damaged.description.isEmpty());
    }

    void templateOfEarlierProjectIsNotInherited()
    {
        // Loading into the same object a file saved with an empty template must clear the template
        // read from the earlier file.
        OrderFormProject project;
        project.settings.HtmlTemplate = u"<html>eigene</html>"_s;
        SaveProject(project, path(u"with.ovx"_s));
        project.settings.HtmlTemplate.clear();
        SaveProject(project, path(u"without.ovx"_s));

        OrderFormProject open;
        QVERIFY(LoadProject(open, path(u"with.ovx"_s)));
        QCOMPARE(open.settings.HtmlTemplate, u"<html>eigene</html>"_s);
        QVERIFY(LoadProject(open, path(u"without.ovx"_s)));
        QCOMPARE(open.settings.HtmlTemplate, QString());
    }

    void inMemorySettingsSurviveALoad()
    {
        OrderFormProject project;
        SaveProject(project, path(u"plain.ovx"_s));
        // chkCart is set after saving and must survive loading that file into the same object,
        // unlike HtmlTemplate in the test before.
        project.settings.chkCart = true;
        QVERIFY(LoadProject(project, path(u"plain.ovx"_s)));
        QVERIFY(project.settings.chkCart);
    }

    void saveFailureRaises()
    {
        // Two unwritable targets: a path below a regular file, and the temporary directory itself.
        // Both must throw EInOutError.
        QVERIFY(writeFile(path(u"afile"_s), "x"));
        OrderFormProject project;
        QVERIFY_THROWS_EXCEPTION(EInOutError, SaveProject(project, path(u"afile/sub.ovx"_s)));
        QVERIFY_THROWS_EXCEPTION(EInOutError, SaveProject(project, m_dir.path()));
    }

    // A save that fails half-way leaves the previous file as it was. The file
    // size limit makes the write fail even for root.
    void failedSaveKeepsThePreviousFile()
    {
        const QString file = path(u"keep.ovx"_s);
        OrderFormProject small;
        SaveProject(small, file);
        // The bytes of the small save are what must still be there after the large one fails.
        const QByteArray before = readFile(file);

        OrderFormProject large;
        FillSampleProject(large, 200, 50);

        // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending
        // the process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limited = old;
        // The limit allows the small file plus 4096 bytes, which the test expects the large sample
        // project to exceed.
        limited.rlim_cur = rlim_t(before.size() + 4096);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        bool raised = false;
        try {
            SaveProject(large, file);
        } catch (const EInOutError&) {
            raised = true;
        }
        // The old limit is restored before any check, since a failing QVERIFY returns at once and
        // would leave the limit in force.
        setrlimit(RLIMIT_FSIZE, &old);
        QVERIFY(raised);
        QCOMPARE(readFile(file), before);
        // No temporary or backup file may remain: keep.ovx is the only file matching keep.ovx*,
        // hidden ones included.
        QCOMPARE(QDir(m_dir.path()).entryList({u"keep.ovx*"_s}, QDir::Files | QDir::Hidden),
                 QStringList{u"keep.ovx"_s});
    }

    // The starter project is smaller than Qt's write buffer: on a full disk
    // its save once replaced the file with an empty one and reported success.
    void fullDiskKeepsThePreviousFile()
    {
        // FullDisk gives a directory whose disk can be filled on demand; the first save runs while
        // there is still room.
        FullDisk disk;
        const QString file = disk.filePath(u"starter.ovx"_s);
        OrderFormProject project;
        QVERIFY(LoadProject(project, QStringLiteral(ORDIVO_DATA_DIR "/default.ovx")));
        SaveProject(project, file);
        const QByteArray before = readFile(file);
        // The first save must not be empty, so a file emptied by the failing save would show as a
        // difference.
        QVERIFY(!before.isEmpty());

        project.settings.edtFormTitel = u"Geändert"_s;
        disk.fill();
        QString message;
        try {
            SaveProject(project, file);
        } catch (const EInOutError& e) {
            message = e.message();
        }
        // The message must contain the disk's reason and the path. An empty message, left when
        // nothing was thrown, fails here too.
        QVERIFY2(message.contains(disk.reason()) && message.contains(file), qPrintable(message));
        QCOMPARE(readFile(file), before);
        // No temporary file of the failed save may be left beside starter.ovx.
        QCOMPARE(QDir(disk.path()).entryList({u"starter.ovx*"_s}, QDir::Files | QDir::Hidden),
                 QStringList{u"starter.ovx"_s});
    }

    // Whatever loads saves to a file that loads to the same settings, saves to
    // the same bytes and makes the same page.
    void secondSaveEqualsTheFirst_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // An element before the text, as in these two rows, is expected to read as an empty value.
        QTest::newRow("element before the text of a heading")
            << "<edtGesamtpreis><b/>Summe</edtGesamtpreis>"_ba << u"edtGesamtpreis"_s << QString();
        QTest::newRow("element before the text of the currency")
            << "<edtWaehrung><i>x</i>EUR</edtWaehrung>"_ba << u"edtWaehrung"_s << QString();
        // An empty CDATA section gives an empty heading and not the default.
        QTest::newRow("emptied heading")
            << "<edtAnzahl><![CDATA[]]></edtAnzahl>"_ba << u"edtAnzahl"_s << QString();
        // Each row pins the value the first load gives. CR LF references give Stück, a line feed
        // and zahl in a heading, while in a memo CR LF is kept as x, CR LF, y.
        QTest::newRow("CR LF as references in a heading")
            << "<edtAnzahl>Stück&#13;&#10;zahl</edtAnzahl>"_ba << u"edtAnzahl"_s
            << u"Stück\nzahl"_s;
        QTest::newRow("CR reference before the line end of a label")
            << "<edtGesamtLabel>Summe&#13;\nbrutto</edtGesamtLabel>"_ba << u"edtGesamtLabel"_s
            << u"Summe\nbrutto"_s;
        // Three literal line feeds in a label are expected to read as CR LF followed by one LF.
        QTest::newRow("three line ends in a label")
            << "<edtMwstLabel>a\n\n\nb</edtMwstLabel>"_ba << u"edtMwstLabel"_s
            << u"a\r\n\nb"_s;
        // A lone CR reference in a title is expected to read as CR LF.
        QTest::newRow("lone CR reference in a title")
            << "<edtFormTitel>a&#13;b</edtFormTitel>"_ba << u"edtFormTitel"_s << u"a\r\nb"_s;
        QTest::newRow("CR LF references in a memo")
            << "<memoEinleitung>x&#13;&#10;y</memoEinleitung>"_ba << u"memoEinleitung"_s
            << u"x\r\ny"_s;
    }
    void secondSaveEqualsTheFirst()
    {
        QFETCH(QByteArray, setting);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString source = path(u"source.ovx"_s);
        QVERIFY(writeFile(source, kValidHead + setting + "<ItemList/><ArticleList/>"
                                                         "</FileContent></xml>"));
        // The key must name a stored setting of type QString. FindStoredSetting's result is
        // dereferenced without a check, and std::get throws std::bad_variant_access for a member
        // of any other type.
        const auto valueOf = [&key](const OrderFormProject& project) {
            return project.settings.*std::get<QString FormSettings::*>(
                                         FindStoredSetting(key)->member);
        };

        OrderFormProject first;
        QVERIFY(LoadProject(first, source));
        QCOMPARE(valueOf(first), value);
        SaveProject(first, path(u"first.ovx"_s));
        OrderFormProject second;
        QVERIFY(LoadProject(second, path(u"first.ovx"_s)));
        QCOMPARE(valueOf(second), value);
        SaveProject(second, path(u"second.ovx"_s));
        // The second save must equal the first byte for byte, so whatever the first load changed
        // stays as it is from then on.
        QCOMPARE(readFile(path(u"second.ovx"_s)), readFile(path(u"first.ovx"_s)));
        // For both layouts, the two loaded projects must give the same page.
        for (const int layout : {LayoutStandard, LayoutBootstrap})
            QCOMPARE(PageWithoutFormId(second, layout), PageWithoutFormId(first, layout));
    }

    // An element without content reads as the default, so the program writes
    // an emptied heading in a form that reads back empty.
    void emptiedHeadingStaysEmpty()
    {
        OrderFormProject project;
        // The cleared heading must be written so that it reads back empty, while an untouched
        // heading such as edtBeschreibung keeps its default.
        project.settings.edtAnzahl.clear();
        SaveProject(project, path(u"leer.ovx"_s));
        OrderFormProject reopened;
        QVERIFY(LoadProject(reopened, path(u"leer.ovx"_s)));
        QCOMPARE(reopened.settings.edtAnzahl, QString());
        QCOMPARE(reopened.settings.edtBeschreibung, u"Beschreibung"_s);
    }
};

// Runs the slots without a GUI application object; the moc include supplies the meta-object code
// for the Q_OBJECT class.
QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
