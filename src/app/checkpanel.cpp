#include "app/checkpanel.h"

#include "app/articlelisttab.h"
#include "app/fieldlisttab.h"
#include "app/mainwindow.h"
#include "widgets/userinteraction.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Makes every tab page that holds the widget the current one, outermost
// first, so the widget itself is on screen.
void bringIntoView(QWidget* widget)
{
    QList<std::pair<QTabWidget*, QWidget*>> pages;
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            pages.prepend({tabs, w});
    }
    for (const auto& [tabs, page] : pages)
        tabs->setCurrentWidget(page);
}

// The settings that only the extended settings dialog edits, by the names of
// their controls there.
QString extendedSettingControl(const QString& key)
{
    static const QHash<QString, QString> controls = {
        {u"IPErrorPage"_s, u"edtIPSperre"_s},     {u"FileErrorPage"_s, u"edtDateiUpload"_s},
        {u"CaptchaErrorPage"_s, u"edtCaptcha"_s}, {u"HtmlTemplate"_s, u"memoStandard"_s},
        {u"encoding"_s, u"cboEncoding"_s},        {u"tax"_s, u"cboBruttoNetto"_s},
        {u"ip_informationen"_s, u"chkIP"_s},      {u"chkCart"_s, u"chkCart"_s},
    };
    return controls.value(key);
}

QString countText(qsizetype count, const QString& one, const QString& many)
{
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

} // namespace

CheckPanel::CheckPanel(TfrmMain& window) : QDockWidget(u"Prüfung"_s, &window), m_window(window)
{
    setObjectName(u"dockPruefung"_s);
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
    m_list->header()->resizeSection(0, 90);
    m_list->header()->resizeSection(1, 200);
    m_list->header()->resizeSection(2, 420);
    m_list->setToolTip(u"Doppelklick öffnet die genannte Stelle."_s);
    layout->addWidget(m_list, 1);
    setWidget(content);

    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { openRow(m_list->indexOfTopLevelItem(item)); });
    // Positions in the lists change with them; an old list would open the
    // wrong entry.
    connect(m_window.ArticleTab(), &ListTab::listChanged, this, &CheckPanel::refreshIfShown);
    hide();
}

void CheckPanel::Check()
{
    runCheck();
    show();
    raise();
}

bool CheckPanel::ConfirmPublish(const QString& action)
{
    runCheck();
    if (!PublishCheck::HasErrors(m_findings))
        return true;
    show();
    const auto errors = std::count_if(m_findings.cbegin(), m_findings.cend(), [](const Finding& f) {
        return f.severity == FindingSeverity::Error;
    });
    const QString text =
        u"Die Prüfung hat %1 gefunden, mit denen die Seite nicht "
        u"funktioniert, zuerst:\n\n%2\n\nAlle Befunde stehen in der Liste "
        u"„Prüfung“. Trotzdem %3?"_s.arg(countText(errors, u"Fehler"_s, u"Fehler"_s),
                                         m_findings.first().message, action);
    return userInteraction().ask(&m_window, QMessageBox::Warning, u"Prüfen"_s, text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void CheckPanel::runCheck()
{
    // The field tab exists only once the window has built its pages.
    if (FieldListTab* fields = m_window.FieldTab())
        connect(fields, &ListTab::listChanged, this, &CheckPanel::refreshIfShown,
                Qt::UniqueConnection);
    const OrderFormProject& project = m_window.Project();
    {
        // The check builds the page: a broken language file is one box.
        const OneMessagePerTask oneCheck;
        m_findings =
            PublishCheck::Run(project, project.settings.ComboFormType, m_window.PackageFolder());
    }

    const auto errors = std::count_if(m_findings.cbegin(), m_findings.cend(), [](const Finding& f) {
        return f.severity == FindingSeverity::Error;
    });
    const qsizetype warnings = m_findings.size() - errors;
    m_summary->setText(m_findings.isEmpty()
                           ? u"Keine Fehler und keine Warnungen: die Seite kann online gehen."_s
                           : countText(errors, u"Fehler"_s, u"Fehler"_s) + u", "_s +
                                 countText(warnings, u"Warnung"_s, u"Warnungen"_s) +
                                 u". Doppelklick öffnet die genannte Stelle."_s);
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
    if (row >= 0 && row < m_findings.size())
        OpenPlace(m_findings[row].place);
}

void CheckPanel::OpenPlace(const FindingPlace& place)
{
    switch (place.kind) {
    case FindingPlace::Field:
        bringIntoView(m_window.FieldTab());
        m_window.FieldTab()->EditRow(place.index);
        break;
    case FindingPlace::Article:
        bringIntoView(m_window.ArticleTab());
        m_window.ArticleTab()->EditRow(place.index);
        break;
    case FindingPlace::Setting:
        showSetting(place.key);
        break;
    case FindingPlace::None:
        return;
    }
    // The dialog may have repaired what was found.
    refreshIfShown();
}

void CheckPanel::showSetting(const QString& key)
{
    m_window.BuildPages();
    if (QWidget* control = m_window.Tabs()->findChild<QWidget*>(key)) {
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
    m_window.CmdExtendedSettings();
}
