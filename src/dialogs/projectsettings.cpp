/*
 * Edits the project's descriptive settings in place. The constructor copies the FormSettings
 * fields into the edits; accept writes every edit back into the referenced settings before
 * closing, and cancelling leaves them untouched. Only a reference is kept, so the settings must
 * outlive the dialog. The tool button opens whatever text the URL edit holds.
 */
#include "dialogs/projectsettings.h"

#include "ui_projectsettings.h"

#include "widgets/userinteraction.h"
#include "widgets/dialogkeys.h"
#include "dialogs/dialogvalues.h"
#include "project/formsettings.h"

#include <QPushButton>
#include <QUrl>

TfrmProjectSettings::TfrmProjectSettings(FormSettings& settings, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmProjectSettings>()), m_settings(settings)
{
    m_ui->setupUi(this);
    EnterPressesFocusedButton(this);
    connect(m_ui->OK, &QPushButton::clicked, this, &TfrmProjectSettings::accept);
    connect(m_ui->Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btGOIP, &QToolButton::clicked, this, &TfrmProjectSettings::testLink);

    // An empty setting empties its edit, the URL's "http://" included.
    m_ui->edtTitle->setText(settings.ProjectSettings_title);
    m_ui->edtAuthor->setText(settings.ProjectSettings_author);
    m_ui->edtURL->setText(settings.ProjectSettings_url);
    m_ui->edtCompany->setText(settings.ProjectSettings_company);
    m_ui->edtComment->setPlainText(settings.ProjectSettings_comment);

    // Fixed at the designer size or the minimum size hint, whichever is larger in each direction,
    // so the user cannot resize it.
    setFixedSize(size().expandedTo(minimumSizeHint()));
}

TfrmProjectSettings::~TfrmProjectSettings() = default;

void TfrmProjectSettings::accept()
{
    m_settings.ProjectSettings_title = m_ui->edtTitle->text();
    m_settings.ProjectSettings_author = m_ui->edtAuthor->text();
    // The URL is stored as typed, without any check.
    m_settings.ProjectSettings_url = m_ui->edtURL->text();
    m_settings.ProjectSettings_company = m_ui->edtCompany->text();
    // MemoLines turns the comment box into the stored text, the same way the intermediate-text
    // dialog saves its box.
    m_settings.ProjectSettings_comment = MemoLines(m_ui->edtComment);
    QDialog::accept();
}

void TfrmProjectSettings::testLink()
{
    // The text goes to QUrl as it is, so an empty or relative entry is passed to openUrl as well.
    userInteraction().openUrl(QUrl(m_ui->edtURL->text()));
}
