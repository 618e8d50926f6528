#include "app/mainwindow.h"

#include "app/articlelisttab.h"
#include "app/checkpanel.h"
#include "app/fieldlisttab.h"
#include "app/settingspages.h"
#include "common/errors.h"
#include "common/platform.h"
#include "dialogs/aboutbox.h"
#include "project/config.h"
#include "project/formmailerlibrary.h"
#include "project/programsettings.h"
#include "project/projectfile.h"
#include "widgets/htmleditor.h"
#include "widgets/icons.h"
#include "widgets/translateform.h"
#include "widgets/userinteraction.h"

#include <Qsci/qsciscintilla.h>

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSourceRightMargin = 300;

QString firstLocalFile(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls())
        return QString();
    for (const QUrl& url : mime->urls()) {
        // Only the first dropped file counts, whatever follows it.
        return url.isLocalFile() ? url.toLocalFile() : QString();
    }
    return QString();
}

} // namespace

TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent), m_defaultProjectFile(TZqPlatform::GetProgramFile(u"default.ovx"_s))
{
    setObjectName(u"frmMain"_s);
    resize(892, 615);
    setAcceptDrops(true);
    m_history = new QUndoStack(this);
    connect(m_history, &QUndoStack::cleanChanged, this, &TfrmMain::updateChangeMark);
    connect(m_history, &QUndoStack::indexChanged, this, &TfrmMain::projectChanged);

    // The window is not up yet: the box stands on its own.
    if (const QString problem = TConfigFile::InitConfigFiles(); !problem.isEmpty())
        userInteraction().note(nullptr, problem);
    // The settings file is rewritten at the start; a failure is said here,
    // once, and the old file stays.
    try {
        TProgramSettings::GetInstance();
    } catch (const Exception& e) {
        userInteraction().note(nullptr, e.message());
    }

    createActions();
    createMenus();
    createToolBar();
    createTabs();
    refreshRecentMenu();
    m_checkPanel = new CheckPanel(*this, *this);
    connect(this, &TfrmMain::projectChanged, m_checkPanel, &CheckPanel::ProjectChanged);
    addDockWidget(Qt::BottomDockWidgetArea, m_checkPanel);

    m_status = new QLabel(this);
    m_status->setObjectName(u"StatusBarText"_s);
    statusBar()->addWidget(m_status, 1);
    m_status->setText(u"unbenannt.ovx"_s);
    updateTitle();

    RefreshTemplateLists();
}

TfrmMain::~TfrmMain()
{
    // The tabs refer to the project, which goes before the child widgets would.
    delete m_tabs;
}

void TfrmMain::createActions()
{
    auto make = [this](const QString& name, const QString& text, const QString& icon,
                       void (TfrmMain::*slot)(), const QKeySequence& shortcut = {}) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        if (!icon.isEmpty())
            action->setIcon(AppIcon(icon));
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        if (slot)
            connect(action, &QAction::triggered, this, slot);
        return action;
    };
    const QString none;
    m_actNew = make(u"actNew"_s, u"Startprojekt mit Beispielen"_s, u"new"_s, &TfrmMain::CmdNew,
                    QKeySequence(u"Ctrl+N"_s));
    m_actNewEmpty = make(u"actNewEmpty"_s, u"Leeres Projekt"_s, none, &TfrmMain::CmdNewEmpty,
                         QKeySequence(u"Ctrl+Shift+N"_s));
    m_actUndo = make(u"actUndo"_s, u"Rückgängig"_s, u"undo"_s, nullptr, QKeySequence(u"Ctrl+Z"_s));
    m_actRedo = make(u"actRedo"_s, u"Wiederherstellen"_s, u"redo"_s, nullptr);
    m_actRedo->setShortcuts({QKeySequence(u"Ctrl+Shift+Z"_s), QKeySequence(u"Ctrl+Y"_s)});
    connect(m_actUndo, &QAction::triggered, m_history, &QUndoStack::undo);
    connect(m_actRedo, &QAction::triggered, m_history, &QUndoStack::redo);
    // The menu names the step: "Rückgängig: Artikel „Sonntagstorte“ löschen".
    const auto named = [](QAction* action, const QString& verb, const QString& step) {
        action->setText(step.isEmpty() ? verb : verb + u": "_s + step);
        action->setEnabled(!step.isEmpty());
    };
    connect(m_history, &QUndoStack::undoTextChanged, this,
            [this, named](const QString& step) { named(m_actUndo, u"Rückgängig"_s, step); });
    connect(m_history, &QUndoStack::redoTextChanged, this,
            [this, named](const QString& step) { named(m_actRedo, u"Wiederherstellen"_s, step); });
    connect(m_history, &QUndoStack::canUndoChanged, m_actUndo, &QAction::setEnabled);
    connect(m_history, &QUndoStack::canRedoChanged, m_actRedo, &QAction::setEnabled);
    m_actUndo->setEnabled(false);
    m_actRedo->setEnabled(false);
    m_actOpen =
        make(u"actOpen"_s, u"Ö&ffnen"_s, u"open"_s, &TfrmMain::CmdOpen, QKeySequence(u"Ctrl+O"_s));
    m_actSave = make(u"actSave"_s, u"&Speichern"_s, u"save"_s, &TfrmMain::CmdSave,
                     QKeySequence(u"Ctrl+S"_s));
    m_actSaveAs = make(u"actSaveAs"_s, u"Speichern &unter…"_s, none, &TfrmMain::CmdSaveAs,
                       QKeySequence(u"Ctrl+Shift+S"_s));
    m_actExport = make(u"actExport"_s, u"HTML-Export"_s, u"export"_s, &TfrmMain::CmdExportHtml);
    m_actExportFormMailer = make(u"actExportFormMailer"_s, u"FormMailer-Paket exportieren…"_s, none,
                                 &TfrmMain::CmdExportFormMailer);
    m_actPreview = make(u"actPreview"_s, u"Vorschau"_s, u"preview"_s, &TfrmMain::CmdPreview);
    m_actCopySource =
        make(u"actCopySource"_s, u"HTML-Quelltext kopieren"_s, none, &TfrmMain::CmdCopySource);
    m_actCheck =
        make(u"actCheck"_s, u"&Prüfen"_s, u"check"_s, &TfrmMain::CmdCheck, QKeySequence(u"F7"_s));
    m_actHelp = make(u"actHelp"_s, u"&Hilfe"_s, u"help"_s, &TfrmMain::CmdHelp);
    m_actInfo = make(u"actInfo"_s, u"&Info"_s, none, &TfrmMain::CmdInfo);
    m_actExit = make(u"actExit"_s, u"&Beenden"_s, u"exit"_s, nullptr);
    connect(m_actExit, &QAction::triggered, this, &QWidget::close);
    m_actExtendedSettings = make(u"actExtendedSettings"_s, u"Erweiterte Einstellungen"_s, none,
                                 &TfrmMain::CmdExtendedSettings);
    m_actProperties = make(u"actProperties"_s, u"E&igenschaften"_s, none,
                           &TfrmMain::CmdProjectProperties, QKeySequence(u"Ctrl+I"_s));
    m_actVorlagen = make(u"actVorlagen"_s, u"&Feld-Vorlagen verwalten"_s, none,
                         &TfrmMain::CmdManageFieldTemplates);
    m_actVorlagenArtikel = make(u"actVorlagenArtikel"_s, u"Artikel-Vorlagen verwalten"_s, none,
                                &TfrmMain::CmdManageArticleTemplates);
    m_actFormMailers = make(u"actFormMailers"_s, u"FormMailer-Links verwalten"_s, none,
                            &TfrmMain::CmdManageFormMailers);
    // The update check is not offered: the entry stays hidden.
    m_actUpdateCheck = new QAction(u"Auf neue Version prüfen"_s, this);
    m_actUpdateCheck->setObjectName(u"actUpdateCheck"_s);
}

void TfrmMain::createMenus()
{
    QMenu* file = menuBar()->addMenu(u"&Datei"_s);
    m_newMenu = file->addMenu(u"&Neu"_s);
    m_newMenu->setObjectName(u"mnuNew"_s);
    m_newMenu->addAction(m_actNew);
    m_newMenu->addAction(m_actNewEmpty);
    file->addAction(m_actOpen);
    m_recentMenu = file->addMenu(u"Zuletzt geöffnet"_s);
    m_recentMenu->setObjectName(u"mnuRecent"_s);
    // Another window of the program may have opened files meanwhile.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &TfrmMain::refreshRecentMenu);
    file->addAction(m_actSave);
    file->addAction(m_actSaveAs);
    file->addSeparator();
    file->addAction(m_actExtendedSettings);
    file->addAction(m_actProperties);
    file->addSeparator();
    file->addAction(m_actExit);

    QMenu* edit = menuBar()->addMenu(u"&Bearbeiten"_s);
    edit->setObjectName(u"mnuEdit"_s);
    edit->addAction(m_actUndo);
    edit->addAction(m_actRedo);
    edit->addSeparator();
    edit->addAction(m_actCopySource);
    QMenu* exportMenu = menuBar()->addMenu(u"Export"_s);
    exportMenu->addAction(m_actCheck);
    exportMenu->addAction(m_actExport);
    exportMenu->addAction(m_actExportFormMailer);

    QMenu* settings = menuBar()->addMenu(u"&Einstellungen"_s);
    settings->addAction(m_actVorlagen);
    settings->addAction(m_actVorlagenArtikel);
    settings->addSeparator();
    settings->addAction(m_actFormMailers);

    menuBar()->addMenu(u"&Ansicht"_s)->addAction(m_actPreview);

    QMenu* help = menuBar()->addMenu(u"&Hilfe"_s);
    help->addAction(m_actHelp);
    help->addAction(m_actUpdateCheck);
    help->addAction(m_actInfo);
}

void TfrmMain::createToolBar()
{
    QToolBar* bar = addToolBar(u"Symbolleiste"_s);
    bar->setObjectName(u"ToolBar"_s);
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The tool bar shows plain captions, the menus their accelerators.
    const std::pair<QAction*, QString> entries[] = {
        {m_actNew, u"Neu"_s},
        {m_actOpen, u"Öffnen"_s},
        {m_actSave, u"Speichern"_s},
        {m_actUndo, u"Rückgängig"_s},
        {m_actRedo, u"Wiederherstellen"_s},
        {m_actCheck, u"Prüfen"_s},
        {m_actExport, u"HTML-Export"_s},
        {m_actPreview, u"Vorschau"_s},
        {m_actHelp, u"Hilfe"_s},
        {m_actExit, u"Beenden"_s}};
    for (const auto& [action, caption] : entries) {
        QAction* button = bar->addAction(action->icon(), caption);
        button->setObjectName(u"tb"_s + action->objectName().mid(3));
        connect(button, &QAction::triggered, action, &QAction::trigger);
        // Undo and redo are offered only when there is a step, named in the tip.
        if (action == m_actUndo || action == m_actRedo) {
            const auto follow = [button, action] {
                button->setEnabled(action->isEnabled());
                button->setToolTip(action->text());
            };
            follow();
            connect(action, &QAction::changed, button, follow);
        }
    }
    // "Neu" starts the starter project at a click; its arrow offers the empty one too.
    if (auto* newButton = qobject_cast<QToolButton*>(
            bar->widgetForAction(bar->findChild<QAction*>(u"tbNew"_s)))) {
        newButton->setMenu(m_newMenu);
        newButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void TfrmMain::createTabs()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"PageControl"_s);

    m_articleTab = new ArticleListTab(m_project, m_tabs);
    m_tabs->addTab(m_articleTab, u"Artikel"_s);
    // The other tabs are filled by BuildPages once the window is on screen.
    for (const QString& title : {u"Felder"_s, u"Einstellungen"_s, u"Beschriftungen"_s,
                                 u"Design / CSS"_s, u"Mailtext"_s, u"HTML-Code"_s}) {
        auto* page = new QWidget(m_tabs);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        m_tabs->addTab(page, title);
    }
    setCentralWidget(m_tabs);

    // The tab keeps its own view up to date; the articles show nowhere else.
    m_articleTab->SetHistory(*m_history);
    connect(m_articleTab, &ArticleListTab::templatesChanged, this,
            &TfrmMain::RefreshTemplateLists);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        BuildPages();
        // Only the tab "HTML-Code" shows the page; on a large project making
        // it takes seconds, which no other tab change should cost.
        if (m_tabs->widget(index)->isAncestorOf(m_source))
            reportErrors([this] { ShowHtmlSource(); });
    });
}

void TfrmMain::BuildPages()
{
    if (m_pagesBuilt)
        return;
    m_pagesBuilt = true;
    auto place = [this](int tab, QWidget* content) {
        m_tabs->widget(tab)->layout()->addWidget(content);
        TranslateForm(content);
    };
    // A settings page scrolls when the window is low, so its height never
    // keeps the check panel below the tabs from its room.
    auto placeScrolling = [&place](int tab, QWidget* content) {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(content->objectName() + u"Scroll"_s);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(content);
        place(tab, scroll);
    };
    m_fieldTab = new FieldListTab(m_project);
    place(1, m_fieldTab);
    m_settingsPages = new SettingsPages(m_project, m_tabs);
    placeScrolling(2, m_settingsPages->SettingsPage());
    placeScrolling(3, m_settingsPages->LabelsPage());
    placeScrolling(4, m_settingsPages->DesignPage());
    placeScrolling(5, m_settingsPages->MailTextPage());
    place(6, createSourcePage());
    m_aboutBox = new TAboutBox(this);

    // The field names are offered as mail placeholders as well.
    connect(m_fieldTab, &FieldListTab::listChanged, this,
            [this] { m_settingsPages->SetPlaceholders(PlaceholderNames(m_project)); });
    m_fieldTab->SetHistory(*m_history);
    m_settingsPages->SetHistory(*m_history);
    connect(m_fieldTab, &FieldListTab::templatesChanged, this, &TfrmMain::RefreshTemplateLists);
    connect(m_settingsPages, &SettingsPages::extendedSettingsRequested, this,
            &TfrmMain::CmdExtendedSettings);

    m_fieldTab->RefreshTemplates();
    m_settingsPages->SetFormMailerSuggestions(m_formMailers);
    showProject();
}

ListTab* TfrmMain::FieldRows()
{
    return FieldTab();
}

ListTab* TfrmMain::ArticleRows()
{
    return m_articleTab;
}

QWidget* TfrmMain::SettingsControlsShown()
{
    BuildPages();
    return m_tabs;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The pages the first tab hides are built right after the window first
    // appears, before any input is handled, so start-up shows the window sooner.
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        QTimer::singleShot(0, this, &TfrmMain::BuildPages);
    }
    return QMainWindow::eventFilter(watched, event);
}

QWidget* TfrmMain::createSourcePage()
{
    auto* page = new QWidget(m_tabs);
    page->setObjectName(u"tsHtmlCode"_s);
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(u"HTML-Quelltext Formular"_s, page);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    m_source = new QsciScintilla(page);
    m_source->setObjectName(u"SynEdit"_s);
    SetUpHtmlEditor(m_source, 6);
    // The page is made from the project; edits here would vanish on the next
    // tab change.
    m_source->setReadOnly(true);
    // Nothing to undo in a view; keeping each new page for it would copy it.
    m_source->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, false);
    m_source->setEdgeMode(QsciScintilla::EdgeLine);
    m_source->setEdgeColumn(kSourceRightMargin);
    layout->addWidget(m_source, 1);
    return page;
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_started) {
        m_started = true;
        windowHandle()->installEventFilter(this);
        startUp();
    }
}

void TfrmMain::startUp()
{
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    TranslateForm(this);
    RefreshFormMailerList();
    replaceProject(m_defaultProjectFile);
    setUntitled();
    showProject();
    startHistory();
    m_actUpdateCheck->setVisible(false);
    // After the window is up, so that an error about the file shows over it.
    if (!m_startProjectFile.isEmpty())
        QTimer::singleShot(0, this, [this] { OpenProjectFile(m_startProjectFile); });
}

void TfrmMain::showProject()
{
    if (m_settingsPages)
        m_settingsPages->LoadFromSettings();
    RefreshLists();
    if (m_checkPanel)
        m_checkPanel->ProjectReplaced();
}

void TfrmMain::setProjectFile(const QString& path)
{
    m_project.ProjectFileName = path;
    m_project.HasFileName = true;
    m_status->setText(path);
    updateTitle();
}

void TfrmMain::rememberProject(const QString& path)
{
    try {
        TProgramSettings::GetInstance().AddRecentProject(path);
    } catch (const Exception&) {
        // The list is a convenience: a settings file that cannot be written
        // must not spoil the open or save that just worked.
    }
    refreshRecentMenu();
}

void TfrmMain::refreshRecentMenu()
{
    m_recentMenu->clear();
    QStringList recent;
    try {
        recent = TProgramSettings::GetInstance().RecentProjects();
    } catch (const Exception&) {
        // Without a settings file there is nothing to offer.
    }
    for (int i = 0; i < recent.size(); ++i) {
        const QString& path = recent[i];
        // The accelerators 1 to 8 open an entry from the keyboard.
        QAction* entry =
            m_recentMenu->addAction(u"&%1 %2"_s.arg(i + 1).arg(QDir::toNativeSeparators(path)));
        entry->setData(path);
        entry->setEnabled(QFileInfo(path).isFile());
        connect(entry, &QAction::triggered, this, [this, path] { OpenRecentProject(path); });
    }
    m_recentMenu->setEnabled(!recent.isEmpty());
}

void TfrmMain::setUntitled()
{
    m_fileStamp.reset();
    m_project.ProjectFileName.clear();
    m_project.HasFileName = false;
    m_status->setText(u"unbenannt.ovx"_s);
    updateTitle();
}

void TfrmMain::updateTitle()
{
    const QString name = m_project.HasFileName ? QFileInfo(m_project.ProjectFileName).fileName()
                                               : u"unbenannt.ovx"_s;
    setWindowTitle(name + u"[*] – Ordivo"_s);
}

void TfrmMain::startHistory()
{
    m_history->clear();
    updateChangeMark();
    emit projectChanged();
}

void TfrmMain::updateChangeMark()
{
    setWindowModified(!m_history->isClean());
}

bool TfrmMain::HasUnsavedChanges() const
{
    return !m_history->isClean();
}

QString TfrmMain::StatusText() const
{
    return m_status->text();
}

void TfrmMain::RefreshLists()
{
    m_articleTab->RefreshList();
    if (!m_pagesBuilt)
        return;
    m_fieldTab->RefreshList();
    m_settingsPages->SetPlaceholders(PlaceholderNames(m_project));
}

void TfrmMain::RefreshTemplateLists()
{
    m_articleTab->RefreshTemplates();
    if (m_fieldTab)
        m_fieldTab->RefreshTemplates();
}

void TfrmMain::RefreshFormMailerList()
{
    QString problem;
    m_formMailers = TFormMailerManager::GetLinks(&problem);
    if (!problem.isEmpty())
        userInteraction().note(this, problem);
    if (m_settingsPages)
        m_settingsPages->SetFormMailerSuggestions(m_formMailers);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // The window stays when the save dialog is cancelled or the project
    // could not be written: closing then would lose it.
    if (askToSave())
        event->accept();
    else
        event->ignore();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!firstLocalFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event)
{
    const QString path = firstLocalFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The save question waits until the drag has ended.
    QTimer::singleShot(0, this, [this, path] { OpenDroppedFile(path); });
}
