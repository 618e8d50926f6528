#pragma once

#include "model/options.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class TfrmPriceOption;
}

// A price selection: its caption and a working list of entries with their
// surcharges. Created for each use; the option itself changes only when the
// caller stores the dialog's result into it.
class TfrmPriceOption : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPriceOption(QWidget* parent = nullptr);
    ~TfrmPriceOption() override;

    // The caption, and copies of the entries as the working list.
    void LoadFromObject(const TSelectPriceOption& option);
    // The caption, and the entries replaced by those the list shows.
    void SaveToObject(TSelectPriceOption& option) const;
    // The entries as the list shows them, top to bottom: the surcharges come
    // back with the two decimals shown.
    std::vector<TPriceOptionElement> ListedEntries() const;

public slots:
    // Closes only with a caption; entries are not required.
    void accept() override;

private:
    void addEntry();
    void editEntry();
    void deleteEntry();
    void moveEntry(int step);
    // Rebuilds the list from the working list and selects the row, if any.
    void refreshList(int selectRow = -1);
    int selectedRow() const;

    std::unique_ptr<Ui::TfrmPriceOption> ui;
    std::vector<TPriceOptionElement> m_entries;
};
