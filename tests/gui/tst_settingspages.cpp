/*
 * Tests the settings, labels, design and mail-text pages by placing them in a shown tab widget
 * over a fresh project and acting on them as a user would. Each test then compares the project's
 * FormSettings with an earlier snapshot. The helpers read and write any setting as text through
 * the pointer-to-member variant in the stored-settings table, so a test can diff the whole
 * settings set. ComboFormType and chkCart are handled by hand. After changing project.settings
 * directly, a test calls LoadFromSettings so the controls catch up. ScriptedInteraction records
 * the message boxes shown (asked) and the addresses opened (opened), so nothing blocks on real
 * dialogs.
 */
#include "app/settingspages.h"
#include "widgets/colorselection.h"
#include "guitestsupport.h"
#include "model/textfields.h"
#include "project/orderformproject.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>

#include <memory>
#include <type_traits>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

// The settings edited in dialogs or not edited at all; every other stored
// setting has its control on one of the four pages.
const QStringList kEditedElsewhere = {
    u"ip_informationen"_s,
    u"IPErrorPage"_s,
    u"FileErrorPage"_s,
    u"CaptchaErrorPage"_s,
    u"encoding"_s,
    u"tax"_s,
    u"HtmlTemplate"_s,
    u"ProjectSettings_author"_s,
    u"ProjectSettings_comment"_s,
    u"ProjectSettings_title"_s,
    u"ProjectSettings_company"_s,
    u"ProjectSettings_url"_s,
    u"CalendarDesign_cboFont"_s,
    u"CalendarDesign_edtFontSize"_s,
    u"CalendarDesign_edtTextColor"_s,
    u"CalendarDesign_edtBGColorDay"_s,
    u"CalendarDesign_edtBGColorHeader"_s,
    u"CalendarDesign_edtTextColorHeader"_s,
    u"CalendarDesign_edtBGColorCal"_s,
    u"CalendarDesign_edtBorderSize"_s,
    u"CalendarDesign_edtBorderType"_s,
    u"CalendarDesign_edtBorderColor"_s,
    u"CalendarDesign_cboDateFormat"_s,
    u"HTMLExportFileName"_s,
};

// The exact text the information box must show when copy-to-sender is turned on with no field
// named "email". copyToSenderNeedsEmailField compares the recorded text against it verbatim.
const QString kEmailMessage =
    u"Damit diese Funktion funktioniert, muss ein Feld mit dem Namen \"email\" vorhanden sein."_s;

// The keys of the settings the pages edit: the stored ones outside dialogs
// and the layout, which is not stored.
QStringList pageKeys()
{
    // Keeps the order of the stored-settings table. everyControlWritesOnlyItsSetting relies on
    // finding the four switch keys in this list so it can move them to the end.
    QStringList keys;
    for (const SettingInfo& info : StoredSettings()) {
        const QString key = QString::fromLatin1(info.key);
        if (!kEditedElsewhere.contains(key))
            keys.append(key);
    }
    // ComboFormType is not taken from the stored table, yet it has a control, so it is appended by
    // hand.
    keys.append(u"ComboFormType"_s);
    return keys;
}

// A setting as text: booleans as "true"/"false", positions as numbers.
QString settingText(const FormSettings& settings, const QString& key)
{
    // ComboFormType is a plain int member reached directly. Every other key must be in the stored
    // table, because FindStoredSetting's result is dereferenced unchecked.
    if (key == u"ComboFormType")
        return QString::number(settings.ComboFormType);
    return std::visit(
        [&settings](auto member) -> QString {
            // value refers to the member chosen by the variant alternative, and the type branch
            // picks its text form. For example, an int 14 gives "14" and a bool false gives
            // "false".
            const auto& value = settings.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, QString>)
                return value;
            else if constexpr (std::is_same_v<T, bool>)
                return value ? u"true"_s : u"false"_s;
            else
                return QString::number(value);
        },
        FindStoredSetting(key)->member);
}

// Inverse of settingText. For a bool member, any text other than "true" gives false. For an int
// member, non-numeric text such as "abc" becomes 0 through toInt.
void setSetting(FormSettings& settings, const QString& key, const QString& text)
{
    // ComboFormType takes the same direct path as in settingText, because it has no entry in the
    // stored table.
    if (key == u"ComboFormType") {
        settings.ComboFormType = text.toInt();
        return;
    }
    std::visit(
        [&settings, &text](auto member) {
            auto& value = settings.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, QString>)
                value = text;
            else if constexpr (std::is_same_v<T, bool>)
                value = text == u"true";
            else
                value = text.toInt();
        },
        FindStoredSetting(key)->member);
}

// A snapshot of every setting as text, keyed by name. QMap keeps the keys sorted, so two snapshots
// compare regardless of insertion order. chkCart is included although no page edits it, so a stray
// write to it still shows up in a diff.
QMap<QString, QString> allSettings(const FormSettings& settings)
{
    QMap<QString, QString> values;
    for (const SettingInfo& info : StoredSettings())
        values.insert(QString::fromLatin1(info.key),
                      settingText(settings, QString::fromLatin1(info.key)));
    values.insert(u"ComboFormType"_s, settingText(settings, u"ComboFormType"_s));
    values.insert(u"chkCart"_s, settings.chkCart ? u"true"_s : u"false"_s);
    return values;
}

// What a control shows, in the form settingText gives.
QString shownText(QWidget* control)
{
    // Spin text is trimmed so surrounding blanks do not enter the comparison with the stored
    // value.
    if (auto* spin = qobject_cast<QSpinBox*>(control))
        return spin->text().trimmed();
    if (auto* color = qobject_cast<TColorSelection*>(control))
        return color->Text();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    // toRawText keeps no-break spaces, which toPlainText would turn into ordinary spaces.
    // Paragraph breaks come back as U+2029, so they are mapped to '\n'. The memo round-trip row
    // depends on both.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        return memo->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return box->isChecked() ? u"true"_s : u"false"_s;
    // For a fixed combo with index -1, currentText is empty, which is why several roundTrip rows
    // expect an empty shown text.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    return u"<unknown control>"_s;
}

// On a check box the click must hit the indicator: a box in a wide layout
// cell does not react to a click beyond its caption.
void clickBox(QCheckBox* box)
{
    // Clicks 8 pixels from the left edge, halfway down the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Edits a control as a user would: a text control gets `input` typed over
// its content (a memo at its end), a check box is clicked, a fixed list
// takes the entry at position `input`.
void userEdit(QWidget* control, const QString& input)
{
    // Selecting all first makes typed text replace the content. For example, "42" typed into a
    // spin showing 14 gives 42, not 1442.
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        spin->selectAll();
        QTest::keyClicks(spin, input);
    } else if (auto* color = qobject_cast<TColorSelection*>(control)) {
        color->ColorText()->selectAll();
        QTest::keyClicks(color->ColorText(), input);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
        QTest::keyClicks(edit, input);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        // Moving the cursor to the end appends the input. For example, " Ende" after "Zeile
        // 1\nZeile 2" becomes "Zeile 1\nZeile 2 Ende".
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, input);
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        clickBox(box);
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), input);
    } else if (combo) {
        // The index is set in code rather than by mouse, so the pages only pass when they react to
        // index changes themselves.
        combo->setCurrentIndex(input.toInt());
    }
}

// The four pages in a tab widget of the main window's size, shown.
struct Pages
{
    // Members are built in declaration order, so the config directory and scripted interaction
    // exist before the project and pages. In reverse order, tabs is destroyed (taking the pages
    // with it) before the project they refer to.
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    OrderFormProject project;
    QTabWidget tabs;
    // Not deleted here, because it is created with &tabs as QObject parent and goes when tabs is
    // destroyed.
    SettingsPages* pages;

    Pages() : pages(new SettingsPages(project, &tabs))
    {
        tabs.addTab(pages->SettingsPage(), u"Einstellungen"_s);
        tabs.addTab(pages->LabelsPage(), u"Beschriftungen"_s);
        tabs.addTab(pages->DesignPage(), u"Design / CSS"_s);
        tabs.addTab(pages->MailTextPage(), u"Mailtext"_s);
        tabs.resize(870, 500);
        // Showing the widget is needed for isVisible checks and for the simulated mouse and key
        // events to reach the controls.
        tabs.show();
    }

    // The control on the current tab (and design page), as the user sees it.
    template <typename T = QWidget> T* control(const QString& name)
    {
        // findChild searches recursively by object name and returns the first match. A name with
        // no control gives nullptr, which callers check with QVERIFY.
        T* found = tabs.findChild<T*>(name);
        if (!found)
            return nullptr;
        // Switches the outer tab to the page containing the control, so it becomes visible and
        // clickable.
        for (int i = 0; i < tabs.count(); ++i) {
            if (tabs.widget(i)->isAncestorOf(found))
                tabs.setCurrentIndex(i);
        }
        // The design page nests its own tab widget, pcDesign, which is switched the same way when
        // present.
        if (auto* design = tabs.findChild<QTabWidget*>(u"pcDesign"_s)) {
            for (int i = 0; i < design->count(); ++i) {
                if (design->widget(i)->isAncestorOf(found))
                    design->setCurrentIndex(i);
            }
        }
        return found;
    }

    // Adds a project field with just a name. The copy-to-sender check looks for a field named
    // exactly "email" among these.
    void addField(const QString& name)
    {
        auto field = std::make_unique<TEinzField>();
        field->name = name;
        project.fields.push_back(std::move(field));
    }
};

} // namespace

// Each slot builds its own Pages, so no state carries over from one test to the next. The _data
// slots supply the rows for the slot of the same name.
class TestSettingsPages : public QObject
{
    Q_OBJECT

private slots:
    void everySettingHasOneControl();
    void everyControlWritesOnlyItsSetting();
    void constructionShowsInitialValues();
    void loadingWritesNothing();
    void roundTrip_data();
    void roundTrip();
    void dependentControls_data();
    void dependentControls();
    void sizeSpins_data();
    void sizeSpins();
    void valueLists_data();
    void valueLists();
    void insertPlaceholder_data();
    void insertPlaceholder();
    void placeholdersStartUnchosen();
    void copyToSenderNeedsEmailField_data();
    void copyToSenderNeedsEmailField();
    void copyToSenderByKeyboardOrLoadIsNotChecked();
    void linkButtonsOpenTheirAddresses_data();
    void linkButtonsOpenTheirAddresses();
    void extendedSettingsButtonAsksTheWindow();
    void formMailerSuggestionsKeepTheShownText();
    void formMailerLoadRule_data();
    void formMailerLoadRule();
};

void TestSettingsPages::everySettingHasOneControl()
{
    Pages p;
    // Confirms each exempt name really is a stored setting, so a misspelled entry cannot silently
    // exempt a key from the control count.
    for (const QString& key : kEditedElsewhere)
        QVERIFY2(FindStoredSetting(key), qPrintable(key));
    const QWidget* pages[] = {p.pages->SettingsPage(), p.pages->LabelsPage(), p.pages->DesignPage(),
                              p.pages->MailTextPage()};
    // Counts controls named after the key across all four pages, and exactly one is required. Zero
    // means the setting has no editor; two means the lookup by name would be ambiguous.
    for (const QString& key : pageKeys()) {
        qsizetype count = 0;
        for (const QWidget* page : pages)
            count += page->findChildren<QWidget*>(key).size();
        QVERIFY2(count == 1, qPrintable(key + u" has %1 controls"_s.arg(count)));
    }
    // Settings edited elsewhere and chkCart must have no control at all on the pages.
    for (const QString& key : kEditedElsewhere)
        QVERIFY2(!p.tabs.findChild<QWidget*>(key), qPrintable(key));
    QVERIFY(!p.tabs.findChild<QWidget*>(u"chkCart"_s));
}

void TestSettingsPages::everyControlWritesOnlyItsSetting()
{
    // Every control enabled and shown; the switches that change that last.
    Pages p;
    // With a field named "email", a click on chkAbsender is accepted instead of showing the
    // information box.
    p.addField(u"email"_s);
    FormSettings& settings = p.project.settings;
    // These four values make the design panels visible and the print and reset caption edits
    // enabled, so every control can be checked as visible and enabled.
    settings.cboStandardFeld = false;
    settings.cboStandardButton = false;
    settings.chkPrintButton = true;
    settings.chkResetButton = true;
    p.pages->LoadFromSettings();
    QStringList keys = pageKeys();
    const QStringList switches = {u"cboStandardFeld"_s, u"cboStandardButton"_s, u"chkPrintButton"_s,
                                  u"chkResetButton"_s};
    // Moves the switches to the end, so they are toggled only after the controls they hide or
    // disable have been tested. Otherwise a later control would fail the visible-and-enabled
    // check.
    for (const QString& key : switches)
        keys.move(keys.indexOf(key), keys.size() - 1);
    for (const QString& key : std::as_const(keys)) {
        QWidget* control = p.control(key);
        QVERIFY2(control, qPrintable(key));
        QVERIFY2(control->isVisible() && control->isEnabled(), qPrintable(key));
        const QMap<QString, QString> before = allSettings(settings);
        const auto* combo = qobject_cast<QComboBox*>(control);
        const bool fixedList = combo && !combo->isEditable();
        // A fixed list gets an index different from its current one: 1 becomes 0, any other
        // becomes 1. Every other control gets "42", which a check box ignores because it is simply
        // clicked.
        userEdit(control,
                 fixedList ? QString::number(combo->currentIndex() == 1 ? 0 : 1) : u"42"_s);
        const QMap<QString, QString> after = allSettings(settings);
        QVERIFY2(after.value(key) != before.value(key), qPrintable(key));
        // For text controls, the stored value must match what is shown, with line breaks as CR LF.
        // For example, a memo showing "a\n42" must store "a\r\n42". Fixed lists are skipped
        // because they may store an index instead of the shown text.
        if (!fixedList)
            QCOMPARE(after.value(key), shownText(control).replace(u'\n', u"\r\n"_s));
        // Every setting other than the edited one must keep its value, including chkCart and
        // ComboFormType.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key() != key)
                QVERIFY2(after.value(it.key()) == it.value(),
                         qPrintable(key + u" changed "_s + it.key()));
        }
    }
}

void TestSettingsPages::constructionShowsInitialValues()
{
    Pages p;
    // Construction alone writes nothing: the project's settings still equal a default
    // FormSettings.
    QCOMPARE(allSettings(p.project.settings), allSettings(FormSettings()));
    QCOMPARE(shownText(p.control(u"edtFormTitel"_s)), u"Bestellformular"_s);
    QCOMPARE(shownText(p.control(u"memoEinleitung"_s)),
             u"Mit diesem Formular können Sie mit uns Kontakt \naufnehmen.\n"_s);
    QCOMPARE(shownText(p.control(u"edtSizeHeader"_s)), u"14"_s);
    QCOMPARE(shownText(p.control(u"cboTabAusrichtung"_s)), u"zentriert"_s);
    QCOMPARE(shownText(p.control(u"cboTarget"_s)), u"_self"_s);
    QCOMPARE(shownText(p.control(u"cboFormMailer"_s)), FormSettings().cboFormMailer);
    // Index -1 means the mail-format list starts with no entry chosen.
    QCOMPARE(p.control<QComboBox>(u"cboMailFormat"_s)->currentIndex(), -1);
    QCOMPARE(shownText(p.control(u"ComboFormType"_s)), u"Standard-Formular"_s);
    QVERIFY(p.control(u"ComboFormType"_s)->isVisible());
    QCOMPARE(shownText(p.control(u"cboStandardFeld"_s)), u"true"_s);
    QVERIFY(!p.control(u"edtPrint"_s)->isEnabled());
    QVERIFY(p.control(u"edtCancelButton"_s)->isEnabled());
    // The field and button design panels start hidden, since their standard switches start
    // checked.
    QVERIFY(p.control(u"pnlDesignFormField"_s)->isHidden());
    QVERIFY(p.control(u"pnlDesignButton"_s)->isHidden());
}

void TestSettingsPages::loadingWritesNothing()
{
    // Values no control can show as they are: too long for a colour edit,
    // not a size, not an alignment, no mail format.
    Pages p;
    FormSettings& settings = p.project.settings;
    // Every string setting gets a text containing a no-break space and CR LF, and every bool is
    // flipped. This feeds spins non-numbers and fixed lists unknown entries.
    for (const SettingInfo& info : StoredSettings()) {
        if (auto* text = std::get_if<QString FormSettings::*>(&info.member))
            settings.*(*text) = u"Wert\u00A0"_s + QString::fromLatin1(info.key) + u"\r\nzwei"_s;
        else if (auto* flag = std::get_if<bool FormSettings::*>(&info.member))
            settings.*(*flag) = !(settings.*(*flag));
    }
    settings.cboMailFormat = -1;
    settings.ComboFormType = 1;
    // Snapshot taken after setting the values and before loading, so the comparison isolates what
    // LoadFromSettings itself writes.
    const QMap<QString, QString> loaded = allSettings(settings);
    p.pages->LoadFromSettings();
    const QMap<QString, QString> after = allSettings(settings);
    for (auto it = loaded.cbegin(); it != loaded.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
}

void TestSettingsPages::roundTrip_data()
{
    // Columns: the value put into the settings, the text the control shows after loading (empty
    // when it cannot show the value), the user's input, and the value stored after the edit.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("stored");

    QTest::newRow("line edit") << u"edtFormTitel"_s << u"Bestellung für Sie"_s
                               << u"Bestellung für Sie"_s << u"Anfrage"_s << u"Anfrage"_s;
    QTest::newRow("memo keeps CR LF and no-break spaces")
        << u"memoEinleitung"_s << u"Zeile 1\r\nZeile\u00A02"_s << u"Zeile 1\nZeile\u00A02"_s
        << u" Ende"_s << u"Zeile 1\r\nZeile\u00A02 Ende"_s;
    QTest::newRow("spin") << u"edtSizeHeader"_s << u"18"_s << u"18"_s << u"42"_s << u"42"_s;
    // 120 lies outside the spin's 1 to 99 range, so nothing is shown, yet typing 7 still stores
    // "7".
    QTest::newRow("spin with a size beyond the bounds")
        << u"edtSizeForm"_s << u"120"_s << QString() << u"7"_s << u"7"_s;
    QTest::newRow("spin with a text")
        << u"edtStaerkeButton"_s << u"dick"_s << QString() << u"3"_s << u"3"_s;
    QTest::newRow("spin with nothing")
        << u"edtSizeFormField"_s << QString() << QString() << u"11"_s << u"11"_s;
    QTest::newRow("colour") << u"edtHeaderColor"_s << u"FF0000"_s << u"FF0000"_s << u"00ff00"_s
                            << u"00ff00"_s;
    // Check-box rows pass no input, because the click simply flips the stored value.
    QTest::newRow("checkbox on") << u"cbCryptAddr"_s << u"true"_s << u"true"_s << QString()
                                 << u"false"_s;
    QTest::newRow("checkbox off") << u"chkCaptcha"_s << u"false"_s << u"false"_s << QString()
                                  << u"true"_s;
    QTest::newRow("editable combo, suggested")
        << u"cboFontHeader"_s << u"Times New Roman,Serif"_s << u"Times New Roman,Serif"_s
        << u"Georgia,Serif"_s << u"Georgia,Serif"_s;
    QTest::newRow("editable combo, own text")
        << u"cboTarget"_s << u"rahmen1"_s << u"rahmen1"_s << u"_top"_s << u"_top"_s;
    QTest::newRow("border style") << u"edtRahmenFormField"_s << u"dotted"_s << u"dotted"_s
                                  << u"none"_s << u"none"_s;
    // The alignment list stores item text: index 2 of zentriert, rechts, links stores "links".
    QTest::newRow("fixed combo: alignment")
        << u"cboTabAusrichtung"_s << u"rechts"_s << u"rechts"_s << u"2"_s << u"links"_s;
    // A stored alignment not in the list shows nothing. Choosing index 0 then stores "zentriert".
    QTest::newRow("alignment not in the list")
        << u"cboTabAusrichtung"_s << u"oben"_s << QString() << u"0"_s << u"zentriert"_s;
    // Mail format stores the index, not the text: "1" shows "plain", and choosing index 0 stores
    // "0".
    QTest::newRow("mail format") << u"cboMailFormat"_s << u"1"_s << u"plain"_s << u"0"_s << u"0"_s;
    QTest::newRow("mail format not chosen")
        << u"cboMailFormat"_s << u"-1"_s << QString() << u"1"_s << u"1"_s;
    QTest::newRow("form type") << u"ComboFormType"_s << u"1"_s << u"Bootstrap-Formular"_s << u"0"_s
                               << u"0"_s;
}

void TestSettingsPages::roundTrip()
{
    QFETCH(QString, key);
    QFETCH(QString, loaded);
    QFETCH(QString, shown);
    QFETCH(QString, input);
    QFETCH(QString, stored);

    Pages p;
    setSetting(p.project.settings, key, loaded);
    p.pages->LoadFromSettings();
    QWidget* control = p.control(key);
    QVERIFY(control);
    QCOMPARE(shownText(control), shown);
    // Loading must leave the setting untouched even when the control could not show it, as with
    // "120" or "dick".
    QCOMPARE(settingText(p.project.settings, key), loaded);

    userEdit(control, input);
    QCOMPARE(settingText(p.project.settings, key), stored);
}

void TestSettingsPages::dependentControls_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("dependent");
    // followsChecked says whether the dependent control is active while the box is checked.
    // byVisibility says whether active means shown (a panel) or enabled (an edit).
    QTest::addColumn<bool>("followsChecked");
    QTest::addColumn<bool>("byVisibility");

    QTest::newRow("field design") << u"cboStandardFeld"_s << u"pnlDesignFormField"_s << false
                                  << true;
    QTest::newRow("button design")
        << u"cboStandardButton"_s << u"pnlDesignButton"_s << false << true;
    QTest::newRow("print caption") << u"chkPrintButton"_s << u"edtPrint"_s << true << false;
    QTest::newRow("reset caption") << u"chkResetButton"_s << u"edtCancelButton"_s << true << false;
}

void TestSettingsPages::dependentControls()
{
    QFETCH(QString, setting);
    QFETCH(QString, dependent);
    QFETCH(bool, followsChecked);
    QFETCH(bool, byVisibility);

    Pages p;
    auto* box = p.control<QCheckBox>(setting);
    QWidget* target = p.control(dependent);
    QVERIFY(box && target);
    // isHidden is used rather than isVisible, because it reflects only the control's own hide
    // state and not which tab is current.
    const auto active = [&] { return byVisibility ? !target->isHidden() : target->isEnabled(); };

    // Loading true, false, true shows that a load both turns the dependent on and off. Ending
    // checked lets the following click uncheck it.
    for (const bool checked : {true, false, true}) {
        setSetting(p.project.settings, setting, checked ? u"true"_s : u"false"_s);
        p.pages->LoadFromSettings();
        QCOMPARE(box->isChecked(), checked);
        QCOMPARE(active(), checked == followsChecked);
    }
    // A user click must update the dependent just as a load does.
    clickBox(box);
    QCOMPARE(box->isChecked(), false);
    QCOMPARE(active(), !followsChecked);
    clickBox(box);
    QCOMPARE(active(), followsChecked);
}

void TestSettingsPages::sizeSpins_data()
{
    QTest::addColumn<QString>("key");
    for (const char* key : {"edtSizeHeader", "edtSizeForm", "edtStaerkeFormField",
                            "edtSizeFormField", "edtStaerkeButton"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

void TestSettingsPages::sizeSpins()
{
    QFETCH(QString, key);
    Pages p;
    auto* spin = p.control<QSpinBox>(key);
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 99);

    // stepDown at the minimum stays at 1. setValue(150) is clamped to 99, and the clamped value is
    // what gets stored.
    spin->setValue(1);
    spin->stepDown();
    QCOMPARE(settingText(p.project.settings, key), u"1"_s);
    spin->setValue(150);
    QCOMPARE(settingText(p.project.settings, key), u"99"_s);

    // An empty box for a loaded text goes back to the bounds once the user
    // steps, and the next load of a size shows it again.
    setSetting(p.project.settings, key, u"groß"_s);
    p.pages->LoadFromSettings();
    QCOMPARE(shownText(spin), QString());
    spin->stepUp();
    QCOMPARE(settingText(p.project.settings, key), u"1"_s);
    QCOMPARE(spin->minimum(), 1);
    // A load of a non-number followed by a load of "99" must show 99 again, with the minimum still
    // 1.
    setSetting(p.project.settings, key, u"abc"_s);
    p.pages->LoadFromSettings();
    setSetting(p.project.settings, key, u"99"_s);
    p.pages->LoadFromSettings();
    QCOMPARE(shownText(spin), u"99"_s);
    QCOMPARE(spin->minimum(), 1);
}

void TestSettingsPages::valueLists_data()
{
    QTest::addColumn<QString>("key");
    // Columns: the exact item texts in order, and whether the combo accepts typed text.
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("editable");

    const QStringList fonts = {u"Arial,Helvetica,Geneva"_s, u"Verdana,Arial,Geneva"_s,
                               u"Comic Sans MS,Sans Serif,Geneva"_s, u"Times New Roman,Serif"_s,
                               u"Trebuchet MS,Verdana,Geneva"_s};
    const QStringList borders = {u"dotted"_s, u"dashed"_s, u"solid"_s, u"groove"_s,
                                 u"double"_s, u"ridge"_s,  u"inset"_s, u"outset"_s};
    const QStringList units = {u"px"_s, u"pc"_s, u"in"_s, u"cm"_s, u"mm"_s, u"em"_s, u"ex"_s};
    for (const char* key : {"cboFontHeader", "cboFontForm", "cboFontFormField"})
        QTest::newRow(key) << QString::fromLatin1(key) << fonts << true;
    for (const char* key : {"edtRahmenFormField", "cboRahmenButton"})
        QTest::newRow(key) << QString::fromLatin1(key) << borders << true;
    for (const char* key : {"cboRahmenFormField", "cboSchriftFormEinheit", "cboStaerkeRahmen"})
        QTest::newRow(key) << QString::fromLatin1(key) << units << true;
    QTest::newRow("cboTarget") << u"cboTarget"_s
                               << QStringList{u"_self"_s, u"_blank"_s, u"_top"_s, u"_parent"_s}
                               << true;
    QTest::newRow("cboTabAusrichtung")
        << u"cboTabAusrichtung"_s << QStringList{u"zentriert"_s, u"rechts"_s, u"links"_s} << false;
    QTest::newRow("cboMailFormat")
        << u"cboMailFormat"_s << QStringList{u"html"_s, u"plain"_s} << false;
    QTest::newRow("ComboFormType")
        << u"ComboFormType"_s << QStringList{u"Standard-Formular"_s, u"Bootstrap-Formular"_s}
        << false;
}

void TestSettingsPages::valueLists()
{
    QFETCH(QString, key);
    QFETCH(QStringList, items);
    QFETCH(bool, editable);

    Pages p;
    auto* combo = p.control<QComboBox>(key);
    QVERIFY(combo);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown.append(combo->itemText(i));
    QCOMPARE(shown, items);
    QCOMPARE(combo->isEditable(), editable);
    // The mail-format tooltip explains the two short item names.
    if (key == u"cboMailFormat")
        QCOMPARE(combo->toolTip(), u"html = HTML-Format / plain = Textformat"_s);
    if (editable) {
        // Return keeps the typed text without making it a suggestion.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), u"eigen"_s);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        // The unchanged count shows that Return did not add the typed text as an item, while the
        // setting still took it.
        QCOMPARE(combo->count(), items.size());
        QCOMPARE(settingText(p.project.settings, key), u"eigen"_s);
    }
}

void TestSettingsPages::insertPlaceholder_data()
{
    // Positions are counted in the memo text "Hallo Welt\nGruß", whose 15 characters count the
    // line break as one. 6 is just after "Hallo ", and 15 is the end.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("expected");

    QTest::newRow("at the cursor") << 6 << 6 << 1 << u"Hallo {#email#}Welt\nGruß"_s;
    QTest::newRow("at the end") << 15 << 15 << 0 << u"Hallo Welt\nGruß{#Vor Name#}"_s;
    // The selection from 6 to 12 covers "Welt\nG", which is replaced as one span by the
    // placeholder, leaving "ruß".
    QTest::newRow("over a selection across lines") << 6 << 12 << 1 << u"Hallo {#email#}ruß"_s;
    // Index -1 chooses nothing, so the click inserts nothing.
    QTest::newRow("nothing chosen") << 6 << 6 << -1 << u"Hallo Welt\nGruß"_s;
}

void TestSettingsPages::insertPlaceholder()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, choice);
    QFETCH(QString, expected);

    Pages p;
    // Stored with CR LF, while the memo holds a single break, so cursor positions follow the shown
    // text.
    p.project.settings.memoMailtext = u"Hallo Welt\r\nGruß"_s;
    p.pages->LoadFromSettings();
    // Choice 0 is "Vor Name" and choice 1 is "email", each inserted as {#name#}.
    p.pages->SetPlaceholders({u"Vor Name"_s, u"email"_s});
    auto* placeholders = p.control<QComboBox>(u"cboPlatzhalter"_s);
    auto* memo = p.control<QPlainTextEdit>(u"memoMailtext"_s);
    QVERIFY(placeholders && memo);
    placeholders->setCurrentIndex(choice);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);

    QTest::mouseClick(p.control<QPushButton>(u"btnEinfuegen"_s), Qt::LeftButton);
    QCOMPARE(shownText(memo), expected);
    // The stored mail text goes back to CR LF line breaks.
    QCOMPARE(p.project.settings.memoMailtext, QString(expected).replace(u'\n', u"\r\n"_s));
    if (choice >= 0) {
        // One edit: a single undo brings the text before it back.
        memo->undo();
        QCOMPARE(shownText(memo), u"Hallo Welt\nGruß"_s);
    }
}

void TestSettingsPages::placeholdersStartUnchosen()
{
    Pages p;
    auto* placeholders = p.control<QComboBox>(u"cboPlatzhalter"_s);
    QVERIFY(placeholders);
    p.pages->SetPlaceholders({u"name"_s, u"email"_s});
    placeholders->setCurrentIndex(1);
    // Replacing the list clears the previous choice, so the combo shows nothing.
    p.pages->SetPlaceholders({u"ort"_s});
    QCOMPARE(placeholders->count(), 1);
    QCOMPARE(placeholders->currentText(), QString());
    // With nothing chosen, inserting leaves the empty mail text as it is.
    p.pages->InsertPlaceholder();
    QCOMPARE(p.project.settings.memoMailtext, QString());

    // A typed name is inserted just as a chosen one.
    QTest::keyClicks(placeholders->lineEdit(), u"plz"_s);
    p.pages->InsertPlaceholder();
    QCOMPARE(p.project.settings.memoMailtext, u"{#plz#}"_s);
}

void TestSettingsPages::copyToSenderNeedsEmailField_data()
{
    // The field name must be exactly "email". "Email" and "e-mail" do not count.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("no fields") << QStringList() << false;
    QTest::newRow("other letter case") << QStringList{u"Email"_s, u"e-mail"_s} << false;
    QTest::newRow("email among others") << QStringList{u"name"_s, u"email"_s} << true;
}

void TestSettingsPages::copyToSenderNeedsEmailField()
{
    QFETCH(QStringList, fields);
    QFETCH(bool, accepted);

    Pages p;
    for (const QString& name : fields)
        p.addField(name);
    auto* box = p.control<QCheckBox>(u"chkAbsender"_s);
    QVERIFY(box);

    // An accepted click checks the box and the setting. A refused click shows one information box
    // with only an Ok button and leaves both unchecked.
    clickBox(box);
    QCOMPARE(box->isChecked(), accepted);
    QCOMPARE(p.project.settings.chkAbsender, accepted);
    if (accepted) {
        QVERIFY(p.ui.asked.isEmpty());
        // Unchecking asks nothing, even though the field check applies only to turning on.
        clickBox(box);
        QVERIFY(!p.project.settings.chkAbsender);
    } else {
        QCOMPARE(p.ui.asked.size(), 1);
        QCOMPARE(p.ui.asked.first().text, kEmailMessage);
        QCOMPARE(p.ui.asked.first().icon, QMessageBox::Information);
        QCOMPARE(p.ui.asked.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // Every further click asks again and toggles nothing.
        clickBox(box);
        QCOMPARE(p.ui.asked.size(), 2);
        QVERIFY(!box->isChecked());
        QVERIFY(!p.project.settings.chkAbsender);
    }
}

void TestSettingsPages::copyToSenderByKeyboardOrLoadIsNotChecked()
{
    // The project has no fields here, so only a mouse click can trigger the refusal.
    Pages p;
    auto* box = p.control<QCheckBox>(u"chkAbsender"_s);
    QVERIFY(box);
    p.project.settings.chkAbsender = true;
    p.pages->LoadFromSettings();
    QVERIFY(box->isChecked());

    box->setFocus();
    // Space toggles the box in both directions without checking for an email field or asking
    // anything.
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(!p.project.settings.chkAbsender);
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(p.project.settings.chkAbsender);
    QVERIFY(p.ui.asked.isEmpty());

    // A click on a box loaded as checked without an "email" field explains
    // and leaves it unchecked.
    clickBox(box);
    QCOMPARE(p.ui.asked.size(), 1);
    QVERIFY(!box->isChecked());
    QVERIFY(!p.project.settings.chkAbsender);
}

void TestSettingsPages::linkButtonsOpenTheirAddresses_data()
{
    // button is the one clicked, and key with value is the setting loaded before the click.
    // expected is the single address that must be recorded as opened.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QUrl>("expected");

    QTest::newRow("thank-you page")
        << u"btnTestDanke"_s << u"edtDanke"_s << u"https://shop.example.org/danke.php?id=7&a=b"_s
        << QUrl(u"https://shop.example.org/danke.php?id=7&a=b"_s);
    // An empty thank-you address opens an empty QUrl rather than nothing.
    QTest::newRow("thank-you page, empty")
        << u"btnTestDanke"_s << u"edtDanke"_s << QString() << QUrl();
    // The form-mailer check opens the stored address with the query action=checkurl appended.
    QTest::newRow("form-mailer check")
        << u"btnTestFormMailer"_s << u"cboFormMailer"_s
        << u"https://shop.example.org/cgi-bin/fm.php"_s
        << QUrl(u"https://shop.example.org/cgi-bin/fm.php?action=checkurl"_s);
    // The help button opens the local formmailer.htm next to the executable, whatever the
    // form-mailer address is.
    QTest::newRow("form-mailer help")
        << u"btnFormMailerHilfe"_s << u"cboFormMailer"_s << u"https://x.example/fm.php"_s
        << QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + u"/formmailer.htm"_s);
}

void TestSettingsPages::linkButtonsOpenTheirAddresses()
{
    QFETCH(QString, button);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QUrl, expected);

    Pages p;
    setSetting(p.project.settings, key, value);
    p.pages->LoadFromSettings();
    auto* clicked = p.control<QAbstractButton>(button);
    QVERIFY(clicked);
    QTest::mouseClick(clicked, Qt::LeftButton);
    // Exactly one address is opened per click.
    QCOMPARE(p.ui.opened, QList<QUrl>{expected});
    // For the help page, the file itself must also exist next to the application.
    if (expected.isLocalFile())
        QVERIFY(QFile::exists(expected.toLocalFile()));
}

void TestSettingsPages::extendedSettingsButtonAsksTheWindow()
{
    Pages p;
    // The spy counts emissions of the request signal, which the test expects to fire once per
    // click.
    QSignalSpy requested(p.pages, &SettingsPages::extendedSettingsRequested);
    auto* button = p.control<QPushButton>(u"btnErweiterteEinstellungen"_s);
    QVERIFY(button);
    QCOMPARE(button->text(), u"Erweiterte Einstellungen"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(requested.count(), 1);
    // The button only emits the signal and shows no message itself.
    QVERIFY(p.ui.asked.isEmpty());
}

void TestSettingsPages::formMailerSuggestionsKeepTheShownText()
{
    Pages p;
    auto* combo = p.control<QComboBox>(u"cboFormMailer"_s);
    QVERIFY(combo);
    p.project.settings.cboFormMailer = u"https://own.example/fm.php"_s;
    p.pages->LoadFromSettings();

    const QStringList first = {u"https://a.example/fm.php"_s, u"https://b.example/fm.php"_s};
    // New suggestions replace the items but keep the shown text, even when it matches none of
    // them.
    p.pages->SetFormMailerSuggestions(first);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentText(), u"https://own.example/fm.php"_s);

    // Choosing a suggestion writes it into the setting.
    combo->setCurrentIndex(1);
    QCOMPARE(p.project.settings.cboFormMailer, first.at(1));
    // A new list keeps the shown text and the setting, although the chosen item is gone. An empty
    // list keeps both too.
    p.pages->SetFormMailerSuggestions({u"https://c.example/fm.php"_s});
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->itemText(0), u"https://c.example/fm.php"_s);
    QCOMPARE(combo->currentText(), first.at(1));
    QCOMPARE(p.project.settings.cboFormMailer, first.at(1));

    p.pages->SetFormMailerSuggestions({});
    QCOMPARE(combo->count(), 0);
    QCOMPARE(combo->currentText(), first.at(1));
}

void TestSettingsPages::formMailerLoadRule_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("suggestions");
    QTest::addColumn<QString>("shown");

    const QStringList links = {u"https://a.example/fm.php"_s, u"https://b.example/fm.php"_s};
    // An empty stored address takes the first suggestion. With no suggestions it stays empty.
    QTest::newRow("empty takes the first suggestion") << QString() << links << links.first();
    QTest::newRow("empty without suggestions") << QString() << QStringList() << QString();
    QTest::newRow("own address") << u"https://own.example/x.php"_s << links
                                 << u"https://own.example/x.php"_s;
    QTest::newRow("suggested address") << links.last() << links << links.last();
}

void TestSettingsPages::formMailerLoadRule()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, suggestions);
    QFETCH(QString, shown);

    Pages p;
    auto* combo = p.control<QComboBox>(u"cboFormMailer"_s);
    QVERIFY(combo);
    p.pages->SetFormMailerSuggestions(suggestions);
    p.project.settings.cboFormMailer = stored;
    // Suggestions are set before loading, because the empty-address rule picks from the current
    // list.
    p.pages->LoadFromSettings();
    QCOMPARE(combo->currentText(), shown);
    // In the empty case, loading also writes the chosen suggestion into the setting.
    // loadingWritesNothing uses only non-empty texts, so it does not cover this case.
    QCOMPARE(p.project.settings.cboFormMailer, shown);
}

// Supplies main with the application object the widgets need, and runs every private slot with its
// data rows.
QTEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"
