#pragma once

#include <QString>
#include <QtGlobal>

// A colour and its six-digit hexadecimal page form ("FF0000", no "#"). The
// colour value keeps red in the lowest byte, then green, then blue.
class TZqRGBToHTML
{
public:
    QString Html() const { return m_html; }
    // Takes exactly six hexadecimal digits (either case) and the colour they
    // give; any other text leaves the object as it was.
    void SetHtml(const QString& html);

    quint32 Color() const { return m_color; }
    // The top byte plays no part in the page form.
    void SetColor(quint32 color);

    // Upper-case digits in the order red, green, blue.
    static QString ColorToHtml(quint32 color);
    // Black (0) for anything that is not six hexadecimal digits.
    static quint32 HtmlToColor(const QString& html);

private:
    QString m_html = QStringLiteral("000000");
    quint32 m_color = 0;
};

// A colour setting as the page writes it after its own "#": "#2a7f3b" and
// "2a7f3b" both give "2a7f3b" (the "#" and blanks around the text go when
// it starts with one); any other text is returned as it stands.
QString NormalizeHtmlColor(const QString& typed);
