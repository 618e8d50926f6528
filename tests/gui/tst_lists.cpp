/*
 * Exercises the field and article list tabs of an order-form project through their own widgets,
 * menus and keys. The Lists fixture puts both tabs on one project and seeds it with three fields
 * and two articles around a text row. Each case changes rows through a button, a menu entry or a
 * key, then reads the views back with the small helpers and compares them with the project
 * vectors. Questions are answered through ScriptedInteraction, which keeps them in asked and takes
 * its replies from answers. Modal dialogs are closed by zero timers that must be queued before the
 * command that opens them. Template libraries are copied into a temporary config directory and
 * read back with pugixml.
 */
#include "app/articlelisttab.h"
#include "app/fieldlisttab.h"
#include "common/bestellhelper.h"
#include "guitestsupport.h"
#include "model/choicefields.h"
#include "model/textfields.h"
#include "project/langtext.h"
#include "project/orderformproject.h"
#include "project/programsettings.h"
#include "project/templatelibrary.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <pugixml.hpp>

using namespace Qt::StringLiterals;

namespace {

// The two tabs on one project, wired the way the main window wires them:
// each tab keeps its own view up to date after a command.
struct Lists
{
    // Members are built in declaration order, so the project exists before either tab receives it
    // and is destroyed only after both tabs.
    OrderFormProject project;
    FieldListTab fields{project};
    ArticleListTab articles{project};

    Lists()
    {
        // A template stored from either tab refreshes both tab boxes. The tab is also the
        // connection's context object, so the connection ends when that tab is destroyed.
        for (ListTab* tab : {static_cast<ListTab*>(&fields), static_cast<ListTab*>(&articles)}) {
            QObject::connect(tab, &ListTab::templatesChanged, tab, [this] {
                fields.RefreshTemplates();
                articles.RefreshTemplates();
            });
        }
    }

    // Three single-line fields and two articles around a text row.
    void fill()
    {
        // The fields are pushed in this order, so the views show eins, zwei, drei from row 0 down.
        for (const char16_t* name : {u"eins", u"zwei", u"drei"}) {
            auto field = std::make_unique<TEinzField>();
            field->name = QString::fromUtf16(name);
            project.fields.push_back(std::move(field));
        }
        auto first = std::make_unique<TArtikelField>();
        first->name = u"Erster"_s;
        project.articles.push_back(std::move(first));
        // The text row lands at article row 1, between the two articles. The delete, move and
        // store cases choose that row on purpose.
        auto row = std::make_unique<TTextArticle>();
        row->heading = u"Zwischen"_s;
        project.articles.push_back(std::move(row));
        auto second = std::make_unique<TArtikelField>();
        second->name = u"Zweiter"_s;
        project.articles.push_back(std::move(second));
        // Pushing into the vectors does not update the tabs; only RefreshList rebuilds a view from
        // the project.
        fields.RefreshList();
        articles.RefreshList();
    }

    ListTab* tab(const QString& prefix)
    {
        // Any prefix other than "Feld" selects the article tab.
        return prefix == u"Feld"_s ? static_cast<ListTab*>(&fields) : &articles;
    }
};

// Collects the text of every column of one top-level row. A row that does not exist gives a null
// item, which ends the loop at once and yields an empty list.
QStringList rowTexts(QTreeWidget* view, int row)
{
    QStringList texts;
    const QTreeWidgetItem* item = view->topLevelItem(row);
    for (int column = 0; item && column < view->columnCount(); ++column)
        texts.append(item->text(column));
    return texts;
}

// The texts of one column, from the first top-level row to the last.
QStringList columnTexts(QTreeWidget* view, int column)
{
    QStringList texts;
    for (int row = 0; row < view->topLevelItemCount(); ++row)
        texts.append(view->topLevelItem(row)->text(column));
    return texts;
}

// The column that names the entries: "Name" of the fields, "Name" of the articles.
int nameColumn(const QString& prefix)
{
    // Column 0 of the article view holds the article number, so article names sit in column 1.
    return prefix == u"Feld"_s ? 0 : 1;
}

// A negative row changes nothing, so a freshly filled view stays with no selection.
void select(QTreeWidget* view, int row)
{
    if (row >= 0)
        view->setCurrentItem(view->topLevelItem(row));
}

// The row of the first selected item, or -1 when nothing is selected. With extended selection only
// the first item counts.
int selectedRow(QTreeWidget* view)
{
    const auto items = view->selectedItems();
    return items.isEmpty() ? -1 : view->indexOfTopLevelItem(items.constFirst());
}

// Separators are skipped, so the lists compared below name commands only.
QStringList entryTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text());
    }
    return texts;
}

// Matches the whole text, ampersand mnemonic included, so callers write "&Neu" and not "Neu".
// Returns nullptr when no action matches.
QAction* entry(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The library file inside the "Ordivo" folder of the temporary config directory.
QString libraryPath(const TemporaryConfigDir& config, const QString& fileName)
{
    return config.path() + u"/Ordivo/"_s + fileName;
}

// Puts the fixture "gui/lists-<fileName>" in place of the library; its path,
// empty when that failed.
QString installLibrary(const TemporaryConfigDir& config, const QString& fileName)
{
    const QString path = libraryPath(config, fileName);
    // A failed write gives an empty string. Every caller checks that the result is not empty
    // before relying on the file.
    return writeFile(path, readFile(fixturePath(u"gui/lists-"_s + fileName))) ? path : QString();
}

// The names of the templates stored in a library file.
QStringList storedNames(const QString& path)
{
    pugi::xml_document doc;
    const QByteArray bytes = readFile(path);
    // A parse failure gives the single entry "<unreadable>", so a compare against the expected
    // names fails and shows why, instead of failing on an empty list.
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size())))
        return {u"<unreadable>"_s};
    QStringList names;
    // Reads only the "feld" children of the root, whatever the root is called. A feld without a
    // name element gives an empty string, because child_value returns "" for a missing child.
    for (pugi::xml_node feld : doc.document_element().children("feld"))
        names.append(QString::fromUtf8(feld.child_value("name")));
    return names;
}

// Closes the dialog that a command shows modally, as "Abbrechen" would, and
// notes its title and the name it shows.
void cancelNextDialog(QStringList& shown, int tries = 500)
{
    // QDialog::exec blocks the command that opens the dialog, so this timer must be queued first;
    // it then fires inside the dialog's own event loop. When no modal dialog is visible yet, the
    // timer queues itself again, up to tries more times, and then stops without adding to shown.
    // shown is captured by reference, so it must outlive the dialog.
    QTimer::singleShot(0, [&shown, tries] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            const auto* name = dialog->findChild<QLineEdit*>(u"edtName"_s);
            // Each entry is the dialog title, one space, then the name edit's text. When the
            // dialog has no edtName, the entry ends in the bare space.
            shown.append(dialog->windowTitle() + u" "_s + (name ? name->text() : QString()));
            dialog->reject();
        } else if (tries > 0) {
            cancelNextDialog(shown, tries - 1);
        }
    });
}

QString uiText(const char16_t* key)
{
    // Looks up the text for a language-table key in the language the program settings currently
    // select.
    return GetLangText(TProgramSettings::GetInstance().GetLanguage(), QString::fromUtf16(key));
}

} // namespace

class TestLists : public QObject
{
    Q_OBJECT

private slots:
    // Each widths list has one entry fewer than headers because the last column has no fixed
    // width.
    void viewsAreReportsWithTheirColumns()
    {
        TemporaryConfigDir config;
        Lists lists;
        struct Expected
        {
            QTreeWidget* view;
            const char16_t* name;
            QStringList headers;
            QList<int> widths;
        };
        const Expected expected[] = {
            {lists.fields.ListView(),
             u"lvFelder",
             {u"Name"_s, u"Beschriftung"_s, u"Typ"_s, u"Pflichtfeld"_s},
             {185, 302, 222}},
            {lists.articles.ListView(),
             u"lvArtikel",
             {u"Artikelnr."_s, u"Name"_s, u"Preis"_s, u"MwSt."_s, u"Artikeltyp"_s},
             {123, 308, 123, 92}},
        };
        // Checks each view's object name, header texts, fixed widths and selection behaviour.
        for (const Expected& e : expected) {
            QCOMPARE(e.view->objectName(), QString::fromUtf16(e.name));
            QStringList headers;
            for (int i = 0; i < e.view->columnCount(); ++i)
                headers.append(e.view->headerItem()->text(i));
            QCOMPARE(headers, e.headers);
            // the last column fills the rest of the view
            for (int i = 0; i < e.widths.size(); ++i)
                QCOMPARE(e.view->columnWidth(i), e.widths[i]);
            // Shift and Ctrl select several rows.
            QCOMPARE(e.view->selectionMode(), QAbstractItemView::ExtendedSelection);
            QCOMPARE(e.view->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(e.view->editTriggers(), QAbstractItemView::NoEditTriggers);
            // Rows are top-level only, so no expand decoration is drawn.
            QVERIFY(!e.view->rootIsDecorated());
        }
        QCOMPARE(lists.fields.TemplateBox()->objectName(), u"cboVorlagen"_s);
        QCOMPARE(lists.articles.TemplateBox()->objectName(), u"cboVorlagenArtikel"_s);
        for (const QString& prefix : {u"Feld"_s, u"Artikel"_s}) {
            ListTab* tab = lists.tab(prefix);
            // The template boxes only offer existing entries; the user cannot type a name into
            // them.
            QVERIFY(!tab->TemplateBox()->isEditable());
            for (const auto& [name, tip] :
                 {std::pair(u"Hoch"_s, u"Nach oben"_s), std::pair(u"Runter"_s, u"Nach unten"_s)}) {
                // The arrows are looked up as "sb" + prefix + "Hoch"/"Runter". They must show an
                // icon with no text and carry the German tooltip.
                const auto* arrow = tab->findChild<QToolButton*>(u"sb"_s + prefix + name);
                QVERIFY(arrow);
                QVERIFY(arrow->text().isEmpty());
                QVERIFY(!arrow->icon().isNull());
                QCOMPARE(arrow->toolTip(), tip);
            }
        }
    }

    // Each row gives a field kind, whether it is mandatory, and the Typ and Pflichtfeld texts the
    // list must show. Only mandatory fields show "X".
    void fieldRows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("mandatoryText");

        QTest::newRow("single-line mandatory")
            << int(FieldKind::SingleLine) << true << u"Einzeiliges Textfeld"_s << u"X"_s;
        QTest::newRow("single-line optional")
            << int(FieldKind::SingleLine) << false << u"Einzeiliges Textfeld"_s << QString();
        QTest::newRow("multi-line")
            << int(FieldKind::MultiLine) << true << u"Mehrzeiliges Textfeld"_s << u"X"_s;
        QTest::newRow("dropdown") << int(FieldKind::DropDown) << false << u"Dropdown-/Listenfeld"_s
                                  << QString();
        QTest::newRow("intermediate text")
            << int(FieldKind::IntermediateText) << false << u"Zwischentext"_s << QString();
        QTest::newRow("password") << int(FieldKind::Password) << true << u"Passwortfeld"_s << u"X"_s;
        QTest::newRow("checkbox") << int(FieldKind::CheckBox) << true << u"Checkbox"_s << u"X"_s;
        QTest::newRow("radio") << int(FieldKind::Radio) << false << u"Radiobuttons"_s
                               << QString();
        QTest::newRow("file upload")
            << int(FieldKind::File) << false << u"Datei-Upload-Feld"_s << QString();
        // the calendar is a single-line field, but shows only its own label
        QTest::newRow("calendar") << int(FieldKind::Calendar) << true << uiText(u"228") << u"X"_s;
        QTest::newRow("checkbox list")
            << int(FieldKind::CheckBoxList) << false << uiText(u"250") << QString();
    }

    void fieldRows()
    {
        QFETCH(int, kind);
        QFETCH(bool, mandatory);
        QFETCH(QString, type);
        QFETCH(QString, mandatoryText);
        TemporaryConfigDir config;
        // Stops the run when a language lookup came back empty or as "error", which would
        // otherwise let a wrong type text compare equal.
        QVERIFY(!type.isEmpty() && type != u"error"_s);

        Lists lists;
        lists.fill();
        auto field = NewField(FieldKind(kind));
        field->name = u"feld"_s;
        field->beschriftung = u"Ihre Angabe:"_s;
        field->pflicht = mandatory;
        // Inserting at index 1 puts the new field between eins and zwei. The check on row 2 shows
        // that the other rows keep their order.
        lists.project.fields.insert(lists.project.fields.begin() + 1, std::move(field));
        lists.fields.RefreshList();

        QTreeWidget* view = lists.fields.ListView();
        QCOMPARE(view->topLevelItemCount(), 4);
        QCOMPARE(rowTexts(view, 1),
                 QStringList({u"feld"_s, u"Ihre Angabe:"_s, type, mandatoryText}));
        QCOMPARE(rowTexts(view, 2).constFirst(), u"zwei"_s);
        // A refresh leaves nothing selected.
        QCOMPARE(selectedRow(view), -1);
    }

    // Price is shown with two decimals, rounded; VAT uses only as many decimals as it needs, for
    // example 19.0 as "19" and 7.5 as "7.5".
    void articleRows_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("vat");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("separator");

        QTest::newRow("normal") << 12.5 << 19.0 << 0
                                << QStringList{u"12.50"_s, u"19"_s, u"Normaler Artikel"_s}
                                << u"."_s;
        QTest::newRow("fixed price")
            << 4.9 << 7.5 << 1 << QStringList{u"4.90"_s, u"7.5"_s, u"Festpreisartikel"_s}
            << u"."_s;
        QTest::newRow("choice, rounded")
            << 1234.567 << 0.0 << 2 << QStringList{u"1234.57"_s, u"0"_s, u"Auswahlartikel"_s}
            << u"."_s;
        // 2.555 must show as 2.56, so half a cent rounds up in the list.
        QTest::newRow("half cent rounds up")
            << 2.555 << 16.0 << 0 << QStringList{u"2.56"_s, u"16"_s, u"Normaler Artikel"_s}
            << u"."_s;
        // A kind outside 0 to 2 leaves the Artikeltyp column empty.
        QTest::newRow("unknown kind")
            << 0.0 << 19.0 << 7 << QStringList{u"0.00"_s, u"19"_s, QString()} << u"."_s;
        // The list shows the same decimal sign as the dialogs.
        QTest::newRow("decimal comma")
            << 4.9 << 7.5 << 1 << QStringList{u"4,90"_s, u"7,5"_s, u"Festpreisartikel"_s}
            << u","_s;
    }

    void articleRows()
    {
        QFETCH(double, price);
        QFETCH(double, vat);
        QFETCH(int, kind);
        QFETCH(QStringList, shown);
        QFETCH(QString, separator);
        // The decimal sign is global. The scope guard puts the system sign back on any exit,
        // including the early return of a failed QCOMPARE, so later cases see the usual sign.
        const QChar systemSeparator = BestellHelper::DecimalSeparator();
        auto restore = qScopeGuard([&] { BestellHelper::SetDecimalSeparator(systemSeparator); });
        BestellHelper::SetDecimalSeparator(separator.at(0));
        TemporaryConfigDir config;
        Lists lists;
        auto article = std::make_unique<TArtikelField>();
        article->artikelNummer = u"A-7"_s;
        // Angle brackets and ß must reach the view unchanged.
        article->name = u"Tasse <groß>"_s;
        article->preis = price;
        article->mwst = vat;
        article->artikelTyp = kind;
        lists.project.articles.push_back(std::move(article));
        lists.articles.RefreshList();

        // Expected row: number, name, then price, VAT and type as given by the data row.
        QCOMPARE(rowTexts(lists.articles.ListView(), 0),
                 QStringList({u"A-7"_s, u"Tasse <groß>"_s}) + shown);
    }

    // The name column shows the heading when there is one. Otherwise it shows the text whole up to
    // 40 characters, or its first 40 characters plus " ..." when longer. For example forty + "s"
    // has 41 characters and becomes forty + " ...".
    void textRows_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");

        const QString forty = u"Alle Preise verstehen sich zuzüglich Ver"_s;
        QTest::newRow("heading wins") << u"Zubehör"_s << forty + u"sand"_s << u"Zubehör"_s;
        QTest::newRow("40 characters whole") << QString() << forty << forty;
        QTest::newRow("50 characters cut")
            << QString() << forty + u"sandkosten"_s << forty + u" ..."_s;
        QTest::newRow("41 characters cut") << QString() << forty + u"s"_s << forty + u" ..."_s;
        // A CR LF pair in the text becomes a single space, so the row stays on one line.
        QTest::newRow("line break on one line")
            << QString() << u"Erste Zeile\r\nzweite"_s << u"Erste Zeile zweite"_s;
        QTest::newRow("empty") << QString() << QString() << QString();
    }

    void textRows()
    {
        QFETCH(QString, heading);
        QFETCH(QString, text);
        QFETCH(QString, name);
        TemporaryConfigDir config;
        Lists lists;
        auto row = std::make_unique<TTextArticle>();
        row->heading = heading;
        row->text = text;
        lists.project.articles.push_back(std::move(row));
        lists.articles.RefreshList();

        // A text row fills the number column with 7 dashes, price and VAT with 11 each, and the
        // type with "Zwischentext".
        QCOMPARE(rowTexts(lists.articles.ListView(), 0),
                 QStringList(
                     {u"-------"_s, name, u"-----------"_s, u"-----------"_s, u"Zwischentext"_s}));
    }

    // trigger names the way the delete command is started: the Loeschen button, the "&Löschen"
    // menu entry or the Delete key. answer is the reply to the confirmation; names are the names
    // left afterwards.
    void deleteEntry_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("names");

        const QStringList fields{u"eins"_s, u"zwei"_s, u"drei"_s};
        const QStringList articles{u"Erster"_s, u"Zwischen"_s, u"Zweiter"_s};
        QTest::newRow("fields, no selection")
            << u"Feld"_s << u"button"_s << -1 << int(QMessageBox::Yes) << fields;
        QTest::newRow("fields, no selection, key")
            << u"Feld"_s << u"key"_s << -1 << int(QMessageBox::Yes) << fields;
        // Answering No keeps every entry.
        QTest::newRow("fields, No")
            << u"Feld"_s << u"button"_s << 1 << int(QMessageBox::No) << fields;
        QTest::newRow("fields, Yes, button")
            << u"Feld"_s << u"button"_s << 1 << int(QMessageBox::Yes)
            << QStringList{u"eins"_s, u"drei"_s};
        QTest::newRow("fields, Yes, menu") << u"Feld"_s << u"menu"_s << 2 << int(QMessageBox::Yes)
                                           << QStringList{u"eins"_s, u"zwei"_s};
        QTest::newRow("fields, Yes, key") << u"Feld"_s << u"key"_s << 0 << int(QMessageBox::Yes)
                                          << QStringList{u"zwei"_s, u"drei"_s};
        QTest::newRow("articles, no selection")
            << u"Artikel"_s << u"menu"_s << -1 << int(QMessageBox::Yes) << articles;
        QTest::newRow("articles, No, key")
            << u"Artikel"_s << u"key"_s << 0 << int(QMessageBox::No) << articles;
        // A text row is deleted like an article, leaving the two articles next to each other.
        QTest::newRow("articles, text row, Yes")
            << u"Artikel"_s << u"button"_s << 1 << int(QMessageBox::Yes)
            << QStringList{u"Erster"_s, u"Zweiter"_s};
    }

    void deleteEntry()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, trigger);
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QStringList, names);
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        // The reply is queued before the command, because the question is asked while the command
        // runs.
        interaction.answers.append(QMessageBox::StandardButton(answer));
        Lists lists;
        lists.fill();
        ListTab* tab = lists.tab(prefix);
        QTreeWidget* view = tab->ListView();
        select(view, row);
        QSignalSpy changed(tab, &ListTab::listChanged);

        if (trigger == u"button"_s)
            tab->findChild<QPushButton*>(u"sb"_s + prefix + u"Loeschen"_s)->click();
        else if (trigger == u"menu"_s)
            entry(tab->ContextMenu(), u"&Löschen"_s)->trigger();
        else
            QTest::keyClick(view, Qt::Key_Delete);

        // With nothing selected the command neither asks nor signals a change.
        if (row < 0) {
            QVERIFY(interaction.asked.isEmpty());
            QCOMPARE(changed.count(), 0);
        } else {
            QCOMPARE(interaction.asked.size(), 1);
            const auto& asked = interaction.asked.constFirst();
            QCOMPARE(asked.text, u"Soll der Eintrag wirklich gelöscht werden?"_s);
            QCOMPARE(asked.title, u"Löschen"_s);
            QCOMPARE(asked.icon, QMessageBox::Question);
            QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(asked.defaultButton, QMessageBox::No);
            QCOMPARE(changed.count(), 1);
            // the row that takes the deleted one's place, or the last row
            const int after = std::min(row, int(names.size()) - 1);
            QCOMPARE(selectedRow(view), after);
        }
        QCOMPARE(columnTexts(view, nameColumn(prefix)), names);
        // The project vector must shrink exactly as the view did.
        const size_t size =
            prefix == u"Feld"_s ? lists.project.fields.size() : lists.project.articles.size();
        QCOMPARE(size, size_t(names.size()));
    }

    // selected is the row that must be selected after the move.
    void moveEntry_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("selected");

        const QStringList fields{u"eins"_s, u"zwei"_s, u"drei"_s};
        // Moving the first row up or the last row down leaves both the order and the selection as
        // they were.
        QTest::newRow("first up") << u"Feld"_s << 0 << true << fields << 0;
        QTest::newRow("last down") << u"Feld"_s << 2 << false << fields << 2;
        QTest::newRow("no selection") << u"Feld"_s << -1 << false << fields << -1;
        QTest::newRow("middle up")
            << u"Feld"_s << 1 << true << QStringList{u"zwei"_s, u"eins"_s, u"drei"_s} << 0;
        QTest::newRow("first down")
            << u"Feld"_s << 0 << false << QStringList{u"zwei"_s, u"eins"_s, u"drei"_s} << 1;
        // Zweiter moves above the text row, and the selection follows it to row 1.
        QTest::newRow("article last up")
            << u"Artikel"_s << 2 << true << QStringList{u"Erster"_s, u"Zweiter"_s, u"Zwischen"_s}
            << 1;
        QTest::newRow("article first up")
            << u"Artikel"_s << 0 << true << QStringList{u"Erster"_s, u"Zwischen"_s, u"Zweiter"_s}
            << 0;
    }

    void moveEntry()
    {
        QFETCH(QString, prefix);
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(QStringList, names);
        QFETCH(int, selected);
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        Lists lists;
        lists.fill();
        ListTab* tab = lists.tab(prefix);
        QTreeWidget* view = tab->ListView();
        select(view, row);
        const QStringList before = columnTexts(view, nameColumn(prefix));
        QSignalSpy changed(tab, &ListTab::listChanged);

        tab->findChild<QToolButton*>(u"sb"_s + prefix + (up ? u"Hoch"_s : u"Runter"_s))->click();

        QCOMPARE(columnTexts(view, nameColumn(prefix)), names);
        // listChanged is expected only when the order actually changed. It is judged by comparing
        // the names before the move with the expected names.
        QCOMPARE(changed.count(), before == names ? 0 : 1);
        QCOMPARE(selectedRow(view), selected);
        QVERIFY(interaction.asked.isEmpty());
        // the project holds what the view shows
        tab->RefreshList();
        QCOMPARE(columnTexts(view, nameColumn(prefix)), names);
    }

    void insertFieldTemplate()
    {
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        // The fixture library holds three field templates, the third named "termin".
        QVERIFY(!installLibrary(config, u"vorlagen.xml"_s).isEmpty());
        Lists lists;
        lists.fill();
        // RefreshTemplates rereads the library file into the box.
        lists.fields.RefreshTemplates();
        QComboBox* box = lists.fields.TemplateBox();
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(2), u"termin"_s);
        auto* insert = lists.fields.findChild<QPushButton*>(u"sbVorlage"_s);
        QSignalSpy changed(&lists.fields, &ListTab::listChanged);

        // nothing is chosen after a refill
        QCOMPARE(box->currentIndex(), -1);
        // With no template chosen the insert button does nothing: no field, no signal, no
        // question.
        insert->click();
        QCOMPARE(lists.project.fields.size(), size_t(3));
        QCOMPARE(changed.count(), 0);

        // the same template twice gives two fields of the same name
        box->setCurrentIndex(0);
        // Each click appends a copy of the chosen template and selects it. Three fields become
        // five, and row 4 is the selection.
        insert->click();
        insert->click();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(lists.project.fields.size(), size_t(5));
        QCOMPARE(selectedRow(lists.fields.ListView()), 4);
        for (size_t i : {3, 4}) {
            QCOMPARE(lists.project.fields[i]->kind(), FieldKind::SingleLine);
            QCOMPARE(lists.project.fields[i]->name, u"email"_s);
        }
        QCOMPARE(rowTexts(lists.fields.ListView(), 4),
                 QStringList({u"email"_s, u"E-Mail"_s, u"Einzeiliges Textfeld"_s, u"X"_s}));

        // The calendar template keeps the end year that is stored in the library.
        box->setCurrentIndex(2);
        insert->click();
        QCOMPARE(lists.project.fields.back()->kind(), FieldKind::Calendar);
        QCOMPARE(static_cast<TCalField&>(*lists.project.fields.back()).EndYear, 2030);
        QVERIFY(interaction.asked.isEmpty());
    }

    // A template the program cannot read, or a library that changed under the
    // choice, is reported and adds nothing.
    void insertBrokenTemplate()
    {
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        const QString path = installLibrary(config, u"vorlagen.xml"_s);
        QVERIFY(!path.isEmpty());
        Lists lists;
        lists.fill();
        lists.fields.RefreshTemplates();
        QComboBox* box = lists.fields.TemplateBox();
        auto* insert = lists.fields.findChild<QPushButton*>(u"sbVorlage"_s);
        QSignalSpy changed(&lists.fields, &ListTab::listChanged);

        // The template at index 1 names a type the program does not know; the warning must quote
        // that type name.
        box->setCurrentIndex(1);
        insert->click();
        QCOMPARE(interaction.asked.size(), 1);
        QCOMPARE(interaction.asked[0].icon, QMessageBox::Warning);
        QVERIFY(interaction.asked[0].text.contains(u"TGibtEsNicht"_s));
        QCOMPARE(lists.project.fields.size(), size_t(3));
        QCOMPARE(changed.count(), 0);

        interaction.clear();
        // The library is now truncated XML, so the parse error must name the file.
        QVERIFY(writeFile(path, "<felder><feld><name>x</name>"));
        box->setCurrentIndex(0);
        insert->click();
        QCOMPARE(interaction.asked.size(), 1);
        QVERIFY(interaction.asked[0].text.contains(u"vorlagen.xml"_s));
        QCOMPARE(lists.project.fields.size(), size_t(3));

        interaction.clear();
        // The library is now empty, but the box still lists the old entries because it was not
        // refreshed. Index 0 finds no template and nothing happens, with no message.
        QVERIFY(writeFile(path, "<felder/>"));
        insert->click();
        QVERIFY(interaction.asked.isEmpty());
        QCOMPARE(lists.project.fields.size(), size_t(3));
        QCOMPARE(changed.count(), 0);
    }

    void insertArticleTemplate()
    {
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        // The article library holds two templates; index 1 is a text row named Zwischentext.
        QVERIFY(!installLibrary(config, u"vorlagen_artikel.xml"_s).isEmpty());
        Lists lists;
        lists.articles.RefreshTemplates();
        QComboBox* box = lists.articles.TemplateBox();
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(1), u"Zwischentext"_s);
        auto* insert = lists.articles.findChild<QPushButton*>(u"sbVorlageArtikel"_s);

        // The text row is inserted first and the article second, so they land at rows 0 and 1.
        box->setCurrentIndex(1);
        insert->click();
        box->setCurrentIndex(0);
        insert->click();
        QCOMPARE(lists.project.articles.size(), size_t(2));
        QVERIFY(lists.project.articles[0]->isTextRow());
        // Column 1 of the inserted text row shows the text stored in the template.
        QCOMPARE(rowTexts(lists.articles.ListView(), 0)[1],
                 u"Alle Preise inklusive Mehrwertsteuer."_s);
        QCOMPARE(rowTexts(lists.articles.ListView(), 1),
                 QStringList(
                     {u"V-1"_s, u"Versandkosten"_s, u"4.90"_s, u"19"_s, u"Festpreisartikel"_s}));
    }

    void storeFieldTemplate()
    {
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        const QString path = installLibrary(config, u"vorlagen.xml"_s);
        QVERIFY(!path.isEmpty());
        Lists lists;
        lists.fill();
        lists.fields.RefreshTemplates();
        QSignalSpy stored(&lists.fields, &ListTab::templatesChanged);
        // The "Feld als Vorlage" entry must also carry the object name mnuVorlage.
        QAction* store = entry(lists.fields.ContextMenu(), u"Feld als Vorlage"_s);
        QVERIFY(store);
        QCOMPARE(store->objectName(), u"mnuVorlage"_s);

        // With nothing selected, nothing is stored: the library keeps its three templates and no
        // signal fires.
        store->trigger();
        QCOMPARE(stored.count(), 0);
        QCOMPARE(storedNames(path).size(), 3);

        // storing twice gives two templates of the same name
        select(lists.fields.ListView(), 1);
        store->trigger();
        store->trigger();
        QCOMPARE(stored.count(), 2);
        QCOMPARE(storedNames(path),
                 QStringList({u"email"_s, u"kaputt"_s, u"termin"_s, u"zwei"_s, u"zwei"_s}));
        QCOMPARE(lists.fields.TemplateBox()->count(), 5);
        QCOMPARE(lists.fields.TemplateBox()->itemText(4), u"zwei"_s);

        // and the stored field comes back as it was
        lists.fields.TemplateBox()->setCurrentIndex(4);
        lists.fields.findChild<QPushButton*>(u"sbVorlage"_s)->click();
        QCOMPARE(lists.project.fields.back()->name, u"zwei"_s);
        QCOMPARE(lists.project.fields.back()->kind(), FieldKind::SingleLine);
        QVERIFY(interaction.asked.isEmpty());
    }

    void storeArticleTemplate()
    {
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        const QString path = installLibrary(config, u"vorlagen_artikel.xml"_s);
        QVERIFY(!path.isEmpty());
        Lists lists;
        lists.fill();
        QSignalSpy stored(&lists.articles, &ListTab::templatesChanged);
        QAction* store = entry(lists.articles.ContextMenu(), u"Als Vorlage speichern"_s);
        QVERIFY(store);
        QCOMPARE(store->objectName(), u"mnuArtikelVorlage"_s);
        // The library bytes before the store, to compare against after.
        const QByteArray before = readFile(path);

        // a text row is not kept as a template
        select(lists.articles.ListView(), 1);
        store->trigger();
        QCOMPARE(readFile(path), before);
        QCOMPARE(stored.count(), 0);

        select(lists.articles.ListView(), 2);
        // Zweiter is appended after the library's two entries. The fixture's text-row template has
        // no name element, hence the empty second name.
        store->trigger();
        QCOMPARE(stored.count(), 1);
        QCOMPARE(storedNames(path), QStringList({u"Versandkosten"_s, QString(), u"Zweiter"_s}));
        QCOMPARE(lists.articles.TemplateBox()->itemText(2), u"Zweiter"_s);
        QVERIFY(interaction.asked.isEmpty());
    }

    // A library the program cannot read is left as it is, and the user learns why.
    void storeIntoBrokenLibrary()
    {
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        const QString path = libraryPath(config, u"vorlagen.xml"_s);
        // A truncated library written directly in place of a fixture.
        const QByteArray broken = "<vorlagen><feld><name>x</name>";
        QVERIFY(writeFile(path, broken));
        Lists lists;
        lists.fill();
        QSignalSpy stored(&lists.fields, &ListTab::templatesChanged);
        select(lists.fields.ListView(), 0);

        entry(lists.fields.ContextMenu(), u"Feld als Vorlage"_s)->trigger();

        QCOMPARE(interaction.asked.size(), 1);
        QCOMPARE(interaction.asked[0].icon, QMessageBox::Warning);
        // what the reader says, without the error's class name
        QVERIFY2(interaction.asked[0].text.contains(u"vorlagen.xml"_s) &&
                     !interaction.asked[0].text.contains(u"EXmlParseError"_s),
                 qPrintable(interaction.asked[0].text));
        // The broken file is not rewritten.
        QCOMPARE(readFile(path), broken);
        QCOMPARE(stored.count(), 0);
    }

    void menus()
    {
        TemporaryConfigDir config;
        Lists lists;
        // Separators are left out, so each list holds only commands.
        QCOMPARE(entryTexts(lists.fields.ContextMenu()),
                 QStringList({u"&Neu"_s, u"&Bearbeiten"_s, u"&Löschen"_s, u"Feld als Vorlage"_s}));
        QCOMPARE(
            entryTexts(lists.articles.ContextMenu()),
            QStringList({u"&Neu"_s, u"&Bearbeiten"_s, u"&Löschen"_s, u"Als Vorlage speichern"_s}));
        // The first kind, Einzeiliges Textfeld, is the one commandsUpdateOnlyTheirRows triggers to
        // add a field.
        QCOMPARE(entryTexts(lists.fields.NewMenu()),
                 QStringList({u"Einzeiliges Textfeld"_s, u"Passwortfeld"_s,
                              u"Mehrzeiliges Textfeld"_s, u"Dropdown-/Listenfeld"_s, u"Checkbox"_s,
                              u"Zwischentext"_s, u"Radiobuttons"_s, u"Datei-Upload-Feld"_s,
                              u"Checkbox-Liste"_s, u"Kalenderfeld"_s}));
        QCOMPARE(entryTexts(lists.articles.NewMenu()),
                 QStringList({u"Neuer Artikel"_s, u"Zwischentext"_s}));
    }

    // "Neu" on a button or in the context menu offers the kinds; each kind
    // opens its dialog, and a cancelled dialog adds nothing.
    void newEntry_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("fromContextMenu");
        QTest::newRow("fields, button") << u"Feld"_s << false;
        QTest::newRow("fields, context menu") << u"Feld"_s << true;
        QTest::newRow("articles, button") << u"Artikel"_s << false;
    }

    void newEntry()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, fromContextMenu);
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        Lists lists;
        lists.fill();
        ListTab* tab = lists.tab(prefix);
        // The tab is shown and exposed so its menus can pop up and their screen positions can be
        // read.
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab));

        if (fromContextMenu) {
            // Emitting the signal stands in for a right click; the point is in viewport
            // coordinates.
            emit tab->ListView()->customContextMenuRequested(QPoint(5, 5));
            QTRY_VERIFY(tab->ContextMenu()->isVisible());
            entry(tab->ContextMenu(), u"&Neu"_s)->trigger();
            // The context menu is hidden so it does not stay open over the New menu.
            tab->ContextMenu()->hide();
        } else {
            tab->findChild<QPushButton*>(u"sb"_s + prefix + u"Neu"_s)->click();
        }
        // Polls until the New menu is visible, whichever way it was opened.
        QTRY_VERIFY(tab->NewMenu()->isVisible());
        if (!fromContextMenu) {
            // The menu drops down from its button, wherever the mouse is.
            const auto* button = tab->findChild<QPushButton*>(u"sb"_s + prefix + u"Neu"_s);
            const QPoint top = button->mapToGlobal(QPoint(0, 0));
            const QRect menu = tab->NewMenu()->geometry();
            QCOMPARE(menu.left(), top.x());
            // Below the button, or above it where the screen has no room below.
            QVERIFY2(menu.top() == top.y() + button->height() || menu.bottom() + 1 == top.y(),
                     qPrintable(u"menu at %1, button at %2"_s.arg(menu.top()).arg(top.y())));
        }
        // The menu is closed, and its actions are triggered directly below.
        tab->NewMenu()->hide();

        const QList<QAction*> kinds = tab->NewMenu()->actions();
        QSignalSpy changed(tab, &ListTab::listChanged);
        QStringList shown;
        for (QAction* kind : kinds) {
            // A cancel is queued before each trigger, because each kind blocks in its dialog.
            cancelNextDialog(shown);
            kind->trigger();
        }
        // One listChanged signal and one recorded dialog per kind. Both project lists must still
        // hold three entries.
        QCOMPARE(changed.count(), kinds.size());
        QCOMPARE(shown.size(), kinds.size());
        QCOMPARE(selectedRow(tab->ListView()), -1);
        QVERIFY(interaction.asked.isEmpty());
        QCOMPARE(lists.project.fields.size(), size_t(3));
        QCOMPARE(lists.project.articles.size(), size_t(3));
    }

    void editEntry_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<int>("row");
        QTest::newRow("fields, button") << u"Feld"_s << u"button"_s << 2;
        QTest::newRow("fields, menu") << u"Feld"_s << u"menu"_s << 0;
        QTest::newRow("fields, double-click") << u"Feld"_s << u"double-click"_s << 1;
        QTest::newRow("fields, Enter") << u"Feld"_s << u"Enter"_s << 1;
        QTest::newRow("fields, Return") << u"Feld"_s << u"Return"_s << 2;
        QTest::newRow("fields, no selection") << u"Feld"_s << u"button"_s << -1;
        QTest::newRow("articles, no selection") << u"Artikel"_s << u"menu"_s << -1;
    }

    void editEntry()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, trigger);
        QFETCH(int, row);
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        Lists lists;
        lists.fill();
        ListTab* tab = lists.tab(prefix);
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab));
        QTreeWidget* view = tab->ListView();
        QSignalSpy changed(tab, &ListTab::listChanged);
        QStringList shown;
        // A cancel is queued only when a dialog is expected, that is when a row is selected.
        if (row >= 0)
            cancelNextDialog(shown);

        if (trigger == u"double-click"_s) {
            // The item rectangle is in viewport coordinates, so both clicks go to the viewport at
            // its centre.
            const QRect rect = view->visualItemRect(view->topLevelItem(row));
            // the view takes a double click only on the row pressed before
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        } else {
            select(view, row);
            if (trigger == u"button"_s)
                tab->findChild<QPushButton*>(u"sb"_s + prefix + u"Bearbeiten"_s)->click();
            else if (trigger == u"Enter"_s)
                QTest::keyClick(view, Qt::Key_Enter);
            else if (trigger == u"Return"_s)
                QTest::keyClick(view, Qt::Key_Return);
            else
                entry(tab->ContextMenu(), u"&Bearbeiten"_s)->trigger();
        }

        const int expected = row < 0 ? 0 : 1;
        QCOMPARE(changed.count(), expected);
        QVERIFY(interaction.asked.isEmpty());
        if (expected)
            QCOMPARE(shown,
                     QStringList(u"Einzeiliges Textfeld "_s + lists.project.fields[size_t(row)]->name));
        // The row count stays at three.
        QCOMPARE(view->topLevelItemCount(), 3);
        // the edited row stays selected in the rebuilt view
        QCOMPARE(selectedRow(view), row);
    }

    // A command changes the rows it touched and leaves the others as they
    // are: on a list of thousands a rebuild after every edit is felt.
    void commandsUpdateOnlyTheirRows()
    {
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        Lists lists;
        lists.fill();
        ListTab* tab = lists.tab(u"Feld"_s);
        tab->show();
        QTreeWidget* view = tab->ListView();
        // A pointer to the first row's item, to check at the end that the item was never replaced.
        QTreeWidgetItem* untouched = view->topLevelItem(0);

        select(view, 1);
        // Runs inside the edit dialog's event loop: it renames the field to zwo and accepts. A
        // failing QVERIFY here returns only from this lambda.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QLineEdit*>(u"edtName"_s)->setText(u"zwo"_s);
            dialog->accept();
        });
        tab->findChild<QPushButton*>(u"sbFeldBearbeiten"_s)->click();
        QCOMPARE(columnTexts(view, 0), QStringList({u"eins"_s, u"zwo"_s, u"drei"_s}));

        // zwo moves up to row 0 and the selection follows it.
        tab->findChild<QToolButton*>(u"sbFeldHoch"_s)->click();
        QCOMPARE(columnTexts(view, 0), QStringList({u"zwo"_s, u"eins"_s, u"drei"_s}));
        QCOMPARE(selectedRow(view), 0);

        // One Yes is queued for the confirmation. Deleting row 2, drei, leaves the last row, 1,
        // selected.
        interaction.answers = {QMessageBox::Yes};
        select(view, 2);
        tab->findChild<QPushButton*>(u"sbFeldLoeschen"_s)->click();
        QCOMPARE(columnTexts(view, 0), QStringList({u"zwo"_s, u"eins"_s}));
        QCOMPARE(selectedRow(view), 1);

        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QLineEdit*>(u"edtName"_s)->setText(u"neu"_s);
            dialog->accept();
        });
        // The first kind is the single-line field. Its accepted dialog appends "neu", with empty
        // label and mandatory columns, and selects it.
        tab->NewMenu()->actions().constFirst()->trigger();
        QCOMPARE(columnTexts(view, 0), QStringList({u"zwo"_s, u"eins"_s, u"neu"_s}));
        QCOMPARE(rowTexts(view, 2),
                 QStringList({u"neu"_s, QString(), u"Einzeiliges Textfeld"_s, QString()}));
        QCOMPARE(selectedRow(view), 2);
        // The first row is still the same item, not one of a rebuilt view.
        QCOMPARE(view->topLevelItem(0), untouched);
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs each private slot, fed by its
// _data slot where one exists. The moc include supplies the meta-object code that Q_OBJECT needs
// for a class defined in a .cpp file.
QTEST_MAIN(TestLists)
#include "tst_lists.moc"
