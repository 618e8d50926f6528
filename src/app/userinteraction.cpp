/*
 * Routes the dialogs and desktop calls the application needs through a UserInteraction.
 * DesktopInteraction implements them with Qt dialogs and QDesktopServices. userInteraction()
 * returns the implementation set by setUserInteraction, or a shared DesktopInteraction while none
 * is set.
 */
#include "app/userinteraction.h"

#include "dialogs/errormessagedialog.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

using namespace Qt::StringLiterals;

QMessageBox::StandardButton DesktopInteraction::ask(QWidget* parent, QMessageBox::Icon icon,
                                                    const QString& title, const QString& text,
                                                    QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // exec returns the standard button that closed the box.
    return QMessageBox::StandardButton(box.exec());
}

QString DesktopInteraction::openFileName(QWidget* parent, const QString& title,
                                         const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString DesktopInteraction::saveFileName(QWidget* parent, const QString& title,
                                         const QString& filter, const QString& proposedName,
                                         const QString& defaultSuffix)
{
    // The third argument is the starting directory or file, so a proposed name is shown
    // preselected.
    QFileDialog dialog(parent, title, proposedName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // Cancelling gives an empty name; the default suffix is added to a name typed without one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString DesktopInteraction::directoryName(QWidget* parent, const QString& title)
{
    return QFileDialog::getExistingDirectory(parent, title);
}

void DesktopInteraction::showError(QWidget* parent, const QString& errorLine,
                                   const QString& details)
{
    TErrorMessageDialog::ShowError(parent, errorLine, details);
}

void DesktopInteraction::openUrl(const QUrl& url)
{
    // An address that does not open (no browser, empty text) is not reported.
    QDesktopServices::openUrl(url);
}

namespace {
// Not owned: the caller must keep the object alive while it is installed.
UserInteraction* installed = nullptr;
}

UserInteraction& userInteraction()
{
    static DesktopInteraction desktop;
    // The desktop implementation is created on first use.
    return installed ? *installed : desktop;
}

void setUserInteraction(UserInteraction* interaction)
{
    // Passing nullptr returns to the desktop implementation.
    installed = interaction;
}
