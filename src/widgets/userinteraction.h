#pragma once

#include <optional>

#include "project/langtext.h"

#include <QList>
#include <QMessageBox>
#include <QString>

#include <utility>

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
    // ask() where some buttons say what they do, as "Speichern unter…" on
    // QMessageBox::Save; unless an interaction shows the texts, it is ask().
    virtual QMessageBox::StandardButton
    askLabelled(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                const QList<std::pair<QMessageBox::StandardButton, QString>>& labels)
    {
        Q_UNUSED(labels);
        return ask(parent, icon, title, text, buttons, defaultButton);
    }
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
    // A `proposed` folder that does not exist yet is offered by its name in
    // its parent folder and created when the user takes it.
    virtual QString directoryName(QWidget* parent, const QString& title,
                                  const QString& proposed = {}) = 0;
    // A new password typed twice alike; empty when the user leaves both
    // boxes empty, none when cancelled. `text` says what it is for.
    virtual std::optional<QString> newPassword(QWidget* parent, const QString& title,
                                               const QString& text) = 0;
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
    // "Soll der Eintrag wirklich gelöscht werden?" (or the question given, as
    // "3 Artikel löschen?") with "Yes" and "No", "No" the default, so a stray
    // Enter deletes nothing; true for "Yes".
    bool confirmDelete(QWidget* parent,
                       const QString& question =
                           QStringLiteral("Soll der Eintrag wirklich gelöscht werden?"))
    {
        return ask(parent, QMessageBox::Question, QStringLiteral("Löschen"), question,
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
    QMessageBox::StandardButton
    askLabelled(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                const QList<std::pair<QMessageBox::StandardButton, QString>>& labels) override;
    QMessageBox::StandardButton askOffering(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton,
                                            bool& dontAskAgain) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& defaultSuffix) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& proposedName, const QString& defaultSuffix) override;
    QString directoryName(QWidget* parent, const QString& title,
                          const QString& proposed) override;
    std::optional<QString> newPassword(QWidget* parent, const QString& title,
                                       const QString& text) override;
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
