#pragma once

#include "export/codeexport.h"

class TTextArticle;

// The standard, table-based page: "template.htm" and a style block built
// from the design settings.
class TGenHTML : public TCodeExport
{
public:
    using TCodeExport::TCodeExport;

    // The program directory's template of this layout.
    static QString TemplateFile();
    QString GenerateHtml() override;
    QString GetCalendarCss() const override;
    QString GetCss() const override;
    QString GetCaptchaHtml() const override;
    void WriteHtml(TextSink& sink) override;
    QString InsertCalendarScript(const QString& page) const override;

    // The row of a text row in the order table; the flag and the position do
    // not change it.
    static QString GetTextArticleRow(const TTextArticle& row, bool useFieldClass, int position);
};
