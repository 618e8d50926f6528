// Regenerating the HTML source view, as showing the tab "HTML-Code" does: the page of
// the default project and of the large project of the export benchmark,
// built and put into the source view of a real main window (offscreen).

#include "app/mainwindow.h"
#include "common/platform.h"
#include "project/programsettings.h"
#include "project/projectfile.h"
#include "sampleproject.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

TfrmMain* window = nullptr;

void BM_TabChange(benchmark::State& state, bool large)
{
    OrderFormProject& project = window->Project();
    project.fields.clear();
    project.articles.clear();
    if (large)
        FillSampleProject(project, 5000, 2000);
    else
        LoadProject(project, TZqPlatform::GetProgramFile(u"default.ovx"_s));
    for (auto _ : state)
        window->ShowHtmlSource();
    state.counters["page_bytes"] = double(window->SourceView()->length());
}

BENCHMARK_CAPTURE(BM_TabChange, default_project, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TabChange, large_project, true)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    TfrmMain main;
    main.show();
    window = &main;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window = nullptr;
    return 0;
}
