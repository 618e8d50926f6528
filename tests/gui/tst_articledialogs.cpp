/*
 * Drives the article dialog, its option dialog, the price option dialog with its entry dialog, the
 * text row dialog and the article list tab through their controls, looking each control up by
 * object name. A modal dialog is handled by a whenModal callback queued before the action that
 * opens it, because that action does not return until the dialog closes. Every question or refusal
 * goes to a ScriptedInteraction, and the tests compare its recorded texts in order. Each test gets
 * a fresh configuration folder and a decimal point. Rows that need a comma switch both the locale
 * and the helper's separator, and cleanup restores what was there before the first test.
 */
#include "app/articlelisttab.h"
#include "common/bestellhelper.h"
#include "dialogs/dialogvalues.h"
#include "dialogs/formarticletext.h"
#include "dialogs/frmartikel.h"
#include "dialogs/frmeditartikeloption.h"
#include "dialogs/frmeditoption.h"
#include "dialogs/frmpriceoption.h"
#include "guitestsupport.h"
#include "model/article.h"
#include "project/orderformproject.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Fixed refusal and question texts compared with what the dialogs ask. The price and VAT refusals
// depend on the decimal sign, so they are built by the functions below.
const QString kNameMessage = u"Bitte geben Sie einen Produktnamen ein."_s;
const QString kEntryNameMessage = u"Bitte einen Namen eingeben."_s;
const QString kCaptionMessage = u"Bitte geben Sie eine Beschriftung ein."_s;
const QString kDeleteQuestion = u"Soll der Eintrag wirklich gelöscht werden?"_s;

// The control of that name; a missing control ends the test run plainly.
template <typename T> T* child(const QObject* parent, const QString& name)
{
    // findChild searches all descendants, so a control inside a group box is found by its name as
    // well.
    auto* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

QString text(const QObject* dialog, const QString& edit)
{
    return child<QLineEdit>(dialog, edit)->text();
}

// setText writes the whole text at once without key events and without emitting textEdited. Tests
// that need real typing use QTest::keyClicks instead.
void type(const QObject* dialog, const QString& edit, const QString& value)
{
    child<QLineEdit>(dialog, edit)->setText(value);
}

void click(const QObject* dialog, const QString& button)
{
    // click() emits clicked at once. A slot that opens a modal dialog therefore runs its whole
    // event loop inside this call, which is why whenModal is queued beforehand.
    child<QAbstractButton>(dialog, button)->click();
}

QStringList tableRow(const QTableWidget* table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem* item = table->item(row, column);
        texts.append(item ? item->text() : u"<none>"_s);
    }
    return texts;
}

QList<QStringList> tableRows(const QTableWidget* table)
{
    QList<QStringList> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows.append(tableRow(table, row));
    return rows;
}

int selectedTableRow(const QTableWidget* table)
{
    const auto items = table->selectedItems();
    // Gives the row of the first selected item, or -1 when nothing is selected, which the move
    // tests use for the no-selection case.
    return items.isEmpty() ? -1 : items.constFirst()->row();
}

QStringList headers(const QTableWidget* table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts.append(table->horizontalHeaderItem(column)->text());
    return texts;
}

QStringList askedTexts(const ScriptedInteraction& interaction)
{
    // Only the texts, in the order they were asked, so a test can compare the whole sequence of
    // refusals at once.
    QStringList texts;
    for (const auto& asked : interaction.asked)
        texts.append(asked.text);
    return texts;
}

// Sets up the system's number forms: a decimal comma as on a German system,
// or a decimal point with the comma as thousands separator.
void useDecimalSeparator(QChar separator)
{
    // A comma selects the German locale and anything else the US one, so default QLocale number
    // formatting matches the separator.
    QLocale::setDefault(separator == u',' ? QLocale(QLocale::German, QLocale::Germany)
                                          : QLocale(QLocale::English, QLocale::UnitedStates));
    // The helper's separator is set as well, so formatting and parsing in the dialogs agree with
    // the locale during the test.
    BestellHelper::SetDecimalSeparator(separator);
}

// The refusals show the expected form with the system's decimal sign.
QString priceMessage(QChar separator = BestellHelper::DecimalSeparator())
{
    // Example: with ',' this gives "...(z. B. 12,90)."; the default argument follows whatever
    // separator is set when the message is built.
    return u"Bitte geben Sie einen korrekten Preis ein (z. B. 12"_s + separator + u"90)."_s;
}
QString vatMessage(QChar separator = BestellHelper::DecimalSeparator())
{
    return u"Bitte geben Sie einen korrekten Mehrwertsteuersatz in Prozent ein (z. B. 19 oder 7"_s +
           separator + u"5)."_s;
}
QString entryPriceMessage(QChar separator = BestellHelper::DecimalSeparator())
{
    return u"Bitte einen gültigen Preis eingeben (z. B. 12"_s + separator + u"90)."_s;
}

bool isPriceDialog(const QDialog& dialog)
{
    // Lets one callback work with either option dialog and pick the right name field of whichever
    // one opened.
    return qobject_cast<const TfrmPriceOption*>(&dialog) != nullptr;
}

std::unique_ptr<TSelectPriceOption> priceOption(const QString& caption,
                                                std::vector<TPriceOptionElement> entries)
{
    // Builds a price selection that owns its entries, ready to be loaded into a dialog or pushed
    // onto an article.
    auto option = std::make_unique<TSelectPriceOption>();
    option->beschriftung = caption;
    option->elements = std::move(entries);
    return option;
}

std::unique_ptr<TArtikelField> sampleArticle()
{
    // Every field has a value that the loaded controls must show. The description's CR LF becomes
    // two text blocks, the VAT of 7.5 has a decimal, the kind is the selection article, and one
    // input option named Gravur fills the option table.
    auto article = std::make_unique<TArtikelField>();
    article->artikelNummer = u"T-100"_s;
    article->name = u"Tasse"_s;
    article->preis = 12.5;
    article->mwst = 7.5;
    article->beschreibung = u"Steingut\r\n<b>spülmaschinenfest</b>"_s;
    article->link = u"https://example.org/tasse"_s;
    article->linklabel = u"Mehr"_s;
    article->artikelTyp = ArticleChoice;
    article->optionenNebeneinander = true;
    auto gravur = std::make_unique<TInputOption>();
    gravur->beschriftung = u"Gravur"_s;
    gravur->defaultWert = u"keine"_s;
    article->Options.push_back(std::move(gravur));
    return article;
}

// The article dialog with its option dialog, as the article tab keeps them.
struct ArticleDialog
{
    // Declared first, so it is built before the article dialog that is constructed from it and
    // destroyed after it.
    TfrmEditArtikelOption optionDialog;
    TfrmArtikel dialog{optionDialog};
    // The dialog gets only a raw pointer through SetArticle; ownership stays with this member.
    std::unique_ptr<TArtikelField> article = sampleArticle();

    ArticleDialog()
    {
        // The controls are filled by LoadFromObject after the article is set; tests that change
        // the article afterwards call it again.
        dialog.SetArticle(article.get());
        dialog.LoadFromObject();
    }

    QTableWidget* options() const { return child<QTableWidget>(&dialog, u"lstOptionen"_s); }

    void newOption(const QString& kind)
    {
        // The menu action is triggered directly, so the menu never has to open. A kind with no
        // matching action fails the test.
        for (QAction* action : dialog.OptionMenu()->actions()) {
            if (action->text() == kind)
                return action->trigger();
        }
        QFAIL(qPrintable(u"no option kind "_s + kind));
    }

    // Row 0 is the sample's Gravur option; an added option lands on row 1.
    void selectOption(int row) { options()->selectRow(row); }
};

// The article tab on a project of two articles around a text row.
struct ArticleTab
{
    // Declared before the tab, which is constructed from it.
    OrderFormProject project;
    ArticleListTab tab{project};

    ArticleTab()
    {
        // Refreshing on listChanged keeps the tree in step with the project after every command
        // the tab runs.
        QObject::connect(&tab, &ListTab::listChanged, &tab, [this] { tab.RefreshList(); });
        // Three rows: article "Erster" at index 0, text row "Zwischen" at 1 and the sample article
        // "Tasse" at 2. The tests address them by these indexes.
        auto first = std::make_unique<TArtikelField>();
        first->name = u"Erster"_s;
        first->preis = 1;
        project.articles.push_back(std::move(first));
        auto row = std::make_unique<TTextArticle>();
        row->heading = u"Zwischen"_s;
        row->text = u"Zeile eins\r\nZeile zwei"_s;
        project.articles.push_back(std::move(row));
        project.articles.push_back(sampleArticle());
        tab.RefreshList();
    }

    void trigger(const QString& kind)
    {
        // As with the option menu, the action is triggered without opening the menu.
        for (QAction* action : tab.NewMenu()->actions()) {
            if (action->text() == kind)
                return action->trigger();
        }
        QFAIL(qPrintable(u"no entry "_s + kind));
    }

    // By the button, or by a double click on the row of the shown tab.
    void edit(int row, bool doubleClick = false)
    {
        QTreeWidget* view = tab.ListView();
        if (!doubleClick) {
            // Making the row current is what the edit button acts on.
            view->setCurrentItem(view->topLevelItem(row));
            return click(&tab, u"sbArtikelBearbeiten"_s);
        }
        // The centre of the row's rectangle, in viewport coordinates, is where both clicks go.
        const QPoint center = view->visualItemRect(view->topLevelItem(row)).center();
        // the view takes a double click only on the row pressed before
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, center);
        // The double click on the row opens the same dialog as the button.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, center);
    }

    QStringList names() const
    {
        QStringList result;
        // Column 1 holds the entry's name in the tab's list.
        for (int row = 0; row < tab.ListView()->topLevelItemCount(); ++row)
            result.append(tab.ListView()->topLevelItem(row)->text(1));
        return result;
    }
};

} // namespace

class TestArticleDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Saved once, so cleanup can restore the separator that was in place before any test changed
    // it.
    void initTestCase() { m_separator = BestellHelper::DecimalSeparator(); }

    void init()
    {
        // A fresh folder for each test keeps settings stored by one test from reaching the next.
        m_config = std::make_unique<TemporaryConfigDir>();
        // A point is the default; rows that need a comma switch it inside the test.
        useDecimalSeparator(u'.');
    }

    void cleanup()
    {
        // Resets the default locale too, so later tests format numbers as the system does.
        QLocale::setDefault(QLocale::system());
        BestellHelper::SetDecimalSeparator(m_separator);
        m_config.reset();
    }

    // The fixed German texts of the five dialogs, character for character.
    void dialogTexts_data()
    {
        // Each row names a dialog by its class name, a control by object name and a property; the
        // test reads the property as a string.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("expected");
        // An empty control stands for the dialog itself.
        const auto text = [](const char* dialog, const char* control, const char* property,
                             const QString& expected) {
            // The row name joins the three, for example "TfrmArtikel lblName text".
            QTest::addRow("%s %s %s", dialog, control, property)
                << QString::fromLatin1(dialog) << QString::fromLatin1(control)
                << QByteArray(property) << expected;
        };
        // OK and Abbrechen are checked in each of the five dialogs.
        for (const char* dialog : {"TfrmArtikel", "TfrmEditArtikelOption", "TfrmPriceOption",
                                   "TfrmEditOption", "TFormArticleText"}) {
            text(dialog, "OK", "text", u"OK"_s);
            text(dialog, "Abbrechen", "text", u"Abbrechen"_s);
        }

        text("TfrmArtikel", "", "windowTitle", u"Artikel"_s);
        text("TfrmArtikel", "GroupBoxEingabe", "title", u"Eingabe Artikel"_s);
        text("TfrmArtikel", "lblArtikelNummer", "text", u"Artikelnummer:"_s);
        text("TfrmArtikel", "lblName", "text", u"Name:"_s);
        text("TfrmArtikel", "lblPreis", "text", u"Preis:"_s);
        text("TfrmArtikel", "lblMwst", "text", u"MwSt.:"_s);
        text("TfrmArtikel", "lblMwstHinweis", "text", u"Eingabe in Prozent ohne %"_s);
        text("TfrmArtikel", "lblBeschreibung", "text", u"Beschreibung:"_s);
        text("TfrmArtikel", "lblBeschreibungHinweis", "text", u"Eingabe von HTML-Code möglich"_s);
        text("TfrmArtikel", "lblLink", "text", u"Link:"_s);
        text("TfrmArtikel", "edtLink", "toolTip",
             u"Hier können Sie ggf. einen Link auf weitere Produktinformationen setzen, lassen "
             u"Sie das Feld \"Leer\", wenn Sie keinen Link wünschen."_s);
        text("TfrmArtikel", "lblLinkLabel", "text", u"Link-Beschriftung:"_s);
        text("TfrmArtikel", "lblArtikelTyp", "text", u"Artikeltyp:"_s);
        text("TfrmArtikel", "GroupBoxOptionen", "title", u"Artikeloptionen"_s);
        // The help label keeps its explicit line breaks, so they must be part of the expected
        // text.
        text("TfrmArtikel", "lblOptionenHilfe", "text",
             u"Mit den Artikeloptionen macht der Kunde \nweitere Angaben zum Artikel, \n"
             u"z. B. Größe oder Farbe."_s);
        text("TfrmArtikel", "btNewOption", "text", u"Neu"_s);
        text("TfrmArtikel", "btEdit", "text", u"Bearbeiten"_s);
        text("TfrmArtikel", "btDelete", "text", u"Löschen"_s);
        text("TfrmArtikel", "cboNebeneinander", "text", u"Optionen nebeneinander"_s);

        text("TfrmEditArtikelOption", "", "windowTitle", u"Artikeloption bearbeiten"_s);
        text("TfrmEditArtikelOption", "GroupBox1", "title", u"Artikeloption bearbeiten"_s);
        text("TfrmEditArtikelOption", "lblName", "text", u"Name:"_s);
        text("TfrmEditArtikelOption", "lblVorgabe", "text", u"Vorgabewert:"_s);
        text("TfrmEditArtikelOption", "LabelDivider", "text",
             u"* bei Auswahlfeld die einzelnen Werte durch #-Zeichen trennen"_s);

        text("TfrmPriceOption", "", "windowTitle", u"Option mit Preis"_s);
        text("TfrmPriceOption", "lblOptionsName", "text", u"Beschriftung:"_s);
        text("TfrmPriceOption", "GroupBoxOptionswerte", "title", u"Optionswerte"_s);
        text("TfrmPriceOption", "lblName", "text", u"Name:"_s);
        text("TfrmPriceOption", "lblPreis", "text", u"Preis:"_s);
        text("TfrmPriceOption", "btAdd", "text", u"Hinzufügen"_s);
        text("TfrmPriceOption", "btEdit", "text", u"Bearbeiten"_s);
        text("TfrmPriceOption", "btDelete", "text", u"Löschen"_s);

        text("TfrmEditOption", "", "windowTitle", u"Option bearbeiten"_s);
        text("TfrmEditOption", "lblName", "text", u"Name:"_s);
        text("TfrmEditOption", "lblPrice", "text", u"Preis:"_s);

        text("TFormArticleText", "", "windowTitle", u"Zwischentext Artikel"_s);
        text("TFormArticleText", "lblHeading", "text", u"Überschrift:"_s);
        text("TFormArticleText", "lblContent", "text", u"Text:"_s);
        text("TFormArticleText", "lblHint", "text", u"HTML-Code erlaubt / Überschrift optional"_s);
    }

    void dialogTexts()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, control);
        QFETCH(QByteArray, property);
        QFETCH(QString, expected);
        TfrmEditArtikelOption optionDialog;
        TfrmArtikel articleDialog(optionDialog);
        TfrmPriceOption priceDialog;
        TfrmEditOption entryDialog;
        TTextArticle row;
        TFormArticleText textDialog(row);
        // All five dialogs are built for every row, and the one whose class name matches the row
        // is chosen.
        const QList<const QDialog*> dialogs{&articleDialog, &optionDialog, &priceDialog,
                                            &entryDialog, &textDialog};
        const QDialog* target = nullptr;
        for (const QDialog* candidate : dialogs) {
            // className comes from the meta-object, so the row's dialog string must be the exact
            // class name.
            if (QLatin1String(candidate->metaObject()->className()) == dialog)
                target = candidate;
        }
        // Fails for a row naming a class that none of the five dialogs has.
        QVERIFY(target);
        // An empty control reads the property from the dialog itself, for example its windowTitle.
        const QObject* owner = control.isEmpty() ? target : child<QObject>(target, control);
        // An unknown property gives an invalid QVariant, which turns into an empty string and
        // fails the comparison instead of crashing.
        QCOMPARE(owner->property(property.constData()).toString(), expected);
    }

    void articleDialogLayout()
    {
        ArticleDialog d;
        // The VAT box is editable so any rate can be typed; it offers 0, 7 and 19 as its first
        // three items.
        const auto* mwst = child<QComboBox>(&d.dialog, u"cboMwst"_s);
        QVERIFY(mwst->isEditable());
        QCOMPARE(QStringList({mwst->itemText(0), mwst->itemText(1), mwst->itemText(2)}),
                 QStringList({u"0"_s, u"7"_s, u"19"_s}));
        // The kind box is not editable. Its index order matters: index 1 is the fixed-price kind
        // and index 2 the selection kind, as the sample uses.
        const auto* kind = child<QComboBox>(&d.dialog, u"cboArtikelTyp"_s);
        QVERIFY(!kind->isEditable());
        QCOMPARE(kind->count(), 3);
        QCOMPARE(
            QStringList({kind->itemText(0), kind->itemText(1), kind->itemText(2)}),
            QStringList({u"Normaler Artikel"_s, u"Festpreisartikel"_s, u"Auswahlartikel"_s}));
        QCOMPARE(headers(d.options()), QStringList({u"Name"_s, u"Typ"_s}));
        // With no edit triggers, options change only through the option dialogs, never by editing
        // a cell.
        QCOMPARE(d.options()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(d.options()->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(d.options()->showGrid());
        QVERIFY(child<QPushButton>(&d.dialog, u"OK"_s)->isDefault());
        QStringList kinds;
        // Other tests trigger actions by these texts and by their positions, so the order is part
        // of what is checked.
        for (const QAction* action : d.dialog.OptionMenu()->actions())
            kinds.append(action->text());
        QCOMPARE(kinds,
                 QStringList({u"Eingabefeld"_s, u"Auswahlfeld"_s, u"Auswahlfeld mit Preis"_s}));

    }

    // "Neu" opens its menu right under the button, clicked with the mouse
    // far away or pressed from the keyboard.
    void optionMenuOpensUnderItsButton_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("mouse") << false;
        QTest::newRow("keyboard") << true;
    }
    void optionMenuOpensUnderItsButton()
    {
        QFETCH(bool, keyboard);
        ArticleDialog d;
        d.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
        // The cursor is put near the dialog's corner, far from the button, so a menu placed at the
        // cursor would fail the position check.
        QCursor::setPos(d.dialog.mapToGlobal(QPoint(5, 5)));
        auto* button = child<QPushButton>(&d.dialog, u"btNewOption"_s);
        if (keyboard) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QMenu* menu = d.dialog.OptionMenu();
        // QTRY_VERIFY polls, because the menu may appear only after the event loop has run.
        QTRY_VERIFY(menu->isVisible());
        // The menu's top-left corner must equal the button's bottom-left corner in global
        // coordinates.
        QCOMPARE(menu->geometry().topLeft(), button->mapToGlobal(QPoint(0, button->height())));
        // Hidden so no open popup is left behind for the next row.
        menu->hide();
    }

    // Reset after an article was shown: the values of a new article.
    void articleDialogReset()
    {
        ArticleDialog d;
        d.dialog.ResetControls();
        QCOMPARE(text(&d.dialog, u"edtArtikelNummer"_s), QString());
        QCOMPARE(text(&d.dialog, u"edtName"_s), QString());
        QCOMPARE(text(&d.dialog, u"edtPreis"_s), QString());
        // Without an argument the rate shows 19.
        QCOMPARE(child<QComboBox>(&d.dialog, u"cboMwst"_s)->currentText(), u"19"_s);
        QCOMPARE(child<QPlainTextEdit>(&d.dialog, u"memoBeschreibung"_s)->toPlainText(), QString());
        QCOMPARE(text(&d.dialog, u"edtLink"_s), QString());
        QCOMPARE(text(&d.dialog, u"edtLinkLabel"_s), u"Weitere Informationen"_s);
        QCOMPARE(child<QComboBox>(&d.dialog, u"cboArtikelTyp"_s)->currentText(),
                 u"Normaler Artikel"_s);
        QVERIFY(!child<QCheckBox>(&d.dialog, u"cboNebeneinander"_s)->isChecked());
        // The option table is emptied too, although the article object still holds its Gravur
        // option.
        QCOMPARE(d.options()->rowCount(), 0);
        // the project's standard rate
        d.dialog.ResetControls(u"7"_s);
        // The argument sets the shown rate.
        QCOMPARE(child<QComboBox>(&d.dialog, u"cboMwst"_s)->currentText(), u"7"_s);
    }

    // Prices show with two decimals like the list, unless that would round
    // a price from a hand-edited file.
    void priceShownForEditing_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one decimal") << 12.5 << u"12,50"_s;
        QTest::newRow("whole") << 3.0 << u"3,00"_s;
        QTest::newRow("zero") << 0.0 << u"0,00"_s;
        QTest::newRow("two decimals") << 0.3 << u"0,30"_s;
        // 2.555 has a third decimal, and showing 2,56 would store 2.56 on saving, so all three
        // decimals stay.
        QTest::newRow("three decimals stay") << 2.555 << u"2,555"_s;
    }
    void priceShownForEditing()
    {
        QFETCH(double, price);
        QFETCH(QString, shown);
        useDecimalSeparator(u',');
        QCOMPARE(ShownPriceText(price), shown);
        // Reading the shown text back must give exactly the stored price, for example "2,555" back
        // to 2.555, so showing a price never changes it.
        QCOMPARE(ReadLocaleNumber(ShownPriceText(price)), std::optional<double>(price));
    }

    void articleLoadAndStore_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("shownPrice");
        QTest::addColumn<QString>("shownVat");
        QTest::addColumn<QString>("typedPrice");
        QTest::addColumn<QString>("typedVat");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("vat");

        // Each row gives the system's sign, what the dialog shows for 12.5 and 7.5, what the user
        // types, and the values that must be stored.
        QTest::newRow("decimal point")
            << u"."_s << u"12.50"_s << u"7.5"_s << u"9.99"_s << u"19"_s << 9.99 << 19.0;
        QTest::newRow("decimal comma")
            << u","_s << u"12,50"_s << u"7,5"_s << u"12,50"_s << u"5,5"_s << 12.5 << 5.5;
        // Blanks around a typed number are ignored on reading: " 3 " stores 3 and " 0 " stores 0.
        QTest::newRow("blanks around")
            << u"."_s << u"12.50"_s << u"7.5"_s << u" 3 "_s << u" 0 "_s << 3.0 << 0.0;
    }

    void articleLoadAndStore()
    {
        QFETCH(QString, separator);
        QFETCH(QString, shownPrice);
        QFETCH(QString, shownVat);
        QFETCH(QString, typedPrice);
        QFETCH(QString, typedVat);
        QFETCH(double, price);
        QFETCH(double, vat);
        // Set before the dialog loads, so the shown values already use the row's sign.
        useDecimalSeparator(separator.at(0));
        // Installed so that any refusal would be recorded; none is expected for these valid
        // inputs.
        ScriptedInteraction interaction;
        ArticleDialog d;

        QCOMPARE(text(&d.dialog, u"edtArtikelNummer"_s), u"T-100"_s);
        QCOMPARE(text(&d.dialog, u"edtName"_s), u"Tasse"_s);
        QCOMPARE(text(&d.dialog, u"edtPreis"_s), shownPrice);
        QCOMPARE(child<QComboBox>(&d.dialog, u"cboMwst"_s)->currentText(), shownVat);
        auto* memo = child<QPlainTextEdit>(&d.dialog, u"memoBeschreibung"_s);
        // The CR LF in the description becomes one line break, so the editor holds two blocks.
        QCOMPARE(memo->document()->blockCount(), 2);
        QCOMPARE(text(&d.dialog, u"edtLink"_s), u"https://example.org/tasse"_s);
        QCOMPARE(text(&d.dialog, u"edtLinkLabel"_s), u"Mehr"_s);
        // Index 2 is the selection kind set in sampleArticle.
        QCOMPARE(child<QComboBox>(&d.dialog, u"cboArtikelTyp"_s)->currentIndex(), 2);
        QVERIFY(child<QCheckBox>(&d.dialog, u"cboNebeneinander"_s)->isChecked());
        // An input option shows "Eingabefeld" in the Typ column.
        QCOMPARE(tableRows(d.options()), QList<QStringList>({{u"Gravur"_s, u"Eingabefeld"_s}}));

        d.dialog.show();
        type(&d.dialog, u"edtArtikelNummer"_s, u"T-200"_s);
        type(&d.dialog, u"edtName"_s, u"Becher"_s);
        child<QLineEdit>(&d.dialog, u"edtPreis"_s)->clear();
        // Typed key by key, so the field handles the input as typing rather than as text set in
        // one piece.
        QTest::keyClicks(child<QLineEdit>(&d.dialog, u"edtPreis"_s), typedPrice);
        child<QComboBox>(&d.dialog, u"cboMwst"_s)->setEditText(typedVat);
        // A plain \n and a non-breaking space, to check the line break conversion and that the
        // space is kept unchanged.
        memo->setPlainText(u"Erste Zeile\nzweite\u00a0Zeile"_s);
        type(&d.dialog, u"edtLink"_s, QString());
        type(&d.dialog, u"edtLinkLabel"_s, u"Details"_s);
        child<QComboBox>(&d.dialog, u"cboArtikelTyp"_s)->setCurrentIndex(1);
        child<QCheckBox>(&d.dialog, u"cboNebeneinander"_s)->setChecked(false);
        click(&d.dialog, u"OK"_s);
        QVERIFY(interaction.asked.isEmpty());
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        QVERIFY(!d.dialog.isVisible());
        // The article is written by this explicit call after OK has accepted the values.
        d.dialog.SaveToObject();

        const TArtikelField& a = *d.article;
        QCOMPARE(a.artikelNummer, u"T-200"_s);
        QCOMPARE(a.name, u"Becher"_s);
        QCOMPARE(a.preis, price);
        QCOMPARE(a.mwst, vat);
        // The editor's plain \n line break is stored as CR LF, and the non-breaking space comes
        // back unchanged.
        QCOMPARE(a.beschreibung, u"Erste Zeile\r\nzweite\u00a0Zeile"_s);
        QCOMPARE(a.link, QString());
        QCOMPARE(a.linklabel, u"Details"_s);
        // Index 1 of the kind list is the fixed-price kind.
        QCOMPARE(a.artikelTyp, int(ArticleFixedPrice));
        QVERIFY(!a.optionenNebeneinander);
        // The value fields leave the options alone, so the one Gravur option remains.
        QCOMPARE(a.Options.size(), size_t(1));
    }

    // A kind that the list does not offer (from a hand-edited file) is kept
    // unless the user picks one.
    void articleUnknownKindKept()
    {
        ArticleDialog d;
        // 7 is not one of the three listed kinds.
        d.article->artikelTyp = 7;
        d.dialog.LoadFromObject();
        // With no matching item the box shows no selection, index -1.
        QCOMPARE(child<QComboBox>(&d.dialog, u"cboArtikelTyp"_s)->currentIndex(), -1);
        d.dialog.SaveToObject();
        // Saving without touching the box writes the unlisted kind back unchanged.
        QCOMPARE(d.article->artikelTyp, 7);
    }

    void articleChecks_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("messages");

        // Either decimal sign is read whatever the system uses; both
        // together, letters and exponents are refused with the expected form.
        QTest::newRow("price and name, in order") << u"."_s << u"abc"_s << u"19"_s << QString()
                                                  << QStringList{priceMessage(u'.'), kNameMessage};
        // With every field wrong, the refusals come one after another: price, then VAT, then name.
        QTest::newRow("all three, in order")
            << u","_s << u"abc"_s << u"neunzehn"_s << QString()
            << QStringList{priceMessage(u','), vatMessage(u','), kNameMessage};
        QTest::newRow("empty price")
            << u"."_s << QString() << u"19"_s << u"Tasse"_s << QStringList{priceMessage(u'.')};
        // Either sign is read on either system: "12,50" on a point system is accepted.
        QTest::newRow("comma on a point system")
            << u"."_s << u"12,50"_s << u"19"_s << u"Tasse"_s << QStringList();
        QTest::newRow("point on a comma system")
            << u","_s << u"12.50"_s << u"7.5"_s << u"Tasse"_s << QStringList();
        // Both signs together, as in a grouped number like 1.234,50, are refused.
        QTest::newRow("both signs, comma system")
            << u","_s << u"1.234,50"_s << u"19"_s << u"Tasse"_s << QStringList{priceMessage(u',')};
        QTest::newRow("both signs, point system")
            << u"."_s << u"1,234.50"_s << u"19"_s << u"Tasse"_s << QStringList{priceMessage(u'.')};
        QTest::newRow("two commas")
            << u","_s << u"1,2,3"_s << u"19"_s << u"Tasse"_s << QStringList{priceMessage(u',')};
        QTest::newRow("letter after the number")
            << u","_s << u"12,90 EUR"_s << u"19"_s << u"Tasse"_s << QStringList{priceMessage(u',')};
        // An exponent form is refused, although it would be a number to a general parser.
        QTest::newRow("exponent") << u"."_s << u"1e3"_s << u"19"_s << u"Tasse"_s
                                  << QStringList{priceMessage(u'.')};
        // The percent sign makes the rate no number.
        QTest::newRow("VAT not a number")
            << u"."_s << u"12.5"_s << u"19%"_s << u"Tasse"_s << QStringList{vatMessage(u'.')};
        QTest::newRow("VAT empty")
            << u"."_s << u"12.5"_s << QString() << u"Tasse"_s << QStringList{vatMessage(u'.')};
        QTest::newRow("VAT with both signs")
            << u","_s << u"12,5"_s << u"1.7,5"_s << u"Tasse"_s << QStringList{vatMessage(u',')};
        QTest::newRow("name only")
            << u"."_s << u"12.5"_s << u"7"_s << QString() << QStringList{kNameMessage};
        QTest::newRow("valid") << u","_s << u"12,50"_s << u"7,5"_s << u"Tasse"_s << QStringList();
    }

    void articleChecks()
    {
        QFETCH(QString, separator);
        QFETCH(QString, price);
        QFETCH(QString, vat);
        QFETCH(QString, name);
        QFETCH(QStringList, messages);
        useDecimalSeparator(separator.at(0));
        ScriptedInteraction interaction;
        ArticleDialog d;
        // Rejected is set first, so a dialog that was never accepted can be told apart from one
        // that was.
        d.dialog.setResult(QDialog::Rejected);
        d.dialog.show();
        // Waiting until the window is shown makes the visibility checks after OK meaningful.
        QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));

        type(&d.dialog, u"edtPreis"_s, price);
        child<QComboBox>(&d.dialog, u"cboMwst"_s)->setEditText(vat);
        type(&d.dialog, u"edtName"_s, name);
        click(&d.dialog, u"OK"_s);

        // Every refusal found is asked, in field order; an empty list means OK went through
        // without a question.
        QCOMPARE(askedTexts(interaction), messages);
        const bool refused = !messages.isEmpty();
        // A refused dialog stays open; an accepted one closes.
        QCOMPARE(d.dialog.isVisible(), refused);
        QCOMPARE(d.dialog.result(), int(refused ? QDialog::Rejected : QDialog::Accepted));
        // "Abbrechen" checks nothing.
        interaction.clear();
        if (refused) {
            click(&d.dialog, u"Abbrechen"_s);
            QVERIFY(interaction.asked.isEmpty());
            QVERIFY(!d.dialog.isVisible());
        }
    }

    void optionCommands_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("input") << u"Eingabefeld"_s;
        QTest::newRow("selection") << u"Auswahlfeld"_s;
        QTest::newRow("price selection") << u"Auswahlfeld mit Preis"_s;
    }

    // Add, edit, cancel an edit and delete an option of each kind; the
    // article's first option stays in place throughout.
    void optionCommands()
    {
        QFETCH(QString, kind);
        // The menu texts decide which option dialog opens and which type the new option gets.
        const bool isPrice = kind == u"Auswahlfeld mit Preis"_s;
        const bool isSelect = kind == u"Auswahlfeld"_s;
        // The Typ column shows a price selection as "Auswahl/Preis" and the other kinds by their
        // menu text.
        const QString typeLabel = isPrice ? u"Auswahl/Preis"_s : kind;
        ScriptedInteraction interaction;
        ArticleDialog d;
        d.dialog.show();

        // New: the dialog starts empty; the hint on "#" only for a selection.
        std::shared_ptr<bool> seen;
        if (isPrice) {
            seen = whenModal<TfrmPriceOption>([](TfrmPriceOption& dialog) {
                QCOMPARE(text(&dialog, u"edtOptionsName"_s), QString());
                QCOMPARE(child<QTableWidget>(&dialog, u"lstOptions"_s)->rowCount(), 0);
                type(&dialog, u"edtOptionsName"_s, u"Größe"_s);
                // Two entries are added with the price dialog's own Add button; the second, XL at
                // 2.5, is checked after the dialog closes.
                for (const auto& [name, price] :
                     {std::pair(u"S"_s, u"0"_s), std::pair(u"XL"_s, u"2.5"_s)}) {
                    type(&dialog, u"edtName"_s, name);
                    type(&dialog, u"edtPreis"_s, price);
                    click(&dialog, u"btAdd"_s);
                }
                click(&dialog, u"OK"_s);
            });
        } else {
            // what the kept dialog showed last must not show through
            d.optionDialog.LoadFromObject(*d.article->Options[0]);
            // Gravur was loaded into the kept dialog just above, so the empty checks below show
            // that a new option starts blank.
            seen = whenModal<TfrmEditArtikelOption>([isSelect](TfrmEditArtikelOption& dialog) {
                QCOMPARE(text(&dialog, u"edtName"_s), QString());
                QCOMPARE(text(&dialog, u"edtVorgabe"_s), QString());
                // The "#" hint shows only for a selection, never for an input field.
                QCOMPARE(child<QLabel>(&dialog, u"LabelDivider"_s)->isVisible(), isSelect);
                type(&dialog, u"edtName"_s, u"Größe"_s);
                type(&dialog, u"edtVorgabe"_s, u"S#XL"_s);
                click(&dialog, u"OK"_s);
            });
        }
        // The option dialog runs modally inside this call; the queued callback fills it and closes
        // it with OK.
        d.newOption(kind);
        // The flag confirms the expected dialog class was the one that opened.
        QVERIFY(*seen);
        QCOMPARE(d.article->Options.size(), size_t(2));
        const TOptionField& added = *d.article->Options[1];
        // The option's type string follows the menu item: Price, Select or Input.
        QCOMPARE(added.typ(), isPrice ? u"Price"_s : isSelect ? u"Select"_s : u"Input"_s);
        QCOMPARE(added.beschriftung, u"Größe"_s);
        // A price option keeps no default value, while the other kinds store the typed "S#XL".
        QCOMPARE(added.defaultWert, isPrice ? QString() : u"S#XL"_s);
        if (isPrice) {
            const auto& entries = static_cast<const TSelectPriceOption&>(added).elements;
            QCOMPARE(entries.size(), size_t(2));
            QCOMPARE(entries[1].name, u"XL"_s);
            QCOMPARE(entries[1].preis, 2.5);
        }
        QCOMPARE(tableRows(d.options()),
                 QList<QStringList>({{u"Gravur"_s, u"Eingabefeld"_s}, {u"Größe"_s, typeLabel}}));

        // Edit: the dialog shows the option; OK writes it back.
        d.selectOption(1);
        if (isPrice) {
            seen = whenModal<TfrmPriceOption>([](TfrmPriceOption& dialog) {
                QCOMPARE(text(&dialog, u"edtOptionsName"_s), u"Größe"_s);
                // On a point system the list shows two decimals: 0 as 0.00 and 2.5 as 2.50.
                QCOMPARE(tableRows(child<QTableWidget>(&dialog, u"lstOptions"_s)),
                         QList<QStringList>({{u"S"_s, u"0.00"_s}, {u"XL"_s, u"2.50"_s}}));
                type(&dialog, u"edtOptionsName"_s, u"Format"_s);
                type(&dialog, u"edtName"_s, u"XXL"_s);
                type(&dialog, u"edtPreis"_s, u"4"_s);
                // Adding XXL during the edit makes three entries, checked after OK.
                click(&dialog, u"btAdd"_s);
                click(&dialog, u"OK"_s);
            });
        } else {
            seen = whenModal<TfrmEditArtikelOption>([isSelect](TfrmEditArtikelOption& dialog) {
                QCOMPARE(text(&dialog, u"edtName"_s), u"Größe"_s);
                QCOMPARE(text(&dialog, u"edtVorgabe"_s), u"S#XL"_s);
                QCOMPARE(child<QLabel>(&dialog, u"LabelDivider"_s)->isVisible(), isSelect);
                type(&dialog, u"edtName"_s, u"Format"_s);
                type(&dialog, u"edtVorgabe"_s, u"A4#A3"_s);
                click(&dialog, u"OK"_s);
            });
        }
        click(&d.dialog, u"btEdit"_s);
        QVERIFY(*seen);
        QCOMPARE(d.article->Options.size(), size_t(2));
        QCOMPARE(d.article->Options[1]->beschriftung, u"Format"_s);
        if (isPrice) {
            const auto& entries =
                static_cast<const TSelectPriceOption&>(*d.article->Options[1]).elements;
            QCOMPARE(entries.size(), size_t(3));
            QCOMPARE(entries[2].name, u"XXL"_s);
            QCOMPARE(entries[2].preis, 4.0);
        } else {
            QCOMPARE(d.article->Options[1]->defaultWert, u"A4#A3"_s);
        }
        // Only row 1 is compared; it must show the new caption with the unchanged type label.
        QCOMPARE(tableRow(d.options(), 1), QStringList({u"Format"_s, typeLabel}));

        // An edit cancelled with "Abbrechen" changes nothing.
        d.selectOption(1);
        // QDialog matches either option dialog, so one callback serves every kind.
        seen = whenModal<QDialog>([](QDialog& dialog) {
            type(&dialog, isPriceDialog(dialog) ? u"edtOptionsName"_s : u"edtName"_s, u"Weg"_s);
            click(&dialog, u"Abbrechen"_s);
        });
        click(&d.dialog, u"btEdit"_s);
        QVERIFY(*seen);
        // The caption stays "Format", because Abbrechen discards the typed "Weg".
        QCOMPARE(d.article->Options[1]->beschriftung, u"Format"_s);

        // Delete: No keeps the option, Yes removes it; the Delete key asks too.
        d.selectOption(1);
        // The first answer, No, goes to the Delete key; the second, Yes, goes to the button.
        interaction.answers = {QMessageBox::No, QMessageBox::Yes};
        // The Delete key on the list asks the same question as the button.
        QTest::keyClick(d.options(), Qt::Key_Delete);
        QCOMPARE(d.article->Options.size(), size_t(2));
        d.selectOption(1);
        click(&d.dialog, u"btDelete"_s);
        QCOMPARE(askedTexts(interaction), QStringList({kDeleteQuestion, kDeleteQuestion}));
        // The question offers exactly Yes and No.
        QCOMPARE(interaction.asked.constFirst().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(d.article->Options.size(), size_t(1));
        // The sample's first option keeps index 0 after the delete.
        QCOMPARE(d.article->Options[0]->beschriftung, u"Gravur"_s);
        QCOMPARE(tableRows(d.options()), QList<QStringList>({{u"Gravur"_s, u"Eingabefeld"_s}}));
    }

    // Without a selected option, "Bearbeiten" and "Löschen" do nothing.
    void optionCommandsWithoutSelection()
    {
        ScriptedInteraction interaction;
        ArticleDialog d;
        d.dialog.show();
        // With no selection, Bearbeiten, Löschen and the Delete key have nothing to act on.
        d.options()->clearSelection();
        // An empty callback only records whether any modal dialog opened.
        auto seen = whenModal<QDialog>([](QDialog&) {});
        click(&d.dialog, u"btEdit"_s);
        click(&d.dialog, u"btDelete"_s);
        QTest::keyClick(d.options(), Qt::Key_Delete);
        QVERIFY(interaction.asked.isEmpty());
        QCOMPARE(d.article->Options.size(), size_t(1));
        // the pending action found no dialog
        QCoreApplication::processEvents();
        // Running the queued timer first, it found no modal dialog, so the flag stays false.
        QVERIFY(!*seen);
    }

    // The option dialog checks nothing: a cancelled new option adds nothing,
    // an option without caption is accepted.
    void newOptionCancelledOrEmpty()
    {
        ArticleDialog d;
        auto seen = whenModal<TfrmEditArtikelOption>(
            [](TfrmEditArtikelOption& dialog) { click(&dialog, u"Abbrechen"_s); });
        d.newOption(u"Auswahlfeld"_s);
        QVERIFY(*seen);
        // A new option cancelled with Abbrechen is not added.
        QCOMPARE(d.article->Options.size(), size_t(1));
        seen = whenModal<TfrmPriceOption>(
            [](TfrmPriceOption& dialog) { click(&dialog, u"Abbrechen"_s); });
        d.newOption(u"Auswahlfeld mit Preis"_s);
        QVERIFY(*seen);
        QCOMPARE(d.article->Options.size(), size_t(1));
        seen = whenModal<TfrmEditArtikelOption>(
            [](TfrmEditArtikelOption& dialog) { click(&dialog, u"OK"_s); });
        d.newOption(u"Eingabefeld"_s);
        QVERIFY(*seen);
        // An input option with an empty caption is accepted and appended.
        QCOMPARE(d.article->Options.size(), size_t(2));
        QCOMPARE(d.article->Options[1]->beschriftung, QString());
    }

    // Editing a price selection and deleting all its entries leaves it without
    // entries and with the caption typed in the dialog.
    void priceSelectionEmptied()
    {
        ArticleDialog d;
        // Entries S and M; after LoadFromObject the option is row 1 of the option table.
        d.article->Options.push_back(priceOption(u"Größe"_s, {{u"S"_s, 0}, {u"M"_s, 1}}));
        d.dialog.LoadFromObject();
        d.selectOption(1);
        ScriptedInteraction interaction;
        // One Yes for each entry, since each delete asks.
        interaction.answers = {QMessageBox::Yes, QMessageBox::Yes};
        auto seen = whenModal<TfrmPriceOption>([](TfrmPriceOption& dialog) {
            auto* list = child<QTableWidget>(&dialog, u"lstOptions"_s);
            // Row 0 is deleted again and again until the list is empty.
            while (list->rowCount() > 0) {
                list->selectRow(0);
                click(&dialog, u"btDelete"_s);
            }
            type(&dialog, u"edtOptionsName"_s, u"Ohne"_s);
            click(&dialog, u"OK"_s);
        });
        click(&d.dialog, u"btEdit"_s);
        QVERIFY(*seen);
        const auto& option = static_cast<const TSelectPriceOption&>(*d.article->Options[1]);
        QCOMPARE(option.beschriftung, u"Ohne"_s);
        QVERIFY(option.elements.empty());
    }

    void priceDialogList_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QList<QStringList>>("rows");
        // 2.555 shows as 2.56 and 1234.5 as 1234.50 without a grouping sign; the negative discount
        // keeps its minus.
        QTest::newRow("decimal point") << u"."_s
                                       << QList<QStringList>{{u"klein"_s, u"0.00"_s},
                                                             {u"mittel"_s, u"2.56"_s},
                                                             {u"groß"_s, u"1234.50"_s},
                                                             {u"Rabatt"_s, u"-0.50"_s}};
        QTest::newRow("decimal comma") << u","_s
                                       << QList<QStringList>{{u"klein"_s, u"0,00"_s},
                                                             {u"mittel"_s, u"2,56"_s},
                                                             {u"groß"_s, u"1234,50"_s},
                                                             {u"Rabatt"_s, u"-0,50"_s}};
    }

    // The list shows two decimals without thousands separators, and the
    // entries come back as shown: 2.555 as 2.56.
    void priceDialogList()
    {
        QFETCH(QString, separator);
        QFETCH(QList<QStringList>, rows);
        useDecimalSeparator(separator.at(0));
        TfrmPriceOption dialog;
        auto* list = child<QTableWidget>(&dialog, u"lstOptions"_s);
        QCOMPARE(headers(list), QStringList({u"Name"_s, u"Preis"_s}));
        QVERIFY(list->showGrid());
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);

        const auto option = priceOption(
            u"Größe"_s,
            {{u"klein"_s, 0}, {u"mittel"_s, 2.555}, {u"groß"_s, 1234.5}, {u"Rabatt"_s, -0.5}});
        // The dialog reads the option; the last check confirms it leaves it unchanged.
        dialog.LoadFromObject(*option);
        QCOMPARE(text(&dialog, u"edtOptionsName"_s), u"Größe"_s);
        QCOMPARE(tableRows(list), rows);

        TSelectPriceOption stored;
        // A default value and an old entry show what SaveToObject does: the default stays, and the
        // entries are replaced by the listed ones.
        stored.defaultWert = u"bleibt"_s;
        stored.elements = {{u"alt"_s, 9}};
        dialog.SaveToObject(stored);
        QCOMPARE(stored.beschriftung, u"Größe"_s);
        QCOMPARE(stored.defaultWert, u"bleibt"_s);
        QCOMPARE(stored.elements.size(), size_t(4));
        // 2.555 comes back as 2.56, the rounded value the list showed.
        const double expected[] = {0.0, 2.56, 1234.5, -0.5};
        for (size_t i = 0; i < 4; ++i) {
            QCOMPARE(stored.elements[i].name, option->elements[i].name);
            // QCOMPARE on doubles compares with a relative tolerance, so 2.56 read back from text
            // matches the literal.
            QCOMPARE(stored.elements[i].preis, expected[i]);
        }
        // the option given to the dialog is not touched
        QCOMPARE(option->elements[1].preis, 2.555);
    }

    void priceDialogAdd_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<double>("added");

        // Each row: sign, typed name and price, Enter or button, the expected refusals, the
        // control that ends with focus, and the price of the added entry.
        QTest::newRow("button") << u"."_s << u"Rot"_s << u"1.5"_s << false << QStringList()
                                << u"edtName"_s << 1.5;
        QTest::newRow("Enter in the price")
            << u","_s << u"Rot"_s << u"12,50"_s << true << QStringList() << u"edtName"_s << 12.5;
        // A missing name is refused and focus goes to the name field.
        QTest::newRow("no name") << u"."_s << QString() << u"1"_s << false
                                 << QStringList{kEntryNameMessage} << u"edtName"_s << 0.0;
        // A missing price is refused and focus goes to the price field.
        QTest::newRow("no price") << u"."_s << u"Rot"_s << QString() << true
                                  << QStringList{entryPriceMessage(u'.')} << u"edtPreis"_s << 0.0;
        QTest::newRow("other separator")
            << u","_s << u"Rot"_s << u"1.5"_s << false << QStringList() << u"edtName"_s << 1.5;
        QTest::newRow("both separators")
            << u","_s << u"Rot"_s << u"1.000,5"_s << false << QStringList{entryPriceMessage(u',')}
            << u"edtPreis"_s << 0.0;
        // Both fields are refused in order, name first, and focus ends in the price field.
        QTest::newRow("both, in order")
            << u"."_s << QString() << u"gratis"_s << false
            << QStringList{kEntryNameMessage, entryPriceMessage(u'.')} << u"edtPreis"_s << 0.0;
    }

    void priceDialogAdd()
    {
        QFETCH(QString, separator);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(bool, byEnter);
        QFETCH(QStringList, messages);
        QFETCH(QString, focus);
        QFETCH(double, added);
        useDecimalSeparator(separator.at(0));
        ScriptedInteraction interaction;
        TfrmPriceOption dialog;
        // One existing entry, Blau, so an added entry becomes index 1.
        dialog.LoadFromObject(*priceOption(u"Farbe"_s, {{u"Blau"_s, 0}}));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        type(&dialog, u"edtName"_s, name);
        // Enter in the name moves to the price field instead of adding or closing.
        if (byEnter) {
            // Enter in the name goes on to the price
            QTest::keyClick(child<QLineEdit>(&dialog, u"edtName"_s), Qt::Key_Return);
            QCOMPARE(dialog.focusWidget()->objectName(), u"edtPreis"_s);
        }
        type(&dialog, u"edtPreis"_s, price);
        // Enter in the price field adds the entry just as the Add button does.
        if (byEnter)
            QTest::keyClick(child<QLineEdit>(&dialog, u"edtPreis"_s), Qt::Key_Return);
        else
            click(&dialog, u"btAdd"_s);

        QCOMPARE(askedTexts(interaction), messages);
        // After a successful add focus returns to the name field; after a refusal it sits in the
        // refused field.
        QCOMPARE(dialog.focusWidget()->objectName(), focus);
        // Enter adds the entry but does not close the dialog.
        QVERIFY(dialog.isVisible());
        // The entries are read back from the dialog's list, not from an option object.
        const auto entries = dialog.ListedEntries();
        if (messages.isEmpty()) {
            QCOMPARE(entries.size(), size_t(2));
            QCOMPARE(entries[1].name, name);
            QCOMPARE(entries[1].preis, added);
            // Both fields are cleared after an add, ready for the next entry.
            QCOMPARE(text(&dialog, u"edtName"_s), QString());
            QCOMPARE(text(&dialog, u"edtPreis"_s), QString());
        } else {
            QCOMPARE(entries.size(), size_t(1));
            // Refused input stays in the fields for correction.
            QCOMPARE(text(&dialog, u"edtName"_s), name);
            QCOMPARE(text(&dialog, u"edtPreis"_s), price);
        }
    }

    void priceDialogMove_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<QMessageBox::StandardButton>("answer");

        // Rows that ask nothing still queue a Yes; an unused answer has no effect.
        const auto yes = QMessageBox::Yes;
        // Down on the first row swaps A and B, and the selection follows the moved entry to row 1.
        QTest::newRow("first down")
            << 0 << u"btDown"_s << QStringList{u"B"_s, u"A"_s, u"C"_s} << 1 << yes;
        // Down on the last row changes nothing and keeps the selection.
        QTest::newRow("last down")
            << 2 << u"btDown"_s << QStringList{u"A"_s, u"B"_s, u"C"_s} << 2 << yes;
        QTest::newRow("last up") << 2 << u"btUp"_s << QStringList{u"A"_s, u"C"_s, u"B"_s} << 1 << yes;
        // Up on the first row changes nothing.
        QTest::newRow("first up") << 0 << u"btUp"_s << QStringList{u"A"_s, u"B"_s, u"C"_s} << 0 << yes;
        QTest::newRow("no selection")
            << -1 << u"btDown"_s << QStringList{u"A"_s, u"B"_s, u"C"_s} << -1 << yes;
        // After the delete no row stays selected.
        QTest::newRow("delete, Ja")
            << 1 << u"btDelete"_s << QStringList{u"A"_s, u"C"_s} << -1 << yes;
        // Answering No keeps the entry and its selection.
        QTest::newRow("delete, Nein")
            << 1 << u"btDelete"_s << QStringList{u"A"_s, u"B"_s, u"C"_s} << 1 << QMessageBox::No;
        QTest::newRow("delete, no selection")
            << -1 << u"btDelete"_s << QStringList{u"A"_s, u"B"_s, u"C"_s} << -1 << yes;
    }

    // Moving asks nothing; deleting an entry asks as every delete does, with
    // "Nein" the default.
    void priceDialogMove()
    {
        QFETCH(int, selected);
        QFETCH(QString, button);
        QFETCH(QStringList, order);
        QFETCH(int, selectedAfter);
        QFETCH(QMessageBox::StandardButton, answer);
        ScriptedInteraction interaction;
        // Exactly one scripted answer; only the delete rows use it.
        interaction.answers = {answer};
        TfrmPriceOption dialog;
        // The prices 1, 2 and 3 match the letters A, B and C, so each entry's price tells which
        // letter it must carry after a move: price = letter - 'A' + 1.
        dialog.LoadFromObject(*priceOption(u"X"_s, {{u"A"_s, 1}, {u"B"_s, 2}, {u"C"_s, 3}}));
        auto* list = child<QTableWidget>(&dialog, u"lstOptions"_s);
        // -1 leaves the list without a selection.
        if (selected >= 0)
            list->selectRow(selected);
        // The up button shows an icon instead of text.
        QVERIFY(!child<QToolButton>(&dialog, u"btUp"_s)->icon().isNull());

        click(&dialog, button);

        QStringList names;
        for (const TPriceOptionElement& entry : dialog.ListedEntries())
            names.append(entry.name);
        QCOMPARE(names, order);
        QCOMPARE(selectedTableRow(list), selectedAfter);
        // each price moved with its name
        for (const TPriceOptionElement& entry : dialog.ListedEntries())
            QCOMPARE(entry.preis, double(entry.name.at(0).unicode() - u'A' + 1));
        // Only a delete with a selected row asks; moves and a delete without selection ask
        // nothing.
        if (button == u"btDelete" && selected >= 0) {
            QCOMPARE(interaction.asked.size(), 1);
            QCOMPARE(interaction.asked[0].title, u"Löschen"_s);
            QCOMPARE(interaction.asked[0].text, u"Soll der Eintrag wirklich gelöscht werden?"_s);
            // Nein is the default button, so Enter on the question keeps the entry.
            QCOMPARE(interaction.asked[0].defaultButton, QMessageBox::No);
        } else {
            QVERIFY(interaction.asked.isEmpty());
        }
    }

    void priceDialogEditEntry()
    {
        ScriptedInteraction interaction;
        TfrmPriceOption dialog;
        // B has three decimals, to tell the entry dialog's full form from the list's two-decimal
        // form.
        dialog.LoadFromObject(*priceOption(u"X"_s, {{u"A"_s, 1}, {u"B"_s, 2.555}}));
        auto* list = child<QTableWidget>(&dialog, u"lstOptions"_s);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // without selection nothing opens
        auto seen = whenModal<QDialog>([](QDialog&) {});
        click(&dialog, u"btEdit"_s);
        QCoreApplication::processEvents();
        // Without a selection, Bearbeiten opens no dialog.
        QVERIFY(!*seen);

        // the entry dialog shows the price in general form and checks on OK
        list->selectRow(1);
        seen = whenModal<TfrmEditOption>([&interaction](TfrmEditOption& edit) {
            QCOMPARE(edit.windowTitle(), u"Option bearbeiten"_s);
            QCOMPARE(text(&edit, u"edtName"_s), u"B"_s);
            // The entry dialog shows all stored decimals, "2.555", not the list's "2.56".
            QCOMPARE(text(&edit, u"edtPrice"_s), u"2.555"_s);
            type(&edit, u"edtName"_s, QString());
            // "3;25" is no number. Together with the empty name, both refusals come, name first.
            type(&edit, u"edtPrice"_s, u"3;25"_s);
            click(&edit, u"OK"_s);
            // The refused OK leaves the entry dialog open for correction.
            QVERIFY(edit.isVisible());
            QCOMPARE(askedTexts(interaction),
                     QStringList({kEntryNameMessage, entryPriceMessage()}));
            // Focus ends in the price field.
            QCOMPARE(edit.focusWidget()->objectName(), u"edtPrice"_s);
            type(&edit, u"edtName"_s, u"Blau"_s);
            type(&edit, u"edtPrice"_s, u"3.25"_s);
            click(&edit, u"OK"_s);
            QVERIFY(!edit.isVisible());
        });
        click(&dialog, u"btEdit"_s);
        QVERIFY(*seen);
        // The edited entry shows in the list with two decimals.
        QCOMPARE(tableRows(list),
                 QList<QStringList>({{u"A"_s, u"1.00"_s}, {u"Blau"_s, u"3.25"_s}}));
        // The selection stays on the edited row.
        QCOMPARE(selectedTableRow(list), 1);

        // cancelled: the entry stays
        seen = whenModal<TfrmEditOption>([](TfrmEditOption& edit) {
            type(&edit, u"edtName"_s, u"Grün"_s);
            click(&edit, u"Abbrechen"_s);
        });
        // A double click on row 0 opens the entry dialog, just as Bearbeiten does.
        const QPoint first = list->visualItemRect(list->item(0, 0)).center();
        // the view takes a double click only on the row pressed before
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
        QVERIFY(*seen);
        // The cancelled edit leaves row 0 as it was.
        QCOMPARE(tableRow(list, 0), QStringList({u"A"_s, u"1.00"_s}));
    }

    void editOptionDialogChecks_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("focus");

        // The valid rows all type 0,5 or 0.5, so the stored price is 0.5 in each.
        QTest::newRow("valid") << u","_s << u"Rot"_s << u"0,5"_s << QStringList() << QString();
        QTest::newRow("no name") << u"."_s << QString() << u"1"_s << QStringList{kEntryNameMessage}
                                 << u"edtName"_s;
        // A comma on a point system is still read as the decimal sign.
        QTest::newRow("other separator")
            << u"."_s << u"Rot"_s << u"0,5"_s << QStringList() << QString();
        QTest::newRow("bad price") << u"."_s << u"Rot"_s << u"1,5x"_s
                                   << QStringList{entryPriceMessage(u'.')} << u"edtPrice"_s;
        // A price of only a blank counts as empty.
        QTest::newRow("empty price") << u","_s << u"Rot"_s << u" "_s
                                     << QStringList{entryPriceMessage(u',')} << u"edtPrice"_s;
    }

    void editOptionDialogChecks()
    {
        QFETCH(QString, separator);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QStringList, messages);
        QFETCH(QString, focus);
        useDecimalSeparator(separator.at(0));
        ScriptedInteraction interaction;
        TfrmEditOption dialog;
        // Starts from "Alt" at 7, so SaveToObject has to overwrite both values.
        dialog.LoadFromObject({u"Alt"_s, 7});
        dialog.show();
        type(&dialog, u"edtName"_s, name);
        type(&dialog, u"edtPrice"_s, price);
        click(&dialog, u"OK"_s);

        QCOMPARE(askedTexts(interaction), messages);
        // A refused OK leaves the dialog visible; an accepted one hides it.
        QCOMPARE(dialog.isVisible(), !messages.isEmpty());
        if (!messages.isEmpty()) {
            QCOMPARE(dialog.focusWidget()->objectName(), focus);
            return;
        }
        TPriceOptionElement entry{u"Alt"_s, 7};
        dialog.SaveToObject(entry);
        QCOMPARE(entry.name, name);
        QCOMPARE(entry.preis, 0.5);
    }

    void priceDialogNeedsCaption()
    {
        ScriptedInteraction interaction;
        TfrmPriceOption dialog;
        dialog.show();
        // OK with an empty caption is refused, and focus goes to the caption.
        click(&dialog, u"OK"_s);
        QCOMPARE(askedTexts(interaction), QStringList({kCaptionMessage}));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget()->objectName(), u"edtOptionsName"_s);
        // entries are not required
        type(&dialog, u"edtOptionsName"_s, u"Farbe"_s);
        click(&dialog, u"OK"_s);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // A price selection without entries is accepted.
        QVERIFY(dialog.ListedEntries().empty());
    }

    // Enter on a focused button presses that button: "Abbrechen" cancels and
    // "Neu" offers the option kinds; only Enter elsewhere is left to "OK".
    void enterOnFocusedButton_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("closes");

        QTest::newRow("article, Abbrechen") << u"article"_s << u"Abbrechen"_s << true;
        // Enter on Neu opens the option menu instead of closing the dialog.
        QTest::newRow("article, Neu") << u"article"_s << u"btNewOption"_s << false;
        // Enter on Löschen presses it; the empty answer queue answers its question with Cancel.
        QTest::newRow("article, Löschen") << u"article"_s << u"btDelete"_s << false;
        QTest::newRow("price, Abbrechen") << u"price"_s << u"Abbrechen"_s << true;
        QTest::newRow("price, Löschen") << u"price"_s << u"btDelete"_s << false;
        QTest::newRow("price, arrow up") << u"price"_s << u"btUp"_s << false;
        QTest::newRow("option, Abbrechen") << u"option"_s << u"Abbrechen"_s << true;
        QTest::newRow("entry, Abbrechen") << u"entry"_s << u"Abbrechen"_s << true;
        QTest::newRow("text row, Abbrechen") << u"text row"_s << u"Abbrechen"_s << true;
    }

    void enterOnFocusedButton()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, button);
        QFETCH(bool, closes);
        // No answers are queued, so every delete question is answered with Cancel.
        ScriptedInteraction interaction;
        ArticleDialog article;
        TfrmPriceOption price;
        price.LoadFromObject(*priceOption(u"Farbe"_s, {{u"Blau"_s, 0}, {u"Rot"_s, 1}}));
        TfrmEditOption entry;
        TTextArticle row;
        TFormArticleText textRow(row);
        // All five dialogs are built for every row, but only the named one is shown.
        const std::map<QString, QDialog*> dialogs = {{u"article"_s, &article.dialog},
                                                     {u"price"_s, &price},
                                                     {u"option"_s, &article.optionDialog},
                                                     {u"entry"_s, &entry},
                                                     {u"text row"_s, &textRow}};
        QDialog* shown = dialogs.at(dialog);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        // Rows are selected, so Löschen and the up arrow have an entry to act on.
        article.selectOption(0);
        child<QTableWidget>(&price, u"lstOptions"_s)->selectRow(1);

        auto* target = child<QAbstractButton>(shown, button);
        // Counts clicks of the focused button to tell it from the default OK.
        QSignalSpy pressed(target, &QAbstractButton::clicked);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);

        // Exactly one press, and it came from the focused button; OK was not triggered as well.
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(shown->isVisible(), !closes);
        if (closes)
            QCOMPARE(shown->result(), int(QDialog::Rejected));
        // Hides a menu that Neu may have opened, so no popup is left open.
        article.dialog.OptionMenu()->hide();
    }

    // Tab goes from the option and entry lists to the next control instead
    // of walking through their cells and never leaving them.
    void tabLeavesOptionLists_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("next");

        // The control expected after each list in the tab order.
        QTest::newRow("article") << u"article"_s << u"lstOptionen"_s << u"btNewOption"_s;
        QTest::newRow("price") << u"price"_s << u"lstOptions"_s << u"btEdit"_s;
    }

    void tabLeavesOptionLists()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, list);
        QFETCH(QString, next);
        ArticleDialog article;
        TfrmPriceOption price;
        price.LoadFromObject(*priceOption(u"Farbe"_s, {{u"Blau"_s, 0}, {u"Rot"_s, 1}}));
        QDialog* shown = dialog == u"article"_s ? static_cast<QDialog*>(&article.dialog) : &price;
        shown->show();
        // Waits for an active window, since keyboard focus moves only within the active window.
        QVERIFY(QTest::qWaitForWindowActive(shown));

        auto* table = child<QTableWidget>(shown, list);
        table->setFocus();
        // A current cell is set, from which Tab would otherwise move on to the next cell.
        table->setCurrentCell(0, 0);
        QTest::keyClick(table, Qt::Key_Tab);
        // Tab must leave the table for the next control in the dialog.
        QCOMPARE(shown->focusWidget()->objectName(), next);
    }

    // The text row dialog checks nothing and keeps the text's line breaks
    // as CR LF.
    void textRowDialog()
    {
        TTextArticle row;
        row.heading = u"Zubehör"_s;
        row.text = u"Alle Preise\r\nzzgl. <b>Versand</b>"_s;
        TFormArticleText dialog(row);
        dialog.LoadFromObject();
        QCOMPARE(text(&dialog, u"EditHeading"_s), u"Zubehör"_s);
        auto* memo = child<QPlainTextEdit>(&dialog, u"MemoContent"_s);
        // The stored CR LF shows as one line break, giving two blocks.
        QCOMPARE(memo->document()->blockCount(), 2);

        // Every \n becomes CR LF, including the empty line between "zwei" and "drei".
        memo->setPlainText(u"eins\nzwei\n\ndrei"_s);
        dialog.SaveToObject();
        // The heading was not touched, so it keeps its loaded value.
        QCOMPARE(row.heading, u"Zubehör"_s);
        QCOMPARE(row.text, u"eins\r\nzwei\r\n\r\ndrei"_s);

        // An empty heading and an empty text are accepted, since the dialog checks nothing.
        type(&dialog, u"EditHeading"_s, QString());
        memo->clear();
        dialog.show();
        click(&dialog, u"OK"_s);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        dialog.SaveToObject();
        QCOMPARE(row.heading, QString());
        QCOMPARE(row.text, QString());
    }

    void newArticleThroughTab_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Abbrechen") << false;
    }

    // A new article with an option is appended on OK and dropped, options
    // and all, on "Abbrechen"; the dialogs come with the first use and stay.
    void newArticleThroughTab()
    {
        QFETCH(bool, accept);
        useDecimalSeparator(u',');
        ScriptedInteraction interaction;
        ArticleTab t;
        // The project's standard rate 7 is preset in each new article and checked as a VAT of 7.0.
        t.project.settings.cboStandardMwst = u"7"_s;
        // No article dialog exists before its first use.
        QVERIFY(t.tab.findChildren<TfrmArtikel*>().isEmpty());
        QSignalSpy changed(&t.tab, &ListTab::listChanged);
        t.tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.tab));
        // Neu only shows the menu of entry kinds; it is hidden again, and the entry is then
        // triggered directly.
        click(&t.tab, u"sbArtikelNeu"_s);
        QTRY_VERIFY(t.tab.NewMenu()->isVisible());
        t.tab.NewMenu()->hide();

        // Two rounds show that the one kept dialog starts empty each time.
        for (int round = 0; round < 2; ++round) {
            auto seen = whenModal<TfrmArtikel>([accept](TfrmArtikel& dialog) {
                QCOMPARE(text(&dialog, u"edtArtikelNummer"_s), QString());
                QCOMPARE(text(&dialog, u"edtName"_s), QString());
                QCOMPARE(child<QTableWidget>(&dialog, u"lstOptionen"_s)->rowCount(), 0);
                type(&dialog, u"edtName"_s, u"Becher"_s);
                QTest::keyClicks(child<QLineEdit>(&dialog, u"edtPreis"_s), u"12,50"_s);
                // The option dialog opens while the article dialog's own modal loop runs, so its
                // callback is queued from inside the outer callback.
                auto option = whenModal<TfrmEditArtikelOption>([](TfrmEditArtikelOption& edit) {
                    type(&edit, u"edtName"_s, u"Gravur"_s);
                    click(&edit, u"OK"_s);
                });
                // The first menu action adds an input field.
                dialog.OptionMenu()->actions().constFirst()->trigger();
                QVERIFY(*option);
                QCOMPARE(child<QTableWidget>(&dialog, u"lstOptionen"_s)->rowCount(), 1);
                click(&dialog, accept ? u"OK"_s : u"Abbrechen"_s);
            });
            t.trigger(u"Neuer Artikel"_s);
            QVERIFY(*seen);
        }

        // Both rows expect two signals, so the tab reports a change each round, after Abbrechen as
        // well.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(t.tab.findChildren<TfrmArtikel*>().size(), 1);
        QCOMPARE(t.tab.findChildren<TfrmEditArtikelOption*>().size(), 1);
        // The kept dialog is left without an article after each use.
        QVERIFY(!t.tab.findChild<TfrmArtikel*>()->Article());
        QVERIFY(interaction.asked.isEmpty());
        if (!accept) {
            // After Abbrechen only the three starting entries remain, in their order.
            QCOMPARE(t.project.articles.size(), size_t(3));
            QCOMPARE(t.names(), QStringList({u"Erster"_s, u"Zwischen"_s, u"Tasse"_s}));
            return;
        }
        // Both new articles are appended after the three starting entries, at indexes 3 and 4.
        QCOMPARE(t.project.articles.size(), size_t(5));
        for (size_t i : {size_t(3), size_t(4)}) {
            const auto& article = static_cast<const TArtikelField&>(*t.project.articles[i]);
            QCOMPARE(article.artikelNummer, QString());
            QCOMPARE(article.preis, 12.5);
            QCOMPARE(article.mwst, 7.0);
            QCOMPARE(article.linklabel, u"Weitere Informationen"_s);
            QCOMPARE(article.Options.size(), size_t(1));
        }
        // The list shows the price with the system's comma.
        QCOMPARE(t.tab.ListView()->topLevelItem(4)->text(2), u"12,50"_s);
        // the newest article is the selected row
        QCOMPARE(t.tab.ListView()->selectedItems(), {t.tab.ListView()->topLevelItem(4)});
    }

    void editArticleThroughTab_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Abbrechen") << false;
    }

    // The article keeps its place. An option added before "Abbrechen" stays,
    // while the article's own values keep their old state; a VAT rate that is
    // no number is refused while the dialog is open.
    void editArticleThroughTab()
    {
        QFETCH(bool, accept);
        ScriptedInteraction interaction;
        ArticleTab t;
        // The address is kept to check that editing changes the article in place rather than
        // replacing it.
        const auto* before = t.project.articles[2].get();

        auto seen = whenModal<TfrmArtikel>([accept, &interaction](TfrmArtikel& dialog) {
            QCOMPARE(text(&dialog, u"edtName"_s), u"Tasse"_s);
            type(&dialog, u"edtName"_s, u"Kanne"_s);
            type(&dialog, u"edtPreis"_s, u"30"_s);
            // "abc" as the rate makes the first OK fail with the VAT refusal.
            child<QComboBox>(&dialog, u"cboMwst"_s)->setEditText(u"abc"_s);
            auto option = whenModal<TfrmEditArtikelOption>([](TfrmEditArtikelOption& edit) {
                type(&edit, u"edtName"_s, u"Farbe"_s);
                type(&edit, u"edtVorgabe"_s, u"rot#grün"_s);
                click(&edit, u"OK"_s);
            });
            // Action 1 adds a selection, giving a Select option.
            dialog.OptionMenu()->actions().at(1)->trigger();
            QVERIFY(*option);
            click(&dialog, u"OK"_s);
            QVERIFY(dialog.isVisible());
            QCOMPARE(askedTexts(interaction), QStringList({vatMessage()}));
            // Index 2 is 19, a valid rate, so the next OK goes through.
            child<QComboBox>(&dialog, u"cboMwst"_s)->setCurrentIndex(2);
            click(&dialog, accept ? u"OK"_s : u"Abbrechen"_s);
        });
        t.edit(2);
        QVERIFY(*seen);

        QCOMPARE(t.project.articles.size(), size_t(3));
        QCOMPARE(t.project.articles[2].get(), before);
        const auto& article = static_cast<const TArtikelField&>(*t.project.articles[2]);
        QCOMPARE(article.name, accept ? u"Kanne"_s : u"Tasse"_s);
        QCOMPARE(article.preis, accept ? 30.0 : 12.5);
        // The rate becomes 19 on OK; after Abbrechen the sample's 7.5 remains.
        QCOMPARE(article.mwst, accept ? 19.0 : 7.5);
        // Two options in both rows: the option added while editing stays after Abbrechen.
        QCOMPARE(article.Options.size(), size_t(2));
        QCOMPARE(article.Options[1]->typ(), u"Select"_s);
        QCOMPARE(article.Options[1]->defaultWert, u"rot#grün"_s);
        QCOMPARE(t.names(), QStringList({u"Erster"_s, u"Zwischen"_s, article.name}));
        // The kept dialog is left without an article after the edit.
        QVERIFY(!t.tab.findChild<TfrmArtikel*>()->Article());
    }

    void textRowThroughTab_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("doubleClick");
        // Each row: a new or an existing text row, OK or Abbrechen, and for an edit, the button or
        // a double click.
        QTest::newRow("new, OK") << true << true << false;
        QTest::newRow("new, Abbrechen") << true << false << false;
        QTest::newRow("edit, OK") << false << true << false;
        QTest::newRow("edit by double click, Abbrechen") << false << false << true;
    }

    void textRowThroughTab()
    {
        QFETCH(bool, isNew);
        QFETCH(bool, accept);
        QFETCH(bool, doubleClick);
        ArticleTab t;
        t.tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.tab));
        // The address is kept to check that the existing text row stays the same object.
        const auto* before = t.project.articles[1].get();

        auto seen = whenModal<TFormArticleText>([isNew, accept](TFormArticleText& dialog) {
            QCOMPARE(text(&dialog, u"EditHeading"_s), isNew ? QString() : u"Zwischen"_s);
            // The stored CR LF shows as a plain line break in the editor.
            QCOMPARE(child<QPlainTextEdit>(&dialog, u"MemoContent"_s)->toPlainText(),
                     isNew ? QString() : u"Zeile eins\nZeile zwei"_s);
            type(&dialog, u"EditHeading"_s, u"Zubehör"_s);
            child<QPlainTextEdit>(&dialog, u"MemoContent"_s)->setPlainText(u"a\nb"_s);
            click(&dialog, accept ? u"OK"_s : u"Abbrechen"_s);
        });
        if (isNew)
            t.trigger(u"Zwischentext"_s);
        else
            t.edit(1, doubleClick);
        QVERIFY(*seen);
        // a text row dialog lives for one use only
        QVERIFY(t.tab.findChildren<TFormArticleText*>().isEmpty());

        // Only a new row that is accepted adds an entry; it is appended at index 3.
        const size_t count = isNew && accept ? 4 : 3;
        QCOMPARE(t.project.articles.size(), count);
        QCOMPARE(t.project.articles[1].get(), before);
        const auto& changed =
            static_cast<const TTextArticle&>(*t.project.articles[isNew && accept ? 3 : 1]);
        QCOMPARE(changed.heading, accept ? u"Zubehör"_s : u"Zwischen"_s);
        QCOMPARE(changed.text, accept ? u"a\r\nb"_s : u"Zeile eins\r\nZeile zwei"_s);
        // The list shows exactly as many rows as the project has entries.
        QCOMPARE(t.tab.ListView()->topLevelItemCount(), int(count));
    }

private:
    // Created for each test in init and released in cleanup.
    std::unique_ptr<TemporaryConfigDir> m_config;
    // The separator the helper had before any test, restored after each test.
    QChar m_separator;
};

QTEST_MAIN(TestArticleDialogs)
#include "tst_articledialogs.moc"
