#pragma once

#include "export/pagetext.h"

#include <QString>

#include <memory>

class FormSettings;
class OrderFormProject;
class TArtikelField;
class TFormField;
class TFormFieldGenerator;
class TTextArticle;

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
    // The same page into the sink in parts, never joined; by default the
    // text GenerateHtml gives.
    virtual void WriteHtml(TextSink& sink);
    // Style rules of the date picker from the calendar design settings.
    virtual QString GetCalendarCss() const = 0;
    virtual QString GetCss() const = 0;
    virtual QString GetCaptchaHtml() const = 0;
    // The page: the project's own template text, or the template file from
    // the program directory, with the placeholders of the frame and of the
    // layout replaced. EInOutError when a needed file cannot be read.
    QString BuildPage(const QString& templateFileName);
    void WritePage(const QString& templateFileName, TextSink& sink);
    virtual QString InsertCalendarScript(const QString& page) const = 0;

    // Decimal text of a random number from 0 to 9999999.
    static QString NewFormId();
    // Some article has a VAT rate other than 0.
    bool HasVat() const;
    QString GetCounterScripts() const;
    // Form-mailer URL + "?action=captcha&amp;id=" + FormId.
    QString GetCaptchaLink() const;
    // The caption of the code's box; a box without one would have no name.
    QString GetCaptchaCaption() const;
    QString InsertCaptchaRefresh(const QString& page) const;
    // Where the inputs that close the form go: the visit token, the
    // fingerprint of the form-mailer data and the end marker. A template
    // without the placeholder gets it before its last "</form>".
    static constexpr QStringView FormEndPlaceholder = u"<!-- BESTELLENDE -->";
    static QString WithFormEnd(const QString& pageTemplate);
    QString GetFormEndFields() const;

    // The order table's scripts and hidden inputs (ordertable.cpp).
    QString GetOrderFields() const;
    QString GetArticleScripts() const;
    QString GetOptionScripts() const;
    QString GetTotalScript() const;
    QString GetTaxScript() const;
    // The same, made while the page is written.
    PageText::Producer OrderFieldProducer() const;
    PageText::Producer ArticleScriptProducer() const;
    PageText::Producer OptionScriptProducer() const;
    PageText::Producer TotalScriptProducer() const;
    PageText::Producer TaxScriptProducer() const;
    // The statements that fill "<!-- INSERTSTEUER -->" when HasVat.
    QString GetVatDisplayScript() const;
    QString ApplyVatSection(const QString& page) const;
    void ApplyVatSection(PageText& page) const;

    // Prices shown in the page take the decimal comma with which the page's
    // scripts show every total, whatever the system's locale.
    static constexpr QChar ShownDecimalSeparator = u',';

    // Pieces of an article's order row that both layouts write alike
    // (ordertable.cpp). The quantity input (none for a fixed price) and the
    // line total input each come after `indent` and end with CR LF; the
    // quantity input's further `attributes` (its class in the standard
    // table) follow its handler, each with a leading blank.
    static void AppendQuantityInput(QString& out, const TArtikelField& article, int n,
                                    QStringView indent, QStringView attributes);
    // The description with its line feeds as "<br>", then the link if any.
    static void AppendDescription(QString& out, const TArtikelField& article);
    // Every option's markup, then "<br>" when there is one.
    static void AppendOptions(QString& out, const FormSettings& settings,
                              const TArtikelField& article, int n, bool useFieldClass);
    static void AppendLineTotalInput(QString& out, const TArtikelField& article, int n,
                                     QStringView indent);
    // A label only screen readers see, for an input of the order rows whose
    // meaning the eye takes from the column or the caption beside it:
    // `text`, a blank and the article's name, after `indent`.
    static void AppendHiddenLabel(QString& out, QStringView indent, const QString& inputId,
                                  const QString& text, const QString& articleName);
    // The option markup (made by AppendOptions) gets an id on each input and
    // a hidden label naming option and article, appended to `out`.
    static void AppendOptionLabels(QString& out, QString& options, const TArtikelField& article,
                                   int n, QStringView indent);

    // The check script up to the first field's check: the page's functions
    // for messages, quantities and the reset question, then the opening of
    // chkFormular() with the quantity check.
    static QString CheckFunctionStart();

    // Hidden inputs with the Base64 addresses of the error pages that are set.
    QString GetErrorPageFields() const;

    // The form number of the current build, set when the frame draws it.
    QString FormId;

protected:
    // The steps the layouts share, in their order: the frame, then the
    // layout's own placeholders, the field rows and their checks, the order
    // rows, the captcha, the form-mailer address and the error pages.
    void BuildFrame(PageText& page, const QString& templateFileName);
    void FillPage(PageText& page, const QString& templateFileName);

    // What the layouts do differently, each small. The defaults are the
    // standard page's.
    // Placeholders of the layout's own, filled after the frame.
    virtual void FillLayoutPlaceholders(PageText&) const {}
    // The generator of a field's row and check; none leaves the field out.
    virtual std::unique_ptr<TFormFieldGenerator> FieldGenerator(const TFormField& field) const;
    // Whether the field's check goes into the check function.
    virtual bool HasCheck(const TFormField& field) const;
    // The end of the check function's script.
    virtual QStringView CheckScriptEnd() const;
    // The order rows of an article (n its index among the articles) and of
    // a text row.
    virtual QString ArticleRow(const TArtikelField& article, int n) const;
    virtual QString TextRow(const TTextArticle& row) const;
    // Whether a text the owner typed may put a comment (and so a
    // placeholder) into an order row.
    bool OrderRowsMayHoldComment() const;
    // Writes the filled page; a layout may change the text on its way.
    virtual void WriteText(const PageText& page, TextSink& sink) const;
    // The style rules of a date picker asset with the ten calendar design
    // tokens replaced by their settings.
    QString ApplyCalendarDesign(QString css) const;
    // Keeps the reset button between "<!-- RESETSTART -->" and
    // "<!-- RESETEND -->" only when the form has one; the markers go.
    void ApplyResetButton(PageText& page) const;

    const OrderFormProject& project;
    const FormSettings& settings;
};
