/*
 * Tests the field and article template management dialogs against library XML files written into a
 * temporary configuration directory. The tests cover listing on each showing, fixed and translated
 * captions, deletion confirmed through scripted answers, unreadable libraries, and the main-window
 * commands that open a dialog modally and refresh the template choice boxes. Helpers install
 * fixture libraries, build either dialog kind through the common base, and read back both the
 * listed rows and the names stored in the file, so what is shown and what is saved can be
 * compared. `ScriptedInteraction` records each message in `asked` and takes its replies from
 * `answers`, which a test fills before the step that asks. `onNextDialog` must be armed before a
 * command runs, because the command blocks in the dialog's modal loop.
 */
#include "app/articlelisttab.h"
#include "app/fieldlisttab.h"
#include "app/mainwindow.h"
#include "widgets/translateform.h"
#include "dialogs/templatedialogs.h"
#include "guitestsupport.h"
#include "model/textfields.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <pugixml.hpp>

using namespace Qt::StringLiterals;

namespace {

// Only the file name depends on the kind: true picks the article library, false the field library.
QString libraryFileName(bool articles)
{
    return articles ? u"vorlagen_artikel.xml"_s : u"vorlagen.xml"_s;
}

// The tests write and read the library at this path; the dialogs are expected to load the same
// file, since what they list is compared with it.
QString libraryPath(const TemporaryConfigDir& config, bool articles)
{
    return config.path() + u"/Ordivo/"_s + libraryFileName(articles);
}

// Puts the library fixture of that kind in place of the user's library.
void installLibrary(const TemporaryConfigDir& config, bool articles)
{
    // The fixture is chosen by the same flag as the target. A failed QVERIFY here only returns
    // from this helper: the failure is recorded, but the calling test carries on.
    const QString fixture =
        articles ? u"gui/tpldlg-vorlagen_artikel.xml"_s : u"gui/tpldlg-vorlagen.xml"_s;
    QVERIFY(writeFile(libraryPath(config, articles), readFile(fixturePath(fixture))));
}

// Both kinds are returned through `TemplateLibraryDialog`, so data-driven tests can run one body
// for either. With no owner the dialog has no parent.
std::unique_ptr<TemplateLibraryDialog> makeDialog(bool articles, QWidget* owner = nullptr)
{
    if (articles)
        return std::make_unique<TArticleTemplateDlg>(owner);
    return std::make_unique<TfrmVorlagen>(owner);
}

// Reads the rows of the dialog's list widget in order. Before the first `show()` this is empty, so
// it reflects only what the dialog itself loaded.
QStringList listed(const TemplateLibraryDialog& dialog)
{
    QStringList names;
    const QListWidget* list = dialog.TemplateList();
    for (int row = 0; row < list->count(); ++row)
        names.append(list->item(row)->text());
    return names;
}

// The "name" texts stored in the library file, in file order.
QStringList storedNames(const QString& path)
{
    // The file is parsed independently of the dialog. A parse failure gives a one-entry marker
    // list rather than an empty one, so it cannot be mistaken for a library that was correctly
    // emptied.
    pugi::xml_document doc;
    const QByteArray bytes = readFile(path);
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size())))
        return {u"<unreadable>"_s};
    QStringList names;
    // `child_value` gives an empty text for a "feld" without "name". Such an entry compares equal
    // to `QString()`, which is how an article text row is stored.
    for (pugi::xml_node feld : doc.document_element().children("feld"))
        names.append(QString::fromUtf8(feld.child_value("name")));
    return names;
}

QString buttonText(const QWidget* dialog, const QString& name)
{
    const auto* button = dialog->findChild<QPushButton*>(name);
    // A missing button gives "<no btDel>" and similar, so the failing comparison names the object
    // that was not found.
    return button ? button->text() : u"<no %1>"_s.arg(name);
}

QString groupTitle(const QWidget* dialog)
{
    // Takes the first group box `findChild` returns; any later group box is not checked.
    const auto* group = dialog->findChild<QGroupBox*>();
    return group ? group->title() : u"<no group>"_s;
}

void click(QWidget* dialog, const QString& name)
{
    auto* button = dialog->findChild<QPushButton*>(name);
    // The object name doubles as the failure message. If the button is absent, nothing is clicked.
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

void selectRow(TemplateLibraryDialog& dialog, int row)
{
    QListWidgetItem* item = dialog.TemplateList()->item(row);
    QVERIFY(item);
    // The test checks that the row ends up selected, not just current, because delete ignores a
    // row that is only current (see `deleteWithoutSelectionDoesNothing`).
    dialog.TemplateList()->setCurrentItem(item);
    QVERIFY(item->isSelected());
}

QStringList comboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// What a management dialog opened by a main-window command looked like.
struct SeenDialog
{
    QString className;
    bool modal = false;
    QWidget* owner = nullptr;
    QStringList names;
};

// Acts on the management dialog once its modal loop runs: `act` works on it,
// then "&Schließen" ends it. Any other modal window is closed so the test
// cannot hang.
void onNextDialog(SeenDialog& seen, std::function<void(TemplateLibraryDialog&)> act)
{
    // A zero-delay timer fires once an event loop is running. When a command calls `exec()` on the
    // dialog, that is the dialog's own loop, so this lambda finds the dialog as the active modal
    // widget. `seen` is captured by reference and must outlive the command call.
    QTimer::singleShot(0, [&seen, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<TemplateLibraryDialog*>(modal);
        // Any other modal window, such as an unexpected message box, is closed so that its loop
        // returns. The recorded `seen` then stays empty, and the test's checks fail instead of
        // hanging.
        if (!dialog) {
            if (modal)
                modal->close();
            return;
        }
        // The state is recorded before `act` runs, so `names` holds the first listing even if
        // `act` deletes a row.
        seen.className = QString::fromLatin1(dialog->metaObject()->className());
        seen.modal = dialog->isModal();
        seen.owner = dialog->parentWidget();
        seen.names = listed(*dialog);
        act(*dialog);
        click(dialog, u"btClose"_s);
        // If "&Schließen" did not close the dialog, `reject()` ends the modal loop so the
        // triggering command can return.
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

// Each private slot runs as one test; a slot ending in `_data` supplies the rows for the slot of
// the same name without that suffix.
class TestTemplateDialogs : public QObject
{
    Q_OBJECT

private slots:
    void listsTheLibraryAtEveryShowing_data();
    void listsTheLibraryAtEveryShowing();
    void fieldDialogIsTranslatedByTags();
    void deleteByAnswer_data();
    void deleteByAnswer();
    void deletingTheLastTemplateLeavesAnEmptyLibrary();
    void deleteWithoutSelectionDoesNothing_data();
    void deleteWithoutSelectionDoesNothing();
    void unreadableLibraryOpensEmpty_data();
    void unreadableLibraryOpensEmpty();
    void libraryBrokenAfterListingIsNotTouched_data();
    void libraryBrokenAfterListingIsNotTouched();
    void commandRefreshesTheTemplateChoices_data();
    void commandRefreshesTheTemplateChoices();
    void commandReportsABrokenLibraryOnce_data();
    void commandReportsABrokenLibraryOnce();
};

// Each row pairs a kind with its window title and the names expected from that kind's fixture
// library, in file order.
void TestTemplateDialogs::listsTheLibraryAtEveryShowing_data()
{
    QTest::addColumn<bool>("articles");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("names");
    // A field template without name is listed empty, an article template
    // without name (a text row) as "Zwischentext".
    QTest::newRow("field templates")
        << false << u"Vorlagen verwalten"_s << QStringList{u"email"_s, QString(), u"Straße"_s};
    QTest::newRow("article templates")
        << true << u"Artikel-Vorlagen"_s
        << QStringList{u"Versandkosten"_s, u"Zwischentext"_s, u"Geschenkpapier"_s};
}

// The list stays empty until the first `show()`. An empty `asked` means that showing raised no
// message. Both checks are repeated after the file is rewritten while the dialog is hidden.
void TestTemplateDialogs::listsTheLibraryAtEveryShowing()
{
    QFETCH(bool, articles);
    QFETCH(QString, title);
    QFETCH(QStringList, names);
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    installLibrary(config, articles);

    auto dialog = makeDialog(articles);
    QVERIFY(listed(*dialog).isEmpty());
    dialog->show();
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(groupTitle(dialog.get()), u"Vorlagen"_s);
    QCOMPARE(buttonText(dialog.get(), u"btDel"_s), u"&Vorlage löschen"_s);
    QCOMPARE(buttonText(dialog.get(), u"btClose"_s), u"&Schließen"_s);
    QCOMPARE(listed(*dialog), names);
    QVERIFY(ui.asked.isEmpty());

    // The library changed while the dialog was hidden: the next showing reads it again.
    dialog->hide();
    // The new library has two entries, the second without a name. It lists as "neu" followed by an
    // empty row for fields, or "Zwischentext" for articles.
    QVERIFY(writeFile(libraryPath(config, articles),
                      "<liste><feld><name>neu</name></feld><feld/></liste>"));
    dialog->show();
    const QString unnamed = articles ? u"Zwischentext"_s : QString();
    QCOMPARE(listed(*dialog), (QStringList{u"neu"_s, unnamed}));
    QVERIFY(ui.asked.isEmpty());
}

// Both dialogs are translated with the same language file and language. Only the field dialog's
// texts change; the article dialog must keep its German texts.
void TestTemplateDialogs::fieldDialogIsTranslatedByTags()
{
    TemporaryConfigDir config;
    const QString langFile = fixturePath(u"gui/tpldlg-lang.ini"_s);

    // The field dialog's title, group and both buttons are expected to come from the fixture's
    // English section.
    TfrmVorlagen fields;
    TranslateForm(&fields, langFile, u"English"_s);
    QCOMPARE(fields.windowTitle(), u"Manage templates"_s);
    QCOMPARE(groupTitle(&fields), u"Templates"_s);
    QCOMPARE(buttonText(&fields, u"btClose"_s), u"&Close"_s);
    QCOMPARE(buttonText(&fields, u"btDel"_s), u"&Delete template"_s);

    // The article dialog's texts are fixed.
    TArticleTemplateDlg articles;
    TranslateForm(&articles, langFile, u"English"_s);
    QCOMPARE(articles.windowTitle(), u"Artikel-Vorlagen"_s);
    QCOMPARE(groupTitle(&articles), u"Vorlagen"_s);
    QCOMPARE(buttonText(&articles, u"btClose"_s), u"&Schließen"_s);
    QCOMPARE(buttonText(&articles, u"btDel"_s), u"&Vorlage löschen"_s);
}

// `answer` is stored as an int and turned back into a button in the test. `listedAfter` and
// `storedAfter` differ only where an unnamed article is listed as "Zwischentext" but stored with
// an empty name.
void TestTemplateDialogs::deleteByAnswer_data()
{
    QTest::addColumn<bool>("articles");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("listedAfter");
    QTest::addColumn<QStringList>("storedAfter");
    QTest::addColumn<bool>("byEnter"); // Enter on the focused button instead of a click

    const QStringList fields{u"email"_s, QString(), u"Straße"_s};
    const QStringList articles{u"Versandkosten"_s, u"Zwischentext"_s, u"Geschenkpapier"_s};
    const QStringList articlesStored{u"Versandkosten"_s, QString(), u"Geschenkpapier"_s};
    // Deleting row 1 of the field library removes the unnamed entry, leaving "email" and "Straße"
    // both in the list and in the file.
    QTest::newRow("field, yes") << false << int(QMessageBox::Yes) << 1
                                << QStringList{u"email"_s, u"Straße"_s}
                                << QStringList{u"email"_s, u"Straße"_s} << false;
    QTest::newRow("field, no") << false << int(QMessageBox::No) << 1 << fields << fields << false;
    // Cancel stands for a message box that was closed without a choice. It must behave like No:
    // nothing is removed.
    QTest::newRow("field, box closed")
        << false << int(QMessageBox::Cancel) << 0 << fields << fields << false;
    QTest::newRow("article text row, yes")
        << true << int(QMessageBox::Yes) << 1
        << QStringList{u"Versandkosten"_s, u"Geschenkpapier"_s}
        << QStringList{u"Versandkosten"_s, u"Geschenkpapier"_s} << false;
    // Deleting row 2 of the articles leaves the text row, which is listed as "Zwischentext" but
    // stored as an entry with an empty name.
    QTest::newRow("article at the end, yes")
        << true << int(QMessageBox::Yes) << 2 << QStringList{u"Versandkosten"_s, u"Zwischentext"_s}
        << QStringList{u"Versandkosten"_s, QString()} << false;
    QTest::newRow("article, no") << true << int(QMessageBox::No) << 0 << articles << articlesStored
                                 << false;
    // Same outcome as the "field, yes" row, but reached through the Return key on the focused
    // delete button.
    QTest::newRow("field, yes, by Enter")
        << false << int(QMessageBox::Yes) << 1 << QStringList{u"email"_s, u"Straße"_s}
        << QStringList{u"email"_s, u"Straße"_s} << true;
}

// The answer is queued after the row is selected and before delete is pressed, so the one
// confirmation consumes it.
void TestTemplateDialogs::deleteByAnswer()
{
    QFETCH(bool, articles);
    QFETCH(int, answer);
    QFETCH(int, row);
    QFETCH(QStringList, listedAfter);
    QFETCH(QStringList, storedAfter);
    QFETCH(bool, byEnter);
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    installLibrary(config, articles);
    const QString path = libraryPath(config, articles);
    const QByteArray before = readFile(path);

    auto dialog = makeDialog(articles);
    dialog->show();
    selectRow(*dialog, row);
    ui.answers = {QMessageBox::StandardButton(answer)};
    // Return on a focused push button must trigger it just as a mouse click does.
    if (byEnter) {
        auto* del = dialog->findChild<QPushButton*>(u"btDel"_s);
        del->setFocus();
        QTest::keyClick(del, Qt::Key_Return);
    } else {
        click(dialog.get(), u"btDel"_s);
    }

    // Exactly one question is asked: Yes and No buttons with No as default, so Enter in the box
    // does not delete.
    QCOMPARE(ui.asked.size(), 1);
    QCOMPARE(ui.asked[0].icon, QMessageBox::Question);
    QCOMPARE(ui.asked[0].title, u"Löschen"_s);
    QCOMPARE(ui.asked[0].text, u"Soll der Eintrag wirklich gelöscht werden?"_s);
    QCOMPARE(ui.asked[0].defaultButton, QMessageBox::No);
    QCOMPARE(ui.asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(listed(*dialog), listedAfter);
    QCOMPARE(storedNames(path), storedAfter);
    // `LibraryChanged()` is true only after a confirmed deletion. For No and Cancel the file must
    // be byte-for-byte unchanged, not just hold the same names.
    const bool deleted = answer == QMessageBox::Yes;
    QCOMPARE(dialog->LibraryChanged(), deleted);
    if (!deleted)
        QCOMPARE(readFile(path), before);
    // Deleting does not close the dialog.
    QVERIFY(dialog->isVisible());
}

// The single entry is deleted, and the root element, including its unusual name "meine", must
// remain with no children. The file still parses, and the empty library still takes new templates.
void TestTemplateDialogs::deletingTheLastTemplateLeavesAnEmptyLibrary()
{
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    const QString path = libraryPath(config, false);
    QVERIFY(
        writeFile(path, "<meine><feld><name>einzig</name><typ>TEinzField</typ></feld></meine>"));

    TfrmVorlagen dialog;
    dialog.show();
    selectRow(dialog, 0);
    ui.answers = {QMessageBox::Yes};
    click(&dialog, u"btDel"_s);
    QVERIFY(listed(dialog).isEmpty());
    pugi::xml_document doc;
    const QByteArray bytes = readFile(path);
    QVERIFY(doc.load_buffer(bytes.constData(), size_t(bytes.size())));
    QCOMPARE(doc.document_element().name(), "meine");
    QVERIFY(!doc.document_element().first_child());

    // The empty library lists as empty without a message and takes new templates.
    dialog.hide();
    // While the dialog is hidden, a template named "neu" is added through
    // `TFormFieldTemplateManager`. The next showing lists only it, and `asked` stays at the one
    // deletion question, so an empty library raises no message.
    TEinzField field;
    field.name = u"neu"_s;
    TFormFieldTemplateManager::AddTemplate(field);
    dialog.show();
    QCOMPARE(listed(dialog), QStringList{u"neu"_s});
    QCOMPARE(ui.asked.size(), 1);
}

void TestTemplateDialogs::deleteWithoutSelectionDoesNothing_data()
{
    QTest::addColumn<bool>("articles");
    QTest::newRow("field templates") << false;
    QTest::newRow("article templates") << true;
}

// Row 1 becomes current without being selected. Even with Yes queued, no question may be asked,
// and the list, the file and `LibraryChanged()` stay as before.
void TestTemplateDialogs::deleteWithoutSelectionDoesNothing()
{
    QFETCH(bool, articles);
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    installLibrary(config, articles);
    const QByteArray before = readFile(libraryPath(config, articles));

    auto dialog = makeDialog(articles);
    dialog->show();
    // A current row that is not selected does not count as a choice.
    dialog->TemplateList()->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    ui.answers = {QMessageBox::Yes};
    click(dialog.get(), u"btDel"_s);

    QVERIFY(ui.asked.isEmpty());
    QCOMPARE(listed(*dialog).size(), 3);
    QCOMPARE(readFile(libraryPath(config, articles)), before);
    QVERIFY(!dialog->LibraryChanged());
}

// Each row is a kind and the file content to write; a null array leaves the file absent.
void TestTemplateDialogs::unreadableLibraryOpensEmpty_data()
{
    QTest::addColumn<bool>("articles");
    // Null: no file at all.
    QTest::addColumn<QByteArray>("content");
    const QByteArray broken = readFile(fixturePath(u"gui/tpldlg-broken.xml"_s));
    QTest::newRow("field library missing") << false << QByteArray();
    QTest::newRow("article library missing") << true << QByteArray();
    QTest::newRow("field library broken") << false << broken;
    QTest::newRow("article library broken") << true << broken;
    // A non-null empty array writes a zero-byte file. This differs from the missing case both in
    // setup and in the final existence check.
    QTest::newRow("field library empty") << false << QByteArray("");
}

// In every unreadable case the dialog still opens and lists nothing. It shows one message with
// only an Ok button, and the message names the path with native separators.
void TestTemplateDialogs::unreadableLibraryOpensEmpty()
{
    QFETCH(bool, articles);
    QFETCH(QByteArray, content);
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    const QString path = libraryPath(config, articles);
    if (!content.isNull())
        QVERIFY(writeFile(path, content));

    auto dialog = makeDialog(articles);
    dialog->show();
    QVERIFY(dialog->isVisible());
    QVERIFY(listed(*dialog).isEmpty());
    QCOMPARE(ui.asked.size(), 1);
    QVERIFY2(ui.asked[0].text.contains(
                 u"Die Vorlagendatei „%1“"_s.arg(QDir::toNativeSeparators(path))),
             qPrintable(ui.asked[0].text));
    QCOMPARE(ui.asked[0].buttons, QMessageBox::Ok);

    // Nothing to delete, and the file is neither created nor repaired.
    click(dialog.get(), u"btDel"_s);
    QCOMPARE(ui.asked.size(), 1);
    // The file exists afterwards exactly when the test wrote it; when it did, its bytes are
    // unchanged.
    QCOMPARE(QFileInfo::exists(path), !content.isNull());
    if (!content.isNull())
        QCOMPARE(readFile(path), content);
}

void TestTemplateDialogs::libraryBrokenAfterListingIsNotTouched_data()
{
    QTest::addColumn<bool>("articles");
    QTest::newRow("field templates") << false;
    QTest::newRow("article templates") << true;
}

// The library lists normally at `show()` and is then replaced by broken content before a confirmed
// delete. The dialog must report, not overwrite.
void TestTemplateDialogs::libraryBrokenAfterListingIsNotTouched()
{
    QFETCH(bool, articles);
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    installLibrary(config, articles);
    const QString path = libraryPath(config, articles);

    auto dialog = makeDialog(articles);
    dialog->show();
    const QStringList names = listed(*dialog);
    const QByteArray broken = readFile(fixturePath(u"gui/tpldlg-broken.xml"_s));
    QVERIFY(writeFile(path, broken));
    selectRow(*dialog, 0);
    ui.answers = {QMessageBox::Yes};
    click(dialog.get(), u"btDel"_s);

    // The first entry is the delete question and the second a warning. The warning opens with the
    // "cannot be changed" text for the path.
    QCOMPARE(ui.asked.size(), 2);
    QCOMPARE(ui.asked[1].icon, QMessageBox::Warning);
    QVERIFY2(
        ui.asked[1].text.startsWith(u"Die Vorlagendatei „%1“ kann nicht geändert werden."_s.arg(
            QDir::toNativeSeparators(path))),
        qPrintable(ui.asked[1].text));
    // the reason without the error's class name
    QVERIFY(!ui.asked[1].text.contains(u"Error:"_s));
    // The broken bytes stay on disk, and the listing keeps the names read before the break.
    QCOMPARE(readFile(path), broken);
    QCOMPARE(listed(*dialog), names);
    QVERIFY(!dialog->LibraryChanged());
    QVERIFY(dialog->isVisible());
}

// After row 0 is deleted through the command, only the matching choice box loses its first entry.
// Example: deleting "email" leaves field choices { empty, "Straße" }, while the article choices
// keep all three. Unlike the article box, the field box shows an unnamed template as an empty
// item.
void TestTemplateDialogs::commandRefreshesTheTemplateChoices_data()
{
    QTest::addColumn<bool>("articles");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QStringList>("fieldChoices");
    QTest::addColumn<QStringList>("articleChoices");
    QTest::newRow("field templates")
        << false << u"TfrmVorlagen"_s << QStringList{QString(), u"Straße"_s}
        << QStringList{u"Versandkosten"_s, u"Zwischentext"_s, u"Geschenkpapier"_s};
    QTest::newRow("article templates")
        << true << u"TArticleTemplateDlg"_s << QStringList{u"email"_s, QString(), u"Straße"_s}
        << QStringList{u"Zwischentext"_s, u"Geschenkpapier"_s};
}

// Both libraries are installed before the main window is built, so each choice box starts with the
// three fixture entries.
void TestTemplateDialogs::commandRefreshesTheTemplateChoices()
{
    QFETCH(bool, articles);
    QFETCH(QString, dialogClass);
    QFETCH(QStringList, fieldChoices);
    QFETCH(QStringList, articleChoices);
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    // The user's libraries exist before the start, so they are not replaced by the defaults.
    installLibrary(config, false);
    installLibrary(config, true);
    TfrmMain window;
    window.show();
    QCOMPARE(window.FieldTab()->TemplateBox()->count(), 3);
    QCOMPARE(window.ArticleTab()->TemplateBox()->count(), 3);

    SeenDialog seen;
    // The handler is armed before the trigger: `trigger()` only returns after the modal dialog has
    // closed. Inside, the first row is deleted with a queued Yes.
    onNextDialog(seen, [&ui](TemplateLibraryDialog& dialog) {
        selectRow(dialog, 0);
        ui.answers = {QMessageBox::Yes};
        click(&dialog, u"btDel"_s);
    });
    auto* command =
        window.findChild<QAction*>(articles ? u"actVorlagenArtikel"_s : u"actVorlagen"_s);
    QVERIFY(command);
    command->trigger();

    QCOMPARE(seen.className, dialogClass);
    QVERIFY(seen.modal);
    // The dialog is modal and owned by the main window. It listed three names on opening, and the
    // choice boxes are refreshed once the command returns.
    QCOMPARE(seen.owner, &window);
    QCOMPARE(seen.names.size(), 3);
    QCOMPARE(comboItems(window.FieldTab()->TemplateBox()), fieldChoices);
    QCOMPARE(comboItems(window.ArticleTab()->TemplateBox()), articleChoices);
    // The dialog was freed after use.
    QVERIFY(!window.findChild<TemplateLibraryDialog*>());

    // No is queued as the answer to anything asked while the main window closes.
    ui.answers = {QMessageBox::No};
    window.close();
}

void TestTemplateDialogs::commandReportsABrokenLibraryOnce_data()
{
    QTest::addColumn<bool>("articles");
    QTest::newRow("field templates") << false;
    QTest::newRow("article templates") << true;
}

// Only the other library is valid; the one under test holds broken content. Showing the window
// fills both choice boxes, and the broken library is reported at that point.
void TestTemplateDialogs::commandReportsABrokenLibraryOnce()
{
    QFETCH(bool, articles);
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    installLibrary(config, !articles);
    const QString path = libraryPath(config, articles);
    QVERIFY(writeFile(path, readFile(fixturePath(u"gui/tpldlg-broken.xml"_s))));
    TfrmMain window;
    window.show();
    // Both template choices are filled (and the broken library reported) before the command.
    QVERIFY(window.FieldTab());
    // That startup report is dropped, so that `asked` counts only what the command itself shows.
    ui.clear();

    SeenDialog seen;
    onNextDialog(seen, [](TemplateLibraryDialog&) {});
    // The command slot is called directly instead of through its action. It blocks until the armed
    // handler closes the dialog.
    articles ? window.CmdManageArticleTemplates() : window.CmdManageFieldTemplates();

    QVERIFY(seen.modal);
    QVERIFY(seen.names.isEmpty());
    // The command reports the broken library once, naming its path, and the dialog opens empty.
    QCOMPARE(ui.asked.size(), 1);
    QVERIFY2(ui.asked[0].text.contains(QDir::toNativeSeparators(path)),
             qPrintable(ui.asked[0].text));
    // The other library is still offered.
    QCOMPARE((articles ? window.FieldTab() : static_cast<ListTab*>(window.ArticleTab()))
                 ->TemplateBox()
                 ->count(),
             3);

    ui.answers = {QMessageBox::No};
    window.close();
}

// `QTEST_MAIN` creates the application object and runs every private slot of the class.
QTEST_MAIN(TestTemplateDialogs)
#include "tst_templatedialogs.moc"
