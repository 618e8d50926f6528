#pragma once

#include "app/guinotifier.h"
#include "app/userinteraction.h"
#include "model/formfield.h"

#include <QList>
#include <QStringList>
#include <QUrl>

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
        QString details;
    };

    ScriptedInteraction();
    ~ScriptedInteraction() override;

    QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& defaultSuffix) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& proposedName, const QString& defaultSuffix) override;
    // Recorded as a file dialog that is not for saving and has no filter.
    QString directoryName(QWidget* parent, const QString& title) override;
    void showError(QWidget* parent, const QString& errorLine, const QString& details) override;
    void openUrl(const QUrl& url) override;

    // Answers in order; a box with only "OK" takes none. An empty queue answers questions with
    // Cancel and file dialogs with an empty name (cancelled).
    QList<QMessageBox::StandardButton> answers;
    QStringList fileNames;

    QList<Asked> asked;
    QList<FileDialog> fileDialogs;
    QList<Error> errors;
    QList<QUrl> opened;

    void clear();

private:
    // The core's messages and errors reach this interaction as in the program.
    GuiNotifier m_notifier;
};

// A new field of that kind with every property at its default.
std::unique_ptr<TFormField> makeField(FieldKind kind);
