#pragma once

#include "export/publishcheck.h"

#include <QDockWidget>

class QLabel;
class QTreeWidget;
class TfrmMain;

// The findings of the check before publishing, docked below the tabs of the
// main window. A double-click on a finding opens what it names: the field or
// article in its dialog, the setting on its tab or in the extended settings.
// The list follows the project's lists while it is shown.
class CheckPanel : public QDockWidget
{
    Q_OBJECT

public:
    explicit CheckPanel(TfrmMain& window);

    // "Prüfen": checks the page of the current layout and shows the panel.
    void Check();
    // Run before the page is written or previewed: true when the check finds
    // no error, or when the user wants to go on anyway. `action` completes
    // the question, e.g. "exportieren".
    bool ConfirmPublish(const QString& action);
    // Brings the field, article or setting into view and opens its editor.
    void OpenPlace(const FindingPlace& place);

    QTreeWidget* FindingList() const { return m_list; }
    const QList<Finding>& Findings() const { return m_findings; }

private:
    void runCheck();
    void refreshIfShown();
    void openRow(int row);
    void showSetting(const QString& key);

    TfrmMain& m_window;
    QList<Finding> m_findings;
    QLabel* m_summary = nullptr;
    QTreeWidget* m_list = nullptr;
};
