#pragma once

#include <QString>

class QBoxLayout;
class QCheckBox;
class QDialog;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QWidget;

// The building blocks the field dialogs share. Every caption that lang.ini
// translates carries its tag; a label names its control as buddy.
namespace FieldControls {

QFormLayout* formLayout();
QLabel* label(const QString& name, const QString& text, int tag, QWidget* buddy);
// A word-wrapped hint in a smaller type.
QLabel* note(const QString& name, const QString& text, int tag);
QGroupBox* group(const QString& name, const QString& title, int tag, QLayout* layout);

// A labelled row; the label takes the control's name with "lbl" for its
// prefix ("edtName" gives "lblName").
QLineEdit* addLineRow(QFormLayout* form, const QString& name, const QString& caption, int tag);
// The same for a number typed as text, in a narrow box with an optional
// hint beside it.
QLineEdit* addShortRow(QFormLayout* form, const QString& name, const QString& caption, int tag,
                       QLabel* hint = nullptr);
QCheckBox* addCheckRow(QFormLayout* form, const QString& name, const QString& caption, int tag);
// A hint under the control of the row before.
void addNoteRow(QFormLayout* form, QLabel* note);
// The row "Auswahlwerte:" of a field with choices (`felder`), with its hint
// on the "#" between them.
QLineEdit* addChoicesRow(QFormLayout* form);
// Shows or hides a control of a form row together with its label.
void showRow(QWidget* control, bool visible);
// Gives the labels of every form in `container` the width of the widest,
// so the controls of stacked groups line up.
void alignLabels(QWidget* container);

// "OK" and "Abbrechen" at the foot of the dialog.
void addButtons(QDialog* dialog, QBoxLayout* layout);

} // namespace FieldControls
