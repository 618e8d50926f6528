#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmFormMailLinkEdit;
}

// One form-mailer address. The text is taken as typed: an empty address is
// accepted.
class TfrmFormMailLinkEdit : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFormMailLinkEdit(QWidget* parent);
    ~TfrmFormMailLinkEdit() override;

    QString Link() const;
    void SetLink(const QString& link);
    // Asks the script at the address to check itself, in the browser.
    void TestLink();

private:
    std::unique_ptr<Ui::TfrmFormMailLinkEdit> m_ui;
};
