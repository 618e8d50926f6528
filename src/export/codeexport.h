#pragma once

#include "export/pagetext.h"

#include <QString>

class FormSettings;
class OrderFormProject;

// The common frame of both page layouts: fills the shared placeholders of the
// page template in a fixed order. One object serves one page build.
class TCodeExport
{
public:
    explicit TCodeExport(const OrderFormProject& project);
    virtual ~TCodeExport() = default;
    TCodeExport(const TCodeExport&) = delete;
    TCodeExport& operator=(const TCodeExport&) = delete;

    // The finished page: BuildPage of the layout's template file.
    virtual QString GenerateHtml() = 0;
    // Style rules of the date picker from the calendar design settings.
    virtual QString GetCalendarCss() const = 0;
    virtual QString GetCss() const = 0;
    virtual QString GetCaptchaHtml() const = 0;
    // The frame: the project's own template text, or the template file from
    // the program directory, with the shared placeholders replaced.
    // EInOutError when a needed file cannot be read.
    virtual QString BuildPage(const QString& templateFileName);
    virtual QString InsertCalendarScript(const QString& page) const = 0;

    // Decimal text of a random number from 0 to 9999999.
    static QString NewFormId();
    // Some article has a VAT rate other than 0.
    bool HasVat() const;
    QString GetCounterScripts() const;
    // Form-mailer URL + "?action=captcha&amp;id=" + FormId.
    QString GetCaptchaLink() const;
    QString InsertCaptchaRefresh(const QString& page) const;

    // The order table's scripts and hidden inputs (ordertable.cpp).
    QString GetOrderFields() const;
    QString GetArticleScripts() const;
    QString GetOptionScripts() const;
    QString GetTotalScript() const;
    QString GetTaxScript() const;
    // The same, in the parts the page is put together from.
    QStringList GetOrderFieldParts() const;
    QStringList GetArticleScriptParts() const;
    QStringList GetOptionScriptParts() const;
    QStringList GetTotalScriptParts() const;
    QStringList GetTaxScriptParts() const;
    // The statements that fill "<!-- INSERTSTEUER -->" when HasVat.
    QString GetVatDisplayScript() const;
    QString ApplyVatSection(const QString& page) const;
    void ApplyVatSection(PageText& page) const;

    // The form number of the current build, set when the frame draws it.
    QString FormId;

protected:
    // The shared steps, for the layouts' BuildPage to go on from.
    void BuildFrame(PageText& page, const QString& templateFileName);
    // Keeps the reset button between "<!-- RESETSTART -->" and
    // "<!-- RESETEND -->" only when the form has one; the markers go.
    void ApplyResetButton(PageText& page) const;

    const OrderFormProject& project;
    const FormSettings& settings;
};
