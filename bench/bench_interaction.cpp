// The list commands, their undo and redo, a delete of 1,000 selected rows, a
// settings edit and a tab change on a large project (5,000 articles, 2,000
// fields), in a real main window offscreen. Each command's time is set
// beside the time Qt needs to fill the same list view once: the goal is at
// most 50 ms, or three times that fill, whichever is larger. Last, the
// memory the editing history holds after 1,000 edits, against the project's
// own: the goal is at most twice.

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
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>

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
    // 1,000 selected rows from the middle of the list.
    DeleteThousand,
    TabChange,
    // To the tab "HTML-Code" (from another, untimed): the one tab change
    // that makes the page.
    SourceTab,
    // One more character typed into a settings box.
    SettingEdit,
};

// Which part of a command is timed: the command, its undo (after the
// command, untimed) or its redo (after both, untimed).
enum class Timed
{
    Command,
    Undo,
    Redo,
};

void selectRows(ListTab* tab, int first, int count)
{
    QTreeWidget* view = tab->ListView();
    QAbstractItemModel* model = view->model();
    view->selectionModel()->select(
        QItemSelection(model->index(first, 0), model->index(first + count - 1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

qint64 heapBytes()
{
    return qint64(mallinfo2().uordblks);
}

void BM_Command(benchmark::State& state, bool articles, Command command, Timed timed)
{
    ListTab* tab = listTab(articles);
    const QString prefix = articles ? u"Artikel"_s : u"Feld"_s;
    window->Tabs()->setCurrentIndex(articles ? 0 : 1);
    const double fill = fillMilliseconds(tab);
    double total = 0;
    int tabIndex = 0;
    QUndoStack* history = window->History();
    auto* setting = window->findChild<QLineEdit*>(u"edtBetreff"_s);
    for (auto _ : state) {
        const int middle = tab->ListView()->topLevelItemCount() / 2;
        selectRow(tab, middle);
        if (command == Command::DeleteThousand)
            selectRows(tab, middle - 500, 1000);
        if (command == Command::SourceTab)
            window->Tabs()->setCurrentIndex(2);
        if (command == Command::SettingEdit) {
            // Each edit a step of its own, as after the focus moved.
            window->Tabs()->setCurrentIndex(2);
            setting->setFocus();
            window->Tabs()->setFocus();
        }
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
        case Command::DeleteThousand:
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
        case Command::SettingEdit:
            setting->setText(setting->text() + u"x"_s);
            break;
        }
        if (timed != Timed::Command) {
            timer.start();
            history->undo();
            if (timed == Timed::Redo) {
                timer.start();
                history->redo();
            }
        }
        total += double(timer.nsecsElapsed()) / 1e6;
        // A delete of 1,000 rows is undone, so the list stays as long.
        if (command == Command::DeleteThousand && timed != Timed::Undo)
            history->undo();
    }
    const double each = total / double(state.iterations());
    state.counters["fill_ms"] = fill;
    state.counters["command_ms"] = each;
    state.counters["x_fill"] = each / fill;
    state.counters["goal_met"] = each <= std::max(50.0, 3 * fill) ? 1 : 0;
}

void registerAll()
{
    const std::pair<const char*, Command> commands[] = {
        {"new", Command::New},
        {"edit_ok", Command::Edit},
        {"move_up", Command::MoveUp},
        {"delete", Command::Delete},
        {"delete_1000_selected", Command::DeleteThousand}};
    const std::pair<const char*, Timed> parts[] = {
        {"", Timed::Command}, {"/undo", Timed::Undo}, {"/redo", Timed::Redo}};
    for (bool articles : {true, false}) {
        for (const auto& [name, command] : commands) {
            for (const auto& [part, timed] : parts) {
                const std::string title =
                    std::string(articles ? "articles/" : "fields/") + name + part;
                benchmark::RegisterBenchmark(title.c_str(), BM_Command, articles, command, timed)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(command == Command::DeleteThousand ? 4 : 10);
            }
        }
    }
    for (const auto& [part, timed] : parts) {
        benchmark::RegisterBenchmark((std::string("setting_edit") + part).c_str(), BM_Command,
                                     true, Command::SettingEdit, timed)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
    benchmark::RegisterBenchmark("tab_change", BM_Command, true, Command::TabChange,
                                 Timed::Command)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(6);
    benchmark::RegisterBenchmark("tab_change_html_code", BM_Command, true, Command::SourceTab,
                                 Timed::Command)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4);
}

// 1,000 edits of every kind in turn (an article and a field through their
// dialogs, a move, a setting), then the heap the history grew by against the
// heap the project took. A delete keeps its rows in the history too, but
// they left the project: the history holds nothing twice.
void reportHistoryMemory(qint64 projectBytes)
{
    QUndoStack* history = window->History();
    history->clear();
    auto* setting = window->findChild<QLineEdit*>(u"edtBetreff"_s);
    const qint64 before = heapBytes();
    for (int i = 0; i < 1000; ++i) {
        const bool articles = i % 2 == 0;
        ListTab* tab = listTab(articles);
        window->Tabs()->setCurrentIndex(articles ? 0 : 1);
        selectRow(tab, (i * 37) % tab->ListView()->topLevelItemCount());
        switch (i % 4) {
        case 0:
        case 1:
            acceptNextDialog();
            clickButton(tab, u"sb"_s + (articles ? u"Artikel"_s : u"Feld"_s) + u"Bearbeiten"_s);
            break;
        case 2:
            clickButton(tab, u"sb"_s + (articles ? u"Artikel"_s : u"Feld"_s) + u"Hoch"_s);
            break;
        case 3:
            window->Tabs()->setCurrentIndex(2);
            setting->setFocus();
            window->Tabs()->setFocus();
            setting->setText(setting->text() + u"x"_s);
            break;
        }
    }
    const qint64 historyBytes = heapBytes() - before;
    std::printf("history after %d steps: %lld bytes; project: %lld bytes; ratio %.3f (goal <= 2)\n",
                history->count(), static_cast<long long>(historyBytes),
                static_cast<long long>(projectBytes), double(historyBytes) / double(projectBytes));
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
        const qint64 empty = heapBytes();
        FillSampleProject(project, 5000, 2000);
        const qint64 projectBytes = heapBytes() - empty;
        main.RefreshLists();

        registerAll();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        reportHistoryMemory(projectBytes);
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
