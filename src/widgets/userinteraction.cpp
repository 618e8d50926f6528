/*
 * Implements the user-interaction interface with real Qt dialogs, and keeps the process-wide
 * choice of which interaction answers. Each message box, file dialog and password dialog is built
 * on the stack and run modally with exec(). The file and folder choosers share one value through
 * TProgramSettings: they open in the last folder stored there and write the folder back after a
 * successful choice. The error dialog's contact link and the end of an outermost OneMessagePerTask
 * both call userInteraction() rather than this class, so an installed interaction sees them
 * instead of the desktop.
 */
#include "widgets/userinteraction.h"

#include "common/errors.h"
#include "project/programsettings.h"
#include "widgets/errormessagedialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QUrl>

using namespace Qt::StringLiterals;

QMessageBox::StandardButton DesktopInteraction::ask(QWidget* parent, QMessageBox::Icon icon,
                                                    const QString& title, const QString& text,
                                                    QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    // ask is askLabelled with no labels, so both build their box along one path.
    return askLabelled(parent, icon, title, text, buttons, defaultButton, {});
}

QMessageBox::StandardButton DesktopInteraction::askLabelled(
    QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
    const QList<std::pair<QMessageBox::StandardButton, QString>>& labels)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // NoButton leaves the default to QMessageBox; only a real button is set.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    for (const auto& [button, label] : labels) {
        // button() gives null for a button that is not in `buttons`, so a label for a button that
        // was not asked for is skipped.
        if (QAbstractButton* shown = box.button(button))
            shown->setText(label);
    }
    // For standard buttons exec() returns the chosen button's StandardButton value, so the cast
    // gives it back as that enum.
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
    // The check box is a child of the stack box, so it lives until the box goes out of scope and
    // can still be read after exec().
    auto* check = new QCheckBox(u"Nicht mehr fragen"_s, &box);
    check->setObjectName(u"chkNichtMehrFragen"_s);
    box.setCheckBox(check);
    const auto answer = QMessageBox::StandardButton(box.exec());
    // The state is read whatever button closed the box, so it is reported even with Cancel.
    dontAskAgain = check->isChecked();
    return answer;
}

namespace {

void rememberFolder(const QString& folder)
{
    // A settings failure is swallowed so that storing the folder can never lose a file the user
    // already chose.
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
    // Open mode accepts only an existing file; save mode accepts any name, including a new one.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    // Cancel and an empty selection both give an empty string, which callers take as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    // The file's folder is stored, not the file, so the next dialog opens beside it.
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

namespace {

// Qt's own folder dialog takes only folders that exist; this one creates a
// new folder typed (or proposed) into its name box when it is accepted.
class NewFolderDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    // Returning without calling the base accept keeps the dialog open, so after a failed mkdir the
    // user can pick another name.
    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1) {
            const QFileInfo folder(chosen.constFirst());
            // A folder is created only when it is missing and its parent exists, and only one
            // level deep. For ".../Daten/Neu" with ".../Daten" present, "Neu" is made. With a
            // missing parent, or more than one selection, nothing is created here.
            if (!folder.exists() && folder.dir().exists() && !QDir().mkdir(folder.filePath())) {
                QMessageBox::warning(this, windowTitle(),
                                     u"Der Ordner „%1“ lässt sich nicht anlegen."_s.arg(
                                         QDir::toNativeSeparators(folder.filePath())));
                return;
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

QString DesktopInteraction::directoryName(QWidget* parent, const QString& title,
                                          const QString& proposed)
{
    QString folder;
    if (proposed.isEmpty()) {
        // Without a proposal the plain chooser of existing folders is enough, started in the last
        // folder.
        folder = QFileDialog::getExistingDirectory(parent, title,
                                                   TProgramSettings::GetInstance().LastFolder());
    } else {
        const QFileInfo info(proposed);
        // An existing proposal opens on itself; a missing one opens on its parent with its name
        // preselected. For example, a missing ".../Export" opens in "..." with "Export" in the
        // name box.
        NewFolderDialog dialog(parent, title, info.exists() ? proposed : info.path());
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (!info.exists())
            dialog.selectFile(info.fileName());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            folder = dialog.selectedFiles().constFirst();
    }
    if (!folder.isEmpty())
        rememberFolder(folder);
    return folder;
}

std::optional<QString> DesktopInteraction::newPassword(QWidget* parent, const QString& title,
                                                       const QString& text)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* intro = new QLabel(text, &dialog);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    auto* first = new QLineEdit(&dialog);
    auto* second = new QLineEdit(&dialog);
    for (QLineEdit* edit : {first, second})
        edit->setEchoMode(QLineEdit::Password);
    form->addRow(u"&Passwort:"_s, first);
    form->addRow(u"Passwort &wiederholen:"_s, second);
    layout->addLayout(form);
    auto* mismatch = new QLabel(u"Die beiden Eingaben stimmen nicht überein."_s, &dialog);
    mismatch->setVisible(false);
    layout->addWidget(mismatch);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    // OK is enabled only while both boxes match. Two empty boxes match, so an empty password can
    // be returned. The mismatch note shows only once the second box has text, so it stays hidden
    // while the first is still being typed.
    const auto update = [=] {
        const bool same = first->text() == second->text();
        mismatch->setVisible(!same && !second->text().isEmpty());
        buttons->button(QDialogButtonBox::Ok)->setEnabled(same);
    };
    QObject::connect(first, &QLineEdit::textChanged, &dialog, update);
    QObject::connect(second, &QLineEdit::textChanged, &dialog, update);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // One call before exec() sets OK and the note for the empty boxes, since no textChanged has
    // fired yet.
    update();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The first box is returned; the OK rule ensures it equals the second.
    return first->text();
}

void DesktopInteraction::showError(QWidget* parent, const QString& errorLine,
                                   const QString& reason, const QString& details)
{
    // TErrorMessageDialog takes the details before the reason, the reverse of this method's
    // parameter order.
    TErrorMessageDialog dialog(parent, errorLine, details, reason);
    // The installed interaction opens it, so a test sees where it leads.
    QObject::connect(&dialog, &TErrorMessageDialog::contactRequested, &dialog,
                     [] { userInteraction().openUrl(QUrl(ContactPageUrl())); });
    dialog.exec();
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
    // A function-local static, built on the first call and used whenever nothing is installed.
    static DesktopInteraction desktop;
    return installed ? *installed : desktop;
}

void setUserInteraction(UserInteraction* interaction)
{
    // The pointer is not owned. The caller must keep the object alive while it is installed, and
    // pass nullptr before destroying it.
    installed = interaction;
}

OneMessagePerTask::~OneMessagePerTask()
{
    // Nested tasks return here, so only the outermost one shows anything. Each problem then
    // becomes its own note box over the active window.
    if (!m_log.outermost())
        return;
    for (const QString& problem : m_log.problems())
        userInteraction().note(QApplication::activeWindow(), problem);
}
