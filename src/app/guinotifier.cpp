/*
 * Shows the core's notices over the active window: messages and failures as message boxes,
 * failures marked critical, and errors with their details in the error dialog.
 */
#include "app/guinotifier.h"

#include "app/userinteraction.h"

#include <QApplication>

using namespace Qt::StringLiterals;

void GuiNotifier::message(const QString& text)
{
    userInteraction().inform(QApplication::activeWindow(), u"Ordivo"_s, text);
}

void GuiNotifier::failure(const QString& text)
{
    userInteraction().inform(QApplication::activeWindow(), u"Fehler"_s, text,
                             QMessageBox::Critical);
}

void GuiNotifier::error(const QString& errorLine, const QString& details)
{
    userInteraction().showError(QApplication::activeWindow(), errorLine, details);
}
