#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QTreeWidget;

namespace Ui {
class TfrmFormMailerTemplates;
}

// The library of form-mailer addresses. The dialog edits its own rows and
// writes them to the library file only when the user says so on closing;
// every way of closing asks.
class TfrmFormMailerTemplates : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFormMailerTemplates(QWidget* parent);
    ~TfrmFormMailerTemplates() override;

    QTreeWidget* LinkList() const;
    // The rows' addresses from top to bottom.
    QStringList Links() const;

    void NewLink();
    void EditLink();
    void DeleteLink();

    // Every way of closing asks "Änderungen speichern?": Yes saves and ends the
    // dialog as accepted, No ends it as rejected, Cancel (or a failed save)
    // keeps it open.
    void reject() override;

private:
    void addRow(const QString& link);
    // The library file's addresses; a missing or unreadable file is reported
    // and gives no rows.
    QStringList readLinks() const;

    std::unique_ptr<Ui::TfrmFormMailerTemplates> m_ui;
};
