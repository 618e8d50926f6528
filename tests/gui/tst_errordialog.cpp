/*
 * Tests the modal error dialog and the paths that lead to it. Built directly, the dialog is
 * checked for its texts, icon, fixed size and buttons, and for taking its language from the
 * program settings each time it is shown. Through the desktop interaction, showError must place it
 * over its owner. Load errors of fixture project files must be reported in German, with no class
 * names and no English. Tests that run the real modal dialog arm inspectNextErrorDialog before the
 * blocking call; its queued timer fills a SeenDialog, which the test reads after the call returns.
 * Other tests install a ScriptedInteraction and read the errors, boxes and opened links it
 * records.
 */
#include "app/mainwindow.h"
#include "widgets/userinteraction.h"
#include "widgets/errormessagedialog.h"
#include "guitestsupport.h"
#include "project/langtext.h"
#include "project/programsettings.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The details use CR LF; the tests split the memo at line feeds and this text at CR LF, and expect
// the same lines.
const QString details = u"Datei: /home/anna/baeckerei.ovx\r\nElement „chkCaptcha“, Wert „ja“"_s;

// What no German user should meet in an error: class names and the
// reader's English.
const QStringList kForeign = {u"Exception"_s, u"Class"_s,  u"Message"_s, u"EInOut"_s,
                              u"EConvert"_s,  u"EFormat"_s, u"EXml"_s,   u"not "_s,
                              u"valid"_s,     u"found"_s,  u"Wrong"_s,   u"Unknown"_s,
                              u"offset"_s,    u"mismatch"_s, u"parsing"_s};

// Returns the first listed word found as a case-sensitive substring, or an empty string when none
// occurs; callers only test the result for emptiness.
QString foreignIn(const QString& text)
{
    for (const QString& word : kForeign)
        if (text.contains(word))
            return word;
    return QString();
}

// A missing label yields a placeholder text instead of a null dereference, so the comparison fails
// with a readable value.
QString labelText(const QWidget* dialog, const QString& name)
{
    const auto* label = dialog->findChild<QLabel*>(name);
    return label ? label->text() : u"<no %1>"_s.arg(name);
}

// Same placeholder approach for buttons.
QString buttonText(const QWidget* dialog, const QString& name)
{
    const auto* button = dialog->findChild<QPushButton*>(name);
    return button ? button->text() : u"<no %1>"_s.arg(name);
}

// Same placeholder approach for the details memo.
QString memoText(const QWidget* dialog)
{
    const auto* memo = dialog->findChild<QPlainTextEdit*>(u"MemoInternalMessage"_s);
    return memo ? memo->toPlainText() : u"<no memo>"_s;
}

// A failed QVERIFY2 returns from this helper only; the failure is still recorded, but the caller
// carries on.
void click(QWidget* dialog, const QString& button)
{
    auto* target = dialog->findChild<QPushButton*>(button);
    QVERIFY2(target, qPrintable(button));
    QTest::mouseClick(target, Qt::LeftButton);
}

// What the modal error dialog showed and what its copy button copied.
struct SeenDialog
{
    // Stays false when the inspector found another modal window or none at all.
    bool shown = false;
    QString title;
    QString errorLine;
    QString reason;
    // Pixel size of the error line's font, compared with the 21 the dialog uses when it is built
    // directly.
    int errorPixelSize = 0;
    QString memo;
    // What ButtonCopy put on the clipboard after it was cleared.
    QString clipboard;
    // The dialog's geometry; its centre is compared with the owner's centre.
    QRect geometry;
};

// Looks at the error dialog as soon as the next modal loop runs, copies its
// details (and presses "Kontakt" when asked) and closes it with "OK"; any
// other modal window is closed so the test cannot hang.
void inspectNextErrorDialog(SeenDialog& seen, bool pressContact = false)
{
    // seen is captured by reference and must outlive the timer; the callers' local lives until
    // after the blocking call that runs the modal loop.
    QTimer::singleShot(0, [&seen, pressContact] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<TErrorMessageDialog*>(modal);
        if (!dialog) {
            // Any other modal window is closed without inspection, and seen.shown stays false.
            if (modal)
                modal->close();
            return;
        }
        seen.shown = true;
        seen.title = dialog->windowTitle();
        seen.errorLine = labelText(dialog, u"LabelError"_s);
        seen.reason = labelText(dialog, u"LabelReason"_s);
        seen.errorPixelSize = dialog->findChild<QLabel*>(u"LabelError"_s)->font().pixelSize();
        seen.memo = memoText(dialog);
        seen.geometry = dialog->geometry();
        // Cleared first, so an empty clipboard after the click shows that copying did nothing.
        QGuiApplication::clipboard()->clear();
        click(dialog, u"ButtonCopy"_s);
        seen.clipboard = QGuiApplication::clipboard()->text();
        // Kontakt is pressed before OK, while the dialog is still open.
        if (pressContact)
            click(dialog, u"ButtonContact"_s);
        click(dialog, u"ButtonOK"_s);
        // If OK did not close the dialog, reject ends the modal loop.
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

class TestErrorDialog : public QObject
{
    Q_OBJECT

private slots:
    // Built directly and shown without a modal loop, so every widget can be read at once.
    void showsTextsAndDetails()
    {
        TemporaryConfigDir config;
        TErrorMessageDialog dialog(nullptr, u"Datei nicht gefunden <b>x</b>"_s, details);
        dialog.show();

        QCOMPARE(dialog.windowTitle(), u"Fehler"_s);
        QCOMPARE(labelText(&dialog, u"LabelSorryEntry"_s), u"Leider ist ein Fehler aufgetreten:"_s);
        QCOMPARE(labelText(&dialog, u"LabelError"_s), u"Datei nicht gefunden <b>x</b>"_s);
        // Plain text format keeps the markup in the message visible exactly as typed.
        QCOMPARE(dialog.findChild<QLabel*>(u"LabelError"_s)->textFormat(), Qt::PlainText);
        QCOMPARE(dialog.findChild<QLabel*>(u"LabelError"_s)->font().pixelSize(), 21);
        QCOMPARE(labelText(&dialog, u"LabelInternalInfo"_s), u"Details:"_s);
        QCOMPARE(labelText(&dialog, u"LabelInfo"_s),
                 u"Kontaktieren Sie uns, wenn der Fehler weiterhin besteht. Kopieren Sie dazu "
                 u"die Details."_s);
        QVERIFY(dialog.findChild<QLabel*>(u"LabelInfo"_s)->wordWrap());
        // the system's error icon
        const auto* icon = dialog.findChild<QLabel*>(u"ImageError"_s);
        QVERIFY(icon);
        // Compared as 48 by 48 pixel images against the style's critical-message icon.
        QCOMPARE(icon->pixmap().toImage(),
                 dialog.style()
                     ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &dialog)
                     .pixmap(48, 48)
                     .toImage());
        // without an explanation, no empty line for it
        QVERIFY(!dialog.findChild<QLabel*>(u"LabelReason"_s)->isVisible());

        const auto* memo = dialog.findChild<QPlainTextEdit*>(u"MemoInternalMessage"_s);
        QVERIFY(memo);
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->toPlainText().split(u'\n'), details.split(u"\r\n"_s));

        QCOMPARE(buttonText(&dialog, u"ButtonOK"_s), u"OK"_s);
        QCOMPARE(buttonText(&dialog, u"ButtonCopy"_s), u"Fehlermeldung kopieren"_s);
        QCOMPARE(buttonText(&dialog, u"ButtonContact"_s), u"Kontakt"_s);
        QVERIFY(dialog.findChild<QPushButton*>(u"ButtonOK"_s)->isDefault());
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    }

    // The language comes from the program settings at every showing; the
    // caller's error text and details are never replaced.
    void translatedWhenShownButErrorTextKept()
    {
        TemporaryConfigDir config;
        const QString settings = TProgramSettings::GetInstance().GetFileName();
        // An unknown language name in the settings file; with it, every translated text is
        // expected to read "error".
        QVERIFY(writeFile(settings, "[Language]\r\nlang=Klingonisch\r\n"));

        TErrorMessageDialog dialog(nullptr, u"Keine Ordivo-Datei"_s, details);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), u"error"_s);
        for (const QString& label : {u"LabelSorryEntry"_s, u"LabelInternalInfo"_s, u"LabelInfo"_s})
            QCOMPARE(labelText(&dialog, label), u"error"_s);
        for (const QString& button : {u"ButtonOK"_s, u"ButtonCopy"_s, u"ButtonContact"_s})
            QCOMPARE(buttonText(&dialog, button), u"error"_s);
        QCOMPARE(labelText(&dialog, u"LabelError"_s), u"Keine Ordivo-Datei"_s);
        QCOMPARE(memoText(&dialog).split(u'\n'), details.split(u"\r\n"_s));

        // Hidden, not destroyed: showing the same dialog again must pick up the changed setting.
        dialog.hide();
        QVERIFY(writeFile(settings, "[Language]\r\nlang=deutsch\r\n"));
        dialog.show();
        QCOMPARE(dialog.windowTitle(), u"Fehler"_s);
        QCOMPARE(buttonText(&dialog, u"ButtonCopy"_s), u"Fehlermeldung kopieren"_s);
    }

    void buttons()
    {
        TemporaryConfigDir config;
        TErrorMessageDialog dialog(nullptr, u"Fehler beim Speichern"_s, details);
        QSignalSpy contact(&dialog, &TErrorMessageDialog::contactRequested);
        dialog.show();

        // A known text is put there first, so the comparison proves the copy replaced it.
        QGuiApplication::clipboard()->setText(u"vorher"_s);
        click(&dialog, u"ButtonCopy"_s);
        QCOMPARE(QGuiApplication::clipboard()->text(), memoText(&dialog));
        QVERIFY(dialog.isVisible());

        QCOMPARE(contact.count(), 0);
        click(&dialog, u"ButtonContact"_s);
        // One click emits contactRequested once and leaves the dialog open.
        QCOMPARE(contact.count(), 1);
        QVERIFY(dialog.isVisible());

        // Enter on a focused button presses that button, not "OK".
        QGuiApplication::clipboard()->setText(u"vorher"_s);
        auto* copy = dialog.findChild<QPushButton*>(u"ButtonCopy"_s);
        copy->setFocus();
        QTest::keyClick(copy, Qt::Key_Return);
        QCOMPARE(QGuiApplication::clipboard()->text(), memoText(&dialog));
        QVERIFY(dialog.isVisible());

        click(&dialog, u"ButtonOK"_s);
        QVERIFY(!dialog.isVisible());
        // OK closes the dialog with the Accepted result.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // The desktop's showError: modal, over its owner, and "Kontakt" opens
    // the contact page through the installed interaction.
    void showErrorIsModalAndCentredOnOwner()
    {
        TemporaryConfigDir config;
        // The interaction records opened links; the dialog itself is shown for real by
        // DesktopInteraction.
        ScriptedInteraction interaction;
        QWidget owner;
        owner.setGeometry(100, 80, 600, 440);
        owner.show();

        SeenDialog seen;
        // Armed before showError, which blocks in the dialog's modal loop; true makes the
        // inspector press Kontakt before OK.
        inspectNextErrorDialog(seen, true);
        DesktopInteraction().showError(&owner, u"Die Vorlage fehlt"_s,
                                       u"Sie wurde vielleicht gelöscht."_s, details);

        // Exactly one link was opened by the press: the contact page.
        QCOMPARE(interaction.opened, QList<QUrl>{QUrl(ContactPageUrl())});
        QVERIFY(QUrl(ContactPageUrl()).isValid());
        QCOMPARE(QUrl(ContactPageUrl()).scheme(), u"https"_s);

        QVERIFY(seen.shown);
        QCOMPARE(seen.title, u"Fehler"_s);
        QCOMPARE(seen.errorLine, u"Die Vorlage fehlt"_s);
        QCOMPARE(seen.reason, u"Sie wurde vielleicht gelöscht."_s);
        QCOMPARE(seen.clipboard, seen.memo);
        // Centres may differ by rounding, so up to 2 pixels in x and y together are allowed; the
        // message prints the dialog's centre.
        QVERIFY2(
            (seen.geometry.center() - owner.geometry().center()).manhattanLength() <= 2,
            qPrintable(u"%1,%2"_s.arg(seen.geometry.center().x()).arg(seen.geometry.center().y())));
        // No error dialog remains as a child of the owner once showError has returned.
        QVERIFY(owner.findChildren<TErrorMessageDialog*>().isEmpty());
    }

    // Each kind of load error has its German headline naming the file, an
    // explanation, and details that start with the full path; no class name
    // and none of the reader's English anywhere, the parser's status of a
    // file cut short said in German too.
    void unreadableProjectReported_data()
    {
        // Each row names a fixture, the exact headline, and parts that the reason and the details
        // must contain.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("reasonPart");
        QTest::addColumn<QString>("detailsPart");
        QTest::newRow("missing")
            << u"gui/errordialog-fehlt.ovx"_s << u"Die Datei „errordialog-fehlt.ovx“ gibt es nicht."_s
            << u"verschoben"_s << u"existiert nicht"_s;
        QTest::newRow("no project") << u"gui/errordialog-notaproject.ovx"_s
                                    << u"Die Datei „errordialog-notaproject.ovx“ ist keine "
                                       u"Ordivo-Datei."_s
                                    << u"Projektdateien"_s << u"„FileInfo“ fehlt"_s;
        QTest::newRow("other program")
            << u"gui/errordialog-otherprog.ovx"_s
            << u"Die Datei „errordialog-otherprog.ovx“ ist keine Ordivo-Datei."_s
            << u"Projektdateien"_s << u"anderen Programm"_s;
        QTest::newRow("bad flag") << u"gui/errordialog-badflag.ovx"_s
                                  << u"Die Datei „errordialog-badflag.ovx“ ist beschädigt."_s
                                  << u"ungültiger Wert „vielleicht“"_s << u"vielleicht"_s;
        QTest::newRow("cut short") << u"gui/errordialog-truncated.ovx"_s
                                   << u"Die Datei „errordialog-truncated.ovx“ ist beschädigt."_s
                                   << u"unvollständig"_s << u"XML-Status"_s;
    }
    void unreadableProjectReported()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, headline);
        QFETCH(QString, reasonPart);
        QFETCH(QString, detailsPart);
        StartedWindow s;
        // Clears what starting the window recorded, so the counts below cover only this open.
        s.ui.clear();

        // Opening a broken or missing file returns false.
        QVERIFY(!s.window.OpenProjectFile(fixturePath(fixture)));

        // The error goes to the error dialog, not to a message box; a damaged
        // project is offered for rescue after it.
        for (const auto& asked : std::as_const(s.ui.asked))
            QCOMPARE(asked.title, u"Beschädigtes Projekt"_s);
        QCOMPARE(s.ui.errors.size(), 1);
        const ScriptedInteraction::Error& error = s.ui.errors.constFirst();
        QCOMPARE(error.errorLine, headline);
        QVERIFY2(error.reason.contains(reasonPart), qPrintable(error.reason));
        // The details begin with the fixture's path in native separators, as the user would see
        // it.
        QVERIFY2(error.details.startsWith(u"Datei: "_s + QDir::toNativeSeparators(fixturePath(fixture))),
                 qPrintable(error.details));
        QVERIFY2(error.details.contains(detailsPart), qPrintable(error.details));
        // Headline and reason together, and the details alone, must contain none of the words in
        // kForeign.
        QVERIFY2(foreignIn(error.errorLine + error.reason).isEmpty(), qPrintable(error.reason));
        QVERIFY2(foreignIn(error.details).isEmpty(), qPrintable(error.details));
        QVERIFY2(!error.details.contains(u"Exception"_s) && !error.details.contains(u"EXml"_s),
                 qPrintable(error.details));
    }

    // An export looks up a text per field: a broken language file is one box
    // when the outermost task ends, and again in the next task.
    void brokenLanguageFileIsOneBoxPerTask()
    {
        ScriptedInteraction interaction;
        QTemporaryDir dir;
        const QString missing = dir.filePath(u"lang.ini"_s);
        {
            // Each OneMessagePerTask marks a task while it lives; per this test, the message
            // appears when the outermost one ends.
            const OneMessagePerTask oneExport;
            // 21 lookups, each failing on the missing file.
            for (int field = 0; field < 21; ++field)
                GetLangTextFrom(missing, u"Deutsch"_s, u"txtCalender0"_s);
            {
                const OneMessagePerTask oneList;
                GetLangTextFrom(missing, u"Deutsch"_s, u"txtCalender1"_s);
            }
            // Neither the many lookups nor the end of the inner task has shown a box yet.
            QVERIFY(interaction.asked.isEmpty());
        }
        // The single box appears when the outer task ends.
        QCOMPARE(interaction.asked.size(), 1);
        const ScriptedInteraction::Asked& box = interaction.asked.constFirst();
        QCOMPARE(box.title, u"Ordivo"_s);
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.text, u"Language-file doesnt exist!"_s);
        QCOMPARE(box.buttons, QMessageBox::Ok);

        {
            const OneMessagePerTask nextExport;
            GetLangTextFrom(missing, u"Deutsch"_s, u"txtCalender0"_s);
        }
        // A new task shows the message again: two boxes in total, and none as an error dialog.
        QCOMPARE(interaction.asked.size(), 2);
        QVERIFY(interaction.errors.isEmpty());
    }

    // The whole way from the reader to the screen, through the desktop's own
    // interaction.
    void unreadableProjectShowsErrorDialog()
    {
        TemporaryConfigDir config;
        TfrmMain window;
        SeenDialog seen;
        // Catches the error dialog that OpenProjectFile shows through the desktop interaction.
        inspectNextErrorDialog(seen);
        // The offer to rescue the damaged project comes after the dialog.
        QTimer declineRescue;
        // Polls every 20 ms and closes a message box only after the error dialog has been
        // inspected, so the rescue offer is declined without an answer.
        connect(&declineRescue, &QTimer::timeout, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (seen.shown && box)
                box->close();
        });
        declineRescue.start(20);

        const bool opened = window.OpenProjectFile(fixturePath(u"gui/errordialog-badflag.ovx"_s));
        // Stopped once OpenProjectFile has returned, so it cannot close a later box.
        declineRescue.stop();

        QVERIFY(!opened);
        QVERIFY(seen.shown);
        QCOMPARE(seen.errorLine, u"Die Datei „errordialog-badflag.ovx“ ist beschädigt."_s);
        // The same 21-pixel error line as in the dialog built directly.
        QCOMPARE(seen.errorPixelSize, 21);
        QVERIFY2(seen.reason.startsWith(u"Einstellung „chkCaptcha“: ungültiger Wert"_s),
                 qPrintable(seen.reason));
        // The memo shows the details' CR LF as a line break.
        QVERIFY2(seen.memo.startsWith(u"Datei: "_s), qPrintable(seen.memo));
        QVERIFY2(seen.memo.contains(u"\nEinstellung „chkCaptcha“"_s), qPrintable(seen.memo));
        QVERIFY(seen.memo.contains(u"vielleicht"_s));
        // Copying took exactly the memo's text.
        QCOMPARE(seen.clipboard, seen.memo);
    }
};

QTEST_MAIN(TestErrorDialog)
#include "tst_errordialog.moc"
