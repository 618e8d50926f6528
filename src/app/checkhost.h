#pragma once

#include <QString>

class ListTab;
class OrderFormProject;
class QWidget;

// What the check panel needs of the window it is docked in: the project it
// checks and the places a finding can open. The window implements it, so the
// panel knows no window.
class CheckHost
{
public:
    virtual ~CheckHost() = default;

    virtual OrderFormProject& Project() = 0;
    // The folder the project's form-mailer package was last written to.
    virtual QString PackageFolder() const = 0;
    // The lists whose rows open a field's or an article's dialog.
    virtual ListTab* FieldRows() = 0;
    virtual ListTab* ArticleRows() = 0;
    // The tab pages holding the settings' controls, built.
    virtual QWidget* SettingsControlsShown() = 0;
    // The extended settings dialog, for the settings only it edits.
    virtual void CmdExtendedSettings() = 0;
};
