#include "export/genhtml.h"

#include "common/htmltools.h"
#include "common/platform.h"
#include "export/exportfactory.h"
#include "export/fieldgenerator.h"
#include "project/langtext.h"
#include "project/orderformproject.h"
#include "project/programsettings.h"

using namespace Qt::StringLiterals;

namespace {

const QString CRLF = u"\r\n"_s;

// Font sizes are spin-box texts; the style block wants them as whole numbers.
QString WholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? QString::number(value) : text;
}

} // namespace

QString TGenHTML::GenerateHtml()
{
    return BuildPage(TExportFactory::TemplateFileName(LayoutStandard));
}

QString TGenHTML::BuildPage(const QString& templateFileName)
{
    PageText page;
    BuildFrame(page, templateFileName);

    QString checkScript;
    const QStringList rows = FieldRowsAndCheck(checkScript);
    page.Replace(u"<!-- FIELDS -->", rows);
    page.Replace(u"<!-- JSCRIPT -->", checkScript);
    page.Replace(u"<!-- BESTELLFELDER -->", OrderRows());
    if (settings.chkCaptcha)
        page.Replace(u"<!-- CAPTCHA -->", GetCaptchaHtml());
    page.Replace(u"<!-- FORMMAIL -->", settings.cboFormMailer);
    page.Replace(u"<!-- ERRORPAGES -->", GetErrorPageFields());
    return page.ToString();
}

// The rows stay apart: the page is assembled from its parts only once.
QStringList TGenHTML::FieldRowsAndCheck(QString& checkScript) const
{
    const bool useFieldClass = !settings.cboStandardFeld;
    QStringList rows;
    rows.reserve(qsizetype(project.fields.size()));
    checkScript = u"<script type=\"text/javascript\">"_s + CRLF + u"<!--"_s + CRLF +
                  u"function chkFormular()"_s + CRLF + u"{"_s + CRLF;
    for (const auto& field : project.fields) {
        rows.append(field->GetFieldHtml(settings, useFieldClass) + CRLF);
        if (field->pflicht) {
            checkScript += field->GetCheckScript(settings);
            checkScript += CRLF;
        }
    }
    checkScript += u" return(true); }//--></script>"_s + CRLF;
    return rows;
}

QStringList TGenHTML::OrderRows() const
{
    const bool useFieldClass = !settings.cboStandardFeld;
    QStringList rows;
    rows.reserve(qsizetype(project.articles.size()));
    int article = -1;
    int position = 0;
    for (const auto& entry : project.articles) {
        if (entry->isTextRow())
            rows.append(GetTextArticleRow(static_cast<const TTextArticle&>(*entry), useFieldClass,
                                          position));
        else
            rows.append(static_cast<const TArtikelField&>(*entry).GetRowHtml(
                settings, useFieldClass, ++article));
        ++position;
    }
    return rows;
}

QString TGenHTML::GetTextArticleRow(const TTextArticle& row, bool, int)
{
    QString html = u"<tr valign=\"top\">"_s + CRLF + u"   <td class=\"my\" colspan=\"4\">"_s + CRLF;
    if (!row.heading.isEmpty())
        html += u"       <h3>"_s + row.heading + u"</h3>"_s + CRLF;
    html += u"       "_s + row.text + CRLF + u"   </td>"_s + CRLF + u" </tr>"_s + CRLF;
    return html;
}

QString TGenHTML::GetCss() const
{
    const FormSettings& s = settings;
    const QString sizeHeader = WholeNumber(s.edtSizeHeader);
    const QString sizeForm = WholeNumber(s.edtSizeForm);
    QString css = u"<style type=\"text/css\">"_s + CRLF + u"<!--"_s + CRLF;
    css += u"body { background-color:#"_s + s.edtHGColor + u"; "_s;
    css += s.edtBGPicture.isEmpty()
               ? u" }"_s + CRLF
               : u"background-image:url("_s + s.edtBGPicture + u"); }"_s + CRLF;
    css += u"h1 { color:#"_s + s.edtHeaderColor + u"; font-family:"_s + s.cboFontHeader +
           u"; font-size:"_s + sizeHeader + u"pt; }"_s + CRLF;
    const QString textRule = s.edtTextColor + u"; font-family:"_s + s.cboFontForm +
                             u"; font-size:"_s + sizeForm + u"pt; }"_s + CRLF;
    css += u"p,li { color:#"_s + textRule;
    css += u"TH   { color:#"_s + textRule;
    css += u"TD   { color:#"_s + textRule;
    css += u"th.my { background-color:#"_s + s.edtTabKopfColor + u"; }"_s + CRLF;
    css += u"td.my { background-color:#"_s + s.edtTabColor + u"; }"_s + CRLF;
    if (!s.cboStandardButton)
        css += u"input.button {background-color: #"_s + s.edtHintergrundButton +
               u";border-color: #"_s + s.edtFarbeButton + u";border-style:"_s + s.cboRahmenButton +
               u";border-width:"_s + s.edtStaerkeButton + s.cboStaerkeRahmen + u";color: #"_s +
               s.colorButtonFontColor + u";}"_s + CRLF;
    if (!s.cboStandardFeld)
        css += u".field {background-color: #"_s + s.edtHGFormField + u";border-color: #"_s +
               s.edtColorFormField + u";border-style:"_s + s.edtRahmenFormField +
               u";border-width:"_s + s.edtStaerkeFormField + s.cboRahmenFormField +
               u";Font-Family:"_s + s.cboFontFormField + u";Font-Size:"_s + s.edtSizeFormField +
               s.cboSchriftFormEinheit + u";}"_s + CRLF;
    css += u"input.preis, input.gesamt_preis { text-align: right; background-color:#"_s +
           s.edtTabColor + u"; color:#"_s + s.edtTextColor + u"; border: solid 0px #"_s +
           s.edtTabColor + u"; font-family:"_s + s.cboFontForm + u"; font-size:"_s + sizeForm +
           u"pt; }"_s + CRLF;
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
    QString script = TZqPlatform::LoadProgramFile(u"cal/cal.js"_s);
    const QString language = TProgramSettings::GetInstance().GetLanguage();
    static const char16_t* const keys[] = {u"calJan", u"calFeb", u"calMar", u"calApr", u"calMay",
                                           u"calJun", u"calJul", u"calAug", u"calSep", u"calOkt",
                                           u"calNov", u"calDez", u"calMo",  u"calTu",  u"calWe",
                                           u"calTh",  u"calFr",  u"calSa",  u"calSu"};
    for (const char16_t* key : keys) {
        const QString name = QString::fromUtf16(key);
        script.replace(u"{#"_s + name + u"#}"_s, GetLangText(language, name));
    }
    script.replace(u"{#FORMMAILURL#}"_s, StripFormmailScript(settings.cboFormMailer));
    static const QString formats[] = {
        u"day + \".\" + month + \".\" + year"_s, u"day + \"-\" + month + \"-\" + year"_s,
        u"month + \"/\" + day + \"/\" + year"_s, u"day + \"/\" + month + \"/\" + year"_s,
        u"year + \"-\" + month + \"-\" + day"_s,
    };
    const int format = settings.CalendarDesign_cboDateFormat;
    script.replace(u"{#calDateFormat#}"_s, formats[format >= 0 && format <= 4 ? format : 0]);
    return QString(page).replace(u"<!-- JSCAL -->"_s, script);
}

QString TGenHTML::GetCaptchaHtml() const
{
    QString html = TZqPlatform::LoadProgramFile(u"captcha/captcha_html.html"_s);
    html.replace(u"{#CAPTCHA_TEXT#}"_s, settings.edtCaptchaText1);
    html.replace(u"{#CAPTCHALINK#}"_s, GetCaptchaLink());
    html.replace(u"{#FORMMAILERPATH}"_s, StripFormmailScript(settings.cboFormMailer));
    html.replace(u"{#CSS#}"_s, settings.cboStandardFeld ? QString() : u" class=\"field\""_s);
    return html;
}
