#include "export/bootstrapgenerators.h"

#include "common/htmltools.h"
#include "common/textsink.h"
#include "export/standardgenerators.h"

using namespace Qt::StringLiterals;
using PageWriting::append;

namespace {

// The label column and the opening of the control column.
QString rowHead(const TFormField& field, qsizetype room)
{
    QString out;
    out.reserve(160 + field.name.size() + field.beschriftung.size() + room);
    append(out, u"<div class=\"row\">\r\n\t<div class=\"col-md-2\">\r\n\t\t<label for=\"",
           field.name, u"\" class=\"control-label\">", field.beschriftung,
           u"</label>\r\n\t</div>\r\n\t<div class=\"col-md-10\">\r\n");
    return out;
}

void appendRowEnd(QString& out)
{
    out += u"\t</div>\r\n</div>\r\n";
}

// The row of a text or password input; maxLength only with a maximum length.
QString textInputRow(const TFormField& field, QStringView type, const QString& vorgabewert,
                     bool vorgabeloeschen, const QString& maxLaenge, const QString& helpBlock)
{
    QString out = rowHead(field, 120 + 2 * field.name.size() + vorgabewert.size() +
                                     maxLaenge.size() + helpBlock.size());
    append(out, u"\t\t<input type=\"", type, u"\" name=\"", field.name,
           u"\" class=\"form-control\" id=\"", field.name, u"\" ",
           ValueAttribute(vorgabewert, vorgabeloeschen));
    if (!maxLaenge.isEmpty())
        append(out, u" maxLength=\"", maxLaenge, u'"');
    append(out, u">\r\n", helpBlock);
    appendRowEnd(out);
    return out;
}

} // namespace

QString TBootstrapGenerator::GetCheckScript() const
{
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
    if (field.beschriftungnach.isEmpty())
        return {};
    return u"<p class=\"help-block\">"_s + field.beschriftungnach + u"</p>\r\n"_s;
}

// Single-line text

QString TBootstrapSingleLine::GetFieldHtml() const
{
    return textInputRow(single, u"text", single.vorgabewert, single.vorgabeloeschen,
                        single.maxLaenge, HelpBlock());
}

std::unique_ptr<TFormFieldGenerator> TBootstrapSingleLine::StandardGenerator() const
{
    return std::make_unique<TStandardSingleLine>(single, settings);
}

// Calendar

QString TBootstrapCalendar::GetFieldHtml() const
{
    return textInputRow(calendar, u"text", calendar.vorgabewert, calendar.vorgabeloeschen, {},
                        HelpBlock());
}

std::unique_ptr<TFormFieldGenerator> TBootstrapCalendar::StandardGenerator() const
{
    return std::make_unique<TStandardCalendar>(calendar, settings);
}

// Password

QString TBootstrapPassword::GetFieldHtml() const
{
    return textInputRow(password, u"password", password.vorgabewert, password.vorgabeloeschen,
                        password.maxLaenge, HelpBlock());
}

std::unique_ptr<TFormFieldGenerator> TBootstrapPassword::StandardGenerator() const
{
    return std::make_unique<TStandardPassword>(password, settings);
}

// Multi-line text

QString TBootstrapMultiLine::GetFieldHtml() const
{
    QString out = rowHead(memo, 120 + memo.name.size() + memo.vorgabewert.size() +
                                    memo.hoehe.size() + memo.beschriftungnach.size());
    append(out, u"\t\t<textarea id=\"textarea\" class=\"form-control\" name=\"", memo.name);
    const QString rows = memo.hoehe.isEmpty() ? QString() : u" rows=\""_s + memo.hoehe + u'"';
    if (memo.vorgabeloeschen)
        append(out, u"\" ", ValueAttribute(memo.vorgabewert, true), rows, u"></textarea>");
    else
        append(out, u'"', rows, u'>', HtmlTools::AttributeText(memo.vorgabewert), u"</textarea>");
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
    QString out = rowHead(checkbox, 160 + checkbox.name.size() + checkbox.vorgabewert.size() +
                                        checkbox.beschriftungnach.size());
    append(out, u"\t\t<div class=\"checkbox\">\r\n\t\t\t<label>\r\n");
    append(out, u"\t\t<input type=\"checkbox\" name=\"", checkbox.name, u"\" value=\"",
           HtmlTools::AttributeText(checkbox.vorgabewert), u"\" class=\"checkbox\"> ",
           checkbox.beschriftungnach, u"<br>\r\n");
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
    append(out, u"<input type=\"checkbox\" name=\"", checkbox.name, u"\" value=\"",
           HtmlTools::AttributeText(checkbox.vorgabewert), u"\" class=\"checkbox\"> ",
           checkbox.beschriftung, u"\r\n");
    return out;
}

std::unique_ptr<TFormFieldGenerator> TBootstrapSimpleCheckbox::StandardGenerator() const
{
    return std::make_unique<TStandardSimpleCheckbox>(checkbox, settings);
}

// Checkbox list

QString TBootstrapCheckboxList::GetFieldHtml() const
{
    QString out = rowHead(list, 60 + 120 * qsizetype(list.items.size()));
    out += u"\t\t<div class=\"checkbox\">\r\n";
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
    const QStringList choices = HtmlTools::SplitItems(radio.felder, u'#');
    QString out = rowHead(radio, 2 * radio.felder.size() + radio.beschriftungnach.size() +
                                     (80 + 2 * radio.name.size()) * choices.size());
    for (qsizetype n = 0; n < choices.size(); ++n) {
        const QString& choice = choices.at(n);
        append(out, u"\t\t<input type=\"radio\" name=\"", radio.name, u"\" value=\"",
               HtmlTools::AttributeText(choice), u"\" id=\"", radio.name, QString::number(n),
               u"\">&nbsp;", choice);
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
    QString out = rowHead(dropdown, 120 + 2 * dropdown.name.size() + dropdown.groesse.size() +
                                        dropdown.beschriftungnach.size() +
                                        2 * dropdown.felder.size() + 40 * options.size());
    append(out, u"\t\t<select id=\"", dropdown.name, u"\" name=\"", dropdown.name,
           u"\" class=\"form-control\" size=\"", dropdown.groesse, u"\">\r\n");
    for (const TStandardDropdown::Option& option : options) {
        if (option.value.isNull())
            append(out, u"\t\t\t<option>", option.text, u"</option>\r\n");
        else
            append(out, u"\t\t\t<option value=\"", option.value, u"\">", option.text,
                   u"</option>\r\n");
    }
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
    QString out = rowHead(upload, 100 + 2 * upload.name.size() + upload.beschriftungnach.size());
    append(out, u"\t\t<input id=\"", upload.name, u"\" name=\"", upload.name,
           u"\" class=\"input-file form-control\" type=\"file\">\r\n");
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
