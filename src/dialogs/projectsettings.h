#pragma once

#include <QDialog>

#include <memory>

struct FormSettings;

namespace Ui {
class TfrmProjectSettings;
}

// The descriptive properties of the project: title, author, company, URL and
// comment. The dialog shows the settings it is given and writes them back
// itself when it is closed with OK.
class TfrmProjectSettings : public QDialog
{
    Q_OBJECT

public:
    TfrmProjectSettings(FormSettings& settings, QWidget* parent);
    ~TfrmProjectSettings() override;

    void accept() override;

private:
    void testLink();

    std::unique_ptr<Ui::TfrmProjectSettings> m_ui;
    FormSettings& m_settings;
};
