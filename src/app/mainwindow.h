#pragma once

#include "app/checkhost.h"
#include "common/filestamp.h"

#include "project/orderformproject.h"
#include "project/projectfile.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QUndoStack;
class QsciScintilla;
class TAboutBox;
class ArticleListTab;
class CheckPanel;
class FieldListTab;
class SettingsPages;

// The one window of the program: it owns the open project and shows it on
// seven tabs. The project commands live in projectcommands.cpp.
class TfrmMain : public QMainWindow, public CheckHost
{
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    OrderFormProject& Project() override { return m_project; }
    // The project loaded at start and by "Neu"; the program directory's
    // "default.ovx" unless a test points elsewhere before the first show.
    void SetDefaultProjectFile(const QString& path) { m_defaultProjectFile = path; }
    // A project named on the command line: once the window is on screen with
    // the starter project, it is opened the way "Öffnen" opens a file.
    void SetStartProjectFile(const QString& path) { m_startProjectFile = path; }

    // Rebuild the list views and the placeholder list from the project.
    void RefreshLists();
    void RefreshTemplateLists();
    // The form-mailer suggestions from the link library; the shown text stays.
    void RefreshFormMailerList();
    // Puts the page of the chosen layout into the source view.
    void ShowHtmlSource();
    // Writes that page to the file and shows it in the source view; false
    // with the reason in `error` when the file could not be written.
    bool ExportPage(const QString& path, QString& error);

    // The commands of the tool bar and the menus.
    void NewProject();
    // A project without articles and fields, with every setting at its
    // initial value.
    void NewEmptyProject();
    void CmdNew();
    void CmdNewEmpty();
    void CmdOpen();
    void CmdSave();
    void CmdSaveAs();
    void CmdExportHtml();
    void CmdExportFormMailer();
    void CmdPreview();
    void CmdCopySource();
    // "Prüfen": the findings of the check before publishing in their panel.
    void CmdCheck();
    void CmdHelp();
    void CmdInfo();
    void CmdExtendedSettings() override;
    void CmdProjectProperties();
    void CmdManageFieldTemplates();
    void CmdManageArticleTemplates();
    void CmdManageFormMailers();
    // Loads a project file chosen or dropped by the user; the project takes
    // its name only when the file was read.
    bool OpenProjectFile(const QString& path);
    // A dropped file: the save question first, then OpenProjectFile.
    void OpenDroppedFile(const QString& path);
    // An entry of "Zuletzt geöffnet": the same way as "Öffnen" after its dialog.
    void OpenRecentProject(const QString& path);
    // "Zuletzt geöffnet" in the file menu, newest first; a file that is gone
    // shows disabled.
    QMenu* RecentMenu() const { return m_recentMenu; }

    // Fills the tabs behind the first one; runs by itself right after the
    // window first appears, and at once when something needs those tabs.
    void BuildPages();

    QString StatusText() const;
    // True when the editing history is away from the state last saved or
    // read (undoing back to it counts as no change); the window title
    // carries the change mark.
    bool HasUnsavedChanges() const;
    // Every edit of the project is a step here: "Rückgängig" and
    // "Wiederherstellen" in the menu "Bearbeiten" and the tool bar.
    QUndoStack* History() const { return m_history; }
    CheckPanel* Checks() const { return m_checkPanel; }
    QTabWidget* Tabs() const { return m_tabs; }
    ArticleListTab* ArticleTab() const { return m_articleTab; }
    QsciScintilla* SourceView()
    {
        BuildPages();
        return m_source;
    }
    FieldListTab* FieldTab()
    {
        BuildPages();
        return m_fieldTab;
    }
    SettingsPages* SettingsTab()
    {
        BuildPages();
        return m_settingsPages;
    }
    // The file the last preview was written to.
    QString PreviewFile() const;
    // The folder this project's form-mailer package was last written to, as
    // ProgramSettings.ini remembers it; empty for an untitled project.
    QString PackageFolder() const override;

signals:
    // The project changed: an edit, its undo or redo, or another project
    // was read or made.
    void projectChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListTab* FieldRows() override;
    ListTab* ArticleRows() override;
    QWidget* SettingsControlsShown() override;
    void createActions();
    void createMenus();
    void createToolBar();
    void createTabs();
    QWidget* createSourcePage();
    // Replaces the source view's text by the page's UTF-8.
    void showSource(const QByteArray& page);
    void startUp();
    // After a project was read: the controls and lists follow it.
    void showProject();
    void setProjectFile(const QString& path);
    // The project goes to the top of "Zuletzt geöffnet".
    void rememberProject(const QString& path);
    void refreshRecentMenu();
    void setUntitled();
    void updateTitle();
    // A project was read or made: nothing to undo, nothing unsaved.
    void startHistory();
    void updateChangeMark();
    // The settings a dialog changed, as one step named `text`.
    void recordSettings(const FormSettings& before, const QString& text);
    // ReplaceProject with the form-mailer suggestions; a failure is shown in
    // the error dialog.
    bool replaceProject(const QString& path, DamagedProject* damaged = nullptr);
    // Tells where a dropped or opened project is damaged and, if the user
    // wants, opens what could be read as a new untitled project.
    void offerDamagedProject(DamagedProject& damaged);
    // Before an export: a project whose own template belongs to the other
    // After a page export: offers to bring the data file of the project's
    // last form-mailer package up to date when it no longer fits the page.
    void offerPackageUpdate();
    // Runs a command body; an error it raises is shown in a message box.
    void reportErrors(const std::function<void()>& body);
    enum class SaveResult
    {
        Saved,
        Cancelled, // the file dialog was cancelled
        Failed,    // the file could not be written (already reported)
    };
    SaveResult save();
    SaveResult saveAs();
    SaveResult saveTo(const QString& path);
    // Asks whether to save the project before it is left; "Yes" saves it.
    // False when the caller stops: the question was cancelled or the file
    // could not be written. A cancelled file dialog lets the caller go on.
    // Asked only when there are unsaved changes.
    bool askToSave();

    OrderFormProject m_project;
    QString m_defaultProjectFile;
    QString m_startProjectFile;
    QUndoStack* m_history = nullptr;
    // The project file as it was when read or written last; nothing while
    // the project has no file.
    std::optional<FileStamp> m_fileStamp;
    QStringList m_formMailers;
    bool m_started = false;
    bool m_pagesBuilt = false;
    // Previews go into a directory of this run only, so no other user can
    // put a link where the page is written.
    std::unique_ptr<QTemporaryDir> m_previewDir;

    QTabWidget* m_tabs = nullptr;
    ArticleListTab* m_articleTab = nullptr;
    FieldListTab* m_fieldTab = nullptr;
    SettingsPages* m_settingsPages = nullptr;
    QsciScintilla* m_source = nullptr;
    QLabel* m_status = nullptr;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_newMenu = nullptr;
    TAboutBox* m_aboutBox = nullptr;
    CheckPanel* m_checkPanel = nullptr;

    QAction* m_actNew = nullptr;
    QAction* m_actNewEmpty = nullptr;
    QAction* m_actUndo = nullptr;
    QAction* m_actRedo = nullptr;
    QAction* m_actOpen = nullptr;
    QAction* m_actSave = nullptr;
    QAction* m_actSaveAs = nullptr;
    QAction* m_actExport = nullptr;
    QAction* m_actExportFormMailer = nullptr;
    QAction* m_actPreview = nullptr;
    QAction* m_actCopySource = nullptr;
    QAction* m_actCheck = nullptr;
    QAction* m_actHelp = nullptr;
    QAction* m_actInfo = nullptr;
    QAction* m_actExit = nullptr;
    QAction* m_actExtendedSettings = nullptr;
    QAction* m_actProperties = nullptr;
    QAction* m_actVorlagen = nullptr;
    QAction* m_actVorlagenArtikel = nullptr;
    QAction* m_actFormMailers = nullptr;
    QAction* m_actUpdateCheck = nullptr;
};
