/*
 * Builds the settings-page controls unparented, for the caller's layout to take over, each with
 * the setting key as its objectName. A size spin box has two states: normal bounds kMinSize to
 * kMaxSize, or an empty state one below kMinSize. showSize and leaveEmptySize switch between them.
 */
#include "widgets/settingscontrols.h"

#include "widgets/colorselection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace SettingsControls {

QLineEdit* lineEdit(const QString& key)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(key);
    return edit;
}

QPlainTextEdit* memo(const QString& key)
{
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(key);
    // Tab moves to the next control instead of inserting a tab character.
    edit->setTabChangesFocus(true);
    return edit;
}

QCheckBox* checkBox(const QString& key, const QString& caption)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(key);
    return box;
}

QComboBox* choice(const QString& key, const QStringList& items)
{
    auto* combo = new QComboBox;
    combo->setObjectName(key);
    combo->addItems(items);
    // Nothing is selected at first, so an unset setting shows empty rather than as the first item.
    combo->setCurrentIndex(-1);
    return combo;
}

QComboBox* editableChoice(const QString& key, const QStringList& suggestions)
{
    auto* combo = new QComboBox;
    combo->setObjectName(key);
    combo->setEditable(true);
    // Return in the edit must not add the typed text to the suggestions.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(suggestions);
    combo->setCurrentIndex(-1);
    return combo;
}

QSpinBox* sizeSpin(const QString& key)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(key);
    spin->setRange(kMinSize, kMaxSize);
    spin->setMinimumWidth(60);
    spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return spin;
}

TColorSelection* color(const QString& key)
{
    auto* selection = new TColorSelection;
    selection->setObjectName(key);
    // Only the edit is narrowed; the swatch keeps its own fixed width.
    selection->ColorText()->setMaximumWidth(80);
    selection->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return selection;
}

void showSize(QSpinBox* spin, const QString& text)
{
    bool ok = false;
    // Spaces around the number are ignored: " 12 " shows 12, while "0", "100" or "abc" show the
    // empty box.
    const int size = text.trimmed().toInt(&ok);
    if (ok && size >= kMinSize && size <= kMaxSize) {
        // Restores the normal minimum first, or an earlier empty state would keep 0 selectable.
        leaveEmptySize(spin);
        spin->setValue(size);
        return;
    }
    // One step below the bounds stands for "no size"; the special text hides it.
    spin->setMinimum(kMinSize - 1);
    spin->setSpecialValueText(u" "_s);
    // With the bounds 1 to 99 the empty state is the value 0, whose special text is a single
    // space.
    spin->setValue(kMinSize - 1);
}

void leaveEmptySize(QSpinBox* spin)
{
    spin->setSpecialValueText(QString());
    // QSpinBox moves a value below the new minimum up to it, so an empty box now shows kMinSize.
    spin->setMinimum(kMinSize);
}

QFormLayout* formLayout()
{
    auto* layout = new QFormLayout;
    layout->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return layout;
}

QGroupBox* group(const QString& title, QLayout* layout)
{
    auto* box = new QGroupBox(title);
    box->setLayout(layout);
    return box;
}

QWidget* row(std::initializer_list<QWidget*> widgets, bool stretch)
{
    auto* container = new QWidget;
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // The stretch after the controls keeps them packed on the left.
    if (stretch)
        layout->addStretch(1);
    return container;
}

} // namespace SettingsControls
