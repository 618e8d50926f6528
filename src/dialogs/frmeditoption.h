#pragma once

#include <QDialog>

#include <memory>

struct TPriceOptionElement;

namespace Ui {
class TfrmEditOption;
}

// One entry of a price selection: its name and surcharge. Created for each use.
class TfrmEditOption : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEditOption(QWidget* parent = nullptr);
    ~TfrmEditOption() override;

    // The name, and the surcharge in general form with the decimal separator.
    void LoadFromObject(const TPriceOptionElement& entry);
    // Only after the checks on OK have passed.
    void SaveToObject(TPriceOptionElement& entry) const;

public slots:
    // Closes only with a name and a price that reads as a number.
    void accept() override;

private:
    std::unique_ptr<Ui::TfrmEditOption> ui;
};
