/*
 * Builds the HTML of each form field for the Bootstrap layout as a grid row with a two-column
 * label part and a ten-column control part. The helpers in the anonymous namespace open a row
 * (rowHead for one control, groupHead for a group of buttons or boxes), add the shared control
 * attributes and close the row with appendRowEnd; every GetFieldHtml opens with one of the helpers
 * and, except for the simple checkbox and the intermediate text, ends with appendRowEnd. Check and
 * cookie scripts are not built here: each call creates the matching standard generator on the same
 * field and settings and returns its script. The dropdown also borrows the standard generator's
 * option list, and the checkbox list renders each of its boxes through TBootstrapSimpleCheckbox.
 */
#include "export/bootstrapgenerators.h"

#include "common/htmltools.h"
#include "common/textsink.h"
#include "export/standardgenerators.h"

using namespace Qt::StringLiterals;
using PageWriting::append;

namespace {

// The label column and the opening of the control column.
QString rowHead(const TFormField& field, const QString& id, qsizetype room)
{
    // room is the caller's estimate of what it will append; it only sizes the reserve.
    QString out;
    out.reserve(220 + id.size() + field.beschriftung.size() + room);
    // The label's for attribute names the control's id, so clicking the caption focuses the
    // control.
    append(out, u"<div class=\"row\">\r\n\t<div class=\"col-md-2\">\r\n\t\t<label for=\"", id,
           u"\" class=\"control-label\">", field.beschriftung);
    AppendRequiredMark(out, field);
    // The control column stays open; the caller writes the control into it and must close it with
    // appendRowEnd.
    out += u"</label>\r\n\t</div>\r\n\t<div class=\"col-md-10\">\r\n";
    return out;
}

// A group of buttons or boxes: the caption names the group, whose boxes have
// labels of their own. The grid's columns leave no room for a fieldset.
QString groupHead(const TFormField& field, const QString& id, QStringView role, qsizetype room)
{
    QString out;
    // The id is counted three times because the group naming may repeat it next to the caption id;
    // the figure only sizes the reserve.
    out.reserve(300 + 3 * id.size() + field.beschriftung.size() + room);
    append(out, u"<div class=\"row\">\r\n\t<div class=\"col-md-2\">\r\n\t\t<label id=\"", id,
           u"-caption\" class=\"control-label\">", field.beschriftung);
    AppendRequiredMark(out, field);
    // The control column's tag is left open after the class, so AppendGroupNaming can add its
    // attributes for the role to that same tag.
    out += u"</label>\r\n\t</div>\r\n\t<div class=\"col-md-10\"";
    AppendGroupNaming(out, field, id, role);
    return out;
}

// The mandatory mark and, for a text box, the autocomplete token.
void appendControlAttributes(QString& out, const TFormField& field, bool autocomplete = false)
{
    // Only mandatory fields get aria-required; optional ones get no attribute at all.
    if (field.pflicht)
        out += u" aria-required=\"true\"";
    // A token is only added when the field name yields one; an empty token writes nothing.
    if (autocomplete)
        if (const QString token = AutocompleteToken(field.name); !token.isEmpty())
            append(out, u" autocomplete=\"", token, u'"');
}

void appendRowEnd(QString& out)
{
    // Closes both the control column and the row opened by rowHead or groupHead.
    out += u"\t</div>\r\n</div>\r\n";
}

// The row of a text or password input; maxLength only with a maximum length.
QString textInputRow(const TFormField& field, const QString& id, QStringView type,
                     const QString& vorgabewert, bool vorgabeloeschen, const QString& maxLaenge,
                     const QString& helpBlock)
{
    // Text, calendar and password rows share this builder; only the type, the maximum length and
    // the autocomplete test differ.
    QString out = rowHead(field, id, 200 + 2 * field.name.size() + vorgabewert.size() +
                                         maxLaenge.size() + helpBlock.size());
    append(out, u"\t\t<input type=\"", type, u"\" name=\"", field.name,
           u"\" class=\"form-control\" id=\"", id, u'"');
    // Autocomplete is asked for only with type "text", so password inputs never get a token.
    appendControlAttributes(out, field, type == u"text");
    append(out, u' ', ValueAttribute(vorgabewert, vorgabeloeschen));
    // An empty maximum length leaves the attribute out; calendar rows pass none, so they never
    // have one.
    if (!maxLaenge.isEmpty())
        append(out, u" maxLength=\"", maxLaenge, u'"');
    // The help block, possibly empty, sits in the control column directly below the input.
    append(out, u">\r\n", helpBlock);
    appendRowEnd(out);
    return out;
}

} // namespace

QString TBootstrapGenerator::GetCheckScript() const
{
    // Every call builds a new standard generator and drops it after the script has been taken from
    // it.
    return StandardGenerator()->GetCheckScript();
}

QString TBootstrapGenerator::GetCookieLoadScript() const
{
    return StandardGenerator()->GetCookieLoadScript();
}

QString TBootstrapGenerator::GetCookieSaveScript() const
{
    return StandardGenerator()->GetCookieSaveScript();
}

QString TBootstrapGenerator::HelpBlock() const
{
    // An empty after-text gives no paragraph, so no empty help block is written.
    if (field.beschriftungnach.isEmpty())
        return {};
    return u"<p class=\"help-block\">"_s + field.beschriftungnach + u"</p>\r\n"_s;
}

// Single-line text

QString TBootstrapSingleLine::GetFieldHtml() const
{
    return textInputRow(single, Id(), u"text", single.vorgabewert, single.vorgabeloeschen,
                        single.maxLaenge, HelpBlock());
}

std::unique_ptr<TFormFieldGenerator> TBootstrapSingleLine::StandardGenerator() const
{
    return std::make_unique<TStandardSingleLine>(single, settings);
}

// Calendar

QString TBootstrapCalendar::GetFieldHtml() const
{
    return textInputRow(calendar, Id(), u"text", calendar.vorgabewert, calendar.vorgabeloeschen, {},
                        HelpBlock());
}

std::unique_ptr<TFormFieldGenerator> TBootstrapCalendar::StandardGenerator() const
{
    return std::make_unique<TStandardCalendar>(calendar, settings);
}

// Password

QString TBootstrapPassword::GetFieldHtml() const
{
    return textInputRow(password, Id(), u"password", password.vorgabewert, password.vorgabeloeschen,
                        password.maxLaenge, HelpBlock());
}

std::unique_ptr<TFormFieldGenerator> TBootstrapPassword::StandardGenerator() const
{
    return std::make_unique<TStandardPassword>(password, settings);
}

// Multi-line text

QString TBootstrapMultiLine::GetFieldHtml() const
{
    QString out = rowHead(memo, Id(), 160 + memo.name.size() + memo.vorgabewert.size() +
                                          memo.hoehe.size() + memo.beschriftungnach.size());
    append(out, u"\t\t<textarea id=\"", Id(), u"\" class=\"form-control\"");
    appendControlAttributes(out, memo);
    append(out, u" name=\"", memo.name);
    // Rows are set only with a height, so "5" gives ` rows="5"` and an empty height leaves the
    // browser default.
    const QString rows = memo.hoehe.isEmpty() ? QString() : u" rows=\""_s + memo.hoehe + u'"';
    // When the default is to be cleared it goes into ValueAttribute instead of the content;
    // otherwise the escaped default becomes the initial text of the area.
    if (memo.vorgabeloeschen)
        append(out, u"\" ", ValueAttribute(memo.vorgabewert, true), rows, u"></textarea>");
    else
        append(out, u'"', rows, u'>', HtmlTools::AttributeText(memo.vorgabewert), u"</textarea>");
    // The help block follows the text area inside the control column.
    append(out, HelpBlock(), u"\r\n");
    appendRowEnd(out);
    return out;
}

std::unique_ptr<TFormFieldGenerator> TBootstrapMultiLine::StandardGenerator() const
{
    return std::make_unique<TStandardMultiLine>(memo, settings);
}

// Checkbox

QString TBootstrapCheckbox::GetFieldHtml() const
{
    QString out = rowHead(checkbox, Id(), 200 + checkbox.name.size() +
                                              checkbox.vorgabewert.size() +
                                              checkbox.beschriftungnach.size());
    // The label encloses the input, so clicking the after-text toggles the box.
    append(out, u"\t\t<div class=\"checkbox\">\r\n\t\t\t<label>\r\n");
    append(out, u"\t\t<input type=\"checkbox\" name=\"", checkbox.name, u"\" id=\"", Id(),
           u'"');
    appendControlAttributes(out, checkbox);
    // The default value is the value sent when the box is ticked; the after-text follows the box
    // as its visible text.
    append(out, u" value=\"", HtmlTools::AttributeText(checkbox.vorgabewert),
           u"\" class=\"checkbox\"> ", checkbox.beschriftungnach, u"<br>\r\n");
    append(out, u"\t\t\t</label>\r\n\t\t</div>\r\n");
    appendRowEnd(out);
    return out;
}

std::unique_ptr<TFormFieldGenerator> TBootstrapCheckbox::StandardGenerator() const
{
    return std::make_unique<TStandardCheckbox>(checkbox, settings);
}

QString TBootstrapSimpleCheckbox::GetFieldHtml() const
{
    QString out;
    out.reserve(64 + checkbox.name.size() + checkbox.vorgabewert.size() +
                checkbox.beschriftung.size());
    // The bare box has no id and no row; its caption is its own text, so several can share one
    // group row.
    append(out, u"<input type=\"checkbox\" name=\"", checkbox.name, u'"');
    appendControlAttributes(out, checkbox);
    append(out, u" value=\"", HtmlTools::AttributeText(checkbox.vorgabewert),
           u"\" class=\"checkbox\"> ", checkbox.beschriftung, u"\r\n");
    return out;
}

std::unique_ptr<TFormFieldGenerator> TBootstrapSimpleCheckbox::StandardGenerator() const
{
    return std::make_unique<TStandardSimpleCheckbox>(checkbox, settings);
}

// Checkbox list

QString TBootstrapCheckboxList::GetFieldHtml() const
{
    // Each box is estimated at 140 characters for the reserve; role "group" ties the boxes to the
    // caption.
    QString out = groupHead(list, Id(), u"group", 60 + 140 * qsizetype(list.items.size()));
    out += u"\t\t<div class=\"checkbox\">\r\n";
    // Each entry is wrapped in a label, so clicking an entry's caption ticks its box.
    for (const auto& item : list.items)
        append(out, u"\t\t\t<label>\r\n\t\t\t\t",
               TBootstrapSimpleCheckbox(*item, settings).GetFieldHtml(),
               u"\t\t\t</label>\r\n\t\t\t<br>\r\n");
    out += u"\t\t</div>\r\n";
    appendRowEnd(out);
    return out;
}

std::unique_ptr<TFormFieldGenerator> TBootstrapCheckboxList::StandardGenerator() const
{
    return std::make_unique<TStandardCheckboxList>(list, settings);
}

// Radio buttons

QString TBootstrapRadio::GetFieldHtml() const
{
    // The choices are split at '#', so "red#green" gives two buttons with the values "red" and
    // "green".
    const QStringList choices = HtmlTools::SplitItems(radio.felder, u'#');
    QString out = groupHead(radio, Id(), u"radiogroup",
                            2 * radio.felder.size() + radio.beschriftungnach.size() +
                                (110 + 3 * radio.name.size()) * choices.size());
    for (qsizetype n = 0; n < choices.size(); ++n) {
        const QString& choice = choices.at(n);
        // Each button gets its own id from the field id and its index, which its label's for
        // attribute points to.
        const QString id = RadioButtonId(Id(), n);
        append(out, u"\t\t<input type=\"radio\" name=\"", radio.name, u"\" value=\"",
               HtmlTools::AttributeText(choice), u"\" id=\"", id, u"\"><label for=\"", id,
               u"\">&nbsp;", choice, u"</label>");
        // Without the single-line setting each button ends with a line break, so the buttons stand
        // one below another.
        if (!radio.singleline)
            out += u"<br>";
        out += u"\r\n";
    }
    append(out, HelpBlock(), u"\r\n");
    appendRowEnd(out);
    return out;
}

std::unique_ptr<TFormFieldGenerator> TBootstrapRadio::StandardGenerator() const
{
    return std::make_unique<TStandardRadio>(radio, settings);
}

// Dropdown or list box

QString TBootstrapDropdown::GetFieldHtml() const
{
    // Splitting and recipient scrambling are the standard layout's.
    const QList<TStandardDropdown::Option> options =
        TStandardDropdown(dropdown, settings).Options();
    QString out = rowHead(dropdown, Id(), 160 + 2 * dropdown.name.size() +
                                              dropdown.groesse.size() +
                                              dropdown.beschriftungnach.size() +
                                              2 * dropdown.felder.size() + 40 * options.size());
    append(out, u"\t\t<select id=\"", Id(), u"\" name=\"", dropdown.name,
           u"\" class=\"form-control\" size=\"", dropdown.groesse, u'"');
    appendControlAttributes(out, dropdown);
    out += u">\r\n";
    for (const TStandardDropdown::Option& option : options) {
        // A null value leaves the value attribute out, so the browser sends the option's text;
        // otherwise the given value is sent.
        if (option.value.isNull())
            append(out, u"\t\t\t<option>", option.text, u"</option>\r\n");
        else
            append(out, u"\t\t\t<option value=\"", option.value, u"\">", option.text,
                   u"</option>\r\n");
    }
    // The after-text stands right after the list instead of in a help block.
    append(out, u"\t\t</select> ", dropdown.beschriftungnach, u"\r\n");
    appendRowEnd(out);
    return out;
}

std::unique_ptr<TFormFieldGenerator> TBootstrapDropdown::StandardGenerator() const
{
    return std::make_unique<TStandardDropdown>(dropdown, settings);
}

// File upload

QString TBootstrapFileUpload::GetFieldHtml() const
{
    QString out = rowHead(upload, Id(), 140 + 2 * upload.name.size() +
                                            upload.beschriftungnach.size());
    // The file input keeps the framework's form-control class next to its own input-file class.
    append(out, u"\t\t<input id=\"", Id(), u"\" name=\"", upload.name,
           u"\" class=\"input-file form-control\" type=\"file\"");
    appendControlAttributes(out, upload);
    out += u">\r\n";
    out += HelpBlock();
    appendRowEnd(out);
    return out;
}

std::unique_ptr<TFormFieldGenerator> TBootstrapFileUpload::StandardGenerator() const
{
    return std::make_unique<TStandardFileUpload>(upload, settings);
}

// Intermediate text

QString TBootstrapText::GetFieldHtml() const
{
    QString out;
    out.reserve(180 + text.beschriftung.size());
    // The empty label column keeps the text in line with the controls of the other rows; the text
    // is inserted without escaping.
    append(out, u"<div class=\"row\">\r\n\t<div class=\"col-md-2\">\r\n",
           u"\t\t<label class=\"control-label\"></label>\r\n\t</div>\r\n",
           u"\t<div class=\"col-md-10 zwtext\">\r\n\t\t", text.beschriftung,
           u"\r\n\t</div>\r\n</div>\r\n");
    return out;
}

std::unique_ptr<TFormFieldGenerator> TBootstrapText::StandardGenerator() const
{
    return std::make_unique<TStandardTexts>(text, settings);
}
