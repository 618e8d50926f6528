/*
 * Checks the about box's fixed contents: title, version text, the product name's bold font with
 * its pixel size and family, a loaded picture, and a size that cannot change. It also checks that
 * the default OK button closes the box by Return and by a mouse click with an accepted result.
 * Each test creates its own temporary configuration folder and a plain parent widget.
 */
#include "dialogs/aboutbox.h"
#include "testsupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void contents()
    {
        TemporaryConfigDir config;
        QWidget mainWindow;
        TAboutBox box(&mainWindow);

        QCOMPARE(box.windowTitle(), u"Info"_s);
        QCOMPARE(box.findChild<QLabel*>(u"LabelVersion"_s)->text(), u"Version 2.3.0"_s);
        const auto* name = box.findChild<QLabel*>(u"ProductName"_s);
        QCOMPARE(name->text(), u"Ordivo"_s);
        QVERIFY(name->font().bold());
        QCOMPARE(name->font().pixelSize(), 23);
        QCOMPARE(name->font().family(), u"Arial"_s);
        QVERIFY(!box.findChild<QLabel*>(u"Image1"_s)->pixmap().isNull());
        // Equal minimum and maximum sizes leave the user no way to resize the box.
        QCOMPARE(box.minimumSize(), box.maximumSize());
    }

    void okCloses()
    {
        TemporaryConfigDir config;
        QWidget mainWindow;
        TAboutBox box(&mainWindow);
        box.show();
        auto* ok = box.findChild<QPushButton*>(u"OKButton"_s);
        QCOMPARE(ok->text(), u"OK"_s);
        QVERIFY(ok->isDefault());

        // Return goes to the default button, so this closes the box without the button being
        // clicked.
        QTest::keyClick(&box, Qt::Key_Return);
        QVERIFY(!box.isVisible());

        box.show();
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
