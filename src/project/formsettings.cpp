/*
 * Holds a form's settings. Reset gives every member the value a new form starts with. The
 * accessors turn `tax`, `cboMailFormat` and `cboTabAusrichtung` into the texts and positions the
 * dialogs work with, and SettingLists supplies the choices those dialogs offer. kStoredSettings
 * pairs each saved member with its stored name, a SettingKind and a default text, and
 * StoredSettings exposes that table read-only. Reset's values and the table's defaults differ for
 * some members, such as `edtTabKopfColor` and `encoding`.
 */
#include "project/formsettings.h"

#include <QStringList>

#include <array>

using namespace Qt::StringLiterals;

// Sets every member listed in kStoredSettings, plus `chkCart` and `ComboFormType`, which the table
// does not list.
void FormSettings::Reset()
{
    edtFormTitel = u"Bestellformular"_s;
    memoEinleitung = u"Mit diesem Formular können Sie mit uns Kontakt \r\naufnehmen.\r\n"_s;
    memoTextEnde.clear();
    edtAnzahl = u"Anzahl"_s;
    edtBeschreibung = u"Beschreibung"_s;
    edtEinzelpreis = u"Einzelpreis"_s;
    edtGesamtpreis = u"Gesamtpreis"_s;
    edtMwstLabel = u"enthaltene MwSt.:"_s;
    edtGesamtLabel = u"Gesamt:"_s;

    edtEMail = u"bestellung@example.com"_s;
    edtEMail1.clear();
    edtEMail2.clear();
    cbCryptAddr = false;
    // -1 matches no entry of SettingLists::MailFormats, so MailFormatText returns a null QString
    // until a format is chosen.
    cboMailFormat = -1;
    edtBetreff = u"Kontaktformular"_s;
    chkAbsender = false;
    edtDanke = u"https://www.example.com/danke.html"_s;
    edtTitel = u"Kontaktformular"_s;
    edtWaehrung = u"€"_s;
    cboTarget = u"_self"_s;
    cboFormMailer = u"https://www.example.com/cgi-bin/formmail.php"_s;
    chkCaptcha = false;
    edtCaptchaText1 = u"Spam-Schutz"_s;

    cboFontHeader = u"Arial,Helvetica,Geneva"_s;
    edtSizeHeader = u"14"_s;
    cboFontForm = u"Arial,Helvetica,Geneva"_s;
    edtSizeForm = u"10"_s;
    edtTabWidth = u"500"_s;
    cboTabAusrichtung = u"zentriert"_s;
    edtBGPicture.clear();
    edtHeaderColor.clear();
    edtTextColor.clear();
    edtHGColor.clear();
    edtTabKopfColor.clear();
    edtTabColor.clear();

    cboStandardFeld = true;
    edtHGFormField.clear();
    edtColorFormField.clear();
    edtRahmenFormField = u"solid"_s;
    edtStaerkeFormField = u"1"_s;
    cboRahmenFormField = u"px"_s;
    cboFontFormField = u"Arial,Helvetica,Geneva"_s;
    edtSizeFormField = u"12"_s;
    cboSchriftFormEinheit = u"px"_s;
    cboStandardButton = true;
    edtHintergrundButton.clear();
    edtFarbeButton.clear();
    cboRahmenButton = u"solid"_s;
    edtStaerkeButton = u"1"_s;
    cboStaerkeRahmen = u"px"_s;
    colorButtonFontColor.clear();
    edtSendenButton = u"Absenden"_s;
    edtCancelButton = u"Zurücksetzen"_s;
    chkResetButton = true;
    edtPrint = u"Drucken"_s;
    chkPrintButton = false;

    memoMailtext.clear();

    ip_informationen = false;
    IPErrorPage.clear();
    FileErrorPage.clear();
    CaptchaErrorPage.clear();
    // With `tax` cleared, GrossPrices and NetPrices are both false and TaxModeText returns `tax`
    // unchanged.
    encoding.clear();
    tax.clear();
    HtmlTemplate.clear();

    ProjectSettings_author.clear();
    ProjectSettings_comment.clear();
    ProjectSettings_title.clear();
    ProjectSettings_company.clear();
    ProjectSettings_url.clear();

    CalendarDesign_cboFont.clear();
    CalendarDesign_edtFontSize.clear();
    CalendarDesign_edtTextColor.clear();
    CalendarDesign_edtBGColorDay.clear();
    CalendarDesign_edtBGColorHeader.clear();
    CalendarDesign_edtTextColorHeader.clear();
    CalendarDesign_edtBGColorCal.clear();
    CalendarDesign_edtBorderSize.clear();
    CalendarDesign_edtBorderType.clear();
    CalendarDesign_edtBorderColor.clear();
    CalendarDesign_cboDateFormat = 0;

    HTMLExportFileName.clear();
    cboStandardMwst = u"19"_s;

    chkCart = false;
    ComboFormType = 0;
}

// Case-insensitive, so "BRUTTO" also counts as gross.
bool FormSettings::GrossPrices() const
{
    return tax.compare(u"brutto", Qt::CaseInsensitive) == 0;
}

bool FormSettings::NetPrices() const
{
    return tax.compare(u"netto", Qt::CaseInsensitive) == 0;
}

// The two known modes come back in lower case and any other text is passed through as stored; e.g.
// "Netto" gives "netto", "mixed" gives "mixed".
QString FormSettings::TaxModeText() const
{
    if (GrossPrices())
        return u"brutto"_s;
    return NetPrices() ? u"netto"_s : tax;
}

QString FormSettings::MailFormatText() const
{
    const QStringList formats = SettingLists::MailFormats();
    // Indices out of range, the initial -1 included, give a null QString instead of calling at()
    // with a bad index.
    return cboMailFormat >= 0 && cboMailFormat < formats.size() ? formats.at(cboMailFormat)
                                                                : QString();
}

void FormSettings::SelectMailFormat(const QString& text)
{
    // Text not in the list leaves the index unchanged; indexOf compares case-sensitively, so
    // "HTML" is not found.
    const qsizetype index = SettingLists::MailFormats().indexOf(text);
    if (index >= 0)
        cboMailFormat = int(index);
}

int FormSettings::TabAlignmentPosition(const QStringList& displayed) const
{
    // Prefers the position in the list the widget shows and falls back to the position in
    // Alignments; e.g. "rechts" missing from `displayed` gives 1, and text in neither list gives
    // -1.
    const qsizetype shown = displayed.indexOf(cboTabAusrichtung);
    return int(shown >= 0 ? shown : SettingLists::Alignments().indexOf(cboTabAusrichtung));
}

namespace SettingLists {

// `cboMailFormat` stores the index into this list, not the text.
QStringList MailFormats()
{
    return {u"html"_s, u"plain"_s};
}

// `cboTabAusrichtung` stores the text itself; Reset uses the first entry.
QStringList Alignments()
{
    return {u"zentriert"_s, u"rechts"_s, u"links"_s};
}

// Reset's `cboTarget` is the first entry.
QStringList Targets()
{
    return {u"_self"_s, u"_blank"_s, u"_top"_s, u"_parent"_s};
}

// Each entry is a comma-separated list of font families; Reset uses the first for the header, form
// and form-field fonts.
QStringList Fonts()
{
    return {u"Arial,Helvetica,Geneva"_s, u"Verdana,Arial,Geneva"_s,
            u"Comic Sans MS,Sans Serif,Geneva"_s, u"Times New Roman,Serif"_s,
            u"Trebuchet MS,Verdana,Geneva"_s};
}

// Reset's `edtRahmenFormField` and `cboRahmenButton` are "solid" from this list, as is the table's
// default for the calendar border type.
QStringList BorderStyles()
{
    return {u"dotted"_s, u"dashed"_s, u"solid"_s, u"groove"_s,
            u"double"_s, u"ridge"_s,  u"inset"_s, u"outset"_s};
}

// Reset's `cboRahmenFormField`, `cboSchriftFormEinheit` and `cboStaerkeRahmen` use the first
// entry, "px".
QStringList Units()
{
    return {u"px"_s, u"pc"_s, u"in"_s, u"cm"_s, u"mm"_s, u"em"_s, u"ex"_s};
}

// The table's default for `encoding` is the first entry; Reset clears the member instead.
QStringList Encodings()
{
    return {u"windows-1252"_s, u"utf-8"_s};
}

// GrossPrices and NetPrices compare `tax` with these two texts, ignoring case.
QStringList TaxModes()
{
    return {u"brutto"_s, u"netto"_s};
}

QStringList DateFormats()
{
    return {u"04.12.2010 (dd.mm.yyyy)"_s, u"04-12-2010 (dd-mm-yyyy)"_s,
            u"12/04/2010 (mm/dd/yyyy)"_s, u"04/12/2010 (dd/mm/yyyy)"_s,
            u"2010-12-04 (yyyy-mm-dd)"_s};
}

// `ComboFormType` holds an int; Reset sets it to 0.
QStringList FormTypes()
{
    return {u"Standard-Formular"_s, u"Bootstrap-Formular"_s};
}

} // namespace SettingLists

namespace {

using S = FormSettings;
using K = SettingKind;

// Shared by the rows that have no default text of their own.
constexpr const char16_t* none = u"";

// Each row pairs a stored name, which equals the member's name, with a SettingKind and a pointer
// to the member; the last field is the row's default text. Bool and Integer members have kinds of
// their own, and `cboMailFormat`, `HtmlTemplate` and `cboFormMailer` have dedicated kinds rather
// than Text. Rows keep the array's order.
const auto kStoredSettings = std::to_array<SettingInfo>({
    {"edtFormTitel", K::Text, &S::edtFormTitel, none},
    {"cboFontHeader", K::Text, &S::cboFontHeader, none},
    {"edtSizeHeader", K::Text, &S::edtSizeHeader, none},
    {"cboFontForm", K::Text, &S::cboFontForm, none},
    {"edtSizeForm", K::Text, &S::edtSizeForm, none},
    {"memoEinleitung", K::Text, &S::memoEinleitung, none},
    {"memoTextEnde", K::Text, &S::memoTextEnde, none},
    {"edtBGPicture", K::Text, &S::edtBGPicture, none},
    {"edtTabWidth", K::Text, &S::edtTabWidth, none},
    {"cboTabAusrichtung", K::Text, &S::cboTabAusrichtung, none},
    {"edtHGColor", K::Text, &S::edtHGColor, none},
    {"edtHeaderColor", K::Text, &S::edtHeaderColor, none},
    {"edtTextColor", K::Text, &S::edtTextColor, none},
    {"edtTabColor", K::Text, &S::edtTabColor, none},
    {"edtTabKopfColor", K::Text, &S::edtTabKopfColor, u"CCCCCC"},
    {"edtAnzahl", K::Text, &S::edtAnzahl, u"Anzahl"},
    {"edtBeschreibung", K::Text, &S::edtBeschreibung, u"Beschreibung"},
    {"edtEinzelpreis", K::Text, &S::edtEinzelpreis, u"Einzelpreis"},
    {"edtGesamtpreis", K::Text, &S::edtGesamtpreis, u"Gesamtpreis"},
    {"edtMwstLabel", K::Text, &S::edtMwstLabel, u"enthaltene MwSt.:"},
    {"edtGesamtLabel", K::Text, &S::edtGesamtLabel, u"Gesamt:"},
    {"edtEMail", K::Text, &S::edtEMail, none},
    {"edtEMail1", K::Text, &S::edtEMail1, none},
    {"edtEMail2", K::Text, &S::edtEMail2, none},
    {"cbCryptAddr", K::Bool, &S::cbCryptAddr, none},
    {"cboMailFormat", K::MailFormat, &S::cboMailFormat, none},
    {"edtBetreff", K::Text, &S::edtBetreff, none},
    {"edtTitel", K::Text, &S::edtTitel, none},
    {"edtDanke", K::Text, &S::edtDanke, none},
    {"chkAbsender", K::Bool, &S::chkAbsender, none},
    {"edtWaehrung", K::Text, &S::edtWaehrung, u"€"},
    {"cboTarget", K::Text, &S::cboTarget, u"_self"},
    {"ip_informationen", K::Bool, &S::ip_informationen, none},
    {"HTMLExportFileName", K::Text, &S::HTMLExportFileName, none},
    {"IPErrorPage", K::Text, &S::IPErrorPage, none},
    {"FileErrorPage", K::Text, &S::FileErrorPage, none},
    {"CaptchaErrorPage", K::Text, &S::CaptchaErrorPage, none},
    {"encoding", K::Text, &S::encoding, u"windows-1252"},
    {"tax", K::Text, &S::tax, u"brutto"},
    {"HtmlTemplate", K::Template, &S::HtmlTemplate, none},
    {"CalendarDesign_cboFont", K::Text, &S::CalendarDesign_cboFont, u"Arial,Helvetica,Geneva"},
    {"CalendarDesign_edtFontSize", K::Text, &S::CalendarDesign_edtFontSize, u"10"},
    {"CalendarDesign_edtTextColor", K::Text, &S::CalendarDesign_edtTextColor, u"000000"},
    {"CalendarDesign_edtBGColorDay", K::Text, &S::CalendarDesign_edtBGColorDay, u"B6CDE9"},
    {"CalendarDesign_edtBGColorHeader", K::Text, &S::CalendarDesign_edtBGColorHeader, u"CCCCCC"},
    {"CalendarDesign_edtTextColorHeader", K::Text, &S::CalendarDesign_edtTextColorHeader,
     u"000000"},
    {"CalendarDesign_edtBGColorCal", K::Text, &S::CalendarDesign_edtBGColorCal, u"EEEEEE"},
    {"CalendarDesign_edtBorderSize", K::Text, &S::CalendarDesign_edtBorderSize, u"1"},
    {"CalendarDesign_edtBorderType", K::Text, &S::CalendarDesign_edtBorderType, u"solid"},
    {"CalendarDesign_edtBorderColor", K::Text, &S::CalendarDesign_edtBorderColor, u"000000"},
    {"CalendarDesign_cboDateFormat", K::Integer, &S::CalendarDesign_cboDateFormat, none},
    {"ProjectSettings_author", K::Text, &S::ProjectSettings_author, none},
    {"ProjectSettings_comment", K::Text, &S::ProjectSettings_comment, none},
    {"ProjectSettings_title", K::Text, &S::ProjectSettings_title, none},
    {"ProjectSettings_company", K::Text, &S::ProjectSettings_company, none},
    {"ProjectSettings_url", K::Text, &S::ProjectSettings_url, u"http://"},
    {"chkCaptcha", K::Bool, &S::chkCaptcha, none},
    {"edtCaptchaText1", K::Text, &S::edtCaptchaText1, none},
    {"memoMailtext", K::Text, &S::memoMailtext, none},
    {"cboFormMailer", K::FormMailer, &S::cboFormMailer, none},
    {"cboStandardButton", K::Bool, &S::cboStandardButton, none},
    {"edtHintergrundButton", K::Text, &S::edtHintergrundButton, none},
    {"edtFarbeButton", K::Text, &S::edtFarbeButton, none},
    {"cboRahmenButton", K::Text, &S::cboRahmenButton, none},
    {"edtStaerkeButton", K::Text, &S::edtStaerkeButton, none},
    {"cboStaerkeRahmen", K::Text, &S::cboStaerkeRahmen, none},
    {"edtSendenButton", K::Text, &S::edtSendenButton, none},
    {"edtCancelButton", K::Text, &S::edtCancelButton, none},
    {"edtPrint", K::Text, &S::edtPrint, none},
    {"chkPrintButton", K::Bool, &S::chkPrintButton, none},
    {"chkResetButton", K::Bool, &S::chkResetButton, none},
    {"colorButtonFontColor", K::Text, &S::colorButtonFontColor, u"000000"},
    {"cboStandardFeld", K::Bool, &S::cboStandardFeld, none},
    {"edtHGFormField", K::Text, &S::edtHGFormField, none},
    {"edtColorFormField", K::Text, &S::edtColorFormField, none},
    {"edtRahmenFormField", K::Text, &S::edtRahmenFormField, none},
    {"edtStaerkeFormField", K::Text, &S::edtStaerkeFormField, none},
    {"cboRahmenFormField", K::Text, &S::cboRahmenFormField, none},
    {"cboFontFormField", K::Text, &S::cboFontFormField, none},
    {"edtSizeFormField", K::Text, &S::edtSizeFormField, none},
    {"cboSchriftFormEinheit", K::Text, &S::cboSchriftFormEinheit, none},
    // Added later: a file from before it gives the rate new articles had then.
    {"cboStandardMwst", K::Text, &S::cboStandardMwst, u"19"},
});

} // namespace

// The span views a namespace-scope array, so it stays valid for the whole run and keeps the
// table's row order.
std::span<const SettingInfo> StoredSettings()
{
    return kStoredSettings;
}
