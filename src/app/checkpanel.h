#pragma once

#include "app/checkhost.h"
#include "export/publishcheck.h"

#include <QDockWidget>

class QLabel;
class QTimer;
class QMainWindow;
class QTreeWidget;

// The findings of the check before publishing, docked below the tabs of the
// main window. A double-click on a finding opens what it names: the field or
// article in its dialog, the setting on its tab or in the extended settings.
// The list follows every change of the project while it is shown, a moment
// after the last one, so typing into a setting does not check at each key.
class CheckPanel : public QDockWidget
{
    Q_OBJECT

public:
    // Docked in `window`; `host` is the window seen as the panel needs it.
    CheckPanel(QMainWindow& window, CheckHost& host);

    // "Prüfen": checks the page of the current layout and shows the panel.
    void Check();
    // Run before the page is written: true when the check finds no error, or
    // when the user wants to go on anyway. `action` completes the question,
    // e.g. "exportieren". The export asks every time.
    bool ConfirmPublish(const QString& action);
    // The same before a preview, which asks once per project while the
    // program runs: after a "Ja", or never again after "Nicht mehr fragen".
    bool ConfirmPreview();
    // The project was replaced (new, opened): its preview asks again.
    void ProjectReplaced();
    // The project changed: the list is checked again a moment later when it
    // is shown. Every change of the project comes through here.
    void ProjectChanged();
    // Brings the field, article or setting into view and opens its editor.
    void OpenPlace(const FindingPlace& place);

    QTreeWidget* FindingList() const { return m_list; }
    const QList<Finding>& Findings() const { return m_findings; }

private:
    bool confirm(const QString& action, bool offerDontAskAgain, bool* dontAskAgain);
    void runCheck();
    // Opens the panel tall enough for six findings, taking the room from the
    // tabs, never from the screen: the window keeps its size.
    void showPanel();
    // Room for six findings as they wrap at the present column widths.
    int wantedHeight();
    void refreshIfShown();
    void openRow(int row);
    void showSetting(const QString& key);

    QMainWindow& m_window;
    CheckHost& m_host;
    QList<Finding> m_findings;
    QLabel* m_summary = nullptr;
    QTreeWidget* m_list = nullptr;
    QTimer* m_refresh = nullptr;
    bool m_sized = false;
    bool m_previewConfirmed = false;
    bool m_previewNeverAsks = false;
};
