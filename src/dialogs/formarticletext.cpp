/*
 * Edits one TTextArticle in place. LoadFromObject copies its heading and text into the form, and
 * SaveToObject writes them back. OK and Abbrechen only close the dialog, so the caller calls
 * SaveToObject after an accepted exec.
 */
#include "dialogs/formarticletext.h"

#include "widgets/dialogkeys.h"
#include "dialogs/dialogvalues.h"
#include "model/article.h"

#include "ui_formarticletext.h"

TFormArticleText::TFormArticleText(TTextArticle& row, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormArticleText>()), m_row(row)
{
    ui->setupUi(this);
    EnterPressesFocusedButton(this);
    // The hint is drawn in the placeholder colour, paler than the entered text.
    ui->lblHint->setForegroundRole(QPalette::PlaceholderText);
    connect(ui->OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

TFormArticleText::~TFormArticleText() = default;

void TFormArticleText::LoadFromObject()
{
    ui->EditHeading->setText(m_row.heading);
    ui->MemoContent->setPlainText(m_row.text);
}

void TFormArticleText::SaveToObject()
{
    m_row.heading = ui->EditHeading->text();
    m_row.text = MemoLines(ui->MemoContent);
}
