/*
 * Converts between doubles and the texts shown in dialog edits, using the system decimal separator
 * that BestellHelper supplies. ReadLocaleNumber reads typed text back and accepts either sign.
 * ShownPriceText runs its own output through that reader, so a shown price reads back to the same
 * value. CheckPriceEntry and RefuseInput report refused entries through userInteraction as
 * warnings.
 */
#include "dialogs/dialogvalues.h"

#include "widgets/userinteraction.h"
#include "common/bestellhelper.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <cmath>

using namespace Qt::StringLiterals;

QString LocaleNumberText(double value)
{
    return BestellHelper::FloatToStr(value, BestellHelper::DecimalSeparator());
}

QString LocalePriceText(double value)
{
    return BestellHelper::FormatFixed2(value, BestellHelper::DecimalSeparator());
}

QString ShownPriceText(double value)
{
    const QString twoDecimals = LocalePriceText(value);
    // A round trip decides the form. 12.5 gives "12,50", which reads back as 12.5, so two decimals
    // are shown. 2.555 gives "2,56", which reads back as 2.56 ≠ 2.555, so the general form is
    // shown.
    return ReadLocaleNumber(twoDecimals) == value ? twoDecimals : LocaleNumberText(value);
}

std::optional<double> ReadLocaleNumber(const QString& text)
{
    QString plain = text.trimmed();
    // Owners type prices with either sign whatever their system says; a text
    // with both is ambiguous (thousands sign or decimal?), so it is refused.
    if (plain.isEmpty() || (plain.contains(u',') && plain.contains(u'.')))
        return std::nullopt;
    // Letters would let "1e3", "inf" or "nan" through as numbers.
    for (const QChar c : std::as_const(plain))
        if (c.isLetter())
            return std::nullopt;
    // After the checks above, at most one kind of sign is left. Turning it into a point lets the C
    // locale parse it whatever the system's locale: "12,9" becomes "12.9", which reads as 12.9.
    plain.replace(u',', u'.');
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString PriceExample()
{
    return u"z. B. "_s + LocalePriceText(12.9);
}

QString WithoutThousandsSeparators(QString text)
{
    const QString group = QLocale().groupSeparator();
    // The group separator comes from the default QLocale, but the decimal sign comes from
    // BestellHelper, so the two are compared before anything is removed.
    if (!group.isEmpty() && group != QString(BestellHelper::DecimalSeparator()))
        text.remove(group);
    return text;
}

QString MemoLines(const QPlainTextEdit* memo)
{
    QString text = memo->document()->toRawText();
    // The document's raw text ends paragraphs with U+2029 and soft breaks with U+2028; both become
    // CR LF.
    text.replace(QChar::ParagraphSeparator, u"\r\n"_s);
    text.replace(QChar::LineSeparator, u"\r\n"_s);
    return text;
}

void RefuseInput(QWidget* parent, const QString& message)
{
    userInteraction().inform(parent, u"Ordivo"_s, message, QMessageBox::Warning);
}

bool CheckPriceEntry(QWidget* parent, QLineEdit* name, QLineEdit* price)
{
    // Neither check returns early, so one bad entry can raise two messages, and valid stays false
    // once either check fails.
    bool valid = true;
    if (name->text().isEmpty()) {
        RefuseInput(parent, u"Bitte einen Namen eingeben."_s);
        name->setFocus();
        valid = false;
    }
    // The same reader is used as for storing, so any price accepted here can also be converted.
    if (!ReadLocaleNumber(price->text())) {
        RefuseInput(parent, u"Bitte einen gültigen Preis eingeben (%1)."_s.arg(PriceExample()));
        price->setFocus();
        valid = false;
    }
    return valid;
}
