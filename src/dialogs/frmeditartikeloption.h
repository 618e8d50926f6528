#pragma once

#include "model/options.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmEditArtikelOption;
}

// Caption and default value of an input or selection option. Kept for the
// whole run; it checks nothing, so an option without caption is accepted.
class TfrmEditArtikelOption : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEditArtikelOption(QWidget* parent = nullptr);
    ~TfrmEditArtikelOption() override;

    // Empty edits for a new option of the kind; the hint on the "#"
    // separator shows only for a selection.
    void ResetControls(OptionKind kind);
    void LoadFromObject(const TOptionField& option);
    void SaveToObject(TOptionField& option) const;

private:
    std::unique_ptr<Ui::TfrmEditArtikelOption> ui;
};
