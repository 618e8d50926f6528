#include "dialogs/templatedialogs.h"

#include "widgets/translateform.h"
#include "widgets/userinteraction.h"
#include "common/errors.h"
#include "widgets/dialogkeys.h"

#include "ui_templatedialog.h"

#include <QDir>
#include <QFileInfo>
#include <QShowEvent>

using namespace Qt::StringLiterals;

TemplateLibraryDialog::TemplateLibraryDialog(TemplateLibrary library, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TemplateDialog>()), m_library(std::move(library))
{
    ui->setupUi(this);
    EnterPressesFocusedButton(this);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btDel, &QPushButton::clicked, this, &TemplateLibraryDialog::DeleteSelected);
}

TemplateLibraryDialog::~TemplateLibraryDialog() = default;

QListWidget* TemplateLibraryDialog::TemplateList() const
{
    return ui->listVorlagen;
}

void TemplateLibraryDialog::FillList()
{
    ui->listVorlagen->clear();
    const QString path = m_library.GetFileName();
    // The core lists a missing library silently (the main window starts
    // without one); here, where the user expects to see the templates, it
    // needs saying.
    if (!QFileInfo::exists(path)) {
        userInteraction().inform(
            this, windowTitle(),
            u"Die Vorlagendatei „%1“ wurde nicht gefunden. Es sind keine Vorlagen vorhanden."_s
                .arg(QDir::toNativeSeparators(path)),
            QMessageBox::Warning);
        return;
    }
    QString problem;
    ui->listVorlagen->addItems(m_library.GetNames(&problem));
    if (!problem.isEmpty())
        userInteraction().note(this, problem);
}

void TemplateLibraryDialog::DeleteSelected()
{
    const QList<QListWidgetItem*> selected = ui->listVorlagen->selectedItems();
    if (selected.isEmpty())
        return;
    const int position = ui->listVorlagen->row(selected.constFirst());
    if (!userInteraction().confirmDelete(this))
        return;
    try {
        m_library.DeleteTemplate(position);
    } catch (const Exception& e) {
        // The file became unreadable since the list was read, or cannot be
        // written; it is left as it is, and so is the list.
        userInteraction().inform(
            this, windowTitle(),
            u"Die Vorlagendatei „%1“ kann nicht geändert werden.\n%2"_s.arg(
                QDir::toNativeSeparators(m_library.GetFileName()), e.message()),
            QMessageBox::Warning);
        return;
    }
    m_changed = true;
    FillList();
}

void TemplateLibraryDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored by the desktop is shown again without being opened anew.
    if (!event->spontaneous())
        FillList();
}

TfrmVorlagen::TfrmVorlagen(QWidget* owner)
    : TemplateLibraryDialog(TFormFieldTemplateManager::Library(), owner)
{
    setObjectName(u"frmVorlagen"_s);
    setWindowTitle(u"Vorlagen verwalten"_s);
    SetTag(this, 17);
    SetTag(ui->grpVorlagen, 36);
    SetTag(ui->btClose, 138);
    SetTag(ui->btDel, 139);
}

void TfrmVorlagen::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        TranslateForm(this);
    TemplateLibraryDialog::showEvent(event);
}

TArticleTemplateDlg::TArticleTemplateDlg(QWidget* owner)
    : TemplateLibraryDialog(TArticleTemplateManager::Library(), owner)
{
    setObjectName(u"ArticleTemplateDlg"_s);
    setWindowTitle(u"Artikel-Vorlagen"_s);
}
