/*
 * Implements the check panel: runCheck runs PublishCheck over the host's project, keeps the
 * findings and rebuilds the summary and the four-column list from them. A project change only
 * restarts a 300 ms single-shot timer, so a burst of edits leads to one check, and only while the
 * panel is visible. Before export or preview, confirm reruns the check and, when errors are found,
 * shows the panel and asks, quoting the first finding. The preview remembers a yes for the current
 * project, or a do-not-ask for the rest of the run. A double-clicked row goes through OpenPlace,
 * which reaches the field, article or setting through the CheckHost interface and then checks
 * again.
 */
#include "app/checkpanel.h"

#include "app/listtab.h"
#include "project/orderformproject.h"
#include "widgets/userinteraction.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Makes every tab page that holds the widget the current one, outermost
// first, and scrolls the pages that scroll, so the widget itself is on screen.
void bringIntoView(QWidget* widget)
{
    // Tab pages are collected while walking up from the widget to its window; prepend puts the
    // outermost first, so outer tabs switch before inner ones.
    QList<std::pair<QTabWidget*, QWidget*>> pages;
    QList<QScrollArea*> scrolled;
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        // A QTabWidget keeps its pages in a QStackedWidget, so a widget whose parent is such a
        // stack inside a tab widget is one of its pages.
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            pages.prepend({tabs, w});
        if (auto* scroll = qobject_cast<QScrollArea*>(w))
            scrolled.append(scroll);
    }
    for (const auto& [tabs, page] : pages)
        tabs->setCurrentWidget(page);
    // The scroll areas scroll only after the tabs are switched, so the target sits in a page that
    // is shown.
    for (QScrollArea* scroll : scrolled)
        scroll->ensureWidgetVisible(widget);
}

// The settings that only the extended settings dialog edits, by the names of
// their controls there.
QString extendedSettingControl(const QString& key)
{
    // A key not in the table gives an empty name, which showSetting treats as nothing to open.
    static const QHash<QString, QString> controls = {
        {u"IPErrorPage"_s, u"edtIPSperre"_s},     {u"FileErrorPage"_s, u"edtDateiUpload"_s},
        {u"CaptchaErrorPage"_s, u"edtCaptcha"_s}, {u"HtmlTemplate"_s, u"memoStandard"_s},
        {u"encoding"_s, u"cboEncoding"_s},        {u"tax"_s, u"cboBruttoNetto"_s},
        {u"ip_informationen"_s, u"chkIP"_s},      {u"chkCart"_s, u"chkCart"_s},
    };
    return controls.value(key);
}

// Rows as tall as their text wrapped at the width of its column.
class WrappingDelegate : public QStyledItemDelegate
{
public:
    WrappingDelegate(QHeaderView* header, QObject* parent)
        : QStyledItemDelegate(parent), m_header(header)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The style wraps only within a valid rectangle: the column's width.
        QStyleOptionViewItem sized = option;
        // The height of 1 is only a placeholder, since only the width matters for wrapping; the
        // wrapped height gets 4 pixels of room added.
        sized.rect = QRect(0, 0, m_header->sectionSize(index.column()), 1);
        return QStyledItemDelegate::sizeHint(sized, index) + QSize(0, 4);
    }

private:
    QHeaderView* m_header;
};

QString countText(qsizetype count, const QString& one, const QString& many)
{
    // Example: 1 with "Warnung"/"Warnungen" gives "1 Warnung" and 3 gives "3 Warnungen"; "Fehler"
    // is the same word for both.
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

} // namespace

CheckPanel::CheckPanel(QMainWindow& window, CheckHost& host)
    : QDockWidget(u"Prüfung"_s, &window), m_window(window), m_host(host)
{
    setObjectName(u"dockPruefung"_s);
    // Closable and movable, but without the floatable feature.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 2, 4, 4);
    m_summary = new QLabel(content);
    m_summary->setObjectName(u"lblPruefung"_s);
    layout->addWidget(m_summary);
    m_list = new QTreeWidget(content);
    m_list->setObjectName(u"lvBefunde"_s);
    m_list->setRootIsDecorated(false);
    m_list->setWordWrap(true);
    m_list->setHeaderLabels({u"Art"_s, u"Ort"_s, u"Befund"_s, u"Abhilfe"_s});
    // "Befund" and "Abhilfe" share the room the list has and wrap in it.
    QHeaderView* header = m_list->header();
    header->setStretchLastSection(false);
    header->resizeSection(0, 90);
    header->resizeSection(1, 180);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    // The delegate needs the header to read each column's current width when asked for a row's
    // height.
    m_list->setItemDelegate(new WrappingDelegate(header, m_list));
    // Wider or narrower columns wrap anew, once the resizing has settled.
    connect(
        header, &QHeaderView::sectionResized, m_list, [this] { m_list->doItemsLayout(); },
        Qt::QueuedConnection);
    m_list->setToolTip(u"Doppelklick öffnet die genannte Stelle."_s);
    layout->addWidget(m_list, 1);
    // Small enough that showing the panel never makes the window taller.
    m_list->setMinimumHeight(m_list->fontMetrics().lineSpacing() * 3);
    setWidget(content);

    m_refresh = new QTimer(this);
    m_refresh->setSingleShot(true);
    // The check runs 300 ms after the last ProjectChanged, because each call restarts the
    // single-shot timer.
    m_refresh->setInterval(300);
    connect(m_refresh, &QTimer::timeout, this, &CheckPanel::refreshIfShown);

    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { openRow(m_list->indexOfTopLevelItem(item)); });
    // The panel starts hidden; Check or a confirm that finds errors shows it.
    hide();
}

void CheckPanel::ProjectChanged()
{
    // A hidden panel skips the check entirely; the check is run again when Check or a confirm
    // shows the panel.
    if (isVisible())
        m_refresh->start();
}

void CheckPanel::ProjectReplaced()
{
    // A new project must confirm its preview again, but an earlier do-not-ask choice stays for the
    // rest of the run.
    m_previewConfirmed = false;
    ProjectChanged();
}

void CheckPanel::Check()
{
    runCheck();
    showPanel();
    raise();
}

void CheckPanel::showPanel()
{
    if (isVisible())
        return;
    show();
    // Only the first showing sets the panel's height; later showings leave it as it is.
    if (m_sized)
        return;
    m_sized = true;
    // Once the panel has its place in the window's layout, the columns have
    // their widths and the findings their wrapped heights.
    QTimer::singleShot(0, this, [this] {
        if (QLayout* layout = m_window.layout())
            layout->activate();
        // resizeDocks sets the dock's height, and the main window takes that room from its central
        // area.
        m_window.resizeDocks({this}, {wantedHeight()}, Qt::Vertical);
    });
}

int CheckPanel::wantedHeight()
{
    // Six findings as they wrap now, each at least two lines, under the
    // title, summary and header the panel has around its list.
    m_list->doItemsLayout();
    // Each of the six rows is at least two text lines plus 8 pixels, so an empty or short list
    // still opens with room.
    const int twoLines = 2 * m_list->fontMetrics().lineSpacing() + 8;
    int rows = 0;
    for (int i = 0; i < 6; ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        // When there are fewer than six findings, each missing row counts as the two-line floor.
        rows += std::max(twoLines, item ? m_list->visualItemRect(item).height() : 0);
    }
    // Panel height minus viewport height is the part around the list; e.g. a 200-pixel panel with
    // a 120-pixel viewport and rows totalling 300 asks for 380.
    return height() - m_list->viewport()->height() + rows;
}

bool CheckPanel::ConfirmPublish(const QString& action)
{
    return confirm(action, false, nullptr);
}

bool CheckPanel::ConfirmPreview()
{
    if (m_previewConfirmed || m_previewNeverAsks) {
        // Not asked, but the findings stay in sight.
        if (isVisible())
            runCheck();
        return true;
    }
    bool dontAskAgain = false;
    const bool goOn = confirm(u"die Vorschau zeigen"_s, true, &dontAskAgain);
    // A No leaves m_previewConfirmed false, so the next preview asks again; ticking do-not-ask
    // still stops all further asking, even together with No.
    m_previewConfirmed = goOn;
    m_previewNeverAsks = dontAskAgain;
    return goOn;
}

bool CheckPanel::confirm(const QString& action, bool offerDontAskAgain, bool* dontAskAgain)
{
    runCheck();
    // Warnings alone never block; only an Error finding leads to the question.
    if (!PublishCheck::HasErrors(m_findings))
        return true;
    showPanel();
    const auto errors = std::count_if(m_findings.cbegin(), m_findings.cend(), [](const Finding& f) {
        return f.severity == FindingSeverity::Error;
    });
    const QString text =
        u"Die Prüfung hat %1 gefunden, %2 die Seite nicht "
        u"funktioniert, zuerst:\n\n%3\n\nAlle Befunde stehen in der Liste "
        u"„Prüfung“. Trotzdem %4?"_s.arg(countText(errors, u"Fehler"_s, u"Fehler"_s),
                                         errors == 1 ? u"mit dem"_s : u"mit denen"_s,
                                         m_findings.first().message, action);
    const auto buttons = QMessageBox::Yes | QMessageBox::No;
    // No is the default button, so pressing Enter does not publish.
    const auto answer = offerDontAskAgain
                            ? userInteraction().askOffering(&m_window, QMessageBox::Warning,
                                                            u"Prüfen"_s, text, buttons,
                                                            QMessageBox::No, *dontAskAgain)
                            : userInteraction().ask(&m_window, QMessageBox::Warning, u"Prüfen"_s,
                                                    text, buttons, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void CheckPanel::runCheck()
{
    // Stopping the timer drops a pending refresh that this check makes redundant.
    m_refresh->stop();
    const OrderFormProject& project = m_host.Project();
    {
        // The check builds the page: a broken language file is one box.
        const OneMessagePerTask oneCheck;
        m_findings =
            PublishCheck::Run(project, project.settings.ComboFormType, m_host.PackageFolder());
    }

    const auto errors = std::count_if(m_findings.cbegin(), m_findings.cend(), [](const Finding& f) {
        return f.severity == FindingSeverity::Error;
    });
    // Every finding that is not an error is counted as a warning.
    const qsizetype warnings = m_findings.size() - errors;
    m_summary->setText(m_findings.isEmpty()
                           ? u"Keine Fehler und keine Warnungen: die Seite kann online gehen."_s
                           : countText(errors, u"Fehler"_s, u"Fehler"_s) + u", "_s +
                                 countText(warnings, u"Warnung"_s, u"Warnungen"_s) +
                                 u". Doppelklick öffnet die genannte Stelle."_s);
    // The list is rebuilt from scratch in the order of m_findings, so row i always matches
    // m_findings[i], which openRow relies on.
    m_list->clear();
    const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const Finding& finding : m_findings) {
        const bool error = finding.severity == FindingSeverity::Error;
        auto* item = new QTreeWidgetItem(m_list, {error ? u"Fehler"_s : u"Warnung"_s,
                                                  PublishCheck::PlaceText(project, finding.place),
                                                  finding.message, finding.fix});
        item->setIcon(0, error ? errorIcon : warningIcon);
        item->setToolTip(2, finding.message);
        item->setToolTip(3, finding.fix);
    }
}

void CheckPanel::refreshIfShown()
{
    if (isVisible())
        runCheck();
}

void CheckPanel::openRow(int row)
{
    // A row outside the findings, such as -1 for an item not in the list, does nothing.
    if (row >= 0 && row < m_findings.size())
        OpenPlace(m_findings[row].place);
}

void CheckPanel::OpenPlace(const FindingPlace& place)
{
    switch (place.kind) {
    case FindingPlace::Field:
        bringIntoView(m_host.FieldRows());
        m_host.FieldRows()->EditRow(place.index);
        break;
    case FindingPlace::Article:
        bringIntoView(m_host.ArticleRows());
        m_host.ArticleRows()->EditRow(place.index);
        break;
    case FindingPlace::Setting:
        showSetting(place.key);
        break;
    case FindingPlace::None:
        // A finding with no place returns without checking again.
        return;
    }
    // The dialog may have repaired what was found.
    refreshIfShown();
}

void CheckPanel::showSetting(const QString& key)
{
    // A setting on the settings tabs is found by a control whose object name equals its key;
    // SettingsControlsShown builds those pages if they are not built yet.
    if (QWidget* control = m_host.SettingsControlsShown()->findChild<QWidget*>(key)) {
        bringIntoView(control);
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString name = extendedSettingControl(key);
    if (name.isEmpty())
        return;
    // The dialog is the window's own; its control is shown once it runs.
    QTimer::singleShot(0, this, [name] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (QWidget* control = dialog ? dialog->findChild<QWidget*>(name) : nullptr) {
            bringIntoView(control);
            control->setFocus(Qt::OtherFocusReason);
        }
    });
    m_host.CmdExtendedSettings();
}
