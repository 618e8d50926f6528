/*
 * Runs each field-editing dialog through Qt Test. For every kind, a sample field is built together
 * with the value each control must show. The sample is loaded into the dialog, checked control by
 * control, saved into a fresh field, and compared with the original as serialized XML. Other slots
 * drive the name box with synthesized key events and clipboard pastes, and click OK on a project
 * holding known fields to compare the messages a scripted interaction records. They also check
 * calendar years and design settings, the visibility that depends on check type and layout,
 * translated captions, focus and tab order. Each slot first sets up a TemporaryConfigDir, before
 * any dialog is built or uiText is read.
 */
#include "tst_fielddialogs.h"

#include "widgets/translateform.h"
#include "widgets/colorselection.h"
#include "guitestsupport.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <pugixml.hpp>

using namespace Qt::StringLiterals;

// Lets QTest::addColumn and QFETCH carry FieldKind values through their QVariant-based test data.
Q_DECLARE_METATYPE(FieldKind)

namespace {

// The field as the project file would hold it.
QString xmlOf(const TFormField& field)
{
    // Fields are compared by their serialized form, so every stored property takes part, including
    // ones no control shows.
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("forms");
    // SaveToXml appends the field under the wrapper element, and innerXml then returns only what
    // it wrote.
    field.SaveToXml(element);
    return innerXml(element);
}

// What a control shows: text, tick, chosen position or number.
QVariant controlValue(const QWidget* dialog, const QString& name)
{
    // If no child has this name, every cast below fails and the function returns the marker text,
    // so a missing control fails the QCOMPARE with its name shown instead of dereferencing null.
    const auto* control = dialog->findChild<QWidget*>(name);
    // The colour selector is tested before the generic control types, so it reports its Text().
    if (const auto* color = qobject_cast<const TColorSelection*>(control))
        return color->Text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    if (const auto* box = qobject_cast<const QCheckBox*>(control))
        return box->isChecked();
    // An editable combo, such as the calendar font, is compared by its text; a fixed list, such as
    // the border style, is compared by its index.
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable() ? QVariant(combo->currentText()) : combo->currentIndex();
    if (const auto* spin = qobject_cast<const QSpinBox*>(control))
        return spin->value();
    return u"<no control %1>"_s.arg(name);
}

// The catalogue's field of the kind with what its dialog does not show put
// back to the initial value, and what each control must show for it.
struct Sample
{
    // Owns the sample field that is loaded into the dialog and whose XML the saved field must
    // match.
    std::unique_ptr<TFormField> field;
    // Keyed by control objectName; each value is compared with what controlValue reads from that
    // control.
    QVariantMap controls;
};

// Fills the field through filledField and records the controls that most dialogs share; the caller
// must name the Field class that matches kind, because the cast is unchecked.
template <class Field> Field& take(Sample& s, FieldKind kind)
{
    s.field = filledField(kind);
    auto& f = static_cast<Field&>(*s.field);
    // These common entries are later removed or replaced by cases whose dialog lacks or renames a
    // control.
    s.controls = {{u"edtName"_s, f.name},
                  {u"edtBeschriftung"_s, f.beschriftung},
                  {u"edtTextNach"_s, f.beschriftungnach},
                  {u"chkPflicht"_s, f.pflicht},
                  {u"edtMeldung"_s, f.meldung},
                  {u"chkCookie"_s, f.Cookie}};
    return f;
}

// The text box of the single-line and the password field.
template <class Field> void insertTextControls(Sample& s, const Field& f)
{
    // Adds the controls of the text box that the single-line and password dialogs share.
    s.controls.insert({{u"edtVorgabewert"_s, f.vorgabewert},
                       {u"edtGroesse"_s, f.groesse},
                       {u"edtLaenge"_s, f.maxLaenge},
                       {u"chkVorgabeLoeschen"_s, f.vorgabeloeschen}});
}

// Builds the sample for one kind; properties a dialog does not show are set back to the type's
// initial values, because loadAndStore saves into a NewField and those properties would otherwise
// differ.
Sample sample(FieldKind kind)
{
    Sample s;
    switch (kind) {
    case FieldKind::SingleLine: {
        auto& f = take<TEinzField>(s, kind);
        insertTextControls(s, f);
        // mindestLaenge is a number, but its control is a line edit, so the expected value is its
        // decimal text.
        s.controls.insert({{u"cboCheckType"_s, f.pflichttyp},
                           {u"edtMindestLaenge"_s, QString::number(f.mindestLaenge)}});
        break;
    }
    case FieldKind::Password: {
        insertTextControls(s, take<TPassField>(s, kind));
        break;
    }
    case FieldKind::MultiLine: {
        auto& f = take<TMehrzField>(s, kind);
        s.controls.insert({{u"edtVorgabewert"_s, f.vorgabewert},
                           {u"edtHoehe"_s, f.hoehe},
                           {u"edtBreite"_s, f.breite},
                           {u"chkVorgabeLoeschen"_s, f.vorgabeloeschen},
                           {u"edtMaxZeichen"_s, f.maxLaenge},
                           {u"chkZeichenUebrig"_s, f.zeichenAnzeige},
                           {u"edtZeichenUebrig"_s, f.zeichenAnzeigeText}});
        break;
    }
    case FieldKind::DropDown: {
        auto& f = take<TDropDownField>(s, kind);
        // The dropdown dialog does not show vorgabewert, so the sample keeps the value a new field
        // has; keepsWhatItDoesNotShow checks that a stored value survives.
        f.vorgabewert = TDropDownField().vorgabewert;
        s.controls.insert({{u"edtGroesse"_s, f.groesse}, {u"edtFelder"_s, f.felder}});
        break;
    }
    case FieldKind::CheckBox:
    case FieldKind::CheckBoxListEntry: {
        auto& f = take<TCheckBoxField>(s, kind);
        s.controls.insert(u"edtVorgabewert"_s, f.vorgabewert);
        break;
    }
    case FieldKind::Radio: {
        auto& f = take<TRadioField>(s, kind);
        // Same as for the dropdown: the radio dialog does not show vorgabewert.
        f.vorgabewert = TRadioField().vorgabewert;
        // The radio dialog shows the trailing text in edtTextAfter, not in edtTextNach, so the
        // common entry is swapped.
        s.controls.remove(u"edtTextNach"_s);
        s.controls.insert({{u"edtFelder"_s, f.felder},
                           {u"edtTextAfter"_s, f.beschriftungnach},
                           {u"CheckSingleRow"_s, f.singleline}});
        break;
    }
    case FieldKind::File: {
        auto& f = take<TFileField>(s, kind);
        // The upload dialog has no cookie box, so the sample uses the value a new field has and
        // expects no such control.
        f.Cookie = false;
        s.controls.remove(u"chkCookie"_s);
        s.controls.insert(u"edtGroesse"_s, f.groesse);
        break;
    }
    case FieldKind::Calendar: {
        auto& f = take<TCalField>(s, kind);
        // A default TCalField supplies the initial values of the four properties the calendar
        // dialog does not show.
        const TCalField initial;
        f.groesse = initial.groesse;
        f.maxLaenge = initial.maxLaenge;
        f.pflichttyp = initial.pflichttyp;
        f.mindestLaenge = initial.mindestLaenge;
        s.controls.insert({{u"edtVorgabewert"_s, f.vorgabewert},
                           {u"chkVorgabeLoeschen"_s, f.vorgabeloeschen},
                           {u"edtStartYear"_s, f.StartYear},
                           {u"edtEndYear"_s, f.EndYear}});
        break;
    }
    case FieldKind::IntermediateText: {
        // Only the text, which the memo shows with plain line breaks.
        s.field = NewField(kind);
        // The stored text uses CR LF; the memo shows plain LF, and saving must turn it back into
        // CR LF for the XML comparison to pass.
        s.field->beschriftung = u"<b>Lieferung</b>\r\nzweite Zeile"_s;
        s.controls = {{u"edtZwischentext"_s, u"<b>Lieferung</b>\nzweite Zeile"_s}};
        break;
    }
    case FieldKind::CheckBoxList: {
        auto& f = take<TCheckBoxList>(s, kind);
        // The list dialog shows neither the trailing text nor the cookie option, and it names its
        // other controls differently, so the map is replaced as a whole.
        f.beschriftungnach.clear();
        f.Cookie = false;
        s.controls = {{u"edtName"_s, f.name},
                      {u"edtBeschriftung"_s, f.beschriftung},
                      {u"chkCheck"_s, f.pflicht},
                      {u"edtErrorMessage"_s, f.meldung}};
        break;
    }
    }
    return s;
}

// The kinds edited by the dialogs the field list keeps, and the two it
// creates for each use.
// The kinds with a dialog of their own: every kind but the list entry,
// which the checkbox's dialog edits. Named by their stored `typ`.
QList<std::pair<const char*, FieldKind>> dialogKinds()
{
    QList<std::pair<const char*, FieldKind>> kinds;
    // Each row name is the stored typ, so a failing row reports the same name the project file
    // uses.
    for (FieldKind kind : AllFieldKinds()) {
        if (kind != FieldKind::CheckBoxListEntry)
            kinds.append({fieldTypName(kind), kind});
    }
    return kinds;
}

// One row per field dialog, for the tests that run on each of them.
void addDialogKinds()
{
    // Every slot that uses this helper starts its data with the same single kind column.
    QTest::addColumn<FieldKind>("kind");
    for (const auto& [name, kind] : dialogKinds())
        QTest::newRow(name) << kind;
}

QTabWidget* pagesOf(const QDialog& dialog)
{
    // Null for dialogs without pages; callers check for that before they use it.
    return dialog.findChild<QTabWidget*>(u"PageControl"_s);
}

QLineEdit* edit(const QWidget* dialog, const QString& name)
{
    return dialog->findChild<QLineEdit*>(name);
}

// Types the characters one by one, as a keyboard would (QTest types ASCII only).
void type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // Qt key codes for letters are their upper-case code points, so the key comes from the
        // upper-cased character, while the event text keeps the real case and any non-ASCII
        // character such as ä.
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        // sendEvent delivers synchronously, so the box has handled the key by the time the loop
        // goes on.
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Every caption of an input ends in one colon, whether lang.ini holds it
// with one or not; check boxes, buttons, groups, pages and hints end without
// one. Each label in a form's caption column names its control, so no input
// caption escapes the rule.
void checkCaptionColons(const QDialog* dialog, FieldKind kind)
{
    // First pass: each non-empty label in a form's label column must have a buddy; without one,
    // the second pass would count it as a non-caption and accept a missing colon.
    for (QFormLayout* form : dialog->findChildren<QFormLayout*>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole);
            auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
            if (label && !label->text().isEmpty())
                QVERIFY2(label->buddy(), qPrintable(label->text()));
        }
    }
    int captions = 0;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        const QString shown = label->objectName() + u": "_s + label->text();
        if (label->buddy()) {
            ++captions;
            // Exactly one trailing colon: "Name:" passes, while "Name" and "Name::" fail.
            QVERIFY2(label->text().endsWith(u':') && label->text().count(u':') == 1,
                     qPrintable(shown));
        } else {
            // Labels without a buddy, such as hints, must not end in a colon.
            QVERIFY2(!label->text().endsWith(u':'), qPrintable(shown));
        }
    }
    // The intermediate-text dialog has no input captions; every other dialog must have at least
    // one, or the loop above would pass without checking anything.
    QCOMPARE(captions > 0, kind != FieldKind::IntermediateText);
    QStringList others;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        others.append(button->text());
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>())
        others.append(group->title());
    if (QTabWidget* pages = pagesOf(*dialog)) {
        for (int page = 0; page < pages->count(); ++page)
            others.append(pages->tabText(page));
    }
    // Button, group and tab texts must contain no colon anywhere, not just at the end.
    for (const QString& text : std::as_const(others))
        QVERIFY2(!text.contains(u':'), qPrintable(text));
}

// The texts of the messages the scripted interaction recorded, in the order they were asked.
QStringList askedTexts(const ScriptedInteraction& interaction)
{
    QStringList texts;
    for (const auto& asked : interaction.asked)
        texts.append(asked.text);
    return texts;
}

// A project whose form holds a single-line field "eins", a password field
// "zwei" and an intermediate text, which has no name.
void fillProject(OrderFormProject& project)
{
    // Index 0 holds "eins" and index 1 holds "zwei"; nameCheck relies on these positions through
    // editIndex.
    auto eins = std::make_unique<TEinzField>();
    eins->name = u"eins"_s;
    project.fields.push_back(std::move(eins));
    auto zwei = std::make_unique<TPassField>();
    zwei->name = u"zwei"_s;
    project.fields.push_back(std::move(zwei));
    // The intermediate text at index 2 has an empty name, so an empty name in another dialog also
    // counts as taken.
    project.fields.push_back(std::make_unique<TZwField>());
}

} // namespace

// Each private slot is one test; a slot ending in _data fills the rows for the slot of the same
// name.
class TestFieldDialogs : public QObject
{
    Q_OBJECT

private slots:
    // One row for each kind that has its own dialog.
    void loadAndStore_data() { addDialogKinds(); }

    // Every property the dialog shows reaches its control and comes back
    // from it into a new field unchanged.
    void loadAndStore()
    {
        QFETCH(FieldKind, kind);
        TemporaryConfigDir config;
        OrderFormProject project;
        DialogUnderTest t = dialogFor(kind, project);
        const Sample s = sample(kind);

        // load puts every property of the filled sample into the controls, and the loop then
        // checks each expected control.
        t.load(*s.field);
        for (auto it = s.controls.begin(); it != s.controls.end(); ++it)
            QCOMPARE(controlValue(t.dialog.get(), it.key()), it.value());

        // A fresh field, so anything save does not write keeps its initial value; that is why
        // sample resets the hidden properties.
        auto stored = NewField(kind);
        t.save(*stored);
        QCOMPARE(xmlOf(*stored), xmlOf(*s.field));
    }

    void defaults_data()
    {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<QString>("expected");

        // Builds a new field, applies the defaults a dialog sets that differ from the type's own,
        // and returns the XML the reset dialog must save.
        const auto xml = [](FieldKind kind, const std::function<void(TFormField&)>& set) {
            auto field = NewField(kind);
            set(*field);
            return xmlOf(*field);
        };
        // The config must exist here because some expected defaults are read through uiText while
        // the rows are built.
        TemporaryConfigDir config;
        QTest::newRow("single-line") << FieldKind::SingleLine << xml(FieldKind::SingleLine, [](auto& f) {
            auto& e = static_cast<TEinzField&>(f);
            e.groesse = u"15"_s;
            e.maxLaenge = u"100"_s;
        });
        QTest::newRow("password") << FieldKind::Password << xml(FieldKind::Password, [](auto& f) {
            auto& p = static_cast<TPassField&>(f);
            p.groesse = u"15"_s;
            p.maxLaenge = u"100"_s;
        });
        QTest::newRow("multi-line") << FieldKind::MultiLine << xml(FieldKind::MultiLine, [](auto& f) {
            auto& m = static_cast<TMehrzField&>(f);
            m.hoehe = u"5"_s;
            m.breite = u"40"_s;
            // A new multi-line dialog fills the remaining-characters text from lang.ini, not with
            // the field's own initial value.
            m.zeichenAnzeigeText = uiText(u"txtMultiline0"_s);
        });
        QTest::newRow("dropdown") << FieldKind::DropDown << xml(FieldKind::DropDown, [](auto& f) {
            // one row: a dropdown, the form most order pages want
            static_cast<TDropDownField&>(f).groesse = u"1"_s;
        });
        QTest::newRow("checkbox") << FieldKind::CheckBox << xml(FieldKind::CheckBox, [](auto& f) {
            static_cast<TCheckBoxField&>(f).vorgabewert = uiText(u"txtCheckbox3"_s);
        });
        QTest::newRow("intermediate text") << FieldKind::IntermediateText << xml(FieldKind::IntermediateText, [](auto&) {});
        QTest::newRow("radio buttons") << FieldKind::Radio << xml(FieldKind::Radio, [](auto&) {});
        QTest::newRow("file upload")
            << FieldKind::File
            << xml(FieldKind::File, [](auto& f) { static_cast<TFileField&>(f).groesse = u"15"_s; });
        QTest::newRow("calendar") << FieldKind::Calendar << xml(FieldKind::Calendar, [](auto& f) {
            auto& c = static_cast<TCalField&>(f);
            // The year range follows the current year, so the expected value is computed at run
            // time, as in freshDialogs.
            c.StartYear = QDate::currentDate().year();
            c.EndYear = c.StartYear + 5;
        });
    }

    // A dialog used before is reset to the defaults of a new field.
    void defaults()
    {
        QFETCH(FieldKind, kind);
        QFETCH(QString, expected);
        TemporaryConfigDir config;
        OrderFormProject project;
        DialogUnderTest t = dialogFor(kind, project);
        // The checkbox row expects this text as its default, so it must be present in the
        // temporary config.
        QVERIFY(!uiText(u"txtCheckbox3"_s).isEmpty());
        // Loading a filled sample first puts non-default values into the controls, so reset must
        // overwrite every one of them.
        t.load(*sample(kind).field);
        // An index other than -1 is set so the test can see that reset clears it; this is done
        // only for dialogs that have one.
        if (FieldDialog* named = t.named())
            named->editIndex = 3;

        t.reset();

        if (FieldDialog* named = t.named())
            QCOMPARE(named->editIndex, -1);
        auto stored = NewField(kind);
        t.save(*stored);
        QCOMPARE(xmlOf(*stored), expected);
    }

    // The designed defaults of the dialogs created for each use.
    void freshDialogs()
    {
        TemporaryConfigDir config;
        OrderFormProject project;
        // The calendar dialog is built fresh for each use, so its designed defaults are checked
        // right after construction.
        TfrmCalender calendar(project);
        const int year = QDate::currentDate().year();
        QCOMPARE(controlValue(&calendar, u"edtStartYear"_s), QVariant(year));
        QCOMPARE(controlValue(&calendar, u"edtEndYear"_s), QVariant(year + 5));
        QCOMPARE(calendar.editIndex, -1);
        for (const QString& name : {u"edtStartYear"_s, u"edtEndYear"_s}) {
            const auto* spin = calendar.findChild<QSpinBox*>(name);
            // Both year boxes share the range 1903 to 2050; calendarYears uses the same bounds for
            // its whole-range row.
            QCOMPARE(spin->minimum(), 1903);
            QCOMPARE(spin->maximum(), 2050);
        }

        TfrmCheckBox entries(project);
        // The list dialog receives the checkbox dialog, which edits its entries.
        TfrmCheckBoxList list(project, entries);
        QCOMPARE(list.editIndex, -1);
        TCheckBoxList stored;
        // Makes stored differ from a default list in pflicht and in its items, so an equal XML
        // proves that saving from a fresh dialog clears both.
        stored.pflicht = true;
        stored.items.push_back(std::make_unique<TCheckBoxFieldSimple>());
        list.SaveToObject(stored);
        QCOMPARE(xmlOf(stored), xmlOf(TCheckBoxList()));
    }

    void keepsWhatItDoesNotShow_data()
    {
        QTest::addColumn<FieldKind>("kind");
        QTest::newRow("radio buttons") << FieldKind::Radio;
        QTest::newRow("dropdown") << FieldKind::DropDown;
        QTest::newRow("calendar") << FieldKind::Calendar;
        QTest::newRow("checkbox list entry") << FieldKind::CheckBoxListEntry;
    }

    // Stored properties a dialog does not show survive editing the field.
    void keepsWhatItDoesNotShow()
    {
        QFETCH(FieldKind, kind);
        TemporaryConfigDir config;
        OrderFormProject project;
        DialogUnderTest t = dialogFor(kind, project);
        Sample s = sample(kind);
        TFormField& field = *s.field;
        // Each cast matches only its own kind; the hidden properties get values different from the
        // initial ones, so a save that overwrote them would change the XML.
        if (auto* radio = dynamic_cast<TRadioField*>(&field))
            radio->vorgabewert = u"Post"_s;
        if (auto* dropdown = dynamic_cast<TDropDownField*>(&field))
            dropdown->vorgabewert = u"Rot"_s;
        if (auto* calendar = dynamic_cast<TCalField*>(&field)) {
            calendar->groesse = u"10"_s;
            calendar->maxLaenge = u"10"_s;
            calendar->pflichttyp = RequiredNumber;
            calendar->mindestLaenge = 8;
        }
        // The snapshot is taken after the hidden values are set.
        const QString before = xmlOf(field);

        // Unlike loadAndStore, load and save use the same field, so only what the dialog writes
        // can change.
        t.load(field);
        t.save(field);

        QCOMPARE(xmlOf(field), before);
    }

    void nameKeyFilter_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");

        QTest::newRow("letter first") << QString() << u"k"_s << u"k"_s;
        QTest::newRow("capital first") << QString() << u"K"_s << u"K"_s;
        QTest::newRow("underscore first") << QString() << u"_"_s << u"_"_s;
        QTest::newRow("digit first") << QString() << u"7"_s << QString();
        QTest::newRow("digit after a letter") << u"feld"_s << u"2"_s << u"feld2"_s;
        QTest::newRow("space") << u"feld"_s << u" "_s << u"feld"_s;
        QTest::newRow("hyphen") << u"feld"_s << u"-"_s << u"feld"_s;
        QTest::newRow("umlaut") << u"feld"_s << u"ä"_s << u"feld"_s;
        QTest::newRow("dot") << QString() << u"."_s << QString();
        // Worked example: '2' is refused as first character, "te" is kept, the space is refused,
        // "Wahl" is kept, '-' is refused and '1' is kept after letters, which gives "teWahl1".
        QTest::newRow("a whole name") << QString() << u"2te Wahl-1"_s << u"teWahl1"_s;
    }

    // Typing into the name box of every dialog that has one.
    void nameKeyFilter()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        TemporaryConfigDir config;
        OrderFormProject project;
        for (const auto& [name, kind] : dialogKinds()) {
            // The intermediate-text dialog has no name box.
            if (kind == FieldKind::IntermediateText)
                continue;
            DialogUnderTest t = dialogFor(kind, project);
            QLineEdit* box = edit(t.dialog.get(), u"edtName"_s);
            box->setText(before);
            type(box, typed);
            // The kind name in the failure message shows which dialog broke the rule.
            QVERIFY2(box->text() == after, name);
        }
    }

    void nameBoxEdits_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursorAfter");

        QTest::newRow("digit typed in front")
            << u"feld"_s << 0 << false << u"2"_s << u"feld"_s << 0;
        // The cursor after "fe" gets the digit, which gives "fe2ld" with the cursor moved on to 3.
        QTest::newRow("digit typed inside") << u"feld"_s << 2 << false << u"2"_s << u"fe2ld"_s << 3;
        QTest::newRow("pasted name") << QString() << 0 << true << u"plz_2"_s << u"plz_2"_s << 5;
        QTest::newRow("pasted text")
            << QString() << 0 << true << u"2te Wahl-1"_s << u"teWahl1"_s << 7;
        // Paste at position 1 of "ab": only x of the pasted text is a name character, so the
        // result is "axb" with the cursor after x.
        QTest::newRow("pasted script") << u"ab"_s << 1 << true << u"\");x=(\""_s << u"axb"_s << 2;
        // Leading digits cannot start the name, so nothing is inserted and the cursor stays at 0.
        QTest::newRow("pasted digits in front")
            << u"feld"_s << 0 << true << u"12"_s << u"feld"_s << 0;
        QTest::newRow("pasted umlaut") << u"feld"_s << 4 << true << u"ä"_s << u"feld"_s << 4;
        // a name loaded from a file is shown as it is until the user edits it
        QTest::newRow("loaded name") << u"e-mail"_s << 6 << false << QString() << u"e-mail"_s << 6;
        QTest::newRow("loaded name edited")
            << u"e-mail"_s << 6 << false << u"s"_s << u"emails"_s << 6;
    }

    // Text that reaches the name box other than by a typed character, or a
    // digit typed in front of the name, is cut back to a name the page's
    // scripts can address.
    void nameBoxEdits()
    {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(bool, pasted);
        QFETCH(QString, input);
        QFETCH(QString, after);
        QFETCH(int, cursorAfter);
        TemporaryConfigDir config;
        OrderFormProject project;
        for (const auto& [name, kind] : dialogKinds()) {
            if (kind == FieldKind::IntermediateText)
                continue;
            DialogUnderTest t = dialogFor(kind, project);
            QLineEdit* box = edit(t.dialog.get(), u"edtName"_s);
            box->setText(before);
            box->setCursorPosition(cursor);
            if (pasted) {
                // Goes through the system clipboard, so paste inserts at the cursor set above, as
                // a user's paste would.
                QApplication::clipboard()->setText(input);
                box->paste();
            } else {
                type(box, input);
            }
            QVERIFY2(box->text() == after, name);
            QVERIFY2(box->cursorPosition() == cursorAfter, name);
        }
    }

    void nameKeyFilterEditing()
    {
        TemporaryConfigDir config;
        OrderFormProject project;
        TfrmEinzField dialog(project);
        QLineEdit* box = edit(&dialog, u"edtName"_s);
        box->setText(u"abc"_s);
        // Editing keys must pass the name filter: Backspace at the end, then Home and Delete at
        // the front.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), u"ab"_s);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), u"b"_s);
        // The name box accepts at most 100 characters.
        QCOMPARE(box->maxLength(), 100);
    }

    // Deleting the first letter keeps the digits behind it, so that a new
    // letter can go in front; the box then tells the rule for names.
    void nameBoxFirstLetterDeleted_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("hint");

        // The digit left in front is kept, not stripped, so a letter can still be put before it,
        // and the hint appears.
        QTest::newRow("letter before digits, Delete")
            << u"a2plz"_s << int(Qt::Key_Delete) << QString() << u"2plz"_s << true;
        QTest::newRow("letter before a digit, Backspace")
            << u"x1"_s << int(Qt::Key_Backspace) << QString() << u"1"_s << true;
        QTest::newRow("new letter in front")
            << u"a2plz"_s << int(Qt::Key_Delete) << u"b"_s << u"b2plz"_s << true;
        QTest::newRow("underscore before digits")
            << u"_12"_s << int(Qt::Key_Delete) << QString() << u"12"_s << true;
        // A letter remains in front, so the name is still valid and no hint is shown.
        QTest::newRow("letter before letters")
            << u"ab2"_s << int(Qt::Key_Delete) << QString() << u"b2"_s << false;
        // A refused character also shows the hint, even though the name itself stays valid.
        QTest::newRow("character that is dropped")
            << u"ab"_s << int(Qt::Key_Delete) << u"-"_s << u"b"_s << true;
    }

    void nameBoxFirstLetterDeleted()
    {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(QString, input);
        QFETCH(QString, after);
        QFETCH(bool, hint);
        TemporaryConfigDir config;
        OrderFormProject project;
        TfrmEinzField dialog(project);
        QLineEdit* box = edit(&dialog, u"edtName"_s);
        auto* note = dialog.findChild<QLabel*>(u"lblNameHint"_s);
        QVERIFY(note);
        box->setText(before);
        // Delete at 0 and Backspace at 1 both remove the first character.
        box->setCursorPosition(key == Qt::Key_Delete ? 0 : 1);

        QTest::keyClick(box, Qt::Key(key));
        type(box, input);

        QCOMPARE(box->text(), after);
        // isVisibleTo works while the dialog itself is not shown.
        QCOMPARE(note->isVisibleTo(&dialog), hint);
        // The hint label and the box's tooltip carry the same rule text.
        QCOMPARE(note->text(), FieldControls::NameRuleText());
        QCOMPARE(box->toolTip(), FieldControls::NameRuleText());
    }

    // The hint is read in full, however narrow the dialog, and is gone when
    // the dialog opens again.
    void nameHintWholeAndGoneOnReopening()
    {
        TemporaryConfigDir config;
        OrderFormProject project;
        TfrmEinzField dialog(project);
        // The dialog must really be shown, because the label's height is only laid out on screen.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* note = dialog.findChild<QLabel*>(u"lblNameHint"_s);
        QLineEdit* box = edit(&dialog, u"edtName"_s);
        // A hyphen is refused, which brings up the hint.
        QTest::keyClick(box, Qt::Key_Minus);
        QTRY_VERIFY(note->isVisible());
        // QTRY waits for the layout to settle; the label must be at least as tall as its wrapped
        // text needs at its current width, so no line is cut off.
        QTRY_VERIFY2(note->height() >= note->heightForWidth(note->width()),
                     qPrintable(u"%1 < %2"_s.arg(note->height()).arg(
                         note->heightForWidth(note->width()))));
        // The label ends inside its parent, so it is not clipped at the bottom.
        QVERIFY(note->geometry().bottom() < note->parentWidget()->height());

        dialog.hide();
        dialog.show();
        // Hiding and showing again hides the hint, with no new key press.
        QVERIFY(!note->isVisible());
    }

    void minimumLengthKeys()
    {
        TemporaryConfigDir config;
        OrderFormProject project;
        TfrmEinzField dialog(project);
        QLineEdit* box = edit(&dialog, u"edtMindestLaenge"_s);
        box->clear();
        type(box, u"1a-2 ä34"_s);
        QCOMPARE(box->text(), u"123"_s);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), u"123"_s);
    }

    void nameCheck_data()
    {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<int>("editIndex");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("messages");

        // uiText needs the config while the rows are built.
        TemporaryConfigDir config;
        const QString empty = uiText(u"txtCalender0"_s);
        const QString taken = uiText(u"txtCalender1"_s);
        for (const auto& [kindName, kind] : dialogKinds()) {
            if (kind == FieldKind::IntermediateText)
                continue;
            // Each row name is prefixed with the kind name so rows stay unique across dialogs.
            const auto row = [kindName](const char* what) -> QTestData& {
                return QTest::addRow("%s, %s", kindName, what);
            };
            row("new, free name") << kind << -1 << u"neu"_s << QStringList();
            row("new, name of the first field") << kind << -1 << u"eins"_s << QStringList{taken};
            // Names are compared case-sensitively, so "Eins" does not clash with "eins".
            row("new, other letter case") << kind << -1 << u"Eins"_s << QStringList();
            row("new, digit in front")
                << kind << -1 << u"2plz"_s << QStringList{FieldControls::NameRuleText()};
            // the intermediate text has an empty name as well
            row("new, empty name") << kind << -1 << QString() << QStringList{empty, taken};
            // editIndex 1 is "zwei" itself, so keeping its own name is no clash.
            row("edited, own name kept") << kind << 1 << u"zwei"_s << QStringList();
            row("edited, renamed to another field's")
                << kind << 1 << u"eins"_s << QStringList{taken};
        }
    }

    void nameCheck()
    {
        QFETCH(FieldKind, kind);
        QFETCH(int, editIndex);
        QFETCH(QString, name);
        QFETCH(QStringList, messages);
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        OrderFormProject project;
        fillProject(project);
        DialogUnderTest t = dialogFor(kind, project);
        // reset comes before editIndex is set, because reset sets it back to -1.
        t.reset();
        FieldDialog* dialog = t.named();
        dialog->editIndex = editIndex;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTabWidget* pages = pagesOf(*dialog);
        // Starting on the last page lets the test see whether a refused dialog moves back to the
        // first page.
        if (pages)
            pages->setCurrentIndex(pages->count() - 1);
        edit(dialog, u"edtName"_s)->setText(name);

        clickOk(*dialog);

        QCOMPARE(askedTexts(interaction), messages);
        const bool refused = !messages.isEmpty();
        // A refused dialog stays open with result Rejected; an accepted one closes with Accepted.
        QCOMPARE(dialog->isVisible(), refused);
        QCOMPARE(dialog->result(), refused ? int(QDialog::Rejected) : int(QDialog::Accepted));
        if (refused) {
            // A refused name puts focus back into the name box.
            QCOMPARE(dialog->focusWidget(), edit(dialog, u"edtName"_s));
            // the dropdown dialog stays on its page
            if (pages)
                QCOMPARE(pages->currentIndex(),
                         kind == FieldKind::DropDown ? pages->count() - 1 : 0);
        }
    }

    void nameMessagesAreGerman()
    {
        TemporaryConfigDir config;
        // The exact German texts lang.ini supplies for the empty-name and taken-name messages.
        QCOMPARE(uiText(u"txtCalender0"_s), u"Bitte geben Sie etwas im Feld \"Name\" ein."_s);
        QCOMPARE(uiText(u"txtCalender1"_s),
                 u"Ein Feld mit diesem Namen ist bereits im Formular, bitte wählen Sie einen "
                 u"anderen Namen."_s);
    }

    void calendarYears_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("accepted");
        // An end year before the start year is refused; equal years and the whole spin range are
        // accepted.
        QTest::newRow("end before start") << 2030 << 2025 << false;
        QTest::newRow("one year") << 2025 << 2025 << true;
        QTest::newRow("several years") << 2025 << 2030 << true;
        QTest::newRow("the whole range") << 1903 << 2050 << true;
    }

    void calendarYears()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, accepted);
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        OrderFormProject project;
        TfrmCalender dialog(project);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        edit(&dialog, u"edtName"_s)->setText(u"termin"_s);
        auto* startYear = dialog.findChild<QSpinBox*>(u"edtStartYear"_s);
        startYear->setValue(start);
        dialog.findChild<QSpinBox*>(u"edtEndYear"_s)->setValue(end);
        // Page 2 is shown before OK; both outcomes end on page 0.
        pagesOf(dialog)->setCurrentIndex(2);

        clickOk(dialog);

        QCOMPARE(dialog.isVisible(), !accepted);
        QCOMPARE(pagesOf(dialog)->currentIndex(), 0);
        QCOMPARE(askedTexts(interaction),
                 accepted ? QStringList() : QStringList{uiText(u"txtCalender2"_s)});
        // After a refusal, focus goes to the start year.
        if (!accepted)
            QCOMPARE(dialog.focusWidget(), startYear);
        // SaveToObject is checked in both cases, so the years are stored as set even after a
        // refusal.
        TCalField field;
        dialog.SaveToObject(field);
        QCOMPARE(field.StartYear, start);
        QCOMPARE(field.EndYear, end);
    }

    // The page "Design" shows the form-wide calendar settings and writes
    // them on "OK", before the name is checked; "Abbrechen" afterwards does
    // not take them back.
    void calendarDesign()
    {
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        OrderFormProject project;
        fillProject(project);
        // A reference, because the dialog writes these settings back into the project itself.
        FormSettings& s = project.settings;
        s.CalendarDesign_cboFont = u"Eigene Schrift"_s;
        s.CalendarDesign_edtFontSize = u"12"_s;
        s.CalendarDesign_edtTextColor = u"111111"_s;
        s.CalendarDesign_edtBGColorDay = u"222222"_s;
        s.CalendarDesign_edtBGColorHeader = u"333333"_s;
        s.CalendarDesign_edtTextColorHeader = u"444444"_s;
        s.CalendarDesign_edtBGColorCal = u"555555"_s;
        s.CalendarDesign_edtBorderSize = u"3"_s;
        s.CalendarDesign_edtBorderType = u"dashed"_s;
        s.CalendarDesign_edtBorderColor = u"666666"_s;
        s.CalendarDesign_cboDateFormat = 4;

        TfrmCalender dialog(project);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Numeric settings show as spin values, the border style "dashed" as list index 1, and the
        // date format as index 4.
        const QVariantMap shown{{u"cboFont"_s, u"Eigene Schrift"_s},
                                {u"edtFontSize"_s, 12},
                                {u"edtTextColor"_s, u"111111"_s},
                                {u"edtBGColorDay"_s, u"222222"_s},
                                {u"edtBGColorHeader"_s, u"333333"_s},
                                {u"edtTextColorHeader"_s, u"444444"_s},
                                {u"edtBGColorCal"_s, u"555555"_s},
                                {u"edtBorderSize"_s, 3},
                                {u"edtBorderType"_s, 1},
                                {u"edtBorderColor"_s, u"666666"_s},
                                {u"cboDateFormat"_s, 4}};
        for (auto it = shown.begin(); it != shown.end(); ++it)
            QCOMPARE(controlValue(&dialog, it.key()), it.value());

        dialog.findChild<QComboBox*>(u"cboFont"_s)->setEditText(u"Verdana,Arial,Geneva"_s);
        dialog.findChild<QSpinBox*>(u"edtFontSize"_s)->setValue(9);
        dialog.findChild<TColorSelection*>(u"edtBGColorDay"_s)->SetText(u"B6CDE9"_s);
        dialog.findChild<QSpinBox*>(u"edtBorderSize"_s)->setValue(2);
        // Index 2 is expected to come back as the stored style "solid".
        dialog.findChild<QComboBox*>(u"edtBorderType"_s)->setCurrentIndex(2);
        dialog.findChild<QComboBox*>(u"cboDateFormat"_s)->setCurrentIndex(1);
        // a name that is taken keeps the dialog open
        edit(&dialog, u"edtName"_s)->setText(u"eins"_s);
        clickOk(dialog);
        QVERIFY(dialog.isVisible());
        clickCancel(dialog);

        QCOMPARE(s.CalendarDesign_cboFont, u"Verdana,Arial,Geneva"_s);
        QCOMPARE(s.CalendarDesign_edtFontSize, u"9"_s);
        QCOMPARE(s.CalendarDesign_edtBGColorDay, u"B6CDE9"_s);
        // The untouched text colour keeps its loaded value.
        QCOMPARE(s.CalendarDesign_edtTextColor, u"111111"_s);
        QCOMPARE(s.CalendarDesign_edtBorderSize, u"2"_s);
        QCOMPARE(s.CalendarDesign_edtBorderType, u"solid"_s);
        QCOMPARE(s.CalendarDesign_cboDateFormat, 1);
    }

    // A size that is no number from 1 to 99, or a style the list lacks,
    // shows as nothing chosen and is stored back as it was.
    void calendarDesignKeepsUnknownValues()
    {
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        OrderFormProject project;
        FormSettings& s = project.settings;
        // Three values the controls cannot represent: an empty font size, a border size that is
        // not a number and an unknown border style.
        s.CalendarDesign_edtFontSize = QString();
        s.CalendarDesign_edtBorderSize = u"dick"_s;
        s.CalendarDesign_edtBorderType = u"wavy"_s;
        TfrmCalender dialog(project);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Trimmed so that any padding of the spin box's text does not matter; the box shows no
        // value.
        QCOMPARE(dialog.findChild<QSpinBox*>(u"edtFontSize"_s)->text().trimmed(), QString());
        // -1 means no border style is chosen in the list.
        QCOMPARE(controlValue(&dialog, u"edtBorderType"_s), QVariant(-1));
        edit(&dialog, u"edtName"_s)->setText(u"termin"_s);

        clickOk(dialog);

        QVERIFY(!dialog.isVisible());
        QCOMPARE(s.CalendarDesign_edtFontSize, QString());
        // The unreadable values are written back unchanged on OK, not replaced with what the
        // controls show.
        QCOMPARE(s.CalendarDesign_edtBorderSize, u"dick"_s);
        QCOMPARE(s.CalendarDesign_edtBorderType, u"wavy"_s);
    }

    void checkTypeControls_data()
    {
        QTest::addColumn<int>("checkType");
        QTest::addColumn<bool>("minimumShown");
        QTest::newRow("Eingabe") << int(RequiredEntered) << false;
        QTest::newRow("E-Mail") << int(RequiredEMail) << false;
        QTest::newRow("Zahl") << int(RequiredNumber) << false;
        // Only the minimum-length check shows the minimum-length box and its label.
        QTest::newRow("Mindestlänge") << int(RequiredMinLength) << true;
    }

    void checkTypeControls()
    {
        QFETCH(int, checkType);
        QFETCH(bool, minimumShown);
        TemporaryConfigDir config;
        OrderFormProject project;
        TfrmEinzField dialog(project);
        const auto shown = [&dialog] {
            // isHidden reads each widget's own flag, so this works on a dialog that was never
            // shown; box and label must agree.
            const bool box = !edit(&dialog, u"edtMindestLaenge"_s)->isHidden();
            const bool label = !dialog.findChild<QLabel*>(u"lblMindestLaenge"_s)->isHidden();
            return box && label;
        };
        auto* combo = dialog.findChild<QComboBox*>(u"cboCheckType"_s);

        combo->setCurrentIndex(checkType);
        QCOMPARE(shown(), minimumShown);
        // Switching to the opposite check type shows that visibility follows each change in both
        // directions.
        combo->setCurrentIndex(checkType == RequiredMinLength ? RequiredEntered : RequiredMinLength);
        QCOMPARE(shown(), !minimumShown);

        TEinzField field;
        field.pflichttyp = checkType;
        // Loading a field must apply the same visibility as choosing the type in the combo.
        dialog.LoadFromObject(field);
        QCOMPARE(shown(), minimumShown);
    }

    // A field stored before any check type was chosen shows "Eingabe".
    void unchosenCheckTypeShowsEntered()
    {
        TemporaryConfigDir config;
        OrderFormProject project;
        TfrmEinzField dialog(project);
        TEinzField field;
        field.name = u"alt"_s;
        // A field with no chosen check type must still show a valid entry.
        field.pflichttyp = RequiredNone;
        dialog.LoadFromObject(field);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.findChild<QComboBox*>(u"cboCheckType"_s)->currentText(), u"Eingabe"_s);
        clickOk(dialog);
        dialog.SaveToObject(field);
        // Saving after OK stores the shown "Eingabe" instead of the unchosen value.
        QCOMPARE(field.pflichttyp, int(RequiredEntered));
    }

    void minimumLength_data()
    {
        QTest::addColumn<int>("checkType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("stored");
        QTest::newRow("number") << int(RequiredMinLength) << u"12"_s << true << 12;
        QTest::newRow("zero") << int(RequiredMinLength) << u"0"_s << true << 0;
        // Empty text, text with a letter and a signed number are refused while the minimum-length
        // check is chosen.
        QTest::newRow("empty") << int(RequiredMinLength) << QString() << false << 0;
        QTest::newRow("pasted text") << int(RequiredMinLength) << u"1a"_s << false << 0;
        QTest::newRow("pasted sign") << int(RequiredMinLength) << u"-5"_s << false << 0;
        // Under another check type the box is hidden, so its empty text is accepted.
        QTest::newRow("empty, other check") << int(RequiredEMail) << QString() << true << 0;
    }

    // An unusable minimum length keeps the dialog open with a message; the
    // box is hidden, and so does not matter, with any other check type.
    void minimumLength()
    {
        QFETCH(int, checkType);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, stored);
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        OrderFormProject project;
        TfrmEinzField dialog(project);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        edit(&dialog, u"edtName"_s)->setText(u"plz"_s);
        auto* combo = dialog.findChild<QComboBox*>(u"cboCheckType"_s);
        // The minimum-length check is chosen first so the box is visible while it is filled; the
        // row's check type is set afterwards.
        combo->setCurrentIndex(RequiredMinLength);
        edit(&dialog, u"edtMindestLaenge"_s)->setText(text);
        combo->setCurrentIndex(checkType);
        // Page 1 is shown before OK; a refusal must go back to page 0.
        pagesOf(dialog)->setCurrentIndex(1);

        clickOk(dialog);

        QCOMPARE(dialog.isVisible(), !accepted);
        if (accepted) {
            QVERIFY(interaction.asked.isEmpty());
            TEinzField field;
            // 99 is set beforehand, so the comparison proves that saving writes the parsed value,
            // or 0 for an empty box under another check.
            field.mindestLaenge = 99;
            dialog.SaveToObject(field);
            QCOMPARE(field.mindestLaenge, stored);
            QCOMPARE(field.pflichttyp, checkType);
        } else {
            QCOMPARE(interaction.asked.size(), 1);
            // The message names the minimum length.
            QVERIFY(interaction.asked[0].text.contains(u"Mindestlänge"_s));
            QCOMPARE(pagesOf(dialog)->currentIndex(), 0);
            QCOMPARE(dialog.focusWidget(), edit(&dialog, u"edtMindestLaenge"_s));
        }
    }

    void formTypeControls_data()
    {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<QStringList>("sizeControls");
        QTest::addColumn<QStringList>("others");
        // For each kind, the size controls depend on the layout, while the others stay visible in
        // every layout.
        QTest::newRow("single-line")
            << FieldKind::SingleLine << QStringList{u"edtGroesse"_s, u"lblGroesse"_s}
            << QStringList{u"edtLaenge"_s};
        QTest::newRow("password") << FieldKind::Password
                                  << QStringList{u"edtGroesse"_s, u"lblGroesse"_s}
                                  << QStringList{u"edtLaenge"_s};
        QTest::newRow("file upload")
            << FieldKind::File << QStringList{u"edtGroesse"_s, u"lblGroesse"_s}
            << QStringList{u"edtTextNach"_s};
        QTest::newRow("multi-line")
            << FieldKind::MultiLine
            << QStringList{u"edtBreite"_s, u"lblBreite"_s, u"GroupBoxCharsLeft"_s}
            << QStringList{u"edtHoehe"_s};
    }

    // The Bootstrap markup sets no sizes: their controls are hidden while
    // the form has that layout, and shown again in the standard one.
    void formTypeControls()
    {
        QFETCH(FieldKind, kind);
        QFETCH(QStringList, sizeControls);
        QFETCH(QStringList, others);
        TemporaryConfigDir config;
        OrderFormProject project;
        DialogUnderTest t = dialogFor(kind, project);
        // Bootstrap, standard, then Bootstrap again, each with a fresh show, so the visibility is
        // applied every time the dialog opens.
        for (int formType : {1, 0, 1}) {
            project.settings.ComboFormType = formType;
            t.dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(t.dialog.get()));
            for (const QString& name : sizeControls)
                QCOMPARE(t.dialog->findChild<QWidget*>(name)->isHidden(), formType == 1);
            for (const QString& name : others)
                QVERIFY(!t.dialog->findChild<QWidget*>(name)->isHidden());
            t.dialog->hide();
        }
    }

    void translation_data() { addDialogKinds(); }

    // Each control that carries a tag shows the text of its key in lang.ini
    // once the dialog is shown, a caption of an input with its colon.
    void translation()
    {
        QFETCH(FieldKind, kind);
        TemporaryConfigDir config;
        OrderFormProject project;
        DialogUnderTest t = dialogFor(kind, project);
        QDialog* dialog = t.dialog.get();
        auto* checkType = dialog->findChild<QComboBox*>(u"cboCheckType"_s);
        // A check type is chosen before showing, so the test can see that translating the items
        // keeps the chosen index.
        if (checkType)
            checkType->setCurrentIndex(RequiredNumber);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));

        // A widget's tag, written as a number, is its key in lang.ini.
        const auto text = [](int tag) { return uiText(QString::number(tag)); };
        QVERIFY(Tag(dialog) != 0);
        QCOMPARE(dialog->windowTitle(), text(Tag(dialog)));
        // The text "error" is not accepted as a translation.
        QVERIFY(dialog->windowTitle() != u"error"_s);
        int translated = 0;
        const QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            const int tag = Tag(widget);
            // Only widgets with a tag count; tagged widgets whose text is none of the kinds below
            // are counted but not compared.
            if (tag == 0)
                continue;
            ++translated;
            QString shown;
            if (auto* label = qobject_cast<QLabel*>(widget))
                shown = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                shown = button->text();
            else if (auto* group = qobject_cast<QGroupBox*>(widget))
                shown = group->title();
            else if (QTabWidget* pages = pagesOf(*dialog); pages && pages->indexOf(widget) >= 0)
                shown = pages->tabText(pages->indexOf(widget));
            else
                continue;
            // A label naming a control adds the colon its text may lack.
            QString expected = text(tag);
            if (auto* label = qobject_cast<QLabel*>(widget);
                label && label->buddy() && !expected.endsWith(u':'))
                expected.append(u':');
            QVERIFY2(shown == expected, qPrintable(widget->objectName() + u": "_s + shown));
            QVERIFY2(shown != u"error"_s, qPrintable(widget->objectName()));
        }
        QVERIFY(translated > 0);
        if (checkType) {
            QCOMPARE(checkType->currentIndex(), int(RequiredNumber));
            // The fourth item's text comes from its own key.
            QCOMPARE(checkType->itemText(3), uiText(u"cboCheckType3"_s));
        }
        if (auto* list = dialog->findChild<QTreeWidget*>(u"ListItems"_s)) {
            QStringList headers;
            for (int column = 0; column < list->columnCount(); ++column)
                headers.append(list->headerItem()->text(column));
            // The entry list's five column headers come from their tag keys.
            QCOMPARE(headers, QStringList({text(51), text(52), text(251), text(54), text(55)}));
        }
        // Runs the colon rule on the translated captions.
        checkCaptionColons(dialog, kind);
    }

    // A few captions in the German of lang.ini, as the user sees them.
    void germanCaptions()
    {
        TemporaryConfigDir config;
        OrderFormProject project;
        TfrmEinzField dialog(project);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The window title, a tab, two check boxes, all four check types and the cancel button in
        // the German texts from lang.ini.
        QCOMPARE(dialog.windowTitle(), u"Einzeiliges Textfeld"_s);
        QCOMPARE(pagesOf(dialog)->tabText(1), u"Erweitert"_s);
        QCOMPARE(dialog.findChild<QCheckBox*>(u"chkCookie"_s)->text(),
                 u"Daten nach Absenden in Cookie speichern"_s);
        QCOMPARE(dialog.findChild<QCheckBox*>(u"chkVorgabeLoeschen"_s)->text(),
                 u"Vorgabewert beim Bearbeiten löschen?"_s);
        QStringList checkTypes;
        auto* combo = dialog.findChild<QComboBox*>(u"cboCheckType"_s);
        for (int i = 0; i < combo->count(); ++i)
            checkTypes.append(combo->itemText(i));
        QCOMPARE(checkTypes,
                 QStringList({u"Eingabe"_s, u"E-Mail"_s, u"Zahl"_s, u"Mindestlänge"_s}));
        QCOMPARE(dialog.findChild<QPushButton*>(u"btnCancel"_s)->text(), u"Abbrechen"_s);
    }

    // Showing starts on the first page in the name box (the intermediate
    // text in its text); the dropdown dialog keeps the page it showed last.
    void showing_data() { addDialogKinds(); }

    void showing()
    {
        QFETCH(FieldKind, kind);
        TemporaryConfigDir config;
        OrderFormProject project;
        DialogUnderTest t = dialogFor(kind, project);
        QDialog* dialog = t.dialog.get();
        QTabWidget* pages = pagesOf(*dialog);
        // The last page is chosen before showing, to see whether showing moves back to the first.
        if (pages)
            pages->setCurrentIndex(pages->count() - 1);

        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));

        // The dropdown dialog keeps its page; focus is not checked for it.
        if (kind == FieldKind::DropDown) {
            QCOMPARE(pages->currentIndex(), pages->count() - 1);
            return;
        }
        if (pages)
            QCOMPARE(pages->currentIndex(), 0);
        // The first control to take focus: the text memo in the intermediate-text dialog, the name
        // box in every other.
        const QString first = kind == FieldKind::IntermediateText ? u"edtZwischentext"_s : u"edtName"_s;
        QCOMPARE(dialog->focusWidget(), dialog->findChild<QWidget*>(first));
    }

    // Enter on the focused "Abbrechen" cancels; "OK", the default button,
    // must not take the key.
    void enterOnCancel_data() { addDialogKinds(); }

    void enterOnCancel()
    {
        QFETCH(FieldKind, kind);
        TemporaryConfigDir config;
        ScriptedInteraction interaction;
        OrderFormProject project;
        DialogUnderTest t = dialogFor(kind, project);
        // The dialog is reset so it holds a new field's defaults, and the test checks that no
        // message is asked.
        t.reset();
        t.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.dialog.get()));

        auto* cancel = t.dialog->findChild<QPushButton*>(u"btnCancel"_s);
        cancel->setFocus();
        // Return on the focused Cancel button closes the dialog with Rejected; if OK, the default
        // button, took the key, a check could ask a message.
        QTest::keyClick(cancel, Qt::Key_Return);

        QVERIFY(!t.dialog->isVisible());
        QCOMPARE(t.dialog->result(), int(QDialog::Rejected));
        QVERIFY(interaction.asked.isEmpty());
    }

    // Tab runs down the page "Erweitert" of the multi-line dialog: the
    // character limit above the cookie option comes first.
    void multiLineAdvancedTabOrder()
    {
        TemporaryConfigDir config;
        OrderFormProject project;
        TfrmMehrzField dialog(project);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTabWidget* pages = pagesOf(dialog);
        pages->setCurrentIndex(1);
        // Focus starts on the tab bar, just before the controls of the current page in the tab
        // chain.
        QWidget* tabs = pages->findChild<QTabBar*>();
        tabs->setFocus();

        QStringList reached;
        // Five Tab presses, recording where focus lands each time.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            reached.append(dialog.focusWidget()->objectName());
        }
        QCOMPARE(reached, QStringList({u"edtMaxZeichen"_s, u"chkZeichenUebrig"_s,
                                       u"edtZeichenUebrig"_s, u"chkCookie"_s, u"btnOK"_s}));
    }

    void intermediateTextLines()
    {
        TemporaryConfigDir config;
        TfrmZwText dialog;
        TZwField field;
        // CR LF CR LF gives three memo blocks, one of them empty; the no-break space must survive
        // the round trip as well.
        field.beschriftung = u"<p>Erste Zeile</p>\r\n\r\nDritte\u00a0Zeile"_s;
        dialog.LoadFromObject(field);
        QCOMPARE(dialog.findChild<QPlainTextEdit*>(u"edtZwischentext"_s)->blockCount(), 3);
        TZwField stored;
        dialog.SaveToObject(stored);
        // Saving restores the stored text exactly, line breaks included.
        QCOMPARE(stored.beschriftung, field.beschriftung);
    }
};

// Runs each private slot as a test case, feeding each one the rows of its _data slot.
QTEST_MAIN(TestFieldDialogs)
#include "tst_fielddialogs.moc"
