/*
 * Tests the Bootstrap-layout HTML generators for each kind of form field. fieldHtml_data builds
 * fields with the FieldFixtures helpers and the local singleLine and multiLine builders, and pairs
 * each field with the exact markup expected. fieldHtml compares that markup against
 * FieldHtml::GetFieldHtml. The row and groupRow helpers wrap the expected control in the shared
 * grid frame. scriptsAreTheStandardLayouts checks that the check and cookie scripts do not differ
 * between the Bootstrap and standard layouts, and factory checks which generator class
 * TFormFieldGeneratorFactory returns for each field kind.
 */
#include "common/htmltools.h"
#include "export/bootstrapgenerators.h"
#include "export/generatorfactory.h"
#include "exportfixtures.h"
#include "model/choicefields.h"
#include "model/textfields.h"
#include "project/formsettings.h"
#include "project/scramblekey.h"
#include "testsupport.h"

#include <QTest>

#include <memory>
#include <typeinfo>

using namespace Qt::StringLiterals;
using namespace FieldFixtures;

namespace {

// A field row: label column, then the control column around `control`.
QString row(const QString& name, const QString& label, const QString& control)
{
    // Every plain row has the same frame: a two-column label cell whose label points at the
    // control through for=name, then a ten-column cell. The control is spliced in unchanged
    // between the two lines() blocks.
    return lines({u"<div class=\"row\">"_s, u"\t<div class=\"col-md-2\">"_s,
                  u"\t\t<label for=\""_s + name + u"\" class=\"control-label\">"_s + label +
                      u"</label>"_s,
                  u"\t</div>"_s, u"\t<div class=\"col-md-10\">"_s}) +
           control + lines({u"\t</div>"_s, u"</div>"_s});
}

// A group row: the caption names the control column, which holds the group.
QString groupRow(const QString& name, const QString& label, const QString& role,
                 const QString& control, const QString& required = {})
{
    // Unlike row, the label has no for. It gets the id name-caption, which the control cell names
    // through aria-labelledby, and any required mark goes inside the label. aria-required is added
    // only for a radiogroup with a non-empty required. A checkbox list passes requiredMark with
    // role group, so its cell gets no aria-required, and its mandatory entry carries the attribute
    // itself.
    return lines({u"<div class=\"row\">"_s, u"\t<div class=\"col-md-2\">"_s,
                  u"\t\t<label id=\""_s + name + u"-caption\" class=\"control-label\">"_s + label +
                      required + u"</label>"_s,
                  u"\t</div>"_s,
                  u"\t<div class=\"col-md-10\" role=\""_s + role + u"\" aria-labelledby=\""_s + name +
                      u"-caption\""_s +
                      (required.isEmpty() || role != u"radiogroup"_s
                           ? QString()
                           : u" aria-required=\"true\""_s) +
                      u">"_s}) +
           control + lines({u"\t</div>"_s, u"</div>"_s});
}

// Appended to a group caption when the group is mandatory. aria-hidden keeps the asterisk out of
// what assistive tools read aloud.
const QString requiredMark = u" <span class=\"ordivo-pflicht\" aria-hidden=\"true\">*</span>"_s;

// Builds the single-line fixture used across the tests; only the after-text, placeholder use and
// maximum length vary. An empty maxLaenge yields no maxLength attribute, as the first fieldHtml
// row shows.
std::shared_ptr<TEinzField> singleLine(const QString& after, bool asPlaceholder,
                                       const QString& maxLaenge)
{
    return make<TEinzField>([=](TEinzField& f) {
        f.name = u"kunde"_s;
        f.beschriftung = u"Ihr Name"_s;
        f.beschriftungnach = after;
        f.vorgabewert = u"Max"_s;
        // When true, the default value is written as placeholder instead of value, as the
        // single-line placeholder row expects.
        f.vorgabeloeschen = asPlaceholder;
        f.groesse = u"15"_s;
        f.maxLaenge = maxLaenge;
        // Neither the required type nor the minimum length appears in any expected single-line
        // markup.
        f.pflichttyp = RequiredMinLength;
        f.mindestLaenge = 3;
    });
}

// Builds the multi-line fixture. hoehe becomes the rows attribute and is left out when empty, as
// the two placeholder rows show.
std::shared_ptr<TMehrzField> multiLine(const QString& after, bool asPlaceholder,
                                       const QString& hoehe)
{
    return make<TMehrzField>([=](TMehrzField& f) {
        f.name = u"text"_s;
        f.beschriftung = u"Nachricht"_s;
        f.beschriftungnach = after;
        f.vorgabewert = u"Ihr Text"_s;
        f.vorgabeloeschen = asPlaceholder;
        f.maxLaenge = u"500"_s;
        f.hoehe = hoehe;
        f.breite = u"40"_s;
        // The character counter is switched on here, yet none of the expected textarea markup
        // contains a counter element.
        f.zeichenAnzeige = true;
        f.zeichenAnzeigeText = u"Zeichen übrig"_s;
    });
}

} // namespace

// Data-driven QTest cases: each *_data slot fills a table, and its partner slot runs once per row
// with the values fetched by column name.
class TestBootstrapGenerators : public QObject
{
    Q_OBJECT

    // Language and scrambling key come from here, never from the user's files.
    TemporaryConfigDir m_config;

private slots:
    // The scrambled recipient values below are computed with ScrambleKey(). Checking first that it
    // equals the default confirms that the generator and the expectations use the same key.
    void initTestCase() { QCOMPARE(ScrambleKey(), DefaultScrambleKey); }

    void fieldHtml_data()
    {
        QTest::addColumn<FieldPtr>("field");
        // Passed to layoutSettings to switch address scrambling on; only the recipient rows set
        // it.
        QTest::addColumn<bool>("cryptAddr");
        QTest::addColumn<QString>("expected");

        // Shared opening of the single-line input tag. Each row appends value or placeholder, and
        // maxLength when a limit is set.
        const QString kunde = u"\t\t<input type=\"text\" name=\"kunde\" class=\"form-control\" "
                              "id=\"kunde\" "_s;
        QTest::newRow("single-line, no limit, no after-text")
            << FieldPtr(singleLine({}, false, {})) << false
            << row(u"kunde"_s, u"Ihr Name"_s, kunde + u"value=\"Max\">\r\n"_s);
        // A limit of 40 appears as maxLength="40", and the after-text becomes a help-block
        // paragraph on its own line.
        QTest::newRow("single-line with limit and after-text")
            << FieldPtr(singleLine(u"(Pflicht)"_s, false, u"40"_s)) << false
            << row(u"kunde"_s, u"Ihr Name"_s,
                   lines({kunde + u"value=\"Max\" maxLength=\"40\">"_s,
                          u"<p class=\"help-block\">(Pflicht)</p>"_s}));
        QTest::newRow("single-line placeholder")
            << FieldPtr(singleLine({}, true, u"40"_s)) << false
            << row(u"kunde"_s, u"Ihr Name"_s,
                   kunde + u"placeholder=\"Max\" maxLength=\"40\">\r\n"_s);

        // The calendar's format text is rendered as the help block, and the row has no maxLength.
        QTest::newRow("calendar: no maxLength, no picker in the row")
            << FieldPtr(calendar(u"TT.MM.JJJJ"_s)) << false
            << row(u"termin"_s, u"Datum"_s,
                   lines({u"\t\t<input type=\"text\" name=\"termin\" class=\"form-control\" "
                          "id=\"termin\" value=\"heute\">"_s,
                          u"<p class=\"help-block\">TT.MM.JJJJ</p>"_s}));

        QTest::newRow("password")
            << FieldPtr(password(false)) << false
            << row(u"pw"_s, u"Kennwort"_s,
                   lines({u"\t\t<input type=\"password\" name=\"pw\" class=\"form-control\" "
                          "id=\"pw\" value=\"x\" maxLength=\"20\">"_s,
                          u"<p class=\"help-block\">geheim</p>"_s}));
        // The placeholder flag swaps value for placeholder here just as for single-line fields,
        // and the help block stays.
        QTest::newRow("password placeholder")
            << FieldPtr(password(true)) << false
            << row(u"pw"_s, u"Kennwort"_s,
                   lines({u"\t\t<input type=\"password\" name=\"pw\" class=\"form-control\" "
                          "id=\"pw\" placeholder=\"x\" maxLength=\"20\">"_s,
                          u"<p class=\"help-block\">geheim</p>"_s}));

        // With rows and an after-text, the help block follows the textarea on the same line, and
        // the trailing QString() adds an empty line before the cell closes.
        QTest::newRow("multi-line with rows and after-text: an empty line before the row end")
            << FieldPtr(multiLine(u"(kurz)"_s, false, u"5"_s)) << false
            << row(u"text"_s, u"Nachricht"_s,
                   lines({u"\t\t<textarea id=\"text\" class=\"form-control\" name=\"text\" "
                          "rows=\"5\">Ihr Text</textarea><p class=\"help-block\">(kurz)</p>"_s,
                          QString()}));
        QTest::newRow("multi-line placeholder without rows: no counter box")
            << FieldPtr(multiLine({}, true, {})) << false
            << row(u"text"_s, u"Nachricht"_s,
                   lines({u"\t\t<textarea id=\"text\" class=\"form-control\" name=\"text\" "
                          "placeholder=\"Ihr Text\"></textarea>"_s}));
        QTest::newRow("multi-line placeholder with rows")
            << FieldPtr(multiLine({}, true, u"4"_s)) << false
            << row(u"text"_s, u"Nachricht"_s,
                   lines({u"\t\t<textarea id=\"text\" class=\"form-control\" name=\"text\" "
                          "placeholder=\"Ihr Text\" rows=\"4\"></textarea>"_s}));

        // The after-text " gelesen" follows the box inside the label and ends with <br>. The input
        // keeps a two-tab indent, although the label is nested deeper.
        QTest::newRow("checkbox: after-text beside the box")
            << FieldPtr(checkbox()) << false
            << row(u"agb"_s, u"AGB"_s,
                   lines({u"\t\t<div class=\"checkbox\">"_s, u"\t\t\t<label>"_s,
                          u"\t\t<input type=\"checkbox\" name=\"agb\" id=\"agb\" value=\"ja\" "
                          "class=\"checkbox\"> gelesen<br>"_s,
                          u"\t\t\t</label>"_s, u"\t\t</div>"_s}));
        // A lone list entry is a bare input followed by its label text, with no grid row. Its
        // mandatory flag becomes aria-required on the input itself.
        QTest::newRow("checkbox list entry alone: no row")
            << FieldPtr(entry(u"news"_s, u"Newsletter"_s, true, true)) << false
            << u"<input type=\"checkbox\" name=\"news\" aria-required=\"true\" value=\"x\" "
               "class=\"checkbox\"> Newsletter\r\n"_s;
        QTest::newRow("checkbox list: no after-text")
            << FieldPtr(checkboxList(true)) << false
            << groupRow(u"liste"_s, u"Infos"_s, u"group"_s,
                   lines({u"\t\t<div class=\"checkbox\">"_s, u"\t\t\t<label>"_s,
                          u"\t\t\t\t<input type=\"checkbox\" name=\"news\" "
                          "aria-required=\"true\" value=\"x\" class=\"checkbox\"> Newsletter"_s,
                          u"\t\t\t</label>"_s, u"\t\t\t<br>"_s, u"\t\t\t<label>"_s,
                          u"\t\t\t\t<input type=\"checkbox\" name=\"katalog\" value=\"1\" "
                          "class=\"checkbox\"> Katalog"_s,
                          u"\t\t\t</label>"_s, u"\t\t\t<br>"_s, u"\t\t</div>"_s}),
                   requiredMark);
        // With no entries and nothing mandatory, the group keeps an empty checkbox div, and the
        // caption gets no required mark.
        QTest::newRow("empty checkbox list")
            << FieldPtr(checkboxList(false, {}, false)) << false
            << groupRow(u"liste"_s, u"Infos"_s, u"group"_s,
                        lines({u"\t\t<div class=\"checkbox\">"_s, u"\t\t</div>"_s}));

        // Each choice gets the id name plus its zero-based position (farbe0, farbe1) and a label
        // for that id. With the second argument false, each choice ends in <br>, and the help
        // block follows the last choice.
        QTest::newRow("radio: ids by position, after-text as help block")
            << FieldPtr(radio(u"rot#grün"_s, false, u"(eine)"_s)) << false
            << groupRow(u"farbe"_s, u"Farbe"_s, u"radiogroup"_s,
                   lines({u"\t\t<input type=\"radio\" name=\"farbe\" value=\"rot\" "
                          "id=\"farbe0\"><label for=\"farbe0\">&nbsp;rot</label><br>"_s,
                          u"\t\t<input type=\"radio\" name=\"farbe\" value=\"grün\" "
                          "id=\"farbe1\"><label for=\"farbe1\">&nbsp;grün</label><br>"_s,
                          u"<p class=\"help-block\">(eine)</p>"_s, QString()}));
        // Trace: "  a #'b#c'" yields "a ", with the leading blanks dropped and the trailing one
        // kept, and then "'b#c'" whole, because the # inside quotes does not split. With the
        // second argument true, no <br> follows either choice.
        QTest::newRow("radio in one line, choices split by the felder rule")
            << FieldPtr(radio(u"  a #'b#c'"_s, true, {})) << false
            << groupRow(u"farbe"_s, u"Farbe"_s, u"radiogroup"_s,
                   lines({u"\t\t<input type=\"radio\" name=\"farbe\" value=\"a \" "
                          "id=\"farbe0\"><label for=\"farbe0\">&nbsp;a </label>"_s,
                          u"\t\t<input type=\"radio\" name=\"farbe\" value=\"'b#c'\" "
                          "id=\"farbe1\"><label for=\"farbe1\">&nbsp;'b#c'</label>"_s,
                          QString()}));

        const QString select = u"\t\t<select id=\"wahl\" name=\"wahl\" class=\"form-control\" "_s;
        // Options split at #. "Rot|r" becomes value r with the text Rot, while "a|b|c" stays whole
        // as text with no value. The fixture's after-text " danach" follows the closing select on
        // the same line.
        QTest::newRow("dropdown: after-text after the list on its line")
            << FieldPtr(dropdown(u"wahl"_s, u"1"_s, u"Bitte wählen#Rot|r#a|b|c"_s)) << false
            << row(u"wahl"_s, u"Auswahl"_s,
                   lines({select + u"size=\"1\">"_s, u"\t\t\t<option>Bitte wählen</option>"_s,
                          u"\t\t\t<option value=\"r\">Rot</option>"_s,
                          u"\t\t\t<option>a|b|c</option>"_s, u"\t\t</select> danach"_s}));
        // Two recipients, each written as display text|address and separated by #.
        const QString recipients = u"Verkauf|verkauf@example.com#Info|info@example.com"_s;
        // Name admin1 with scrambling on: each option value is its address passed through
        // HtmlTools::EncryptAddress with the current key.
        QTest::newRow("recipient list scrambled")
            << FieldPtr(dropdown(u"admin1"_s, u"1"_s, recipients)) << true
            << row(u"admin1"_s, u"Auswahl"_s,
                   lines({u"\t\t<select id=\"admin1\" name=\"admin1\" class=\"form-control\" "
                          "size=\"1\">"_s,
                          u"\t\t\t<option value=\""_s +
                              HtmlTools::EncryptAddress(u"verkauf@example.com"_s, ScrambleKey()) +
                              u"\">Verkauf</option>"_s,
                          u"\t\t\t<option value=\""_s +
                              HtmlTools::EncryptAddress(u"info@example.com"_s, ScrambleKey()) +
                              u"\">Info</option>"_s,
                          u"\t\t</select> danach"_s}));
        // The same list under Admin1 keeps plain addresses even with scrambling on, so the name
        // match is case-sensitive. Size 3 passes through unchanged.
        QTest::newRow("recipient name compared exactly")
            << FieldPtr(dropdown(u"Admin1"_s, u"3"_s, recipients)) << true
            << row(u"Admin1"_s, u"Auswahl"_s,
                   lines({u"\t\t<select id=\"Admin1\" name=\"Admin1\" class=\"form-control\" "
                          "size=\"3\">"_s,
                          u"\t\t\t<option value=\"verkauf@example.com\">Verkauf</option>"_s,
                          u"\t\t\t<option value=\"info@example.com\">Info</option>"_s,
                          u"\t\t</select> danach"_s}));

        const QString upload = u"\t\t<input id=\"datei\" name=\"datei\" "
                               "class=\"input-file form-control\" type=\"file\">"_s;
        // The upload input carries no value, and the after-text becomes a help block on the next
        // line.
        QTest::newRow("file upload with after-text")
            << FieldPtr(fileUpload(u"(PDF)"_s)) << false
            << row(u"datei"_s, u"Anhang"_s,
                   lines({upload, u"<p class=\"help-block\">(PDF)</p>"_s}));
        QTest::newRow("file upload without after-text")
            << FieldPtr(fileUpload({})) << false << row(u"datei"_s, u"Anhang"_s, lines({upload}));

        // Intermediate text has no control, so its label is empty and has no for. The cell gets
        // the extra class zwtext and holds the bold text.
        QTest::newRow("intermediate text")
            << FieldPtr(text()) << false
            << lines({u"<div class=\"row\">"_s, u"\t<div class=\"col-md-2\">"_s,
                      u"\t\t<label class=\"control-label\"></label>"_s, u"\t</div>"_s,
                      u"\t<div class=\"col-md-10 zwtext\">"_s, u"\t\t<b>Lieferung</b>"_s,
                      u"\t</div>"_s, u"</div>"_s});
    }
    void fieldHtml()
    {
        QFETCH(FieldPtr, field);
        QFETCH(bool, cryptAddr);
        QFETCH(QString, expected);
        // The page's field class varies below, but nothing else in the settings changes between
        // the two calls.
        const FormSettings settings = layoutSettings(LayoutBootstrap, cryptAddr);
        // The page's field class means nothing to this layout.
        QCOMPARE(FieldHtml::GetFieldHtml(*field, settings, false), expected);
        // Both calls must give the same markup for every row.
        QCOMPARE(FieldHtml::GetFieldHtml(*field, settings, true), expected);
    }

    // The same scripts in both layouts: what the customer is told and what
    // the cookies remember must not depend on the look.
    void scriptsAreTheStandardLayouts_data()
    {
        QTest::addColumn<FieldPtr>("field");
        QTest::addColumn<bool>("hasCheck");
        QTest::addColumn<bool>("hasCookies");

        // The flags say only whether a check script and the cookie scripts exist at all; their
        // content is checked solely by comparing the two layouts.
        QTest::newRow("single-line") << FieldPtr(singleLine(u"x"_s, false, u"5"_s)) << true << true;
        // Its check ignores the check type; the single-line one would not.
        QTest::newRow("calendar") << FieldPtr(calendar({})) << true << true;
        QTest::newRow("password") << FieldPtr(password(false)) << true << true;
        QTest::newRow("multi-line") << FieldPtr(multiLine({}, false, u"5"_s)) << true << true;
        QTest::newRow("checkbox") << FieldPtr(checkbox()) << true << true;
        QTest::newRow("checkbox list entry")
            << FieldPtr(entry(u"news"_s, u"Newsletter"_s, true, true)) << true << true;
        QTest::newRow("checkbox list mandatory") << FieldPtr(checkboxList(true)) << true << true;
        QTest::newRow("checkbox list with a mandatory entry")
            << FieldPtr(checkboxList(false)) << true << true;
        QTest::newRow("radio") << FieldPtr(radio(u"a#b"_s, false, {})) << true << true;
        QTest::newRow("dropdown") << FieldPtr(dropdown(u"wahl"_s, u"1"_s, u"a#b"_s)) << true
                                  << true;
        // A file upload has a check but nothing for cookies to remember, and intermediate text has
        // neither.
        QTest::newRow("file upload") << FieldPtr(fileUpload({})) << true << false;
        QTest::newRow("intermediate text") << FieldPtr(text()) << false << false;
    }
    void scriptsAreTheStandardLayouts()
    {
        QFETCH(FieldPtr, field);
        QFETCH(bool, hasCheck);
        QFETCH(bool, hasCookies);
        const FormSettings bootstrap = layoutSettings(LayoutBootstrap);
        const FormSettings standard = layoutSettings(LayoutStandard);

        // Each script is built once for Bootstrap and then compared with the standard layout's
        // version before its emptiness is checked.
        const QString check = FieldHtml::GetCheckScript(*field, bootstrap);
        QCOMPARE(check, FieldHtml::GetCheckScript(*field, standard));
        QCOMPARE(check.isEmpty(), !hasCheck);
        const QString load = FieldHtml::GetCookieLoadScript(*field, bootstrap);
        QCOMPARE(load, FieldHtml::GetCookieLoadScript(*field, standard));
        QCOMPARE(load.isEmpty(), !hasCookies);
        const QString save = FieldHtml::GetCookieSaveScript(*field, bootstrap);
        QCOMPARE(save, FieldHtml::GetCookieSaveScript(*field, standard));
        QCOMPARE(save.isEmpty(), !hasCookies);
    }

    void factory_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<FieldPtr>("field");
        QTest::addColumn<QString>("generator");

        // Row names join the kind number with the expected class's typeid name, or "mismatched"
        // when none is expected. typeid names differ between compilers but stay fixed within one
        // build, which is all the comparison needs.
        const auto add = [](FieldKind kind, const FieldPtr& field, const char* generator) {
            QTest::addRow("%d %s", int(kind), *generator ? generator : "mismatched")
                << int(kind) << field << QString::fromLatin1(generator);
        };
        add(FieldKind::SingleLine, singleLine({}, false, {}), typeid(TBootstrapSingleLine).name());
        add(FieldKind::Password, password(false), typeid(TBootstrapPassword).name());
        add(FieldKind::DropDown, dropdown(u"w"_s, u"1"_s, {}), typeid(TBootstrapDropdown).name());
        add(FieldKind::CheckBox, checkbox(), typeid(TBootstrapCheckbox).name());
        add(FieldKind::Radio, radio({}, false, {}), typeid(TBootstrapRadio).name());
        add(FieldKind::MultiLine, multiLine({}, false, {}), typeid(TBootstrapMultiLine).name());
        add(FieldKind::IntermediateText, text(), typeid(TBootstrapText).name());
        add(FieldKind::Calendar, calendar({}), typeid(TBootstrapCalendar).name());
        add(FieldKind::File, fileUpload({}), typeid(TBootstrapFileUpload).name());
        add(FieldKind::CheckBoxList, checkboxList(false), typeid(TBootstrapCheckboxList).name());
        // A list entry gets its own simple-checkbox generator, separate from the list generator.
        add(FieldKind::CheckBoxListEntry, entry(u"e"_s, {}, false, false),
            typeid(TBootstrapSimpleCheckbox).name());
        // Kind and field disagree here: a single-line field asked for as a calendar or a password
        // must yield no generator.
        add(FieldKind::Calendar, singleLine({}, false, {}), "");
        add(FieldKind::Password, singleLine({}, false, {}), "");
    }
    void factory()
    {
        QFETCH(int, kind);
        QFETCH(FieldPtr, field);
        QFETCH(QString, generator);
        const FormSettings settings = layoutSettings(LayoutBootstrap);
        // The kind is passed apart from the field, which is what lets the mismatched rows be
        // tested.
        const auto created = TFormFieldGeneratorFactory::CreateGenerator(
            FieldKind(kind), LayoutBootstrap, *field, settings);
        // An empty expected name marks a mismatched row, where the factory must return nothing.
        if (generator.isEmpty()) {
            QVERIFY(!created);
            return;
        }
        QVERIFY(created);
        // typeid on the dereferenced result gives the generator's concrete class, not the
        // pointer's declared type, so the expected subclass name is checked.
        QCOMPARE(QString::fromLatin1(typeid(*created).name()), generator);
    }
};

// Runs the tests without a GUI application. The moc include supplies the Q_OBJECT code for a class
// declared in a .cpp file.
QTEST_GUILESS_MAIN(TestBootstrapGenerators)
#include "tst_bootstrapgenerators.moc"
