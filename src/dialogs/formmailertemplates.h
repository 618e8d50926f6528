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

    // Every way of closing asks "Änderungen speichern?" when the rows differ
    // from the file: Yes saves and ends the dialog as accepted, No ends it as
    // rejected, Cancel (or a failed save) keeps it open. Without changes it
    // just closes.
    void reject() override;
    // False when the library file exists but could not be read: the dialog
    // then only shows that and never writes the file.
    bool LibraryReadable() const { return m_readable; }

private:
    void addRow(const QString& link);
    // The library file's addresses; a missing or unreadable file is reported
    // and gives no rows.
    QStringList readLinks();

    std::unique_ptr<Ui::TfrmFormMailerTemplates> m_ui;
    QStringList m_read;
    bool m_readable = true;
};
