#pragma once

#include "export/codeexport.h"

class TArtikelField;
class TTextArticle;

// The Bootstrap page: "template_bootstrap.htm", styled by the framework's
// classes, with a jQuery UI date picker per calendar field.
class TBootstrapExport : public TCodeExport
{
public:
    using TCodeExport::TCodeExport;

    // The program directory's template of this layout.
    static QString TemplateFile();
    QString GenerateHtml() override;
    // "cal/cal_bootstrap.css" with the calendar design; the page does not use it.
    QString GetCalendarCss() const override;
    // The framework brings the look: no style block of our own.
    QString GetCss() const override { return {}; }
    QString GetCaptchaHtml() const override;
    void WriteHtml(TextSink& sink) override;
    // One copy of "cal/cal_bootstrap.js" per calendar field, in field order.
    QString InsertCalendarScript(const QString& page) const override;

    // The month, weekday and button texts of the current language and the
    // date pattern of that date format (0 to 4; any other like 0).
    static QString ApplyCalendarTexts(const QString& script, int dateFormat);

    // The value of "<!-- WIDTH -->": a style attribute with the table width
    // as a CSS length, empty without a width.
    QString GetWidthAttribute() const;
    // The framework's buttons for "<!-- BSRESETBUTTON -->" and
    // "<!-- BSPRINTBUTTON -->"; empty when the setting leaves them out.
    QString GetResetButton() const;
    QString GetPrintButton() const;
    // The order rows for "<!-- BESTELLFELDER -->": each a grid row around
    // the inputs of the standard table.
    QString GetArticleRow(const TArtikelField& article, int n) const;
    static QString GetTextArticleRow(const TTextArticle& row);

protected:
    void FillLayoutPlaceholders(PageText& page) const override;
    // This layout's generators whatever the layout selector holds, so the
    // page never mixes the two kinds of rows.
    std::unique_ptr<TFormFieldGenerator> FieldGenerator(const TFormField& field) const override;
    // A checkbox list's entries can be mandatory on their own.
    bool HasCheck(const TFormField& field) const override;
    QStringView CheckScriptEnd() const override;
    QString ArticleRow(const TArtikelField& article, int n) const override
    {
        return GetArticleRow(article, n);
    }
    QString TextRow(const TTextArticle& row) const override { return GetTextArticleRow(row); }
    // The label and control columns lose their grid classes wherever the
    // names stand, in markup and text alike; the template lays the rows out.
    void WriteText(const PageText& page, TextSink& sink) const override;
};
