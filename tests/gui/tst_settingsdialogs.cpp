/*
 * Qt Test cases drive the extended settings dialog (TfrmErwEinstellungen) and the project
 * properties dialog (TfrmProjectSettings), either opened from a running TfrmMain or built alone.
 * They check what each dialog shows, that values reach FormSettings only on OK, how the standard
 * template is restored or reported missing, and how Enter and Escape are handled. A modal dialog
 * is driven by whenOpened, whose zero timer fires inside the dialog's own modal loop; the test
 * reads the captured values after exec returns. Each test sets up a TemporaryConfigDir and a
 * ScriptedInteraction, whose answers, asked and opened lists the tests set and check.
 */
#include "app/mainwindow.h"
#include "app/settingspages.h"
#include "common/platform.h"
#include "dialogs/erweinstellungen.h"
#include "dialogs/projectsettings.h"
#include "guitestsupport.h"
#include "project/formsettings.h"
#include "testsupport.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Layout 1 loads template_bootstrap.htm and any other value loads template.htm. Tests compare the
// editor's text with this result to check what a dialog shows for a given layout.
QString standardTemplate(int layout = 0)
{
    return TZqPlatform::LoadProgramFile(layout == 1 ? u"template_bootstrap.htm"_s
                                                    : u"template.htm"_s);
}

// Runs `act` on the modal dialog of type D as soon as the next modal loop
// runs; any other modal dialog is closed unseen, so a test cannot hang.
// `seen` tells afterwards whether the dialog came.
template <class D> void whenOpened(bool& seen, std::function<void(D*)> act)
{
    // Cleared first, so QVERIFY(seen) fails if the expected dialog never appears.
    seen = false;
    // A zero timer fires only once an event loop runs, which here is the modal loop started by the
    // caller's trigger or click. `seen` is captured by reference, so it must outlive that loop;
    // the caller waits for the loop synchronously, so it does.
    QTimer::singleShot(0, [&seen, act] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<D*>(modal);
        if (!dialog) {
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->done(QDialog::Rejected);
            // Without the dialog, `act` never runs and `seen` stays false.
            return;
        }
        seen = true;
        act(dialog);
        // If `act` already ended the dialog with OK, Abbrechen or close, it is hidden. Otherwise
        // rejecting it makes exec return, so the test goes on.
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
}

// Ends a dialog the way a user does: "OK", "Abbrechen" or "close"
// for the window's close button.
void endDialog(QDialog* dialog, const QString& ending)
{
    // close() goes through the close event, as the window's close button does, and presses neither
    // dialog button.
    if (ending == u"close") {
        dialog->close();
        return;
    }
    // The button is found by object name, so "OK" and "Abbrechen" must be the push buttons' object
    // names. If no button matches, nothing is pressed and whenOpened rejects the dialog
    // afterwards.
    if (auto* button = dialog->findChild<QPushButton*>(ending))
        QTest::mouseClick(button, Qt::LeftButton);
}

// Selecting everything first makes the typed text replace the old contents. An empty text would
// type nothing, so Delete removes the selection instead.
void typeOver(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

void choose(QComboBox* list, const QString& text)
{
    // findText gives -1 for an entry that is not in the list, and index -1 leaves nothing chosen,
    // so tests must pass existing entries.
    list->setCurrentIndex(list->findText(text));
}

// A started main window with its own configuration directory and scripted
// answers.
struct Started
{
    // Members are built in order and destroyed in reverse, so the configuration directory and the
    // scripted answers exist for the whole life of the window.
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    TfrmMain window;

    Started() { window.show(); }
    ~Started()
    {
        // If closing asks a question, the scripted answer is No, so teardown does not wait on a
        // message box.
        ui.answers = {QMessageBox::No};
        window.close();
    }
    // Returns a reference to the live project settings, which the dialogs opened from the window
    // read and write.
    FormSettings& settings() { return window.Project().settings; }
    // Brings the tab that holds `widget` to the front.
    void showTabOf(QWidget* widget)
    {
        QTabWidget* tabs = window.Tabs();
        // Each tab is checked. If none contains the widget, the current tab stays; if several do,
        // the last one wins.
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(widget))
                tabs->setCurrentIndex(i);
        }
    }
};

// What the extended settings dialog showed when it came up.
struct ShownExtended
{
    // These fields are filled inside the dialog callback and compared only after exec returns. A
    // failing QCOMPARE returns from the lambda it sits in, which would leave the dialog half
    // driven.
    QString encoding;
    QString tax;
    bool ip = false;
    QStringList errorPages;
    QString editor;
};

// The order matches the lists built from IPErrorPage, FileErrorPage and CaptchaErrorPage, because
// entries are compared by index.
const QStringList kErrorPageEdits = {u"edtIPSperre"_s, u"edtDateiUpload"_s, u"edtCaptcha"_s};

} // namespace

class TestSettingsDialogs : public QObject
{
    Q_OBJECT

private slots:
    void extendedSettingsTakenBackOnOkOnly_data();
    void extendedSettingsTakenBackOnOkOnly();
    void extendedSettingsRefreshTheSourceInSight();
    void unknownListValuesFallBackToTheFirstEntry_data();
    void unknownListValuesFallBackToTheFirstEntry();
    void restoreStandardTemplate_data();
    void restoreStandardTemplate();
    void editorIsRefilledAtEveryShowing();
    void missingStandardTemplateIsReported_data();
    void missingStandardTemplateIsReported();
    void linkButtonsOpenTheAddressBeside_data();
    void linkButtonsOpenTheAddressBeside();
    void enterOnFocusedButton_data();
    void enterOnFocusedButton();
    void extendedSettingsOpenInTheFirstList();
    void escapeInTheTemplateEditorCloses();
    void projectPropertiesTakenBackOnOkOnly_data();
    void projectPropertiesTakenBackOnOkOnly();
};

// A null ownTemplate means the project has no template of its own. shownTemplate is what the
// editor must show on opening; storedTemplate is HtmlTemplate afterwards.
void TestSettingsDialogs::extendedSettingsTakenBackOnOkOnly_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("ownTemplate");
    QTest::addColumn<QString>("typedTemplate"); // null: the editor is left alone
    QTest::addColumn<bool>("cart");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("shownTemplate");
    QTest::addColumn<QString>("storedTemplate");

    const QString own = u"<html>\r\n<body><!-- FORMULAR --></body>\r\n</html>\r\n"_s;
    const QString typed = u"<p>neu</p>\r\n<!-- FORMULAR -->"_s;
    // The unchanged standard template is not stored: the page keeps
    // following its layout's template.
    QTest::newRow("OK without own template keeps it empty")
        << u"menu"_s << 0 << QString() << QString() << false << u"OK"_s << standardTemplate()
        << QString();
    QTest::newRow("Bootstrap: its own standard template is shown, OK keeps it empty")
        << u"menu"_s << 1 << QString() << QString() << false << u"OK"_s << standardTemplate(1)
        << QString();
    QTest::newRow("Bootstrap: an edited template is stored")
        << u"menu"_s << 1 << QString() << typed << false << u"OK"_s << standardTemplate(1) << typed;
    QTest::newRow("Abbrechen without own template keeps it empty")
        << u"menu"_s << 0 << QString() << QString() << false << u"Abbrechen"_s << standardTemplate()
        << QString();
    // Although a template is typed and the cart switch is on, closing the window keeps everything,
    // so storedTemplate equals the own template.
    QTest::newRow("closing the window changes nothing")
        << u"menu"_s << 0 << own << typed << true << u"close"_s << own << own;
    QTest::newRow("OK keeps the own template and the hidden cart switch")
        << u"menu"_s << 0 << own << QString() << true << u"OK"_s << own << own;
    // The only row that opens the dialog through the settings page button instead of the menu
    // action.
    QTest::newRow("OK stores the edited template")
        << u"tab button"_s << 0 << own << typed << false << u"OK"_s << own << typed;
}

void TestSettingsDialogs::extendedSettingsTakenBackOnOkOnly()
{
    QFETCH(QString, trigger);
    QFETCH(int, layout);
    QFETCH(QString, ownTemplate);
    QFETCH(QString, typedTemplate);
    QFETCH(bool, cart);
    QFETCH(QString, ending);
    QFETCH(QString, shownTemplate);
    QFETCH(QString, storedTemplate);

    Started started;
    FormSettings& settings = started.settings();
    settings.encoding = u"utf-8"_s;
    settings.tax = u"netto"_s;
    settings.ip_informationen = true;
    settings.IPErrorPage = u"https://www.example.com/ip.html"_s;
    settings.FileErrorPage = QString();
    settings.CaptchaErrorPage = u"https://www.example.com/captcha.html"_s;
    settings.chkCart = cart;
    settings.HtmlTemplate = ownTemplate;
    settings.ComboFormType = layout;
    // The copy is taken after setup, so it holds exactly what the dialog is given to show.
    const FormSettings before = settings;
    const QStringList pagesBefore = {before.IPErrorPage, before.FileErrorPage,
                                     before.CaptchaErrorPage};

    ShownExtended shown;
    bool seen = false;
    // Inside the modal loop the callback first records what is shown, then changes every control,
    // then ends the dialog as the row says.
    whenOpened<TfrmErwEinstellungen>(seen, [&](TfrmErwEinstellungen* dialog) {
        auto* encoding = dialog->findChild<QComboBox*>(u"cboEncoding"_s);
        auto* tax = dialog->findChild<QComboBox*>(u"cboBruttoNetto"_s);
        auto* ip = dialog->findChild<QCheckBox*>(u"chkIP"_s);
        shown.encoding = encoding->currentText();
        shown.tax = tax->currentText();
        shown.ip = ip->isChecked();
        for (const QString& name : kErrorPageEdits)
            shown.errorPages.append(dialog->findChild<QLineEdit*>(name)->text());
        shown.editor = dialog->TemplateEditor()->text();

        choose(encoding, u"windows-1252"_s);
        choose(tax, u"brutto"_s);
        // The click lands 8 pixels from the left, on the indicator, and turns the check off. The
        // box starts checked, so after OK ip_informationen must be false.
        QTest::mouseClick(ip, Qt::LeftButton, {}, QPoint(8, ip->height() / 2));
        for (const QString& name : kErrorPageEdits)
            typeOver(dialog->findChild<QLineEdit*>(name), u"https://neu.example/"_s + name);
        if (!typedTemplate.isNull())
            dialog->TemplateEditor()->setText(typedTemplate);
        endDialog(dialog, ending);
    });
    // Both triggers run the modal dialog synchronously and return after the callback has ended it.
    if (trigger == u"menu") {
        started.window.findChild<QAction*>(u"actExtendedSettings"_s)->trigger();
    } else {
        auto* button = started.window.SettingsTab()->SettingsPage()->findChild<QPushButton*>(
            u"btnErweiterteEinstellungen"_s);
        started.showTabOf(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QVERIFY(seen);

    QCOMPARE(shown.encoding, u"utf-8"_s);
    QCOMPARE(shown.tax, u"netto"_s);
    QVERIFY(shown.ip);
    QCOMPARE(shown.errorPages, pagesBefore);
    QCOMPARE(shown.editor, shownTemplate);

    // Only OK stores. Abbrechen and close must both leave the values in `before`.
    const bool stored = ending == u"OK";
    QCOMPARE(settings.encoding, stored ? u"windows-1252"_s : before.encoding);
    QCOMPARE(settings.tax, stored ? u"brutto"_s : before.tax);
    QCOMPARE(settings.ip_informationen, !stored);
    const QStringList pagesAfter = {settings.IPErrorPage, settings.FileErrorPage,
                                    settings.CaptchaErrorPage};
    for (int i = 0; i < kErrorPageEdits.size(); ++i)
        QCOMPARE(pagesAfter[i],
                 stored ? u"https://neu.example/"_s + kErrorPageEdits[i] : pagesBefore[i]);
    // The cart switch has no control in the callback, so it must pass through unchanged even on
    // OK.
    QCOMPARE(settings.chkCart, cart);
    // An unchanged standard template is stored as empty, while an own or edited template is stored
    // as it stands.
    QCOMPARE(settings.HtmlTemplate, storedTemplate);
    // No row may raise any question.
    QVERIFY(started.ui.asked.isEmpty());
}

void TestSettingsDialogs::extendedSettingsRefreshTheSourceInSight()
{
    Started started;
    started.settings().encoding = u"windows-1252"_s;
    // The template contains the ENCODING placeholder, which the source view shows filled with the
    // current encoding.
    started.settings().HtmlTemplate = u"<p><!-- ENCODING --></p>\r\n"_s;
    started.showTabOf(started.window.SourceView());
    // Precondition: before the dialog opens, the source view shows the old encoding.
    QVERIFY(started.window.SourceView()->text().contains(u"<p>windows-1252</p>"_s));

    bool seen = false;
    whenOpened<TfrmErwEinstellungen>(seen, [](TfrmErwEinstellungen* dialog) {
        choose(dialog->findChild<QComboBox*>(u"cboEncoding"_s), u"utf-8"_s);
        endDialog(dialog, u"OK"_s);
    });
    // The command is called directly rather than through its action; it still runs the dialog
    // modally.
    started.window.CmdExtendedSettings();
    QVERIFY(seen);
    // On failure the whole source text is printed, to show what was rendered instead.
    QVERIFY2(started.window.SourceView()->text().contains(u"<p>utf-8</p>"_s),
             qPrintable(started.window.SourceView()->text()));
}

void TestSettingsDialogs::unknownListValuesFallBackToTheFirstEntry_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("shownEncoding");
    QTest::addColumn<QString>("shownTax");

    QTest::newRow("known values") << u"utf-8"_s << u"netto"_s << u"utf-8"_s << u"netto"_s;
    // A hand-edited "UTF-8" or "Netto" is the same choice, not an unknown one.
    QTest::newRow("other letter case") << u"UTF-8"_s << u"Netto"_s << u"utf-8"_s << u"netto"_s;
    // The expected fallbacks, "windows-1252" and "brutto", are what the dialog shows for values
    // not in its lists.
    QTest::newRow("unknown values")
        << u"iso-8859-1"_s << u"gemischt"_s << u"windows-1252"_s << u"brutto"_s;
    QTest::newRow("empty values") << QString() << QString() << u"windows-1252"_s << u"brutto"_s;
}

void TestSettingsDialogs::unknownListValuesFallBackToTheFirstEntry()
{
    QFETCH(QString, encoding);
    QFETCH(QString, tax);
    QFETCH(QString, shownEncoding);
    QFETCH(QString, shownTax);

    // The dialog is built without a main window, but still gets its own configuration directory
    // and scripted answers.
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    FormSettings settings;
    settings.encoding = encoding;
    settings.tax = tax;
    TfrmErwEinstellungen dialog(nullptr);
    dialog.LoadFromSettings(settings);
    QCOMPARE(dialog.findChild<QComboBox*>(u"cboEncoding"_s)->currentText(), shownEncoding);
    QCOMPARE(dialog.findChild<QComboBox*>(u"cboBruttoNetto"_s)->currentText(), shownTax);

    // Saving writes back the entry that is shown, so an unknown value is replaced, e.g.
    // "iso-8859-1" becomes "windows-1252".
    dialog.SaveToSettings(settings);
    QCOMPARE(settings.encoding, shownEncoding);
    QCOMPARE(settings.tax, shownTax);
}

void TestSettingsDialogs::restoreStandardTemplate_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("restored");

    QTest::newRow("Ja") << QMessageBox::Yes << true;
    QTest::newRow("Nein") << QMessageBox::No << false;
}

void TestSettingsDialogs::restoreStandardTemplate()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, restored);

    TemporaryConfigDir config;
    ScriptedInteraction ui;
    FormSettings settings;
    settings.HtmlTemplate = u"<p>eigen</p>\r\n"_s;
    TfrmErwEinstellungen dialog(nullptr);
    dialog.LoadFromSettings(settings);
    dialog.show();
    // The escape test also switches PageControl to index 1 before working in the template editor.
    dialog.findChild<QTabWidget*>(u"PageControl"_s)->setCurrentIndex(1);
    dialog.TemplateEditor()->setText(u"<p>bearbeitet</p>"_s);

    // One scripted answer for the single question the button raises.
    ui.answers = {answer};
    QTest::mouseClick(dialog.findChild<QPushButton*>(u"buttonStandard"_s), Qt::LeftButton);
    QCOMPARE(ui.asked.size(), 1);
    QCOMPARE(ui.asked[0].icon, QMessageBox::Information);
    // The question's subject is its title.
    QCOMPARE(ui.asked[0].title, u"Standard wiederherstellen"_s);
    QCOMPARE(ui.asked[0].text, u"Standardvorlage wiederherstellen?"_s);
    QCOMPARE(ui.asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // Yes replaces the edited text with the plain standard template; No keeps the edit.
    QCOMPARE(dialog.TemplateEditor()->text(),
             restored ? standardTemplate() : u"<p>bearbeitet</p>"_s);
    // The dialog stays open whichever answer is given.
    QVERIFY(dialog.isVisible());
}

void TestSettingsDialogs::editorIsRefilledAtEveryShowing()
{
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    FormSettings settings;
    TfrmErwEinstellungen dialog(nullptr);
    dialog.LoadFromSettings(settings);
    dialog.show();
    // The text set here is thrown away by hiding. The next showing loads the template from the
    // settings, which for a default FormSettings matches standardTemplate().
    dialog.TemplateEditor()->setText(u"<p>verworfen</p>"_s);
    dialog.hide();
    dialog.show();
    QCOMPARE(dialog.TemplateEditor()->text(), standardTemplate());
}

void TestSettingsDialogs::missingStandardTemplateIsReported_data()
{
    QTest::addColumn<QString>("ownTemplate");
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("kept");

    const QString own = u"<p>eigen</p>\r\n"_s;
    QTest::newRow("showing without own template leaves the editor empty")
        << QString() << false << QString();
    QTest::newRow("restoring keeps the own template") << own << true << own;
}

void TestSettingsDialogs::missingStandardTemplateIsReported()
{
    QFETCH(QString, ownTemplate);
    QFETCH(bool, restore);
    QFETCH(QString, kept);

    TemporaryConfigDir config;
    ScriptedInteraction ui;
    // A path inside the temporary directory whose folder does not exist, so the standard template
    // cannot be loaded.
    const QString missing = config.path() + u"/fehlt/template.htm"_s;
    FormSettings settings;
    settings.HtmlTemplate = ownTemplate;
    TfrmErwEinstellungen dialog(nullptr);
    // Set before LoadFromSettings and show, so the dialog looks for the template only at this
    // path.
    dialog.SetStandardTemplateFile(missing);
    dialog.LoadFromSettings(settings);
    dialog.show();
    if (restore) {
        ui.answers = {QMessageBox::Yes};
        QTest::mouseClick(dialog.findChild<QPushButton*>(u"buttonStandard"_s), Qt::LeftButton);
    }

    // Only entries whose buttons are Ok alone are kept. This separates the error report from the
    // Yes/No restore question in the restore row; in both rows exactly one report is expected.
    QList<ScriptedInteraction::Asked> messages;
    for (const auto& asked : std::as_const(ui.asked)) {
        if (asked.buttons == QMessageBox::Ok)
            messages.append(asked);
    }
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].icon, QMessageBox::Critical);
    // The path appears with native separators, so the check matches on every platform.
    QCOMPARE(messages[0].text, u"Die Standardvorlage „%1“ wurde nicht gefunden."_s.arg(
                                   QDir::toNativeSeparators(missing)));
    // Without an own template the editor stays empty; when restoring fails, the own template is
    // kept.
    QCOMPARE(dialog.TemplateEditor()->text(), kept);

    // OK then stores what the editor shows.
    endDialog(&dialog, u"OK"_s);
    // Pressing OK is accepted even though the standard template is missing.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.SaveToSettings(settings);
    QCOMPARE(settings.HtmlTemplate, kept);
}

void TestSettingsDialogs::linkButtonsOpenTheAddressBeside_data()
{
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("address");
    // A null address in a row stands for an empty edit.
    QTest::addColumn<bool>("byEnter"); // Enter on the focused button instead of a click

    const QString ext = u"TfrmErwEinstellungen"_s;
    QTest::newRow("IP-Sperre") << ext << u"btGOIP"_s << u"edtIPSperre"_s
                               << u"https://www.example.com/ip.html"_s << false;
    QTest::newRow("Datei-Upload") << ext << u"btGOUpload"_s << u"edtDateiUpload"_s
                                  << u"https://www.example.com/upload.html"_s << false;
    QTest::newRow("Captcha") << ext << u"btGOCaptcha"_s << u"edtCaptcha"_s
                             << u"https://www.example.com/captcha.html"_s << false;
    // An empty edit is still passed on once; its URL's toString gives the empty string the row
    // expects.
    QTest::newRow("empty address is handed on")
        << ext << u"btGOCaptcha"_s << u"edtCaptcha"_s << QString() << false;
    QTest::newRow("project URL") << u"TfrmProjectSettings"_s << u"btGOIP"_s << u"edtURL"_s
                                 << u"https://www.example.com/"_s << false;
    QTest::newRow("Datei-Upload by Enter") << ext << u"btGOUpload"_s << u"edtDateiUpload"_s
                                           << u"https://www.example.com/upload.html"_s << true;
    QTest::newRow("project URL by Enter") << u"TfrmProjectSettings"_s << u"btGOIP"_s << u"edtURL"_s
                                          << u"https://www.example.com/"_s << true;
}

void TestSettingsDialogs::linkButtonsOpenTheAddressBeside()
{
    QFETCH(QString, dialogName);
    QFETCH(QString, button);
    QFETCH(QString, edit);
    QFETCH(QString, address);
    QFETCH(bool, byEnter);

    TemporaryConfigDir config;
    ScriptedInteraction ui;
    FormSettings settings;
    std::unique_ptr<QDialog> dialog;
    // The dialog type is chosen by name. Both are owned through std::unique_ptr<QDialog>, and
    // QDialog's destructor is virtual.
    if (dialogName == u"TfrmProjectSettings")
        dialog = std::make_unique<TfrmProjectSettings>(settings, nullptr);
    else
        dialog = std::make_unique<TfrmErwEinstellungen>(nullptr);
    dialog->show();
    // Every edit holds an address of its own, so a button that opens the
    // wrong one shows.
    const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
    for (QLineEdit* other : edits)
        other->setText(u"https://falsch.example/"_s + other->objectName());
    // Set last, so only the edit that belongs to the button holds the expected address.
    dialog->findChild<QLineEdit*>(edit)->setText(address);

    auto* link = dialog->findChild<QToolButton*>(button);
    // Enter on the focused tool button must open the address as a click does.
    if (byEnter) {
        link->setFocus();
        QTest::keyClick(link, Qt::Key_Return);
    } else {
        QTest::mouseClick(link, Qt::LeftButton);
    }
    // Exactly one address is opened, and it is the one beside the button.
    QCOMPARE(ui.opened.size(), 1);
    QCOMPARE(ui.opened[0].toString(), address);
    QVERIFY(ui.asked.isEmpty());
    // The default button "OK" did not take the key.
    QVERIFY(dialog->isVisible());
}

void TestSettingsDialogs::enterOnFocusedButton_data()
{
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("closes");

    const QString ext = u"TfrmErwEinstellungen"_s;
    // Enter on the restore button asks its question. The No given at 509 keeps the dialog open.
    QTest::newRow("Standard wiederherstellen")
        << ext << u"buttonStandard"_s << QStringList{u"Standardvorlage wiederherstellen?"_s}
        << false;
    QTest::newRow("extended settings, Abbrechen") << ext << u"Abbrechen"_s << QStringList() << true;
    QTest::newRow("project properties, Abbrechen")
        << u"TfrmProjectSettings"_s << u"Abbrechen"_s << QStringList() << true;
}

// Enter on a focused push button presses it, not the default button "OK":
// the settings stay as they were.
void TestSettingsDialogs::enterOnFocusedButton()
{
    QFETCH(QString, dialogName);
    QFETCH(QString, button);
    QFETCH(QStringList, asked);
    QFETCH(bool, closes);

    TemporaryConfigDir config;
    ScriptedInteraction ui;
    // With No scripted, a question asked by mistake changes nothing.
    ui.answers = {QMessageBox::No};
    FormSettings settings;
    std::unique_ptr<QDialog> dialog;
    if (dialogName == u"TfrmProjectSettings")
        dialog = std::make_unique<TfrmProjectSettings>(settings, nullptr);
    else
        dialog = std::make_unique<TfrmErwEinstellungen>(nullptr);
    dialog->show();
    // Waits until the window is exposed, so focus and key events reach a dialog that is really
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    auto* target = dialog->findChild<QPushButton*>(button);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);

    QStringList texts;
    for (const auto& question : ui.asked)
        texts.append(question.text);
    QCOMPARE(texts, asked);
    QCOMPARE(dialog->isVisible(), !closes);
    // A dialog closed by Enter on Abbrechen must report Rejected, not the default button's
    // Accepted.
    if (closes)
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

// The extended settings open in their first list, ready for the keyboard,
// not on the row of page tabs.
void TestSettingsDialogs::extendedSettingsOpenInTheFirstList()
{
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    TfrmErwEinstellungen dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // After the window is exposed, keyboard focus must already be in the encoding list.
    QCOMPARE(dialog.focusWidget(), dialog.findChild<QComboBox*>(u"cboEncoding"_s));
}

// The template editor takes keys for itself; Escape still closes the dialog
// there, as a cancel that changes nothing.
void TestSettingsDialogs::escapeInTheTemplateEditorCloses()
{
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    TfrmErwEinstellungen dialog(nullptr);
    dialog.LoadFromSettings(FormSettings());
    bool typed = false;
    // Runs inside exec's loop with the dialog as context, so the keys reach a modal dialog that is
    // shown.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.findChild<QTabWidget*>(u"PageControl"_s)->setCurrentIndex(1);
        QsciScintilla* editor = dialog.TemplateEditor();
        editor->setFocus();
        QTest::keyClicks(editor, u"x"_s);
        // Recorded before Escape to prove the editor, not the dialog, took the typed key.
        typed = editor->text().contains(u'x');
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    // A dialog that stayed open would be ended as accepted, so the check fails.
    QTimer::singleShot(2000, &dialog, [&] {
        if (dialog.isVisible())
            dialog.accept();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(typed); // the keys went to the editor
}

void TestSettingsDialogs::projectPropertiesTakenBackOnOkOnly_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("typedTitle");   // null: left alone
    QTest::addColumn<QString>("typedComment"); // null: left alone
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("storedTitle");
    QTest::addColumn<QString>("storedComment");

    const QString title = u"Sommerbestellung"_s;
    // The comment is stored with CR LF, but the edit shows it with LF line breaks, as the check at
    // 635 expects.
    const QString comment = u"Erste Zeile\r\nZweite Zeile"_s;
    QTest::newRow("empty URL shown and stored empty")
        << QString() << u"Herbstbestellung"_s << QString() << u"OK"_s << u"Herbstbestellung"_s
        << comment;
    // A comment typed in two lines is stored with a CR LF between them.
    QTest::newRow("typed comment lines stored with CR LF")
        << u"https://www.example.com/"_s << QString() << u"Eins\nZwei"_s << u"OK"_s << title
        << u"Eins\r\nZwei"_s;
    QTest::newRow("Abbrechen") << QString() << u"Herbstbestellung"_s << u"Eins\nZwei"_s
                               << u"Abbrechen"_s << title << comment;
    QTest::newRow("closing the window") << u"https://www.example.com/"_s << u"Herbstbestellung"_s
                                        << QString() << u"close"_s << title << comment;
}

void TestSettingsDialogs::projectPropertiesTakenBackOnOkOnly()
{
    QFETCH(QString, url);
    QFETCH(QString, typedTitle);
    QFETCH(QString, typedComment);
    QFETCH(QString, ending);
    QFETCH(QString, storedTitle);
    QFETCH(QString, storedComment);

    Started started;
    FormSettings& settings = started.settings();
    settings.ProjectSettings_title = u"Sommerbestellung"_s;
    settings.ProjectSettings_author = u"Erika Muster"_s;
    settings.ProjectSettings_company = QString();
    settings.ProjectSettings_url = url;
    settings.ProjectSettings_comment = u"Erste Zeile\r\nZweite Zeile"_s;
    const FormSettings before = settings;

    QStringList shown;
    bool seen = false;
    whenOpened<TfrmProjectSettings>(seen, [&](TfrmProjectSettings* dialog) {
        // The order of these four edits followed by the comment matches the expected list at 634.
        for (const QString& name : {u"edtTitle"_s, u"edtAuthor"_s, u"edtCompany"_s, u"edtURL"_s})
            shown.append(dialog->findChild<QLineEdit*>(name)->text());
        auto* comment = dialog->findChild<QPlainTextEdit*>(u"edtComment"_s);
        shown.append(comment->toPlainText());
        if (!typedTitle.isNull())
            typeOver(dialog->findChild<QLineEdit*>(u"edtTitle"_s), typedTitle);
        if (!typedComment.isNull()) {
            // Selecting everything first makes the typed lines replace the old comment.
            comment->selectAll();
            // The text is split on LF, and Return is pressed between parts, so the edit gets real
            // line breaks: "Eins\nZwei" becomes Eins, Return, Zwei.
            const QStringList lines = typedComment.split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(comment, Qt::Key_Return);
                QTest::keyClicks(comment, lines[i]);
            }
        }
        endDialog(dialog, ending);
    });
    // Triggering the action opens the modal dialog, and the call returns once the callback has
    // ended it.
    started.window.findChild<QAction*>(u"actProperties"_s)->trigger();
    QVERIFY(seen);

    QCOMPARE(shown, QStringList({before.ProjectSettings_title, before.ProjectSettings_author,
                                 QString(), url, u"Erste Zeile\nZweite Zeile"_s}));
    QCOMPARE(settings.ProjectSettings_title, storedTitle);
    // The author is never edited, so it must survive every ending unchanged.
    QCOMPARE(settings.ProjectSettings_author, before.ProjectSettings_author);
    QCOMPARE(settings.ProjectSettings_company, QString());
    QCOMPARE(settings.ProjectSettings_url, url);
    QCOMPARE(settings.ProjectSettings_comment, storedComment);
}

// QTEST_MAIN creates the QApplication the widgets need. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSettingsDialogs)
#include "tst_settingsdialogs.moc"
