/*
 * Builds the order-form page that both page layouts share. It loads a template, either the
 * project's own text or a program file, makes sure the template has the form-end placeholder, and
 * fills its placeholders through a PageText in a fixed order. BuildPage and WritePage run
 * FillPage, then WriteText. FillPage runs BuildFrame, then the layout's own placeholders, then the
 * field rows with unique control ids and their check script, the order rows, the captcha, the
 * form-mailer address and the error pages. FormId is state shared across one build: BuildFrame
 * sets it before InsertCaptchaRefresh reads it. Virtual hooks let a layout change generators,
 * checks, rows and the final write.
 */
#include "export/codeexport.h"

#include "common/color.h"
#include "common/errors.h"
#include "common/htmlpage.h"
#include "common/htmltools.h"
#include "common/platform.h"
#include "common/version.h"
#include "export/formmailerpackage.h"
#include "export/generatorfactory.h"
#include "model/article.h"
#include "model/choicefields.h"
#include "model/textfields.h"
#include "project/orderformproject.h"
#include "project/scramblekey.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;
using PageWriting::append;
using PageWriting::CRLF;

namespace {

// Removes every declaration of the style sheet that holds `token`: from
// after the ";" or "{" before it up to and including the ";" after it (or up
// to the "}" that closes the rule).
void RemoveCssDeclarations(QString& css, const QString& token)
{
    // After each removal the search restarts at `start`, because the text after it has slid into
    // place. Each pass removes at least the token, so the loop ends. Example: in "a{color: {#x#};
    // top:0}" the token sits at 9. `start` walks back to 2, just after "{". `end` passes the ";"
    // and the blank to 16. The rule becomes "a{top:0}".
    for (qsizetype at = css.indexOf(token); at >= 0; at = css.indexOf(token, at)) {
        qsizetype start = at;
        // Walks back to just after the ";" or "{" that ends the previous declaration, or to the
        // start of the sheet.
        while (start > 0 && css.at(start - 1) != u';' && css.at(start - 1) != u'{')
            --start;
        // Blanks before the declaration are kept, so the indentation of the rule stays as it was.
        while (start < at && css.at(start).isSpace())
            ++start;
        qsizetype end = at + token.size();
        // Stops on "}" without taking it, so the rule stays closed when its last declaration goes.
        while (end < css.size() && css.at(end) != u';' && css.at(end) != u'}')
            ++end;
        // A closing ";" is removed with the spaces that follow it. Line breaks after it stay.
        if (end < css.size() && css.at(end) == u';') {
            ++end;
            while (end < css.size() && css.at(end) == u' ')
                ++end;
        }
        css.remove(start, end - start);
        // The next search starts where the removed text began.
        at = start;
    }
}

// The template file from the program directory. It throws EFormatError when the file holds only
// whitespace.
QString programTemplate(const QString& templateFileName)
{
    QString text = TZqPlatform::LoadProgramFile(templateFileName);
    // An empty file would make a page of one blank line without a word of
    // why: the installation is damaged, and the user is told so.
    if (text.trimmed().isEmpty()) {
        throw EFormatError(
            u"Die Seitenvorlage „%1“ ist leer; die Installation ist beschädigt."_s.arg(
                QDir::toNativeSeparators(TZqPlatform::GetProgramFile(templateFileName))));
    }
    return text;
}

// The page's own functions for the checks, ahead of chkFormular(): a check
// that fails says so beside the control as well as in its alert, the
// quantity boxes follow one rule, and the reset button asks first.
// %1 is the message for a quantity that is none, %2 the reset question.
constexpr QStringView PAGE_FUNCTIONS = uR"js(// The box or group a message belongs to, and where its text goes.
function ordivoZiel(feld)
{
    var erstes = feld && !feld.tagName && feld.length ? feld[0] : feld;
    if (!erstes || !erstes.tagName)
        return null;
    var gruppe = erstes.closest('[role="radiogroup"], [role="group"]');
    return { erstes: erstes, ziel: gruppe || erstes,
             ort: gruppe ? gruppe.parentNode : (erstes.closest("td, .row > div") || erstes.parentNode) };
}
function ordivoMarkiere(feld, text)
{
    var z = ordivoZiel(feld);
    if (!z)
        return;
    var id = (z.ziel.id || z.erstes.id || z.erstes.name) + "-fehler";
    var meldung = document.getElementById(id);
    if (!meldung) {
        meldung = document.createElement("div");
        meldung.id = id;
        meldung.className = "ordivo-fehler";
        z.ort.appendChild(meldung);
    }
    meldung.textContent = text;
    z.ziel.setAttribute("aria-invalid", "true");
    z.ziel.setAttribute("aria-describedby", id);
    z.erstes.setAttribute("aria-describedby", id);
}
// Marks the control, shows the text under it, focuses it; the text is what the alert says.
function ordivoMelde(feld, text)
{
    ordivoMarkiere(feld, text);
    var z = ordivoZiel(feld);
    if (z)
        z.erstes.focus();
    return text;
}
function ordivoLoesche(element)
{
    var z = ordivoZiel(element);
    if (!z || z.ziel.getAttribute("aria-invalid") != "true")
        return;
    var meldung = document.getElementById(z.ziel.getAttribute("aria-describedby"));
    if (meldung)
        meldung.parentNode.removeChild(meldung);
    z.ziel.removeAttribute("aria-invalid");
    z.ziel.removeAttribute("aria-describedby");
    z.erstes.removeAttribute("aria-describedby");
}
// A quantity: a whole number, its digits maybe grouped by "." in threes, maybe
// followed by words ("3 Stück"); empty is 0; null for anything else.
function ordivoMengeLesen(text)
{
    text = String(text).trim();
    if (text == "")
        return 0;
    var teile = /^(\d{1,3}(?:\.\d{3})+|\d+)(?:\s+\p{L}[\s\S]*)?$/u.exec(text);
    var menge = teile ? Number(teile[1].split(".").join("")) : NaN;
    return Number.isSafeInteger(menge) ? menge : null;
}
function ordivoMenge(feld)
{
    var menge = ordivoMengeLesen(feld.value);
    return menge === null ? 0 : menge;
}
// The box shows the quantity as a plain number, or keeps what is none and says so.
function ordivoMengePruefen(feld)
{
    var menge = ordivoMengeLesen(feld.value);
    if (menge === null) {
        ordivoMarkiere(feld, "%1");
        return 0;
    }
    if (feld.value != String(menge))
        feld.value = menge;
    ordivoLoesche(feld);
    return menge;
}
function ordivoMengenPruefen(form)
{
    for (var i = 0; i < form.elements.length; i++) {
        var feld = form.elements[i];
        if (feld.type == "text" && /^b_anz\d+$/.test(feld.name) && ordivoMengeLesen(feld.value) === null) {
            alert(ordivoMelde(feld, "%1"));
            return false;
        }
    }
    return true;
}
// Amounts are worked out on the decimal values the owner typed, never on
// binary fractions, and a half cent rounds away from zero: 3 x 2.675 is 8.03.
// A number (a literal of this script) as [digits, decimal places].
function ordivoDezimal(zahl)
{
    var teile = /^(-?)(\d+)(?:\.(\d*))?(?:e([+-]?\d+))?$/i.exec(String(zahl));
    if (!teile)
        return [0n, 0];
    var nachkomma = teile[3] || "";
    var ziffern = BigInt(teile[2] + nachkomma);
    var stellen = nachkomma.length - Number(teile[4] || 0);
    if (stellen < 0) {
        ziffern *= 10n ** BigInt(-stellen);
        stellen = 0;
    }
    return [teile[1] ? -ziffern : ziffern, stellen];
}
function ordivoSumme(zahlen, stellen)
{
    return zahlen.reduce(function (summe, zahl) {
        return summe + zahl[0] * 10n ** BigInt(stellen - zahl[1]);
    }, 0n);
}
// zaehler / nenner (nenner > 0) rounded half away from zero.
function ordivoRunden(zaehler, nenner)
{
    var betrag = (2n * (zaehler < 0n ? -zaehler : zaehler) + nenner) / (2n * nenner);
    return zaehler < 0n ? -betrag : betrag;
}
// A line in cents: the quantity times the price and the surcharges per piece,
// plus the surcharges charged once; nothing at quantity 0.
function ordivoPosten(menge, preis, jeStueck, einmal)
{
    if (!menge)
        return 0n;
    var stueck = [preis].concat(jeStueck).map(ordivoDezimal);
    var einmalig = einmal.map(ordivoDezimal);
    var stellen = Math.max.apply(null, stueck.concat(einmalig).map(function (zahl) { return zahl[1]; }));
    var summe = BigInt(menge) * ordivoSumme(stueck, stellen) + ordivoSumme(einmalig, stellen);
    return ordivoRunden(summe * 100n, 10n ** BigInt(stellen));
}
// The lines in cents summed per VAT rate.
function ordivoZumSatz(saetze, satz, cent)
{
    var schluessel = String(satz);
    saetze[schluessel] = (saetze[schluessel] || 0n) + cent;
}
// The VAT in cents, worked out once per rate: contained in gross amounts,
// added to net ones.
function ordivoSteuer(saetze, brutto)
{
    var steuer = 0n;
    for (var satz in saetze) {
        var rate = ordivoDezimal(satz);
        var hundert = 100n * 10n ** BigInt(rate[1]);
        steuer += ordivoRunden(saetze[satz] * rate[0], brutto ? hundert + rate[0] : hundert);
    }
    return steuer;
}
// Cents as the number the page's sums add up and show with toFixed(2).
function ordivoEuro(cent)
{
    return Number(cent) / 100;
}
// Cents as the page shows them: "2,68".
function ordivoBetrag(cent)
{
    var ziffern = String(cent < 0n ? -cent : cent).padStart(3, "0");
    return (cent < 0n ? "-" : "") + ziffern.slice(0, -2) + "," + ziffern.slice(-2);
}
// A corrected box loses its mark; the check runs again when the form is sent.
document.addEventListener("input", function (event) {
    var feld = event.target;
    if (feld.form && feld.form.getAttribute("name") == "ZQFORM" && !/^b_anz\d+$/.test(feld.name))
        ordivoLoesche(feld);
});
document.addEventListener("change", function (event) {
    var feld = event.target;
    if (feld.form && feld.form.getAttribute("name") == "ZQFORM" && !/^b_anz\d+$/.test(feld.name))
        ordivoLoesche(feld);
});
// One tap beside the send button must not lose the whole order.
document.addEventListener("reset", function (event) {
    var form = event.target;
    // A field named "name" hides the form's own name property.
    if (form.getAttribute("name") != "ZQFORM")
        return;
    if (!window.confirm("%2")) {
        event.preventDefault();
        event.stopImmediatePropagation();
        return;
    }
    var markiert = form.querySelectorAll('[aria-invalid="true"]');
    for (var i = 0; i < markiert.length; i++)
        ordivoLoesche(markiert[i]);
}, true);
)js";

// Ids the page's own markup gives, which a field's control must not take.
bool isPageId(const QString& id)
{
    // Compiled once. It matches the order inputs "b_anz<n>", "b_ges<n>", "b_opt<n>" and
    // "b_opt<n>_<m>". For example "b_opt3_2" matches, while "b_opt3_" and "b_anzX" do not.
    static const QRegularExpression orderInput(u"^b_(?:anz\\d+|ges\\d+|opt\\d+(?:_\\d+)?)$"_s);
    // The form's own name and the fixed ids of the total, VAT and captcha inputs are reserved as
    // well.
    return id == u"ZQFORM"_s || id == u"b_gesamt"_s || id == u"b_mwst"_s ||
           id == u"captcha_code"_s || orderInput.match(id).hasMatch();
}

} // namespace

// Only references are kept, so the project and its settings must outlive this object and any
// producer it hands to a PageText.
TCodeExport::TCodeExport(const OrderFormProject& project)
    : project(project), settings(project.settings)
{
}

// The result lies from 0 to 9999999 and is not zero-padded, so "42" is a possible form id.
QString TCodeExport::NewFormId()
{
    // The system generator is seeded by the operating system, so two builds
    // in the same clock tick still get independent numbers.
    return QString::number(QRandomGenerator::system()->bounded(10000000));
}

QString TCodeExport::GetCounterScripts() const
{
    QString scripts;
    // Only multi-line fields add a counter script; the cast relies on kind() matching the type.
    // Scripts follow the order of project.fields.
    for (const auto& field : project.fields)
        if (field->kind() == FieldKind::MultiLine)
            scripts += FieldHtml::GetCounterScript(static_cast<const TMehrzField&>(*field));
    return scripts;
}

QString TCodeExport::GetCaptchaCaption() const
{
    // A caption of blanks counts as none. A caption with text is returned as typed, untrimmed.
    return settings.edtCaptchaText1.trimmed().isEmpty() ? u"Sicherheitscode"_s
                                                        : settings.edtCaptchaText1;
}

QString TCodeExport::GetCaptchaLink() const
{
    // The "&" is written as "&amp;" because this link goes into markup. The form-mailer address is
    // escaped for an attribute, while FormId is only digits.
    return HtmlTools::AttributeText(settings.cboFormMailer) + u"?action=captcha&amp;id="_s + FormId;
}

QString TCodeExport::WithFormEnd(const QString& pageTemplate)
{
    // A template that already has the placeholder is returned unchanged, so calling this twice
    // inserts it once.
    if (pageTemplate.contains(FormEndPlaceholder))
        return pageTemplate;
    const qsizetype end = pageTemplate.lastIndexOf(u"</form"_s, -1, Qt::CaseInsensitive);
    // With no "</form" (any case) the template stays as it is, and the form-end fields have
    // nowhere to go.
    if (end < 0)
        return pageTemplate;
    // The placeholder goes just before the last "</form" and is followed by CR LF, so the closing
    // tag keeps its own line.
    return QString(pageTemplate).insert(end, FormEndPlaceholder.toString() + CRLF);
}

// The script makes a 32-digit hex token from 16 random bytes unless the box already holds one.
// Without window.crypto the token stays empty. The token is added to the captcha image's data-src
// address. On submit the end marker is moved to the end of the form so that it is sent last.
QString TCodeExport::GetFormEndFields() const
{
    // The token stays empty in the markup: a copy of the page must not share
    // its visits. A value the browser restored (back, reload) is the same
    // visit and is kept.
    return u"<input type=\"hidden\" name=\"bestell_token\" value=\"\">\r\n"
           u"<input type=\"hidden\" name=\"bestell_fingerprint\" value=\""_s +
           FormMailerFingerprint(project) +
           u"\">\r\n"
           u"<input type=\"hidden\" name=\"bestell_ende\" value=\"1\">\r\n"
           u"<script type=\"text/javascript\">\r\n"
           u"(function () {\r\n"
           u"    var form = document.ZQFORM;\r\n"
           u"    if (!form || !form.bestell_token || !form.bestell_ende)\r\n"
           u"        return;\r\n"
           u"    var token = form.bestell_token.value;\r\n"
           u"    if (!/^[0-9a-f]{32}$/.test(token) && window.crypto && window.crypto.getRandomValues) {\r\n"
           u"        var bytes = window.crypto.getRandomValues(new Uint8Array(16));\r\n"
           u"        token = \"\";\r\n"
           u"        for (var i = 0; i < bytes.length; i++)\r\n"
           u"            token += (bytes[i] < 16 ? \"0\" : \"\") + bytes[i].toString(16);\r\n"
           u"        form.bestell_token.value = token;\r\n"
           u"    }\r\n"
           u"    var image = document.getElementById(\"captcha_image\");\r\n"
           u"    if (image && image.getAttribute(\"data-src\"))\r\n"
           u"        image.src = image.getAttribute(\"data-src\") + \"&token=\" + token;\r\n"
           u"    // The form-mailer knows a whole order by this input coming last.\r\n"
           u"    form.addEventListener(\"submit\", function () {\r\n"
           u"        form.appendChild(form.bestell_ende);\r\n"
           u"    });\r\n"
           u"})();\r\n"
           u"</script>\r\n"_s;
}

QString TCodeExport::InsertCaptchaRefresh(const QString& page) const
{
    // The refresh script is taken from a program file each time this is called.
    QString script = TZqPlatform::LoadProgramFile(u"captcha/captcha_refresh.js"_s);
    // The script's string takes the link as the browser would read it from markup.
    script.replace(
        u"{#CAPTCHALINK#}"_s,
        HtmlTools::JsStringText(settings.cboFormMailer + u"?action=captcha&id="_s + FormId));
    // Every refresh marker in the page gets the script. A page without the marker is returned
    // unchanged.
    return QString(page).replace(u"<!-- JSCAPTCHAREFRESH -->"_s, script);
}

void TCodeExport::WriteHtml(TextSink& sink)
{
    // By default the whole page is made as one string and written in a single call.
    sink.write(GenerateHtml());
}

QString TCodeExport::BuildPage(const QString& templateFileName)
{
    QString text;
    // The sink appends into `text`, so BuildPage and WritePage make the same page.
    StringSink sink(text);
    WritePage(templateFileName, sink);
    return text;
}

void TCodeExport::WritePage(const QString& templateFileName, TextSink& sink)
{
    PageText page;
    // The page is filled completely before anything reaches the sink.
    FillPage(page, templateFileName);
    WriteText(page, sink);
}

void TCodeExport::FillPage(PageText& page, const QString& templateFileName)
{
    // The frame comes first, so the layout's own placeholders are filled in a page whose shared
    // ones are already done.
    BuildFrame(page, templateFileName);
    FillLayoutPlaceholders(page);

    // The rows stay apart: the page is assembled from its parts only once.
    QStringList rows;
    rows.reserve(qsizetype(project.fields.size()));
    // The script opens with the page functions and chkFormular's quantity check. Each checked
    // field's script is added in field order, and the function is closed at the end.
    QString checkScript = CheckFunctionStart();
    // Each control's id is its field's name, unless another id of the page
    // has it already. The ids a field derives from its own (a radio
    // button's number, a counter's prefix) must be free as well.
    QSet<QString> ids;
    // Picks a free id for a name. The second "Anschrift" gets "Anschrift_2", the third
    // "Anschrift_3". A name such as "b_anz1" starts from "b_anz1_feld". The counter also moves on
    // while any id derived from the candidate is taken, and all derived ids are reserved with it.
    const auto uniqueId = [&ids](const QString& name, const auto& derived) {
        // A name like an order input's gets a word first, so that no number
        // appended to it can make it an order input's id again.
        const QString base = isPageId(name) ? name + u"_feld"_s : name;
        const auto taken = [&ids](const QString& id) { return ids.contains(id) || isPageId(id); };
        QString id = base;
        // Counting starts at 2, so the first duplicate gets "_2".
        for (int k = 2; taken(id) || std::ranges::any_of(derived(id), taken); ++k)
            id = base + u'_' + QString::number(k);
        ids.insert(id);
        for (const QString& part : derived(id))
            ids.insert(part);
        return id;
    };
    // Check-box entries derive no further ids.
    const auto none = [](const QString&) { return QStringList(); };
    bool anyRequired = false;
    for (const auto& field : project.fields) {
        const auto generator = FieldGenerator(*field);
        // A field without a generator adds no row, no check and no id, and does not count toward
        // the required note.
        if (!generator)
            continue;
        anyRequired = anyRequired || field->pflicht;
        generator->controlId = uniqueId(field->name, [&field](const QString& id) {
            return DerivedControlIds(*field, id);
        });
        // Each entry of a check-box list gets its own id, and a required entry also shows the
        // note.
        if (field->kind() == FieldKind::CheckBoxList)
            for (const auto& item : static_cast<const TCheckBoxList&>(*field).items) {
                anyRequired = anyRequired || item->pflicht;
                generator->entryIds.append(uniqueId(item->name, none));
            }
        rows.append(generator->GetFieldHtml() + CRLF);
        // By default only required fields add a check; a layout may choose otherwise.
        if (HasCheck(*field))
            append(checkScript, generator->GetCheckScript(), CRLF);
    }
    checkScript += CheckScriptEnd();
    // Without any required field the placeholder is replaced by nothing.
    page.Replace(u"<!-- PFLICHTHINWEIS -->",
                 anyRequired ? u"<p class=\"ordivo-pflichthinweis\">"_s +
                                   UiText(u"txtRequiredNote"_s) + u"</p>"_s
                             : QString());
    // The rows are handed over as a list, so the page joins them with the rest only once.
    page.Replace(u"<!-- FIELDS -->", rows);
    page.Replace(u"<!-- JSCRIPT -->", checkScript);

    // The order table is the bulk of a large page, so its rows are made while
    // the page is written. Only a text the owner typed can bring a comment
    // into a row; rows that may hold one are made now, so the steps below
    // still fill a placeholder written there.
    const auto writeRows = [this](const auto& write) {
        // Starts at -1 so the first article gets index 0. Text rows do not advance it: for text,
        // article, text, article the articles get 0 and 1.
        int article = -1;
        for (const auto& entry : project.articles) {
            if (entry->isTextRow())
                write(TextRow(static_cast<const TTextArticle&>(*entry)));
            else
                write(ArticleRow(static_cast<const TArtikelField&>(*entry), ++article));
        }
    };
    // Rows that may carry "<!" are made now as plain text, so the later Replace calls can reach a
    // placeholder inside them. Otherwise the rows are made only while the page is written.
    if (OrderRowsMayHoldComment()) {
        QStringList orderRows;
        orderRows.reserve(qsizetype(project.articles.size()));
        writeRows([&orderRows](const QString& row) { orderRows.append(row); });
        page.Replace(u"<!-- BESTELLFELDER -->", orderRows);
    } else {
        // The producer runs when the page is written and reaches the project through `this`.
        page.Replace(u"<!-- BESTELLFELDER -->", [writeRows](TextSink& sink) {
            writeRows([&sink](const QString& row) { sink.write(row); });
        });
    }

    // Without a captcha this step leaves the placeholder as it is.
    if (settings.chkCaptcha)
        page.Replace(u"<!-- CAPTCHA -->", GetCaptchaHtml());
    // The address is escaped for an attribute.
    page.ReplaceValue(u"<!-- FORMMAIL -->", settings.cboFormMailer);
    page.Replace(u"<!-- ERRORPAGES -->", GetErrorPageFields());
}

QString TCodeExport::CheckFunctionStart()
{
    // The "<!--" opened here is closed by the "//-->" that CheckScriptEnd writes.
    QString start = u"<script type=\"text/javascript\">\r\n<!--\r\n"_s;
    // Each "%1" and "%2" in the functions becomes the UI text escaped for a script string. Line
    // feeds then become CR LF like the rest of the page.
    start += PAGE_FUNCTIONS.toString()
                 .replace(u"%1"_s, HtmlTools::JsStringText(UiText(u"txtCheckQuantity"_s)))
                 .replace(u"%2"_s, HtmlTools::JsStringText(UiText(u"txtResetQuestion"_s)))
                 .replace(u"\n"_s, CRLF);
    // chkFormular returns false before any field check when a quantity box holds something that is
    // not a quantity.
    start += u"function chkFormular()\r\n{\r\n"
             u"if (!ordivoMengenPruefen(document.ZQFORM)) return false;\r\n"_s;
    return start;
}

bool TCodeExport::OrderRowsMayHoldComment() const
{
    // The rows' own markup holds no comment and never starts with "!" after
    // a text, so a comment needs "<!" inside one of the texts they show.
    // Qt finds one character much faster than a pair.
    const auto mayOpen = [](const QString& text) {
        // Tests the character after each "<". A "<" at the very end of a text cannot open a
        // comment.
        for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1))
            if (at + 1 < text.size() && text.at(at + 1) == u'!')
                return true;
        return false;
    };
    // The column labels appear in the rows as well.
    for (const QString* label : {&settings.edtWaehrung, &settings.edtAnzahl,
                                 &settings.edtEinzelpreis, &settings.edtGesamtpreis})
        if (mayOpen(*label))
            return true;
    for (const auto& entry : project.articles) {
        // A text row can only show its heading and its text.
        if (entry->isTextRow()) {
            const auto& row = static_cast<const TTextArticle&>(*entry);
            if (mayOpen(row.heading) || mayOpen(row.text))
                return true;
            continue;
        }
        const auto& article = static_cast<const TArtikelField&>(*entry);
        for (const QString* text : {&article.artikelNummer, &article.name, &article.beschreibung,
                                    &article.linklabel, &article.link})
            if (mayOpen(*text))
                return true;
        // An option shows its caption and default value. A price option also shows the name of
        // each element.
        for (const auto& option : article.Options) {
            if (mayOpen(option->beschriftung) || mayOpen(option->defaultWert))
                return true;
            if (option->kind() == OptionKind::Price)
                for (const auto& element : static_cast<const TSelectPriceOption&>(*option).elements)
                    if (mayOpen(element.name))
                        return true;
        }
    }
    // No shown text holds "<!", so the rows can be made while the page is written.
    return false;
}

std::unique_ptr<TFormFieldGenerator> TCodeExport::FieldGenerator(const TFormField& field) const
{
    // The field's own layout setting, as its page operations read it.
    auto generator = TFormFieldGeneratorFactory::CreateGenerator(
        field.kind(), settings.ComboFormType, field, settings);
    if (generator)
        generator->useFieldClass = !settings.cboStandardFeld;
    return generator;
}

bool TCodeExport::HasCheck(const TFormField& field) const
{
    // The standard page checks only required fields.
    return field.pflicht;
}

QStringView TCodeExport::CheckScriptEnd() const
{
    // Closes chkFormular with a successful return, then the HTML comment and the script opened in
    // CheckFunctionStart.
    return u" return(true); }//--></script>\r\n";
}

void TCodeExport::WriteText(const PageText& page, TextSink& sink) const
{
    page.Write(sink);
}

void TCodeExport::BuildFrame(PageText& page, const QString& templateFileName)
{
    // The project's own template wins when it is not empty. The program file is only read
    // otherwise, so a blank file raises its error only when it is used.
    page = PageText(WithFormEnd(settings.HtmlTemplate.isEmpty() ? programTemplate(templateFileName)
                                                                : settings.HtmlTemplate));
    const auto put = [&page](QStringView placeholder, const auto& value) {
        page.Replace(placeholder, value);
    };
    // What the owner typed, escaped where the template puts it in an attribute.
    const auto putValue = [&page](QStringView placeholder, const QString& value) {
        page.ReplaceValue(placeholder, value);
    };
    // One key for all scrambled values of this build, so the page's scripts can unscramble each of
    // them with it.
    const quint8 key = ScrambleKey();
    const auto scramble = [key](const QString& text) {
        return HtmlTools::EncryptAddress(text, key);
    };

    put(u"<!-- VERSION -->", ProgramVersion());
    put(u"<!-- CSS -->", GetCss());
    put(u"<!-- JSCRIPT2 -->", GetCounterScripts());
    // A new number each build. It is set here, before the captcha refresh script below reads it.
    FormId = NewFormId();
    put(u"<!-- FORMID -->", FormId);
    put(u"<!-- SETTINGS -->", scramble(settings.chkCaptcha ? u"true"_s : u"false"_s));
    put(u"<!-- TAX -->", scramble(settings.TaxModeText()));
    // A page without a title is nameless in tabs, bookmarks and screen
    // readers; the form's heading names it then. The title is text: a
    // "</title>" typed into it must not end the element.
    put(u"<!-- TITLE -->", HtmlTools::AttributeText(settings.edtTitel.isEmpty()
                                                        ? settings.edtFormTitel
                                                        : settings.edtTitel));
    putValue(u"<!--TARGET-->", settings.cboTarget);
    putValue(u"<!-- DANKE -->", settings.edtDanke);
    // Flags in the page are written as "-1" for on and "0" for off, as with ReturnToSender.
    put(u"<!-- IP -->", settings.ip_informationen ? u"-1"_s : u"0"_s);
    putValue(u"<!-- ENCODING -->", settings.encoding);
    putValue(u"<!-- SUBJECT -->", settings.edtBetreff);
    putValue(u"<!-- ANZAHLLABEL -->", settings.edtAnzahl);
    putValue(u"<!-- BESCHREIBUNG -->", settings.edtBeschreibung);
    putValue(u"<!-- EINZELPREIS -->", settings.edtEinzelpreis);
    putValue(u"<!-- GESAMTPREIS -->", settings.edtGesamtpreis);
    putValue(u"<!-- GESAMT -->", settings.edtGesamtLabel);
    // Tells the page whether the three addresses below are scrambled.
    put(u"<!-- CRYPTMAIL -->", settings.cbCryptAddr ? u"1"_s : u"0"_s);
    const auto address = [&](const QString& text) {
        return settings.cbCryptAddr ? scramble(text) : text;
    };
    // The addresses are scrambled with the same key only when address scrambling is on.
    putValue(u"<!-- ADMIN -->", address(settings.edtEMail));
    putValue(u"<!-- ADMIN1 -->", address(settings.edtEMail1));
    putValue(u"<!-- ADMIN2 -->", address(settings.edtEMail2));
    // The form-mailer sends the mail text in windows-1252, whatever the page uses.
    put(u"<!-- EINLEITTEXT -->",
        HtmlTools::ScrambleBytes(ToWindows1252(settings.memoMailtext).replace("\r\n", "#br#"),
                                 key));
    put(u"<!-- TYPEMAIL -->", settings.MailFormatText());
    // The hidden "email" input is added only when no field is named "email", so the form never
    // sends two inputs of that name.
    if (IndexOfFieldName(project, u"email"_s) < 0)
        put(u"<!-- FIELDEMAIL -->", u"<input type=\"hidden\" name=\"email\" value=\""_s +
                                        HtmlTools::AttributeText(settings.edtEMail) + u"\">"_s +
                                        CRLF);
    put(u"<!-- RETURNTOSENDER -->", u"<input type=\"hidden\" name=\"ReturnToSender\" value=\""_s +
                                        (settings.chkAbsender ? u"-1"_s : u"0"_s) + u"\">"_s +
                                        CRLF);
    putValue(u"<!-- BEITE -->", settings.edtTabWidth);
    // Index 0 is center, 1 right and 2 left.
    static const QString alignments[] = {u"center"_s, u"right"_s, u"left"_s};
    const int alignment = settings.TabAlignmentPosition({});
    // Any other position leaves the alignment placeholder as it is.
    if (alignment >= 0 && alignment < 3)
        put(u"<!-- AUSRICHTUNG -->", alignments[alignment]);
    putValue(u"<!-- FORMTITLE -->", settings.edtFormTitel);
    putValue(u"<!-- EINLEITUNGTEXT -->", settings.memoEinleitung);
    putValue(u"<!-- TEXTENDE -->", settings.memoTextEnde);
    // The layouts insert these into the page text as a whole; it is still
    // small here, before the order table.
    if (project.HasCalendarField())
        page = PageText(InsertCalendarScript(page.ToString()));
    // These steps rebuild the page from its text. They run before the order producers below are
    // put in.
    if (settings.chkCaptcha)
        page = PageText(InsertCaptchaRefresh(page.ToString()));
    const bool hasVat = HasVat();
    // The VAT display script is added only when some article has a VAT rate.
    if (hasVat)
        put(u"<!-- INSERTSTEUER -->", GetVatDisplayScript());
    putValue(u"<!-- SENDBUTTON -->", settings.edtSendenButton);
    putValue(u"<!-- RESETBUTTON -->", settings.edtCancelButton);
    // The print button is added only when the setting asks for one.
    if (settings.chkPrintButton)
        put(u"<!-- PRINTBUTTON -->", u"<input type=\"button\" name=\"print\" value=\""_s +
                                         HtmlTools::AttributeText(settings.edtPrint) +
                                         u"\" onClick=\"printDocument()\" class=\"button\">"_s +
                                         CRLF);
    // The standard button style writes no class attribute at all.
    put(u"<!-- CLASS -->", settings.cboStandardButton ? QString() : u"class=\"button\""_s);
    put(u"<!-- ANZAHL -->", QString::number(project.GetArticles().size()));
    // These five are made while the page is written, not here.
    put(u"<!-- ARTIKELDATEN -->", OrderFieldProducer());
    put(u"<!-- JSFIELDS -->", ArticleScriptProducer());
    put(u"<!-- ADDIONALPHP -->", OptionScriptProducer());
    put(u"<!-- GESAMTKOSTEN -->", TotalScriptProducer());
    put(u"<!-- STEUER -->", TaxScriptProducer());
    putValue(u"<!-- CURRENCY -->", settings.edtWaehrung);
    // Runs after the VAT display script has been put in.
    ApplyVatSection(page);

    // Our own additions; a template without them is left as it was.
    QString cookieLoad;
    QString cookieSave;
    // Only fields marked for cookies add load and save scripts, in field order.
    for (const auto& field : project.fields) {
        if (!field->Cookie)
            continue;
        cookieLoad += FieldHtml::GetCookieLoadScript(*field, settings);
        cookieSave += FieldHtml::GetCookieSaveScript(*field, settings);
    }
    // WithFormEnd has already made sure the template has this placeholder whenever it has a
    // "</form".
    put(FormEndPlaceholder, GetFormEndFields());
    put(u"<!-- COOKIELOAD -->", cookieLoad);
    put(u"<!-- COOKIESAVE -->", cookieSave);
    // Runs last, so a reset section brought in by any step above is handled as well.
    ApplyResetButton(page);
}

void TCodeExport::ApplyResetButton(PageText& page) const
{
    static constexpr QStringView start = u"<!-- RESETSTART -->";
    static constexpr QStringView end = u"<!-- RESETEND -->";
    // When the form has no reset button, every section between the markers is removed; the loop
    // stops when none is left.
    if (!settings.chkResetButton)
        while (page.RemoveSection(start, end)) {
        }
    // The markers themselves always go, so a kept button is left without them.
    page.Remove(start);
    page.Remove(end);
}

QString TCodeExport::GetErrorPageFields() const
{
    QString fields;
    // Each error page has its own fixed input name.
    const std::pair<const QString*, const char16_t*> pages[] = {
        {&settings.IPErrorPage, u"settings_error_iplock"},
        {&settings.FileErrorPage, u"settings_error_fileerror"},
        {&settings.CaptchaErrorPage, u"settings_error_captcha"},
    };
    // Only pages with an address get an input. The address is written as Base64 of its UTF-8
    // bytes: "a" becomes "YQ==".
    for (const auto& [url, name] : pages)
        if (!url->isEmpty())
            fields += u"  <input type=\"hidden\" name=\""_s + QString::fromUtf16(name) +
                      u"\" value=\""_s + QString::fromLatin1(url->toUtf8().toBase64()) + u"\">"_s +
                      CRLF;
    return fields;
}

QString TCodeExport::ApplyCalendarDesign(QString css) const
{
    const FormSettings& s = settings;
    // Colours pass through NormalizeHtmlColor before they go into the style sheet.
    const auto color = [](const QString& setting) { return NormalizeHtmlColor(setting); };
    const std::pair<const char16_t*, QString> replacements[] = {
        {u"{#cboFont#}", s.CalendarDesign_cboFont},
        {u"{#edtFontSize#}", s.CalendarDesign_edtFontSize},
        {u"{#edtTextColorHeader#}", color(s.CalendarDesign_edtTextColorHeader)},
        {u"{#edtBGColorHeader#}", color(s.CalendarDesign_edtBGColorHeader)},
        {u"{#edtTextColor#}", color(s.CalendarDesign_edtTextColor)},
        {u"{#edtBGColorDay#}", color(s.CalendarDesign_edtBGColorDay)},
        {u"{#edtBGColorCal#}", color(s.CalendarDesign_edtBGColorCal)},
        {u"{#edtBorderSize#}", s.CalendarDesign_edtBorderSize},
        {u"{#edtBorderType#}", s.CalendarDesign_edtBorderType},
        {u"{#edtBorderColor#}", color(s.CalendarDesign_edtBorderColor)},
    };
    // Every occurrence of a token is replaced. For example, with an empty text colour, "color:
    // {#edtTextColor#};" loses its whole declaration instead of becoming "color: ;".
    for (const auto& [token, value] : replacements) {
        const QString name = QString::fromUtf16(token);
        // An empty setting takes its declarations with it: "color: #;" is
        // no colour, only an error in the style sheet.
        if (value.trimmed().isEmpty())
            RemoveCssDeclarations(css, name);
        else
            css.replace(name, value);
    }
    return css;
}
