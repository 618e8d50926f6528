/*
 * GUI tests of the main window's undo history, driven the way a user would drive it: each test
 * builds a SmallProject, then clicks rows, buttons, menu actions and keys, or types. It then
 * compares the serialised project bytes, the list texts shown, the history's count and the undo
 * and redo texts after the change, after undo and after redo. Modal dialogs are answered by
 * whenModal callbacks and message boxes by the ui.answers queue, and both must be set up before
 * the click that opens them. The change mark, isWindowModified, is checked to follow the history's
 * saved state.
 */
#include "app/articlelisttab.h"
#include "app/fieldlisttab.h"
#include "app/mainwindow.h"
#include "dialogs/erweinstellungen.h"
#include "dialogs/frmartikel.h"
#include "dialogs/frmeinzfield.h"
#include "guitestsupport.h"
#include "model/textfields.h"
#include "project/projectfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>

using namespace Qt::StringLiterals;

namespace {

// A started window on a small project: the fields "name", "email" and
// "telefon", the articles "Sonntagstorte" and "Brezel" around a text row.
// What the window shows is its starting point, with nothing to undo.
struct SmallProject : StartedWindow
{
    // Both lists are cleared first so they hold exactly these items; the text row sits at article
    // index 1, between the two articles, which the delete and multi-select cases rely on.
    SmallProject()
    {
        OrderFormProject& p = project();
        p.fields.clear();
        p.articles.clear();
        for (const QString& name : {u"name"_s, u"email"_s, u"telefon"_s}) {
            auto field = std::make_unique<TEinzField>();
            field->name = name;
            p.fields.push_back(std::move(field));
        }
        auto cake = std::make_unique<TArtikelField>();
        cake->name = u"Sonntagstorte"_s;
        cake->preis = 24.5;
        p.articles.push_back(std::move(cake));
        auto row = std::make_unique<TTextArticle>();
        row->heading = u"Gebäck"_s;
        p.articles.push_back(std::move(row));
        auto pretzel = std::make_unique<TArtikelField>();
        pretzel->name = u"Brezel"_s;
        pretzel->preis = 0.9;
        p.articles.push_back(std::move(pretzel));
        // The project was edited directly rather than through commands, so the lists are refreshed
        // by hand. The history is cleared after that, so every test starts with a count of 0 and
        // an undo action that is off.
        window.RefreshLists();
        window.History()->clear();
    }

    // "Feld" picks the field tab and any other prefix picks the article tab; the same prefix also
    // builds button names such as "sbFeldLoeschen" or "sbArtikelBearbeiten".
    ListTab* tab(const QString& prefix)
    {
        return prefix == u"Feld"_s ? static_cast<ListTab*>(window.FieldTab())
                                   : static_cast<ListTab*>(window.ArticleTab());
    }
    // Looks the action up by object name; the tests use the result without checking it for null.
    QAction* action(const QString& name) { return window.findChild<QAction*>(name); }
    // The serialised project is the exact measure of "brought back": undo must reproduce these
    // bytes one to one.
    QByteArray bytes() { return ProjectBytes(project()); }
};

// Every text of the view, row by row.
QStringList viewTexts(const ListTab* tab)
{
    // Row by row, then column by column, so a reordering or a changed cell both show up as a
    // different list.
    QStringList texts;
    const QTreeWidget* view = tab->ListView();
    for (int row = 0; row < view->topLevelItemCount(); ++row) {
        for (int column = 0; column < view->columnCount(); ++column)
            texts.append(view->topLevelItem(row)->text(column));
    }
    return texts;
}

// Sorted so the comparison does not depend on the order in which the selection model reports its
// ranges.
QList<int> selectedRows(const ListTab* tab)
{
    QList<int> rows;
    for (const QModelIndex& index : tab->ListView()->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Clicks on the row as the user does, Shift or Ctrl held or not.
void clickRow(ListTab* tab, int row, Qt::KeyboardModifiers modifiers = {})
{
    // Clicks the centre of the item's rectangle in viewport coordinates, so the view's own
    // selection handling runs, including Shift and Ctrl, rather than the selection being set
    // directly.
    QTreeWidget* view = tab->ListView();
    const QRect rect = view->visualItemRect(view->topLevelItem(row));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rect.center());
}

QStringList names(const FieldList& fields)
{
    QStringList result;
    for (const auto& field : fields)
        result.append(field->name);
    return result;
}

// Returns a different type per control (a bool, an int, a combo's index rather than its text, or a
// string), so values are only compared for the same control.
QVariant shownValue(QWidget* control)
{
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return box->isChecked();
    if (auto* spin = qobject_cast<QSpinBox*>(control))
        return spin->value();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentIndex();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        return memo->toPlainText();
    // A line edit, or the colour selection's.
    auto* edit = qobject_cast<QLineEdit*>(control);
    return (edit ? edit : control->findChild<QLineEdit*>())->text();
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    // A row of -1 means no row is clicked before the command. The step column is only matched as
    // the end of the undo text, so for templates the template's own name in front of it is left
    // open.
    void listCommandsUndoAndRedo_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("step");
        QTest::newRow("new article") << u"Artikel"_s << u"new"_s << -1
                                     << u"Artikel „Neue Torte“ anlegen"_s;
        // Editing row 0 expects "Neue Torte" because the dialog callback below renames the
        // article; likewise "edit field" renames row 1, "email", to "plz".
        QTest::newRow("edit article") << u"Artikel"_s << u"edit"_s << 0
                                      << u"Artikel „Neue Torte“ ändern"_s;
        QTest::newRow("delete article") << u"Artikel"_s << u"delete"_s << 0
                                        << u"Artikel „Sonntagstorte“ löschen"_s;
        // Row 1 is the text row "Gebäck", so its deletion is named as a Zwischentext, not an
        // article.
        QTest::newRow("delete text row") << u"Artikel"_s << u"delete"_s << 1
                                         << u"Zwischentext „Gebäck“ löschen"_s;
        QTest::newRow("move article down") << u"Artikel"_s << u"down"_s << 0
                                           << u"Artikel „Sonntagstorte“ nach unten verschieben"_s;
        QTest::newRow("article template") << u"Artikel"_s << u"template"_s << -1
                                          << u" aus Vorlage einfügen"_s;
        QTest::newRow("new field") << u"Feld"_s << u"new"_s << -1 << u"Feld „plz“ anlegen"_s;
        QTest::newRow("edit field") << u"Feld"_s << u"edit"_s << 1 << u"Feld „plz“ ändern"_s;
        QTest::newRow("delete field") << u"Feld"_s << u"delete"_s << 2
                                      << u"Feld „telefon“ löschen"_s;
        QTest::newRow("move field up") << u"Feld"_s << u"up"_s << 1
                                       << u"Feld „email“ nach oben verschieben"_s;
        QTest::newRow("field template") << u"Feld"_s << u"template"_s << -1
                                        << u" aus Vorlage einfügen"_s;
    }

    // Each list command is one step: undo brings back the project and the
    // view exactly, redo the command's result, and the change mark follows.
    void listCommandsUndoAndRedo()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, command);
        QFETCH(int, row);
        QFETCH(QString, step);
        SmallProject s;
        ListTab* tab = s.tab(prefix);
        // Index 1 is the field tab and 0 the article tab; the tab is made current so its view is
        // the one shown when clickRow works out row rectangles.
        s.window.Tabs()->setCurrentIndex(prefix == u"Feld"_s ? 1 : 0);
        const QByteArray before = s.bytes();
        const QStringList shownBefore = viewTexts(tab);
        // Precondition: nothing to undo, and the plain label without a step name.
        QVERIFY(!s.action(u"actUndo"_s)->isEnabled());
        QCOMPARE(s.action(u"actUndo"_s)->text(), u"Rückgängig"_s);

        if (row >= 0)
            clickRow(tab, row);
        if (command == u"new"_s || command == u"edit"_s) {
            // The callback is registered before the trigger because the dialog runs modally inside
            // the trigger or click; seen becomes true once the callback has run.
            std::shared_ptr<bool> seen;
            if (prefix == u"Feld"_s) {
                seen = whenModal<TfrmEinzField>([](TfrmEinzField& dialog) {
                    dialog.findChild<QLineEdit*>(u"edtName"_s)->setText(u"plz"_s);
                    dialog.accept();
                });
            } else {
                seen = whenModal<TfrmArtikel>([](TfrmArtikel& dialog) {
                    dialog.findChild<QLineEdit*>(u"edtName"_s)->setText(u"Neue Torte"_s);
                    dialog.findChild<QLineEdit*>(u"edtPreis"_s)->setText(u"30"_s);
                    dialog.accept();
                });
            }
            if (command == u"new"_s)
                tab->NewMenu()->actions().constFirst()->trigger();
            else
                tab->findChild<QPushButton*>(u"sb"_s + prefix + u"Bearbeiten"_s)->click();
            QVERIFY(*seen);
        } else if (command == u"delete"_s) {
            // A single "Yes" is queued for the deletion's confirmation box.
            s.ui.answers = {QMessageBox::Yes};
            tab->findChild<QPushButton*>(u"sb"_s + prefix + u"Loeschen"_s)->click();
        } else if (command == u"up"_s || command == u"down"_s) {
            tab->findChild<QAbstractButton*>(u"sb"_s + prefix +
                                              (command == u"up"_s ? u"Hoch"_s : u"Runter"_s))
                ->click();
        } else {
            // The first template is picked and inserted with the tab's own template button,
            // "sbVorlage" for fields and "sbVorlageArtikel" for articles.
            tab->TemplateBox()->setCurrentIndex(0);
            QVERIFY(tab->TemplateBox()->count() > 0);
            tab->findChild<QPushButton*>(prefix == u"Feld"_s ? u"sbVorlage"_s
                                                             : u"sbVorlageArtikel"_s)
                ->click();
        }
        const QByteArray after = s.bytes();
        const QStringList shownAfter = viewTexts(tab);
        // Every command in the table changes the project, so the bytes must differ and the window
        // must be marked.
        QVERIFY(after != before);
        QVERIFY(s.window.isWindowModified());
        const QString undoText = s.action(u"actUndo"_s)->text();
        QVERIFY2(undoText.startsWith(u"Rückgängig: "_s) && undoText.endsWith(step),
                 qPrintable(undoText));
        QVERIFY(s.window.findChild<QAction*>(u"tbUndo"_s)->isEnabled());

        s.action(u"actUndo"_s)->trigger();
        QCOMPARE(s.bytes(), before);
        QCOMPARE(viewTexts(tab), shownBefore);
        QVERIFY(!s.window.isWindowModified());
        // mid(12) strips "Rückgängig: ", which is 10 letters plus ": ", so 12 characters; redo
        // must name the same step after its own prefix.
        QCOMPARE(s.action(u"actRedo"_s)->text(), u"Wiederherstellen: "_s + undoText.mid(12));

        s.action(u"actRedo"_s)->trigger();
        QCOMPARE(s.bytes(), after);
        QCOMPARE(viewTexts(tab), shownAfter);
        QVERIFY(s.window.isWindowModified());
        // Undo and redo move within the stack without adding to it, so the single command still
        // counts as 1.
        QCOMPARE(s.window.History()->count(), 1);
    }

    // The dialog ended with "OK" but nothing changed, or was cancelled: no step.
    void dialogWithoutChangeIsNoStep()
    {
        // Accepting the edit dialog with nothing changed, and cancelling the new-article dialog,
        // must both leave the history empty and the window unmarked.
        SmallProject s;
        ListTab* tab = s.tab(u"Artikel"_s);
        clickRow(tab, 0);
        auto seen = whenModal<TfrmArtikel>([](TfrmArtikel& dialog) { dialog.accept(); });
        tab->findChild<QPushButton*>(u"sbArtikelBearbeiten"_s)->click();
        QVERIFY(*seen);
        seen = whenModal<TfrmArtikel>([](TfrmArtikel& dialog) { dialog.reject(); });
        tab->NewMenu()->actions().constFirst()->trigger();
        QVERIFY(*seen);
        QCOMPARE(s.window.History()->count(), 0);
        QVERIFY(!s.window.isWindowModified());
    }

    // Shift and Ctrl select several rows; delete asks once, "Nein" first,
    // and deletes them as one step; undo brings them back selected.
    void multiSelectDelete()
    {
        SmallProject s;
        ListTab* tab = s.tab(u"Artikel"_s);
        // A click on row 0 and a Shift-click on row 2 select rows 0 to 2 including the text row,
        // which is why the question counts 3.
        clickRow(tab, 0);
        clickRow(tab, 2, Qt::ShiftModifier);
        QCOMPARE(selectedRows(tab), (QList<int>{0, 1, 2}));
        const QByteArray before = s.bytes();

        // Answering "Nein" asks exactly once, with "Nein" as the default button, and leaves the
        // bytes unchanged.
        s.ui.answers = {QMessageBox::No};
        QTest::keyClick(tab->ListView(), Qt::Key_Delete);
        QCOMPARE(s.ui.asked.size(), 1);
        QCOMPARE(s.ui.asked[0].text, u"3 Artikel löschen?"_s);
        QCOMPARE(s.ui.asked[0].defaultButton, QMessageBox::No);
        QCOMPARE(s.bytes(), before);

        // The plain click resets the selection; Ctrl-clicking row 2 then selects only the two
        // articles. Deleting them leaves just the text row and makes one step named "2 Artikel
        // löschen".
        clickRow(tab, 0);
        clickRow(tab, 2, Qt::ControlModifier);
        s.ui.clear();
        s.ui.answers = {QMessageBox::Yes};
        QTest::keyClick(tab->ListView(), Qt::Key_Delete);
        QCOMPARE(s.ui.asked.size(), 1);
        QCOMPARE(s.ui.asked[0].text, u"2 Artikel löschen?"_s);
        QCOMPARE(s.project().articles.size(), size_t(1));
        QVERIFY(s.project().articles[0]->isTextRow());
        QCOMPARE(tab->ListView()->topLevelItemCount(), 1);
        QCOMPARE(s.action(u"actUndo"_s)->text(), u"Rückgängig: 2 Artikel löschen"_s);

        // Undo restores the bytes and reselects rows 0 and 2 as they were before deleting.
        s.window.History()->undo();
        QCOMPARE(s.bytes(), before);
        QCOMPARE(selectedRows(tab), (QList<int>{0, 2}));
        QCOMPARE(s.window.History()->count(), 1);
    }

    void multiSelectMove_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QList<int>>("selectedAfter");
        // Rows 1 and 2 moved up together put "name" last, and the selection follows the block to
        // rows 0 and 1.
        QTest::newRow("block up") << QList<int>{1, 2} << u"sbFeldHoch"_s
                                  << QStringList{u"email"_s, u"telefon"_s, u"name"_s}
                                  << QList<int>{0, 1};
        QTest::newRow("block down") << QList<int>{0, 1} << u"sbFeldRunter"_s
                                    << QStringList{u"telefon"_s, u"name"_s, u"email"_s}
                                    << QList<int>{1, 2};
        QTest::newRow("block at the top stays") << QList<int>{0, 1} << u"sbFeldHoch"_s
                                                << QStringList{u"name"_s, u"email"_s, u"telefon"_s}
                                                << QList<int>{0, 1};
        // Rows 0 and 2 moved down give an unchanged order and keep their selection, so there is no
        // step either.
        QTest::newRow("rows apart") << QList<int>{0, 2} << u"sbFeldRunter"_s
                                    << QStringList{u"name"_s, u"email"_s, u"telefon"_s}
                                    << QList<int>{0, 2};
    }

    // Moving keeps a block of rows together and is one step.
    void multiSelectMove()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, button);
        QFETCH(QStringList, order);
        QFETCH(QList<int>, selectedAfter);
        SmallProject s;
        s.window.Tabs()->setCurrentIndex(1);
        ListTab* tab = s.tab(u"Feld"_s);
        clickRow(tab, rows[0]);
        for (qsizetype i = 1; i < rows.size(); ++i)
            clickRow(tab, rows[i], Qt::ControlModifier);
        const QStringList original = names(s.project().fields);

        tab->findChild<QAbstractButton*>(button)->click();
        QCOMPARE(names(s.project().fields), order);
        QCOMPARE(selectedRows(tab), selectedAfter);
        // A step is expected only when the order actually changed.
        QCOMPARE(s.window.History()->count(), order == original ? 0 : 1);
        // When nothing was pushed, undo on the empty stack changes nothing and the original order
        // still holds.
        s.window.History()->undo();
        QCOMPARE(names(s.project().fields), original);
        // The view's first cell must match as well, so the list is refreshed after undo.
        QCOMPARE(viewTexts(tab)[0], original[0]);
    }

    void settingSteps_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        // Tab is the settings tab's index, key the control's object name, and caption the name
        // expected in the undo text.
        QTest::newRow("line edit") << 2 << u"edtBetreff"_s << u"Betreff der E-Mail"_s;
        QTest::newRow("check box") << 2 << u"chkCaptcha"_s << u"Captcha-Spamschutz aktivieren"_s;
        QTest::newRow("choice") << 2 << u"cboMailFormat"_s << u"E-Mail-Format"_s;
        QTest::newRow("editable choice") << 2 << u"cboTarget"_s << u"Ziel"_s;
        QTest::newRow("memo") << 3 << u"memoEinleitung"_s << u"Einleitungstext"_s;
        QTest::newRow("size spin box") << 4 << u"edtSizeHeader"_s
                                       << u"Schriftart Überschrift – Größe"_s;
        // The colour's caption carries its group, "(Farben)", because the plain label is shared by
        // other groups.
        QTest::newRow("colour, a label other groups have too")
            << 4 << u"edtHGColor"_s << u"Hintergrund (Farben)"_s;
    }

    // A change on a settings tab is one step named after its control; undo
    // shows the old value in the control and in the project.
    void settingSteps()
    {
        QFETCH(int, tab);
        QFETCH(QString, key);
        QFETCH(QString, caption);
        SmallProject s;
        s.window.Tabs()->setCurrentIndex(tab);
        auto* control = s.window.findChild<QWidget*>(key);
        QVERIFY(control);
        const QByteArray before = s.bytes();
        const QVariant shownBefore = shownValue(control);

        // Each kind of control gets the edit a user would make. A fixed combo toggles between
        // index 0 and 1, so its index always changes. An editable combo is typed into through its
        // line edit.
        control->setFocus();
        if (auto* box = qobject_cast<QCheckBox*>(control))
            box->click();
        else if (auto* spin = qobject_cast<QSpinBox*>(control))
            spin->stepUp();
        else if (auto* combo = qobject_cast<QComboBox*>(control); combo && !combo->isEditable())
            combo->setCurrentIndex(combo->currentIndex() == 1 ? 0 : 1);
        else if (combo)
            QTest::keyClicks(combo->lineEdit(), u"ABCDEF"_s);
        else if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control))
            QTest::keyClicks(control, u"ABCDEF"_s);
        else {
            // A colour is full at six digits: typed over.
            auto* edit = control->findChild<QLineEdit*>();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, u"ABCDEF"_s);
        }
        // Exactly one step, named after the control's caption.
        QVERIFY(s.bytes() != before);
        QCOMPARE(s.window.History()->count(), 1);
        QCOMPARE(s.action(u"actUndo"_s)->text(),
                 u"Rückgängig: Einstellung „%1“ ändern"_s.arg(caption));

        s.action(u"actUndo"_s)->trigger();
        QCOMPARE(s.bytes(), before);
        QCOMPARE(shownValue(control), shownBefore);
        // Undoing back to the start also clears the change mark.
        QVERIFY(!s.window.isWindowModified());
        s.action(u"actRedo"_s)->trigger();
        QVERIFY(s.bytes() != before);
        // Redo must show the new value in the control again, not only store it in the project.
        QVERIFY(shownValue(control) != shownBefore);
    }

    // Typing into one box is one step until the focus leaves it; typed back
    // to where it began, the step and the change mark go at once.
    void typingIsOneStepPerFocus()
    {
        SmallProject s;
        s.window.Tabs()->setCurrentIndex(3);
        auto* title = s.window.findChild<QLineEdit*>(u"edtFormTitel"_s);
        auto* other = s.window.findChild<QLineEdit*>(u"edtAnzahl"_s);
        const QString original = title->text();
        QUndoStack* history = s.window.History();
        // The focus moves only in the active window.
        s.window.activateWindow();
        // qWaitForWindowActive fails the test if the window never becomes active.
        QVERIFY(QTest::qWaitForWindowActive(&s.window));

        title->setFocus();
        // Moves the cursor to the end without selecting, so typed characters are appended.
        title->end(false);
        // "X" followed by Backspace restores the original text: the open step is dropped at once
        // rather than kept as a step that changes nothing.
        QTest::keyClick(title, Qt::Key_X);
        QVERIFY(s.window.isWindowModified());
        QTest::keyClick(title, Qt::Key_Backspace);
        QCOMPARE(history->count(), 0);
        QVERIFY(!s.window.isWindowModified());

        // The four keystrokes of " neu" make one step. After the focus leaves and returns, "er"
        // starts a second step, giving a count of 2 and the text original + " neuer".
        QTest::keyClicks(title, u" neu"_s);
        QCOMPARE(history->count(), 1);
        other->setFocus();
        title->setFocus();
        QTest::keyClicks(title, u"er"_s);
        QCOMPARE(history->count(), 2);
        QCOMPARE(s.project().settings.edtFormTitel, original + u" neuer"_s);

        // Only the "er" step is undone, so the box shows original + " neu".
        history->undo();
        QCOMPARE(title->text(), original + u" neu"_s);
        // After an undo the next typing starts a step of its own.
        QTest::keyClicks(title, u"!"_s);
        // Pushing "!" after an undo discards the undone "er" step from the stack, so the count
        // stays 2.
        QCOMPARE(history->count(), 2);
        QCOMPARE(history->undoText(), u"Einstellung „Formularüberschrift“ ändern"_s);
        // Two undos remove "!" and " neu", leaving the original in both the project and the box.
        history->undo();
        history->undo();
        QCOMPARE(s.project().settings.edtFormTitel, original);
        QCOMPARE(title->text(), original);
    }

    // The change mark follows the history's saved state: save, open and new
    // set it; undoing back to a save clears the mark at once.
    void changeMarkFollowsTheSavedState()
    {
        SmallProject s;
        QUndoStack* history = s.window.History();
        s.window.Tabs()->setCurrentIndex(0);
        ListTab* tab = s.tab(u"Artikel"_s);
        clickRow(tab, 0);
        // Moving the first article down makes one step and marks the project as having unsaved
        // changes.
        tab->findChild<QAbstractButton*>(u"sbArtikelRunter"_s)->click();
        QVERIFY(s.window.HasUnsavedChanges());

        QTemporaryDir dir;
        const QString path = dir.filePath(u"baeckerei.ovx"_s);
        // The queued file name answers the save dialog; the temporary directory is removed when
        // the test ends.
        s.ui.fileNames = {path};
        s.window.CmdSave();
        QVERIFY(!s.window.isWindowModified());
        QVERIFY(!s.window.HasUnsavedChanges());
        QCOMPARE(history->count(), 1); // saving keeps the history

        // Undoing past the saved state marks the window and emits projectChanged exactly once.
        QSignalSpy changed(&s.window, &TfrmMain::projectChanged);
        history->undo();
        QVERIFY(s.window.isWindowModified());
        QCOMPARE(changed.count(), 1);
        // Redoing back to the saved state clears the mark; a new step after the save followed by
        // its undo does the same.
        history->redo();
        QVERIFY(!s.window.isWindowModified());
        tab->findChild<QAbstractButton*>(u"sbArtikelRunter"_s)->click();
        QVERIFY(s.window.isWindowModified());
        history->undo();
        QVERIFY(!s.window.isWindowModified());

        changed.clear();
        // Opening a file empties the history, turns undo off and leaves the window unmarked, and
        // projectChanged is emitted.
        QVERIFY(s.window.OpenProjectFile(path));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(history->count(), 0);
        QVERIFY(!s.action(u"actUndo"_s)->isEnabled());
        QVERIFY(!s.window.isWindowModified());
        clickRow(tab, 0);
        tab->findChild<QAbstractButton*>(u"sbArtikelRunter"_s)->click();
        // The move makes the project changed, so CmdNew asks to save; "Nein" discards the change,
        // then the history is emptied and the mark cleared.
        s.ui.answers = {QMessageBox::No};
        s.window.CmdNew();
        QCOMPARE(history->count(), 0);
        QVERIFY(!s.window.isWindowModified());
    }

    // The settings dialogs' "OK" is one step over all they changed.
    void extendedSettingsStep()
    {
        SmallProject s;
        const QByteArray before = s.bytes();
        // Both fields are changed inside one dialog, yet accepting it must make just one step.
        auto seen = whenModal<TfrmErwEinstellungen>([](TfrmErwEinstellungen& dialog) {
            dialog.findChild<QLineEdit*>(u"edtIPSperre"_s)->setText(u"https://x.de/ip.html"_s);
            dialog.findChild<QLineEdit*>(u"edtCaptcha"_s)->setText(u"https://x.de/c.html"_s);
            dialog.accept();
        });
        s.window.CmdExtendedSettings();
        QVERIFY(*seen);
        QCOMPARE(s.project().settings.IPErrorPage, u"https://x.de/ip.html"_s);
        QCOMPARE(s.window.History()->count(), 1);
        QCOMPARE(s.action(u"actUndo"_s)->text(),
                 u"Rückgängig: Erweiterte Einstellungen ändern"_s);
        s.window.History()->undo();
        // The single undo restores both fields, as the identical bytes show.
        QCOMPARE(s.bytes(), before);
    }

    // "Bearbeiten" and the tool bar offer undo and redo with their keys;
    // "Datei" → "Neu" offers the starter project and an empty one.
    void menus()
    {
        SmallProject s;
        QMenu* edit = s.window.findChild<QMenu*>(u"mnuEdit"_s);
        QVERIFY(edit);
        // Undo is the first entry of "Bearbeiten" and redo the second; redo carries two shortcuts,
        // in this order.
        QCOMPARE(edit->actions().at(0), s.action(u"actUndo"_s));
        QCOMPARE(edit->actions().at(1), s.action(u"actRedo"_s));
        QCOMPARE(s.action(u"actUndo"_s)->shortcut(), QKeySequence(u"Ctrl+Z"_s));
        QCOMPARE(s.action(u"actRedo"_s)->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(u"Ctrl+Shift+Z"_s), QKeySequence(u"Ctrl+Y"_s)}));
        // With an empty history the tool bar's undo and redo start disabled.
        QVERIFY(!s.action(u"tbUndo"_s)->isEnabled());
        QVERIFY(!s.action(u"tbRedo"_s)->isEnabled());

        QMenu* newMenu = s.window.findChild<QMenu*>(u"mnuNew"_s);
        // "Neu" holds exactly two entries: actNew first and "Leeres Projekt" second.
        QCOMPARE(newMenu->actions().size(), 2);
        QCOMPARE(newMenu->actions().at(0), s.action(u"actNew"_s));
        QCOMPARE(newMenu->actions().at(1)->text(), u"Leeres Projekt"_s);
    }

    // "Leeres Projekt": no articles, no fields, every setting as a new
    // window shows it, untitled and with nothing to undo.
    void emptyProject()
    {
        SmallProject s;
        s.window.Tabs()->setCurrentIndex(1);
        ListTab* tab = s.tab(u"Feld"_s);
        clickRow(tab, 0);
        // A change is made first so that creating an empty project offers to save; "Nein" is
        // queued for that question.
        tab->findChild<QAbstractButton*>(u"sbFeldRunter"_s)->click();
        s.ui.answers = {QMessageBox::No};
        s.action(u"actNewEmpty"_s)->trigger();
        QCOMPARE(s.ui.asked.size(), 1); // the changed project was offered for saving

        OrderFormProject fresh;
        // The result must match a default-constructed project byte for byte.
        QCOMPARE(s.bytes(), ProjectBytes(fresh));
        QCOMPARE(tab->ListView()->topLevelItemCount(), 0);
        QCOMPARE(s.window.ArticleTab()->ListView()->topLevelItemCount(), 0);
        // The status text names the untitled file.
        QCOMPARE(s.window.StatusText(), u"unbenannt.ovx"_s);
        QCOMPARE(s.window.History()->count(), 0);
        QVERIFY(!s.window.isWindowModified());
    }
};

// QTEST_MAIN provides the application and main; the moc include is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
