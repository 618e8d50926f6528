#include "export/codeexport.h"

#include "common/htmlpage.h"
#include "common/htmltools.h"
#include "common/platform.h"
#include "model/choicefields.h"
#include "model/textfields.h"
#include "project/orderformproject.h"
#include "project/scramblekey.h"

#include <QRandomGenerator>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString CRLF = u"\r\n"_s;

QString Scrambled(const QByteArray& bytes, quint8 key)
{
    QByteArray scrambled = bytes;
    for (char& byte : scrambled)
        byte = char(quint8(byte) ^ key);
    return QString::fromLatin1(scrambled.toBase64());
}

} // namespace

TCodeExport::TCodeExport(const OrderFormProject& project)
    : project(project), settings(project.settings)
{
}

QString TCodeExport::NewFormId()
{
    // The system generator is seeded by the operating system, so two builds
    // in the same clock tick still get independent numbers.
    return QString::number(QRandomGenerator::system()->bounded(10000000));
}

QString TCodeExport::GetCounterScripts() const
{
    QString scripts;
    for (const auto& field : project.fields)
        if (field->kind() == FieldKind::Mehrz)
            scripts += static_cast<const TMehrzField&>(*field).GetCounterScript();
    return scripts;
}

QString TCodeExport::GetCaptchaLink() const
{
    return settings.cboFormMailer + u"?action=captcha&amp;id="_s + FormId;
}

QString TCodeExport::InsertCaptchaRefresh(const QString& page) const
{
    QString script = TZqPlatform::LoadProgramFile(u"captcha/captcha_refresh.js"_s);
    script.replace(u"{#CAPTCHALINK#}"_s, QString(GetCaptchaLink()).replace(u"&amp;"_s, u"&"_s));
    return QString(page).replace(u"<!-- JSCAPTCHAREFRESH -->"_s, script);
}

QString TCodeExport::BuildPage(const QString& templateFileName)
{
    QString page = settings.HtmlTemplate.isEmpty() ? TZqPlatform::LoadProgramFile(templateFileName)
                                                   : settings.HtmlTemplate;
    const auto put = [&page](const QString& placeholder, const QString& value) {
        page.replace(placeholder, value);
    };
    const quint8 key = ScrambleKey();
    const auto scramble = [key](const QString& text) { return Scrambled(text.toUtf8(), key); };

    put(u"<!-- VERSION -->"_s, u"2.3.0"_s);
    put(u"<!-- CSS -->"_s, GetCss());
    put(u"<!-- JSCRIPT2 -->"_s, GetCounterScripts());
    FormId = NewFormId();
    put(u"<!-- FORMID -->"_s, FormId);
    put(u"<!-- SETTINGS -->"_s, scramble(settings.chkCaptcha ? u"true"_s : u"false"_s));
    put(u"<!-- TAX -->"_s, scramble(settings.tax));
    put(u"<!-- TITLE -->"_s, settings.edtTitel);
    put(u"<!--TARGET-->"_s, settings.cboTarget);
    put(u"<!-- DANKE -->"_s, settings.edtDanke);
    put(u"<!-- IP -->"_s, settings.ip_informationen ? u"-1"_s : u"0"_s);
    put(u"<!-- ENCODING -->"_s, settings.encoding);
    put(u"<!-- SUBJECT -->"_s, settings.edtBetreff);
    put(u"<!-- ANZAHLLABEL -->"_s, settings.edtAnzahl);
    put(u"<!-- BESCHREIBUNG -->"_s, settings.edtBeschreibung);
    put(u"<!-- EINZELPREIS -->"_s, settings.edtEinzelpreis);
    put(u"<!-- GESAMTPREIS -->"_s, settings.edtGesamtpreis);
    put(u"<!-- GESAMT -->"_s, settings.edtGesamtLabel);
    put(u"<!-- CRYPTMAIL -->"_s, settings.cbCryptAddr ? u"1"_s : u"0"_s);
    const auto address = [&](const QString& text) {
        return settings.cbCryptAddr ? scramble(text) : text;
    };
    put(u"<!-- ADMIN -->"_s, address(settings.edtEMail));
    put(u"<!-- ADMIN1 -->"_s, address(settings.edtEMail1));
    put(u"<!-- ADMIN2 -->"_s, address(settings.edtEMail2));
    // The form-mailer sends the mail text in windows-1252, whatever the page uses.
    put(u"<!-- EINLEITTEXT -->"_s,
        Scrambled(ToWindows1252(settings.memoMailtext).replace("\r\n", "#br#"), key));
    put(u"<!-- TYPEMAIL -->"_s, settings.MailFormatText());
    if (IndexOfFieldName(project, u"email"_s) < 0)
        put(u"<!-- FIELDEMAIL -->"_s,
            u"<input type=\"hidden\" name=\"email\" value=\""_s + settings.edtEMail + u"\">"_s + CRLF);
    put(u"<!-- RETURNTOSENDER -->"_s, u"<input type=\"hidden\" name=\"ReturnToSender\" value=\""_s
                                          + (settings.chkAbsender ? u"-1"_s : u"0"_s) + u"\">"_s + CRLF);
    put(u"<!-- BEITE -->"_s, settings.edtTabWidth);
    static const QString alignments[] = {u"center"_s, u"right"_s, u"left"_s};
    const int alignment = settings.TabAlignmentPosition({});
    if (alignment >= 0 && alignment < 3)
        put(u"<!-- AUSRICHTUNG -->"_s, alignments[alignment]);
    put(u"<!-- FORMTITLE -->"_s, settings.edtFormTitel);
    put(u"<!-- EINLEITUNGTEXT -->"_s, settings.memoEinleitung);
    put(u"<!-- TEXTENDE -->"_s, settings.memoTextEnde);
    if (project.HasCalendarField())
        page = InsertCalendarScript(page);
    if (settings.chkCaptcha)
        page = InsertCaptchaRefresh(page);
    const bool hasVat = HasVat();
    if (hasVat)
        put(u"<!-- INSERTSTEUER -->"_s, GetVatDisplayScript());
    put(u"<!-- SENDBUTTON -->"_s, settings.edtSendenButton);
    put(u"<!-- RESETBUTTON -->"_s, settings.edtCancelButton);
    if (settings.chkPrintButton)
        put(u"<!-- PRINTBUTTON -->"_s, u"<input type=\"button\" name=\"print\" value=\""_s + settings.edtPrint
                                           + u"\" onClick=\"printDocument()\" class=\"button\">"_s + CRLF);
    put(u"<!-- CLASS -->"_s, settings.cboStandardButton ? QString() : u"class=\"button\""_s);
    put(u"<!-- ANZAHL -->"_s, QString::number(project.GetArticles().size()));
    put(u"<!-- ARTIKELDATEN -->"_s, GetOrderFields());
    put(u"<!-- JSFIELDS -->"_s, GetArticleScripts());
    put(u"<!-- ADDIONALPHP -->"_s, GetOptionScripts());
    put(u"<!-- GESAMTKOSTEN -->"_s, GetTotalScript());
    put(u"<!-- STEUER -->"_s, GetTaxScript());
    put(u"<!-- CURRENCY -->"_s, settings.edtWaehrung);
    page = ApplyVatSection(page);

    // Our own additions; a template without them is left as it was.
    QString cookieLoad;
    QString cookieSave;
    for (const auto& field : project.fields) {
        if (!field->Cookie)
            continue;
        cookieLoad += field->GetCookieLoadScript(settings);
        cookieSave += field->GetCookieSaveScript(settings);
    }
    put(u"<!-- COOKIELOAD -->"_s, cookieLoad);
    put(u"<!-- COOKIESAVE -->"_s, cookieSave);
    page = ApplyResetButton(page);
    return page;
}

QString TCodeExport::ApplyResetButton(const QString& page) const
{
    static const QString start = u"<!-- RESETSTART -->"_s;
    static const QString end = u"<!-- RESETEND -->"_s;
    if (settings.chkResetButton)
        return QString(page).remove(start).remove(end);

    QString result;
    result.reserve(page.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype startPos = page.indexOf(start, from);
        const qsizetype endPos = startPos < 0 ? -1 : page.indexOf(end, startPos + start.size());
        if (endPos < 0)
            break;
        result += QStringView(page).mid(from, startPos - from);
        from = endPos + end.size();
    }
    result += QStringView(page).mid(from);
    return result;
}
