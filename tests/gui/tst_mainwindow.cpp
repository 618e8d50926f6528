/*
 * GUI tests for the main window of an order-form editor. Each test builds the window with a
 * temporary configuration directory and a scripted interaction object, runs its commands (new,
 * open, save, export, preview, help, check), and then inspects the title, status text, project
 * state, files on disk and the questions, errors, file dialogs and password prompts that were
 * recorded. The scripted object hands out queued answers, file names and passwords in order. Each
 * test therefore fills those queues before it calls a command. Rows from the _data slots run the
 * same test once per answer or input.
 */
#include "app/checkpanel.h"
#include "app/mainwindow.h"
#include "common/platform.h"
#include "guitestsupport.h"
#include "project/formsettings.h"
#include "project/programsettings.h"
#include "project/projectfile.h"
#include "testsupport.h"

#include <QAction>
#include <QKeySequence>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Resolves the shipped default project among the program files. Tests load it as a baseline, copy
// it as a real project, or queue it as an open-dialog answer.
QString defaultProject()
{
    return TZqPlatform::GetProgramFile(u"default.ovx"_s);
}

// The paths "Zuletzt geöffnet" offers, in its order, and which can be opened.
QStringList recentEntries(TfrmMain& window, QList<bool>* enabled = nullptr)
{
    QStringList paths;
    // Each action's data holds the path. Its text carries an accelerator prefix such as "&1 ", so
    // the data is read instead. When requested, enabled[i] lines up with paths[i].
    for (const QAction* entry : window.RecentMenu()->actions()) {
        paths.append(entry->data().toString());
        if (enabled)
            enabled->append(entry->isEnabled());
    }
    return paths;
}

// Loads a separate copy of the default project, apart from any window. The count is the expected
// field count after a reset or an open, even when the window's own project was emptied.
int defaultFieldCount()
{
    OrderFormProject project;
    LoadProject(project, defaultProject());
    return int(project.fields.size());
}

} // namespace

// Qt Test class. QTEST_MAIN runs every private slot as a test. A slot ending in _data adds rows
// for the slot of the same name, which then runs once per row.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTheDefaultProjectUntitled();
    void buildsTheOtherTabsOnceShown();
    void startsWithInitialValuesWithoutDefaultProject();
    void opensTheProjectNamedAtStart_data();
    void opensTheProjectNamedAtStart();
    void saveAsksForANameOnlyOnce();
    void saveAsMovesTheProjectToTheNewFile();
    void failedSaveKeepsTheProjectUntitled();
    void newProjectByAnswer_data();
    void newProjectByAnswer();
    void cancelledSaveDialogKeepsTheWork_data();
    void cancelledSaveDialogKeepsTheWork();
    void changeMarkFollowsTheFile();
    void openByAnswer_data();
    void openByAnswer();
    void failedOpenKeepsProjectAndName();
    void closeByAnswer_data();
    void closeByAnswer();
    void recentProjectsAreKept();
    void fileDialogsKeepTheFolderAndAddTheExtension();
    void tabChangeRegeneratesTheSource();
    void copySourcePutsThePageOnTheClipboard();
    void dropLoadsTheFirstFileOnly();
    void exportWritesThePageInTheProjectEncoding();
    void exportOfAForeignTemplateAsksFirst_data();
    void exportOfAForeignTemplateAsksFirst();
    void damagedProjectOffersWhatWasRead_data();
    void damagedProjectOffersWhatWasRead();
    void saveAsksWhenTheFileChangedMeanwhile_data();
    void saveAsksWhenTheFileChangedMeanwhile();
    void sourceViewIsReadOnly();
    void exportFormMailerAsksBeforeReplacingTheConfiguration();
    void exportFormMailerKeepsOutOfForeignFolders();
    void pageExportOffersToUpdateThePackage();
    void unusableScrambleKeyIsReported();
    void previewWritesIntoAPrivateDirectory();
    void helpOpensTheOnlineHelp();
};

// A started window holds the default project but stays untitled. The status text shows the
// placeholder name, the window has its fixed size of 892×615 with seven tabs, and the first tab is
// selected.
void TestMainWindow::startsWithTheDefaultProjectUntitled()
{
    StartedWindow s;
    QCOMPARE(s.window.windowTitle(), u"unbenannt.ovx[*] – Ordivo"_s);
    QVERIFY(!s.window.isWindowModified());
    QCOMPARE(s.window.size(), QSize(892, 615));
    QCOMPARE(s.window.StatusText(), u"unbenannt.ovx"_s);
    QVERIFY(!s.project().HasFileName);
    QVERIFY(s.project().ProjectFileName.isEmpty());
    QVERIFY(s.ui.errors.isEmpty());
    QCOMPARE(int(s.project().fields.size()), defaultFieldCount());
    QVERIFY(s.project().fields.size() > 0);
    QCOMPARE(s.window.Tabs()->currentIndex(), 0);
    QCOMPARE(s.window.Tabs()->count(), 7);
    // The controls show the loaded settings.
    auto* title = s.window.findChild<QLineEdit*>(u"edtFormTitel"_s);
    QVERIFY(title);
    QCOMPARE(title->text(), s.project().settings.edtFormTitel);
    // The libraries were copied into the fresh configuration directory.
    QVERIFY(QFileInfo::exists(s.config.path() + u"/Ordivo/vorlagen.xml"_s));
}

// The window is built here without the started-window helper, so the test sees it right after it
// is shown.
void TestMainWindow::buildsTheOtherTabsOnceShown()
{
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    TfrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // QTRY_VERIFY polls the event loop, because the title control may only appear after the window
    // was exposed.
    QTRY_VERIFY(window.findChild<QLineEdit*>(u"edtFormTitel"_s));
    QCOMPARE(window.findChild<QLineEdit*>(u"edtFormTitel"_s)->text(),
             window.Project().settings.edtFormTitel);
    QVERIFY(window.findChild<QComboBox*>(u"cboPlatzhalter"_s)->count() > 0);
    QVERIFY(window.findChild<QTreeWidget*>(u"lvFelder"_s)->topLevelItemCount() > 0);
    // No is queued in case closing asks to save, so the close discards the project without a file
    // dialog.
    ui.answers = {QMessageBox::No};
    window.close();
}

void TestMainWindow::startsWithInitialValuesWithoutDefaultProject()
{
    // A default project path that does not exist gives exactly one error. The settings then fall
    // back to built-in initial values, with no fields and no articles.
    StartedWindow s(u"/nonexistent/default.ovx"_s);
    QCOMPARE(s.ui.errors.size(), 1);
    QCOMPARE(s.ui.errors[0].errorLine, u"Die Datei „default.ovx“ gibt es nicht."_s);
    QCOMPARE(s.project().settings.edtFormTitel, u"Bestellformular"_s);
    QCOMPARE(s.project().settings.edtBetreff, u"Kontaktformular"_s);
    QVERIFY(s.project().fields.empty());
    QVERIFY(s.project().articles.empty());
    QCOMPARE(s.window.StatusText(), u"unbenannt.ovx"_s);
    QCOMPARE(s.window.findChild<QLineEdit*>(u"edtFormTitel"_s)->text(), u"Bestellformular"_s);
}

void TestMainWindow::opensTheProjectNamedAtStart_data()
{
    // Three rows: a readable project, a truncated file and a missing file. Only the first fills in
    // the expected heading.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("heading"); // empty: the file cannot be loaded
    QTest::addColumn<QString>("error");
    QTest::newRow("a project") << fixturePath(u"project/foreign.ovx"_s) << u"Bestellung Café"_s
                               << QString();
    QTest::newRow("cut short") << fixturePath(u"gui/mainwindow-broken.ovx"_s) << QString()
                               << u"Die Datei „mainwindow-broken.ovx“ ist beschädigt."_s;
    QTest::newRow("missing") << u"/nonexistent/kunde.ovx"_s << QString()
                             << u"Die Datei „kunde.ovx“ gibt es nicht."_s;
}

void TestMainWindow::opensTheProjectNamedAtStart()
{
    QFETCH(QString, file);
    QFETCH(QString, heading);
    QFETCH(QString, error);
    // The first argument is left empty so the usual default project applies, and the second names
    // the file to open at start.
    StartedWindow s(QString(), file);
    if (heading.isEmpty()) {
        // QTRY_COMPARE waits, since the start file is opened through the event loop after
        // construction.
        QTRY_COMPARE(s.ui.errors.size(), 1);
        QCOMPARE(s.ui.errors[0].errorLine, error);
        // The untitled starter project stays, so a save cannot hit that file.
        QCOMPARE(s.window.windowTitle(), u"unbenannt.ovx[*] – Ordivo"_s);
        QCOMPARE(s.window.StatusText(), u"unbenannt.ovx"_s);
        QVERIFY(!s.project().HasFileName);
        QCOMPARE(int(s.project().fields.size()), defaultFieldCount());
    } else {
        QTRY_VERIFY(s.project().HasFileName);
        QVERIFY(s.ui.errors.isEmpty());
        // The title shows only the file name, while the status text and ProjectFileName keep the
        // full path.
        QCOMPARE(s.window.windowTitle(), QFileInfo(file).fileName() + u"[*] – Ordivo"_s);
        QCOMPARE(s.window.StatusText(), file);
        QCOMPARE(s.project().ProjectFileName, file);
        QCOMPARE(s.project().settings.edtFormTitel, heading);
        QCOMPARE(s.window.findChild<QLineEdit*>(u"edtFormTitel"_s)->text(), heading);
    }
    // Nothing is asked on the way: no save question about the starter project.
    QVERIFY(s.ui.asked.isEmpty());
}

void TestMainWindow::saveAsksForANameOnlyOnce()
{
    StartedWindow s;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"shop.ovx"_s);

    // No file name is queued, so the dialog returns nothing. It still proposes "formular.ovx" with
    // suffix "ovx", and the project stays untitled.
    s.window.CmdSave(); // cancelled
    QCOMPARE(s.ui.fileDialogs.size(), 1);
    QVERIFY(s.ui.fileDialogs[0].save);
    QCOMPARE(s.ui.fileDialogs[0].proposedName, u"formular.ovx"_s);
    QCOMPARE(s.ui.fileDialogs[0].defaultSuffix, u"ovx"_s);
    QVERIFY(!s.project().HasFileName);
    QCOMPARE(s.window.StatusText(), u"unbenannt.ovx"_s);

    // The queued path is taken by the second dialog. The saved file rereads with as many fields as
    // the window's project.
    s.ui.fileNames = {path};
    s.window.CmdSave();
    QCOMPARE(s.window.StatusText(), path);
    QVERIFY(s.project().HasFileName);
    OrderFormProject reread;
    QVERIFY(LoadProject(reread, path));
    QCOMPARE(reread.fields.size(), s.project().fields.size());

    s.project().settings.edtFormTitel = u"Zweiter Stand"_s;
    // The project now has a name, so this save writes directly. The dialog count stays at 2, and
    // the reread file shows the new title.
    s.window.CmdSave();
    QCOMPARE(s.ui.fileDialogs.size(), 2);
    QVERIFY(LoadProject(reread, path));
    QCOMPARE(reread.settings.edtFormTitel, u"Zweiter Stand"_s);
}

void TestMainWindow::saveAsMovesTheProjectToTheNewFile()
{
    StartedWindow s;
    QTemporaryDir dir;
    const QString first = dir.filePath(u"a.ovx"_s);
    const QString second = dir.filePath(u"b.ovx"_s);
    // The queue is consumed in order: CmdSave takes a.ovx, then the Save As action takes b.ovx.
    s.ui.fileNames = {first, second};
    s.window.CmdSave();
    QAction* saveAs = s.window.findChild<QAction*>(u"actSaveAs"_s);
    QCOMPARE(saveAs->text(), u"Speichern &unter…"_s);
    QCOMPARE(saveAs->shortcut(), QKeySequence(u"Ctrl+Shift+S"_s));
    saveAs->trigger();
    QCOMPARE(s.window.StatusText(), second);
    QCOMPARE(s.project().ProjectFileName, second);

    s.project().settings.edtBetreff = u"Nur im zweiten"_s;
    // This save goes to b.ovx only, with no third dialog. a.ovx keeps its old subject, which shows
    // the project moved rather than being copied.
    s.window.CmdSave();
    QCOMPARE(s.ui.fileDialogs.size(), 2);
    OrderFormProject a, b;
    QVERIFY(LoadProject(a, first));
    QVERIFY(LoadProject(b, second));
    QVERIFY(a.settings.edtBetreff != u"Nur im zweiten"_s);
    QCOMPARE(b.settings.edtBetreff, u"Nur im zweiten"_s);
}

void TestMainWindow::failedSaveKeepsTheProjectUntitled()
{
    StartedWindow s;
    // The folder does not exist, so the write fails. That gives one critical message, and the
    // project stays untitled under the placeholder name.
    s.ui.fileNames = {u"/nonexistent/folder/x.ovx"_s};
    s.window.CmdSaveAs();
    QVERIFY(!s.project().HasFileName);
    QCOMPARE(s.window.StatusText(), u"unbenannt.ovx"_s);
    QCOMPARE(s.ui.asked.size(), 1);
    QCOMPARE(s.ui.asked[0].icon, QMessageBox::Critical);
}

void TestMainWindow::newProjectByAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("reset");
    // Yes saves under the existing name and then resets, No resets without saving, and Cancel
    // keeps everything.
    QTest::newRow("yes, saved under its name") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("no") << int(QMessageBox::No) << false << true;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
}

void TestMainWindow::newProjectByAnswer()
{
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(bool, reset);
    StartedWindow s;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"mine.ovx"_s);
    s.ui.fileNames = {path};
    // The first save gives the project a name. Because of that, a Yes later needs no dialog, and
    // the file on disk holds the state before the edits.
    s.window.CmdSave();
    s.project().fields.clear();
    s.project().settings.edtFormTitel = u"Geändert"_s;
    markEdited(s.window);
    // Clearing the records drops the first save's dialog, so the counts below cover only CmdNew.
    s.ui.clear();

    s.ui.answers = {QMessageBox::StandardButton(answer)};
    s.window.CmdNew();
    QCOMPARE(s.ui.asked.size(), 1);
    QCOMPARE(s.ui.asked[0].title, u"Speichern?"_s);
    QCOMPARE(s.ui.asked[0].text, u"Änderungen an „mine.ovx“ speichern?"_s);
    // The project has a name, so Yes saves without a dialog.
    QVERIFY(s.ui.fileDialogs.isEmpty());
    OrderFormProject onDisk;
    QVERIFY(LoadProject(onDisk, path));
    // The title on disk equals the edit only when Yes wrote it, which matches the row's saved
    // flag.
    QCOMPARE(onDisk.settings.edtFormTitel == u"Geändert"_s, saved);
    if (reset) {
        // A reset loads the default project again: the same field count, untitled, and no change
        // mark.
        QCOMPARE(int(s.project().fields.size()), defaultFieldCount());
        QVERIFY(!s.project().HasFileName);
        QCOMPARE(s.window.StatusText(), u"unbenannt.ovx"_s);
        QVERIFY(!s.window.isWindowModified());
    } else {
        QVERIFY(s.project().fields.empty());
        QCOMPARE(s.window.StatusText(), path);
    }
}

// The sequences that used to lose the work: "Ja", then the save dialog
// cancelled, went on as if the project had been saved.
void TestMainWindow::cancelledSaveDialogKeepsTheWork_data()
{
    // Each row names a way of leaving the project: new, open, close, and dropping a file.
    QTest::addColumn<QString>("command");
    QTest::newRow("Neu") << u"Neu"_s;
    QTest::newRow("Öffnen") << u"Öffnen"_s;
    QTest::newRow("Schließen") << u"Schließen"_s;
    QTest::newRow("Ablegen einer Datei") << u"Ablegen"_s;
}

void TestMainWindow::cancelledSaveDialogKeepsTheWork()
{
    QFETCH(QString, command);
    StartedWindow s;
    s.project().fields.clear();
    s.project().settings.edtFormTitel = u"Ungesichert"_s;
    markEdited(s.window);
    s.ui.answers = {QMessageBox::Yes};
    // The empty first name cancels the save dialog that Yes opens. The default project second in
    // the queue would feed an open dialog, which must never be reached.
    s.ui.fileNames = {QString(), defaultProject()};
    if (command == u"Neu") {
        s.window.CmdNew();
    } else if (command == u"Öffnen") {
        s.window.CmdOpen();
    } else if (command == u"Schließen") {
        // close() returns false when the close was refused, and the window stays visible.
        QVERIFY(!s.window.close());
    } else {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(defaultProject())});
        // A drag-enter is sent before the drop, as a real drag would do. The drop is then handled
        // later through the event loop, hence QTRY_VERIFY.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&s.window, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&s.window, &drop);
        QTRY_VERIFY(!s.ui.asked.isEmpty());
    }
    // In every row there was exactly one question and one save dialog, and no open dialog. The
    // edits and the change mark survive.
    QCOMPARE(s.ui.asked.size(), 1);
    QCOMPARE(s.ui.fileDialogs.size(), 1);
    QVERIFY(s.ui.fileDialogs[0].save);
    QVERIFY(s.window.isVisible());
    QCOMPARE(s.project().settings.edtFormTitel, u"Ungesichert"_s);
    QVERIFY(s.project().fields.empty());
    QVERIFY(s.window.isWindowModified());
}

// The title carries the change mark exactly while the project differs from
// its file, and only then does leaving it ask.
void TestMainWindow::changeMarkFollowsTheFile()
{
    StartedWindow s;
    QVERIFY(!s.window.HasUnsavedChanges());
    // Nothing was changed, so close() succeeds at once. show() brings the closed window back for
    // the rest of the test.
    QVERIFY(s.window.close()); // nothing changed: no question
    QVERIFY(s.ui.asked.isEmpty());
    s.window.show();

    auto* title = s.window.findChild<QLineEdit*>(u"edtFormTitel"_s);
    const QString original = title->text();
    // Tab 2 is selected before typing, and end(false) moves the cursor to the end without
    // selecting. Typed keys therefore land after the existing title.
    s.window.Tabs()->setCurrentIndex(2);
    title->end(false);
    QTest::keyClicks(title, u"X"_s);
    QVERIFY(s.window.isWindowModified());
    // Backspace removes the "X" and restores the original text. The mark is then expected to clear
    // later, not at once.
    QTest::keyClick(title, Qt::Key_Backspace);
    QCOMPARE(title->text(), original);
    // Typed back to the file's state: the mark goes a moment later.
    QTRY_VERIFY(!s.window.isWindowModified());
    QVERIFY(!s.window.HasUnsavedChanges());

    QTemporaryDir dir;
    const QString path = dir.filePath(u"laden.ovx"_s);
    // Typing " neu" is a real change again. The save that follows clears the mark, and the status
    // bar names the file.
    QTest::keyClicks(title, u" neu"_s);
    QVERIFY(s.window.HasUnsavedChanges());
    s.ui.fileNames = {path};
    s.window.CmdSave();
    QCOMPARE(s.window.windowTitle(), u"laden.ovx[*] – Ordivo"_s);
    QVERIFY(!s.window.isWindowModified());
    QVERIFY(s.window.statusBar()->currentMessage().contains(path));
    s.ui.clear();
    // Right after a save, "Neu" asks nothing and returns to the untitled project.
    s.window.CmdNew();
    QVERIFY(s.ui.asked.isEmpty()); // saved: "Neu" starts at once
    QCOMPARE(s.window.windowTitle(), u"unbenannt.ovx[*] – Ordivo"_s);
}

void TestMainWindow::openByAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opened");
    // "default" is a placeholder that the test resolves to the shipped project. An empty name
    // means a cancelled dialog, and a missing path means a file that is gone by the time it is
    // opened.
    QTest::newRow("no, a project") << int(QMessageBox::No) << u"default"_s << true;
    QTest::newRow("no, cancelled dialog") << int(QMessageBox::No) << QString() << false;
    QTest::newRow("no, file deleted meanwhile")
        << int(QMessageBox::No) << u"/nonexistent/gone.ovx"_s << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << u"default"_s << false;
}

void TestMainWindow::openByAnswer()
{
    QFETCH(int, answer);
    QFETCH(QString, file);
    QFETCH(bool, opened);
    StartedWindow s;
    s.project().fields.clear();
    markEdited(s.window);
    // Fields are cleared and marked as edited, so a question comes first. The expected field count
    // is 0 whenever nothing was opened.
    const QString path = file == u"default"_s ? defaultProject() : file;
    s.ui.answers = {QMessageBox::StandardButton(answer)};
    s.ui.fileNames = {path};
    s.window.CmdOpen();
    QCOMPARE(s.ui.asked[0].title, u"Speichern?"_s);
    QCOMPARE(s.ui.asked[0].text, u"Änderungen an „unbenannt.ovx“ speichern?"_s);
    // Cancel ends the command before any open dialog. Every No row opens exactly one dialog.
    QCOMPARE(s.ui.fileDialogs.size(), answer == QMessageBox::Cancel ? 0 : 1);
    QCOMPARE(s.project().HasFileName, opened);
    QCOMPARE(s.window.StatusText(), opened ? path : u"unbenannt.ovx"_s);
    QCOMPARE(s.window.windowTitle(),
             opened ? u"default.ovx[*] – Ordivo"_s : u"unbenannt.ovx[*] – Ordivo"_s);
    QCOMPARE(int(s.project().fields.size()), opened ? defaultFieldCount() : 0);
}

void TestMainWindow::failedOpenKeepsProjectAndName()
{
    StartedWindow s;
    QTemporaryDir dir;
    const QString mine = dir.filePath(u"mine.ovx"_s);
    // Saving first gives the project a name. The title edit after it is unsaved work, which a
    // failed open must not touch.
    s.ui.fileNames = {mine};
    s.window.CmdSave();
    s.project().settings.edtFormTitel = u"Ungespeichert"_s;
    const size_t fields = s.project().fields.size();
    s.ui.clear();

    // No is queued for the save question, should one come, before the damaged fixture is opened.
    s.ui.answers = {QMessageBox::No};
    s.ui.fileNames = {fixturePath(u"gui/mainwindow-broken.ovx"_s)};
    s.window.CmdOpen();
    QCOMPARE(s.ui.errors.size(), 1);
    QCOMPARE(s.ui.errors[0].errorLine, u"Die Datei „mainwindow-broken.ovx“ ist beschädigt."_s);
    // After the error the old name, the unsaved title and the field count are all kept.
    QCOMPARE(s.window.StatusText(), mine);
    QCOMPARE(s.project().ProjectFileName, mine);
    QCOMPARE(s.project().settings.edtFormTitel, u"Ungespeichert"_s);
    QCOMPARE(s.project().fields.size(), fields);
}

void TestMainWindow::closeByAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveTo");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    // Five rows. An empty saveTo cancels the dialog. "missing-folder/x.ovx" sits in a folder that
    // does not exist, so the write fails and the window stays open.
    QTest::newRow("yes, dialog cancelled") << int(QMessageBox::Yes) << QString() << false << false;
    QTest::newRow("yes, saved") << int(QMessageBox::Yes) << u"saved.ovx"_s << true << true;
    QTest::newRow("yes, write fails")
        << int(QMessageBox::Yes) << u"missing-folder/x.ovx"_s << false << false;
    QTest::newRow("no") << int(QMessageBox::No) << u"saved.ovx"_s << true << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << u"saved.ovx"_s << false << false;
}

void TestMainWindow::closeByAnswer()
{
    QFETCH(int, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    QTemporaryDir dir;
    TfrmMain window;
    window.show();
    window.Project().settings.edtFormTitel = u"Geändert"_s;
    markEdited(window);
    // saveTo is relative to the temporary directory. Whatever the answer, only saved.ovx is
    // checked for existence.
    const QString path = saveTo.isEmpty() ? QString() : dir.filePath(saveTo);
    ui.answers = {QMessageBox::StandardButton(answer)};
    ui.fileNames = {path};
    QCOMPARE(window.close(), closes);
    QCOMPARE(window.isVisible(), !closes);
    QCOMPARE(ui.asked[0].title, u"Speichern?"_s);
    QCOMPARE(ui.asked[0].text, u"Änderungen an „unbenannt.ovx“ speichern?"_s);
    QCOMPARE(QFileInfo::exists(dir.filePath(u"saved.ovx"_s)), written);
    // A window left open is closed with No, so the test ends with it shut and no save question
    // unanswered.
    if (!closes) {
        ui.answers = {QMessageBox::No};
        QVERIFY(window.close());
    }
}

// The last eight projects, newest first and each once, in the file menu
// and in ProgramSettings.ini, so the next run offers them too.
void TestMainWindow::recentProjectsAreKept()
{
    QTemporaryDir dir;
    QStringList files;
    // Ten copies of the default project, p0 to p9, so every open succeeds and asks nothing.
    for (int i = 0; i < 10; ++i) {
        files.append(dir.filePath(u"p%1.ovx"_s.arg(i)));
        QVERIFY(QFile::copy(defaultProject(), files.last()));
    }
    // Worked order: opening p0…p9 keeps the newest eight, p9 down to p2. Reopening p3 moves it to
    // the top, which gives p3, p9, p8, p7, p6, p5, p4, p2.
    const QStringList expected = {files[3], files[9], files[8], files[7],
                                  files[6], files[5], files[4], files[2]};
    TemporaryConfigDir config;
    {
        ScriptedInteraction ui;
        TfrmMain window;
        window.show();
        QVERIFY(recentEntries(window).isEmpty());
        // With no entries the menu itself is disabled.
        QVERIFY(!window.RecentMenu()->isEnabled());
        for (const QString& file : files) {
            ui.fileNames = {file};
            window.CmdOpen();
        }
        // Opened again, a project moves to the top instead of showing twice.
        ui.fileNames = {files[3]};
        window.CmdOpen();
        QCOMPARE(recentEntries(window), expected);
        QVERIFY(window.RecentMenu()->isEnabled());
        QVERIFY(window.RecentMenu()->actions().constFirst()->text().startsWith(u"&1 "_s));
        QVERIFY(ui.asked.isEmpty());

        // A project saved under a new name is one the user will look for.
        const QString saved = dir.filePath(u"neu.ovx"_s);
        ui.fileNames = {saved};
        window.CmdSaveAs();
        QCOMPARE(recentEntries(window).constFirst(), saved);
        // Save As puts neu.ovx first, pushes the rest down one place and drops p2 as the ninth
        // entry.
        QCOMPARE(recentEntries(window).mid(1), expected.mid(0, 7));
        ui.answers = {QMessageBox::No};
        window.close();
    }
    // Deleting p9 before the next window lets the test see how a missing file is listed.
    QVERIFY(QFile::remove(files[9]));
    TProgramSettings::FreeInstance(); // as at the next start of the program

    ScriptedInteraction ui;
    TfrmMain window;
    window.show();
    QList<bool> enabled;
    const QStringList kept = recentEntries(window, &enabled);
    // The reloaded list holds MaxRecentProjects entries. The eight enabled flags below show that
    // this limit is eight.
    QCOMPARE(kept.size(), TProgramSettings::MaxRecentProjects);
    QCOMPARE(kept.mid(1), expected.mid(0, 7));
    // The deleted project is still named, but cannot be chosen.
    QCOMPARE(enabled, QList<bool>({true, true, false, true, true, true, true, true}));
    // The stored language setting survives the reload as well.
    QCOMPARE(TProgramSettings::GetInstance().GetLanguage(), u"Deutsch"_s);

    // Choosing one opens it the way "Öffnen" does, after the same question.
    window.Project().fields.clear();
    markEdited(window);
    ui.answers = {QMessageBox::No};
    // Entry 6 is p5, so choosing it asks the save question once, opens p5 without a file dialog,
    // and moves p5 to the top.
    window.RecentMenu()->actions().at(6)->trigger();
    QCOMPARE(ui.asked.size(), 1);
    QCOMPARE(ui.asked[0].text, u"Änderungen an „unbenannt.ovx“ speichern?"_s);
    QCOMPARE(window.Project().ProjectFileName, files[5]);
    QCOMPARE(int(window.Project().fields.size()), defaultFieldCount());
    QCOMPARE(recentEntries(window).constFirst(), files[5]);
    QVERIFY(ui.fileDialogs.isEmpty());

    // "Abbrechen" on the question opens nothing.
    window.Project().fields.clear();
    markEdited(window);
    ui.clear();
    ui.answers = {QMessageBox::Cancel};
    // Entry 1 is now the old first entry. Cancel leaves p5 open and the emptied field list
    // unchanged.
    window.RecentMenu()->actions().at(1)->trigger();
    QCOMPARE(window.Project().ProjectFileName, files[5]);
    QVERIFY(window.Project().fields.empty());
    ui.answers = {QMessageBox::No};
    window.close();
}

// The real file dialogs: they start in the folder last used, in this run or
// the one before, and a project name typed without extension gets ".ovx".
void TestMainWindow::fileDialogsKeepTheFolderAndAddTheExtension()
{
    TemporaryConfigDir config;
    QTemporaryDir dir;
    // The canonical path keeps the comparison stable when the temporary folder is reached through
    // a symbolic link.
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QString filter = u"Ordivo Datei (*.ovx);;Alle Dateien (*)"_s;
    DesktopInteraction desktop;

    // The callback runs when a modal file dialog appears. It picks the folder and types "kunde"
    // with no extension.
    auto typed = whenModal<QFileDialog>([&](QFileDialog& dialog) {
        dialog.setDirectory(folder);
        dialog.selectFile(u"kunde"_s);
        // The cast reaches accept through QDialog's public declaration. Because accept is virtual,
        // the file dialog's own accept still runs and adds the default suffix.
        static_cast<QDialog&>(dialog).accept(); // as the dialog's own button does
    });
    const QString saved =
        desktop.saveFileName(nullptr, u"Speichern unter"_s, filter, u"formular.ovx"_s, u"ovx"_s);
    // Dereferencing the result confirms that the callback actually ran.
    QVERIFY(*typed);
    QCOMPARE(saved, folder + u"/kunde.ovx"_s);

    TProgramSettings::FreeInstance(); // the next run
    QString startFolder;
    QString suffix;
    // The open dialog is inspected and then rejected, so openFileName returns an empty string. It
    // still started in the folder saved before the settings were reloaded.
    auto opened = whenModal<QFileDialog>([&](QFileDialog& dialog) {
        startFolder = dialog.directory().absolutePath();
        suffix = dialog.defaultSuffix();
        dialog.reject();
    });
    QVERIFY(desktop.openFileName(nullptr, u"Öffnen"_s, filter, u"ovx"_s).isEmpty());
    QVERIFY(*opened);
    QCOMPARE(startFolder, folder);
    QCOMPARE(suffix, u"ovx"_s);
}

// Only the tab "HTML-Code" shows the page, so only reaching it makes the
// page anew; the other tabs change at once even on a large project.
void TestMainWindow::tabChangeRegeneratesTheSource()
{
    StartedWindow s;
    // Text set by hand in the source view shows whether a tab change regenerated it.
    s.window.SourceView()->setText(u"von Hand"_s);
    s.project().settings.edtFormTitel = u"Frisch erzeugt für 😀"_s;
    // Tab 1 leaves the stale text alone. Tab 6, the page view, rebuilds it with the current title,
    // including a character outside the Basic Multilingual Plane.
    s.window.Tabs()->setCurrentIndex(1);
    QCOMPARE(s.window.SourceView()->text(), u"von Hand"_s);
    s.window.Tabs()->setCurrentIndex(6);
    const QString source = s.window.SourceView()->text();
    QVERIFY(source.contains(u"Frisch erzeugt für 😀"_s));
    QVERIFY(source.startsWith(u"<"_s));
    QVERIFY(source.contains(u"</html>"_s));
    // The source view's edge marker is checked at column 300.
    QCOMPARE(s.window.SourceView()->edgeColumn(), 300);
}

void TestMainWindow::copySourcePutsThePageOnTheClipboard()
{
    StartedWindow s;
    s.project().fields.clear();
    // The stale text and the emptied field list show that copying builds the page anew. The
    // clipboard then matches the refreshed view and still contains "chkFormular".
    s.window.SourceView()->setText(u"veraltet"_s);
    s.window.CmdCopySource();
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.contains(u"</html>"_s));
    QVERIFY(copied.contains(u"chkFormular"_s));
    QCOMPARE(copied, s.window.SourceView()->text());
    // Copying reports itself with one information message.
    QCOMPARE(s.ui.asked.size(), 1);
    QCOMPARE(s.ui.asked[0].title, u"Quelltext kopiert"_s);
    QCOMPARE(s.ui.asked[0].text, u"Quelltext wurde in die Zwischenablage kopiert."_s);
}

void TestMainWindow::dropLoadsTheFirstFileOnly()
{
    StartedWindow s;
    s.project().fields.clear();
    markEdited(s.window);
    QTemporaryDir dir;
    const QString first = dir.filePath(u"first.ovx"_s);
    QVERIFY(QFile::copy(defaultProject(), first));
    QMimeData mime;
    // Three URLs: a good copy, a damaged fixture and a missing file. Only the first is loaded, so
    // no error is recorded for the other two.
    mime.setUrls({QUrl::fromLocalFile(first),
                  QUrl::fromLocalFile(fixturePath(u"gui/mainwindow-broken.ovx"_s)),
                  QUrl::fromLocalFile(u"/nonexistent/third.ovx"_s)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&s.window, &enter);
    // The drag-enter must be accepted, or a real drop would never be delivered.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // No answers the save question caused by the emptied field list. It is queued before the drop,
    // because the drop's handling runs through the event loop.
    s.ui.answers = {QMessageBox::No};
    QApplication::sendEvent(&s.window, &drop);
    QTRY_VERIFY(!s.ui.asked.isEmpty());
    QVERIFY(s.ui.errors.isEmpty());
    // The emptied field list is work: the same question as "Öffnen" first.
    QCOMPARE(s.ui.asked.size(), 1);
    QCOMPARE(s.ui.asked[0].text, u"Änderungen an „unbenannt.ovx“ speichern?"_s);
    QCOMPARE(s.window.StatusText(), first);
    QVERIFY(s.project().HasFileName);
    QCOMPARE(int(s.project().fields.size()), defaultFieldCount());
}

void TestMainWindow::exportWritesThePageInTheProjectEncoding()
{
    StartedWindow s;
    useOwnFormMailer(s.project());
    QTemporaryDir dir;
    const QString path = dir.filePath(u"seite.htm"_s);
    // No file name is queued, so nothing is written. The dialog still proposes "formular.htm" with
    // suffix "htm".
    s.window.CmdExportHtml(); // cancelled
    QCOMPARE(s.ui.fileDialogs[0].proposedName, u"formular.htm"_s);
    QCOMPARE(s.ui.fileDialogs[0].defaultSuffix, u"htm"_s);
    QVERIFY(QDir(dir.path()).isEmpty());

    // In windows-1252 the umlaut is written into the file as an HTML entity, while the source view
    // keeps the character itself.
    s.project().settings.encoding = u"windows-1252"_s;
    s.project().settings.edtFormTitel = u"Bestellung für Müller"_s;
    s.ui.fileNames = {path};
    s.window.CmdExportHtml();
    const QByteArray bytes = readFile(path);
    QVERIFY(bytes.contains("Bestellung f&uuml;r M&uuml;ller"));
    QVERIFY(s.window.SourceView()->text().contains(u"Bestellung für Müller"_s));
    QCOMPARE(s.window.statusBar()->currentMessage(),
             u"Exportiert: "_s + QDir::toNativeSeparators(path));

    // The next export of this project proposes that file, also after the
    // project was saved and opened again; a folder that is gone leaves the name.
    QVERIFY(s.window.isWindowModified());
    s.ui.fileNames = {dir.filePath(u"baeckerei.ovx"_s)};
    s.window.CmdSave();
    // The project is saved and reopened to show that the export name is stored in the project
    // file.
    QVERIFY(s.window.OpenProjectFile(dir.filePath(u"baeckerei.ovx"_s)));
    s.ui.clear();
    s.window.CmdExportHtml();
    QCOMPARE(s.ui.fileDialogs[0].proposedName, path);
    // A stored export path in a missing folder falls back to proposing just its file name.
    s.project().settings.HTMLExportFileName = u"/nicht/mehr/da/seite.htm"_s;
    s.window.CmdExportHtml();
    QCOMPARE(s.ui.fileDialogs[1].proposedName, u"seite.htm"_s);
}

void TestMainWindow::exportOfAForeignTemplateAsksFirst_data()
{
    // Layout 0 is the standard form and layout 1 the other kind. A warning is expected only when
    // the own template belongs to the other kind.
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("ownTemplate");
    QTest::addColumn<bool>("warned");
    // The shipped templates, so that the layout is the only thing amiss.
    const QString bootstrap = TZqPlatform::LoadProgramFile(u"template_bootstrap.htm"_s);
    const QString plain = TZqPlatform::LoadProgramFile(u"template.htm"_s);
    QTest::newRow("standard, no own template") << 0 << QString() << false;
    QTest::newRow("standard, own standard template") << 0 << plain << false;
    QTest::newRow("standard, own Bootstrap template") << 0 << bootstrap << true;
    QTest::newRow("Bootstrap, own Bootstrap template") << 1 << bootstrap << false;
    QTest::newRow("Bootstrap, own standard template") << 1 << plain << true;
}

void TestMainWindow::exportOfAForeignTemplateAsksFirst()
{
    QFETCH(int, layout);
    QFETCH(QString, ownTemplate);
    QFETCH(bool, warned);
    StartedWindow s;
    useOwnFormMailer(s.project());
    s.project().settings.ComboFormType = layout;
    s.project().settings.HtmlTemplate = ownTemplate;
    s.ui.answers = {QMessageBox::No};
    // No declines the warning when one comes. In that case the export stops before its file
    // dialog.
    s.window.CmdExportHtml();
    QCOMPARE(s.ui.asked.size(), warned ? 1 : 0);
    // Declined, the export stops before its file dialog.
    QCOMPARE(s.ui.fileDialogs.size(), warned ? 0 : 1);
    if (warned) {
        QCOMPARE(s.ui.asked[0].icon, QMessageBox::Warning);
        QCOMPARE(s.ui.asked[0].defaultButton, QMessageBox::No);
        // The warning names the template kind that does not fit the chosen layout.
        QVERIFY2(
            s.ui.asked[0].text.contains(layout ? u"Standard-Vorlage"_s : u"Bootstrap-Vorlage"_s),
            qPrintable(s.ui.asked[0].text));
    }
}

void TestMainWindow::damagedProjectOffersWhatWasRead_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Ja") << int(QMessageBox::Yes);
    QTest::newRow("Nein") << int(QMessageBox::No);
}

void TestMainWindow::damagedProjectOffersWhatWasRead()
{
    QFETCH(int, answer);
    StartedWindow s;
    QTemporaryDir dir;
    const QString mine = dir.filePath(u"mine.ovx"_s);
    // Saving first gives a named baseline, which the No answer must keep.
    s.ui.fileNames = {mine};
    s.window.CmdSave();
    const size_t fields = s.project().fields.size();
    s.ui.clear();

    const QString damaged = fixturePath(u"gui/mainwindow-damaged.ovx"_s);
    s.ui.answers = {QMessageBox::StandardButton(answer)};
    s.ui.fileNames = {damaged};
    // Opening the damaged file records one error and then asks whether to take what could be read,
    // with No as the default.
    s.window.CmdOpen();
    QCOMPARE(s.ui.errors.size(), 1);
    QCOMPARE(s.ui.asked.size(), 1);
    QCOMPARE(s.ui.asked[0].title, u"Beschädigtes Projekt"_s);
    // What was left out is listed; every entry after it is still read.
    QVERIFY2(s.ui.asked[0].text.contains(
                 u"• Feld 2 („plz“): das Element „pflicht“ hat den ungültigen Wert „vielleicht“ – "
                 u"nicht übernommen"_s),
             qPrintable(s.ui.asked[0].text));
    QCOMPARE(s.ui.asked[0].defaultButton, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        // Yes takes the partial project: two fields, the second named "ort", untitled and marked
        // modified, so no save can overwrite the damaged file.
        QCOMPARE(s.project().settings.edtFormTitel, u"Teilweise lesbar"_s);
        QCOMPARE(s.project().fields.size(), size_t(2));
        QCOMPARE(s.project().fields[1]->name, u"ort"_s);
        QVERIFY(!s.project().HasFileName);
        QCOMPARE(s.window.StatusText(), u"unbenannt.ovx"_s);
        QVERIFY(s.window.isWindowModified());
        // Saving asks for a new name: the damaged file stays as it is.
        const QByteArray before = readFile(damaged);
        s.ui.clear();
        s.window.CmdSave();
        QCOMPARE(s.ui.fileDialogs.size(), 1);
        QCOMPARE(readFile(damaged), before);
    } else {
        // No keeps the earlier project, its name and its clean state.
        QCOMPARE(s.project().ProjectFileName, mine);
        QCOMPARE(s.project().fields.size(), fields);
        QVERIFY(!s.window.isWindowModified());
    }
}

// Another program wrote the file since it was opened or saved: "Speichern"
// asks before it overwrites that work, "Nein" the default, and offers to
// save under another name.
void TestMainWindow::saveAsksWhenTheFileChangedMeanwhile_data()
{
    // No cancels, Yes overwrites, and Save offers Save As.
    QTest::addColumn<int>("answer");
    QTest::newRow("Nein") << int(QMessageBox::No);
    QTest::newRow("Ja") << int(QMessageBox::Yes);
    QTest::newRow("Speichern unter…") << int(QMessageBox::Save);
}

void TestMainWindow::saveAsksWhenTheFileChangedMeanwhile()
{
    QFETCH(int, answer);
    StartedWindow s;
    QTemporaryDir dir;
    const QString mine = dir.filePath(u"mine.ovx"_s);
    const QString other = dir.filePath(u"other.ovx"_s);
    s.ui.fileNames = {mine};
    s.window.CmdSave();
    // Reopening the saved file sets the on-disk state that later saves are compared against.
    QVERIFY(s.window.OpenProjectFile(mine));

    // Unchanged on disk: saved without a question.
    s.ui.clear();
    s.window.CmdSave();
    QCOMPARE(s.ui.asked.size(), 0);

    // Another Ordivo saves the project with a title of its own.
    OrderFormProject theirs;
    QVERIFY(LoadProject(theirs, mine));
    theirs.settings.edtFormTitel += u" von nebenan"_s;
    // Another writer changes the file behind the window's back.
    SaveProject(theirs, mine);
    const QByteArray written = readFile(mine);

    s.ui.clear();
    s.ui.answers = {QMessageBox::StandardButton(answer)};
    s.ui.fileNames = {other};
    // The other file name is queued for the Save As branch. In the other rows it stays unused.
    s.window.CmdSave();
    QCOMPARE(s.ui.asked.size(), 1);
    QCOMPARE(s.ui.asked[0].text, u"Die Datei wurde inzwischen von einem anderen Programm "
                                 u"geändert. Trotzdem speichern?"_s);
    QCOMPARE(s.ui.asked[0].defaultButton, QMessageBox::No);
    QCOMPARE(s.ui.asked[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Save);
    if (answer == QMessageBox::No) {
        // No leaves the other writer's bytes in place and opens no dialog.
        QCOMPARE(readFile(mine), written);
        QCOMPARE(s.ui.fileDialogs.size(), 0);
    } else if (answer == QMessageBox::Yes) {
        // Yes writes this project's bytes. The following save then sees no change on disk and asks
        // nothing.
        QCOMPARE(readFile(mine), ProjectBytes(s.project()));
        // Saved now: the next save asks nothing.
        s.ui.clear();
        s.window.CmdSave();
        QCOMPARE(s.ui.asked.size(), 0);
    } else {
        // Save writes to other.ovx instead, leaves mine.ovx as the other writer saved it, and
        // moves the project to the new name.
        QCOMPARE(readFile(mine), written);
        QCOMPARE(s.ui.fileDialogs.size(), 1);
        QCOMPARE(readFile(other), ProjectBytes(s.project()));
        QCOMPARE(s.project().ProjectFileName, other);
    }
}

void TestMainWindow::sourceViewIsReadOnly()
{
    StartedWindow s;
    // The page view is shown first, so the typed keys are sent to the view that holds the
    // generated page. The text must come out unchanged.
    s.window.Tabs()->setCurrentIndex(6);
    const QString page = s.window.SourceView()->text();
    s.window.SourceView()->setFocus();
    QTest::keyClicks(s.window.SourceView(), u"xyz"_s);
    QCOMPARE(s.window.SourceView()->text(), page);
}

void TestMainWindow::exportFormMailerAsksBeforeReplacingTheConfiguration()
{
    StartedWindow s;
    QAction* command = s.window.findChild<QAction*>(u"actExportFormMailer"_s);
    QVERIFY(command);
    QCOMPARE(command->text(), u"FormMailer-Paket exportieren…"_s);
    const QMenu* menu = nullptr;
    // The command must sit in the menu labelled "Export".
    for (QAction* entry : s.window.menuBar()->actions())
        if (entry->text() == u"Export"_s)
            menu = entry->menu();
    QVERIFY(menu && menu->actions().contains(command));

    QTemporaryDir root;
    const QString projectFile = root.filePath(u"laden.ovx"_s);
    // A named project makes the dialog propose a "formmailer" folder beside the project file.
    s.project().ProjectFileName = projectFile;
    s.project().HasFileName = true;
    command->trigger(); // cancelled
    QCOMPARE(s.ui.fileDialogs.size(), 1);
    // A new folder beside the project.
    QCOMPARE(s.ui.fileDialogs[0].proposedName, root.filePath(u"formmailer"_s));

    const QString dir = root.filePath(u"formmailer"_s);
    s.project().settings.edtEMail = u"laden@example.com"_s;
    s.ui.fileNames = {dir};
    // The queued password is stored only as a hash. The config file gets a hash entry and never
    // the typed text.
    s.ui.passwords = {u"Geheim 2026"_s};
    command->trigger();
    const QString config = dir + u"/formmail-config.php"_s;
    const QString data = dir + u"/formmail-daten.php"_s;
    QVERIFY(readFile(data).contains("'laden@example.com'"));
    QVERIFY(readFile(config).contains("'passwort_hash' => '$2y$10$"));
    QVERIFY(!readFile(config).contains("Geheim 2026"));
    QVERIFY(QFile::exists(dir + u"/formmail.php"_s));
    QCOMPARE(s.ui.passwordPrompts.size(), 1);
    QCOMPARE(s.ui.asked.size(), 1);
    QVERIFY(s.ui.asked.last().text.contains(QDir::toNativeSeparators(dir)));
    QCOMPARE(s.window.statusBar()->currentMessage(),
             u"FormMailer-Paket exportiert: "_s + QDir::toNativeSeparators(dir));
    // The chosen folder is remembered per project file, and the next export proposes it.
    QCOMPARE(TProgramSettings::GetInstance().PackageFolder(projectFile), dir);

    // An owner's edits stay unless the question is answered with yes; the
    // page's data are written all the same.
    const QByteArray edited = "<?php return ['von Hand' => true];\n";
    // Hand edits to the config file take the place of the generated one.
    QVERIFY(writeFile(config, edited));
    s.project().settings.edtEMail = u"neu@example.com"_s;
    s.ui.clear();
    s.ui.fileNames = {dir};
    s.ui.answers = {QMessageBox::No};
    // An empty password is queued. It is used only if the config file is rewritten, which the
    // later Yes shows as an empty hash.
    s.ui.passwords = {QString()};
    command->trigger();
    QCOMPARE(s.ui.fileDialogs[0].proposedName, dir);
    // No keeps the edited config, yet the data file is rewritten with the new address.
    QCOMPARE(readFile(config), edited);
    QVERIFY(readFile(data).contains("'neu@example.com'"));
    QVERIFY(s.ui.asked[0].text.contains(u"formmail-config.php"_s));
    QCOMPARE(s.ui.asked[0].defaultButton, QMessageBox::No);

    s.ui.fileNames = {dir};
    s.ui.answers = {QMessageBox::Yes};
    s.ui.passwords = {QString()};
    command->trigger();
    QVERIFY(readFile(config).contains("'passwort_hash' => ''"));

    // A cancelled password question writes nothing.
    QVERIFY(writeFile(config, edited));
    s.ui.fileNames = {dir};
    s.ui.answers = {QMessageBox::Yes};
    command->trigger();
    QCOMPARE(readFile(config), edited);
    QVERIFY(s.ui.errors.isEmpty());
}

// The owner's web folder is asked about by its files, "Nein" first.
void TestMainWindow::exportFormMailerKeepsOutOfForeignFolders()
{
    StartedWindow s;
    QTemporaryDir dir;
    // The target folder already holds site files. The question lists them in sorted order, and No
    // writes nothing and asks no password.
    QVERIFY(writeFile(dir.filePath(u"index.html"_s), "<p>Laden</p>\n"));
    QVERIFY(writeFile(dir.filePath(u".htaccess"_s), "RewriteEngine On\n"));
    s.ui.fileNames = {dir.path()};
    s.ui.answers = {QMessageBox::No};
    s.window.CmdExportFormMailer();
    QCOMPARE(s.ui.asked.size(), 1);
    QCOMPARE(s.ui.asked[0].icon, QMessageBox::Warning);
    QCOMPARE(s.ui.asked[0].defaultButton, QMessageBox::No);
    QVERIFY2(s.ui.asked[0].text.contains(u".htaccess, index.html"_s),
             qPrintable(s.ui.asked[0].text));
    QCOMPARE(s.ui.passwordPrompts.size(), 0);
    QVERIFY(!QFile::exists(dir.filePath(u"formmail.php"_s)));
    QCOMPARE(readFile(dir.filePath(u".htaccess"_s)), "RewriteEngine On\n"_ba);

    s.ui.clear();
    s.ui.fileNames = {dir.path()};
    s.ui.answers = {QMessageBox::Yes};
    s.ui.passwords = {QString()};
    // Yes writes the package with its marker file and leaves the existing page unchanged.
    s.window.CmdExportFormMailer();
    QVERIFY(QFile::exists(dir.filePath(u"formmail-daten.php"_s)));
    QVERIFY(QFile::exists(dir.filePath(u".ordivo-formmailer"_s)));
    QCOMPARE(readFile(dir.filePath(u"index.html"_s)), "<p>Laden</p>\n"_ba);
}

// After the page changed, the check before publishing says so and the page's
// export offers to bring the package's data up to date.
void TestMainWindow::pageExportOffersToUpdateThePackage()
{
    StartedWindow s;
    useOwnFormMailer(s.project());
    QTemporaryDir root;
    s.project().ProjectFileName = root.filePath(u"laden.ovx"_s);
    s.project().HasFileName = true;
    const QString dir = root.filePath(u"formmailer"_s);
    s.ui.fileNames = {dir};
    s.ui.passwords = {QString()};
    // The package written here holds a fingerprint of the current page.
    s.window.CmdExportFormMailer();
    const QString data = dir + u"/formmail-daten.php"_s;
    const QByteArray written = readFile(data);
    QVERIFY(written.contains("'fingerprint'"));

    // The same project: nothing to offer.
    const QString page = root.filePath(u"seite.htm"_s);
    s.ui.clear();
    s.ui.fileNames = {page};
    // The page still matches the package, so its export asks nothing.
    s.window.CmdExportHtml();
    QVERIFY(QFile::exists(page));
    QCOMPARE(s.ui.asked.size(), 0);

    // Changing the first article's price makes the page differ from the package. The check then
    // lists exactly one warning about it.
    s.project().GetArticles().front()->preis += 1;
    s.window.CmdCheck();
    QTreeWidget* list = s.window.Checks()->FindingList();
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), u"Warnung"_s);
    QVERIFY2(list->topLevelItem(0)->text(2).contains(u"FormMailer-Paket"_s),
             qPrintable(list->topLevelItem(0)->text(2)));
    // No comes first and leaves the data file unchanged, then Yes rewrites it. Both answers still
    // export the page, and the question defaults to Yes.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        s.ui.clear();
        s.ui.fileNames = {page};
        s.ui.answers = {answer};
        s.window.CmdExportHtml();
        QCOMPARE(s.ui.asked.size(), 1);
        QVERIFY2(s.ui.asked[0].text.contains(u"formmail-daten.php"_s),
                 qPrintable(s.ui.asked[0].text));
        QCOMPARE(s.ui.asked[0].defaultButton, QMessageBox::Yes);
        QCOMPARE(readFile(data) == written, answer == QMessageBox::No);
    }
    const QByteArray fingerprint = "name=\"bestell_fingerprint\" value=\"";
    const QByteArray html = readFile(page);
    // The offset points just past the hidden field's value="…", and the next 32 bytes are the
    // fingerprint. The final data file must carry the same value.
    const qsizetype at = html.indexOf(fingerprint) + fingerprint.size();
    QVERIFY(readFile(data).contains("'fingerprint' => '" + html.mid(at, 32) + "'"));
    QCOMPARE(s.window.statusBar()->currentMessage(),
             u"FormMailer-Daten aktualisiert: "_s + QDir::toNativeSeparators(dir));
}

// A wrong key would make every scrambled value unreadable on the server: the
// export says so and writes nothing.
void TestMainWindow::unusableScrambleKeyIsReported()
{
    StartedWindow s;
    // The configured key is not usable, so the export must refuse.
    QVERIFY(writeFile(TZqPlatform::GetConfigFile(u"formmailer.ini"_s),
                      "[FormMailer]\nScrambleKey=0x5G\n"));
    QTemporaryDir dir;
    const QString path = dir.filePath(u"seite.htm"_s);
    useOwnFormMailer(s.project());
    s.ui.fileNames = {path};
    // The check before publishing names the key first; exporting anyway
    // still stops at it.
    s.ui.answers = {QMessageBox::Yes};
    s.window.CmdExportHtml();
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(s.ui.asked.size(), 2);
    QCOMPARE(s.ui.asked[0].icon, QMessageBox::Warning);
    QCOMPARE(s.ui.asked[1].icon, QMessageBox::Critical);
    // Both messages name the setting and quote the configured value.
    for (const auto& question : s.ui.asked)
        QVERIFY2(question.text.contains(u"ScrambleKey"_s) && question.text.contains(u"„0x5G“"_s),
                 qPrintable(question.text));
}

void TestMainWindow::previewWritesIntoAPrivateDirectory()
{
    StartedWindow s;
    useOwnFormMailer(s.project());
    s.project().settings.edtFormTitel = u"Vorschau-Titel"_s;
    s.window.CmdPreview();
    // The preview file sits in its own folder below the temporary directory, not directly inside
    // it.
    const QString path = s.window.PreviewFile();
    QCOMPARE(QFileInfo(path).fileName(), u"tempzqform.htm"_s);
    QVERIFY(path != TZqPlatform::GetTempDir() + u"tempzqform.htm"_s);
    // That folder grants no read or write permission to group or others.
    QCOMPARE(QFileInfo(QFileInfo(path).absolutePath()).permissions() &
                 (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
             QFile::Permissions());
    QVERIFY(readFile(path).contains("Vorschau-Titel"));
    // The browser is asked to open exactly that file.
    QCOMPARE(s.ui.opened, QList<QUrl>{QUrl::fromLocalFile(path)});

    // A second preview replaces the first page.
    s.project().settings.edtFormTitel = u"Zweite Vorschau"_s;
    // A second preview overwrites the same path, so no text from the first page remains.
    s.window.CmdPreview();
    QVERIFY(readFile(path).contains("Zweite Vorschau"));
    QVERIFY(!readFile(path).contains("Vorschau-Titel"));
}

void TestMainWindow::helpOpensTheOnlineHelp()
{
    StartedWindow s;
    s.window.CmdHelp();
    // Help opens exactly one URL, and the test checks how it ends.
    QCOMPARE(s.ui.opened.size(), 1);
    QVERIFY(s.ui.opened[0].toString().endsWith(u"_win/"_s));
}

// QTEST_MAIN creates the application object and runs every test slot. The moc include is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
