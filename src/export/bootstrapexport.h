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

    QString GenerateHtml() override;
    // "cal/cal_bootstrap.css" with the calendar design; the page does not use it.
    QString GetCalendarCss() const override;
    // The framework brings the look: no style block of our own.
    QString GetCss() const override { return {}; }
    QString GetCaptchaHtml() const override;
    QString BuildPage(const QString& templateFileName) override;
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
    // The order rows for "<!-- BESTELLFELDER -->": articles and text rows in
    // list order, each a grid row around the inputs of the standard table.
    QStringList GetOrderRows() const;
    QString GetArticleRow(const TArtikelField& article, int n) const;
    static QString GetTextArticleRow(const TTextArticle& row);

private:
    QStringList FieldRowsAndCheck(QString& checkScript) const;
};
