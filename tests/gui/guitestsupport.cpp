/*
 * Implements the scripted user interaction that GUI tests install in place of real message boxes
 * and file dialogs. Every question, file dialog, password prompt, error and opened link is
 * appended to a record list. Each answer is taken from the front of a queue the test fills
 * beforehand. The constructor registers the object through setUserInteraction and the destructor
 * clears the registration. This means the queues must be filled before the test triggers the code
 * that asks. Two free helpers prepare a window or a project for such tests.
 */
#include "guitestsupport.h"

#include <QUndoStack>

ScriptedInteraction::ScriptedInteraction()
{
    setUserInteraction(this);
}

ScriptedInteraction::~ScriptedInteraction()
{
    setUserInteraction(nullptr);
}

QMessageBox::StandardButton ScriptedInteraction::ask(QWidget*, QMessageBox::Icon icon,
                                                     const QString& title, const QString& text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton)
{
    // The question is recorded before it is answered, so even a box that consumes no scripted
    // answer shows up in `asked`.
    asked.append({icon, title, text, buttons, defaultButton});
    // A box offering only OK takes no answer from the queue. Example: with answers {Yes}, an OK
    // notice followed by a Yes/No question returns Ok for the notice and still gives Yes to the
    // question.
    if (buttons == QMessageBox::Ok)
        return QMessageBox::Ok;
    // An exhausted queue answers Cancel, so a question the test did not expect never counts as a
    // confirmation.
    return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
}

QMessageBox::StandardButton
ScriptedInteraction::askOffering(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                 const QString& text, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton, bool& dontAskAgain)
{
    const QMessageBox::StandardButton answer =
        ask(parent, icon, title, text, buttons, defaultButton);
    // ask has just appended exactly one entry, so last() is the record of this call.
    asked.last().offeredDontAskAgain = true;
    // The tick is passed back through the out parameter whatever button was answered.
    dontAskAgain = tickDontAskAgain;
    return answer;
}

QString ScriptedInteraction::openFileName(QWidget*, const QString& title, const QString& filter,
                                          const QString& defaultSuffix)
{
    // Open dialogs propose no name, which is recorded as a null string.
    fileDialogs.append({false, title, filter, QString(), defaultSuffix});
    // Open, save and folder dialogs all draw from the one `fileNames` queue, in the order they are
    // called.
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedInteraction::saveFileName(QWidget*, const QString& title, const QString& filter,
                                          const QString& proposedName, const QString& defaultSuffix)
{
    fileDialogs.append({true, title, filter, proposedName, defaultSuffix});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedInteraction::directoryName(QWidget*, const QString& title,
                                           const QString& proposed)
{
    fileDialogs.append({false, title, QString(), proposed, QString()});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

std::optional<QString> ScriptedInteraction::newPassword(QWidget*, const QString& title,
                                                        const QString&)
{
    passwordPrompts.append(title);
    // A queued nullopt cancels just as an empty queue does.
    return passwords.isEmpty() ? std::nullopt : passwords.takeFirst();
}

void ScriptedInteraction::showError(QWidget*, const QString& errorLine, const QString& reason,
                                    const QString& details)
{
    errors.append({errorLine, reason, details});
}

void ScriptedInteraction::openUrl(const QUrl& url)
{
    opened.append(url);
}

// Empties the queues and the records alike; `tickDontAskAgain` keeps its value.
void ScriptedInteraction::clear()
{
    answers.clear();
    fileNames.clear();
    passwords.clear();
    passwordPrompts.clear();
    asked.clear();
    fileDialogs.clear();
    errors.clear();
    opened.clear();
}

void markEdited(TfrmMain& window)
{
    // The base QUndoCommand does nothing on undo or redo. The stack takes ownership of it, so the
    // push only adds a step to the history.
    window.History()->push(new QUndoCommand(QStringLiteral("Änderung im Test")));
}

void useOwnFormMailer(OrderFormProject& project)
{
    // All three settings are replaced together, because the check before publishing looks at the
    // mailer, the recipient and the thank-you page.
    project.settings.cboFormMailer = QStringLiteral("https://www.kaffee-roesterei.de/formmail.php");
    project.settings.edtEMail = QStringLiteral("bestellung@kaffee-roesterei.de");
    project.settings.edtDanke = QStringLiteral("https://www.kaffee-roesterei.de/danke.html");
}
