#include "guitestsupport.h"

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
    asked.append({icon, title, text, buttons, defaultButton});
    if (buttons == QMessageBox::Ok)
        return QMessageBox::Ok;
    return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
}

QMessageBox::StandardButton
ScriptedInteraction::askOffering(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                 const QString& text, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton, bool& dontAskAgain)
{
    const QMessageBox::StandardButton answer =
        ask(parent, icon, title, text, buttons, defaultButton);
    asked.last().offeredDontAskAgain = true;
    dontAskAgain = tickDontAskAgain;
    return answer;
}

QString ScriptedInteraction::openFileName(QWidget*, const QString& title, const QString& filter,
                                          const QString& defaultSuffix)
{
    fileDialogs.append({false, title, filter, QString(), defaultSuffix});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedInteraction::saveFileName(QWidget*, const QString& title, const QString& filter,
                                          const QString& proposedName, const QString& defaultSuffix)
{
    fileDialogs.append({true, title, filter, proposedName, defaultSuffix});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedInteraction::directoryName(QWidget*, const QString& title)
{
    fileDialogs.append({false, title, QString(), QString(), QString()});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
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

void ScriptedInteraction::clear()
{
    answers.clear();
    fileNames.clear();
    asked.clear();
    fileDialogs.clear();
    errors.clear();
    opened.clear();
}

void useOwnFormMailer(OrderFormProject& project)
{
    project.settings.cboFormMailer = QStringLiteral("https://www.kaffee-roesterei.de/formmail.php");
}
