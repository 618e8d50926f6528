#pragma once

#include "project/langtext.h"

#include <QMessageBox>
#include <QString>

class QUrl;
class QWidget;

// Every question, message box, file dialog and browser hand-off of the
// desktop application goes through this interface, so the GUI tests can
// answer in place of a person and see what would have been opened.
class UserInteraction
{
public:
    virtual ~UserInteraction() = default;

    // A message box with the given buttons; returns the button chosen
    // (QMessageBox::Cancel or the escape button when the box is closed).
    // `defaultButton` is the one Enter presses; NoButton leaves the choice to
    // the toolkit.
    virtual QMessageBox::StandardButton
    ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) = 0;
    // The same with a check box "Nicht mehr fragen" under the text;
    // `dontAskAgain` receives whether the user ticked it.
    virtual QMessageBox::StandardButton
    askOffering(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                const QString& text, QMessageBox::StandardButtons buttons,
                QMessageBox::StandardButton defaultButton, bool& dontAskAgain) = 0;
    // Empty when the dialog is cancelled; `defaultSuffix` (without the dot)
    // is appended to a name typed without one.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& defaultSuffix = {}) = 0;
    // Empty when the dialog is cancelled; `defaultSuffix` (without the dot)
    // is appended to a name typed without one.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& proposedName, const QString& defaultSuffix) = 0;
    // A folder, created in the dialog when needed; empty when cancelled.
    virtual QString directoryName(QWidget* parent, const QString& title) = 0;
    // The error dialog: a short error line, what it means (may be empty) and
    // the technical details.
    virtual void showError(QWidget* parent, const QString& errorLine, const QString& reason,
                           const QString& details) = 0;
    // A web address in the browser or a local file in its default application.
    virtual void openUrl(const QUrl& url) = 0;

    // A message box with only "OK".
    void inform(QWidget* parent, const QString& title, const QString& text,
                QMessageBox::Icon icon = QMessageBox::Information)
    {
        ask(parent, icon, title, text, QMessageBox::Ok);
    }
    // What the core handed back without stopping the work (a library that
    // cannot be read, a key file not written): a plain box titled "Ordivo".
    void note(QWidget* parent, const QString& text)
    {
        inform(parent, QStringLiteral("Ordivo"), text);
    }
    // A failure the core handed back (a page not written): "Fehler" with the
    // error icon.
    void failure(QWidget* parent, const QString& text)
    {
        inform(parent, QStringLiteral("Fehler"), text, QMessageBox::Critical);
    }
    // "Soll der Eintrag wirklich gelöscht werden?" with "Yes" and "No", "No"
    // the default, so a stray Enter deletes nothing; true for "Yes".
    bool confirmDelete(QWidget* parent)
    {
        return ask(parent, QMessageBox::Question, QStringLiteral("Löschen"),
                   QStringLiteral("Soll der Eintrag wirklich gelöscht werden?"),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    }
};

// The real dialogs of the desktop. The file dialogs start in the folder the
// user last chose a file in, kept in ProgramSettings.ini across runs.
class DesktopInteraction : public UserInteraction
{
public:
    QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override;
    QMessageBox::StandardButton askOffering(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton,
                                            bool& dontAskAgain) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& defaultSuffix) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& proposedName, const QString& defaultSuffix) override;
    QString directoryName(QWidget* parent, const QString& title) override;
    void showError(QWidget* parent, const QString& errorLine, const QString& reason,
                   const QString& details) override;
    void openUrl(const QUrl& url) override;

private:
    QString chooseFile(QWidget* parent, const QString& title, const QString& filter,
                       const QString& proposedName, const QString& defaultSuffix, bool save);
};

// The interaction of this process: the desktop's until another is installed.
UserInteraction& userInteraction();
// Installs an interaction (not owned); nullptr goes back to the desktop's.
void setUserInteraction(UserInteraction* interaction);

// One task of the user's (an export, filling one list, one question) tells a
// broken language file once, however many texts it looks up: when the
// outermost task ends, each problem its lookups ran into is shown as a plain
// box over the active window. Tasks nest.
class OneMessagePerTask
{
public:
    OneMessagePerTask() = default;
    ~OneMessagePerTask();
    OneMessagePerTask(const OneMessagePerTask&) = delete;
    OneMessagePerTask& operator=(const OneMessagePerTask&) = delete;

private:
    LangProblemLog m_log;
};
