/*
 * Checks that the field generators turn each kind of form field into the exact HTML row,
 * input-check script, cookie load and save scripts and character-counter script. Data slots build
 * fields with the fixture helpers and assemble the expected text from the small builders in the
 * anonymous namespace. The test slots then compare it character by character with what the
 * FieldHtml entry points or a generator returns. Expected UI texts are looked up through the same
 * language settings the generators use, so they follow the language setting. initTestCase must
 * pass first, because many rows assume the default language and the default scramble key. Later
 * slots cover escaping of owner-typed values, address scrambling, the factory's choice of
 * generator class by kind code and layout, and a list with thousands of entries.
 */
#include "common/htmltools.h"
#include "common/platform.h"
#include "export/generatorfactory.h"
#include "export/standardgenerators.h"
#include "exportfixtures.h"
#include "model/choicefields.h"
#include "model/textfields.h"
#include "project/formsettings.h"
#include "project/langtext.h"
#include "project/programsettings.h"
#include "project/scramblekey.h"
#include "testsupport.h"

#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <typeinfo>

using namespace Qt::StringLiterals;
using namespace FieldFixtures;

namespace {

// The UI text that the generators look up, from lang.ini in the program
// directory for the language of the settings file.
QString ui(const QString& key)
{
    // Asks the settings singleton for the language on every call. An expected string built after
    // the settings file changes therefore uses the new language, which
    // uiTextsFollowLanguageSetting relies on.
    return GetLangText(TProgramSettings::GetInstance().GetLanguage(), key);
}

// Shared start of every caption cell. The comparisons are exact, so the two spaces between the
// align and valign attributes must stay as they are.
const QString rowHeadStart = u"<tr><td align=\"right\"  valign=\"top\" class=\"my\" nowrap>"_s;

// The caption cell labels the control `id`.
QString rowHead(const QString& label, const QString& id)
{
    // For example, rowHead("Ihr Name", "kunde") gives the start, then <label for="kunde">Ihr
    // Name</label></td>, CRLF, <td class="my"> and a final CRLF. The control markup follows
    // directly after it.
    return rowHeadStart + u"<label for=\""_s + id + u"\">"_s + label +
           u"</label></td>\r\n<td class=\"my\">\r\n"_s;
}

// The caption of a group of buttons or boxes names the group.
QString groupHead(const QString& label, const QString& id, const QString& role,
                  const QString& required = {})
{
    // The caption is a span with the id "<id>-caption", which the div's aria-labelledby points
    // back to. A required mark is placed inside the span after the label. aria-required is added
    // only when the mark is non-empty and the role is radiogroup, so a mandatory checkbox group
    // shows the star but its div carries no aria-required.
    return rowHeadStart + u"<span id=\""_s + id + u"-caption\">"_s + label + required +
           u"</span></td>\r\n<td class=\"my\"><div role=\""_s + role +
           u"\" aria-labelledby=\""_s + id + u"-caption\""_s +
           (required.isEmpty() || role != u"radiogroup"_s ? QString()
                                                            : u" aria-required=\"true\""_s) +
           u">\r\n"_s;
}

// The star is marked aria-hidden, so assistive technology does not read it; the inputs of
// mandatory fields carry aria-required instead, as the mandatory rows show.
const QString requiredMark = u" <span class=\"ordivo-pflicht\" aria-hidden=\"true\">*</span>"_s;

// Parameters are captured by copy ([=]), so the lambda keeps its own copies while it fills the new
// field. The rows show that mindestLaenge only shows up in the output when pflichttyp is
// RequiredMinLength.
std::shared_ptr<TEinzField> singleLine(int pflichttyp = RequiredEntered, int mindestLaenge = 0)
{
    return make<TEinzField>([=](TEinzField& f) {
        f.name = u"kunde"_s;
        f.beschriftung = u"Ihr Name"_s;
        f.beschriftungnach = u"(Pflicht)"_s;
        f.vorgabewert = u"Max"_s;
        f.groesse = u"15"_s;
        f.maxLaenge = u"40"_s;
        f.pflichttyp = pflichttyp;
        f.mindestLaenge = mindestLaenge;
    });
}

// The rows show these effects: an empty maxLaenge drops the onkeyup handler and the counter
// script, vorgabeloeschen moves the default text into a placeholder, and zeichenAnzeige adds the
// read-only counter box labelled with zeichenAnzeigeText.
std::shared_ptr<TMehrzField> multiLine(const QString& maxLaenge, bool vorgabeloeschen,
                                       bool zeichenAnzeige)
{
    return make<TMehrzField>([=](TMehrzField& f) {
        f.name = u"text"_s;
        f.beschriftung = u"Nachricht"_s;
        f.beschriftungnach = u"(kurz)"_s;
        f.vorgabewert = u"Ihr Text"_s;
        f.maxLaenge = maxLaenge;
        f.vorgabeloeschen = vorgabeloeschen;
        f.hoehe = u"5"_s;
        f.breite = u"40"_s;
        f.zeichenAnzeige = zeichenAnzeige;
        f.zeichenAnzeigeText = u"Zeichen übrig"_s;
    });
}

// The line that shows a failed check's message (a script expression).
QString report(const QString& name, const QString& message, const QString& indent = {})
{
    // The message is pasted in as a script expression, not a string. Callers that want literal
    // text add the double quotes themselves, and emptyOrWrong passes a ternary expression here
    // instead.
    return indent + u"alert(ordivoMelde(document.ZQFORM."_s + name + u", "_s + message + u"));"_s;
}

// The check of the text kinds after the condition line.
QString textCheckBody(const QString& name, const QString& alert)
{
    // Each item passed to lines() ends in CRLF; the hand-written expected rows that match lines()
    // output show this. After the alert, the field gets focus and the handler returns false, so
    // the form is not sent.
    return lines({report(name, u'"' + alert + u'"'), u"document.ZQFORM."_s + name + u".focus();"_s,
                  u"return false;"_s, u"}"_s});
}

QString standardTextMessage(const QString& label)
{
    // The two UI texts and the label are joined by single spaces. An empty label therefore leaves
    // two spaces in a row, which the "empty label" row expects.
    return ui(u"txtCalender3"_s) + u' ' + label + u' ' + ui(u"txtCalender4"_s);
}

QString checkboxCheck(const QString& name, const QString& alert)
{
    // Checkbox checks use their own spacing: two spaces before "==" and indented body lines.
    // Because the comparison is exact, this layout is part of the expected result.
    return lines({u"if(document.ZQFORM."_s + name + u".checked  == false)"_s, u"    {"_s,
                  report(name, u'"' + alert + u'"'),
                  u"     document.ZQFORM."_s + name + u".focus();"_s, u"     return false;"_s,
                  u"    }"_s});
}

QString checkboxMessage(const QString& label)
{
    // Standard message for an unticked mandatory checkbox: two UI texts around the label, in the
    // same way as standardTextMessage.
    return ui(u"txtCheckbox1"_s) + u' ' + label + u' ' + ui(u"txtCheckbox2"_s);
}

QString valueCookieLoad(const QString& name)
{
    // Value-type fields restore their value from a cookie that has the field's name. Each block
    // ends with a blank line, so consecutive fields stay separated.
    return u"   document.ZQFORM."_s + name + u".value = GetCookie(\""_s + name + u"\");\r\n\r\n"_s;
}

QString valueCookieSave(const QString& name)
{
    // Builds a "name=value" cookie from the escaped current value in a variable named
    // cookie_<name>, then stores it through document.cookie. A blank line closes the block.
    return u"   cookie_"_s + name + u" = '"_s + name + u"=' + escape(document.ZQFORM."_s + name +
           u".value);\r\n   document.cookie = cookie_"_s + name + u";\r\n\r\n"_s;
}

QString checkboxCookieLoad(const QString& name)
{
    // Only the stored string 'true' ticks the box. Any other cookie value leaves the box as the
    // page rendered it.
    return u"   if (GetCookie(\""_s + name + u"\") == 'true') document.ZQFORM."_s + name +
           u".checked  = true;\r\n\r\n"_s;
}

QString checkboxCookieSave(const QString& name)
{
    // Both states are written, so unticking a box is remembered too. The CRLF added after lines()
    // gives the same closing blank line as the value cookie blocks.
    return lines({u"   if (document.ZQFORM."_s + name + u".checked) cookie_"_s + name + u" = '"_s +
                      name + u"=true';"_s,
                  u"   else cookie_"_s + name + u" = '"_s + name + u"=false';"_s,
                  u"   document.cookie = cookie_"_s + name + u";"_s}) +
           u"\r\n"_s;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first. Each
// xxx_data slot supplies the rows that the slot of the same name without the suffix runs once per
// row.
class TestFieldGenerators : public QObject
{
    Q_OBJECT

private:
    // The settings object writes its file at creation: never the user's.
    TemporaryConfigDir m_config;

    // The slots that rewrite the settings file use this path, so they edit exactly the file the
    // singleton reads back.
    QString settingsFile() const { return TProgramSettings::GetInstance().GetFileName(); }

private slots:
    void initTestCase()
    {
        // A wrong starting language or key would make almost every later row fail. Checking both
        // here reports that cause once, before any row depends on it.
        QCOMPARE(TProgramSettings::GetInstance().GetLanguage(), TZqPlatform::DefaultLanguage());
        // Scrambled values below use the default key.
        QCOMPARE(ScrambleKey(), DefaultScrambleKey);
    }
    void uiTextsComeFromProgramDir()
    {
        // Compares the "Deutsch" entries of the shipped lang.ini with what UiText returns for
        // every key the expectations use. If a key were missing or empty, expected strings built
        // with ui() could match the generator output for the wrong reason.
        const LangFile shipped = LangFile::load(TZqPlatform::GetProgramFile(u"lang.ini"_s));
        for (const QString& key :
             {u"txtCalender3"_s, u"txtCalender4"_s, u"txtCheckbox1"_s, u"txtCheckbox2"_s,
              u"txtCheckboxList0"_s, u"txtCheckboxList1"_s, u"txtRadioButtons0"_s}) {
            // find gives an empty optional when the section or the key is absent. The key name is
            // printed when that happens.
            const std::optional<QString> expected = shipped.find(u"Deutsch"_s, key);
            QVERIFY2(expected.has_value(), qPrintable(key));
            QVERIFY(!expected->isEmpty());
            QCOMPARE(UiText(key), *expected);
        }
    }

    void uiTextsFollowLanguageSetting()
    {
        // Keeps the original bytes of the settings file. The scope guard writes them back when the
        // slot ends, even when a failed QCOMPARE returns early, so later slots start again with
        // the default language.
        const QByteArray original = readFile(settingsFile());
        const auto restore = qScopeGuard([&] { QVERIFY(writeFile(settingsFile(), original)); });

        // A language lang.ini does not have: every named text is "error".
        QVERIFY(writeFile(settingsFile(), "[Language]\nlang=Nowhere\n"));
        // Both UI texts around the label come back as "error", so the whole alert reads "error Ihr
        // Name error".
        QCOMPARE(FieldHtml::GetCheckScript(*singleLine(), layoutSettings(LayoutStandard)),
                 lines({u"if(document.ZQFORM.kunde.value.trim() == \"\")  {"_s}) +
                     textCheckBody(u"kunde"_s, u"error Ihr Name error"_s));

        // Same size, later time stamp: the language is read again.
        QVERIFY(writeFile(settingsFile(), "[Language]\nlang=Deutsch\n"));
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Moves the modification time 60 seconds ahead. The rewrite then carries a later stamp
        // than the previous state, even when it happens within the same second.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                 QFileDevice::FileModificationTime));
        file.close();
        // Reading the language again after the stamp moved shows that the rewritten file was
        // picked up.
        QCOMPARE(TProgramSettings::GetInstance().GetLanguage(), u"Deutsch"_s);
        QVERIFY(writeFile(settingsFile(), "[Language]\nlang=Deutsc_\n"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // 120 seconds is later than the previous 60, so the second same-size rewrite also carries
        // a newer stamp than the one already seen.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(120),
                                 QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(TProgramSettings::GetInstance().GetLanguage(), u"Deutsc_"_s);
    }

    // Each row gives a field, the useFieldClass switch, the address-scrambling switch and the
    // complete expected HTML for that field in the standard layout.
    void fieldHtml_data()
    {
        QTest::addColumn<FieldPtr>("field");
        QTest::addColumn<bool>("useFieldClass");
        QTest::addColumn<bool>("cryptAddr");
        QTest::addColumn<QString>("expected");

        const QString singleRow = rowHead(u"Ihr Name"_s, u"kunde"_s);
        // The default value goes into value="…". The after-text follows the input after one space,
        // still inside the control cell.
        QTest::newRow("single-line value")
            << FieldPtr(singleLine()) << false << false
            << singleRow + u"<input type=\"text\" name=\"kunde\" id=\"kunde\" "
                           "value=\"Max\" size=\"15\" maxlength=\"40\"> "
                           "(Pflicht)</td></tr>\r\n"_s;
        // vorgabeloeschen turns value= into placeholder=. With useFieldClass, class="field" comes
        // last among the attributes.
        auto placeholder = singleLine();
        placeholder->vorgabeloeschen = true;
        QTest::newRow("single-line placeholder, field class")
            << FieldPtr(placeholder) << true << false
            << singleRow + u"<input type=\"text\" name=\"kunde\" id=\"kunde\" placeholder=\"Max\" "
                           "size=\"15\" maxlength=\"40\" class=\"field\"> (Pflicht)</td></tr>\r\n"_s;
        // A mandatory field gets the required mark in its caption and aria-required on the input.
        // The name "email" also brings autocomplete="email". The order is aria-required, then
        // autocomplete, then value.
        auto mandatoryEmail = singleLine(RequiredEMail);
        mandatoryEmail->name = u"email"_s;
        mandatoryEmail->pflicht = true;
        QTest::newRow("single-line mandatory, known name")
            << FieldPtr(mandatoryEmail) << false << false
            << rowHead(u"Ihr Name"_s + requiredMark, u"email"_s) +
                   u"<input type=\"text\" name=\"email\" id=\"email\" aria-required=\"true\" "
                   "autocomplete=\"email\" value=\"Max\" size=\"15\" maxlength=\"40\"> "
                   "(Pflicht)</td></tr>\r\n"_s;
        // HTML allows no empty size or maxlength.
        auto unlimited = singleLine();
        // With maxLaenge cleared, the maxlength attribute is left out entirely rather than printed
        // empty.
        unlimited->maxLaenge.clear();
        QTest::newRow("single-line without a maximum length")
            << FieldPtr(unlimited) << false << false
            << singleRow + u"<input type=\"text\" name=\"kunde\" id=\"kunde\" "
                           "value=\"Max\" size=\"15\"> (Pflicht)</td></tr>\r\n"_s;
        // A default field keeps empty name, id and value attributes, but size and maxlength
        // disappear. The space before </td> stays even though there is no after-text.
        QTest::newRow("single-line all empty")
            << FieldPtr(std::make_shared<TEinzField>()) << false << false
            << rowHead({}, {}) +
                   u"<input type=\"text\" name=\"\" id=\"\" value=\"\"> </td></tr>\r\n"_s;

        // The callback is named after the field ("termin"). It writes the chosen date into the
        // field, closes the calendar and puts the focus back. The year range given to DynCal is
        // fixed by the expected text.
        const QString picker = lines({
            u"\t<script language=\"JavaScript\" type=\"text/javascript\">"_s,
            u"    <!--"_s,
            u"\t    function termin_Callback(date, month, year) {"_s,
            u"\t        document.forms['ZQFORM'].termin.value = formatDate(date, month, year);"_s,
            u"\t        termin_Cal.toggleCal();"_s,
            u"\t        document.forms['ZQFORM'].termin.focus();"_s,
            u"\t    }"_s,
            u"     termin_Cal = new DynCal('termin_Cal', 'termin_Callback',2024,2030);"_s,
            u"   //-->"_s,
            u"   </script>"_s,
        });
        // The picker script sits between the input and the date-format hint. A CRLF ends the hint
        // before the cell closes.
        QTest::newRow("calendar")
            << FieldPtr(calendar()) << false << false
            << rowHead(u"Datum"_s, u"termin"_s) +
                   u"<input type=\"text\" name=\"termin\" id=\"termin\" value=\"heute\" size=\"10\" "
                   "maxlength=\"10\"> "_s +
                   picker + u"TT.MM.JJJJ\r\n</td></tr>\r\n"_s;
        // The calendar handles the placeholder and the field class the same way as the single-line
        // field.
        auto calendarPlaceholder = calendar();
        calendarPlaceholder->vorgabeloeschen = true;
        QTest::newRow("calendar placeholder, field class")
            << FieldPtr(calendarPlaceholder) << true << false
            << rowHead(u"Datum"_s, u"termin"_s) +
                   u"<input type=\"text\" name=\"termin\" id=\"termin\" placeholder=\"heute\" size=\"10\" "
                   "maxlength=\"10\" class=\"field\"> "_s +
                   picker + u"TT.MM.JJJJ\r\n</td></tr>\r\n"_s;

        // The after-text "geheim" is printed exactly as stored, so the parentheses in other rows
        // come from the fixture data and are not added by the generator.
        QTest::newRow("password") << FieldPtr(password()) << false << false
                                  << rowHead(u"Kennwort"_s, u"pw"_s) +
                                         u"<input type=\"password\" name=\"pw\" id=\"pw\" value=\"x\" "
                                         "size=\"12\" maxlength=\"20\"> geheim</td></tr>\r\n"_s;
        auto passwordPlaceholder = password();
        passwordPlaceholder->vorgabeloeschen = true;
        QTest::newRow("password placeholder, field class")
            << FieldPtr(passwordPlaceholder) << true << false
            << rowHead(u"Kennwort"_s, u"pw"_s) +
                   u"<input type=\"password\" name=\"pw\" id=\"pw\" placeholder=\"x\" size=\"12\" "
                   "maxlength=\"20\" class=\"field\"> geheim</td></tr>\r\n"_s;

        const QString memoRow = rowHead(u"Nachricht"_s, u"text"_s);
        // A length limit adds onkeyup="javascript:zaehle_text()", with the function named after
        // the field "text". Note the extra space before ">". The default text becomes the textarea
        // content.
        QTest::newRow("multi-line with limit")
            << FieldPtr(multiLine(u"500"_s, false, false)) << false << false
            << memoRow + u"<textarea name=\"text\" id=\"text\" cols=\"40\" rows=\"5\" "
                         "onkeyup=\"javascript:zaehle_text()\" >Ihr Text</textarea> "
                         "(kurz)</td></tr>\r\n"_s;
        // Without a limit there is no handler, and ">" directly follows the rows attribute.
        QTest::newRow("multi-line without limit")
            << FieldPtr(multiLine({}, false, false)) << false << false
            << memoRow + u"<textarea name=\"text\" id=\"text\" cols=\"40\" rows=\"5\">Ihr Text</textarea> "
                         "(kurz)</td></tr>\r\n"_s;
        // With the field class, class comes before onkeyup. The placeholder follows after two
        // spaces, and the textarea is empty. The counter box anzeige_<name> starts at the limit,
        // 500, is read-only, also gets the class, and is labelled with the counter text.
        QTest::newRow("multi-line placeholder, limit, counter, field class")
            << FieldPtr(multiLine(u"500"_s, true, true)) << true << false
            << memoRow + u"<textarea name=\"text\" id=\"text\" cols=\"40\" rows=\"5\" class=\"field\" "
                         "onkeyup=\"javascript:zaehle_text()\"  placeholder=\"Ihr Text\">"
                         "</textarea> (kurz)<br><input name=\"anzeige_text\" id=\"anzeige_text\" "
                         "type=\"text\" size=\"8\" readonly value=\"500\" class=\"field\"> "
                         "<label for=\"anzeige_text\">Zeichen übrig</label></td></tr>\r\n"_s;
        // A placeholder without a limit comes straight after the rows attribute, with one space.
        QTest::newRow("multi-line placeholder, no limit")
            << FieldPtr(multiLine({}, true, false)) << false << false
            << memoRow + u"<textarea name=\"text\" id=\"text\" cols=\"40\" rows=\"5\" "
                         "placeholder=\"Ihr Text\"></textarea> (kurz)</td></tr>\r\n"_s;
        // The counter box is still rendered without a limit, but its start value is empty because
        // there is no number to show.
        QTest::newRow("multi-line counter box without limit")
            << FieldPtr(multiLine({}, false, true)) << false << false
            << memoRow + u"<textarea name=\"text\" id=\"text\" cols=\"40\" rows=\"5\">Ihr Text</textarea> "
                         "(kurz)<br><input name=\"anzeige_text\" id=\"anzeige_text\" type=\"text\" "
                         "size=\"8\" readonly value=\"\"> <label for=\"anzeige_text\">Zeichen "
                         "übrig</label></td></tr>\r\n"_s;

        // The input type is spelled "Checkbox", and the field's default value becomes the
        // submitted value.
        QTest::newRow("checkbox") << FieldPtr(checkbox()) << false << false
                                  << rowHead(u"AGB"_s, u"agb"_s) +
                                         u"<input type=\"Checkbox\" name=\"agb\" id=\"agb\" value=\"ja\"> "
                                         "gelesen</td></tr>\r\n"_s;
        QTest::newRow("checkbox, field class")
            << FieldPtr(checkbox()) << true << false
            << rowHead(u"AGB"_s, u"agb"_s) + u"<input type=\"Checkbox\" name=\"agb\" id=\"agb\" value=\"ja\" "
                                   "class=\"field\"> gelesen</td></tr>\r\n"_s;
        // A list entry rendered by itself has no table row or caption cell: only the input, its
        // label and <br>. The mandatory entry here carries aria-required.
        QTest::newRow("checkbox list entry alone")
            << FieldPtr(entry(u"news"_s, u"Newsletter"_s, true, true)) << true << false
            << u"<input type=\"Checkbox\" name=\"news\" id=\"news\" aria-required=\"true\" "
               "value=\"x\" class=\"field\"> <label for=\"news\">Newsletter</label><br>\r\n"_s;
        // The list uses role "group". It shows the required mark but has no aria-required on the
        // div (see groupHead); each entry is rendered as in the standalone row and the div closes
        // the cell.
        QTest::newRow("checkbox list")
            << FieldPtr(checkboxList(true)) << false << false
            << groupHead(u"Infos"_s, u"liste"_s, u"group"_s, requiredMark) +
                   lines({u"<input type=\"Checkbox\" name=\"news\" id=\"news\" "
                          "aria-required=\"true\" value=\"x\"> <label "
                          "for=\"news\">Newsletter</label><br>"_s,
                          u"<input type=\"Checkbox\" name=\"katalog\" id=\"katalog\" "
                          "value=\"1\"> <label for=\"katalog\">Katalog</label><br>"_s,
                          u"</div></td></tr>"_s});
        QTest::newRow("checkbox list, field class")
            << FieldPtr(checkboxList(false)) << true << false
            << groupHead(u"Infos"_s, u"liste"_s, u"group"_s) +
                   lines({u"<input type=\"Checkbox\" name=\"news\" id=\"news\" "
                          "aria-required=\"true\" value=\"x\" class=\"field\"> <label "
                          "for=\"news\">Newsletter</label><br>"_s,
                          u"<input type=\"Checkbox\" name=\"katalog\" id=\"katalog\" "
                          "value=\"1\" class=\"field\"> <label for=\"katalog\">Katalog</label><br>"_s,
                          u"</div></td></tr>"_s});
        // A list with no entries still prints the caption and closes the div.
        QTest::newRow("empty checkbox list")
            << FieldPtr(checkboxList(true, {}, false)) << true << false
            << groupHead(u"Infos"_s, u"liste"_s, u"group"_s, requiredMark) +
                   u"</div></td></tr>\r\n"_s;

        // Button ids are the field name plus a 0-based index. Each label follows its input and
        // ends with <br>. The after-text "(eine)" comes after the closing div.
        QTest::newRow("radio")
            << FieldPtr(radio(u"rot#grün#blau"_s, false)) << false << false
            << groupHead(u"Farbe"_s, u"farbe"_s, u"radiogroup"_s) +
                   lines({u"<input type=\"radio\" name=\"farbe\" id=\"farbe0\" value=\"rot\">"
                          "<label for=\"farbe0\">rot</label><br>"_s,
                          u"<input type=\"radio\" name=\"farbe\" id=\"farbe1\" value=\"grün\">"
                          "<label for=\"farbe1\">grün</label><br>"_s,
                          u"<input type=\"radio\" name=\"farbe\" id=\"farbe2\" value=\"blau\">"
                          "<label for=\"farbe2\">blau</label><br>"_s,
                          u"</div>(eine)</td></tr>"_s});
        // In the single-line form the buttons lose their <br>, so they stand side by side.
        QTest::newRow("radio singleline, field class")
            << FieldPtr(radio(u"rot#blau"_s, true)) << true << false
            << groupHead(u"Farbe"_s, u"farbe"_s, u"radiogroup"_s) +
                   lines({u"<input type=\"radio\" name=\"farbe\" id=\"farbe0\" value=\"rot\" "
                          "class=\"field\"><label for=\"farbe0\">rot</label>"_s,
                          u"<input type=\"radio\" name=\"farbe\" id=\"farbe1\" value=\"blau\" "
                          "class=\"field\"><label for=\"farbe1\">blau</label>"_s,
                          u"</div>(eine)</td></tr>"_s});
        // Traced: "  rot #\r\n\t'a#b'##" splits into "  rot ", "\r\n\t'a#b'" and two empty pieces.
        // Leading whitespace is dropped and trailing whitespace kept, a # inside single quotes
        // does not split, and empty pieces are skipped. That leaves "rot " and "'a#b'".
        QTest::newRow("radio choices split by the felder rule")
            << FieldPtr(radio(u"  rot #\r\n\t'a#b'##"_s, false)) << false << false
            << groupHead(u"Farbe"_s, u"farbe"_s, u"radiogroup"_s) +
                   lines({u"<input type=\"radio\" name=\"farbe\" id=\"farbe0\" value=\"rot \">"
                          "<label for=\"farbe0\">rot </label><br>"_s,
                          u"<input type=\"radio\" name=\"farbe\" id=\"farbe1\" value=\"'a#b'\">"
                          "<label for=\"farbe1\">'a#b'</label><br>"_s,
                          u"</div>(eine)</td></tr>"_s});
        QTest::newRow("radio without choices")
            << FieldPtr(radio({}, false)) << false << false
            << groupHead(u"Farbe"_s, u"farbe"_s, u"radiogroup"_s) + u"</div>(eine)</td></tr>\r\n"_s;

        const QString selectRow = rowHead(u"Auswahl"_s, u"wahl"_s);
        // Traced: "Bitte wählen" has no bar, so its option has no value. "Rot|r" splits into the
        // text "Rot" and the value "r". " Grün " loses its leading blank but keeps the trailing
        // one. The first option follows <select …> directly, with no line break.
        QTest::newRow("dropdown text|value and plain entries")
            << FieldPtr(dropdown(u"wahl"_s, u"1"_s, u"Bitte wählen#Rot|r# Grün "_s)) << false
            << false
            << selectRow + u"<select name=\"wahl\" id=\"wahl\" size=\"1\">"_s +
                   lines({u"<option>Bitte wählen</option>"_s, u"<option value=\"r\">Rot</option>"_s,
                          u"<option>Grün </option>"_s}) +
                   u"</select> danach</td></tr>\r\n"_s;
        // An entry with two bars ("a|b|c") and one with empty text ("|x") are both printed whole
        // as option text, with no value. The size "5" is copied unchanged and the class follows
        // it.
        QTest::newRow("dropdown entry with two bars, field class")
            << FieldPtr(dropdown(u"wahl"_s, u"5"_s, u"a|b|c#|x"_s)) << true << false
            << selectRow + u"<select name=\"wahl\" id=\"wahl\" size=\"5\" class=\"field\">"_s +
                   lines({u"<option>a|b|c</option>"_s, u"<option>|x</option>"_s}) +
                   u"</select> danach</td></tr>\r\n"_s;
        // Traced: "Rot | r " gives the text "Rot " and the value "r ": blanks right after the bar
        // are skipped, and trailing blanks on either side stay. The size "0" is printed as given.
        QTest::newRow("dropdown value split skips blanks")
            << FieldPtr(dropdown(u"wahl"_s, u"0"_s, u"Rot | r "_s)) << false << false
            << selectRow + u"<select name=\"wahl\" id=\"wahl\" size=\"0\"><option value=\"r \">Rot "
                           "</option>\r\n</select> danach</td></tr>\r\n"_s;
        // No entries leave nothing between the select tags.
        QTest::newRow("empty dropdown")
            << FieldPtr(dropdown(u"wahl"_s, u"1"_s, {})) << false << false
            << selectRow + u"<select name=\"wahl\" id=\"wahl\" size=\"1\"></select> danach</td></tr>\r\n"_s;

        const QString recipients =
            u"Bitte wählen#Verkauf|verkauf@example.com#Info|info@example.com"_s;
        // Only entries that have a value are scrambled, each on its own with DefaultScrambleKey.
        // The prompt entry, which has no value, stays plain.
        const auto scrambledOptions = [](const QString& name) {
            return rowHead(u"Auswahl"_s, name) + u"<select name=\""_s + name + u"\" id=\""_s + name +
                   u"\" size=\"1\">"_s +
                   lines({u"<option>Bitte wählen</option>"_s,
                          u"<option value=\""_s +
                              HtmlTools::EncryptAddress(u"verkauf@example.com"_s,
                                                        DefaultScrambleKey) +
                              u"\">Verkauf</option>"_s,
                          u"<option value=\""_s +
                              HtmlTools::EncryptAddress(u"info@example.com"_s, DefaultScrambleKey) +
                              u"\">Info</option>"_s}) +
                   u"</select> danach</td></tr>\r\n"_s;
        };
        // Same markup with the addresses written out as typed.
        const auto plainOptions = [](const QString& name) {
            return rowHead(u"Auswahl"_s, name) + u"<select name=\""_s + name + u"\" id=\""_s + name +
                   u"\" size=\"1\">"_s +
                   lines({u"<option>Bitte wählen</option>"_s,
                          u"<option value=\"verkauf@example.com\">Verkauf</option>"_s,
                          u"<option value=\"info@example.com\">Info</option>"_s}) +
                   u"</select> danach</td></tr>\r\n"_s;
        };
        // The names "admin", "admin1" and "admin2", together with the cryptAddr switch, lead to
        // scrambled values.
        for (const QString& name : {u"admin"_s, u"admin1"_s, u"admin2"_s}) {
            QTest::addRow("%s scrambled", qPrintable(name))
                << FieldPtr(dropdown(name, u"1"_s, recipients)) << false << true
                << scrambledOptions(name);
        }
        // The name alone is not enough: with the scrambling switch off, the addresses stay
        // readable.
        QTest::newRow("admin without cbCryptAddr")
            << FieldPtr(dropdown(u"admin"_s, u"1"_s, recipients)) << false << false
            << plainOptions(u"admin"_s);
        // The match is exact: a capital letter, another digit or a prefix leaves the values plain,
        // even with the switch on.
        for (const QString& name : {u"Admin"_s, u"admin3"_s, u"xadmin"_s}) {
            QTest::addRow("%s not scrambled", qPrintable(name))
                << FieldPtr(dropdown(name, u"1"_s, recipients)) << false << true
                << plainOptions(name);
        }

        // The file input has no value attribute, only name, id and size.
        QTest::newRow("file upload")
            << FieldPtr(fileUpload()) << false << false
            << rowHead(u"Anhang"_s, u"datei"_s) + u"<input type=\"file\" name=\"datei\" id=\"datei\" "
                                      "size=\"30\"> (PDF)</td></tr>\r\n"_s;
        QTest::newRow("file upload, field class")
            << FieldPtr(fileUpload()) << true << false
            << rowHead(u"Anhang"_s, u"datei"_s) + u"<input type=\"file\" name=\"datei\" id=\"datei\" "
                                      "size=\"30\" class=\"field\"> (PDF)</td></tr>\r\n"_s;

        // The intermediate text fills a whole row across both columns in bold, with no caption
        // cell. The two rows below expect the same markup with and without the field class.
        const QString textRow = lines({u"<tr>"_s,
                                       u"<td colspan=\"2\" align=\"left\" height=\"40px\" "
                                       "valign=\"bottom\"><b>Lieferung</b></td>"_s,
                                       u"</tr>"_s});
        QTest::newRow("intermediate text") << FieldPtr(text()) << false << false << textRow;
        QTest::newRow("intermediate text, field class")
            << FieldPtr(text()) << true << false << textRow;
    }
    void fieldHtml()
    {
        QFETCH(FieldPtr, field);
        QFETCH(bool, useFieldClass);
        QFETCH(bool, cryptAddr);
        QFETCH(QString, expected);
        // cryptAddr reaches the generator only through the settings built here; useFieldClass is
        // passed directly.
        QCOMPARE(FieldHtml::GetFieldHtml(*field, layoutSettings(LayoutStandard, cryptAddr),
                                         useFieldClass),
                 expected);
    }

    // Each row gives the exact check script that the standard layout produces for a field. An
    // empty string means the field adds no check.
    void checkScript_data()
    {
        QTest::addColumn<FieldPtr>("field");
        QTest::addColumn<QString>("expected");

        // The single-line condition trims the value before testing for empty. Two spaces separate
        // ")" from "{".
        const QString entered = u"if(document.ZQFORM.kunde.value.trim() == \"\")  {\r\n"_s;
        const QString standardBody = textCheckBody(u"kunde"_s, standardTextMessage(u"Ihr Name"_s));
        QTest::newRow("single-line entered")
            << FieldPtr(singleLine(RequiredEntered)) << entered + standardBody;
        // RequiredNone, -1, does not switch the check off: it produces the same non-empty check as
        // RequiredEntered.
        QTest::newRow("single-line no choice (-1) like entered")
            << FieldPtr(singleLine(RequiredNone)) << entered + standardBody;
        // Unknown type codes, both above and below the known range, fall back to the non-empty
        // check.
        QTest::newRow("single-line unknown type 4 like entered")
            << FieldPtr(singleLine(4)) << entered + standardBody;
        QTest::newRow("single-line unknown type -2 like entered")
            << FieldPtr(singleLine(-2)) << entered + standardBody;
        // A filled but wrong value is told what is wrong.
        const auto emptyOrWrong = [](const QString& wrongKey, const QString& minimum = {}) {
            // The message is a script ternary: an empty value gets the standard text, and a filled
            // but wrong value gets the check's own UI text with %1 replaced by the label and %2 by
            // the minimum length.
            return lines({report(u"kunde"_s,
                                 u"document.ZQFORM.kunde.value.trim() == \"\" ? \""_s +
                                     standardTextMessage(u"Ihr Name"_s) + u"\" : \""_s +
                                     ui(wrongKey)
                                         .replace(u"%1"_s, u"Ihr Name"_s)
                                         .replace(u"%2"_s, minimum) +
                                     u'"'),
                          u"document.ZQFORM.kunde.focus();"_s, u"return false;"_s, u"}"_s});
        };
        // Only a failed match triggers the alert. An empty value also fails the match, which is
        // why the ternary message still covers the empty case.
        QTest::newRow("single-line e-mail") << FieldPtr(singleLine(RequiredEMail))
                                            << u"if(!document.ZQFORM.kunde.value.match(/"
                                               u"^[a-zA-Z0-9.!#$%&'*+\\/=?^_`{|}~-]+@"
                                               u"[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?"
                                               u"(?:\\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}"
                                               u"[a-zA-Z0-9])?)*$/))"
                                               "  {\r\n"_s +
                                                   emptyOrWrong(u"txtCheckEMail"_s);
        // A comma is turned into a dot before isNaN, so a value such as "3,5" counts as a number.
        // The empty value is tested separately.
        QTest::newRow("single-line number")
            << FieldPtr(singleLine(RequiredNumber))
            << u"if((isNaN(str_replace(\",\",\".\",document.ZQFORM.kunde.value))) || "
               "(document.ZQFORM.kunde.value == \"\"))  {\r\n"_s +
                   emptyOrWrong(u"txtCheckNumber"_s);
        // Traced: mindestLaenge 5 gives the condition length < 5 and puts "5" in place of %2 in
        // the message.
        QTest::newRow("single-line minimum length 5")
            << FieldPtr(singleLine(RequiredMinLength, 5))
            << u"if(document.ZQFORM.kunde.value.length < 5)  {\r\n"_s +
                   emptyOrWrong(u"txtCheckMinLength"_s, u"5"_s);
        // The minimum is printed as given, 0 included, so the check and its message are still
        // emitted.
        QTest::newRow("single-line minimum length 0")
            << FieldPtr(singleLine(RequiredMinLength, 0))
            << u"if(document.ZQFORM.kunde.value.length < 0)  {\r\n"_s +
                   emptyOrWrong(u"txtCheckMinLength"_s, u"0"_s);
        // The minimum length belongs to type 3 only.
        QTest::newRow("single-line entered ignores minimum length")
            << FieldPtr(singleLine(RequiredEntered, 5)) << entered + standardBody;
        // An own message replaces the whole standard text, not only the label part.
        auto ownMessage = singleLine();
        ownMessage->meldung = u"Name fehlt!"_s;
        QTest::newRow("single-line own message")
            << FieldPtr(ownMessage) << entered + textCheckBody(u"kunde"_s, u"Name fehlt!"_s);
        // With an empty label the standard message keeps both spaces around the empty slot.
        auto noLabel = singleLine();
        noLabel->beschriftung.clear();
        QTest::newRow("single-line empty label: two spaces")
            << FieldPtr(noLabel)
            << entered + textCheckBody(u"kunde"_s,
                                       ui(u"txtCalender3"_s) + u"  "_s + ui(u"txtCalender4"_s));

        // The calendar, password, multi-line and file fields test the untrimmed value for "" and
        // ignore pflichttyp.
        QTest::newRow("calendar ignores check type")
            << FieldPtr(calendar())
            << u"if(document.ZQFORM.termin.value == \"\")  {\r\n"_s +
                   textCheckBody(u"termin"_s, standardTextMessage(u"Datum"_s));
        QTest::newRow("password") << FieldPtr(password())
                                  << u"if(document.ZQFORM.pw.value == \"\")  {\r\n"_s +
                                         textCheckBody(u"pw"_s, standardTextMessage(u"Kennwort"_s));
        const QString memoCheck = u"if(document.ZQFORM.text.value == \"\")  {\r\n"_s;
        QTest::newRow("multi-line")
            << FieldPtr(multiLine(u"500"_s, true, true))
            << memoCheck + textCheckBody(u"text"_s, standardTextMessage(u"Nachricht"_s));
        auto memoMessage = multiLine({}, false, false);
        memoMessage->meldung = u"Text fehlt"_s;
        QTest::newRow("multi-line own message")
            << FieldPtr(memoMessage) << memoCheck + textCheckBody(u"text"_s, u"Text fehlt"_s);
        QTest::newRow("file upload")
            << FieldPtr(fileUpload())
            << u"if(document.ZQFORM.datei.value == \"\")  {\r\n"_s +
                   textCheckBody(u"datei"_s, standardTextMessage(u"Anhang"_s));

        // An unticked box blocks sending. The checkbox fixture's label "AGB" fills the standard
        // message.
        QTest::newRow("checkbox") << FieldPtr(checkbox())
                                  << checkboxCheck(u"agb"_s, checkboxMessage(u"AGB"_s));
        // The fixture's argument supplies the field's own message, which replaces the standard
        // one.
        QTest::newRow("checkbox own message") << FieldPtr(checkbox(u"Bitte AGB lesen"_s))
                                              << checkboxCheck(u"agb"_s, u"Bitte AGB lesen"_s);
        // The mandatory entry gets the plain checkbox check even without its list.
        QTest::newRow("checkbox list entry alone")
            << FieldPtr(entry(u"news"_s, u"Newsletter"_s, true, false))
            << checkboxCheck(u"news"_s, checkboxMessage(u"Newsletter"_s));

        // Sets Option when any button in the group is checked, and alerts only when none is.
        // Unlike the other checks, it gives no focus and returns with "(false)" in parentheses.
        const QString radioHead = lines(
            {u"var Option = false;"_s, u"for (i = 0;  i < document.ZQFORM.farbe.length;  i++)"_s,
             u"  {"_s, u"    if (document.ZQFORM.farbe[ i ].checked)"_s,
             u"        Option = true;"_s, u"  }"_s, u"  if (!Option)"_s, u"  {"_s});
        const QString radioTail = lines({u"    return (false);"_s, u"  }"_s});
        // The standard radio message is the UI text, then the label with a space on each side, so
        // a trailing blank stays inside the quotes.
        QTest::newRow("radio") << FieldPtr(radio(u"a#b"_s, false))
                               << radioHead +
                                      lines({report(u"farbe"_s, u"\""_s +
                                                                       ui(u"txtRadioButtons0"_s) +
                                                                       u" Farbe \""_s)}) +
                                      radioTail;
        // The own message replaces the whole standard text.
        QTest::newRow("radio own message")
            << FieldPtr(radio(u"a#b"_s, true, u"(eine)"_s, u"Farbe?"_s))
            << radioHead + lines({report(u"farbe"_s, u"\"Farbe?\""_s)}) + radioTail;

        // The alert fires while selectedIndex is below the minimum given here.
        const auto dropdownCheck = [](const QString& minimum, const QString& alert) {
            return lines({u"if (document.ZQFORM.wahl.selectedIndex < "_s + minimum + u")"_s, u"{"_s,
                          report(u"wahl"_s, u'"' + alert + u'"'), u"document.ZQFORM.wahl.focus();"_s,
                          u"return (false);"_s, u"}"_s});
        };
        // The expected standard dropdown message is a fixed text with the label inserted, not a
        // ui() lookup.
        const QString dropdownMessage = u"Bitte wählen Sie etwas im Feld Auswahl aus!"_s;
        // Only the size strings "0" and "1" count as a drop-down, and they require index 1 or
        // more, so the first entry counts as no choice. "5", "01" and the empty size give minimum
        // 0, even though "01" means 1 as a number.
        QTest::newRow("dropdown size 0") << FieldPtr(dropdown(u"wahl"_s, u"0"_s, u"a#b"_s))
                                         << dropdownCheck(u"1"_s, dropdownMessage);
        QTest::newRow("dropdown size 1") << FieldPtr(dropdown(u"wahl"_s, u"1"_s, u"a#b"_s))
                                         << dropdownCheck(u"1"_s, dropdownMessage);
        QTest::newRow("list box size 5") << FieldPtr(dropdown(u"wahl"_s, u"5"_s, u"a#b"_s))
                                         << dropdownCheck(u"0"_s, dropdownMessage);
        QTest::newRow("list box size 01") << FieldPtr(dropdown(u"wahl"_s, u"01"_s, u"a#b"_s))
                                          << dropdownCheck(u"0"_s, dropdownMessage);
        QTest::newRow("list box size empty") << FieldPtr(dropdown(u"wahl"_s, {}, u"a#b"_s))
                                             << dropdownCheck(u"0"_s, dropdownMessage);
        QTest::newRow("dropdown own message")
            << FieldPtr(dropdown(u"wahl"_s, u"1"_s, u"a#b"_s, u"Wählen!"_s))
            << dropdownCheck(u"1"_s, u"Wählen!"_s);

        // The check that the mandatory entry "news" adds on its own, with or without a list check.
        const QString newsCheck = checkboxCheck(u"news"_s, checkboxMessage(u"Newsletter"_s));
        // The group block sets $check when any entry is ticked and alerts when none is. With no
        // entries there are no if lines and the alert names null instead of the first entry. A
        // blank line ends the block.
        const auto groupCheck = [](const QString& message, bool withEntries) {
            const QString first = withEntries ? u"document.ZQFORM.news"_s : u"null"_s;
            QString group = lines({u"{"_s, u"\t  $check = false;"_s});
            if (withEntries)
                group += lines({u"\tif (document.ZQFORM.news.checked) $check = true;"_s,
                                u"\tif (document.ZQFORM.katalog.checked) $check = true;"_s});
            return group + lines({u"\tif ($check==false)"_s, u"\t{"_s,
                                  u"\t\talert(ordivoMelde("_s + first + u", \""_s + message +
                                      u"\"));"_s,
                                  u"\t\treturn false;"_s,
                                  u"\t}"_s, u"}"_s, QString()});
        };
        // The list label sits inside escaped double quotes, because the whole message is itself a
        // quoted script string.
        const QString listMessage =
            ui(u"txtCheckboxList0"_s) + u" \\\"Infos\\\" "_s + ui(u"txtCheckboxList1"_s);
        // The group check comes first, then the check of each mandatory entry.
        QTest::newRow("checkbox list mandatory")
            << FieldPtr(checkboxList(true)) << groupCheck(listMessage, true) + newsCheck;
        QTest::newRow("checkbox list mandatory, own message")
            << FieldPtr(checkboxList(true, u"Eine wählen"_s))
            << groupCheck(u"Eine wählen"_s, true) + newsCheck;
        // Without the list's own mandatory flag, only the checks of the mandatory entries remain.
        QTest::newRow("checkbox list not mandatory, one mandatory entry")
            << FieldPtr(checkboxList(false)) << newsCheck;
        // A mandatory list with no entries keeps a group check with no if lines. $check therefore
        // stays false and the alert always fires.
        QTest::newRow("empty checkbox list mandatory")
            << FieldPtr(checkboxList(true, {}, false)) << groupCheck(listMessage, false);
        // Neither the list nor any entry asks for a check, so the result is empty.
        QTest::newRow("empty checkbox list")
            << FieldPtr(checkboxList(false, {}, false)) << QString();

        QTest::newRow("intermediate text") << FieldPtr(text()) << QString();
    }
    void checkScript()
    {
        QFETCH(FieldPtr, field);
        QFETCH(QString, expected);
        QCOMPARE(FieldHtml::GetCheckScript(*field, layoutSettings(LayoutStandard)), expected);
    }

    // A value with quotes, "&", "<" and "</script>" in every place a field
    // puts one: escaped for a script string or an attribute, as typed in
    // page text. `piece` must stand in the field's markup (html) or check.
    void ownerValuesEscapedForTheirPlace_data()
    {
        // Each row gives a field, a layout code, the html switch (markup or check script) and a
        // piece of text that must appear in the result.
        QTest::addColumn<FieldPtr>("field");
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("piece");
        // A value with double and single quotes, an ampersand and a closing script tag.
        const QString awkward = u"Herr \"X\" & Co's </script>"_s;
        // In a script string, quotes and apostrophes get a backslash and "</" becomes "<\/". The
        // "</script>" in a value then cannot end the surrounding script element. The & stays as it
        // is.
        const QString inScript = u"Herr \\\"X\\\" & Co\\'s <\\/script>"_s;
        // In an attribute, " becomes &quot;, & becomes &amp; and < becomes &lt;; the apostrophe
        // and > stay unchanged.
        const QString inAttribute = u"Herr &quot;X&quot; &amp; Co's &lt;/script>"_s;
        // Captures awkward by reference. That works because make runs the lambda while the data
        // slot is still running. pflicht is set, so the caption also gets the required mark.
        const auto single = [&](bool withMessage) {
            return make<TEinzField>([&](TEinzField& f) {
                f.name = u"kunde"_s;
                f.beschriftung = awkward;
                f.vorgabewert = awkward;
                f.pflicht = true;
                if (withMessage)
                    f.meldung = awkward + u"\r\nZeile 2"_s;
            });
        };
        // Both layouts must escape the same way, so each row is added once per layout, with the
        // layout name in the row title.
        for (const int layout : {int(LayoutStandard), int(LayoutBootstrap)}) {
            const char* name = layout == LayoutStandard ? "standard" : "bootstrap";
            QTest::addRow("%s: label in the standard message", name)
                << FieldPtr(single(false)) << layout << false
                << u", \""_s + standardTextMessage(inScript) + u"\"));"_s;
            // A real CRLF in an own message becomes the escape sequence \r\n inside the script
            // string.
            QTest::addRow("%s: own message with a line break", name)
                << FieldPtr(single(true)) << layout << false
                << u", \""_s + inScript + u"\\r\\nZeile 2\"));"_s;
            QTest::addRow("%s: default value", name)
                << FieldPtr(single(false)) << layout << true << u"value=\""_s + inAttribute + u'"';
            // The label is inserted as the owner typed it, markup included, and only then followed
            // by the required mark.
            QTest::addRow("%s: label stays markup", name)
                << FieldPtr(single(false)) << layout << true
                << u">"_s + awkward + requiredMark + u"</label>"_s;
            // Text between the textarea tags is escaped the same way as an attribute value.
            QTest::addRow("%s: multi-line default text", name)
                << FieldPtr(make<TMehrzField>([&](TMehrzField& f) { f.vorgabewert = awkward; }))
                << layout << true << u">"_s + inAttribute + u"</textarea>"_s;
            auto box = checkbox();
            box->vorgabewert = awkward;
            QTest::addRow("%s: checkbox value", name)
                << FieldPtr(box) << layout << true << u"value=\""_s + inAttribute + u'"';
            auto list = checkboxList(true);
            list->beschriftung = awkward;
            // The piece is the escaped label between its escaped quotes, followed by the second
            // list UI text.
            QTest::addRow("%s: checkbox list label in quotes", name)
                << FieldPtr(list) << layout << false
                << u"\\\""_s + inScript + u"\\\" "_s + ui(u"txtCheckboxList1"_s);
            // In a radio value the apostrophe stays and the double quotes become &quot;.
            QTest::addRow("%s: radio choice", name)
                << FieldPtr(radio(u"Kaffee's \"Bio\"#Tee"_s, true)) << layout << true
                << u"value=\"Kaffee's &quot;Bio&quot;\""_s;
            auto radioMessage = radio(u"a#b"_s, true, {}, awkward);
            QTest::addRow("%s: radio message", name) << FieldPtr(radioMessage) << layout << false
                                                     << u", \""_s + inScript + u"\"));"_s;
            // Traced: "A & B|x\"y" gives the text "A &amp; B" and the value "x&quot;y". Text and
            // value are each escaped in their own place.
            QTest::addRow("%s: dropdown text and value", name)
                << FieldPtr(dropdown(u"wahl"_s, u"1"_s, u"A & B|x\"y#<b>C</b>"_s)) << layout << true
                << u"<option value=\"x&quot;y\">A &amp; B</option>"_s;
            // A plain entry's markup is escaped as text: each < becomes &lt; and the > signs stay.
            QTest::addRow("%s: dropdown plain entry", name)
                << FieldPtr(dropdown(u"wahl"_s, u"1"_s, u"A|x#<b>C</b>"_s)) << layout << true
                << u"<option>&lt;b>C&lt;/b></option>"_s;
            // The label is escaped for the script string inside the fixed dropdown message.
            auto select = dropdown(u"wahl"_s, u"1"_s, u"a"_s);
            select->beschriftung = awkward;
            QTest::addRow("%s: dropdown label in the standard message", name)
                << FieldPtr(select) << layout << false
                << u", \"Bitte wählen Sie etwas im Feld "_s + inScript + u" aus!\"));"_s;
        }
    }
    void ownerValuesEscapedForTheirPlace()
    {
        QFETCH(FieldPtr, field);
        QFETCH(int, layout);
        QFETCH(bool, html);
        QFETCH(QString, piece);
        const FormSettings settings = layoutSettings(layout);
        const QString text = html ? FieldHtml::GetFieldHtml(*field, settings, false)
                                  : FieldHtml::GetCheckScript(*field, settings);
        // On failure the whole generated text is printed, so the place where the piece went
        // missing can be seen.
        QVERIFY2(text.contains(piece), qPrintable(text));
    }

    // A recipient is scrambled from the address as typed.
    void recipientListScramblesTheTypedAddress()
    {
        // The address contains quotes, angle brackets and &. All of these would change if it were
        // HTML-escaped before scrambling.
        const auto admin = dropdown(u"admin"_s, u"1"_s, u"Chef|\"Chef\" <a&b@example.com>"_s);
        // The expected value is scrambled from the raw typed string. It can only match if the
        // generator also scrambles the raw address and not an escaped form of it.
        const QString scrambled =
            HtmlTools::EncryptAddress(u"\"Chef\" <a&b@example.com>"_s, DefaultScrambleKey);
        for (const int layout : {int(LayoutStandard), int(LayoutBootstrap)})
            QVERIFY(FieldHtml::GetFieldHtml(*admin, layoutSettings(layout, true), false)
                        .contains(u"<option value=\""_s + scrambled + u"\">Chef</option>"_s));
    }

    // Each row gives the cookie load and save scripts a field produces in the standard layout. An
    // empty string means the field uses no cookie.
    void cookieScripts_data()
    {
        QTest::addColumn<FieldPtr>("field");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("save");

        QTest::newRow("single-line")
            << FieldPtr(singleLine()) << valueCookieLoad(u"kunde"_s) << valueCookieSave(u"kunde"_s);
        QTest::newRow("calendar") << FieldPtr(calendar()) << valueCookieLoad(u"termin"_s)
                                  << valueCookieSave(u"termin"_s);
        QTest::newRow("password") << FieldPtr(password()) << valueCookieLoad(u"pw"_s)
                                  << valueCookieSave(u"pw"_s);
        QTest::newRow("multi-line") << FieldPtr(multiLine(u"5"_s, false, false))
                                    << valueCookieLoad(u"text"_s) << valueCookieSave(u"text"_s);
        // A dropdown stores and restores selectedIndex rather than the chosen value.
        QTest::newRow("dropdown")
            << FieldPtr(dropdown(u"wahl"_s, u"1"_s, u"a#b"_s))
            << u"   document.ZQFORM.wahl.selectedIndex = GetCookie(\"wahl\");\r\n\r\n"_s
            << lines({u"   cookie_wahl = 'wahl=' + document.ZQFORM.wahl.selectedIndex;"_s,
                      u"   document.cookie = cookie_wahl;"_s, QString()});
        QTest::newRow("checkbox") << FieldPtr(checkbox()) << checkboxCookieLoad(u"agb"_s)
                                  << checkboxCookieSave(u"agb"_s);
        QTest::newRow("checkbox list entry alone")
            << FieldPtr(entry(u"news"_s, u"Newsletter"_s, false, false))
            << checkboxCookieLoad(u"news"_s) << checkboxCookieSave(u"news"_s);
        // A radio group stores the index of the checked button in i<name>. On load it ticks that
        // button only when the cookie is not empty.
        QTest::newRow("radio")
            << FieldPtr(radio(u"a#b"_s, false))
            << lines({u"    ifarbe = GetCookie(\"farbe\");"_s,
                      u"if (ifarbe != \"\")   document.ZQFORM.farbe[ifarbe].checked  = true;"_s,
                      QString()})
            << lines({u"    for (i = 0;  i < document.ZQFORM.farbe.length;  i++)"_s, u"\t\t{"_s,
                      u"\t\t  if (document.ZQFORM.farbe[i].checked)"_s, u"\t\t  {"_s,
                      u"\t\t      cookie_farbe = 'farbe=' + i;"_s,
                      u"\t\t      document.cookie = cookie_farbe;"_s, u"\t\t  }"_s, u"\t\t}"_s,
                      QString()});

        // Only "news" keeps its value in a cookie.
        QTest::newRow("checkbox list")
            << FieldPtr(checkboxList(false)) << checkboxCookieLoad(u"news"_s)
            << checkboxCookieSave(u"news"_s);
        // Turning on Cookie for the last entry ("katalog") adds its load and save blocks after
        // those of "news", in list order.
        auto bothCookies = checkboxList(false);
        bothCookies->items.back()->Cookie = true;
        QTest::newRow("checkbox list, two cookies")
            << FieldPtr(bothCookies)
            << checkboxCookieLoad(u"news"_s) + checkboxCookieLoad(u"katalog"_s)
            << checkboxCookieSave(u"news"_s) + checkboxCookieSave(u"katalog"_s);
        // Without entries there is nothing to store, so both scripts are empty.
        QTest::newRow("empty checkbox list")
            << FieldPtr(checkboxList(true, {}, false)) << QString() << QString();

        // File upload and intermediate text produce no cookie scripts.
        QTest::newRow("file upload") << FieldPtr(fileUpload()) << QString() << QString();
        QTest::newRow("intermediate text") << FieldPtr(text()) << QString() << QString();
    }
    void cookieScripts()
    {
        QFETCH(FieldPtr, field);
        QFETCH(QString, load);
        QFETCH(QString, save);
        const FormSettings settings = layoutSettings(LayoutStandard);
        // Load and save come from the same settings, so a row checks both halves of one field's
        // cookie handling.
        QCOMPARE(FieldHtml::GetCookieLoadScript(*field, settings), load);
        QCOMPARE(FieldHtml::GetCookieSaveScript(*field, settings), save);
    }

    void counterScript_data()
    {
        QTest::addColumn<FieldPtr>("field");
        QTest::addColumn<QString>("expected");

        // The script cuts the value at the limit, 500 here. With a counter box it also shows the
        // remaining count in anzeige_<name>, guarded by "if (anzeige)" in case the box is missing
        // from the page.
        const auto script = [](bool display) {
            QString s = lines({u"<script type=\"text/javascript\">"_s, u"<!--"_s,
                               u"function zaehle_text()"_s, u"{"_s,
                               u"\tvar feld = window.document.ZQFORM.text;"_s,
                               u"\tif (feld.value.length>500)"_s,
                               u"\t\tfeld.value = feld.value.substring(0, 500);"_s});
            if (display)
                s += lines({u"\tvar anzeige = window.document.ZQFORM.anzeige_text;"_s,
                            u"\tif (anzeige)"_s, u"\t\tanzeige.value = 500-feld.value.length;"_s});
            return s + lines({u"}"_s, u"//--></script>"_s});
        };
        QTest::newRow("limit") << FieldPtr(multiLine(u"500"_s, false, false)) << script(false);
        // This row also sets vorgabeloeschen, which does not change the script; only the counter
        // box does.
        QTest::newRow("limit and counter box")
            << FieldPtr(multiLine(u"500"_s, true, true)) << script(true);
        // Without a limit no script is produced, even when a counter box is wanted.
        QTest::newRow("no limit") << FieldPtr(multiLine({}, false, false)) << QString();
        QTest::newRow("no limit, counter box") << FieldPtr(multiLine({}, false, true)) << QString();
    }
    void counterScript()
    {
        QFETCH(FieldPtr, field);
        QFETCH(QString, expected);
        // Every row of this slot holds a TMehrzField, which the cast depends on.
        const auto& memo = static_cast<const TMehrzField&>(*field);
        QCOMPARE(FieldHtml::GetCounterScript(memo), expected);
        // The standard multi-line generator must return the same script whatever form type the
        // settings name.
        for (int layout : {LayoutStandard, LayoutBootstrap}) {
            FormSettings settings;
            settings.ComboFormType = layout;
            QCOMPARE(TStandardMultiLine(memo, settings).GetCounterScript(), expected);
        }
    }

    void factory_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<FieldPtr>("field");
        QTest::addColumn<QString>("generator");

        // The row title shows the kind number and the expected class, or "mismatched" when no
        // generator is expected. typeid names vary by compiler, but both sides of the comparison
        // come from the same build.
        const auto row = [](FieldKind kind, const FieldPtr& field, const char* generator) {
            QTest::addRow("%d %s", int(kind), *generator ? generator : "mismatched")
                << int(kind) << field << QString::fromLatin1(generator);
        };
        row(FieldKind::SingleLine, singleLine(), typeid(TStandardSingleLine).name());
        row(FieldKind::Password, password(), typeid(TStandardPassword).name());
        row(FieldKind::DropDown, dropdown(u"w"_s, u"1"_s, {}), typeid(TStandardDropdown).name());
        row(FieldKind::CheckBox, checkbox(), typeid(TStandardCheckbox).name());
        row(FieldKind::Radio, radio({}, false), typeid(TStandardRadio).name());
        row(FieldKind::MultiLine, multiLine({}, false, false), typeid(TStandardMultiLine).name());
        row(FieldKind::IntermediateText, text(), typeid(TStandardTexts).name());
        row(FieldKind::Calendar, calendar(), typeid(TStandardCalendar).name());
        row(FieldKind::File, fileUpload(), typeid(TStandardFileUpload).name());
        row(FieldKind::CheckBoxList, checkboxList(false), typeid(TStandardCheckboxList).name());
        row(FieldKind::CheckBoxListEntry, entry(u"e"_s, {}, false, false),
            typeid(TStandardSimpleCheckbox).name());
        // A kind code that does not fit the field's class gives no generator.
        row(FieldKind::Calendar, singleLine(), "");
        row(FieldKind::Radio, dropdown(u"w"_s, u"1"_s, {}), "");
        row(FieldKind::CheckBoxList, checkbox(), "");
        // Kind code 11 is not one of the codes above. The empty string means no generator is
        // expected.
        QTest::newRow("unknown kind code") << 11 << FieldPtr(singleLine()) << QString();
    }
    void factory()
    {
        QFETCH(int, kind);
        QFETCH(FieldPtr, field);
        QFETCH(QString, generator);
        const FormSettings settings = layoutSettings(LayoutStandard);
        // The kind code and the layout are passed separately from the settings; this call uses
        // LayoutStandard for both.
        const auto created = TFormFieldGeneratorFactory::CreateGenerator(
            FieldKind(kind), LayoutStandard, *field, settings);
        if (generator.isEmpty()) {
            QVERIFY(!created);
            return;
        }
        QVERIFY(created);
        // typeid on the dereferenced object gives its dynamic class, so this checks which
        // generator class was chosen, not the declared return type.
        QCOMPARE(QString::fromLatin1(typeid(*created).name()), generator);
        // A new generator has the field class switched off; callers must set useFieldClass
        // themselves.
        QVERIFY(!created->useFieldClass);

        // No generators for a layout the selector does not offer.
        for (int layout : {-1, 2})
            QVERIFY(!TFormFieldGeneratorFactory::CreateGenerator(FieldKind(kind), layout, *field,
                                                                 settings));
    }

    void fieldOperationsWithoutGenerator()
    {
        // Form type 2 is one of the layouts the factory rejects, as the factory slot checks.
        FormSettings settings = layoutSettings(LayoutStandard);
        settings.ComboFormType = 2;
        const auto field = singleLine();
        field->Cookie = true;
        // Without a generator every entry point returns an empty string, even with the field class
        // requested and Cookie set on the field.
        QCOMPARE(FieldHtml::GetFieldHtml(*field, settings, true), QString());
        QCOMPARE(FieldHtml::GetCheckScript(*field, settings), QString());
        QCOMPARE(FieldHtml::GetCookieLoadScript(*field, settings), QString());
        QCOMPARE(FieldHtml::GetCookieSaveScript(*field, settings), QString());
    }

    void bootstrapReusesStandardFragments()
    {
        // The Bootstrap generators ask a standard generator on the same field
        // for their scripts; the standard one serves whatever the form type.
        FormSettings settings;
        settings.ComboFormType = LayoutBootstrap;
        const auto field = singleLine(RequiredEMail);
        // The standard generator is built with Bootstrap settings here. It must give the same
        // results it gives under the standard layout.
        const TStandardSingleLine generator(*field, settings);
        QCOMPARE(generator.GetCheckScript(),
                 FieldHtml::GetCheckScript(*field, layoutSettings(LayoutStandard)));
        QCOMPARE(generator.GetCookieLoadScript(), valueCookieLoad(u"kunde"_s));
        QCOMPARE(generator.GetCookieSaveScript(), valueCookieSave(u"kunde"_s));
    }

    void largeCheckboxList()
    {
        // Starts from the empty mandatory list, so its group check adds one return false of its
        // own.
        auto list = checkboxList(true, {}, false);
        for (int i = 0; i < 2000; ++i)
            list->items.push_back(entry(u"e%1"_s.arg(i), u"E"_s, i % 2 == 0, i % 3 == 0));
        const FormSettings settings = layoutSettings(LayoutStandard);
        const QString html = FieldHtml::GetFieldHtml(*list, settings, false);
        QCOMPARE(html.count(u"<input type=\"Checkbox\""_s), 2000);
        const QString check = FieldHtml::GetCheckScript(*list, settings);
        QCOMPARE(check.count(u".checked) $check = true;"_s), 2000);
        // One return false comes from the group block and 1000 from the entries with their own
        // check.
        QCOMPARE(check.count(u"return false;"_s), 1 + 1000);
        QCOMPARE(FieldHtml::GetCookieSaveScript(*list, settings).count(u"document.cookie"_s), 667);
    }
};

// Runs the tests with a core application only, without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestFieldGenerators)
#include "tst_fieldgenerators.moc"
