/*
 * Runs the small dialog that edits one article option: a caption and a default value, with OK and
 * Cancel wired to accept and reject. ResetControls prepares it for a new option of a given kind,
 * and LoadFromObject prepares it for an existing option. SaveToObject writes back only the two
 * texts and leaves the option's kind as it is.
 */
#include "dialogs/frmeditartikeloption.h"

#include "ui_frmeditartikeloption.h"

#include "widgets/dialogkeys.h"

TfrmEditArtikelOption::TfrmEditArtikelOption(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmEditArtikelOption>())
{
    ui->setupUi(this);
    EnterPressesFocusedButton(this);
    // The dialog keeps its size whether the hint shows or not.
    QSizePolicy policy = ui->LabelDivider->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    ui->LabelDivider->setSizePolicy(policy);
    ui->LabelDivider->setForegroundRole(QPalette::PlaceholderText);
    connect(ui->OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmEditArtikelOption::~TfrmEditArtikelOption() = default;

void TfrmEditArtikelOption::ResetControls(OptionKind kind)
{
    ui->edtName->clear();
    ui->edtVorgabe->clear();
    // The divider hint shows only for OptionKind::Select; the retained size keeps the layout from
    // shifting when the hint is hidden.
    ui->LabelDivider->setVisible(kind == OptionKind::Select);
    ui->edtName->setFocus();
}

void TfrmEditArtikelOption::LoadFromObject(const TOptionField& option)
{
    ui->edtName->setText(option.beschriftung);
    ui->edtVorgabe->setText(option.defaultWert);
    ui->LabelDivider->setVisible(option.kind() == OptionKind::Select);
    ui->edtName->setFocus();
}

void TfrmEditArtikelOption::SaveToObject(TOptionField& option) const
{
    option.beschriftung = ui->edtName->text();
    option.defaultWert = ui->edtVorgabe->text();
}
