#pragma once

class QsciScintilla;

// An editor of HTML source as the program shows it: a fixed-pitch font,
// HTML colouring, line numbers `numberDigits` wide and CR LF line ends.
void SetUpHtmlEditor(QsciScintilla* editor, int numberDigits);
