#include "dialogs/erweinstellungen.h"

#include "ui_erweinstellungen.h"

#include "widgets/htmleditor.h"
#include "widgets/userinteraction.h"
#include "common/errors.h"
#include "common/platform.h"
#include "widgets/dialogkeys.h"
#include "export/exportfactory.h"
#include "export/fieldgenerator.h"
#include "project/formsettings.h"

#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Set up like the main window's source view, with folding added so the long
// template can be read block by block.
void setUpTemplateEditor(QsciScintilla* editor)
{
    SetUpHtmlEditor(editor, 5);
    editor->setFolding(QsciScintilla::BoxedTreeFoldStyle, 2);
}

void selectText(QComboBox* list, const QString& text)
{
    // Hand-edited projects write "Netto" or "UTF-8" as well.
    const int index = list->findText(text, Qt::MatchFixedString);
    if (index >= 0)
        list->setCurrentIndex(index);
}

} // namespace

TfrmErwEinstellungen::TfrmErwEinstellungen(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmErwEinstellungen>()),
      m_standardTemplateFile(
          TZqPlatform::GetProgramFile(TExportFactory::TemplateFileName(LayoutStandard)))
{
    m_ui->setupUi(this);
    m_ui->cboEncoding->addItems(SettingLists::Encodings());
    m_ui->cboBruttoNetto->addItems(SettingLists::TaxModes());
    // The cart switch is kept for the project file, but the page makes no use
    // of it, so the user does not see it.
    m_ui->chkCart->setVisible(false);
    // The lists of the first group start on the line of the edits below.
    const int labelWidth =
        std::max({m_ui->lblEncoding->sizeHint().width(), m_ui->lblBruttoNetto->sizeHint().width(),
                  m_ui->lblIPSperre->sizeHint().width(), m_ui->lblDateiUpload->sizeHint().width(),
                  m_ui->lblCaptcha->sizeHint().width()});
    m_ui->layoutGroupFormSettings->setColumnMinimumWidth(0, labelWidth);
    m_ui->layoutErrorPages->setColumnMinimumWidth(0, labelWidth);
    setUpTemplateEditor(m_ui->memoStandard);

    connect(m_ui->OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->Abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    connect(m_ui->btGOIP, &QToolButton::clicked, this, [this] { testLink(m_ui->edtIPSperre); });
    connect(m_ui->btGOUpload, &QToolButton::clicked, this,
            [this] { testLink(m_ui->edtDateiUpload); });
    connect(m_ui->btGOCaptcha, &QToolButton::clicked, this, [this] { testLink(m_ui->edtCaptcha); });
    connect(m_ui->buttonStandard, &QPushButton::clicked, this,
            &TfrmErwEinstellungen::RestoreStandardTemplate);
    EnterPressesFocusedButton(this);
    // The editor takes Escape for itself; in this dialog it closes the dialog
    // as it does from every other control.
    m_ui->memoStandard->installEventFilter(this);
    // The dialog opens in its first list, not on the page tabs.
    m_ui->cboEncoding->setFocus();
}

TfrmErwEinstellungen::~TfrmErwEinstellungen() = default;

void TfrmErwEinstellungen::LoadFromSettings(const FormSettings& settings)
{
    m_ui->chkIP->setChecked(settings.ip_informationen);
    m_ui->edtIPSperre->setText(settings.IPErrorPage);
    m_ui->edtDateiUpload->setText(settings.FileErrorPage);
    m_ui->edtCaptcha->setText(settings.CaptchaErrorPage);
    m_ui->chkCart->setChecked(settings.chkCart);
    selectText(m_ui->cboEncoding, settings.encoding);
    selectText(m_ui->cboBruttoNetto, settings.tax);
    m_template = settings.HtmlTemplate;
    if (!m_standardTemplateFileSet) {
        m_standardTemplateFile =
            TZqPlatform::GetProgramFile(TExportFactory::TemplateFileName(settings.ComboFormType));
    }
}

void TfrmErwEinstellungen::SaveToSettings(FormSettings& settings) const
{
    settings.ip_informationen = m_ui->chkIP->isChecked();
    settings.IPErrorPage = m_ui->edtIPSperre->text();
    settings.FileErrorPage = m_ui->edtDateiUpload->text();
    settings.CaptchaErrorPage = m_ui->edtCaptcha->text();
    settings.encoding = m_ui->cboEncoding->currentText();
    settings.tax = m_ui->cboBruttoNetto->currentText();
    settings.chkCart = m_ui->chkCart->isChecked();
    const QString shown = m_ui->memoStandard->text();
    settings.HtmlTemplate = shown == m_standardTemplate ? QString() : shown;
}

QsciScintilla* TfrmErwEinstellungen::TemplateEditor() const
{
    return m_ui->memoStandard;
}

bool TfrmErwEinstellungen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->memoStandard && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier &&
        !m_ui->memoStandard->isListActive()) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmErwEinstellungen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        fillTemplate();
}

void TfrmErwEinstellungen::fillTemplate()
{
    // Without a readable standard template the editor stays empty, and an
    // empty template stored on OK leaves the project as it was.
    QString text = m_template;
    if (text.isEmpty())
        loadStandardTemplate(text);
    m_ui->memoStandard->setText(text);
}

bool TfrmErwEinstellungen::loadStandardTemplate(QString& text)
{
    try {
        text = TZqPlatform::LoadTextFile(m_standardTemplateFile);
        m_standardTemplate = text;
        return true;
    } catch (const Exception& e) {
        // The reader's own detail only helps with a file that is there.
        const QString path = QDir::toNativeSeparators(m_standardTemplateFile);
        const QString message =
            QFileInfo::exists(m_standardTemplateFile)
                ? u"Die Standardvorlage „%1“ kann nicht gelesen werden.\n%2"_s.arg(path,
                                                                                     e.message())
                : u"Die Standardvorlage „%1“ wurde nicht gefunden."_s.arg(path);
        userInteraction().inform(this, u"Fehler"_s, message, QMessageBox::Critical);
        return false;
    }
}

void TfrmErwEinstellungen::RestoreStandardTemplate()
{
    const auto answer = userInteraction().ask(
        this, QMessageBox::Information, u"Standard wiederherstellen"_s,
        u"Standardvorlage wiederherstellen?"_s, QMessageBox::Yes | QMessageBox::No);
    QString text;
    if (answer == QMessageBox::Yes && loadStandardTemplate(text))
        m_ui->memoStandard->setText(text);
}

void TfrmErwEinstellungen::testLink(const QLineEdit* edit)
{
    userInteraction().openUrl(QUrl(edit->text()));
}
