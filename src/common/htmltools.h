#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Text conversions for the generated page.
class HtmlTools
{
public:
    HtmlTools() = delete;

    // ä ü ö Ä Ü Ö € ß become their named entities; nothing else changes,
    // not even "&" or "<".
    static QString ReplaceUmlauts(const QString& text);

    // The scrambling the form-mailer script undoes: the UTF-8 bytes combined
    // with the key by exclusive-or, then standard Base64. Empty stays empty.
    // The key is the configured one (ScrambleKey() of the project layer).
    static QString EncryptAddress(const QString& text, quint8 key);
    // The same scrambling of bytes in another encoding (the mail text goes
    // out in windows-1252).
    static QString ScrambleBytes(QByteArray bytes, quint8 key);

    // Items separated by the delimiter, CR or LF; blanks and tabs after a
    // separator are skipped, empty items dropped. A quote ('...' or "...", a
    // doubled quote does not close) right at the start of an item keeps its
    // separators and its quotes; anywhere else a quote is a plain character,
    // so "Kaffee's#Tee" stays two items.
    static QStringList SplitItems(const QString& text, QChar delimiter);

    // A value made safe for the inside of a JavaScript string literal in
    // either quotes, within a script element: backslash, both quotes, CR and
    // LF escaped, and "</" written "<\/" so no "</script>" ends the element.
    // A text without these characters comes back unchanged.
    static QString JsStringText(const QString& text);
    // A value made safe for a double-quoted HTML attribute: "&", '"' and "<"
    // as entities. The browser hands the attribute on as it was typed.
    static QString AttributeText(const QString& text);
};

// value="text", or placeholder="text" when asPlaceholder; the text as
// AttributeText.
QString ValueAttribute(const QString& text, bool asPlaceholder);

// The form-mailer URL without "formmail.php", i.e. the script's folder.
QString StripFormmailScript(const QString& url);

// The key filter of field-name edits: whether `key` may be typed into an edit
// that holds `currentText`. Backspace (QChar(8)) always passes, the ASCII
// letters and "_" always, the digits only once the edit holds text, so a
// field name never starts with a digit.
bool FieldNameKeyAccepted(const QString& currentText, QChar key);
