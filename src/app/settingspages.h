#pragma once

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
class QWidget;

// The main window's tabs "Einstellungen", "Beschriftungen", "Design / CSS"
// and "Mailtext". Each control is named after the setting it edits and
// writes it into the project on every change, so an export always sees what
// the user typed; LoadFromSettings shows the project's settings again.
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
    // The user changed a setting (not emitted while the controls are filled).
    void settingEdited();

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
    void updateDependentControls();
    bool hasEmailField() const;

    OrderFormProject& m_project;
    // Set while the controls are filled from the settings.
    bool m_loading = false;
    std::vector<std::function<void()>> m_loaders;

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
