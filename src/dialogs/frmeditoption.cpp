/*
 * Edits one entry of a price selection. LoadFromObject copies the name and surcharge into the
 * edits. OK runs the shared name-and-price check before closing, and the caller then copies the
 * values back with SaveToObject.
 */
#include "dialogs/frmeditoption.h"

#include "widgets/dialogkeys.h"
#include "dialogs/dialogvalues.h"
#include "model/options.h"

#include "ui_frmeditoption.h"

using namespace Qt::StringLiterals;

TfrmEditOption::TfrmEditOption(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmEditOption>())
{
    ui->setupUi(this);
    EnterPressesFocusedButton(this);
    connect(ui->OK, &QPushButton::clicked, this, &TfrmEditOption::accept);
    connect(ui->Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmEditOption::~TfrmEditOption() = default;

void TfrmEditOption::LoadFromObject(const TPriceOptionElement& entry)
{
    ui->edtName->setText(entry.name);
    ui->edtPrice->setText(ShownPriceText(entry.preis));
}

void TfrmEditOption::SaveToObject(TPriceOptionElement& entry) const
{
    entry.name = ui->edtName->text();
    // If the price text does not read as a number, the entry keeps its previous surcharge instead
    // of getting zero.
    if (const auto price = ReadLocaleNumber(ui->edtPrice->text()))
        entry.preis = *price;
}

void TfrmEditOption::accept()
{
    if (CheckPriceEntry(this, ui->edtName, ui->edtPrice))
        QDialog::accept();
}
