#pragma once

#include "app/mainwindow.h"
#include "widgets/userinteraction.h"
#include "fieldcatalogue.h"
#include "testsupport.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

// Installs itself as the process interaction for its lifetime: answers every
// question and file dialog from queues the test fills, and records what the
// application asked, showed and opened. An unexpected question fails the
// answer with Cancel (or an empty file name) and is recorded all the same.
class ScriptedInteraction : public UserInteraction
{
public:
    struct Asked
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        // Asked with "Nicht mehr fragen" under the text.
        bool offeredDontAskAgain = false;
    };
    struct FileDialog
    {
        bool save;
        QString title;
        QString filter;
        QString proposedName;
        QString defaultSuffix;
    };
    struct Error
    {
        QString errorLine;
        QString reason;
        QString details;
    };

    ScriptedInteraction();
    ~ScriptedInteraction() override;

    QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override;
    // Ticks "Nicht mehr fragen" when `tickDontAskAgain` is set.
    QMessageBox::StandardButton askOffering(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton,
                                            bool& dontAskAgain) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& defaultSuffix) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& proposedName, const QString& defaultSuffix) override;
    // Recorded as a file dialog that is not for saving and has no filter;
    // the proposed folder is its proposed name.
    QString directoryName(QWidget* parent, const QString& title,
                          const QString& proposed) override;
    // Answered from `passwords`; an empty queue cancels. Recorded in
    // `passwordPrompts`.
    std::optional<QString> newPassword(QWidget* parent, const QString& title,
                                       const QString& text) override;
    void showError(QWidget* parent, const QString& errorLine, const QString& reason,
                   const QString& details) override;
    void openUrl(const QUrl& url) override;

    // Answers in order; a box with only "OK" takes none. An empty queue answers questions with
    // Cancel and file dialogs with an empty name (cancelled).
    QList<QMessageBox::StandardButton> answers;
    QStringList fileNames;
    QList<std::optional<QString>> passwords;
    QStringList passwordPrompts;
    bool tickDontAskAgain = false;

    QList<Asked> asked;
    QList<FileDialog> fileDialogs;
    QList<Error> errors;
    QList<QUrl> opened;

    void clear();
};

// For a change the test made to the project directly: a step on the
// window's history, as an edit leaves, so the project counts as changed.
void markEdited(TfrmMain& window);

// The starter project's example form-mailer, recipient and thank-you page
// stop an export at the check before publishing; the shop's own pass it.
void useOwnFormMailer(OrderFormProject& project);

// Runs the action on the next modal dialog as soon as its event loop runs.
// A dialog the action leaves open, or one of another class, is cancelled, so
// a failing check cannot hang the test. The flag tells whether the expected
// dialog came.
template <typename Dialog> std::shared_ptr<bool> whenModal(std::function<void(Dialog&)> action)
{
    auto seen = std::make_shared<bool>(false);
    QTimer::singleShot(0, [action, seen] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            *seen = true;
            action(*dialog);
        }
        if (modal && modal->isVisible())
            modal->reject();
    });
    return seen;
}

// A started main window with its own configuration directory and scripted
// answers; the window is shown, so the default project is loaded.
struct StartedWindow
{
    TemporaryConfigDir config;
    ScriptedInteraction ui;
    TfrmMain window;

    explicit StartedWindow(const QString& defaultProject = QString(),
                           const QString& startProject = QString())
    {
        if (!defaultProject.isNull())
            window.SetDefaultProjectFile(defaultProject);
        if (!startProject.isNull())
            window.SetStartProjectFile(startProject);
        window.show();
        window.BuildPages();
    }
    ~StartedWindow()
    {
        // Closing must not ask: the test decided already.
        ui.answers = {QMessageBox::No};
        window.close();
    }
    OrderFormProject& project() { return window.Project(); }
};
