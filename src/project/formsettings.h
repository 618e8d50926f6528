#pragma once

#include <QString>

#include <span>
#include <variant>

// Every form-wide setting of a project. A member's name is its key: the XML
// element in the project file and the objectName of the control that edits it.
// Whole numbers edited in spin boxes are kept as the text the user typed.
struct FormSettings
{
    // Labels
    QString edtFormTitel;
    QString memoEinleitung;
    QString memoTextEnde;
    QString edtAnzahl;
    QString edtBeschreibung;
    QString edtEinzelpreis;
    QString edtGesamtpreis;
    QString edtMwstLabel;
    QString edtGesamtLabel;

    // E-mail, page, form-mailer and spam protection
    QString edtEMail;
    QString edtEMail1;
    QString edtEMail2;
    bool cbCryptAddr = false;
    // Position in MailFormats(), -1 while nothing is selected.
    int cboMailFormat = -1;
    QString edtBetreff;
    bool chkAbsender = false;
    QString edtDanke;
    QString edtTitel;
    QString edtWaehrung;
    QString cboTarget;
    QString cboFormMailer;
    bool chkCaptcha = false;
    QString edtCaptchaText1;

    // Fonts, table, colours
    QString cboFontHeader;
    QString edtSizeHeader;
    QString cboFontForm;
    QString edtSizeForm;
    QString edtTabWidth;
    // The displayed text of the chosen alignment; exporters use its position.
    QString cboTabAusrichtung;
    QString edtBGPicture;
    QString edtHeaderColor;
    QString edtTextColor;
    QString edtHGColor;
    QString edtTabKopfColor;
    QString edtTabColor;

    // Buttons and input fields
    bool cboStandardFeld = false;
    QString edtHGFormField;
    QString edtColorFormField;
    QString edtRahmenFormField;
    QString edtStaerkeFormField;
    QString cboRahmenFormField;
    QString cboFontFormField;
    QString edtSizeFormField;
    QString cboSchriftFormEinheit;
    bool cboStandardButton = false;
    QString edtHintergrundButton;
    QString edtFarbeButton;
    QString cboRahmenButton;
    QString edtStaerkeButton;
    QString cboStaerkeRahmen;
    QString colorButtonFontColor;
    QString edtSendenButton;
    QString edtCancelButton;
    bool chkResetButton = false;
    QString edtPrint;
    bool chkPrintButton = false;

    QString memoMailtext;

    // Extended settings
    bool ip_informationen = false;
    QString IPErrorPage;
    QString FileErrorPage;
    QString CaptchaErrorPage;
    QString encoding;
    QString tax;
    QString HtmlTemplate;

    // Project properties
    QString ProjectSettings_author;
    QString ProjectSettings_comment;
    QString ProjectSettings_title;
    QString ProjectSettings_company;
    QString ProjectSettings_url;

    // Calendar design shared by all calendar fields
    QString CalendarDesign_cboFont;
    QString CalendarDesign_edtFontSize;
    QString CalendarDesign_edtTextColor;
    QString CalendarDesign_edtBGColorDay;
    QString CalendarDesign_edtBGColorHeader;
    QString CalendarDesign_edtTextColorHeader;
    QString CalendarDesign_edtBGColorCal;
    QString CalendarDesign_edtBorderSize;
    QString CalendarDesign_edtBorderType;
    QString CalendarDesign_edtBorderColor;
    int CalendarDesign_cboDateFormat = 0;

    QString HTMLExportFileName;

    // The VAT rate in percent a new article starts with, as typed ("19").
    QString cboStandardMwst;

    // Kept in memory only.
    bool chkCart = false;

    // The page layout: 0 standard, 1 Bootstrap. Stored after the other
    // settings, so readers that do not know it skip it.
    int ComboFormType = 0;

    FormSettings() { Reset(); }
    // Every setting back to the value shown before any project is loaded.
    void Reset();

    // "html" or "plain" for the selected mail format, empty when none is.
    QString MailFormatText() const;
    // Selects by text; any other text leaves the selection as it is.
    void SelectMailFormat(const QString& text);

    // `tax` as a hand-edited file may write it ("Netto"): compared without
    // regard to letter case.
    bool GrossPrices() const;
    bool NetPrices() const;
    // `tax` as the form-mailer reads it: "brutto" or "netto" in lower case,
    // any other text as it stands.
    QString TaxModeText() const;

    // Position of the chosen table alignment (0 centre, 1 right, 2 left) among
    // the texts the interface language shows, else among the German ones; -1
    // when neither holds it.
    int TabAlignmentPosition(const QStringList& displayed) const;
};

// The choice lists of the settings.
namespace SettingLists {
QStringList MailFormats();
// The German alignment texts; the interface shows those of its language.
QStringList Alignments();
QStringList Targets();
QStringList Fonts();
QStringList BorderStyles();
QStringList Units();
QStringList Encodings();
QStringList TaxModes();
QStringList DateFormats();
QStringList FormTypes();
} // namespace SettingLists

// How a stored setting is encoded in the project file.
enum class SettingKind
{
    Text,       // the value itself; LF read back as CR LF
    Bool,       // "-1" / "0"
    Integer,    // decimal text of an int member
    Template,   // Base64 of the UTF-8 bytes
    MailFormat, // "html" / "plain" selecting a position
    FormMailer, // empty picks the first form-mailer address offered
};

using SettingMember =
    std::variant<QString FormSettings::*, bool FormSettings::*, int FormSettings::*>;

struct SettingInfo
{
    const char* key;
    SettingKind kind;
    SettingMember member;
    // Put in by the reader when the element is missing or empty. Settings with
    // a non-empty one read pairs of LF as one line break.
    const char16_t* missing;
};

// The stored settings in the order the project file lists them.
std::span<const SettingInfo> StoredSettings();
