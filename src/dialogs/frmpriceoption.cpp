/*
 * Edits a price selection: its caption and a working vector of entries loaded from the option.
 * Add, edit, delete and move change the vector and then rebuild the table from it, which keeps
 * table row n and vector index n on the same entry; every row-based action relies on that.
 * SaveToObject reads the entries back from the table, not from the vector, so the prices are
 * parsed again from their shown text. OK requires only a caption.
 */
#include "dialogs/frmpriceoption.h"

#include "widgets/userinteraction.h"

#include "widgets/dialogkeys.h"
#include "dialogs/dialogvalues.h"
#include "dialogs/frmeditoption.h"

#include "ui_frmpriceoption.h"

#include <QStyle>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Column indices, used both to set up the header and to read and write the cells.
enum Column
{
    NameColumn,
    PriceColumn,
};

} // namespace

TfrmPriceOption::TfrmPriceOption(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmPriceOption>())
{
    ui->setupUi(this);
    EnterPressesFocusedButton(this);
    ui->btUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp, nullptr, this));
    ui->btDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown, nullptr, this));
    // Row height is the font height plus 8 pixels.
    ui->lstOptions->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    ui->lstOptions->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->lstOptions->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    ui->lstOptions->horizontalHeader()->resizeSection(PriceColumn, 110);
    ui->lstOptions->horizontalHeaderItem(PriceColumn)
        ->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(ui->btAdd, &QPushButton::clicked, this, &TfrmPriceOption::addEntry);
    connect(ui->edtPreis, &QLineEdit::returnPressed, this, &TfrmPriceOption::addEntry);
    // Name, Enter, price, Enter: entries go in without the mouse.
    connect(ui->edtName, &QLineEdit::returnPressed, ui->edtPreis, qOverload<>(&QWidget::setFocus));
    connect(ui->btEdit, &QPushButton::clicked, this, &TfrmPriceOption::editEntry);
    connect(ui->lstOptions, &QTableWidget::cellDoubleClicked, this, &TfrmPriceOption::editEntry);
    connect(ui->btDelete, &QPushButton::clicked, this, &TfrmPriceOption::deleteEntry);
    connect(ui->btUp, &QToolButton::clicked, this, [this] { moveEntry(-1); });
    connect(ui->btDown, &QToolButton::clicked, this, [this] { moveEntry(1); });
    connect(ui->OK, &QPushButton::clicked, this, &TfrmPriceOption::accept);
    connect(ui->Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmPriceOption::~TfrmPriceOption() = default;

void TfrmPriceOption::LoadFromObject(const TSelectPriceOption& option)
{
    ui->edtOptionsName->setText(option.beschriftung);
    // Replaces the working list rather than appending to it.
    m_entries = option.elements;
    refreshList();
}

void TfrmPriceOption::SaveToObject(TSelectPriceOption& option) const
{
    option.beschriftung = ui->edtOptionsName->text();
    option.elements = ListedEntries();
}

std::vector<TPriceOptionElement> TfrmPriceOption::ListedEntries() const
{
    std::vector<TPriceOptionElement> entries;
    const int rows = ui->lstOptions->rowCount();
    entries.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row) {
        // The grouping separators of the shown locale text are removed before parsing. A price
        // that still does not read as a number comes back as 0.0.
        const QString price =
            WithoutThousandsSeparators(ui->lstOptions->item(row, PriceColumn)->text());
        entries.push_back(
            {ui->lstOptions->item(row, NameColumn)->text(), ReadLocaleNumber(price).value_or(0.0)});
    }
    return entries;
}

void TfrmPriceOption::accept()
{
    if (ui->edtOptionsName->text().isEmpty()) {
        RefuseInput(this, u"Bitte geben Sie eine Beschriftung ein."_s);
        ui->edtOptionsName->setFocus();
        return;
    }
    QDialog::accept();
}

void TfrmPriceOption::addEntry()
{
    if (!CheckPriceEntry(this, ui->edtName, ui->edtPreis))
        return;
    // This line is reached only after CheckPriceEntry has passed for these two edits.
    m_entries.push_back({ui->edtName->text(), *ReadLocaleNumber(ui->edtPreis->text())});
    ui->edtName->clear();
    ui->edtPreis->clear();
    // The edits are cleared and the focus goes back to the name, ready for the next entry; the
    // rebuilt list selects no row.
    ui->edtName->setFocus();
    refreshList();
}

void TfrmPriceOption::editEntry()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    TfrmEditOption dialog(this);
    // The sub-dialog works on its own controls, so the entry changes only when it is closed with
    // OK.
    dialog.LoadFromObject(m_entries[size_t(row)]);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.SaveToObject(m_entries[size_t(row)]);
    refreshList(row);
}

void TfrmPriceOption::deleteEntry()
{
    const int row = selectedRow();
    // Nothing happens without a selected row, or when the user declines the deletion.
    if (row < 0 || !userInteraction().confirmDelete(this))
        return;
    m_entries.erase(m_entries.begin() + row);
    refreshList();
}

void TfrmPriceOption::moveEntry(int step)
{
    const int row = selectedRow();
    const int target = row + step;
    // At either end the target falls outside the list and the move is ignored: with 3 entries, row
    // 2 and step 1 give target 3, and row 0 and step -1 give -1.
    if (row < 0 || target < 0 || target >= int(m_entries.size()))
        return;
    std::swap(m_entries[size_t(row)], m_entries[size_t(target)]);
    // The selection follows the moved entry, so repeated clicks keep moving the same entry.
    refreshList(target);
}

void TfrmPriceOption::refreshList(int selectRow)
{
    QTableWidget* list = ui->lstOptions;
    // The old items are removed before the row count is set to the vector size; the header items
    // are kept.
    list->clearContents();
    list->setRowCount(int(m_entries.size()));
    for (int row = 0; row < int(m_entries.size()); ++row) {
        const TPriceOptionElement& entry = m_entries[size_t(row)];
        list->setItem(row, NameColumn, new QTableWidgetItem(entry.name));
        auto* price = new QTableWidgetItem(LocalePriceText(entry.preis));
        price->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        list->setItem(row, PriceColumn, price);
    }
    if (selectRow >= 0)
        list->selectRow(selectRow);
}

int TfrmPriceOption::selectedRow() const
{
    const QList<QTableWidgetItem*> selected = ui->lstOptions->selectedItems();
    // Returns -1 when nothing is selected; otherwise the row of the first selected item, which is
    // also its index in m_entries.
    return selected.isEmpty() ? -1 : selected.constFirst()->row();
}
