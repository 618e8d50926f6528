/*
 * Edits one form-mailer address in a single line edit. Link and SetLink read and write the text
 * directly, and OK and Abbrechen only close the dialog, so the caller reads Link() after an
 * accepted exec.
 */
#include "dialogs/formmaillinkedit.h"

#include "ui_formmaillinkedit.h"

#include "widgets/userinteraction.h"
#include "widgets/dialogkeys.h"

#include <QPushButton>
#include <QUrl>

using namespace Qt::StringLiterals;

TfrmFormMailLinkEdit::TfrmFormMailLinkEdit(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmFormMailLinkEdit>())
{
    m_ui->setupUi(this);
    EnterPressesFocusedButton(this);
    connect(m_ui->OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btCheckFormmail, &QToolButton::clicked, this, &TfrmFormMailLinkEdit::TestLink);
    // The size is fixed to at least the minimum size hint, so the dialog cannot be resized or
    // shrunk below its contents.
    setFixedSize(size().expandedTo(minimumSizeHint()));
}

TfrmFormMailLinkEdit::~TfrmFormMailLinkEdit() = default;

QString TfrmFormMailLinkEdit::Link() const
{
    return m_ui->edtFormmailLink->text();
}

void TfrmFormMailLinkEdit::SetLink(const QString& link)
{
    m_ui->edtFormmailLink->setText(link);
}

void TfrmFormMailLinkEdit::TestLink()
{
    // The query is appended to the address exactly as it was typed, and the address is not checked
    // first.
    userInteraction().openUrl(QUrl(Link() + u"?action=checkurl"_s));
}
