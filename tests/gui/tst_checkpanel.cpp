#include "app/articlelisttab.h"
#include "app/checkpanel.h"
#include "exportfixtures.h"
#include "guitestsupport.h"
#include "model/article.h"
#include "model/textfields.h"
#include "widgets/colorselection.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

using Setup = std::function<void(OrderFormProject&)>;

// What a double-click showed: the dialog's class (empty for none), the
// control named and its text, the focused control, the current main tab.
struct Shown
{
    QString dialog;
    QString text;
    QString focus;
    int tab = -1;
};

void doubleClickFinding(CheckPanel& panel, const FindingPlace& place)
{
    const QList<Finding>& findings = panel.Findings();
    const auto found = std::find_if(findings.cbegin(), findings.cend(),
                                    [&](const Finding& f) { return f.place == place; });
    QVERIFY(found != findings.cend());
    QTreeWidget* list = panel.FindingList();
    QTreeWidgetItem* item = list->topLevelItem(int(found - findings.cbegin()));
    list->scrollToItem(item);
    const QPoint center = list->visualItemRect(item).center();
    // the view takes a double click only on the row pressed before
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, center);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, center);
}

QString controlText(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(FindingPlace)

class TestCheckPanel : public QObject
{
    Q_OBJECT

private slots:
    void commandIsOnToolBarAndExportMenu();
    void findingOpensItsPlace_data();
    void findingOpensItsPlace();
    void publishingAsksWhenTheCheckFindsErrors_data();
    void publishingAsksWhenTheCheckFindsErrors();
    void followsEveryChangeAMomentLater();
    void opensWrappedWithoutResizingTheWindow();
    void colourTypedOnTheDesignPageIsChecked();
    void previewAsksOncePerProject();
};

void TestCheckPanel::commandIsOnToolBarAndExportMenu()
{
    StartedWindow s;
    QAction* check = s.window.findChild<QAction*>(u"actCheck"_s);
    QVERIFY(check);
    QMenu* exportMenu = nullptr;
    for (QAction* entry : s.window.menuBar()->actions())
        if (entry->text() == u"Export"_s)
            exportMenu = entry->menu();
    QVERIFY(exportMenu && exportMenu->actions().contains(check));

    // The starter project keeps the example form-mailer, recipient and
    // thank-you page.
    QVERIFY(!s.window.Checks()->isVisible());
    s.window.findChild<QAction*>(u"tbCheck"_s)->trigger();
    QVERIFY(s.window.Checks()->isVisible());
    QTreeWidget* list = s.window.Checks()->FindingList();
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(0)->text(0), u"Fehler"_s);
    QCOMPARE(list->topLevelItem(0)->text(1), u"Einstellung „Pfad zum FormMailer“"_s);
    QVERIFY(list->topLevelItem(0)->text(2).contains(u"Beispieladresse"_s));

    // Repaired, the list follows at the next check.
    useOwnFormMailer(s.project());
    check->trigger();
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(s.window.findChild<QLabel*>(u"lblPruefung"_s)->text().startsWith(u"Keine Fehler"_s));
}

void TestCheckPanel::findingOpensItsPlace_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<FindingPlace>("place");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("tab");

    QTest::newRow("field") << Setup([](OrderFormProject& p) {
        auto field = std::make_unique<TEinzField>();
        field->name = u"email"_s;
        p.fields.push_back(std::move(field));
    }) << FindingPlace::field(-1)
                           << u"TfrmEinzField"_s << u"email"_s << QString() << 1;
    QTest::newRow("article") << Setup([](OrderFormProject& p) {
        auto article = std::make_unique<TArtikelField>();
        article->name = u"Probe"_s;
        p.articles.push_back(std::move(article));
    }) << FindingPlace::article(-1)
                             << u"TfrmArtikel"_s << u"Probe"_s << QString() << 0;
    QTest::newRow("setting on a tab")
        << Setup([](OrderFormProject&) {}) << FindingPlace::setting(u"cboFormMailer"_s) << QString()
        << QString() << u"cboFormMailer"_s << 2;
    QTest::newRow("extended setting")
        << Setup([](OrderFormProject& p) { p.settings.IPErrorPage = u"gesperrt.html"_s; })
        << FindingPlace::setting(u"IPErrorPage"_s) << u"TfrmErwEinstellungen"_s
        << u"gesperrt.html"_s << u"edtIPSperre"_s << 0;
}

// The finding's place is named by kind; a field or an article is the last one
// of its list.
void TestCheckPanel::findingOpensItsPlace()
{
    QFETCH(Setup, setup);
    QFETCH(FindingPlace, place);
    QFETCH(QString, dialog);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    QFETCH(int, tab);

    StartedWindow s;
    setup(s.project());
    s.window.RefreshLists();
    if (place.kind == FindingPlace::Field)
        place.index = int(s.project().fields.size()) - 1;
    if (place.kind == FindingPlace::Article)
        place.index = int(s.project().articles.size()) - 1;
    s.window.Tabs()->setCurrentIndex(place.kind == FindingPlace::Setting ? 3 : 5);
    s.window.CmdCheck();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));

    auto shown = std::make_shared<Shown>();
    const auto seen = whenModal<QDialog>([shown](QDialog& modal) {
        // The panel puts the focus once the dialog runs.
        QCoreApplication::processEvents();
        shown->dialog = QString::fromLatin1(modal.metaObject()->className());
        shown->text = controlText(modal.findChild<QWidget*>(u"edtName"_s));
        if (QWidget* focused = modal.focusWidget()) {
            shown->focus = focused->objectName();
            if (shown->text.isEmpty())
                shown->text = controlText(focused);
        }
    });
    doubleClickFinding(*s.window.Checks(), place);
    if (dialog.isEmpty()) {
        QVERIFY(!*seen);
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                 : QString(),
                     focus);
    } else {
        QVERIFY(*seen);
        QCOMPARE(shown->dialog, dialog);
        QCOMPARE(shown->text, text);
        if (!focus.isEmpty())
            QCOMPARE(shown->focus, focus);
    }
    if (dialog != u"TfrmErwEinstellungen")
        QCOMPARE(s.window.Tabs()->currentIndex(), tab);
}

void TestCheckPanel::publishingAsksWhenTheCheckFindsErrors_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("ownFormMailer");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("written");

    QTest::newRow("export, error, no") << false << false << QMessageBox::No << false;
    QTest::newRow("export, error, yes") << false << false << QMessageBox::Yes << true;
    QTest::newRow("export, no error") << false << true << QMessageBox::NoButton << true;
    QTest::newRow("preview, error, no") << true << false << QMessageBox::No << false;
    QTest::newRow("preview, error, yes") << true << false << QMessageBox::Yes << true;
    QTest::newRow("preview, no error") << true << true << QMessageBox::NoButton << true;
}

void TestCheckPanel::publishingAsksWhenTheCheckFindsErrors()
{
    QFETCH(bool, preview);
    QFETCH(bool, ownFormMailer);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, written);

    StartedWindow s;
    if (ownFormMailer)
        useOwnFormMailer(s.project());
    // The preview rows keep only the starter's form-mailer: one error, and
    // the question says it in the singular.
    if (preview) {
        s.project().settings.edtEMail = u"bestellung@kaffee-roesterei.de"_s;
        s.project().settings.edtDanke = u"https://www.kaffee-roesterei.de/danke.html"_s;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(u"seite.htm"_s);
    if (answer != QMessageBox::NoButton)
        s.ui.answers = {answer};
    s.ui.fileNames = {path};
    if (preview)
        s.window.CmdPreview();
    else
        s.window.CmdExportHtml();

    if (answer == QMessageBox::NoButton) {
        QVERIFY(s.ui.asked.isEmpty());
    } else {
        QCOMPARE(s.ui.asked.size(), 1);
        QCOMPARE(s.ui.asked[0].title, u"Prüfen"_s);
        QVERIFY(s.ui.asked[0].text.contains(u"Beispieladresse"_s));
        QVERIFY2(s.ui.asked[0].text.startsWith(
                     preview ? u"Die Prüfung hat 1 Fehler gefunden, mit dem die Seite nicht"_s
                             : u"Die Prüfung hat 3 Fehler gefunden, mit denen die Seite nicht"_s),
                 qPrintable(s.ui.asked[0].text));
        QVERIFY(s.ui.asked[0].text.endsWith(preview ? u"Trotzdem die Vorschau zeigen?"_s
                                                    : u"Trotzdem exportieren?"_s));
        QCOMPARE(s.ui.asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(s.window.Checks()->isVisible());
    }
    if (preview) {
        QCOMPARE(s.ui.opened.size(), written ? 1 : 0);
    } else {
        // Without going on, not even the file is asked for.
        QCOMPARE(s.ui.fileDialogs.size(), written ? 1 : 0);
        QCOMPARE(QFile::exists(path), written);
    }
}

// Settings typed on a tab and list changes reach the shown list after a
// pause, not at every key.
void TestCheckPanel::followsEveryChangeAMomentLater()
{
    StartedWindow s;
    // Only the example form-mailer address is left to find.
    s.project().settings.edtEMail = u"bestellung@kaffee-roesterei.de"_s;
    s.project().settings.edtDanke = u"https://www.kaffee-roesterei.de/danke.html"_s;
    s.window.CmdCheck();
    QTreeWidget* list = s.window.Checks()->FindingList();
    QCOMPARE(list->topLevelItemCount(), 1);

    auto* formMailer = s.window.findChild<QComboBox*>(u"cboFormMailer"_s);
    formMailer->lineEdit()->selectAll();
    QTest::keyClicks(formMailer->lineEdit(), u"https://www.kaffee-roesterei.de/formmail.php"_s);
    QCOMPARE(list->topLevelItemCount(), 1);
    QTRY_COMPARE(list->topLevelItemCount(), 0);

    // a list change too
    auto article = std::make_unique<TArtikelField>();
    s.project().articles.push_back(std::move(article));
    emit s.window.projectChanged();
    QTRY_VERIFY(list->topLevelItemCount() > 1);
}

// Six findings of the usual length fit at the window's first size, every
// row whole in sight with "Befund" and "Abhilfe" wrapped, and the window
// keeps its size.
void TestCheckPanel::opensWrappedWithoutResizingTheWindow()
{
    StartedWindow s;
    useOwnFormMailer(s.project());
    for (const QString& name : {u"action"_s, u"method"_s, u"target"_s})
        addField<TEinzField>(s.project(), name);
    for (int i = 0; i < 3; ++i) {
        auto article = std::make_unique<TArtikelField>();
        article->name = u"Sonntagstorte mit Sahne und Kirschen, Stück %1"_s.arg(i + 1);
        s.project().articles.push_back(std::move(article));
    }
    s.window.RefreshLists();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    const QSize before = s.window.size();
    QCOMPARE(before, QSize(892, 615));

    s.window.CmdCheck();
    QTreeWidget* list = s.window.Checks()->FindingList();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->topLevelItemCount(), 6);
    // The room is taken from the tabs once the panel has its place.
    const int line = list->fontMetrics().lineSpacing();
    QTRY_VERIFY(list->viewport()->height() > 12 * line);
    QTest::qWait(100);
    QCOMPARE(s.window.size(), before);
    const QRect viewport = list->viewport()->rect();
    for (int i = 0; i < 6; ++i) {
        const QRect row = list->visualItemRect(list->topLevelItem(i));
        // "Befund" wraps instead of running out of sight
        QVERIFY2(row.height() >= 2 * line, qPrintable(QString::number(row.height())));
        QVERIFY2(viewport.contains(row), qPrintable(u"row %1 at %2..%3 of %4"_s.arg(i).arg(
                                             row.top()).arg(row.bottom()).arg(viewport.height())));
    }
}

// A colour typed into its box on the design page reaches the shown list a
// moment later: a half-typed one as the check's warning, the finished one
// takes it away again.
void TestCheckPanel::colourTypedOnTheDesignPageIsChecked()
{
    StartedWindow s;
    useOwnFormMailer(s.project());
    s.window.CmdCheck();
    QTreeWidget* list = s.window.Checks()->FindingList();
    QCOMPARE(list->topLevelItemCount(), 0);

    auto* heading = s.window.findChild<TColorSelection*>(u"edtHeaderColor"_s);
    QVERIFY(heading);
    QLineEdit* box = heading->ColorText();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, u"#FF88"_s);
    QCOMPARE(list->topLevelItemCount(), 0);
    QTRY_COMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), u"Warnung"_s);
    QVERIFY2(list->topLevelItem(0)->text(2).startsWith(u"Die Farbe „FF88“ hat nicht 3 oder 6"_s),
             qPrintable(list->topLevelItem(0)->text(2)));
    QCOMPARE(s.window.Checks()->Findings().at(0).place,
             FindingPlace::setting(u"edtHeaderColor"_s));

    QTest::keyClicks(box, u"00"_s);
    QCOMPARE(s.project().settings.edtHeaderColor, u"FF8800"_s);
    QTRY_COMPARE(list->topLevelItemCount(), 0);
}

// The preview asks about errors once per project while the program runs
// (again after "Nein"), never again after "Nicht mehr fragen"; the export
// asks every time.
void TestCheckPanel::previewAsksOncePerProject()
{
    StartedWindow s;
    s.ui.answers = {QMessageBox::Yes};
    s.window.CmdPreview();
    QCOMPARE(s.ui.asked.size(), 1);
    QVERIFY(s.ui.asked[0].offeredDontAskAgain);
    QCOMPARE(s.ui.asked[0].defaultButton, QMessageBox::No);
    s.window.CmdPreview();
    QCOMPARE(s.ui.asked.size(), 1);
    QCOMPARE(s.ui.opened.size(), 2);

    s.ui.clear();
    s.window.CmdExportHtml(); // answered with Cancel: no export
    s.window.CmdExportHtml();
    QCOMPARE(s.ui.asked.size(), 2);
    QVERIFY(!s.ui.asked[0].offeredDontAskAgain);

    // another project asks again; "Nein" previews nothing and asks next time
    s.ui.clear();
    s.window.NewProject();
    s.ui.answers = {QMessageBox::No, QMessageBox::Yes};
    s.window.CmdPreview();
    s.window.CmdPreview();
    QCOMPARE(s.ui.asked.size(), 2);
    QCOMPARE(s.ui.opened.size(), 1);

    s.ui.clear();
    s.window.NewProject();
    s.ui.answers = {QMessageBox::Yes};
    s.ui.tickDontAskAgain = true;
    s.window.CmdPreview();
    s.window.NewProject();
    s.window.CmdPreview();
    QCOMPARE(s.ui.asked.size(), 1);
    QCOMPARE(s.ui.opened.size(), 2);
}

QTEST_MAIN(TestCheckPanel)
#include "tst_checkpanel.moc"
