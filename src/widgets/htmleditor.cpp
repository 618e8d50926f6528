/*
 * Sets up a QScintilla editor for HTML with one monospaced font for text and line numbers.
 */
#include "widgets/htmleditor.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>

using namespace Qt::StringLiterals;

void SetUpHtmlEditor(QsciScintilla* editor, int numberDigits)
{
    QFont font(u"Courier New"_s);
    font.setStyleHint(QFont::TypeWriter);
    // Falls back to the system's fixed font when Courier New is missing or not monospaced.
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    auto* lexer = new QsciLexerHTML(editor);
    lexer->setDefaultFont(font);
    lexer->setFont(font);
    editor->setLexer(lexer);
    editor->setUtf8(true);
    editor->setMarginType(0, QsciScintilla::NumberMargin);
    editor->setMarginsFont(font);
    // Sized to a string of numberDigits zeros, e.g. 4 leaves room for "0000".
    editor->setMarginWidth(0, QString(numberDigits, u'0'));
    editor->setMarginLineNumbers(0, true);
    editor->setEolMode(QsciScintilla::EolWindows);
}
