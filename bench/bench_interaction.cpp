// The list commands and a tab change on a large project (5,000 articles,
// 2,000 fields), in a real main window offscreen. Each command's time is set
// beside the time Qt needs to fill the same list view once: the goal is at
// most 50 ms, or three times that fill, whichever is larger.

#include "app/articlelisttab.h"
#include "app/fieldlisttab.h"
#include "app/mainwindow.h"
#include "widgets/userinteraction.h"
#include "sampleproject.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

TfrmMain* window = nullptr;

// Answers every question with yes and opens nothing.
class YesInteraction : public DesktopInteraction
{
public:
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString&, const QString&,
                                    QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton) override
    {
        return QMessageBox::Yes;
    }
};

// The next modal dialog ends with OK as soon as it runs; a new entry's
// empty boxes get a unique name and a price first, so OK takes them.
void acceptNextDialog()
{
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            acceptNextDialog();
            return;
        }
        static int made = 0;
        const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
        for (QLineEdit* edit : edits) {
            if (edit->text().isEmpty() && edit->isEnabled())
                edit->setText(edit->objectName().contains(u"Preis"_s) ? u"1"_s
                                                                      : u"neu%1"_s.arg(++made));
        }
        dialog->accept();
    });
}

ListTab* listTab(bool articles)
{
    return articles ? static_cast<ListTab*>(window->ArticleTab())
                    : static_cast<ListTab*>(window->FieldTab());
}

void selectRow(ListTab* tab, int row)
{
    QTreeWidget* view = tab->ListView();
    view->setCurrentItem(view->topLevelItem(row));
}

void clickButton(ListTab* tab, const QString& name)
{
    tab->findChild<QAbstractButton*>(name)->click();
}

// The fastest of a few fills of the list view from the project.
double fillMilliseconds(ListTab* tab)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        tab->RefreshList();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

enum class Command
{
    New,
    Edit,
    Delete,
    MoveUp,
    TabChange,
    // To the tab "HTML-Code" (from another, untimed): the one tab change
    // that makes the page.
    SourceTab,
    // The check for unsaved changes that runs once the user pauses after an
    // edit.
    ChangeCheck,
};

void BM_Command(benchmark::State& state, bool articles, Command command)
{
    ListTab* tab = listTab(articles);
    const QString prefix = articles ? u"Artikel"_s : u"Feld"_s;
    window->Tabs()->setCurrentIndex(articles ? 0 : 1);
    const double fill = fillMilliseconds(tab);
    double total = 0;
    int tabIndex = 0;
    for (auto _ : state) {
        const int middle = tab->ListView()->topLevelItemCount() / 2;
        selectRow(tab, middle);
        if (command == Command::SourceTab)
            window->Tabs()->setCurrentIndex(2);
        QElapsedTimer timer;
        timer.start();
        switch (command) {
        case Command::New:
            acceptNextDialog();
            tab->NewMenu()->actions().constFirst()->trigger();
            break;
        case Command::Edit:
            acceptNextDialog();
            clickButton(tab, u"sb"_s + prefix + u"Bearbeiten"_s);
            break;
        case Command::Delete:
            clickButton(tab, u"sb"_s + prefix + u"Loeschen"_s);
            break;
        case Command::MoveUp:
            clickButton(tab, u"sb"_s + prefix + u"Hoch"_s);
            break;
        case Command::TabChange:
            tabIndex = tabIndex == 2 ? 3 : 2;
            window->Tabs()->setCurrentIndex(tabIndex);
            break;
        case Command::SourceTab:
            window->Tabs()->setCurrentIndex(6);
            break;
        case Command::ChangeCheck:
            window->CheckChangesWhenIdle();
            break;
        }
        total += double(timer.nsecsElapsed()) / 1e6;
    }
    const double each = total / double(state.iterations());
    state.counters["fill_ms"] = fill;
    state.counters["command_ms"] = each;
    state.counters["x_fill"] = each / fill;
    state.counters["goal_met"] = each <= std::max(50.0, 3 * fill) ? 1 : 0;
}

void registerAll()
{
    const std::pair<const char*, Command> commands[] = {{"new", Command::New},
                                                        {"edit_ok", Command::Edit},
                                                        {"move_up", Command::MoveUp},
                                                        {"delete", Command::Delete}};
    for (bool articles : {true, false}) {
        for (const auto& [name, command] : commands) {
            const std::string title = std::string(articles ? "articles/" : "fields/") + name;
            benchmark::RegisterBenchmark(title.c_str(), BM_Command, articles, command)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
        }
    }
    benchmark::RegisterBenchmark("tab_change", BM_Command, true, Command::TabChange)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(6);
    benchmark::RegisterBenchmark("tab_change_html_code", BM_Command, true, Command::SourceTab)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4);
    benchmark::RegisterBenchmark("change_check", BM_Command, true, Command::ChangeCheck)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    YesInteraction yes;
    setUserInteraction(&yes);
    {
        TfrmMain main;
        main.show();
        main.BuildPages();
        window = &main;
        OrderFormProject& project = main.Project();
        project.fields.clear();
        project.articles.clear();
        FillSampleProject(project, 5000, 2000);
        main.RefreshLists();
        // As opening the project would: the window learns how long writing
        // it out takes.
        main.HasUnsavedChanges();

        registerAll();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        window = nullptr;
        // The benchmark's changes are not saved.
        project.fields.clear();
        project.articles.clear();
        main.NewProject();
        main.hide();
    }
    setUserInteraction(nullptr);
    return 0;
}
