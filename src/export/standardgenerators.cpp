/*
 * Builds the HTML, validation scripts and cookie scripts for each field type of the standard table
 * layout. Most generators wrap one project field, and their GetFieldHtml writes a two-column table
 * row: a caption cell and a control cell. GetCheckScript writes a script block that reports a
 * failure through alert(ordivoMelde(...)) and returns false. The cookie methods store the
 * control's value or index and restore it. All scripts address controls as document.ZQFORM.<name>,
 * so a field's name is also a script identifier. The shared helpers at the top size each string in
 * advance and escape texts for script strings or attributes.
 */
#include "export/standardgenerators.h"

#include "common/htmltools.h"
#include "common/textsink.h"
#include "project/formsettings.h"
#include "project/scramblekey.h"

using namespace Qt::StringLiterals;
using PageWriting::append;

namespace {

// Room for the fixed text of a fragment plus the values it repeats, so that a
// fragment is built without growing its string again and again.
QString reserved(qsizetype size)
{
    QString out;
    out.reserve(size);
    return out;
}

// The caption cell names the control `id` as its label.
void appendRowHead(QString& out, const TFormField& field, const QString& id)
{
    // The label's `for` and the id that appendControlAttributes later writes are the same `id`, so
    // the caption names the control.
    append(out, u"<tr><td align=\"right\"  valign=\"top\" class=\"my\" nowrap><label for=\"", id,
           u"\">", field.beschriftung);
    AppendRequiredMark(out, field);
    out += u"</label></td>\r\n<td class=\"my\">\r\n";
}

// A group of buttons or boxes is named by the caption cell; a fieldset would
// break the table's two columns.
void appendGroupHead(QString& out, const TFormField& field, const QString& id,
                     QStringView role)
{
    // The span gets the id `id` plus "-caption". The div is left open for AppendGroupNaming, and
    // each caller closes it with "</div>" after its entries.
    append(out, u"<tr><td align=\"right\"  valign=\"top\" class=\"my\" nowrap><span id=\"", id,
           u"-caption\">", field.beschriftung);
    AppendRequiredMark(out, field);
    out += u"</span></td>\r\n<td class=\"my\"><div";
    AppendGroupNaming(out, field, id, role);
}

// id, mandatory mark and, for a text box, the autocomplete token.
void appendControlAttributes(QString& out, const TFormField& field, const QString& id,
                             bool autocomplete = false)
{
    append(out, u" id=\"", id, u'"');
    // Only aria-required is written, not the HTML required attribute, so enforcing the field is
    // left to the check script.
    if (field.pflicht)
        out += u" aria-required=\"true\"";
    // Only appendTextInput passes true, and only for type "text". A name for which
    // AutocompleteToken returns nothing gets no attribute.
    if (autocomplete)
        if (const QString token = AutocompleteToken(field.name); !token.isEmpty())
            append(out, u" autocomplete=\"", token, u'"');
}

// HTML allows no empty size or length: a limit left unset is no attribute.
void appendNumberAttribute(QString& out, QStringView attribute, const QString& value)
{
    if (!value.isEmpty())
        append(out, u' ', attribute, u"=\"", value, u'"');
}

void appendFieldClass(QString& out, bool useFieldClass)
{
    if (useFieldClass)
        out += u" class=\"field\"";
}

// Row head and the text or password input up to and including "> ".
void appendTextInput(QString& out, QStringView type, const TFormField& field, const QString& id,
                     const QString& vorgabewert, bool vorgabeloeschen, const QString& groesse,
                     const QString& maxLaenge, bool useFieldClass)
{
    appendRowHead(out, field, id);
    append(out, u"<input type=\"", type, u"\" name=\"", field.name, u'"');
    // The comparison gives an autocomplete token to single-line inputs and never to password
    // inputs.
    appendControlAttributes(out, field, id, type == u"text");
    append(out, u' ', ValueAttribute(vorgabewert, vorgabeloeschen));
    appendNumberAttribute(out, u"size", groesse);
    appendNumberAttribute(out, u"maxlength", maxLaenge);
    appendFieldClass(out, useFieldClass);
    // Stopping after "> " lets a caller put more into the same control cell before the after-text
    // and the row's end. textInputHtml adds only those two.
    out += u"> ";
}

QString textInputHtml(QStringView type, const TFormField& field, const QString& id,
                      const QString& vorgabewert, bool vorgabeloeschen, const QString& groesse,
                      const QString& maxLaenge, bool useFieldClass)
{
    // The sizes only set the capacity. A low estimate makes the string grow; it never cuts the
    // output.
    QString out = reserved(300 + 2 * field.beschriftung.size() + 3 * field.name.size() +
                           vorgabewert.size() + field.beschriftungnach.size());
    appendTextInput(out, type, field, id, vorgabewert, vorgabeloeschen, groesse, maxLaenge,
                    useFieldClass);
    append(out, field.beschriftungnach, u"</td></tr>\r\n");
    return out;
}

// Every text in a check's alert goes through here: a quote or "</script>" in
// a label or message must not break the check function.
QString js(const QString& text)
{
    return HtmlTools::JsStringText(text);
}

// Option texts and values alike: markup cannot work inside a list, and an
// option without a value sends its text.
QString attr(const QString& text)
{
    return HtmlTools::AttributeText(text);
}

// The message of a check that failed: shown by alert() and, through the
// page's ordivoMelde(), beside the control `target`, which it marks invalid.
// `message` is a script expression.
void appendReport(QString& out, QStringView indent, QStringView target, const QString& message)
{
    // For field email this writes alert(ordivoMelde(document.ZQFORM.email, "...")); so the alert
    // shows whatever ordivoMelde returns for that control.
    append(out, indent, u"alert(ordivoMelde(", target, u", ", message, u"));\r\n");
}

QString quoted(const QString& text)
{
    // The text is escaped by js() before the quotes go around it, so the result is a complete
    // script string literal.
    return u'"' + js(text) + u'"';
}

// A UI text with "%1" standing for the field's label.
QString labelledText(const QString& key, const TFormField& field)
{
    // Every "%1" in the looked-up text is replaced. For a label "Menge" each one becomes "Menge",
    // and the label is put in as it stands.
    return UiText(key).replace(u"%1"_s, field.beschriftung);
}

// The field's own message, or the standard one made of the UI text `front`,
// the label and the UI text `back`, one space apart each. A field that is
// filled but wrong gets `wrong` in place of the standard one.
void appendAlert(QString& out, const TFormField& field, const QString& front, const QString& back,
                 const QString& wrong = {})
{
    const QString target = u"document.ZQFORM."_s + field.name;
    // A field's own meldung replaces the standard message and also the `wrong` one.
    if (!field.meldung.isEmpty()) {
        appendReport(out, {}, target, quoted(field.meldung));
        return;
    }
    QString message =
        quoted(UiText(front) + u' ' + field.beschriftung + u' ' + UiText(back));
    // With `wrong` set, the message becomes a script conditional: a value that is empty after
    // trimming shows the standard text, and anything else shows `wrong`. For email:
    // document.ZQFORM.email.value.trim() == "" ? "..." : "...".
    if (!wrong.isEmpty())
        message = target + u".value.trim() == \"\" ? "_s + message + u" : "_s + quoted(wrong);
    appendReport(out, {}, target, message);
}

// Everything of a text field's check after its condition line.
void appendTextCheckBody(QString& out, const TFormField& field, const QString& wrong = {})
{
    // The same pair of UI texts frames the label for every text-like field, whatever its type or
    // check.
    appendAlert(out, field, u"txtCalender3"_s, u"txtCalender4"_s, wrong);
    append(out, u"document.ZQFORM.", field.name, u".focus();\r\n");
    append(out, u"return false;\r\n");
    // This brace closes the block opened by the caller's condition line, so every caller must end
    // that line with "{".
    append(out, u"}\r\n");
}

QString reservedForCheck(const TFormField& field)
{
    return reserved(260 + 5 * field.name.size() + 2 * field.beschriftung.size() +
                    field.meldung.size());
}

// The check of the calendar, password, multi-line and file fields.
QString notEmptyCheck(const TFormField& field)
{
    QString out = reservedForCheck(field);
    // Unlike the default single-line check, this test does not trim, so a value made only of
    // spaces passes.
    append(out, u"if(document.ZQFORM.", field.name, u".value == \"\")  {\r\n");
    appendTextCheckBody(out, field);
    return out;
}

QString valueCookieLoad(const QString& name)
{
    QString out = reserved(64 + 2 * name.size());
    // Restores the value from the cookie that carries the field's name. The trailing blank line
    // separates fragments when they are joined.
    append(out, u"   document.ZQFORM.", name, u".value = GetCookie(\"", name, u"\");\r\n");
    out += u"\r\n";
    return out;
}

QString valueCookieSave(const QString& name)
{
    QString out = reserved(96 + 5 * name.size());
    // escape() keeps a ";" or "=" in the value from breaking the cookie string. cookie_<name> is
    // assigned without var.
    append(out, u"   cookie_", name, u" = '", name, u"=' + escape(document.ZQFORM.", name,
           u".value);\r\n");
    append(out, u"   document.cookie = cookie_", name, u";\r\n");
    out += u"\r\n";
    return out;
}

bool isRecipientList(const QString& name)
{
    // Only these three names are treated as recipient lists, and only their option values are
    // scrambled, when cbCryptAddr is set.
    return name == u"admin"_s || name == u"admin1"_s || name == u"admin2"_s;
}

// Written into the page as a script regex literal. It accepts a local part from the listed
// characters, then "@", then labels of 1 to 63 letters, digits or hyphens that neither start nor
// end with a hyphen. The labels are joined by dots, and a single label with no dot also passes.
constexpr QStringView EMAIL_PATTERN =
    uR"(/^[a-zA-Z0-9.!#$%&'*+\/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)"
    uR"((?:\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)*$/)";

} // namespace

// Single-line text

void TStandardSingleLine::AppendInput(QString& out) const
{
    appendTextInput(out, u"text", single, Id(), single.vorgabewert, single.vorgabeloeschen,
                    single.groesse, single.maxLaenge, useFieldClass);
}

QString TStandardSingleLine::GetFieldHtml() const
{
    return textInputHtml(u"text", single, Id(), single.vorgabewert, single.vorgabeloeschen,
                         single.groesse, single.maxLaenge, useFieldClass);
}

QString TStandardSingleLine::GetCheckScript() const
{
    QString out = reservedForCheck(single);
    const QString& name = single.name;
    QString wrong;
    // Each case writes only the opening condition and picks the text for a filled but wrong value.
    // The shared alert, focus and return come after the switch.
    switch (single.pflichttyp) {
    case RequiredEMail:
        // Exactly what the browser's own e-mail input accepts: addresses
        // such as "a.b+shop@example.co.uk" or "anna@example.photography" pass,
        // one without "@" or without a domain after it does not.
        append(out, u"if(!document.ZQFORM.", name, u".value.match(", EMAIL_PATTERN, u"))  {\r\n");
        wrong = labelledText(u"txtCheckEMail"_s, single);
        break;
    case RequiredNumber:
        // The comma is first replaced by a dot so that "3,5" counts as a number. The separate
        // empty test is needed because isNaN("") is false in script.
        append(out, u"if((isNaN(str_replace(\",\",\".\",document.ZQFORM.", name,
               u".value))) || (document.ZQFORM.", name, u".value == \"\"))  {\r\n");
        wrong = labelledText(u"txtCheckNumber"_s, single);
        break;
    case RequiredMinLength:
        // The length is counted without trimming. With mindestLaenge 3, "  a" passes, and with 0
        // nothing fails.
        append(out, u"if(document.ZQFORM.", name, u".value.length < ",
               QString::number(single.mindestLaenge), u")  {\r\n");
        // "%1" has already become the label; "%2" now becomes the minimum length.
        wrong = labelledText(u"txtCheckMinLength"_s, single)
                    .replace(u"%2"_s, QString::number(single.mindestLaenge));
        break;
    default:
        // RequiredEntered and RequiredNone; so is an unknown type from an
        // edited project file, which would otherwise leave the alert
        // without a condition.
        append(out, u"if(document.ZQFORM.", name, u".value.trim() == \"\")  {\r\n");
        break;
    }
    appendTextCheckBody(out, single, wrong);
    return out;
}

QString TStandardSingleLine::GetCookieLoadScript() const
{
    return valueCookieLoad(single.name);
}

QString TStandardSingleLine::GetCookieSaveScript() const
{
    return valueCookieSave(single.name);
}

// Calendar

QString TStandardCalendar::GetFieldHtml() const
{
    const QString& name = calendar.name;
    QString out = reserved(600 + 2 * calendar.beschriftung.size() + 7 * name.size() +
                           calendar.vorgabewert.size() + calendar.beschriftungnach.size());
    // AppendInput opens the row and writes the input, so the calendar's script sits in the same
    // control cell, before the after-text.
    AppendInput(out);
    append(out, u"\t<script language=\"JavaScript\" type=\"text/javascript\">\r\n");
    append(out, u"    <!--\r\n");
    // Each calendar gets its own <name>_Callback and <name>_Cal globals, so calendars with
    // different names do not clash. The callback writes the picked date through formatDate,
    // toggles the calendar and refocuses the input.
    append(out, u"\t    function ", name, u"_Callback(date, month, year) {\r\n");
    append(out, u"\t        document.forms['ZQFORM'].", name,
           u".value = formatDate(date, month, year);\r\n");
    append(out, u"\t        ", name, u"_Cal.toggleCal();\r\n");
    append(out, u"\t        document.forms['ZQFORM'].", name, u".focus();\r\n");
    append(out, u"\t    }\r\n");
    // DynCal receives its own variable name and the callback's name as strings, plus StartYear and
    // EndYear as the year range.
    append(out, u"     ", name, u"_Cal = new DynCal('", name, u"_Cal', '", name, u"_Callback',",
           QString::number(calendar.StartYear), u',', QString::number(calendar.EndYear), u");\r\n");
    append(out, u"   //-->\r\n");
    append(out, u"   </script>\r\n");
    append(out, calendar.beschriftungnach, u"\r\n");
    append(out, u"</td></tr>\r\n");
    return out;
}

QString TStandardCalendar::GetCheckScript() const
{
    return notEmptyCheck(calendar);
}

// Password

QString TStandardPassword::GetFieldHtml() const
{
    return textInputHtml(u"password", password, Id(), password.vorgabewert,
                         password.vorgabeloeschen, password.groesse, password.maxLaenge,
                         useFieldClass);
}

QString TStandardPassword::GetCheckScript() const
{
    return notEmptyCheck(password);
}

QString TStandardPassword::GetCookieLoadScript() const
{
    return valueCookieLoad(password.name);
}

QString TStandardPassword::GetCookieSaveScript() const
{
    return valueCookieSave(password.name);
}

// Multi-line text

QString TStandardMultiLine::GetFieldHtml() const
{
    const QString& name = memo.name;
    QString out =
        reserved(360 + 2 * memo.beschriftung.size() + 3 * name.size() + memo.vorgabewert.size() +
                 memo.beschriftungnach.size() + memo.zeichenAnzeigeText.size());
    appendRowHead(out, memo, Id());
    append(out, u"<textarea name=\"", name, u'"');
    appendControlAttributes(out, memo, Id());
    append(out, u" cols=\"", memo.breite, u"\" rows=\"", memo.hoehe, u'"');
    appendFieldClass(out, useFieldClass);
    // The keyup handler is wired to zaehle_<name> only when a limit is set, which is the same test
    // CounterScript uses. If the two tests differ, the handler calls a function that does not
    // exist.
    if (!memo.maxLaenge.isEmpty())
        append(out, u" onkeyup=\"javascript:zaehle_", name, u"()\" ");
    // With vorgabeloeschen, the default goes through ValueAttribute onto the textarea tag and the
    // content stays empty. Otherwise the escaped default becomes the content.
    if (memo.vorgabeloeschen)
        append(out, u' ', ValueAttribute(memo.vorgabewert, true), u"></textarea> ");
    else
        append(out, u'>', attr(memo.vorgabewert), u"</textarea> ");
    out += memo.beschriftungnach;
    if (memo.zeichenAnzeige) {
        // The readonly counter starts at the full limit, and zaehle_<name> lowers it as text comes
        // in.
        append(out, u"<br><input name=\"anzeige_", name, u"\" id=\"", CounterId(Id()),
               u"\" type=\"text\" size=\"8\" readonly value=\"", memo.maxLaenge, u'"');
        appendFieldClass(out, useFieldClass);
        append(out, u"> <label for=\"", CounterId(Id()), u"\">", memo.zeichenAnzeigeText,
               u"</label>");
    }
    out += u"</td></tr>\r\n";
    return out;
}

QString TStandardMultiLine::GetCheckScript() const
{
    return notEmptyCheck(memo);
}

QString TStandardMultiLine::GetCookieLoadScript() const
{
    return valueCookieLoad(memo.name);
}

QString TStandardMultiLine::GetCookieSaveScript() const
{
    return valueCookieSave(memo.name);
}

QString TStandardMultiLine::CounterScript(const TMehrzField& field)
{
    // No limit means no script, which matches the onkeyup test in GetFieldHtml.
    if (field.maxLaenge.isEmpty())
        return {};
    // Each field keeps its own text: one over the limit, typed or pasted, is
    // cut to the limit. The counter box exists only in the standard rows.
    const QString& name = field.name;
    const QString& limit = field.maxLaenge;
    QString out = reserved(420 + 4 * name.size() + 3 * limit.size());
    append(out, u"<script type=\"text/javascript\">\r\n");
    append(out, u"<!--\r\n");
    append(out, u"function zaehle_", name, u"()\r\n");
    append(out, u"{\r\n");
    append(out, u"\tvar feld = window.document.ZQFORM.", name, u";\r\n");
    // With limit 200 and 205 characters pasted in, the value is cut to 200 and the counter then
    // shows 0.
    append(out, u"\tif (feld.value.length>", limit, u")\r\n");
    append(out, u"\t\tfeld.value = feld.value.substring(0, ", limit, u");\r\n");
    if (field.zeichenAnzeige) {
        append(out, u"\tvar anzeige = window.document.ZQFORM.anzeige_", name, u";\r\n");
        // The test lets the same function run on a page without the counter box.
        append(out, u"\tif (anzeige)\r\n");
        append(out, u"\t\tanzeige.value = ", limit, u"-feld.value.length;\r\n");
    }
    append(out, u"}\r\n");
    append(out, u"//--></script>\r\n");
    return out;
}

// Checkbox

QString TStandardCheckbox::GetFieldHtml() const
{
    QString out = reserved(160 + 2 * checkbox.beschriftung.size() + checkbox.name.size() +
                           checkbox.vorgabewert.size() + checkbox.beschriftungnach.size());
    appendRowHead(out, checkbox, Id());
    append(out, u"<input type=\"Checkbox\" name=\"", checkbox.name, u'"');
    appendControlAttributes(out, checkbox, Id());
    // When ticked, the box sends vorgabewert, escaped because it sits in an attribute.
    append(out, u" value=\"", attr(checkbox.vorgabewert), u'"');
    appendFieldClass(out, useFieldClass);
    append(out, u"> ", checkbox.beschriftungnach, u"</td></tr>\r\n");
    return out;
}

QString TStandardCheckbox::GetCheckScript() const
{
    QString out = reservedForCheck(checkbox);
    append(out, u"if(document.ZQFORM.", checkbox.name, u".checked  == false)\r\n");
    append(out, u"    {\r\n");
    appendAlert(out, checkbox, u"txtCheckbox1"_s, u"txtCheckbox2"_s);
    append(out, u"     document.ZQFORM.", checkbox.name, u".focus();\r\n");
    append(out, u"     return false;\r\n");
    append(out, u"    }\r\n");
    return out;
}

QString TStandardCheckbox::GetCookieLoadScript() const
{
    const QString& name = checkbox.name;
    QString out = reserved(80 + 2 * name.size());
    // The cookie holds the strings 'true' or 'false'. Only 'true' ticks the box on load, and any
    // other value leaves it as the page drew it.
    append(out, u"   if (GetCookie(\"", name, u"\") == 'true') document.ZQFORM.", name,
           u".checked  = true;\r\n");
    out += u"\r\n";
    return out;
}

QString TStandardCheckbox::GetCookieSaveScript() const
{
    const QString& name = checkbox.name;
    QString out = reserved(140 + 6 * name.size());
    append(out, u"   if (document.ZQFORM.", name, u".checked) cookie_", name, u" = '", name,
           u"=true';\r\n");
    append(out, u"   else cookie_", name, u" = '", name, u"=false';\r\n");
    append(out, u"   document.cookie = cookie_", name, u";\r\n");
    out += u"\r\n";
    return out;
}

QString TStandardSimpleCheckbox::GetFieldHtml() const
{
    QString out = reserved(64 + checkbox.name.size() + checkbox.vorgabewert.size() +
                           checkbox.beschriftung.size());
    // A bare entry for a checkbox list: it writes no table row, puts its label after the box and
    // ends with a line break, so entries stack inside the group's cell.
    append(out, u"<input type=\"Checkbox\" name=\"", checkbox.name, u'"');
    appendControlAttributes(out, checkbox, Id());
    append(out, u" value=\"", attr(checkbox.vorgabewert), u'"');
    appendFieldClass(out, useFieldClass);
    append(out, u"> <label for=\"", Id(), u"\">", checkbox.beschriftung, u"</label><br>\r\n");
    return out;
}

// Checkbox list

QString TStandardCheckboxList::GetFieldHtml() const
{
    QString out = reserved(200 + list.beschriftung.size() + 140 * qsizetype(list.items.size()));
    appendGroupHead(out, list, Id(), u"group");
    // Each entry is rebuilt as a TStandardSimpleCheckbox over its own field. It takes the list's
    // useFieldClass, and entryIds.value(n) gives an empty id where no id was prepared for index n.
    for (qsizetype n = 0; n < qsizetype(list.items.size()); ++n) {
        TStandardSimpleCheckbox entry(*list.items[size_t(n)], settings);
        entry.useFieldClass = useFieldClass;
        entry.controlId = entryIds.value(n);
        out += entry.GetFieldHtml();
    }
    out += u"</div></td></tr>\r\n";
    return out;
}

QString TStandardCheckboxList::GetCheckScript() const
{
    QString out;
    // The group test runs only when the list itself is required: at least one box must be ticked.
    // $check is a plain script variable whose name begins with "$".
    if (list.pflicht) {
        out.reserve(160 + list.meldung.size() + list.beschriftung.size() +
                    60 * qsizetype(list.items.size()));
        append(out, u"{\r\n");
        append(out, u"\t  $check = false;\r\n");
        for (const auto& item : list.items)
            append(out, u"\tif (document.ZQFORM.", item->name, u".checked) $check = true;\r\n");
        append(out, u"\tif ($check==false)\r\n");
        append(out, u"\t{\r\n");
        // The first box stands for the group.
        const QString target = list.items.empty()
                                   ? u"null"_s
                                   : u"document.ZQFORM."_s + list.items.front()->name;
        if (list.meldung.isEmpty())
            appendReport(out, u"\t\t", target,
                         quoted(UiText(u"txtCheckboxList0"_s) + u" \""_s + list.beschriftung +
                                u"\" "_s + UiText(u"txtCheckboxList1"_s)));
        else
            appendReport(out, u"\t\t", target, quoted(list.meldung));
        append(out, u"\t\treturn false;\r\n");
        append(out, u"\t}\r\n");
        append(out, u"}\r\n");
        out += u"\r\n";
    }
    // After the group test, each entry whose own pflicht is set adds its single-box check.
    out += EntryFragments(&TFormField::pflicht, &TStandardSimpleCheckbox::GetCheckScript);
    return out;
}

QString TStandardCheckboxList::GetCookieLoadScript() const
{
    return EntryFragments(&TFormField::Cookie, &TStandardSimpleCheckbox::GetCookieLoadScript);
}

QString TStandardCheckboxList::GetCookieSaveScript() const
{
    return EntryFragments(&TFormField::Cookie, &TStandardSimpleCheckbox::GetCookieSaveScript);
}

// Keeps the items whose bool member `flag` is set and joins one fragment per kept item, so the
// check, load and save scripts share one loop. For example, &TFormField::Cookie with
// GetCookieSaveScript saves only the boxes marked for cookies.
QString TStandardCheckboxList::EntryFragments(bool TFormField::*flag,
                                              QString (TStandardSimpleCheckbox::*fragment)()
                                                  const) const
{
    QString out;
    for (const auto& item : list.items) {
        if ((*item).*flag)
            out += (TStandardSimpleCheckbox(*item, settings).*fragment)();
    }
    return out;
}

// Radio buttons

QString TStandardRadio::GetFieldHtml() const
{
    // felder holds the choices separated by '#'. Each choice is escaped as the sent value and
    // written as it stands as the label text.
    const QStringList choices = HtmlTools::SplitItems(radio.felder, u'#');
    QString out = reserved(100 + radio.beschriftung.size() + radio.beschriftungnach.size() +
                           2 * radio.felder.size() + (60 + radio.name.size()) * choices.size());
    appendGroupHead(out, radio, Id(), u"radiogroup");
    for (qsizetype n = 0; n < choices.size(); ++n) {
        const QString& choice = choices.at(n);
        // Buttons are numbered by position, so a label points at its button through
        // RadioButtonId(Id(), n).
        const QString id = RadioButtonId(Id(), n);
        append(out, u"<input type=\"radio\" name=\"", radio.name, u"\" id=\"", id,
               u"\" value=\"", attr(choice), u'"');
        appendFieldClass(out, useFieldClass);
        append(out, u"><label for=\"", id, u"\">", choice, u"</label>");
        // singleline keeps all buttons on one line; otherwise each button ends with <br>.
        if (!radio.singleline)
            out += u"<br>";
        out += u"\r\n";
    }
    append(out, u"</div>", radio.beschriftungnach, u"</td></tr>\r\n");
    return out;
}

QString TStandardRadio::GetCheckScript() const
{
    const QString& name = radio.name;
    QString out = reservedForCheck(radio);
    append(out, u"var Option = false;\r\n");
    append(out, u"for (i = 0;  i < document.ZQFORM.", name, u".length;  i++)\r\n");
    append(out, u"  {\r\n");
    append(out, u"    if (document.ZQFORM.", name, u"[ i ].checked)\r\n");
    append(out, u"        Option = true;\r\n");
    append(out, u"  }\r\n");
    append(out, u"  if (!Option)\r\n");
    append(out, u"  {\r\n");
    const QString target = u"document.ZQFORM."_s + name;
    // The standard text is the UI text followed by the label, with no second UI text after it as
    // appendAlert would add.
    if (radio.meldung.isEmpty())
        appendReport(out, {}, target,
                     quoted(UiText(u"txtRadioButtons0"_s) + u' ' + radio.beschriftung + u' '));
    else
        appendReport(out, {}, target, quoted(radio.meldung));
    append(out, u"    return (false);\r\n");
    append(out, u"  }\r\n");
    return out;
}

QString TStandardRadio::GetCookieLoadScript() const
{
    const QString& name = radio.name;
    QString out = reserved(100 + 6 * name.size());
    // The cookie holds the index of the checked button, and on load a non-empty value is used as
    // an index into the group.
    append(out, u"    i", name, u" = GetCookie(\"", name, u"\");\r\n");
    append(out, u"if (i", name, u" != \"\")   document.ZQFORM.", name, u"[i", name,
           u"].checked  = true;\r\n");
    out += u"\r\n";
    return out;
}

QString TStandardRadio::GetCookieSaveScript() const
{
    const QString& name = radio.name;
    QString out = reserved(220 + 6 * name.size());
    append(out, u"    for (i = 0;  i < document.ZQFORM.", name, u".length;  i++)\r\n");
    append(out, u"\t\t{\r\n");
    append(out, u"\t\t  if (document.ZQFORM.", name, u"[i].checked)\r\n");
    append(out, u"\t\t  {\r\n");
    // Writing inside the loop stores only the checked button's index. With no button checked, no
    // cookie is written.
    append(out, u"\t\t      cookie_", name, u" = '", name, u"=' + i;\r\n");
    append(out, u"\t\t      document.cookie = cookie_", name, u";\r\n");
    append(out, u"\t\t  }\r\n");
    append(out, u"\t\t}\r\n");
    out += u"\r\n";
    return out;
}

// Dropdown or list box

QList<TStandardDropdown::Option> TStandardDropdown::Options() const
{
    // Entries are separated by '#'. An entry that splits on '|' into exactly two parts becomes
    // text plus its own value. Any other entry keeps a null value and sends its text.
    const QStringList entries = HtmlTools::SplitItems(dropdown.felder, u'#');
    const bool scramble = settings.cbCryptAddr && isRecipientList(dropdown.name);
    // The key is read from its file once per list, not once per entry.
    const quint8 key = scramble ? ScrambleKey() : 0;

    QList<Option> options;
    options.reserve(entries.size());
    for (const QString& entry : entries) {
        QStringList parts = HtmlTools::SplitItems(entry, u'|');
        if (parts.size() != 2) {
            options.append({attr(entry), QString()});
            continue;
        }
        // Scrambled from the address as typed; Base64 needs no escaping.
        QString value = scramble ? HtmlTools::EncryptAddress(parts.at(1), key) : attr(parts.at(1));
        options.append({attr(parts.at(0)), std::move(value)});
    }
    return options;
}

QString TStandardDropdown::GetFieldHtml() const
{
    const QList<Option> options = Options();
    QString out = reserved(160 + dropdown.beschriftung.size() + dropdown.name.size() +
                           dropdown.beschriftungnach.size() + 2 * dropdown.felder.size() +
                           40 * options.size());
    appendRowHead(out, dropdown, Id());
    append(out, u"<select name=\"", dropdown.name, u'"');
    appendControlAttributes(out, dropdown, Id());
    append(out, u" size=\"", dropdown.groesse, u'"');
    appendFieldClass(out, useFieldClass);
    out += u'>';
    for (const Option& option : options) {
        // A null value, not an empty one, marks an option without a value part, as Options()
        // stores QString() for those.
        if (option.value.isNull())
            append(out, u"<option>", option.text, u"</option>\r\n");
        else
            append(out, u"<option value=\"", option.value, u"\">", option.text, u"</option>\r\n");
    }
    append(out, u"</select> ", dropdown.beschriftungnach, u"</td></tr>\r\n");
    return out;
}

QString TStandardDropdown::GetCheckScript() const
{
    // A dropdown ("0" or "1" rows) starts with a prompt that is no choice.
    const bool promptFirst = dropdown.groesse == u"0"_s || dropdown.groesse == u"1"_s;
    QString out = reservedForCheck(dropdown);
    // With a prompt, index 0 is the prompt and does not count as a choice. A list box fails only
    // with no selection, index -1; for groesse "5" the test is selectedIndex < 0.
    append(out, u"if (document.ZQFORM.", dropdown.name, u".selectedIndex < ",
           promptFirst ? u'1' : u'0', u")\r\n");
    append(out, u"{\r\n");
    const QString target = u"document.ZQFORM."_s + dropdown.name;
    if (dropdown.meldung.isEmpty())
        appendReport(out, {}, target,
                     quoted(u"Bitte wählen Sie etwas im Feld "_s + dropdown.beschriftung +
                            u" aus!"_s));
    else
        appendReport(out, {}, target, quoted(dropdown.meldung));
    append(out, u"document.ZQFORM.", dropdown.name, u".focus();\r\n");
    append(out, u"return (false);\r\n");
    append(out, u"}\r\n");
    return out;
}

QString TStandardDropdown::GetCookieLoadScript() const
{
    const QString& name = dropdown.name;
    QString out = reserved(64 + 2 * name.size());
    // The cookie holds the selected index, not the value, so reordering the choices changes what a
    // stored cookie selects.
    append(out, u"   document.ZQFORM.", name, u".selectedIndex = GetCookie(\"", name, u"\");\r\n");
    out += u"\r\n";
    return out;
}

QString TStandardDropdown::GetCookieSaveScript() const
{
    const QString& name = dropdown.name;
    QString out = reserved(96 + 5 * name.size());
    append(out, u"   cookie_", name, u" = '", name, u"=' + document.ZQFORM.", name,
           u".selectedIndex;\r\n");
    append(out, u"   document.cookie = cookie_", name, u";\r\n");
    out += u"\r\n";
    return out;
}

// File upload

QString TStandardFileUpload::GetFieldHtml() const
{
    QString out = reserved(160 + 2 * upload.beschriftung.size() + upload.name.size() +
                           upload.beschriftungnach.size());
    appendRowHead(out, upload, Id());
    append(out, u"<input type=\"file\" name=\"", upload.name, u'"');
    appendControlAttributes(out, upload, Id());
    // A file input takes no value from the page.
    appendNumberAttribute(out, u"size", upload.groesse);
    appendFieldClass(out, useFieldClass);
    append(out, u"> ", upload.beschriftungnach, u"</td></tr>\r\n");
    return out;
}

QString TStandardFileUpload::GetCheckScript() const
{
    return notEmptyCheck(upload);
}

// Intermediate text

QString TStandardTexts::GetFieldHtml() const
{
    QString out = reserved(100 + field.beschriftung.size());
    append(out, u"<tr>\r\n");
    // The row has no control and spans both columns of the table.
    append(out, u"<td colspan=\"2\" align=\"left\" height=\"40px\" valign=\"bottom\">",
           field.beschriftung, u"</td>\r\n");
    append(out, u"</tr>\r\n");
    return out;
}
