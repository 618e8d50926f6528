/*
 * Builds the standard, table-based page from the program directory's template and supplies the
 * layout-specific pieces for the shared export code: the style block, the calendar stylesheet and
 * script, and the captcha block. The style block is put together rule by rule from the design
 * settings. Any declaration whose setting is blank is left out, and so is any rule left with no
 * declarations. Calendar and captcha text come from program files whose {#...#} placeholders are
 * replaced with language texts, the form-mailer path and settings. Text rows of the article list
 * are delegated to OrderTable.
 */
#include "export/genhtml.h"

#include "common/color.h"
#include "common/htmltools.h"
#include "common/platform.h"
#include "export/fieldgenerator.h"
#include "export/ordertable.h"
#include "project/langtext.h"
#include "project/orderformproject.h"
#include "project/programsettings.h"

using namespace Qt::StringLiterals;
using PageWriting::CRLF;

namespace {

// Font sizes are spin-box texts; the style block wants them as whole numbers.
QString WholeNumber(const QString& text)
{
    // Example: " 12 " becomes "12". A text that is not a whole number, such as "10.5" or an empty
    // box, comes back unchanged, and CssRule then drops an empty one.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? QString::number(value) : text;
}

// A declaration of a style rule: `before` + value + `after`.
struct CssDeclaration
{
    // The views point at strings that live until the end of the full expression calling CssRule,
    // which covers every read inside it.
    QStringView before;
    QStringView value;
    QStringView after;
};

// The rule with every declaration whose setting is set, followed by CR LF;
// an empty setting writes no declaration ("color:#;" is no colour), and a
// rule left without any is not written at all.
QString CssRule(QStringView open, std::initializer_list<CssDeclaration> declarations,
                QStringView close)
{
    // The opening is added only when the first declaration with a value appears, so a rule whose
    // settings are all empty writes nothing. Example: with only the heading font set to Arial, the
    // h1 rule becomes "h1 { font-family:Arial; }" followed by CR LF.
    QString rule;
    for (const CssDeclaration& declaration : declarations) {
        // A value made only of whitespace counts as empty. A value that is not empty is written
        // untrimmed.
        if (declaration.value.trimmed().isEmpty())
            continue;
        if (rule.isEmpty())
            rule += open;
        rule += declaration.before;
        rule += declaration.value;
        rule += declaration.after;
    }
    if (!rule.isEmpty()) {
        rule += close;
        rule += CRLF;
    }
    return rule;
}

} // namespace

QString TGenHTML::TemplateFile()
{
    return u"template.htm"_s;
}

QString TGenHTML::GenerateHtml()
{
    return BuildPage(TemplateFile());
}

void TGenHTML::WriteHtml(TextSink& sink)
{
    WritePage(TemplateFile(), sink);
}

// The flag and the position are ignored; the markup is the one OrderTable makes for every text
// row.
QString TGenHTML::GetTextArticleRow(const TTextArticle& row, bool, int)
{
    return OrderTable::GetTextArticleRow(row);
}

QString TGenHTML::GetCss() const
{
    const FormSettings& s = settings;
    const QString sizeHeader = WholeNumber(s.edtSizeHeader);
    const QString sizeForm = WholeNumber(s.edtSizeForm);
    // Each colour passes through NormalizeHtmlColor before it follows a "#", and CssRule still
    // applies its empty check to the result.
    const auto color = [](const QString& setting) { return NormalizeHtmlColor(setting); };
    const QString tabColor = color(s.edtTabColor);
    const QString textColor = color(s.edtTextColor);
    QString css = u"<style type=\"text/css\">"_s + CRLF + u"<!--"_s + CRLF;
    // The body rule's closing depends on the background picture: " }" without one, "}" with one.
    css += CssRule(u"body { ",
                   {{u"background-color:#", color(s.edtHGColor), u"; "},
                    {u"background-image:url(", s.edtBGPicture, u"); "}},
                   s.edtBGPicture.isEmpty() ? u" }" : u"}");
    css += CssRule(u"h1 { ",
                   {{u"color:#", color(s.edtHeaderColor), u"; "},
                    {u"font-family:", s.cboFontHeader, u"; "},
                    {u"font-size:", sizeHeader, u"pt; "}},
                   u"}");
    // The same three declarations go to paragraphs and list items, to table headers and to table
    // cells, each as a rule of its own.
    for (const QStringView selector : {u"p,li { ", u"TH   { ", u"TD   { "})
        css += CssRule(selector,
                       {{u"color:#", textColor, u"; "},
                        {u"font-family:", s.cboFontForm, u"; "},
                        {u"font-size:", sizeForm, u"pt; "}},
                       u"}");
    css += CssRule(u"th.my { ", {{u"background-color:#", color(s.edtTabKopfColor), u"; "}}, u"}");
    css += CssRule(u"td.my { ", {{u"background-color:#", tabColor, u"; "}}, u"}");
    // These rules are written only when the owner has turned the standard look off. The border
    // width takes its unit from a separate setting: "2" and "px" give "border-width:2px;". When
    // the width is empty, the unit is not written either.
    if (!s.cboStandardButton)
        css += CssRule(u"input.button {",
                       {{u"background-color: #", color(s.edtHintergrundButton), u";"},
                        {u"border-color: #", color(s.edtFarbeButton), u";"},
                        {u"border-style:", s.cboRahmenButton, u";"},
                        {u"border-width:", s.edtStaerkeButton, s.cboStaerkeRahmen + u';'},
                        {u"color: #", color(s.colorButtonFontColor), u";"}},
                       u"}");
    if (!s.cboStandardFeld)
        css += CssRule(u".field {",
                       {{u"background-color: #", color(s.edtHGFormField), u";"},
                        {u"border-color: #", color(s.edtColorFormField), u";"},
                        {u"border-style:", s.edtRahmenFormField, u";"},
                        {u"border-width:", s.edtStaerkeFormField, s.cboRahmenFormField + u';'},
                        {u"Font-Family:", s.cboFontFormField, u";"},
                        {u"Font-Size:", s.edtSizeFormField, s.cboSchriftFormEinheit + u';'}},
                       u"}");
    // The price inputs are drawn like plain text on the table colour, right-aligned, with a border
    // in the cell colour. The fixed "right" value means this rule is never empty.
    css += CssRule(u"input.preis, input.gesamt_preis { ",
                   {{u"text-align: ", u"right"_s, u"; "},
                    {u"background-color:#", tabColor, u"; "},
                    {u"color:#", textColor, u"; "},
                    {u"border: solid 0px #", tabColor, u"; "},
                    {u"font-family:", s.cboFontForm, u"; "},
                    {u"font-size:", sizeForm, u"pt; "}},
                   u"}");
    // Only pages that have a calendar field carry its stylesheet, and it goes inside the same
    // style block.
    if (project.HasCalendarField())
        css += GetCalendarCss();
    css += u"-->"_s + CRLF + u"</style>"_s + CRLF;
    return css;
}

QString TGenHTML::GetCalendarCss() const
{
    return ApplyCalendarDesign(TZqPlatform::LoadProgramFile(u"cal/cal.css"_s));
}

QString TGenHTML::InsertCalendarScript(const QString& page) const
{
    // Each of the 21 keys below appears in the program's calendar script as {#key#}. Every
    // occurrence is replaced with the key's text in the program's current language.
    QString script = TZqPlatform::LoadProgramFile(u"cal/cal.js"_s);
    const QString language = TProgramSettings::GetInstance().GetLanguage();
    static const char16_t* const keys[] = {u"calJan", u"calFeb", u"calMar", u"calApr", u"calMay",
                                           u"calJun", u"calJul", u"calAug", u"calSep", u"calOkt",
                                           u"calNov", u"calDez", u"calMo",  u"calTu",  u"calWe",
                                           u"calTh",  u"calFr",  u"calSa",  u"calSu",
                                           u"CalMonthText", u"CalYearText"};
    for (const char16_t* key : keys) {
        const QString name = QString::fromUtf16(key);
        script.replace(u"{#"_s + name + u"#}"_s, GetLangText(language, name));
    }
    // Here the form-mailer setting goes in exactly as StripFormmailScript returns it. The captcha
    // block below also escapes it with AttributeText.
    script.replace(u"{#FORMMAILURL#}"_s, StripFormmailScript(settings.cboFormMailer));
    static const QString formats[] = {
        u"day + \".\" + month + \".\" + year"_s, u"day + \"-\" + month + \"-\" + year"_s,
        u"month + \"/\" + day + \"/\" + year"_s, u"day + \"/\" + month + \"/\" + year"_s,
        u"year + \"-\" + month + \"-\" + day"_s,
    };
    const int format = settings.CalendarDesign_cboDateFormat;
    // The date-format setting picks one of five JavaScript expressions. Any value outside 0 to 4
    // falls back to the first one, so a bad stored setting never indexes past the array. Example:
    // 4 gives year-month-day joined with "-".
    script.replace(u"{#calDateFormat#}"_s, formats[format >= 0 && format <= 4 ? format : 0]);
    // Works on a copy of the page; every occurrence of the marker comment is replaced with the
    // whole script.
    return QString(page).replace(u"<!-- JSCAL -->"_s, script);
}

QString TGenHTML::GetCaptchaHtml() const
{
    QString html = TZqPlatform::LoadProgramFile(u"captcha/captcha_html.html"_s);
    html.replace(u"{#CAPTCHA_TEXT#}"_s, GetCaptchaCaption());
    html.replace(u"{#CAPTCHALINK#}"_s, GetCaptchaLink());
    html.replace(u"{#FORMMAILERPATH}"_s,
                 HtmlTools::AttributeText(StripFormmailScript(settings.cboFormMailer)));
    // class="field" is added only when the standard field look is off, the same switch ArticleRow
    // uses for the order table's inputs.
    html.replace(u"{#CSS#}"_s, settings.cboStandardFeld ? QString() : u" class=\"field\""_s);
    return html;
}
