/*
 * Tests for the checkbox list dialog and for how the field list tab creates and edits fields of
 * every kind. ListDialog and FieldTab each build a project with scripted message box answers, then
 * open the list dialog or the field list tab on it. Each test queues its answer with onModal
 * before the click that opens a modal dialog, because that click returns only after the dialog
 * closes. The test then compares the tree columns, the working list the dialog would store, and
 * the project's own fields, which stay as they were until something is saved.
 */
#include "tst_fielddialogs.h"

#include "app/fieldlisttab.h"
#include "guitestsupport.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// Lets FieldKind serve as a QTest data column type, as newField_data and editField_data use it
// with addColumn and QFETCH.
Q_DECLARE_METATYPE(FieldKind)

namespace {

// Each entry is labelled "Wahl " plus its name, so {"m1"} gives entry m1 labelled "Wahl m1", which
// entriesShown expects in column 1 of the tree.
std::unique_ptr<TCheckBoxList> checkBoxList(const QString& name, const QStringList& entries)
{
    auto list = std::make_unique<TCheckBoxList>();
    list->name = name;
    list->beschriftung = u"Extras:"_s;
    for (const QString& entryName : entries) {
        auto entry = std::make_unique<TCheckBoxFieldSimple>();
        entry->name = entryName;
        entry->beschriftung = u"Wahl "_s + entryName;
        list->items.push_back(std::move(entry));
    }
    return list;
}

// Names in list order, so comparisons also check the order of the entries.
QStringList entryNames(const TCheckBoxList& list)
{
    QStringList names;
    for (const auto& entry : list.items)
        names.append(entry->name);
    return names;
}

// Text of one column for every top-level row, top to bottom.
QStringList column(const QTreeWidget* view, int column)
{
    QStringList texts;
    for (int row = 0; row < view->topLevelItemCount(); ++row)
        texts.append(view->topLevelItem(row)->text(column));
    return texts;
}

// Row of the first selected item, or -1 when nothing is selected, which the "nothing selected" row
// of moveEntry expects.
int selectedRow(const QTreeWidget* view)
{
    const auto items = view->selectedItems();
    return items.isEmpty() ? -1 : view->indexOfTopLevelItem(items.constFirst());
}

// Null when no line edit has that object name; callers dereference the result directly.
QLineEdit* edit(const QWidget* dialog, const QString& name)
{
    return dialog->findChild<QLineEdit*>(name);
}

// The checkbox list "meine" of a form that also holds a single-line field
// and another checkbox list, open in its dialog as the field list opens it.
struct ListDialog
{
    // Members are built in declaration order, so the config directory and scripted answers exist
    // before the project and dialogs, and are destroyed after them.
    TemporaryConfigDir config;
    ScriptedInteraction interaction;
    OrderFormProject project;
    TfrmCheckBox entryDialog{project};
    // Built after entryDialog, which it takes by reference; destruction in reverse order removes
    // it before the entry dialog.
    TfrmCheckBoxList dialog{project, entryDialog};

    ListDialog()
    {
        auto eins = std::make_unique<TEinzField>();
        eins->name = u"eins"_s;
        project.fields.push_back(std::move(eins));
        project.fields.push_back(checkBoxList(u"andere"_s, {u"a1"_s, u"a2"_s}));
        project.fields.push_back(checkBoxList(u"meine"_s, {u"m1"_s, u"m2"_s, u"m3"_s}));
        // Position of "meine" in project.fields, the same one edited() reads; the dialog uses it
        // to tell the list's own stored entries from those of the other fields.
        dialog.editIndex = 2;
        // Loaded before it is shown, so the tree starts with m1, m2 and m3.
        dialog.LoadFromObject(edited());
        dialog.show();
    }

    // The static_cast holds only because the constructor put a TCheckBoxList at position 2.
    TCheckBoxList& edited() { return static_cast<TCheckBoxList&>(*project.fields[2]); }
    QTreeWidget* view() const { return dialog.findChild<QTreeWidget*>(u"ListItems"_s); }
    void click(const QString& button) { dialog.findChild<QAbstractButton*>(button)->click(); }
    // Making the item current also selects it, which selectedRow reads back.
    void select(int row) { view()->setCurrentItem(view()->topLevelItem(row)); }
    // The working list, as "OK" would store it.
    QStringList stored()
    {
        // Saves into a fresh list so the project's list stays untouched, which lets tests read the
        // working list without committing it.
        TCheckBoxList list;
        dialog.SaveToObject(list);
        return entryNames(list);
    }
};

// The field list tab on a project with the fields "eins", "zwei", "drei".
struct FieldTab
{
    TemporaryConfigDir config;
    ScriptedInteraction interaction;
    OrderFormProject project;
    FieldListTab tab{project};

    FieldTab()
    {
        for (const char16_t* name : {u"eins", u"zwei", u"drei"}) {
            auto field = std::make_unique<TEinzField>();
            field->name = QString::fromUtf16(name);
            project.fields.push_back(std::move(field));
        }
        // Rebuilds the tree on every reported change; newField relies on this to see the row count
        // after one listChanged.
        QObject::connect(&tab, &ListTab::listChanged, &tab, &ListTab::RefreshList);
        tab.RefreshList();
    }

    // Null when no action of the "new" menu has that text.
    QAction* newAction(const QString& text) const
    {
        for (QAction* action : tab.NewMenu()->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // Selects the row, then presses the edit button, which opens that field's dialog.
    void editRow(int row)
    {
        tab.ListView()->setCurrentItem(tab.ListView()->topLevelItem(row));
        tab.findChild<QAbstractButton*>(u"sbFeldBearbeiten"_s)->click();
    }
};

// The row tag, the kind, and the menu text for all ten kinds a user can create; newField also
// expects that text as the dialog title and in the list's column 2.
const QList<std::tuple<const char*, FieldKind, const char16_t*>> kNewKinds = {
    {"single-line", FieldKind::SingleLine, u"Einzeiliges Textfeld"},
    {"password", FieldKind::Password, u"Passwortfeld"},
    {"multi-line", FieldKind::MultiLine, u"Mehrzeiliges Textfeld"},
    {"dropdown", FieldKind::DropDown, u"Dropdown-/Listenfeld"},
    {"checkbox", FieldKind::CheckBox, u"Checkbox"},
    {"intermediate text", FieldKind::IntermediateText, u"Zwischentext"},
    {"radio buttons", FieldKind::Radio, u"Radiobuttons"},
    {"file upload", FieldKind::File, u"Datei-Upload-Feld"},
    {"checkbox list", FieldKind::CheckBoxList, u"Checkbox-Liste"},
    {"calendar", FieldKind::Calendar, u"Kalenderfeld"},
};

// The text a dialog of the kind edits first: the name, or the text of an
// intermediate row.
void typeFirstText(QDialog& dialog, const QString& text)
{
    // Only the intermediate text dialog has this memo; every other kind starts with edtName.
    if (auto* memo = dialog.findChild<QPlainTextEdit*>(u"edtZwischentext"_s))
        memo->setPlainText(text);
    else
        edit(&dialog, u"edtName"_s)->setText(text);
}

QString firstText(const QDialog& dialog)
{
    if (auto* memo = dialog.findChild<QPlainTextEdit*>(u"edtZwischentext"_s))
        return memo->toPlainText();
    return edit(&dialog, u"edtName"_s)->text();
}

// An intermediate text has no name, so what the user types into it lands in beschriftung.
QString firstProperty(const TFormField& field)
{
    return field.kind() == FieldKind::IntermediateText ? field.beschriftung : field.name;
}

} // namespace

class TestFieldDialogLists : public QObject
{
    Q_OBJECT

private slots:
    void entriesShown()
    {
        ListDialog d;
        d.edited().items[1]->pflicht = true;
        d.edited().items[2]->Cookie = true;
        d.edited().items[2]->vorgabewert = u"ja"_s;
        // Reloaded because the dialog works on copies made at load time, so the changes above
        // would not show otherwise.
        d.dialog.LoadFromObject(d.edited());

        QCOMPARE(column(d.view(), 0), QStringList({u"m1"_s, u"m2"_s, u"m3"_s}));
        QCOMPARE(column(d.view(), 1), QStringList({u"Wahl m1"_s, u"Wahl m2"_s, u"Wahl m3"_s}));
        // Column 2 shows each default value (the untouched entries show "x"); columns 3 and 4 mark
        // the required entry and the cookie entry with "x".
        QCOMPARE(column(d.view(), 2), QStringList({u"x"_s, u"x"_s, u"ja"_s}));
        QCOMPARE(column(d.view(), 3), QStringList({QString(), u"x"_s, QString()}));
        QCOMPARE(column(d.view(), 4), QStringList({QString(), QString(), u"x"_s}));
    }

    // The dialog works on copies: the list changes only when its entries
    // are stored, and then holds copies of its own.
    void workingList()
    {
        ListDialog d;
        const TCheckBoxFieldSimple* first = d.edited().items[0].get();
        // The answer to the delete prompt.
        d.interaction.answers = {QMessageBox::Yes};
        d.select(0);
        d.click(u"sbDelField"_s);
        QCOMPARE(entryNames(d.edited()), QStringList({u"m1"_s, u"m2"_s, u"m3"_s}));
        // Deleting changed only the working copy: the project's list still holds the same first
        // entry object.
        QCOMPARE(d.edited().items[0].get(), first);

        d.dialog.findChild<QCheckBox*>(u"chkCheck"_s)->setChecked(true);
        edit(&d.dialog, u"edtErrorMessage"_s)->setText(u"Bitte wählen"_s);
        // Storing writes the working entries, plus the required flag and message taken from
        // chkCheck and edtErrorMessage.
        d.dialog.SaveToObject(d.edited());
        QCOMPARE(entryNames(d.edited()), QStringList({u"m2"_s, u"m3"_s}));
        QVERIFY(d.edited().pflicht);
        QCOMPARE(d.edited().meldung, u"Bitte wählen"_s);
        TCheckBoxList again;
        d.dialog.SaveToObject(again);
        // A second store gives new objects again, so no two lists share entries.
        QVERIFY(again.items[0].get() != d.edited().items[0].get());
        QCOMPARE(again.items[0]->beschriftung, u"Wahl m2"_s);
    }

    void newEntry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<bool>("free");
        // True when the entry dialog itself turns the name down and stays open; otherwise the list
        // dialog does, and shows the entry dialog again.
        QTest::addColumn<bool>("refusedByEntryDialog");

        QTest::newRow("free name") << u"neu"_s << u"meine"_s << true << false;
        // "eins" is a field of the form, and the entry dialog refuses it.
        QTest::newRow("a field of the form") << u"eins"_s << u"meine"_s << false << true;
        QTest::newRow("an entry of another list") << u"a2"_s << u"meine"_s << false << false;
        QTest::newRow("an entry of this list") << u"m3"_s << u"meine"_s << false << false;
        // The name typed into the list's own name box counts as taken, even before it is stored.
        QTest::newRow("this list's name box") << u"umbenannt"_s << u"umbenannt"_s << false << false;
        // the stored entries of the list being edited give way to the working list
        QTest::newRow("a renamed list's own box") << u"neu"_s << u"umbenannt"_s << true << false;
    }

    // "Neu" shows the checkbox dialog in entry mode for a new entry; a name
    // that is taken shows it again with the input until the name is free or
    // the user cancels.
    void newEntry()
    {
        QFETCH(QString, name);
        QFETCH(QString, listName);
        QFETCH(bool, free);
        QFETCH(bool, refusedByEntryDialog);
        ListDialog d;
        edit(&d.dialog, u"edtName"_s)->setText(listName);
        // Set on the entry dialog before "Neu" is pressed; the "a field of the form" row then
        // checks which name the entry dialog refuses.
        d.entryDialog.editIndex = 0;
        // Hidden only in entry mode, so it is read during the first showing and again after the
        // list dialog has finished.
        QLineEdit* textAfter = edit(&d.entryDialog, u"edtTextNach"_s);
        bool entryMode = false;
        QString value;
        int shown = 0;
        // Answers each showing: the first records the mode and the default value, then types the
        // name; a second showing must still hold that name, and is cancelled.
        std::function<void(TfrmCheckBox&)> answer = [&](TfrmCheckBox& entry) {
            ++shown;
            if (shown > 1) {
                // shown again with what the user typed
                QCOMPARE(edit(&entry, u"edtName"_s)->text(), name);
                clickCancel(entry);
                return;
            }
            entryMode = textAfter->isHidden();
            value = edit(&entry, u"edtVorgabewert"_s)->text();
            edit(&entry, u"edtName"_s)->setText(name);
            // Queued before OK, because pressing OK opens the next showing modally and does not
            // return until it closes.
            if (!free && !refusedByEntryDialog)
                onModal(answer);
            clickOk(entry);
            // A dialog still open here turned the name down itself; cancelling it ends the new
            // entry after one showing.
            if (entry.isVisible())
                clickCancel(entry);
        };
        onModal(answer);

        d.click(u"sbNew"_s);

        QVERIFY(entryMode);
        QCOMPARE(value, u"x"_s);
        QVERIFY(!textAfter->isHidden());
        // For example, "a2" is neither free nor refused by the entry dialog, so it is shown twice;
        // "eins" and "neu" are shown once.
        QCOMPARE(shown, free || refusedByEntryDialog ? 1 : 2);
        // One message for each taken name, whichever dialog refused it, and both use the text key
        // txtCalender1.
        QCOMPARE(d.interaction.asked.size(), free ? 0 : 1);
        if (!free)
            QCOMPARE(d.interaction.asked[0].text, uiText(u"txtCalender1"_s));
        QStringList expected{u"m1"_s, u"m2"_s, u"m3"_s};
        if (free)
            expected.append(name);
        QCOMPARE(d.stored(), expected);
        QCOMPARE(column(d.view(), 0), expected);
        // The project's list stays as it was until the list dialog stores it.
        QCOMPARE(entryNames(d.edited()), QStringList({u"m1"_s, u"m2"_s, u"m3"_s}));
    }

    void newEntryCancelled()
    {
        ListDialog d;
        onModal<TfrmCheckBox>([](TfrmCheckBox& entry) {
            edit(&entry, u"edtName"_s)->setText(u"neu"_s);
            clickCancel(entry);
        });
        d.click(u"sbNew"_s);
        QCOMPARE(d.stored(), QStringList({u"m1"_s, u"m2"_s, u"m3"_s}));
        QVERIFY(d.interaction.asked.isEmpty());
        // Cancelling must also end entry mode, so the next use shows the full dialog.
        QVERIFY(!edit(&d.entryDialog, u"edtTextNach"_s)->isHidden());
    }

    void editEntry_data()
    {
        QTest::addColumn<bool>("doubleClick");
        // Names typed into successive showings; a null string means that showing is cancelled.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("messages");

        const QStringList before{u"m1"_s, u"m2"_s, u"m3"_s};
        QTest::newRow("own name kept")
            << false << QStringList{u"m2"_s} << before << u"Geändert"_s << 0;
        QTest::newRow("renamed") << true << QStringList{u"m9"_s}
                                 << QStringList{u"m1"_s, u"m9"_s, u"m3"_s} << u"Geändert"_s << 0;
        // "m1" belongs to another entry of this list, so it is refused with one message, and "m7"
        // is then accepted.
        QTest::newRow("taken, then free")
            << false << QStringList{u"m1"_s, u"m7"_s} << QStringList{u"m1"_s, u"m7"_s, u"m3"_s}
            << u"Geändert"_s << 1;
        QTest::newRow("taken, then cancelled")
            << true << QStringList{u"a1"_s, QString()} << before << u"Wahl m2"_s << 1;
    }

    // "Bearbeiten" (or a double click) edits the selected entry in place;
    // the entry may keep its own name.
    void editEntry()
    {
        QFETCH(bool, doubleClick);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, names);
        QFETCH(QString, label);
        QFETCH(int, messages);
        ListDialog d;
        // The window must be exposed before the mouse clicks land on real item positions.
        QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
        QString loaded;
        std::function<void(TfrmCheckBox&)> answer = [&](TfrmCheckBox& entry) {
            // Only the first showing sets it, so it holds the name the dialog was loaded with.
            if (loaded.isNull())
                loaded = edit(&entry, u"edtName"_s)->text();
            const QString name = typed.takeFirst();
            if (name.isNull()) {
                clickCancel(entry);
                return;
            }
            edit(&entry, u"edtName"_s)->setText(name);
            edit(&entry, u"edtBeschriftung"_s)->setText(u"Geändert"_s);
            // Another showing is expected only while typed names remain, so the answer is queued
            // again before OK.
            if (!typed.isEmpty())
                onModal(answer);
            clickOk(entry);
        };
        onModal(answer);

        if (doubleClick) {
            const QRect rect = d.view()->visualItemRect(d.view()->topLevelItem(1));
            QTest::mouseClick(d.view()->viewport(), Qt::LeftButton, {}, rect.center());
            // A single click selects row 1 first; the double click then opens it for editing.
            QTest::mouseDClick(d.view()->viewport(), Qt::LeftButton, {}, rect.center());
        } else {
            d.select(1);
            d.click(u"sbEditField"_s);
        }

        QCOMPARE(loaded, u"m2"_s);
        // Every typed name was used, so the dialog was shown exactly as often as the row expects.
        QVERIFY(typed.isEmpty());
        QCOMPARE(d.interaction.asked.size(), messages);
        QCOMPARE(d.stored(), names);
        QCOMPARE(column(d.view(), 0), names);
        QCOMPARE(column(d.view(), 1)[1], label);
        QVERIFY(!edit(&d.entryDialog, u"edtTextNach"_s)->isHidden());
    }

    void deleteEntry_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Yes") << 1 << int(QMessageBox::Yes) << QStringList{u"m1"_s, u"m3"_s};
        QTest::newRow("No") << 1 << int(QMessageBox::No) << QStringList{u"m1"_s, u"m2"_s, u"m3"_s};
        QTest::newRow("nothing selected")
            << -1 << int(QMessageBox::Yes) << QStringList{u"m1"_s, u"m2"_s, u"m3"_s};
    }

    void deleteEntry()
    {
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QStringList, names);
        ListDialog d;
        d.interaction.answers = {QMessageBox::StandardButton(answer)};
        if (row >= 0)
            d.select(row);

        d.click(u"sbDelField"_s);

        // With nothing selected, deleting asks nothing and removes nothing.
        QCOMPARE(d.interaction.asked.size(), row >= 0 ? 1 : 0);
        if (row >= 0) {
            const auto& asked = d.interaction.asked[0];
            QCOMPARE(asked.title, uiText(u"MsgInformation"_s));
            // The title must equal both the language text and the German word, so this passes only
            // with the German texts.
            QCOMPARE(asked.title, u"Löschen"_s);
            QCOMPARE(asked.text, uiText(u"txtMainFrmDelete"_s));
            QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
            // "No" is the default answer, so pressing Return keeps the entry.
            QCOMPARE(asked.defaultButton, QMessageBox::No);
        }
        QCOMPARE(d.stored(), names);
        QCOMPARE(column(d.view(), 0), names);
    }

    void moveEntry_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("selected");
        const QStringList before{u"m1"_s, u"m2"_s, u"m3"_s};
        // At the edges nothing moves and the selection stays where it was.
        QTest::newRow("first up") << 0 << u"sbUp"_s << before << 0;
        QTest::newRow("last down") << 2 << u"sbDown"_s << before << 2;
        // The selection follows the moved entry: m2 moved up becomes row 0.
        QTest::newRow("middle up") << 1 << u"sbUp"_s << QStringList{u"m2"_s, u"m1"_s, u"m3"_s} << 0;
        QTest::newRow("middle down")
            << 1 << u"sbDown"_s << QStringList{u"m1"_s, u"m3"_s, u"m2"_s} << 2;
        QTest::newRow("nothing selected") << -1 << u"sbDown"_s << before << -1;
    }

    void moveEntry()
    {
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(QStringList, names);
        QFETCH(int, selected);
        ListDialog d;
        if (row >= 0)
            d.select(row);

        d.click(button);

        QCOMPARE(d.stored(), names);
        QCOMPARE(column(d.view(), 0), names);
        QCOMPARE(selectedRow(d.view()), selected);
    }

    // Enter on a focused button of the list dialog presses that button, so
    // "Neu" opens the entry dialog instead of closing the list with "OK".
    void enterOnListButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("opensEntry");
        QTest::addColumn<bool>("closes");

        QTest::newRow("Neu") << u"sbNew"_s << true << false;
        QTest::newRow("Bearbeiten") << u"sbEditField"_s << true << false;
        QTest::newRow("Löschen") << u"sbDelField"_s << false << false;
        QTest::newRow("arrow down") << u"sbDown"_s << false << false;
        QTest::newRow("Abbrechen") << u"btnCancel"_s << false << true;
    }

    void enterOnListButtons()
    {
        QFETCH(QString, button);
        QFETCH(bool, opensEntry);
        QFETCH(bool, closes);
        ListDialog d;
        QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
        d.select(0);
        bool entryShown = false;
        if (opensEntry) {
            onModal<TfrmCheckBox>([&entryShown](TfrmCheckBox& entry) {
                entryShown = true;
                clickCancel(entry);
            });
        }

        auto* target = d.dialog.findChild<QAbstractButton*>(button);
        // Counts clicks, so a Return handled as the dialog's default "OK" would give zero.
        QSignalSpy pressed(target, &QAbstractButton::clicked);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);

        QCOMPARE(pressed.count(), 1);
        QCOMPARE(entryShown, opensEntry);
        // Only "Abbrechen" closes the list, and it closes it as rejected.
        QCOMPARE(d.dialog.isVisible(), !closes);
        if (closes)
            QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
    }

    void newField_data()
    {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("confirmed");
        // Each kind gets one confirmed row and one cancelled row, 20 rows in all.
        for (const auto& [name, kind, entry] : kNewKinds) {
            QTest::addRow("%s, OK", name) << kind << QString::fromUtf16(entry) << true;
            QTest::addRow("%s, cancelled", name) << kind << QString::fromUtf16(entry) << false;
        }
    }

    // A new field of each kind: its dialog starts empty, "OK" appends the
    // field, "Abbrechen" adds nothing; the views are rebuilt either way. The
    // kind has one name: menu entry, dialog title and the list's "Typ".
    void newField()
    {
        QFETCH(FieldKind, kind);
        QFETCH(QString, entry);
        QFETCH(bool, confirmed);
        FieldTab t;
        QSignalSpy changed(&t.tab, &ListTab::listChanged);
        // Left as it is when no dialog is shown, so the later check for an empty start text fails.
        QString startText = u"<not shown>"_s;
        // Stays 0 for the intermediate text dialog, which is not a FieldDialog; every other dialog
        // must report -1 for a new field.
        int editIndex = 0;
        QString title;
        onModal<QDialog>([&](QDialog& dialog) {
            startText = firstText(dialog);
            title = dialog.windowTitle();
            if (auto* named = qobject_cast<FieldDialog*>(&dialog))
                editIndex = named->editIndex;
            typeFirstText(dialog, u"neu"_s);
            // Ticked wherever the box exists; only a confirmed checkbox list is expected to come
            // out mandatory.
            if (auto* check = dialog.findChild<QCheckBox*>(u"chkCheck"_s))
                check->setChecked(true);
            confirmed ? clickOk(dialog) : clickCancel(dialog);
        });

        t.newAction(entry)->trigger();

        QCOMPARE(startText, QString());
        QCOMPARE(title, entry);
        QCOMPARE(editIndex, kind == FieldKind::IntermediateText ? 0 : -1);
        // Exactly one change signal, even when the dialog was cancelled.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(t.project.fields.size(), size_t(confirmed ? 4 : 3));
        QCOMPARE(t.tab.ListView()->topLevelItemCount(), confirmed ? 4 : 3);
        if (confirmed) {
            const TFormField& added = *t.project.fields.back();
            QCOMPARE(added.kind(), kind);
            QCOMPARE(firstProperty(added), u"neu"_s);
            // a new checkbox list is mandatory as soon as it is confirmed so
            QCOMPARE(added.pflicht, kind == FieldKind::CheckBoxList);
            // Column 2 of the new row shows the same kind name as the menu entry.
            QCOMPARE(t.tab.ListView()->topLevelItem(3)->text(2), entry);
        }
        QVERIFY(t.interaction.asked.isEmpty());
    }

    void editField_data()
    {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<bool>("confirmed");
        for (const auto& [name, kind, entry] : kNewKinds) {
            QTest::addRow("%s, OK", name) << kind << true;
            QTest::addRow("%s, cancelled", name) << kind << false;
        }
    }

    // The field keeps its object and its place; its own name passes the
    // check because the dialog knows the field's position.
    void editField()
    {
        QFETCH(FieldKind, kind);
        QFETCH(bool, confirmed);
        FieldTab t;
        auto field = NewField(kind);
        TFormField* target = field.get();
        if (kind == FieldKind::IntermediateText)
            field->beschriftung = u"mitte"_s;
        else
            field->name = u"mitte"_s;
        // Placed at position 1, so the dialog must check the name against its real position rather
        // than position 0.
        t.project.fields.insert(t.project.fields.begin() + 1, std::move(field));
        // Refreshed by hand, since inserting into fields directly sends no listChanged.
        t.tab.RefreshList();
        QString shown;
        bool stillOpen = false;
        onModal<QDialog>([&](QDialog& dialog) {
            shown = firstText(dialog);
            if (kind == FieldKind::IntermediateText)
                typeFirstText(dialog, u"geändert"_s);
            else
                edit(&dialog, u"edtBeschriftung"_s)->setText(u"geändert"_s);
            confirmed ? clickOk(dialog) : clickCancel(dialog);
            // Records whether OK was refused; rejecting in that case lets the test go on instead
            // of waiting.
            stillOpen = dialog.isVisible();
            if (stillOpen)
                dialog.reject();
        });

        t.editRow(1);

        QCOMPARE(shown, u"mitte"_s);
        QVERIFY(!stillOpen);
        QCOMPARE(t.project.fields.size(), size_t(4));
        QCOMPARE(t.project.fields[1].get(), target);
        // Cancelling leaves the label as it was: "mitte" for an intermediate text, and empty
        // otherwise, because only the name was set.
        QCOMPARE(target->beschriftung,
                 confirmed ? u"geändert"_s
                           : QString(kind == FieldKind::IntermediateText ? u"mitte"_s : QString()));
        QVERIFY(t.interaction.asked.isEmpty());
    }

    // The dialogs of the first eight kinds are made on first use and kept,
    // with their last values; the calendar and checkbox list dialogs are
    // made for each use.
    void dialogLifetimes()
    {
        FieldTab t;
        // No dialog exists before the first use.
        QVERIFY(t.tab.findChildren<QDialog*>().isEmpty());
        QList<QDialog*> seen;
        const auto cancelAndNote = [&seen](QDialog& dialog) {
            seen.append(&dialog);
            clickCancel(dialog);
        };
        // Two rounds over four kinds, so seen[0..3] come from the first round and seen[4..7] from
        // the second.
        for (int use = 0; use < 2; ++use) {
            for (const char16_t* entry :
                 {u"Einzeiliges Textfeld", u"Kalenderfeld", u"Checkbox-Liste", u"Zwischentext"}) {
                onModal<QDialog>(cancelAndNote);
                t.newAction(QString::fromUtf16(entry))->trigger();
            }
        }
        QCOMPARE(seen.size(), 8);
        // The single-line dialog of the second round is the same object as in the first, and so is
        // the intermediate text dialog.
        QCOMPARE(seen[4], seen[0]);
        QCOMPARE(seen[7], seen[3]);
        const QList<QDialog*> kept = t.tab.findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
        // Three kept children: the single-line and intermediate text dialogs, plus the checkbox
        // dialog made for checkbox lists.
        QCOMPARE(kept.size(), 3);
        QVERIFY(kept.contains(seen[0]));
        QVERIFY(kept.contains(seen[3]));
        // the checkbox dialog edits the entries of checkbox lists
        QVERIFY(t.tab.findChild<TfrmCheckBox*>());
        QVERIFY(!t.tab.findChild<TfrmCalender*>());
        QVERIFY(!t.tab.findChild<TfrmCheckBoxList*>());
    }

    // After editing a field that checks a minimum length, a new single-line
    // field starts with "Eingabe", minimum length 0 and that box hidden.
    void newSingleLineAfterMinimumLength()
    {
        FieldTab t;
        auto& eins = static_cast<TEinzField&>(*t.project.fields[0]);
        // Setting the minimum-length check makes the editing dialog show its length box.
        eins.pflichttyp = RequiredMinLength;
        eins.mindestLaenge = 5;
        bool minimumShownWhenEditing = false;
        onModal<TfrmEinzField>([&](TfrmEinzField& dialog) {
            minimumShownWhenEditing = !edit(&dialog, u"edtMindestLaenge"_s)->isHidden();
            clickOk(dialog);
        });
        t.editRow(0);
        QVERIFY(minimumShownWhenEditing);

        QString checkType;
        QString minimum;
        bool minimumShown = true;
        // The new field opens in the dialog just used for "eins", which must not carry over its
        // check type or length.
        onModal<TfrmEinzField>([&](TfrmEinzField& dialog) {
            checkType = dialog.findChild<QComboBox*>(u"cboCheckType"_s)->currentText();
            minimum = edit(&dialog, u"edtMindestLaenge"_s)->text();
            minimumShown = !edit(&dialog, u"edtMindestLaenge"_s)->isHidden();
            clickCancel(dialog);
        });
        t.newAction(u"Einzeiliges Textfeld"_s)->trigger();
        QCOMPARE(checkType, u"Eingabe"_s);
        QCOMPARE(minimum, u"0"_s);
        QVERIFY(!minimumShown);
    }

    // An empty minimum length stores nothing of the field: the dialog stays
    // open with a message, and "Abbrechen" leaves the field as it was.
    void minimumLengthStoresNothing()
    {
        FieldTab t;
        auto& eins = static_cast<TEinzField&>(*t.project.fields[0]);
        eins.beschriftung = u"alt"_s;
        bool stayedOpen = false;
        onModal<TfrmEinzField>([&](TfrmEinzField& dialog) {
            edit(&dialog, u"edtBeschriftung"_s)->setText(u"neu"_s);
            // The enum value is used as the combo box index of that check type.
            dialog.findChild<QComboBox*>(u"cboCheckType"_s)->setCurrentIndex(RequiredMinLength);
            edit(&dialog, u"edtMindestLaenge"_s)->clear();
            // OK is refused because the length is empty; the refusal is the one message counted
            // below.
            clickOk(dialog);
            stayedOpen = dialog.isVisible();
            clickCancel(dialog);
        });

        t.editRow(0);

        QVERIFY(stayedOpen);
        QCOMPARE(t.interaction.asked.size(), 1);
        QCOMPARE(eins.beschriftung, u"alt"_s);
        // The field keeps its earlier check type, so nothing from the refused OK was stored.
        QCOMPARE(eins.pflichttyp, int(RequiredEntered));
    }
};

// Creates the QApplication the widgets need; the moc include is needed because the Q_OBJECT class
// lives in this .cpp.
QTEST_MAIN(TestFieldDialogLists)
#include "tst_fielddialogs_lists.moc"
