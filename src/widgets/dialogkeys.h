#pragma once

class QDialog;

// Enter on a focused push or tool button presses that button. Without this
// a button that is not the dialog's default hands the key on to the dialog,
// and its default button ("OK") closes it: "Abbrechen" would confirm, and
// "Neu" or "Link testen" would close the dialog instead of doing their job.
// Enter in any other control still presses the default button.
void EnterPressesFocusedButton(QDialog* dialog);
