#pragma once

#include <QString>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Values as the user types and reads them in the dialogs. Numbers carry the
// system's decimal separator (BestellHelper::DecimalSeparator) and no
// thousands separators; the stored forms with a point are the core's business.

// General form, up to 15 significant digits: 19 -> "19", 7.5 -> "7,5" (with
// a decimal comma).
QString LocaleNumberText(double value);
// Exactly two decimals, rounded half up: 2.555 -> "2,56".
QString LocalePriceText(double value);
// A price to edit: with two decimals like the lists ("12,50"), unless that
// would round it (a price from a hand-edited file with more decimals), so
// that opening and confirming a dialog never changes a price.
QString ShownPriceText(double value);
// The typed text read with "," or "." as the decimal sign, whatever the
// locale; surrounding blanks are ignored. Empty text, both signs together,
// letters and anything that is no finite number give nothing.
std::optional<double> ReadLocaleNumber(const QString& text);
// The form a refused price should take, with the locale's sign: "z. B. 12,90".
QString PriceExample();
// The text with the system's thousands separators taken out; nothing is
// taken out where the locale's thousands sign is the decimal separator.
QString WithoutThousandsSeparators(QString text);

// A memo's lines joined by CR LF, as the model keeps multi-line texts; the
// characters are kept as typed (no blank in place of a non-breaking space).
QString MemoLines(const QPlainTextEdit* memo);

// Tells the user why the typed values are refused; the dialog stays open.
void RefuseInput(QWidget* parent, const QString& message);
// The checks of an entry of a price selection: a name, and a price that
// reads as a number. Both can be refused, one after the other; the focus
// goes to the box refused last.
bool CheckPriceEntry(QWidget* parent, QLineEdit* name, QLineEdit* price);
