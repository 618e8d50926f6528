// Load and save of a large project against pugixml alone on the same file,
// at one size and at twice that size. Prints the ratios after the table.

#include "project/orderformproject.h"
#include "project/projectfile.h"
#include "ratioreporter.h"
#include "sampleproject.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Size 1: 5,000 articles with three options each (one a price selection of
// five entries) and 2,000 fields of all kinds; size 2 doubles both.
constexpr int kArticles = 5000;
constexpr int kFields = 2000;

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString projectPath(int scale)
{
    const QString path = workDir().filePath(u"project%1.ovx"_s.arg(scale));
    if (!QFile::exists(path)) {
        OrderFormProject project;
        FillSampleProject(project, kArticles * scale, kFields * scale);
        SaveProject(project, path);
    }
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class ByteWriter : public pugi::xml_writer
{
public:
    QByteArray bytes;
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

// Loading into a new project, as at start; freeing the result is not timed
// on either side.
void BM_LoadProject(benchmark::State& state)
{
    const QString path = projectPath(int(state.range(0)));
    for (auto _ : state) {
        auto project = std::make_unique<OrderFormProject>();
        if (!LoadProject(*project, path))
            state.SkipWithError("load failed");
        state.PauseTiming();
        state.counters["articles"] = double(project->articles.size());
        project.reset();
        state.ResumeTiming();
    }
}

// Reading the file and parsing it into a document is all pugixml does.
void BM_PugiParse(benchmark::State& state)
{
    const QString path = projectPath(int(state.range(0)));
    for (auto _ : state) {
        const QByteArray bytes = readFile(path);
        auto doc = std::make_unique<pugi::xml_document>();
        doc->load_buffer(bytes.constData(), size_t(bytes.size()),
                         pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
        benchmark::DoNotOptimize(doc->first_child());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

// Opening a project over an open one also frees the one before: the same
// load, with that freeing timed.
void BM_LoadProjectReplacing(benchmark::State& state)
{
    const QString path = projectPath(int(state.range(0)));
    OrderFormProject project;
    LoadProject(project, path);
    for (auto _ : state)
        LoadProject(project, path);
}

void BM_SaveProject(benchmark::State& state)
{
    const int scale = int(state.range(0));
    OrderFormProject project;
    LoadProject(project, projectPath(scale));
    const QString target = workDir().filePath(u"saved%1.ovx"_s.arg(scale));
    for (auto _ : state)
        SaveProject(project, target);
}

// The same document written the same way (serialise, then an atomic file
// that is synced to disk), without building it from the project.
void BM_PugiSave(benchmark::State& state)
{
    const int scale = int(state.range(0));
    const QByteArray bytes = readFile(projectPath(scale));
    pugi::xml_document doc;
    doc.load_buffer(bytes.constData(), size_t(bytes.size()),
                    pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    const QString target = workDir().filePath(u"pugi%1.ovx"_s.arg(scale));
    for (auto _ : state) {
        ByteWriter writer;
        doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
        QSaveFile file(target);
        file.open(QIODevice::WriteOnly);
        file.write(writer.bytes);
        file.commit();
    }
}

BENCHMARK(BM_LoadProject)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadProjectReplacing)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PugiParse)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveProject)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PugiSave)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the ratios of the run after the table.
class ProjectFileReporter : public RatioReporter
{
public:
    void print() const
    {
        std::printf("\nratios (goal: load and save within 3x of pugixml, doubling at most 2.2x)\n");
        for (int scale : {1, 2}) {
            std::printf("size %d: LoadProject / pugixml parse = %.2f, "
                        "SaveProject / pugixml save = %.2f\n",
                        scale, time("BM_LoadProject", scale) / time("BM_PugiParse", scale),
                        time("BM_SaveProject", scale) / time("BM_PugiSave", scale));
        }
        std::printf("doubling: LoadProject %.2fx, SaveProject %.2fx, pugixml parse %.2fx, "
                    "pugixml save %.2fx\n",
                    time("BM_LoadProject", 2) / time("BM_LoadProject", 1),
                    time("BM_SaveProject", 2) / time("BM_SaveProject", 1),
                    time("BM_PugiParse", 2) / time("BM_PugiParse", 1),
                    time("BM_PugiSave", 2) / time("BM_PugiSave", 1));
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ProjectFileReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print();
    benchmark::Shutdown();
    return 0;
}
