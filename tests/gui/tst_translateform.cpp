/*
 * Tests `TranslateForm`, which replaces the texts of tagged controls in a widget tree with entries
 * from a language file section chosen by language name. `buildForm` builds one dialog holding each
 * translated control kind, nested the way real dialogs nest them. `shownText` reads back what each
 * kind displays, and data rows compare it per object name and language. Other tests cover a
 * missing file, translating a frame alone, an untagged form, list column headers tagged with
 * `SetColumnTags`, the combo box with tag 267, and the overload that takes its file and language
 * from the program. `ScriptedInteraction` confirms that translation never asks anything.
 */
#include "widgets/translateform.h"
#include "guitestsupport.h"
#include "project/programsettings.h"
#include "testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString fixtureLang()
{
    return fixturePath(u"gui/lang.ini"_s);
}

// Creates a child of `parent`, named so that `findChild` can locate it, and sets its tag. Objects
// left at tag 0 are treated as untagged by the tests. An object created here is owned by its
// parent.
template <class T, class Parent> T* tagged(Parent* parent, const QString& name, int tag)
{
    auto* object = new T(parent);
    object->setObjectName(name);
    SetTag(object, tag);
    return object;
}

// A dialog with one control of every kind that is translated, nested the
// way real dialogs nest them, each with a design-time text.
std::unique_ptr<QDialog> buildForm()
{
    auto form = std::make_unique<QDialog>();
    form->setWindowTitle(u"Entwurf"_s);
    // Tag 1 makes the form's own caption translatable. `untaggedFormKeepsCaption` resets it to 0.
    SetTag(form.get(), 1);
    auto* layout = new QVBoxLayout(form.get());

    auto* menuBar = new QMenuBar(form.get());
    // The menu is a child of the menu bar, while the tagged action is a child of the form and only
    // added to the menu. The search must reach both.
    auto* menu = tagged<QMenu>(menuBar, u"mnuFile"_s, 11);
    menu->setTitle(u"Menü"_s);
    menuBar->addMenu(menu);
    auto* open = tagged<QAction>(form.get(), u"actOpen"_s, 12);
    open->setText(u"Öffnen"_s);
    menu->addAction(open);
    // This action has no tag, so it must keep "Beenden".
    auto* untaggedAction = new QAction(u"Beenden"_s, menu);
    untaggedAction->setObjectName(u"actQuit"_s);
    menu->addAction(untaggedAction);
    layout->setMenuBar(menuBar);

    auto* plain = tagged<QLabel>(form.get(), u"lblPlain"_s, 2);
    plain->setText(u"Label1"_s);
    layout->addWidget(plain);
    // A label with the edit as buddy is expected to come out as "&Name:". The edit itself keeps
    // "Meier".
    auto* nameLabel = tagged<QLabel>(form.get(), u"lblName"_s, 3);
    nameLabel->setText(u"Name"_s);
    auto* name = new QLineEdit(u"Meier"_s, form.get());
    name->setObjectName(u"edtName"_s);
    nameLabel->setBuddy(name);
    layout->addWidget(nameLabel);
    layout->addWidget(name);
    // More captions of the edit: the same key as a list header ("Name"
    // without a colon), a text with a blank after its colon, a missing key.
    for (const auto& [labelName, tag] :
         {std::pair(u"lblCaption"_s, 18), std::pair(u"lblAmount"_s, 22),
          std::pair(u"lblMissingCaption"_s, 95)}) {
        // Each caption shares the buddy edit. Tag 95 has no key, so that label shows "error".
        auto* caption = tagged<QLabel>(form.get(), labelName, tag);
        caption->setBuddy(name);
        layout->addWidget(caption);
    }
    layout->addWidget(tagged<QCheckBox>(form.get(), u"chkAccept"_s, 4));
    layout->addWidget(tagged<QRadioButton>(form.get(), u"rbFirst"_s, 5));
    layout->addWidget(tagged<QPushButton>(form.get(), u"btnSave"_s, 6));
    layout->addWidget(tagged<QToolButton>(form.get(), u"sbNew"_s, 7));

    // The label inside the group is a child of the group box, not of the form.
    auto* group = tagged<QGroupBox>(form.get(), u"grpSettings"_s, 8);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(tagged<QLabel>(group, u"lblInGroup"_s, 9));
    layout->addWidget(group);

    // A frame without a tag holding one with a tag: both are searched.
    auto* frame = new QFrame(form.get());
    frame->setObjectName(u"frmOuter"_s);
    auto* innerFrame = tagged<QFrame>(frame, u"frmInner"_s, 21);
    tagged<QLabel>(innerFrame, u"lblInFrame"_s, 10);
    layout->addWidget(frame);

    auto* tabs = new QTabWidget(form.get());
    // Pages are created without a parent; `addTab` reparents them into the tab widget. Only the
    // first page has a tag, so "Seite 2" must survive.
    auto* first = new QWidget;
    first->setObjectName(u"tabFirst"_s);
    SetTag(first, 13);
    tabs->addTab(first, u"Seite 1"_s);
    auto* second = new QWidget;
    second->setObjectName(u"tabSecond"_s);
    tabs->addTab(second, u"Seite 2"_s);
    layout->addWidget(tabs);

    auto* edit = tagged<QLineEdit>(form.get(), u"edtDefault"_s, 14);
    edit->setText(u"Entwurf"_s);
    layout->addWidget(edit);
    // Tag 96 has no key. An edit with a missing key shows "Text-Error!", whereas labels show
    // "error".
    auto* missingEdit = tagged<QLineEdit>(form.get(), u"edtMissing"_s, 96);
    missingEdit->setText(u"Entwurf"_s);
    layout->addWidget(missingEdit);
    // Three lines of design text: after translation the memo must hold a single line (see
    // `memoBecomesOneLine`).
    auto* memo = tagged<QPlainTextEdit>(form.get(), u"memoNote"_s, 15);
    memo->setPlainText(u"Zeile 1\nZeile 2\nZeile 3"_s);
    layout->addWidget(memo);
    auto* richMemo = tagged<QTextEdit>(form.get(), u"memoRich"_s, 16);
    richMemo->setHtml(u"<p>Absatz 1</p><p>Absatz 2</p>"_s);
    layout->addWidget(richMemo);

    auto* untagged = new QLabel(u"bleibt"_s, form.get());
    untagged->setObjectName(u"lblUntagged"_s);
    layout->addWidget(untagged);
    auto* missingLabel = tagged<QLabel>(form.get(), u"lblMissing"_s, 97);
    missingLabel->setText(u"Entwurf"_s);
    layout->addWidget(missingLabel);

    // This combo has a tag, but its items "x" and "y" are expected to stay unchanged.
    auto* other = tagged<QComboBox>(form.get(), u"cboOther"_s, 20);
    other->addItems({u"x"_s, u"y"_s});
    layout->addWidget(other);
    return form;
}

QTabWidget* tabsOf(QWidget* page)
{
    // A page's direct parent is the tab widget's internal stack, not the tab widget, so the loop
    // walks up the ancestors to the first `QTabWidget`.
    for (QWidget* w = page->parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs;
    }
    return nullptr;
}

// The text a person sees on the control.
QString shownText(QObject* object)
{
    // Order matters: the `QDialog` and specific kinds are tested before the generic `QWidget`
    // case. `QAbstractButton` covers check boxes, radio buttons, push buttons and tool buttons.
    if (auto* dialog = qobject_cast<QDialog*>(object))
        return dialog->windowTitle();
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return group->title();
    if (auto* action = qobject_cast<QAction*>(object))
        return action->text();
    if (auto* menu = qobject_cast<QMenu*>(object))
        return menu->title();
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(object))
        return memo->toPlainText();
    if (auto* memo = qobject_cast<QTextEdit*>(object))
        return memo->toPlainText();
    // Items are joined with "|", so a combo box with items a, b shows "a|b". An item count or text
    // change then appears in one comparison.
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        return items.join(u'|');
    }
    // A plain widget counts only if it sits in a tab widget. Anything else, such as a bare
    // `QFrame`, gives "<unknown kind>".
    if (auto* page = qobject_cast<QWidget*>(object)) {
        if (QTabWidget* tabs = tabsOf(page))
            return tabs->tabText(tabs->indexOf(page));
    }
    return u"<unknown kind>"_s;
}

QString shownText(QDialog& form, const QString& name)
{
    // An empty name stands for the form itself, as in the "form caption" rows.
    if (name.isEmpty())
        return shownText(&form);
    QObject* object = form.findChild<QObject*>(name);
    return object ? shownText(object) : u"<no %1>"_s.arg(name);
}

QStringList headers(QAbstractItemView* view)
{
    QStringList texts;
    // Headers are read through the model, so a tree widget, a table widget and a tree view over a
    // `QStandardItemModel` are compared the same way.
    for (int column = 0; column < view->model()->columnCount(); ++column)
        texts.append(view->model()->headerData(column, Qt::Horizontal).toString());
    return texts;
}

} // namespace

class TestTranslateForm : public QObject
{
    Q_OBJECT

private slots:
    void controls_data()
    {
        // `name` is the object's name, or empty for the form caption. The language picks the file
        // section.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const QString de = u"Deutsch"_s;
        QTest::newRow("form caption") << de << QString() << u"Testdialog"_s;
        QTest::newRow("label") << de << u"lblPlain"_s << u"Einfache Beschriftung"_s;
        QTest::newRow("label of an edit") << de << u"lblName"_s << u"&Name:"_s;
        QTest::newRow("label of an edit, colon added") << de << u"lblCaption"_s << u"Name:"_s;
        QTest::newRow("label of an edit, blank after colon")
            << de << u"lblAmount"_s << u"Anzahl:"_s;
        QTest::newRow("missing key, label of an edit")
            << de << u"lblMissingCaption"_s << u"error"_s;
        QTest::newRow("edit of a label keeps its text") << de << u"edtName"_s << u"Meier"_s;
        QTest::newRow("check box") << de << u"chkAccept"_s << u"Bedingungen akzeptieren"_s;
        QTest::newRow("radio button") << de << u"rbFirst"_s << u"Erste Wahl"_s;
        QTest::newRow("button") << de << u"btnSave"_s << u"&Speichern"_s;
        QTest::newRow("tool button") << de << u"sbNew"_s << u"Neu"_s;
        QTest::newRow("group box") << de << u"grpSettings"_s << u"Feldeinstellungen"_s;
        QTest::newRow("inside group box") << de << u"lblInGroup"_s << u"In der Gruppe"_s;
        QTest::newRow("inside nested frames") << de << u"lblInFrame"_s << u"Im Rahmen"_s;
        QTest::newRow("menu") << de << u"mnuFile"_s << u"&Datei"_s;
        QTest::newRow("menu item") << de << u"actOpen"_s << u"&Öffnen …"_s;
        QTest::newRow("untagged menu item") << de << u"actQuit"_s << u"Beenden"_s;
        QTest::newRow("tab page") << de << u"tabFirst"_s << u"Einstellungen"_s;
        QTest::newRow("untagged tab page") << de << u"tabSecond"_s << u"Seite 2"_s;
        QTest::newRow("edit") << de << u"edtDefault"_s << u"Vorgabewert"_s;
        QTest::newRow("memo on one line") << de << u"memoNote"_s << u"Ein Text auf einer Zeile"_s;
        QTest::newRow("rich memo") << de << u"memoRich"_s << u"Noch ein Text"_s;
        QTest::newRow("untagged label") << de << u"lblUntagged"_s << u"bleibt"_s;
        QTest::newRow("other combo box") << de << u"cboOther"_s << u"x|y"_s;
        QTest::newRow("missing key, label") << de << u"lblMissing"_s << u"error"_s;
        QTest::newRow("missing key, edit") << de << u"edtMissing"_s << u"Text-Error!"_s;

        // "DEUTSCH" must find the same section as "Deutsch".
        QTest::newRow("section in capitals")
            << u"DEUTSCH"_s << u"grpSettings"_s << u"Feldeinstellungen"_s;
        QTest::newRow("other language") << u"English"_s << QString() << u"Test dialog"_s;
        QTest::newRow("other language, edit")
            << u"English"_s << u"edtDefault"_s << u"Default value"_s;
        // A key present in the German section but absent from the English one still gives "error".
        // It does not fall back to another language.
        QTest::newRow("other language lacks key") << u"English"_s << u"btnSave"_s << u"error"_s;
        QTest::newRow("other language lacks edit key")
            << u"English"_s << u"edtMissing"_s << u"Text-Error!"_s;
        // With no section for the language, every tagged label shows "error".
        QTest::newRow("missing section") << u"Français"_s << u"lblPlain"_s << u"error"_s;
    }
    void controls()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        // Each row builds a fresh form in its own temporary configuration, so rows cannot see each
        // other's translations.
        std::unique_ptr<QDialog> form = buildForm();

        TranslateForm(form.get(), fixtureLang(), language);

        QCOMPARE(shownText(*form, name), expected);
        // No row may raise a message, even when a key or section is missing.
        QCOMPARE(interaction.asked.size(), 0);
    }

    void memoBecomesOneLine()
    {
        std::unique_ptr<QDialog> form = buildForm();
        TranslateForm(form.get(), fixtureLang(), u"Deutsch"_s);
        // Both memo kinds must end with one block, whatever their design text held.
        QCOMPARE(form->findChild<QPlainTextEdit*>(u"memoNote"_s)->blockCount(), 1);
        QCOMPARE(form->findChild<QTextEdit*>(u"memoRich"_s)->document()->blockCount(), 1);
    }

    // Without the language file every tagged text says so, and nobody is
    // asked anything: a dialog must still open.
    void missingFile()
    {
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        std::unique_ptr<QDialog> form = buildForm();
        // The tag 267 combo is added here because its check differs: each item becomes "error".
        auto* combo = tagged<QComboBox>(form.get(), u"cboCheckType"_s, 267);
        combo->addItems({u"a"_s, u"b"_s, u"c"_s, u"d"_s});
        combo->setCurrentIndex(1);

        // The language file is named inside an empty temporary directory, so it does not exist.
        TranslateForm(form.get(), config.path() + u"/lang.ini"_s, u"Deutsch"_s);

        QCOMPARE(form->windowTitle(), u"error"_s);
        for (QObject* object : form->findChildren<QObject*>()) {
            // Skipped objects are the untagged ones (layouts, the menu bar, tab internals), the
            // tag 267 combo (checked below), "frmInner" (a tagged frame with no shown text), and
            // "cboOther" (whose items stay unchanged).
            if (Tag(object) == 0 || object == combo || object->objectName() == u"frmInner"_s ||
                object->objectName() == u"cboOther"_s)
                continue;
            const QString expected =
                qobject_cast<QLineEdit*>(object) ? u"Text-Error!"_s : u"error"_s;
            QCOMPARE(shownText(object), expected);
        }
        // The four design items become four "error" items, and the current index 1 is kept.
        QCOMPARE(shownText(combo), u"error|error|error|error"_s);
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(interaction.asked.size(), 0);
        // A missing file raises neither a question nor an error report.
        QCOMPARE(interaction.errors.size(), 0);
    }

    // A frame placed in a dialog is translated on its own; it has no caption.
    void frameKeepsItsTitle()
    {
        std::unique_ptr<QDialog> form = buildForm();
        auto* frame = form->findChild<QFrame*>(u"frmInner"_s);
        frame->setWindowTitle(u"Rahmen"_s);

        // Only the frame's subtree is translated. The frame's title stays "Rahmen" despite its tag
        // 21, and the form's caption and its other labels keep their design texts.
        TranslateForm(frame, fixtureLang(), u"Deutsch"_s);

        QCOMPARE(frame->windowTitle(), u"Rahmen"_s);
        QCOMPARE(shownText(*form, u"lblInFrame"_s), u"Im Rahmen"_s);
        QCOMPARE(form->windowTitle(), u"Entwurf"_s);
        QCOMPARE(shownText(*form, u"lblPlain"_s), u"Label1"_s);
    }

    void untaggedFormKeepsCaption()
    {
        std::unique_ptr<QDialog> form = buildForm();
        // With the form's tag at 0, its caption stays "Entwurf", but its tagged children are still
        // translated.
        SetTag(form.get(), 0);
        TranslateForm(form.get(), fixtureLang(), u"Deutsch"_s);
        QCOMPARE(form->windowTitle(), u"Entwurf"_s);
        QCOMPARE(shownText(*form, u"lblPlain"_s), u"Einfache Beschriftung"_s);
    }

    void columnHeaders_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("tree widget") << u"tree widget"_s;
        QTest::newRow("table widget") << u"table widget"_s;
        QTest::newRow("tree view") << u"tree view"_s;
    }
    void columnHeaders()
    {
        QFETCH(QString, kind);
        const QStringList design{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s};
        QDialog form;
        QAbstractItemView* view = nullptr;
        if (kind == u"tree widget") {
            auto* tree = new QTreeWidget(&form);
            tree->setHeaderLabels(design);
            view = tree;
        } else if (kind == u"table widget") {
            auto* table = new QTableWidget(2, int(design.size()), &form);
            table->setHorizontalHeaderLabels(design);
            view = table;
        } else {
            auto* model = new QStandardItemModel(0, int(design.size()), &form);
            model->setHorizontalHeaderLabels(design);
            auto* tree = new QTreeView(&form);
            tree->setModel(model);
            view = tree;
        }
        // The view itself needs a tag; `untaggedListKeepsHeaders` shows that column tags alone
        // change nothing.
        SetTag(view, 193);
        // The third column has no tag, the fourth a key the file lacks, the
        // fifth none at all.
        SetColumnTags(view, {19, 18, 0, 95});

        TranslateForm(&form, fixtureLang(), u"Deutsch"_s);

        QCOMPARE(headers(view), (QStringList{u"Preis"_s, u"Name"_s, u"C"_s, u"error"_s, u"E"_s}));
    }

    void untaggedListKeepsHeaders()
    {
        QDialog form;
        auto* tree = new QTreeWidget(&form);
        tree->setHeaderLabels({u"A"_s, u"B"_s});
        SetColumnTags(tree, {18, 19});
        TranslateForm(&form, fixtureLang(), u"Deutsch"_s);
        // The column tags are the same keys used in `columnHeaders`, but the untagged tree keeps
        // "A" and "B".
        QCOMPARE(headers(tree), (QStringList{u"A"_s, u"B"_s}));
    }

    void checkTypeCombo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("designItems");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("expected");
        const QString german = u"Eingabe|E-Mail|Zahl|Mindestlänge"_s;
        QTest::newRow("first") << u"Deutsch"_s << 4 << 0 << german;
        QTest::newRow("third") << u"Deutsch"_s << 4 << 2 << german;
        QTest::newRow("last") << u"Deutsch"_s << 4 << 3 << german;
        QTest::newRow("nothing selected") << u"Deutsch"_s << 4 << -1 << german;
        // An empty combo still gets the four translated items, but its current index stays -1.
        QTest::newRow("empty combo") << u"Deutsch"_s << 0 << -1 << german;
        // "english" in lower case is expected to find the English texts.
        QTest::newRow("other language")
            << u"english"_s << 4 << 1 << u"Input|E-mail|Number|Minimum length"_s;
    }
    void checkTypeCombo()
    {
        QFETCH(QString, language);
        QFETCH(int, designItems);
        QFETCH(int, selected);
        QFETCH(QString, expected);
        QDialog form;
        auto* combo = tagged<QComboBox>(&form, u"cboCheckType"_s, 267);
        for (int i = 0; i < designItems; ++i)
            combo->addItem(u"Typ %1"_s.arg(i));
        combo->setCurrentIndex(selected);

        // Whatever the design items were, they are replaced by the language's four items. The
        // current index stays as set, including -1.
        TranslateForm(&form, fixtureLang(), language);

        QCOMPARE(shownText(combo), expected);
        QCOMPARE(combo->currentIndex(), selected);
    }

    // The default overload reads the program directory's file in the
    // language of the program settings.
    void programDirectoryAndSettings()
    {
        TemporaryConfigDir config;
        QDialog form;
        SetTag(&form, 289);
        // Tags 289 and 155 give "Fehler" and "OK" from the program directory's language file, in
        // the language used by fresh settings.
        auto* ok = tagged<QPushButton>(&form, u"btnOK"_s, 155);

        TranslateForm(&form);
        QCOMPARE(form.windowTitle(), u"Fehler"_s);
        QCOMPARE(ok->text(), u"OK"_s);

        // The settings now name the language "Fehlt", which has no section. A second translation
        // of the same form then overwrites both earlier texts with "error".
        QVERIFY(writeFile(TProgramSettings::GetInstance().GetFileName(),
                          "[Language]\r\nlang=Fehlt\r\n"));
        TranslateForm(&form);
        QCOMPARE(form.windowTitle(), u"error"_s);
        QCOMPARE(ok->text(), u"error"_s);
    }
};

// `QTEST_MAIN` creates the application object and runs every private slot of the class.
QTEST_MAIN(TestTranslateForm)
#include "tst_translateform.moc"
