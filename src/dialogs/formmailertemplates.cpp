/*
 * Shows the addresses of the form-mailer library file, one per row, and lets New, Edit and Delete
 * change the rows through the link edit dialog. The constructor reads the file once into m_read.
 * On closing, reject compares Links() with that copy to decide whether to ask about saving. When
 * the file exists but GetLinks reports a problem, m_readable turns false: the three editing
 * commands are disabled and also return at once, and closing never writes the file. The same
 * actions serve both the menu and the toolbar.
 */
#include "dialogs/formmailertemplates.h"

#include "ui_formmailertemplates.h"

#include "widgets/icons.h"
#include "widgets/userinteraction.h"
#include "common/errors.h"
#include "dialogs/formmaillinkedit.h"
#include "project/formmailerlibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

using namespace Qt::StringLiterals;

TfrmFormMailerTemplates::TfrmFormMailerTemplates(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmFormMailerTemplates>())
{
    m_ui->setupUi(this);

    // "Neu" and "Schließen" look like the main window's commands of that name.
    m_ui->actNew->setIcon(AppIcon(u"new"_s));
    // Edit and Delete take the style's standard icons, so they follow the platform's look.
    m_ui->actEdit->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_ui->actDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    m_ui->actExit->setIcon(AppIcon(u"exit"_s));
    connect(m_ui->actNew, &QAction::triggered, this, &TfrmFormMailerTemplates::NewLink);
    connect(m_ui->actEdit, &QAction::triggered, this, &TfrmFormMailerTemplates::EditLink);
    connect(m_ui->actDelete, &QAction::triggered, this, &TfrmFormMailerTemplates::DeleteLink);
    // Exit goes to the overridden reject, like Esc and the window's close button, so every way out
    // passes the save question.
    connect(m_ui->actExit, &QAction::triggered, this, &TfrmFormMailerTemplates::reject);

    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(u"MainMenu"_s);
    QMenu* file = menuBar->addMenu(u"&Datei"_s);
    file->addActions({m_ui->actNew, m_ui->actEdit, m_ui->actDelete});
    file->addSeparator();
    file->addAction(m_ui->actExit);
    // A layout's menu bar is placed above all of the layout's items, outside the normal flow of
    // rows.
    m_ui->layoutDialog->setMenuBar(menuBar);

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(u"ToolBar"_s);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addActions({m_ui->actNew, m_ui->actEdit, m_ui->actDelete, m_ui->actExit});
    // Inserted at index 0, the toolbar sits above the list, under the menu bar.
    m_ui->layoutDialog->insertWidget(0, toolBar);

    connect(m_ui->lstLinks, &QTreeWidget::itemDoubleClicked, this,
            &TfrmFormMailerTemplates::EditLink);
    // readLinks sets m_readable, so it must run before the test below.
    m_read = readLinks();
    for (const QString& link : std::as_const(m_read))
        addRow(link);
    if (!m_readable) {
        for (QAction* command : {m_ui->actNew, m_ui->actEdit, m_ui->actDelete})
            command->setEnabled(false);
        // The title tells the user why every command is greyed out.
        setWindowTitle(windowTitle() + u" (nicht lesbar)"_s);
    }
}

TfrmFormMailerTemplates::~TfrmFormMailerTemplates() = default;

QStringList TfrmFormMailerTemplates::readLinks()
{
    const QString path = TFormMailerManager::GetFileName();
    // A missing file is not a read failure: m_readable stays true, so the list can be edited, and
    // saving creates the file. The message goes to the parent because the dialog is not shown yet.
    if (!QFileInfo::exists(path)) {
        userInteraction().inform(
            parentWidget(), u"Ordivo"_s,
            u"Die FormMailer-Liste „%1“ ist nicht vorhanden. Die Liste beginnt leer; "
            u"beim Speichern wird die Datei angelegt."_s.arg(QDir::toNativeSeparators(path)),
            QMessageBox::Warning);
        return {};
    }
    QString problem;
    const QStringList links = TFormMailerManager::GetLinks(&problem);
    // An empty problem text is the only sign that the file was read without trouble.
    m_readable = problem.isEmpty();
    if (!m_readable)
        userInteraction().note(parentWidget(), problem);
    return links;
}

QTreeWidget* TfrmFormMailerTemplates::LinkList() const
{
    return m_ui->lstLinks;
}

QStringList TfrmFormMailerTemplates::Links() const
{
    QStringList links;
    for (int row = 0; row < m_ui->lstLinks->topLevelItemCount(); ++row)
        links.append(m_ui->lstLinks->topLevelItem(row)->text(0));
    return links;
}

void TfrmFormMailerTemplates::addRow(const QString& link)
{
    auto* item = new QTreeWidgetItem(m_ui->lstLinks);
    item->setText(0, link);
}

void TfrmFormMailerTemplates::NewLink()
{
    if (!m_readable)
        return;
    TfrmFormMailLinkEdit edit(this);
    if (edit.exec() != QDialog::Accepted)
        return;
    addRow(edit.Link());
    // The new row is always the last one, and it becomes current so the user sees what was added.
    m_ui->lstLinks->setCurrentItem(
        m_ui->lstLinks->topLevelItem(m_ui->lstLinks->topLevelItemCount() - 1));
}

void TfrmFormMailerTemplates::EditLink()
{
    if (!m_readable)
        return;
    const QList<QTreeWidgetItem*> selected = m_ui->lstLinks->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first of the selected rows is edited.
    QTreeWidgetItem* item = selected.constFirst();
    TfrmFormMailLinkEdit edit(this);
    edit.SetLink(item->text(0));
    if (edit.exec() == QDialog::Accepted)
        item->setText(0, edit.Link());
}

void TfrmFormMailerTemplates::DeleteLink()
{
    if (!m_readable)
        return;
    const QList<QTreeWidgetItem*> selected = m_ui->lstLinks->selectedItems();
    if (!selected.isEmpty() && userInteraction().confirmDelete(this))
        delete selected.constFirst();
}

void TfrmFormMailerTemplates::reject()
{
    // The user's file is kept as it is when it could not be read, and needs
    // no writing when nothing changed.
    if (!m_readable || Links() == m_read) {
        QDialog::reject();
        return;
    }
    // The three buttons map to save and close, close without saving, and stay open.
    const auto answer = userInteraction().ask(
        this, QMessageBox::Question, u"Speichern?"_s, u"Änderungen speichern?"_s,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) {
        try {
            TFormMailerManager::SaveLinks(Links());
        } catch (const Exception& e) {
            // The rows stay, so the user can try again or close without saving.
            userInteraction().inform(this, u"Fehler"_s, e.message(), QMessageBox::Critical);
            // Returning here keeps the dialog open with the unsaved rows.
            return;
        }
        // A successful save ends the dialog as accepted, so the caller can tell that the file was
        // written.
        QDialog::accept();
    } else if (answer == QMessageBox::No) {
        // Cancel, or dismissing the question box, matches neither branch and leaves the dialog
        // open.
        QDialog::reject();
    }
}
