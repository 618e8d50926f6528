/*
 * Drives the form-mailer library dialog, its link editor and the main window's form-mailer command
 * through scripted user input, then checks the rows shown, the questions asked and the library
 * file's bytes on disk. Every test first creates a TemporaryConfigDir and a ScriptedInteraction,
 * which records each message box with its buttons and answers it from `answers`, and also records
 * opened URLs. Most tests copy a fixture library into place and open TfrmFormMailerTemplates on
 * it. Answers must be set before the action that asks. A modal dialog is handled by a zero-delay
 * timer armed before the command that opens it, so the timer runs inside that dialog's modal loop.
 */
#include "app/mainwindow.h"
#include "app/settingspages.h"
#include "dialogs/formmailertemplates.h"
#include "dialogs/formmaillinkedit.h"
#include "guitestsupport.h"
#include "project/formmailerlibrary.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <pugixml.hpp>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The addresses of tests/fixtures/gui/setdlg-formmailers.xml.
const QStringList kFixtureLinks = {
    u"https://www.example.com/cgi-bin/formmail.php"_s,
    u"https://shop.example.org/bestellung/formmail.php?kunde=m&ü=1"_s,
    QString(),
};

// Every test calls this only after its TemporaryConfigDir exists; the tests compare the bytes at
// this path before and after closing to tell whether anything was saved.
QString libraryPath()
{
    return TFormMailerManager::GetFileName();
}

// Copies the fixture's bytes from the gui fixtures folder over the library path; callers wrap the
// result in QVERIFY so a failed copy ends the test at once.
bool installLibrary(const QString& fixture)
{
    return writeFile(libraryPath(), readFile(fixturePath(u"gui/"_s + fixture)));
}

// The messages (boxes with only "OK") the user was shown.
QStringList messages(const ScriptedInteraction& ui)
{
    // Only boxes whose buttons are exactly Ok count, so the "save changes?" question with Yes, No
    // and Cancel, or the delete question, is never returned here.
    QStringList texts;
    for (const auto& asked : ui.asked) {
        if (asked.buttons == QMessageBox::Ok)
            texts.append(asked.text);
    }
    return texts;
}

// Compared against QStringLists that hold null strings: QString() equals an empty QString, so a
// row with an empty address matches either.
QStringList rows(const TfrmFormMailerTemplates& dialog)
{
    return dialog.Links();
}

// A negative row clears the selection so Bearbeiten and delete have nothing to act on; otherwise
// making the item current also selects it.
void selectRow(TfrmFormMailerTemplates& dialog, int row)
{
    QTreeWidget* list = dialog.LinkList();
    if (row < 0)
        list->clearSelection();
    else
        list->setCurrentItem(list->topLevelItem(row));
}

// What the link dialog showed, and how it was ended: with Enter after typing
// `typed` over the address (null: nothing typed), or with "Abbrechen".
struct LinkEditScript
{
    // `typed` null means the shown text is left as it is, while an empty non-null string clears
    // the field; the tests rely on that difference.
    explicit LinkEditScript(const QString& typed, bool confirm = true)
        : typed(typed), confirm(confirm)
    {
    }

    QString typed;
    bool confirm = true;
    // Set by answerLinkEdit only when the link dialog was really found.
    bool seen = false;
    // The address the field held when the dialog opened, before anything was typed.
    QString shown;
};

// Acts on the link dialog as soon as the next modal loop runs; any other
// modal dialog is ended unseen so the test cannot hang.
void answerLinkEdit(LinkEditScript& script)
{
    // Reset so a result from an earlier use of the same script cannot pass a check.
    script.seen = false;
    // A zero timer only fires once an event loop runs, here the exec() of the dialog the next
    // command opens. `script` is captured by reference, so the caller must let the timer fire,
    // directly or through qWait(0), before the script goes out of scope.
    QTimer::singleShot(0, [&script] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<TfrmFormMailLinkEdit*>(modal);
        // No link dialog is open: a different modal dialog is rejected, and with no modal widget
        // at all the timer does nothing.
        if (!dialog) {
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->done(QDialog::Rejected);
            return;
        }
        script.seen = true;
        auto* edit = dialog->findChild<QLineEdit*>(u"edtFormmailLink"_s);
        script.shown = edit->text();
        // selectAll() followed by insert() replaces the whole text; with an empty `typed` this
        // leaves the field empty.
        if (!script.typed.isNull()) {
            edit->selectAll();
            edit->insert(script.typed);
        }
        if (script.confirm)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"Abbrechen"_s), Qt::LeftButton);
        // If neither Enter nor "Abbrechen" ended the dialog, it is rejected so exec() returns and
        // the test cannot block.
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
}

// Closes the library dialog the way the user chose: "Schließen" from the
// menu, the window's close button, or Escape.
void closeBy(TfrmFormMailerTemplates& dialog, const QString& way)
{
    // A failing QCOMPARE returns only from this helper, but the failure is still recorded for the
    // running test.
    if (way == u"Schließen") {
        QCOMPARE(dialog.findChild<QAction*>(u"actExit"_s)->text(), u"Schließen"_s);
        dialog.findChild<QAction*>(u"actExit"_s)->trigger();
    } else if (way == u"Fensterknopf") {
        // close() goes through the same close handling as the window's close button.
        dialog.close();
    } else {
        // Escape in a QDialog calls reject(), the third way of closing.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
}

} // namespace

// Each slot with a _data partner runs once per row that partner adds, fetching the columns with
// QFETCH.
class TestFormMailerDialogs : public QObject
{
    Q_OBJECT

private slots:
    void closingAsksAfterChanges_data();
    void closingAsksAfterChanges();
    void newAndEditUseTheLinkDialog_data();
    void newAndEditUseTheLinkDialog();
    void deleteRemovesTheSelectedRowAtOnce_data();
    void deleteRemovesTheSelectedRowAtOnce();
    void linkTestAddsTheCheckQuery_data();
    void linkTestAddsTheCheckQuery();
    void unreadableLibraryIsNeverWritten_data();
    void unreadableLibraryIsNeverWritten();
    void savingReplacesTheFileWhole_data();
    void savingReplacesTheFileWhole();
    void failedSaveKeepsTheDialogOpen();
    void commandRefreshesTheSuggestionsOnly_data();
    void commandRefreshesTheSuggestionsOnly();
};

// `change` true deletes the first row before closing; the rows without a change expect closing to
// ask nothing, whatever answer is scripted.
void TestFormMailerDialogs::closingAsksAfterChanges_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("change");
    QTest::addColumn<QMessageBox::StandardButton>("answer");

    QTest::newRow("Schließen, Ja") << u"Schließen"_s << true << QMessageBox::Yes;
    QTest::newRow("Escape, Ja") << u"Escape"_s << true << QMessageBox::Yes;
    QTest::newRow("Fensterknopf, Nein") << u"Fensterknopf"_s << true << QMessageBox::No;
    QTest::newRow("Schließen, Abbrechen") << u"Schließen"_s << true << QMessageBox::Cancel;
    QTest::newRow("Escape, Abbrechen") << u"Escape"_s << true << QMessageBox::Cancel;
    QTest::newRow("nothing changed, Fensterknopf") << u"Fensterknopf"_s << false << QMessageBox::Yes;
    QTest::newRow("nothing changed, Escape") << u"Escape"_s << false << QMessageBox::Yes;
}

void TestFormMailerDialogs::closingAsksAfterChanges()
{
    QFETCH(QString, way);
    QFETCH(bool, change);
    QFETCH(QMessageBox::StandardButton, answer);

    TemporaryConfigDir config;
    ScriptedInteraction ui;
    QVERIFY(installLibrary(u"setdlg-formmailers.xml"_s));
    // Kept to prove that closing without "Ja" leaves the file byte for byte as it was.
    const QByteArray fileBefore = readFile(libraryPath());

    TfrmFormMailerTemplates dialog(nullptr);
    dialog.show();
    QCOMPARE(rows(dialog), kFixtureLinks);
    QStringList expected = kFixtureLinks;
    if (change) {
        selectRow(dialog, 0);
        ui.answers = {QMessageBox::Yes};
        // The delete question is answered and then cleared, so the close question below is
        // asked[0].
        dialog.DeleteLink();
        // the same question as every delete, "Nein" the default
        QCOMPARE(ui.asked.size(), 1);
        QCOMPARE(ui.asked[0].text, u"Soll der Eintrag wirklich gelöscht werden?"_s);
        QCOMPARE(ui.asked[0].defaultButton, QMessageBox::No);
        ui.clear();
        // Deleting row 0 of three leaves the two later fixture addresses as the expected rows.
        expected.removeFirst();
    }

    ui.answers = {answer};
    closeBy(dialog, way);
    // With nothing changed, closing ends the dialog as Rejected without asking and without
    // touching the file.
    if (!change) {
        QVERIFY(ui.asked.isEmpty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(readFile(libraryPath()), fileBefore);
        return;
    }
    QCOMPARE(ui.asked.size(), 1);
    QCOMPARE(ui.asked[0].icon, QMessageBox::Question);
    QCOMPARE(ui.asked[0].text, u"Änderungen speichern?"_s);
    QCOMPARE(ui.asked[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);

    // Only "Abbrechen" keeps the dialog open; "Ja" and "Nein" both close it, and the rows stay as
    // edited either way.
    QCOMPARE(dialog.isVisible(), answer == QMessageBox::Cancel);
    QCOMPARE(rows(dialog), expected);
    if (answer == QMessageBox::Yes) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // "Ja" saved: reading the library again yields the two remaining addresses.
        QCOMPARE(TFormMailerManager::GetLinks(), expected);
    } else {
        // Cancel leaves the result unchecked; for both Cancel and No the file is unchanged.
        if (answer == QMessageBox::No)
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(readFile(libraryPath()), fileBefore);
    }
    // The answer ends the question: closing asks exactly once.
    QCOMPARE(ui.asked.size(), 1);
}

void TestFormMailerDialogs::newAndEditUseTheLinkDialog_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("shown"); // null: no link dialog may open
    QTest::addColumn<QStringList>("expected");

    const QString added = u"https://neu.example.net/formmail.php"_s;
    QTest::newRow("Neu appends") << u"Neu"_s << 0 << added << true << u"http://"_s
                                 << (kFixtureLinks + QStringList{added});
    QTest::newRow("Neu accepts an empty address")
        << u"Neu"_s << -1 << QString(u""_s) << true << u"http://"_s
        << (kFixtureLinks + QStringList{QString()});
    QTest::newRow("Neu keeps the shown text") << u"Neu"_s << -1 << QString() << true << u"http://"_s
                                              << (kFixtureLinks + QStringList{u"http://"_s});
    QTest::newRow("Neu, Abbrechen")
        << u"Neu"_s << 0 << added << false << u"http://"_s << kFixtureLinks;
    QTest::newRow("Bearbeiten replaces the selected row")
        << u"Bearbeiten"_s << 1 << added << true << kFixtureLinks[1]
        << QStringList{kFixtureLinks[0], added, kFixtureLinks[2]};
    QTest::newRow("Bearbeiten, Abbrechen")
        << u"Bearbeiten"_s << 1 << added << false << kFixtureLinks[1] << kFixtureLinks;
    QTest::newRow("Bearbeiten without selection")
        << u"Bearbeiten"_s << -1 << added << true << QString() << kFixtureLinks;
    QTest::newRow("double click edits the row")
        << u"Doppelklick"_s << 0 << added << true << kFixtureLinks[0]
        << QStringList{added, kFixtureLinks[1], kFixtureLinks[2]};
}

void TestFormMailerDialogs::newAndEditUseTheLinkDialog()
{
    QFETCH(QString, command);
    QFETCH(int, selected);
    QFETCH(QString, typed);
    QFETCH(bool, confirm);
    QFETCH(QString, shown);
    QFETCH(QStringList, expected);

    TemporaryConfigDir config;
    ScriptedInteraction ui;
    QVERIFY(installLibrary(u"setdlg-formmailers.xml"_s));
    TfrmFormMailerTemplates dialog(nullptr);
    dialog.show();
    selectRow(dialog, selected);

    LinkEditScript script(typed, confirm);
    // Armed before the trigger, because the trigger blocks in the link dialog's exec() until the
    // timer answers it.
    answerLinkEdit(script);
    if (command == u"Neu") {
        dialog.findChild<QAction*>(u"actNew"_s)->trigger();
    } else if (command == u"Bearbeiten") {
        dialog.findChild<QAction*>(u"actEdit"_s)->trigger();
    } else {
        QTreeWidget* list = dialog.LinkList();
        const QRect rect = list->visualItemRect(list->topLevelItem(selected));
        // A widget's double click comes after the press of the first click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Without a dialog to answer, the scripted answer would wait for the
    // next modal loop; let it find none.
    QTest::qWait(0);

    // A link dialog appeared exactly in the rows that name a shown text.
    QCOMPARE(script.seen, !shown.isNull());
    if (script.seen)
        QCOMPARE(script.shown, shown);
    QCOMPARE(rows(dialog), expected);
    // Editing never closes the library dialog or shows a message box.
    QVERIFY(dialog.isVisible());
    QVERIFY(ui.asked.isEmpty());
}

// "last, empty address" deletes the third fixture row, whose address is empty, leaving the first
// two.
void TestFormMailerDialogs::deleteRemovesTheSelectedRowAtOnce_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("first") << 0 << QMessageBox::Yes
                           << QStringList{kFixtureLinks[1], kFixtureLinks[2]};
    QTest::newRow("last, empty address")
        << 2 << QMessageBox::Yes << QStringList{kFixtureLinks[0], kFixtureLinks[1]};
    QTest::newRow("first, Nein") << 0 << QMessageBox::No << kFixtureLinks;
    QTest::newRow("no selection") << -1 << QMessageBox::Yes << kFixtureLinks;
}

void TestFormMailerDialogs::deleteRemovesTheSelectedRowAtOnce()
{
    QFETCH(int, selected);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, expected);

    TemporaryConfigDir config;
    ScriptedInteraction ui;
    QVERIFY(installLibrary(u"setdlg-formmailers.xml"_s));
    const QByteArray fileBefore = readFile(libraryPath());
    TfrmFormMailerTemplates dialog(nullptr);
    dialog.show();
    selectRow(dialog, selected);

    ui.answers = {answer};
    // Unlike New and Edit, delete asks its own question through ScriptedInteraction and needs no
    // timer.
    dialog.findChild<QAction*>(u"actDelete"_s)->trigger();
    QCOMPARE(rows(dialog), expected);
    // asked as every delete is, "Nein" the default; nothing to ask without a row
    QCOMPARE(ui.asked.size(), selected < 0 ? 0 : 1);
    if (selected >= 0) {
        QCOMPARE(ui.asked[0].text, u"Soll der Eintrag wirklich gelöscht werden?"_s);
        QCOMPARE(ui.asked[0].defaultButton, QMessageBox::No);
    }
    // Deleting changes only the list: the file is written only when closing with "Ja".
    QCOMPARE(readFile(libraryPath()), fileBefore);
}

void TestFormMailerDialogs::linkTestAddsTheCheckQuery_data()
{
    QTest::addColumn<QString>("link"); // null: the text the dialog starts with
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("byEnter"); // Enter on the focused button instead of a click

    const QString script = u"https://www.example.com/cgi-bin/formmail.php"_s;
    QTest::newRow("unchanged text") << QString() << u"http://?action=checkurl"_s << false;
    QTest::newRow("script address") << script << script + u"?action=checkurl"_s << false;
    QTest::newRow("script address, by Enter") << script << script + u"?action=checkurl"_s << true;
}

void TestFormMailerDialogs::linkTestAddsTheCheckQuery()
{
    QFETCH(QString, link);
    QFETCH(QString, opened);
    QFETCH(bool, byEnter);

    TemporaryConfigDir config;
    ScriptedInteraction ui;
    TfrmFormMailLinkEdit dialog(nullptr);
    dialog.show();
    if (!link.isNull())
        dialog.SetLink(link);
    auto* check = dialog.findChild<QToolButton*>(u"btCheckFormmail"_s);
    if (byEnter) {
        check->setFocus();
        QTest::keyClick(check, Qt::Key_Return);
    } else {
        QTest::mouseClick(check, Qt::LeftButton);
    }
    // Exactly one URL was opened, and the check leaves the link dialog open.
    QCOMPARE(ui.opened.size(), 1);
    QCOMPARE(ui.opened[0].toString(), opened);
    QVERIFY(dialog.isVisible());
}

// A missing file is reported but still counts as readable; a malformed one is reported and
// unreadable; a file without a list is silently readable and empty.
void TestFormMailerDialogs::unreadableLibraryIsNeverWritten_data()
{
    QTest::addColumn<QString>("fixture"); // null: no library file
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("readable");

    QTest::newRow("missing") << QString() << true << true;
    QTest::newRow("not well-formed") << u"setdlg-formmailers-broken.xml"_s << true << false;
    QTest::newRow("without a list") << u"setdlg-formmailers-nolist.xml"_s << false << true;
}

void TestFormMailerDialogs::unreadableLibraryIsNeverWritten()
{
    QFETCH(QString, fixture);
    QFETCH(bool, reported);
    QFETCH(bool, readable);

    TemporaryConfigDir config;
    ScriptedInteraction ui;
    if (!fixture.isNull())
        QVERIFY(installLibrary(fixture));
    // Only compared in the unreadable row, which always installs a fixture, so the empty value for
    // a missing file is never checked.
    const QByteArray fileBefore = fixture.isNull() ? QByteArray() : readFile(libraryPath());

    TfrmFormMailerTemplates dialog(nullptr);
    dialog.show();
    QVERIFY(rows(dialog).isEmpty());
    const QStringList shown = messages(ui);
    QCOMPARE(shown.size(), reported ? 1 : 0);
    if (reported)
        QVERIFY2(shown[0].contains(QDir::toNativeSeparators(libraryPath())), qPrintable(shown[0]));

    QCOMPARE(dialog.LibraryReadable(), readable);
    // Unreadable libraries disable Neu as well.
    QCOMPARE(dialog.findChild<QAction*>(u"actNew"_s)->isEnabled(), readable);

    // A file that could not be read is never replaced by the empty list:
    // the user's addresses may still be in it.
    ui.clear();
    selectRow(dialog, -1);
    LinkEditScript script(u"https://neu.example.net/formmail.php"_s);
    answerLinkEdit(script);
    // Called directly rather than through the disabled action, so the unreadable case shows that
    // NewLink itself opens no dialog.
    dialog.NewLink();
    QTest::qWait(0);
    if (!readable) {
        QVERIFY(!script.seen);
        // "Ja" is scripted, yet no question may come: with an unreadable library closing neither
        // asks nor writes.
        ui.answers = {QMessageBox::Yes};
        dialog.close();
        QVERIFY(!dialog.isVisible());
        QVERIFY(ui.asked.isEmpty());
        QCOMPARE(readFile(libraryPath()), fileBefore);
        return;
    }
    // Otherwise the dialog works as usual: what it saves reads back.
    QVERIFY(script.seen);
    ui.answers = {QMessageBox::Yes};
    dialog.close();
    QVERIFY(!dialog.isVisible());
    // For the missing and list-less files the saved library reads back as just the one typed
    // address.
    QCOMPARE(TFormMailerManager::GetLinks(), QStringList{script.typed});
    QVERIFY(messages(ui).isEmpty());
}

void TestFormMailerDialogs::savingReplacesTheFileWhole_data()
{
    QTest::addColumn<QStringList>("links");

    // The second row checks markup characters, umlauts, an empty address and surrounding spaces
    // all read back unchanged.
    QTest::newRow("empty list") << QStringList();
    QTest::newRow("umlauts, markup characters and an empty address")
        << QStringList{u"https://www.example.com/formmail.php?a=1&b=<ä>"_s, QString(),
                       u"  https://leer.example/  "_s};
}

void TestFormMailerDialogs::savingReplacesTheFileWhole()
{
    QFETCH(QStringList, links);

    TemporaryConfigDir config;
    ScriptedInteraction ui;
    QVERIFY(installLibrary(u"setdlg-formmailers.xml"_s));
    const QByteArray fileBefore = readFile(libraryPath());
    // A second name of the same file: written in place, it would change too;
    // replaced by a new file, it keeps the old content.
    const QString otherName = config.path() + u"/zweiter-name.xml"_s;
    // A hard link gives the library a second name. After saving, that name still shows the old
    // bytes only if the save put a new file in place rather than writing over the old one.
    QCOMPARE(::link(QFile::encodeName(libraryPath()).constData(),
                    QFile::encodeName(otherName).constData()),
             0);

    TfrmFormMailerTemplates dialog(nullptr);
    dialog.show();
    // The count is taken once and row 0 is deleted each time, answering every delete question with
    // "Ja".
    for (int left = dialog.LinkList()->topLevelItemCount(); left > 0; --left) {
        selectRow(dialog, 0);
        ui.answers = {QMessageBox::Yes};
        dialog.DeleteLink();
    }
    QCOMPARE(dialog.LinkList()->topLevelItemCount(), 0);
    for (const QString& link : links) {
        // An empty address is typed too: it replaces the "http://" shown.
        LinkEditScript script(link.isNull() ? u""_s : link);
        answerLinkEdit(script);
        dialog.NewLink();
        // NewLink returns only after the timer has answered the link dialog.
        QVERIFY(script.seen);
    }
    QCOMPARE(rows(dialog), links);
    ui.answers = {QMessageBox::Yes};
    closeBy(dialog, u"Schließen"_s);
    QVERIFY(!dialog.isVisible());

    QCOMPARE(readFile(otherName), fileBefore);
    // No temporary file is left beside it.
    QCOMPARE(QDir(QFileInfo(libraryPath()).path())
                 .entryList({u"formmailers*"_s}, QDir::Files | QDir::Hidden),
             QStringList{u"formmailers.xml"_s});

    // The saved file must parse, have a root named "xml", a "formmailers" child and one "formmail"
    // element per address.
    pugi::xml_document doc;
    QVERIFY(doc.load_file(QFile::encodeName(libraryPath()).constData()));
    QCOMPARE(doc.document_element().name(), "xml");
    const pugi::xml_node list = doc.document_element().child("formmailers");
    QVERIFY(list);
    int entries = 0;
    for ([[maybe_unused]] const pugi::xml_node entry : list.children("formmail"))
        ++entries;
    QCOMPARE(entries, int(links.size()));
    QCOMPARE(TFormMailerManager::GetLinks(), links);
    QVERIFY(messages(ui).isEmpty());
}

void TestFormMailerDialogs::failedSaveKeepsTheDialogOpen()
{
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    QVERIFY(installLibrary(u"setdlg-formmailers.xml"_s));
    TfrmFormMailerTemplates dialog(nullptr);
    dialog.show();
    selectRow(dialog, 0);
    ui.answers = {QMessageBox::Yes};
    dialog.DeleteLink();

    // A folder where the file belongs cannot be replaced by a file.
    QVERIFY(QFile::remove(libraryPath()));
    QVERIFY(QDir().mkdir(libraryPath()));
    ui.answers = {QMessageBox::Yes};
    closeBy(dialog, u"Schließen"_s);
    // The failed save keeps the dialog open with the edited rows and reports the path once.
    QVERIFY(dialog.isVisible());
    QCOMPARE(rows(dialog), kFixtureLinks.mid(1));
    const QStringList shown = messages(ui);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(QDir::toNativeSeparators(libraryPath())), qPrintable(shown[0]));

    ui.clear();
    // "Nein" then closes without trying to save again.
    ui.answers = {QMessageBox::No};
    closeBy(dialog, u"Schließen"_s);
    QVERIFY(!dialog.isVisible());
}

void TestFormMailerDialogs::commandRefreshesTheSuggestionsOnly_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");

    QTest::newRow("Ja") << QMessageBox::Yes;
    QTest::newRow("Nein") << QMessageBox::No;
}

// The row removed in the library dialog is the project's current form mailer, so the test shows
// the combo box's list is refreshed while its text and the project setting are not.
void TestFormMailerDialogs::commandRefreshesTheSuggestionsOnly()
{
    QFETCH(QMessageBox::StandardButton, answer);

    TemporaryConfigDir config;
    QVERIFY(installLibrary(u"setdlg-formmailers.xml"_s));
    ScriptedInteraction ui;
    TfrmMain window;
    window.show();
    auto* formMailer =
        window.SettingsTab()->SettingsPage()->findChild<QComboBox*>(u"cboFormMailer"_s);
    QVERIFY(formMailer);
    // The project uses the first suggestion, which the user removes.
    const QString address = kFixtureLinks[0];
    window.Project().settings.cboFormMailer = address;
    window.SettingsTab()->LoadFromSettings();
    QCOMPARE(formMailer->currentText(), address);

    bool seen = false;
    // Runs inside the library dialog opened by actFormMailers: deletes row 0, closes with the
    // scripted answer, and rejects the dialog if it is still open so trigger() returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmFormMailerTemplates*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        selectRow(*dialog, 0);
        ui.answers = {QMessageBox::Yes};
        dialog->DeleteLink();
        ui.answers = {answer};
        dialog->close();
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
    window.findChild<QAction*>(u"actFormMailers"_s)->trigger();
    QVERIFY(seen);

    QStringList offered;
    for (int i = 0; i < formMailer->count(); ++i)
        offered.append(formMailer->itemText(i));
    // After "Ja" the combo box offers the two remaining addresses; after "Nein" all three.
    QCOMPARE(offered, answer == QMessageBox::Yes ? kFixtureLinks.mid(1) : kFixtureLinks);
    QCOMPARE(formMailer->currentText(), address);
    QCOMPARE(window.Project().settings.cboFormMailer, address);

    // Answers any question closing the main window may ask, so the test cannot block.
    ui.answers = {QMessageBox::No};
    window.close();
}

QTEST_MAIN(TestFormMailerDialogs)
#include "tst_formmailerdialogs.moc"
