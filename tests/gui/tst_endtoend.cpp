// A whole order form built by hand through the dialogs, saved, reloaded and
// exported again: whatever a dialog stores must reach the file and come back.

#include "app/articlelisttab.h"
#include "app/fieldlisttab.h"
#include "app/mainwindow.h"
#include "common/bestellhelper.h"
#include "widgets/colorselection.h"
#include "export/exportfactory.h"
#include "guitestsupport.h"
#include "model/article.h"
#include "model/choicefields.h"
#include "model/options.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A value for the control of that objectName: text for edits and editable
// choices, an int for the position in a fixed choice or a spin box, a bool
// for a check box.
struct Input
{
    // Looked up with findChild, so the control may sit at any depth below the dialog.
    QString control;
    // Its type decides how set() treats a combo box: an Int selects a position, anything else is
    // typed as text.
    QVariant value;
};
using Inputs = QList<Input>;

// Works the modal dialogs the way a user would: fills controls by name and
// presses buttons. What goes wrong is collected, and a dialog that does not
// close on "OK" is cancelled, so a fault fails the test instead of hanging it.
class DialogDriver
{
public:
    // Each failure is appended here instead of stopping the test, so one run reports all of them;
    // the test checks that the list is empty after each phase.
    QStringList problems;

    // `act` runs on the next modal dialog as soon as its loop runs; it must
    // be of class `className` and must have closed when `act` returns.
    void onNext(const char* className, std::function<void(QDialog&)> act)
    {
        // A zero timer is queued, not run: the call that opens the dialog blocks in its modal
        // loop, and the lambda fires once that loop processes events. So onNext must be armed
        // before the action that opens the dialog, and each armed lambda handles exactly one
        // dialog.
        QTimer::singleShot(0, [this, className, act = std::move(act)] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // inherits() also accepts subclasses of className; with no modal widget at all, dialog
            // is null and only the problem is recorded.
            if (!dialog || !dialog->inherits(className)) {
                problems << u"expected %1, found %2"_s.arg(
                    QLatin1String(className),
                    dialog ? QLatin1String(dialog->metaObject()->className()) : "nothing"_L1);
                // Rejecting the wrong dialog ends its modal loop, so the blocked caller can go on.
                if (dialog)
                    dialog->reject();
                return;
            }
            // act may itself arm onNext and open further dialogs; those run in nested modal loops
            // and return before act does.
            act(*dialog);
            // A dialog still visible after act has not taken its OK; rejecting it keeps the
            // blocked caller from waiting forever.
            if (dialog->isVisible()) {
                problems << u"%1 stayed open"_s.arg(QLatin1String(className));
                dialog->reject();
            }
        });
    }

    // Applies inputs in list order, so a later value for the same control overwrites an earlier
    // one; addOptions relies on this when it types one price entry after another into the same
    // edits.
    void fill(QWidget& dialog, const Inputs& inputs)
    {
        for (const Input& input : inputs) {
            QWidget* control = dialog.findChild<QWidget*>(input.control);
            // A control that is missing and one whose type or value set() rejects give the same
            // problem line.
            if (!control || !set(control, input.value))
                problems << u"%1: cannot set %2"_s.arg(
                    QLatin1String(dialog.metaObject()->className()), input.control);
        }
    }

    void click(QWidget& dialog, const QString& button)
    {
        // Buttons are found by objectName, not by their caption.
        auto* target = dialog.findChild<QPushButton*>(button);
        if (!target) {
            problems << u"%1: no button %2"_s.arg(QLatin1String(dialog.metaObject()->className()),
                                                  button);
            return;
        }
        // A real mouse click goes through the button's clicked signal, so the dialog's own accept
        // logic runs as it would for a user; if that opens a modal dialog, this call blocks until
        // the dialog closes.
        QTest::mouseClick(target, Qt::LeftButton);
    }

    // The field dialogs name their button "btnOK", the article dialogs "OK".
    void accept(QWidget& dialog)
    {
        // Looking for btnOK first means a dialog that had both names would be confirmed through
        // btnOK.
        click(dialog, dialog.findChild<QPushButton*>(u"btnOK"_s) ? u"btnOK"_s : u"OK"_s);
    }

    // Only the menu's own actions are searched, not the entries of its submenus, and the first
    // exact text match is triggered.
    void trigger(const QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                // trigger() runs the connected slots at once, so the dialog they open is handled
                // by the lambda armed before this call.
                action->trigger();
                return;
            }
        }
        problems << u"no menu entry %1"_s.arg(text);
    }

private:
    // Casts are tried in the order written and the first matching class decides, so the control's
    // type picks the branch, not the prefix of its name. Returns false when no branch fits.
    static bool set(QWidget* control, const QVariant& value)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(value.toString());
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            memo->setPlainText(value.toString());
        else if (auto* check = qobject_cast<QCheckBox*>(control))
            check->setChecked(value.toBool());
        else if (auto* spin = qobject_cast<QSpinBox*>(control))
            spin->setValue(value.toInt());
        else if (auto* color = qobject_cast<TColorSelection*>(control))
            color->SetText(value.toString());
        else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // An Int value such as 3 for cboCheckType selects the fourth entry; 3 against a combo
            // with three entries (0 to 2) fails at the next check.
            if (value.typeId() == QMetaType::Int) {
                if (value.toInt() >= combo->count())
                    return false;
                combo->setCurrentIndex(value.toInt());
            } else if (combo->isEditable()) {
                // On an editable combo, text such as "7,5" is typed in even if it is not one of
                // the listed entries.
                combo->setCurrentText(value.toString());
            } else {
                // Text for a fixed choice has no position to map to and counts as a failure.
                return false;
            }
        } else {
            return false;
        }
        return true;
    }
};

// One field to create: the new-menu text that opens its dialog, the dialog class onNext must see,
// the kind the project must then hold, and what to type.
struct FieldToAdd
{
    const char16_t* menuEntry;
    const char* dialogClass;
    FieldKind kind;
    Inputs inputs;
};

// One field of every kind, with values that need care on the way to the
// file and back: umlauts, markup characters, line breaks, non-default sizes.
QList<FieldToAdd> newFields()
{
    // The order here is the order of the project's field list: index 8 is the checkbox list that
    // is read back later, and the edit pass maps row n to this list's dialogClass.
    return {
        {u"Einzeiliges Textfeld",
         "TfrmEinzField",
         FieldKind::SingleLine,
         {{u"edtName"_s, u"kunde_name"_s},
          {u"edtBeschriftung"_s, u"Ihr Name & Firma"_s},
          {u"edtTextNach"_s, u"<small>(Pflicht)</small>"_s},
          {u"edtVorgabewert"_s, u"Jörg Müller"_s},
          {u"edtGroesse"_s, u"30"_s},
          {u"edtLaenge"_s, u"80"_s},
          {u"chkVorgabeLoeschen"_s, true},
          {u"chkPflicht"_s, true},
          {u"edtMeldung"_s, u"Bitte den Namen eingeben"_s},
          {u"cboCheckType"_s, 3},
          {u"edtMindestLaenge"_s, u"3"_s},
          {u"chkCookie"_s, true}}},
        {u"Passwortfeld",
         "TfrmPassField",
         FieldKind::Password,
         {{u"edtName"_s, u"kennwort"_s},
          {u"edtBeschriftung"_s, u"Kennwort"_s},
          {u"edtGroesse"_s, u"20"_s},
          {u"edtLaenge"_s, u"12"_s},
          {u"chkPflicht"_s, true}}},
        {u"Mehrzeiliges Textfeld",
         "TfrmMehrzField",
         FieldKind::MultiLine,
         {{u"edtName"_s, u"anmerkung"_s},
          {u"edtBeschriftung"_s, u"Anmerkungen"_s},
          {u"edtVorgabewert"_s, u"\"Keine\""_s},
          {u"edtHoehe"_s, u"6"_s},
          {u"edtBreite"_s, u"50"_s},
          {u"edtMaxZeichen"_s, u"200"_s},
          {u"chkZeichenUebrig"_s, true},
          {u"edtZeichenUebrig"_s, u"Zeichen übrig:"_s}}},
        {u"Dropdown-/Listenfeld",
         "TfrmListBox",
         FieldKind::DropDown,
         {{u"edtName"_s, u"versand"_s},
          {u"edtBeschriftung"_s, u"Versandart"_s},
          {u"edtGroesse"_s, u"1"_s},
          {u"edtFelder"_s, u"Post#DHL#Abholung"_s},
          {u"chkCookie"_s, true}}},
        {u"Checkbox",
         "TfrmCheckBox",
         FieldKind::CheckBox,
         {{u"edtName"_s, u"agb"_s},
          {u"edtBeschriftung"_s, u"AGB gelesen"_s},
          {u"edtVorgabewert"_s, u"ja"_s},
          {u"edtTextNach"_s, u"<a href=\"agb.html\">AGB</a>"_s},
          {u"chkPflicht"_s, true},
          {u"edtMeldung"_s, u"Bitte die AGB bestätigen"_s}}},
        {u"Zwischentext",
         "TfrmZwText",
         FieldKind::IntermediateText,
         {{u"edtZwischentext"_s, u"<b>Lieferadresse</b>\nbitte vollständig"_s}}},
        {u"Radiobuttons",
         "TfrmRadioButtons",
         FieldKind::Radio,
         {{u"edtName"_s, u"anrede"_s},
          {u"edtBeschriftung"_s, u"Anrede"_s},
          {u"edtFelder"_s, u"Frau#Herr#Divers"_s},
          {u"edtTextAfter"_s, u"*"_s},
          {u"chkPflicht"_s, true},
          {u"CheckSingleRow"_s, true}}},
        {u"Datei-Upload-Feld",
         "TfrmFileUpload",
         FieldKind::File,
         {{u"edtName"_s, u"logo"_s},
          {u"edtBeschriftung"_s, u"Logo-Datei"_s},
          {u"edtGroesse"_s, u"25"_s}}},
        {u"Checkbox-Liste",
         "TfrmCheckBoxList",
         FieldKind::CheckBoxList,
         {{u"edtName"_s, u"interessen"_s},
          {u"edtBeschriftung"_s, u"Interessen"_s},
          {u"chkCheck"_s, true},
          {u"edtErrorMessage"_s, u"Bitte mindestens ein Thema wählen"_s}}},
        {u"Kalenderfeld",
         "TfrmCalender",
         FieldKind::Calendar,
         {{u"edtName"_s, u"liefertermin"_s},
          {u"edtBeschriftung"_s, u"Wunschtermin"_s},
          {u"edtVorgabewert"_s, u"01.06.2026"_s},
          {u"edtStartYear"_s, 2025},
          {u"edtEndYear"_s, 2031},
          {u"chkPflicht"_s, true},
          {u"cboDateFormat"_s, 4},
          {u"edtBorderType"_s, 1},
          {u"edtBGColorDay"_s, u"FFEECC"_s}}},
    };
}

// The entries of the checkbox list, made in the checkbox dialog.
QList<Inputs> checkBoxListEntries()
{
    // Each entry is typed into a TfrmCheckBox opened with sbNew inside the checkbox list dialog;
    // the test then expects exactly these two items.
    return {
        {{u"edtName"_s, u"thema_technik"_s}, {u"edtBeschriftung"_s, u"Technik"_s}},
        {{u"edtName"_s, u"thema_garten"_s},
         {u"edtBeschriftung"_s, u"Garten & Haus"_s},
         {u"edtVorgabewert"_s, u"ja"_s},
         {u"chkPflicht"_s, true},
         {u"chkCookie"_s, true}},
    };
}

// One article of each kind; prices and VAT rates typed with the German
// decimal comma.
QList<Inputs> newArticles()
{
    // cboArtikelTyp takes positions 0, 1 and 2 in this order, matched later against each article's
    // artikelTyp. "12,5" and "1299,99" are expected back as 12.5 and 1299.99, and the second
    // article's "7,5" VAT as 7.5.
    return {
        {{u"edtArtikelNummer"_s, u"B-100"_s},
         {u"edtName"_s, u"Kaffeebecher „Ordivo“"_s},
         {u"edtPreis"_s, u"12,5"_s},
         {u"cboMwst"_s, u"19"_s},
         {u"memoBeschreibung"_s, u"Steingut, <i>spülmaschinenfest</i>\nFassung 0,3 l"_s},
         {u"edtLink"_s, u"https://example.org/becher?farbe=rot&groesse=m"_s},
         {u"cboArtikelTyp"_s, 0}},
        {{u"edtArtikelNummer"_s, u"V-1"_s},
         {u"edtName"_s, u"Versandpauschale"_s},
         {u"edtPreis"_s, u"4,90"_s},
         {u"cboMwst"_s, u"7,5"_s},
         {u"edtLinkLabel"_s, u"Mehr dazu"_s},
         {u"cboArtikelTyp"_s, 1}},
        {{u"edtArtikelNummer"_s, u"G-7"_s},
         {u"edtName"_s, u"Geschenkset"_s},
         {u"edtPreis"_s, u"1299,99"_s},
         {u"cboMwst"_s, u"0"_s},
         {u"cboArtikelTyp"_s, 2},
         {u"cboNebeneinander"_s, true}},
    };
}

// One line of a price option: its label and its price as typed with a decimal comma.
struct PriceEntry
{
    QString name;
    QString price;
};

// Masks what differs between two builds of the same page: the form number.
QString withoutFormNumber(QString page)
{
    // Static, so the pattern is compiled once for all calls. The group keeps the prefix and only
    // the digits after it become #: value="42" after settings_formid turns into value="#".
    static const QRegularExpression formNumber(
        u"(name=\"settings_formid\" value=\"|action=captcha&amp;id=)\\d+"_s);
    // The page is taken by value, so replace() edits the copy that is returned.
    return page.replace(formNumber, u"\\1#"_s);
}

// Lists the kinds in field order, so a comparison also checks the order in which the dialogs added
// them.
QList<FieldKind> fieldKinds(const OrderFormProject& project)
{
    QList<FieldKind> kinds;
    for (const auto& field : project.fields)
        kinds.append(field->kind());
    return kinds;
}

// Likewise for an article's options, in their stored order.
QList<OptionKind> optionKinds(const TArtikelField& article)
{
    QList<OptionKind> kinds;
    for (const auto& option : article.Options)
        kinds.append(option->kind());
    return kinds;
}

// Texts of all message boxes the interaction was asked to show, used in the failure messages.
QStringList askedTexts(const ScriptedInteraction& ui)
{
    QStringList texts;
    for (const auto& asked : ui.asked)
        texts << asked.text;
    return texts;
}

// Opens the dialog of the list entry at `row` with the tab's edit button.
void editRow(DialogDriver& driver, ListTab& tab, int row, const QString& editButton)
{
    // The edit button acts on the current item, so the row is selected first; a row past the end
    // gives a null item.
    tab.ListView()->setCurrentItem(tab.ListView()->topLevelItem(row));
    // The click blocks while the opened dialog runs, so the caller arms onNext before calling
    // this.
    driver.click(tab, editButton);
}

} // namespace

// Builds, saves, reloads and re-exports one form in a single test, all on the GUI thread through
// DialogDriver.
class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formBuiltThroughTheDialogsSurvivesSaveAndReload();

private:
    // Adds one option of each kind through the article dialog's option menu; it is called from
    // inside that dialog's handler.
    void addOptions(DialogDriver& driver, QDialog& articleDialog, const QString& prefix);
};

void TestEndToEnd::initTestCase()
{
    // Prices are typed and shown with the system's decimal separator; here
    // it is the German comma, whatever the machine running the test uses.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    BestellHelper::SetDecimalSeparator(u',');
}

// Options are added in the order Input, Select, Price, which is what the check of each article's
// optionKinds expects. Each onNext is armed right before the trigger that opens its dialog; the
// lambdas capture prefix and driver by reference while that dialog runs inside the trigger call.
void TestEndToEnd::addOptions(DialogDriver& driver, QDialog& articleDialog, const QString& prefix)
{
    const auto* menu = articleDialog.findChild<QMenu*>(u"mnuOption"_s);
    if (!menu) {
        // Without the menu no option can be added; the problem fails the test at the later check
        // instead of here.
        driver.problems << u"no option menu"_s;
        return;
    }
    driver.onNext("TfrmEditArtikelOption", [&](QDialog& dialog) {
        driver.fill(dialog,
                    {{u"edtName"_s, prefix + u" Aufdruck"_s}, {u"edtVorgabe"_s, u"Ihr Text"_s}});
        driver.accept(dialog);
    });
    driver.trigger(menu, u"Eingabefeld"_s);
    driver.onNext("TfrmEditArtikelOption", [&](QDialog& dialog) {
        driver.fill(dialog,
                    {{u"edtName"_s, prefix + u" Farbe"_s}, {u"edtVorgabe"_s, u"rot#grün#blau"_s}});
        driver.accept(dialog);
    });
    driver.trigger(menu, u"Auswahlfeld"_s);
    driver.onNext("TfrmPriceOption", [&](QDialog& dialog) {
        // The option's own name is set once; the edits filled in the loop hold one entry at a
        // time.
        driver.fill(dialog, {{u"edtOptionsName"_s, prefix + u" Größe"_s}});
        const QList<PriceEntry> entries{
            {u"klein"_s, u"0"_s}, {u"mittel"_s, u"2,555"_s}, {u"groß"_s, u"1000,5"_s}};
        for (const PriceEntry& entry : entries) {
            driver.fill(dialog, {{u"edtName"_s, entry.name}, {u"edtPreis"_s, entry.price}});
            // Each btAdd click must add one entry, since three entries are expected afterwards.
            driver.click(dialog, u"btAdd"_s);
        }
        driver.accept(dialog);
    });
    driver.trigger(menu, u"Auswahlfeld mit Preis"_s);
}

void TestEndToEnd::formBuiltThroughTheDialogsSurvivesSaveAndReload()
{
    TemporaryConfigDir config;
    // Its fileNames and answers are set before each command that asks for them, and its asked and
    // errors lists are checked afterwards.
    ScriptedInteraction ui;
    DialogDriver driver;
    TfrmMain window;
    window.show();
    // A reference into the window: every later check reads whatever project the window holds,
    // including after CmdNew and CmdOpen.
    OrderFormProject& project = window.Project();
    // The form is built on the starter project's settings, from empty lists.
    project.fields.clear();
    project.articles.clear();
    // The tabs now show the emptied lists, so the rows edited at the end are exactly the entries
    // added here.
    window.RefreshLists();

    const QMenu* fieldMenu = window.FieldTab()->NewMenu();
    const QList<Inputs> entries = checkBoxListEntries();
    QList<FieldKind> expectedFields;
    for (const FieldToAdd& field : newFields()) {
        // field is captured by reference; it stays valid because the dialog runs inside the
        // trigger call below.
        driver.onNext(field.dialogClass, [&](QDialog& dialog) {
            driver.fill(dialog, field.inputs);
            if (field.kind == FieldKind::CheckBoxList) {
                for (const Inputs& entry : entries) {
                    // Nested: armed inside the list dialog's handler, it fires in the TfrmCheckBox
                    // loop that sbNew opens.
                    driver.onNext("TfrmCheckBox", [&](QDialog& entryDialog) {
                        driver.fill(entryDialog, entry);
                        driver.accept(entryDialog);
                    });
                    driver.click(dialog, u"sbNew"_s);
                }
            }
            driver.accept(dialog);
        });
        // menuEntry is a UTF-16 literal; fromUtf16 reads it up to its terminating zero.
        driver.trigger(fieldMenu, QString::fromUtf16(field.menuEntry));
        expectedFields.append(field.kind);
    }

    const QMenu* articleMenu = window.ArticleTab()->NewMenu();
    int articleNumber = 0;
    for (const Inputs& article : newArticles()) {
        // Pre-increment gives A1, A2, A3, so the third article's price option is named "A3 Größe",
        // one of the names looked for in the export.
        const QString prefix = u"A%1"_s.arg(++articleNumber);
        driver.onNext("TfrmArtikel", [&](QDialog& dialog) {
            driver.fill(dialog, article);
            addOptions(driver, dialog, prefix);
            driver.accept(dialog);
        });
        driver.trigger(articleMenu, u"Neuer Artikel"_s);
    }
    // The text row comes last and is expected at index 3 of the article list.
    driver.onNext("TFormArticleText", [&](QDialog& dialog) {
        driver.fill(dialog, {{u"EditHeading"_s, u"Zubehör"_s},
                             {u"MemoContent"_s, u"Passend zu allen Bechern.\nAuch einzeln."_s}});
        driver.accept(dialog);
    });
    driver.trigger(articleMenu, u"Zwischentext"_s);

    // No message box may appear while building; the failure message lists the driver's problems
    // and the texts of any boxes.
    QVERIFY2(driver.problems.isEmpty() && ui.asked.isEmpty(),
             qPrintable((driver.problems + askedTexts(ui)).join(u"\n"_s)));
    QVERIFY(ui.errors.isEmpty());

    // What the dialogs stored, before anything is saved.
    QCOMPARE(fieldKinds(project), expectedFields);
    // Index 8 is the checkbox list, the ninth entry of newFields; the cast depends on that order.
    const auto& list = static_cast<const TCheckBoxList&>(*project.fields[8]);
    QCOMPARE(list.items.size(), size_t(2));
    // Three articles plus the text row.
    QCOMPARE(project.articles.size(), size_t(4));
    const QList<OptionKind> allOptionKinds{OptionKind::Input, OptionKind::Select,
                                           OptionKind::Price};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!project.articles[size_t(i)]->isTextRow());
        const auto& article = static_cast<const TArtikelField&>(*project.articles[size_t(i)]);
        // Position i of cboArtikelTyp was chosen for article i.
        QCOMPARE(article.artikelTyp, i);
        QCOMPARE(optionKinds(article), allOptionKinds);
    }
    QVERIFY(project.articles[3]->isTextRow());
    const auto& mug = static_cast<const TArtikelField&>(*project.articles[0]);
    QCOMPARE(mug.preis, 12.5);
    const auto& sizes = static_cast<const TSelectPriceOption&>(*mug.Options[2]);
    QCOMPARE(sizes.elements.size(), size_t(3));
    // Typed as "2,555" and stored rounded to two places.
    QCOMPARE(sizes.elements[1].preis, 2.56);
    QCOMPARE(sizes.elements[2].preis, 1000.5);
    // The second article's VAT was typed as "7,5" into an editable combo.
    QCOMPARE(static_cast<const TArtikelField&>(*project.articles[1]).mwst, 7.5);
    QCOMPARE(static_cast<const TArtikelField&>(*project.articles[2]).preis, 1299.99);

    QStringList before;
    // Both export layouts, 0 and 1, are kept as the reference that every later export must equal.
    for (int layout : {0, 1})
        before << withoutFormNumber(TExportFactory::GetHtml(project, layout));
    for (const QString& name : {u"kunde_name"_s, u"thema_garten"_s, u"liefertermin"_s,
                                u"Kaffeebecher „Ordivo“"_s, u"A3 Größe"_s, u"Zubehör"_s})
        QVERIFY2(before[0].contains(name), qPrintable(name));

    QTemporaryDir dir;
    const QString path = dir.filePath(u"bestellung.ovx"_s);
    // The save dialog is answered with this path.
    ui.fileNames = {path};
    window.CmdSaveAs();
    // The status line shows the path of the saved file.
    QCOMPARE(window.StatusText(), path);

    // "Neu" first, so nothing of the built form is left in memory.
    ui.answers = {QMessageBox::No};
    // Any question this asks is answered with the queued No.
    window.CmdNew();
    QCOMPARE(window.StatusText(), u"unbenannt.ovx"_s);
    // The starter project differs from the built one, so a later match must come from the file.
    QVERIFY(fieldKinds(project) != expectedFields);

    ui.answers = {QMessageBox::No};
    ui.fileNames = {path};
    // Opening takes its file name from fileNames, and any question is answered No.
    window.CmdOpen();
    QVERIFY(ui.errors.isEmpty());
    QCOMPARE(window.StatusText(), path);
    QCOMPARE(int(project.fields.size()), int(expectedFields.size()));
    for (int layout : {0, 1})
        QCOMPARE(withoutFormNumber(TExportFactory::GetHtml(project, layout)), before[layout]);

    // Every entry of the reloaded form opened in its dialog and confirmed
    // unchanged: loading a dialog and storing it back keeps every value.
    ui.clear();
    const QList<FieldToAdd> fields = newFields();
    for (int row = 0; row < int(fields.size()); ++row) {
        // Each dialog is confirmed without any change; row numbers equal newFields positions
        // because the list was built in that order.
        driver.onNext(fields[row].dialogClass, [&](QDialog& dialog) { driver.accept(dialog); });
        editRow(driver, *window.FieldTab(), row, u"sbFeldBearbeiten"_s);
    }
    // Rows 0 to 2 are the articles; row 3 is the text row with its own dialog.
    for (int row = 0; row < 4; ++row) {
        driver.onNext(row < 3 ? "TfrmArtikel" : "TFormArticleText",
                      [&](QDialog& dialog) { driver.accept(dialog); });
        editRow(driver, *window.ArticleTab(), row, u"sbArtikelBearbeiten"_s);
    }
    QVERIFY2(driver.problems.isEmpty() && ui.asked.isEmpty(),
             qPrintable((driver.problems + askedTexts(ui)).join(u"\n"_s)));
    // Unchanged pages show that loading each dialog and storing it back lost nothing.
    for (int layout : {0, 1})
        QCOMPARE(withoutFormNumber(TExportFactory::GetHtml(project, layout)), before[layout]);

    // The reloaded project writes the same file again.
    const QString again = dir.filePath(u"wieder.ovx"_s);
    ui.fileNames = {again};
    window.CmdSaveAs();
    // Equal files show that the load and save path keeps everything the first save wrote.
    QCOMPARE(readFile(again), readFile(path));

    ui.answers = {QMessageBox::No};
    // Any question on closing gets the queued No.
    window.close();
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
