#include "widgets/userinteraction.h"

#include "common/errors.h"
#include "widgets/errormessagedialog.h"
#include "project/programsettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

QMessageBox::StandardButton DesktopInteraction::ask(QWidget* parent, QMessageBox::Icon icon,
                                                    const QString& title, const QString& text,
                                                    QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

QMessageBox::StandardButton
DesktopInteraction::askOffering(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton, bool& dontAskAgain)
{
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    auto* check = new QCheckBox(u"Nicht mehr fragen"_s, &box);
    check->setObjectName(u"chkNichtMehrFragen"_s);
    box.setCheckBox(check);
    const auto answer = QMessageBox::StandardButton(box.exec());
    dontAskAgain = check->isChecked();
    return answer;
}

namespace {

void rememberFolder(const QString& folder)
{
    try {
        TProgramSettings::GetInstance().SetLastFolder(folder);
    } catch (const Exception&) {
        // The folder is a convenience; the chosen file is what counts.
    }
}

} // namespace

QString DesktopInteraction::chooseFile(QWidget* parent, const QString& title, const QString& filter,
                                       const QString& proposedName, const QString& defaultSuffix,
                                       bool save)
{
    QFileDialog dialog(parent, title, TProgramSettings::GetInstance().LastFolder(), filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    rememberFolder(QFileInfo(chosen).absolutePath());
    return chosen;
}

QString DesktopInteraction::openFileName(QWidget* parent, const QString& title,
                                         const QString& filter, const QString& defaultSuffix)
{
    return chooseFile(parent, title, filter, QString(), defaultSuffix, false);
}

QString DesktopInteraction::saveFileName(QWidget* parent, const QString& title,
                                         const QString& filter, const QString& proposedName,
                                         const QString& defaultSuffix)
{
    return chooseFile(parent, title, filter, proposedName, defaultSuffix, true);
}

QString DesktopInteraction::directoryName(QWidget* parent, const QString& title)
{
    const QString folder = QFileDialog::getExistingDirectory(
        parent, title, TProgramSettings::GetInstance().LastFolder());
    if (!folder.isEmpty())
        rememberFolder(folder);
    return folder;
}

void DesktopInteraction::showError(QWidget* parent, const QString& errorLine,
                                   const QString& reason, const QString& details)
{
    TErrorMessageDialog::ShowError(parent, errorLine, details, reason);
}

void DesktopInteraction::openUrl(const QUrl& url)
{
    // An address that does not open (no browser, empty text) is not reported.
    QDesktopServices::openUrl(url);
}

namespace {
UserInteraction* installed = nullptr;
}

UserInteraction& userInteraction()
{
    static DesktopInteraction desktop;
    return installed ? *installed : desktop;
}

void setUserInteraction(UserInteraction* interaction)
{
    installed = interaction;
}

OneMessagePerTask::~OneMessagePerTask()
{
    if (!m_log.outermost())
        return;
    for (const QString& problem : m_log.problems())
        userInteraction().note(QApplication::activeWindow(), problem);
}
