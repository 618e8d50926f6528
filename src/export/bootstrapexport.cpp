/*
 * Builds the Bootstrap order page from "template_bootstrap.htm" by handing that file to the page
 * building of TCodeExport, with the overrides here supplying what differs from the standard
 * layout. FillLayoutPlaceholders fills the width and button placeholders, FieldGenerator picks the
 * Bootstrap generator for every field, and ArticleRow and TextRow build grid rows in place of
 * table rows. WriteText streams the finished page through three chained removing sinks. The
 * calendar script is prepared once per export and copied for each calendar field, with the
 * language texts and date pattern filled in by ApplyCalendarTexts.
 */
#include "export/bootstrapexport.h"

#include "common/bestellhelper.h"
#include "common/htmltools.h"
#include "common/platform.h"
#include "export/generatorfactory.h"
#include "model/article.h"
#include "model/textfields.h"
#include "project/langtext.h"
#include "project/orderformproject.h"
#include "project/programsettings.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using PageWriting::CRLF;

namespace {

// Joins a prefix and a row number into an input name, for example ("b_anz", 3) gives "b_anz3".
QString indexedName(QStringView prefix, int n)
{
    return prefix.toString() + QString::number(n);
}

// Forwards to the static helper of TCodeExport, so the row builders below can call it without
// qualifying the name.
void appendHiddenLabel(QString& out, QStringView indent, const QString& inputId,
                       const QString& text, const QString& articleName)
{
    TCodeExport::AppendHiddenLabel(out, indent, inputId, text, articleName);
}

} // namespace

QString TBootstrapExport::TemplateFile()
{
    return u"template_bootstrap.htm"_s;
}

QString TBootstrapExport::GenerateHtml()
{
    return BuildPage(TemplateFile());
}

void TBootstrapExport::WriteHtml(TextSink& sink)
{
    WritePage(TemplateFile(), sink);
}

void TBootstrapExport::FillLayoutPlaceholders(PageText& page) const
{
    // GetWidthAttribute is empty when no width is set, so the placeholder then simply disappears
    // from the page.
    page.Replace(u"<!-- WIDTH -->", GetWidthAttribute());
    page.ReplaceValue(u"<!-- SENDBUTTON -->", settings.edtSendenButton);
    // The frame has put the bare captions where a template has the standard
    // placeholders; the framework's buttons go to placeholders of their own.
    page.Replace(u"<!-- BSRESETBUTTON -->", GetResetButton());
    // Each button string is empty when its setting is off, which removes the placeholder without
    // leaving a gap.
    page.Replace(u"<!-- BSPRINTBUTTON -->", GetPrintButton());
}

void TBootstrapExport::WriteText(const PageText& page, TextSink& sink) const
{
    // One after the other, as the whole text would lose them.
    RemovingSink offset(u"col-md-offset-2", sink);
    // The sinks form a chain: the page writes into narrow, which passes on into wide, then offset,
    // then the real sink, so each class name is removed by its own stage.
    RemovingSink wide(u"col-md-10", offset);
    RemovingSink narrow(u"col-md-2", wide);
    page.Write(narrow);
    // Finishing goes from the first stage to the last, so whatever a stage still passes on when it
    // finishes runs through the stages after it before those finish in turn.
    narrow.finish();
    wide.finish();
    offset.finish();
}

QString TBootstrapExport::GetWidthAttribute() const
{
    // The trimmed copy is only used for matching; when neither pattern fits, the setting is used
    // exactly as entered, so "40em" stays "40em".
    const QString width = settings.edtTabWidth.trimmed();
    // A width of only blanks counts as no width.
    if (width.isEmpty())
        return {};
    // The setting holds pixels as a bare number or a percentage such as
    // "75 %", as the table attribute of the standard page takes them; CSS
    // ignores both forms, so they become "500px" and "75%".
    static const QRegularExpression pixels(u"^\\d+(\\.\\d+)?$"_s);
    // Both patterns allow one decimal part, so "12.5" becomes "12.5px" and "33.3 %" becomes
    // "33.3%".
    static const QRegularExpression percent(u"^(\\d+(\\.\\d+)?)\\s*%$"_s);
    QString length = settings.edtTabWidth;
    if (pixels.match(width).hasMatch())
        length = width + u"px"_s;
    else if (const QRegularExpressionMatch match = percent.match(width); match.hasMatch())
        length = match.captured(1) + u'%';
    // With "500" as the setting the result is ` style="width:500px"`, led by a blank so it can
    // follow a tag name directly.
    return u" style=\"width:"_s + HtmlTools::AttributeText(length) + u'"';
}

QString TBootstrapExport::GetResetButton() const
{
    if (!settings.chkResetButton)
        return {};
    // The caption comes from the cancel button setting and is escaped, because it is written as
    // element text built from user input.
    return u"<button type=\"reset\" class=\"btn btn-danger\">"_s +
           HtmlTools::AttributeText(settings.edtCancelButton) +
           u"</button>"_s + CRLF;
}

QString TBootstrapExport::GetPrintButton() const
{
    if (!settings.chkPrintButton)
        return {};
    return u"<button class=\"btn\" type=\"button\" onClick=\"javascript:window.print()\">"_s +
           HtmlTools::AttributeText(settings.edtPrint) + u"</button>"_s + CRLF;
}

std::unique_ptr<TFormFieldGenerator> TBootstrapExport::FieldGenerator(const TFormField& field) const
{
    return TFormFieldGeneratorFactory::CreateGenerator(field.kind(), LayoutBootstrap, field,
                                                       settings);
}

bool TBootstrapExport::HasCheck(const TFormField& field) const
{
    return field.pflicht || field.kind() == FieldKind::CheckBoxList;
}

QStringView TBootstrapExport::CheckScriptEnd() const
{
    // Ends the check function with a success result and closes the HTML comment and the script
    // element that hold it.
    return u" return(true); }\r\n//-->\r\n</script>\r\n";
}

QString TBootstrapExport::GetArticleRow(const TArtikelField& article, int n) const
{
    const QString& currency = settings.edtWaehrung;
    QString out;
    // The reserve is only a capacity estimate: 1000 characters of markup plus the texts plus 200
    // per option; the output does not depend on it.
    out.reserve(1000 + article.name.size() + article.beschreibung.size() +
                qsizetype(article.Options.size()) * 200);
    // Only normal and choice articles get a hidden label for the quantity input; a choice
    // article's label has no text because it has no quantity caption.
    out += u"<div class=\"row ordivo-article\">\r\n"
           u"\t<div class=\"col-xs-3 col-sm-2 ordivo-quantity\">\r\n";
    // A ticked box orders the article; a quantity is the column's.
    if (article.artikelTyp == ArticleNormal)
        appendHiddenLabel(out, u"\t\t", indexedName(u"b_anz", n), settings.edtAnzahl, article.name);
    else if (article.artikelTyp == ArticleChoice)
        appendHiddenLabel(out, u"\t\t", indexedName(u"b_anz", n), {}, article.name);
    // Phones get the digit keyboard for the quantity.
    AppendQuantityInput(out, article, n, u"\t\t",
                        article.artikelTyp == ArticleNormal
                            ? QStringView(u" class=\"form-control\" inputmode=\"numeric\"")
                            : QStringView());
    out += u"\t</div>\r\n\t<div class=\"col-xs-9 col-sm-5 ordivo-description\">\r\n\t\t<strong>";
    out += article.name;
    out += u"</strong><br>\r\n\t\t";
    AppendDescription(out, article);
    // Options side by side would follow the description on its last line.
    if (!article.Options.empty()) {
        out += u"\r\n\t\t<div class=\"ordivo-options\">\r\n";
        // The options are built first in a string of their own because AppendOptionLabels needs
        // their text; the labels are written before the options.
        QString options;
        AppendOptions(options, settings, article, n, false);
        AppendOptionLabels(out, options, article, n, u"\t\t");
        out += options;
        out += u"\r\n\t\t</div>";
    }
    // The column headings are hidden on phones; each amount names itself there.
    out += u"\r\n\t</div>\r\n\t<div class=\"col-xs-6 col-sm-2 ordivo-price\">"
           u"<span class=\"visible-xs-inline\">";
    out += settings.edtEinzelpreis;
    out += u" </span>";
    // The price always has two decimals with the shown separator, so 4.5 is written as "4.50" when
    // the separator is a point.
    out += BestellHelper::FormatFixed2(article.preis, ShownDecimalSeparator);
    out += u' ';
    out += currency;
    out += u"</div>\r\n\t<div class=\"col-xs-6 col-sm-3 ordivo-total\">\r\n"
           u"\t\t<span class=\"visible-xs-inline\">";
    out += settings.edtGesamtpreis;
    out += u" </span>\r\n";
    // This range test depends on the order of the article type values: only the types from normal
    // to choice get a label for the total.
    if (article.artikelTyp >= ArticleNormal && article.artikelTyp <= ArticleChoice)
        appendHiddenLabel(out, u"\t\t", indexedName(u"b_ges", n), settings.edtGesamtpreis,
                          article.name);
    AppendLineTotalInput(out, article, n, u"\t\t");
    out += u"\t\t<span class=\"ordivo-currency\">";
    out += currency;
    out += u"</span>\r\n\t</div>\r\n</div>\r\n";
    return out;
}

QString TBootstrapExport::GetTextArticleRow(const TTextArticle& row)
{
    // A text row spans all twelve grid columns; heading and text are inserted as given, without
    // escaping.
    QString html = u"<div class=\"row ordivo-textrow\">\r\n\t<div class=\"col-xs-12\">\r\n"_s;
    if (!row.heading.isEmpty())
        html += u"\t\t<h2>"_s + row.heading + u"</h2>"_s + CRLF;
    html += u"\t\t"_s + row.text + CRLF + u"\t</div>\r\n</div>\r\n"_s;
    return html;
}

QString TBootstrapExport::GetCalendarCss() const
{
    // The calendar design is applied to the loaded CSS on every call; nothing is cached.
    return ApplyCalendarDesign(TZqPlatform::LoadProgramFile(u"cal/cal_bootstrap.css"_s));
}

QString TBootstrapExport::GetCaptchaHtml() const
{
    QString html = TZqPlatform::LoadProgramFile(u"captcha/captcha_bootstrap.html"_s);
    html.replace(u"{#CAPTCHA_TEXT#}"_s, GetCaptchaCaption());
    html.replace(u"{#CAPTCHALINK#}"_s, GetCaptchaLink());
    // The form mailer setting loses its script part before it is escaped into the captcha form.
    html.replace(u"{#FORMMAILERPATH}"_s,
                 HtmlTools::AttributeText(StripFormmailScript(settings.cboFormMailer)));
    return html;
}

QString TBootstrapExport::InsertCalendarScript(const QString& page) const
{
    // The script file is loaded and its texts filled in once, outside the loop; each calendar
    // field then gets its own copy.
    const QString prepared =
        ApplyCalendarTexts(TZqPlatform::LoadProgramFile(u"cal/cal_bootstrap.js"_s),
                           settings.CalendarDesign_cboDateFormat) +
        CRLF;
    QString scripts;
    for (const auto& field : project.fields) {
        if (field->kind() != FieldKind::Calendar)
            continue;
        // The cast is valid only because the kind was checked just above.
        const auto& calendar = static_cast<const TCalField&>(*field);
        QString script = prepared;
        script.replace(u"{#StartYear#}"_s, QString::number(calendar.StartYear));
        script.replace(u"{#EndYear#}"_s, QString::number(calendar.EndYear));
        script.replace(u"{#datepicker#}"_s, calendar.name);
        scripts += script;
    }
    // With no calendar field the placeholder is replaced by an empty string; the page argument
    // itself stays unchanged.
    return QString(page).replace(u"<!-- JSCAL -->"_s, scripts);
}

QString TBootstrapExport::ApplyCalendarTexts(const QString& script, int dateFormat)
{
    // Each key stands in the script as "{#key#}" and is replaced by that key's text in the current
    // language.
    static const char16_t* const keys[] = {
        u"calJan",       u"calFeb",      u"calMar",      u"calApr",         u"calMay",
        u"calJun",       u"calJul",      u"calAug",      u"calSep",         u"calOkt",
        u"calNov",       u"calDez",      u"calMo",       u"calTu",          u"calWe",
        u"calTh",        u"calFr",       u"calSa",       u"calSu",          u"longCalMo",
        u"longCalTu",    u"longCalWe",   u"longCalTh",   u"longCalFr",      u"longCalSa",
        u"longCalSu",    u"CalprevText", u"CalnextText", u"CalcurrentText", u"CaltodayText",
        u"CalcloseText", u"CalShortJan", u"CalShortFeb", u"CalShortMar",    u"CalShortApr",
        u"CalShortMay",  u"CalShortJun", u"CalShortJul", u"CalShortAug",    u"CalShortSep",
        u"CalShortOkt",  u"CalShortNov", u"CalShortDez", u"CalMonthText", u"CalYearText",
    };
    static const QString patterns[] = {u"dd.mm.yy"_s, u"dd-mm-yy"_s, u"mm/dd/yy"_s, u"dd/mm/yy"_s,
                                       u"yy-mm-dd"_s};
    // The language is read once per call, so every text in one script comes from the same
    // language.
    const QString language = TProgramSettings::GetInstance().GetLanguage();
    QString result = script;
    for (const char16_t* key : keys) {
        const QString name = QString::fromUtf16(key);
        result.replace(u"{#"_s + name + u"#}"_s, GetLangText(language, name));
    }
    result.replace(u"{#calDateFormat#}"_s,
                   patterns[dateFormat >= 0 && dateFormat <= 4 ? dateFormat : 0]);
    return result;
}
