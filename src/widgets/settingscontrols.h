#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QWidget;
class TColorSelection;

// The controls of the settings pages. Each one that edits a setting carries
// the setting's key as its objectName, which is how the pages bind them.
namespace SettingsControls {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 99;

QLineEdit* lineEdit(const QString& key);
QPlainTextEdit* memo(const QString& key);
QCheckBox* checkBox(const QString& key, const QString& caption);
// A list the user can only choose from.
QComboBox* choice(const QString& key, const QStringList& items);
// A text the user may type freely; the list only offers suggestions.
QComboBox* editableChoice(const QString& key, const QStringList& suggestions);
QSpinBox* sizeSpin(const QString& key);
TColorSelection* color(const QString& key);

// Shows a size setting in its spin box: a whole number within the bounds
// as it is, anything else as an empty box.
void showSize(QSpinBox* spin, const QString& text);
// The empty box gives way to the sizes once the user picks one.
void leaveEmptySize(QSpinBox* spin);

QFormLayout* formLayout();
QGroupBox* group(const QString& title, QLayout* layout);
// Controls side by side; a trailing stretch when `stretch` is set.
QWidget* row(std::initializer_list<QWidget*> widgets, bool stretch = false);

} // namespace SettingsControls
