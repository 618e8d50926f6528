#pragma once

#include "app/undocommands.h"
#include "project/formsettings.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

class OrderFormProject;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QUndoStack;
class QWidget;

// The main window's tabs "Einstellungen", "Beschriftungen", "Design / CSS"
// and "Mailtext". Each control is named after the setting it edits and
// writes it into the project on every change, so an export always sees what
// the user typed; LoadFromSettings shows the project's settings again.
// Every change is a step of the editing history; typing into one box stays
// one step until the focus leaves it.
//
// A size spin box (1..99) holds a text setting. A loaded text that is not a
// whole number in that range is shown as an empty box and kept unchanged in
// the project until the user picks a size.
class SettingsPages : public QObject
{
    Q_OBJECT

public:
    // The pages are created as children of `parent` until the main window
    // puts them into its tabs.
    SettingsPages(OrderFormProject& project, QWidget* parent);

    // The history the changes go onto; until one is set, a history of the
    // pages' own.
    void SetHistory(QUndoStack& history) { m_history = &history; }
    // Shows the setting's value in its control again, as after undo or redo.
    void ShowSetting(SettingMember member);

    QWidget* SettingsPage() const { return m_settingsPage; }
    QWidget* LabelsPage() const { return m_labelsPage; }
    QWidget* DesignPage() const { return m_designPage; }
    QWidget* MailTextPage() const { return m_mailTextPage; }

    // Every control shows its setting; nothing is written back while they
    // are filled, except that an empty form-mailer address takes the first
    // suggestion, as a project file without one does.
    void LoadFromSettings();
    // The addresses offered by cboFormMailer; the text it shows stays.
    void SetFormMailerSuggestions(const QStringList& links);
    // The field names offered by the placeholder list, none of them chosen.
    void SetPlaceholders(const QStringList& names);

    void TestThankYouPage();
    void TestFormMailer();
    void ShowFormMailerHelp();
    // "{#" name "#}" in place of the mail text's selection or at its cursor.
    void InsertPlaceholder();

signals:
    void extendedSettingsRequested();

protected:
    // Copy to sender only works with a field named "email"; a click on the
    // box without one explains that and leaves the box unchecked.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createSettingsPage(QWidget* parent);
    QWidget* createLabelsPage(QWidget* parent);
    QWidget* createDesignPage(QWidget* parent);
    QWidget* createMailTextPage(QWidget* parent);

    // Connects the control named after a setting to its member and records
    // how to show the member's value in it.
    void bind(QWidget* control, SettingMember member);
    void bindStoredSettings();
    // The setting takes the value the user gave its control, as one step of
    // the history; `joins` lets the next change of the same box join it.
    void record(SettingMember member, const SettingValue& value, bool joins);
    // What a step names the control: its label, told apart from its
    // namesakes by its group.
    void nameControls();
    void updateDependentControls();
    bool hasEmailField() const;

    OrderFormProject& m_project;
    // Set while the controls are filled from the settings.
    bool m_loading = false;
    struct Binding
    {
        SettingMember member;
        QWidget* control;
        std::function<void()> load;
        QString caption;
    };
    std::vector<Binding> m_bindings;
    QUndoStack* m_history = nullptr;
    // Counts the moves of the focus (and undo and redo): changes of one box in
    // the same session are one step.
    int m_session = 0;

    QWidget* m_settingsPage = nullptr;
    QWidget* m_labelsPage = nullptr;
    QWidget* m_designPage = nullptr;
    QWidget* m_mailTextPage = nullptr;

    QLineEdit* m_thankYouPage = nullptr;
    QComboBox* m_formMailer = nullptr;
    QCheckBox* m_copyToSender = nullptr;
    QCheckBox* m_standardField = nullptr;
    QCheckBox* m_standardButton = nullptr;
    QCheckBox* m_resetButton = nullptr;
    QCheckBox* m_printButton = nullptr;
    QWidget* m_fieldDesign = nullptr;
    QWidget* m_buttonDesign = nullptr;
    QLineEdit* m_resetCaption = nullptr;
    QLineEdit* m_printCaption = nullptr;
    QComboBox* m_placeholders = nullptr;
    QPlainTextEdit* m_mailText = nullptr;
};
