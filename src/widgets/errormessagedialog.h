#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Reports a failed operation with the system's error icon: a short error
// line in large type, what it means in a sentence or two, and the technical
// details, which the user can copy for a support request.
class TErrorMessageDialog : public QDialog
{
    Q_OBJECT

public:
    TErrorMessageDialog(QWidget* owner, const QString& errorText, const QString& details,
                        const QString& reason = QString());

signals:
    // "Kontakt": whoever shows the dialog opens ContactPageUrl().
    void contactRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_error;
    QPlainTextEdit* m_details;
};

// Where "Kontakt" leads.
QString ContactPageUrl();
