/*
 * Tests for TColorSelection: the swatch colour follows the text, three hex digits stand for six, a
 * leading "#" is dropped from the stored text, and text that is not 3 or 6 hex digits leaves the
 * swatch black. Leaving the box widens three digits to six or refuses the entry with a warning,
 * falling back to the colour set before. Pressing the swatch opens a QColorDialog reached through
 * ActiveDialog, which pickWith answers from a timer. An accepted colour becomes upper-case text
 * with one change signal; a cancelled one changes nothing, and neither leaves a dialog behind.
 */
#include "widgets/colorselection.h"
#include "guitestsupport.h"

#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Looks the swatch up by its object name; the tests dereference the result without a null check.
QWidget* swatch(TColorSelection& frame)
{
    return frame.findChild<QWidget*>(u"ColorShape"_s);
}

// What pickWith saw: whether a colour dialog was open when its timer fired, and the colour the
// dialog started from.
struct DialogVisit
{
    bool seen = false;
    QColor startColor;
};

// Presses the swatch and lets `answer` handle the colour dialog that opens;
// a dialog still open afterwards is rejected so the test cannot hang.
DialogVisit pickWith(TColorSelection& frame, const std::function<void(QColorDialog*)>& answer)
{
    DialogVisit visit;
    // The zero-delay timer is queued before the press, so it fires from an event loop that runs
    // while the press is handled; visit is captured by reference and read after the return, so the
    // checks rely on that loop.
    QTimer::singleShot(0, &frame, [&] {
        QColorDialog* dialog = frame.ActiveDialog();
        // With no colour dialog open, any other modal widget is closed so that its loop ends and
        // the press returns.
        if (!dialog) {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        visit.seen = true;
        visit.startColor = dialog->currentColor();
        answer(dialog);
        // answer may leave the dialog open; rejecting it here ends the dialog's loop.
        if (frame.ActiveDialog() && frame.ActiveDialog()->isVisible())
            frame.ActiveDialog()->reject();
    });
    QTest::mousePress(swatch(frame), Qt::LeftButton);
    return visit;
}

} // namespace

class TestColorSelection : public QObject
{
    Q_OBJECT

    // The colour dialog reads the toolkit's settings of the user.
    TemporaryConfigDir m_config;

private slots:
    void swatchFollowsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QColor>("color");
        // Columns: the text set, what the Text property reads back (without "#", three digits
        // doubled), and the swatch colour; for example "#F80" is stored as "FF8800" and shown as
        // 0xFF, 0x88, 0x00.
        QTest::newRow("lower case") << u"1a2b3c"_s << u"1a2b3c"_s << QColor(0x1A, 0x2B, 0x3C);
        QTest::newRow("upper case") << u"C0FFEE"_s << u"C0FFEE"_s << QColor(0xC0, 0xFF, 0xEE);
        QTest::newRow("white") << u"ffffff"_s << u"ffffff"_s << QColor(Qt::white);
        QTest::newRow("with hash") << u"#2a7f3b"_s << u"2a7f3b"_s << QColor(0x2A, 0x7F, 0x3B);
        QTest::newRow("with hash, upper case")
            << u"#C0FFEE"_s << u"C0FFEE"_s << QColor(0xC0, 0xFF, 0xEE);
        QTest::newRow("three digits") << u"a0b"_s << u"aa00bb"_s << QColor(0xAA, 0x00, 0xBB);
        QTest::newRow("hash, three digits")
            << u"#F80"_s << u"FF8800"_s << QColor(0xFF, 0x88, 0x00);
        QTest::newRow("empty") << QString() << QString() << QColor(Qt::black);
        QTest::newRow("only a hash") << u"#"_s << QString() << QColor(Qt::black);
        QTest::newRow("five digits") << u"1a2b3"_s << u"1a2b3"_s << QColor(Qt::black);
        QTest::newRow("not hexadecimal") << u"12345g"_s << u"12345g"_s << QColor(Qt::black);
        QTest::newRow("hash, five digits") << u"#12345"_s << u"12345"_s << QColor(Qt::black);
        QTest::newRow("hash after the digits")
            << u"123456#"_s << u"123456#"_s << QColor(Qt::black);
        QTest::newRow("blank inside") << u"12 456"_s << u"12 456"_s << QColor(Qt::black);
    }
    void swatchFollowsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QColor, color);
        TColorSelection frame;
        // Starting from 808080 makes every row a change, so exactly one textChanged is expected,
        // even for the empty rows.
        frame.SetText(u"808080"_s);
        QSignalSpy changed(&frame, &TColorSelection::textChanged);

        // QObject::setProperty returns true only for a declared property, so this also proves
        // "Text" is one.
        QVERIFY(frame.setProperty("Text", text));
        QCOMPARE(frame.property("Text").toString(), stored);
        // The box keeps the text as typed, "#" included, while the property holds the stored form.
        QCOMPARE(frame.ColorText()->text(), text);
        QCOMPARE(frame.SwatchColor(), color);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), stored);
    }

    // A white swatch on a light dialog is seen by its border.
    void swatchHasBorder()
    {
        TColorSelection frame;
        frame.SetText(u"FFFFFF"_s);
        frame.resize(120, 30);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QImage shown = swatch(frame)->grab().toImage();
        // Sampled on the left edge, halfway down; a lightness under 200 there, next to a white
        // middle, shows the border.
        const QColor edge = shown.pixelColor(0, shown.height() / 2);
        const QColor inside = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        QCOMPARE(inside, QColor(Qt::white));
        QVERIFY2(edge.lightness() < 200, qPrintable(edge.name()));
    }

    void typing()
    {
        TColorSelection frame;
        frame.show();
        QLineEdit* edit = frame.ColorText();
        edit->setFocus();

        QTest::keyClicks(edit, u"a0b1c2"_s);
        QCOMPARE(frame.Text(), u"a0b1c2"_s);
        QCOMPARE(frame.SwatchColor(), QColor(0xA0, 0xB1, 0xC2));

        // Five digits are no colour, so the swatch falls back to black while the text keeps them.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(frame.Text(), u"a0b1c"_s);
        QCOMPARE(frame.SwatchColor(), QColor(Qt::black));

        // Only "2" is taken; the "f" would be a seventh digit and is refused.
        QTest::keyClicks(edit, u"2f"_s);
        QCOMPARE(frame.Text(), u"a0b1c2"_s);
        QCOMPARE(frame.SwatchColor(), QColor(0xA0, 0xB1, 0xC2));

        QTest::keyClick(edit, Qt::Key_Home);
        // At the front, with six digits already there, F is refused as well.
        QTest::keyClick(edit, Qt::Key_F);
        QCOMPARE(frame.Text(), u"a0b1c2"_s);
        // letters that are no digit stay out; a "#" may go in front
        QTest::keyClicks(edit, u"x"_s);
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClicks(edit, u"#"_s);
        QCOMPARE(frame.ColorText()->text(), u"#a0b1c2"_s);
        QCOMPARE(frame.Text(), u"a0b1c2"_s);

        // a pasted page colour with its "#" is kept without it
        edit->clear();
        QTest::keyClicks(edit, u"#a0b1c2"_s);
        QCOMPARE(frame.Text(), u"a0b1c2"_s);
        QCOMPARE(frame.SwatchColor(), QColor(0xA0, 0xB1, 0xC2));
        // The "#" does not count toward the six digits, so a seventh is still refused.
        QTest::keyClick(edit, Qt::Key_F);
        QCOMPARE(frame.ColorText()->text(), u"#a0b1c2"_s);
    }

    // Leaving the box (focus elsewhere or Enter) shows three digits as six
    // and refuses what is no colour with a message, back to the colour before.
    void leavingTheBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        // Refused rows expect the 123456 set before the typing to come back, both in the box and
        // in Text.
        QTest::newRow("six digits") << u"c0ffee"_s << false << u"c0ffee"_s << false;
        QTest::newRow("three digits") << u"F80"_s << false << u"FF8800"_s << false;
        QTest::newRow("three digits, Enter") << u"f80"_s << true << u"ff8800"_s << false;
        QTest::newRow("hash, six digits") << u"#2A7F3B"_s << false << u"2A7F3B"_s << false;
        QTest::newRow("hash, three digits") << u"#abc"_s << true << u"aabbcc"_s << false;
        QTest::newRow("emptied") << QString() << false << QString() << false;
        QTest::newRow("two digits") << u"12"_s << false << u"123456"_s << true;
        QTest::newRow("four digits") << u"1234"_s << false << u"123456"_s << true;
        QTest::newRow("five digits, Enter") << u"#12345"_s << true << u"123456"_s << true;
        QTest::newRow("only a hash: emptied") << u"#"_s << false << QString() << false;
    }
    void leavingTheBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        // The messages shown during the test are read back from ui.asked.
        ScriptedInteraction ui;
        QWidget window;
        auto* frame = new TColorSelection(&window);
        auto* other = new QLineEdit(&window);
        other->move(0, 40);
        frame->SetText(u"123456"_s);
        window.show();
        // The window has to be active so that moving the focus to other delivers the focus-out
        // that checks the entry.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy changed(frame, &TColorSelection::textChanged);

        QLineEdit* edit = frame->ColorText();
        edit->setFocus();
        edit->selectAll();
        // With everything selected, Delete empties the box; keyClicks with an empty string would
        // type nothing.
        if (typed.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, typed);
        if (byEnter)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            other->setFocus();
        // Lets queued focus and message handling finish before the checks.
        QCoreApplication::processEvents();

        QCOMPARE(edit->text(), shown);
        QCOMPARE(frame->Text(), shown);
        // Only the last signal is compared, since typing digit by digit may emit several before
        // the box is left.
        QCOMPARE(changed.last().first().toString(), shown);
        QCOMPARE(ui.asked.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(ui.asked[0].icon, QMessageBox::Warning);
            QVERIFY(ui.asked[0].text.contains(u"3 oder 6 Hex-Ziffern"_s));
            QVERIFY(ui.asked[0].text.contains(u"„123456“"_s));
        }
        // Left again without typing, nothing more is said.
        edit->setFocus();
        other->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(ui.asked.size(), refused ? 1 : 0);
    }

    void acceptedColorBecomesUpperCaseText()
    {
        TColorSelection frame;
        frame.SetText(u"123456"_s);
        frame.show();
        QSignalSpy changed(&frame, &TColorSelection::textChanged);

        // The dialog opens at the colour of the current text, 123456 giving 0x12, 0x34, 0x56.
        const DialogVisit visit = pickWith(frame, [](QColorDialog* dialog) {
            dialog->setCurrentColor(QColor(0x0A, 0xBC, 0xDE));
            dialog->accept();
        });

        QVERIFY(visit.seen);
        QCOMPARE(visit.startColor, QColor(0x12, 0x34, 0x56));
        // The picked colour is stored as six upper-case hex digits, 0x0A giving "0A" rather than
        // "A", without "#".
        QCOMPARE(frame.Text(), u"0ABCDE"_s);
        QCOMPARE(frame.SwatchColor(), QColor(0x0A, 0xBC, 0xDE));
        QCOMPARE(changed.size(), 1);
        // After the dialog closes, the frame holds no pointer to it and keeps no QColorDialog
        // child.
        QCOMPARE(frame.ActiveDialog(), nullptr);
        QVERIFY(frame.findChildren<QColorDialog*>().isEmpty());
    }

    void cancelledDialogChangesNothing()
    {
        TColorSelection frame;
        frame.SetText(u"a1b2c3"_s);
        frame.show();
        QSignalSpy changed(&frame, &TColorSelection::textChanged);

        const DialogVisit visit = pickWith(frame, [](QColorDialog* dialog) {
            // Red is chosen first, so the unchanged text shows that a rejected dialog's colour is
            // thrown away.
            dialog->setCurrentColor(QColor(Qt::red));
            dialog->reject();
        });

        QVERIFY(visit.seen);
        QCOMPARE(frame.Text(), u"a1b2c3"_s);
        QCOMPARE(frame.SwatchColor(), QColor(0xA1, 0xB2, 0xC3));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(frame.ActiveDialog(), nullptr);
        QVERIFY(frame.findChildren<QColorDialog*>().isEmpty());
    }
};

QTEST_MAIN(TestColorSelection)
#include "tst_colorselection.moc"
