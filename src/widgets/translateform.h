#pragma once

#include <QList>
#include <QString>

class QObject;
class QWidget;

// A control's text key in lang.ini is its tag, a number kept in the dynamic
// property "tag"; 0 (or no property) means the control is not translated.
void SetTag(QObject* object, int tag);
int Tag(const QObject* object);

// A list view's column headers take the texts of their own tags, one per
// column in column order; a column without a tag keeps its header.
void SetColumnTags(QObject* listView, const QList<int>& tags);
QList<int> ColumnTags(const QObject* listView);

// Translates a dialog (or an embedded frame) in place from lang.ini in the
// program directory, in the language of the program settings. Dialogs call
// it every time they are shown.
void TranslateForm(QWidget* component);
// The same from the language file at `langFilePath`. A missing file is not
// reported: every tagged text becomes "error" (an edit's "Text-Error!").
void TranslateForm(QWidget* component, const QString& langFilePath, const QString& language);
