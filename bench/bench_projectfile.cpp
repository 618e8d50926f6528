// Load and save of a large project against pugixml alone on the same bytes,
// at one size and at twice that size. Prints the ratios after the table.
//
// The machine may be shared, so every figure is the minimum of many single
// runs, the runs of all benchmarks interleaved in random order: a burst of
// load from elsewhere then slows a few runs of each side alike, and the
// minimum leaves them out.

#include "common/safefile.h"
#include "common/xmlfile.h"
#include "project/orderformproject.h"
#include "project/projectfile.h"
#include "ratioreporter.h"
#include "sampleproject.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Size 1: 5,000 articles with three options each (one a price selection of
// five entries) and 2,000 fields of all kinds; size 2 doubles both.
constexpr int kArticles = 5000;
constexpr int kFields = 2000;

// Single runs per benchmark; the figure is their minimum.
constexpr int kRuns = 25;

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The project file of that size and its bytes, written once.
struct Sample
{
    QString path;
    QByteArray bytes;
};

const Sample& sample(int scale)
{
    static std::map<int, Sample> samples;
    Sample& entry = samples[scale];
    if (entry.path.isEmpty()) {
        entry.path = workDir().filePath(u"project%1.ovx"_s.arg(scale));
        OrderFormProject project;
        FillSampleProject(project, kArticles * scale, kFields * scale);
        SaveProject(project, entry.path);
        QFile file(entry.path);
        file.open(QIODevice::ReadOnly);
        entry.bytes = file.readAll();
    }
    return entry;
}

// The least a sink can cost: the bytes appended to a buffer that keeps its
// memory from one save to the next.
// The project of that size, loaded once for the benchmarks that save it.
const OrderFormProject& loaded(int scale)
{
    static std::map<int, std::unique_ptr<OrderFormProject>> projects;
    auto& project = projects[scale];
    if (!project) {
        project = std::make_unique<OrderFormProject>();
        LoadProject(*project, sample(scale).path);
    }
    return *project;
}

class ReusedWriter : public pugi::xml_writer
{
public:
    std::string bytes;
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), size);
    }
};

// pugixml's part of saving: the document written as the project's writer
// writes it.
void pugiSave(const pugi::xml_document& doc, ReusedWriter& writer)
{
    writer.bytes.clear();
    doc.save(writer, XmlFile::kIndent, XmlFile::kFormatOptions, pugi::encoding_utf8);
}

// The document as the project's writer builds it: its declaration, its line
// ends as they are, and an element's text in a node of its own, not
// embedded as the loader reads it.
void parseAsBuilt(pugi::xml_document& doc, const QByteArray& bytes)
{
    constexpr unsigned int options =
        (XmlFile::kParseOptions & ~(pugi::parse_embed_pcdata | pugi::parse_eol)) |
        pugi::parse_declaration;
    doc.load_buffer(bytes.constData(), size_t(bytes.size()), options, pugi::encoding_utf8);
}

// Loading into a new project, as at start. Freeing the project is not timed;
// the loader frees its document, so the floor does too.
void BM_LoadProject(benchmark::State& state)
{
    const Sample& file = sample(int(state.range(0)));
    auto project = std::make_unique<OrderFormProject>();
    for (auto _ : state) {
        if (!LoadProject(*project, file.path))
            state.SkipWithError("load failed");
    }
    state.counters["articles"] = double(project->articles.size());
}

// The floor of loading: pugixml parsing the file's bytes from memory with
// the loader's options (it copies them first, as reading the file does).
void BM_PugiParse(benchmark::State& state)
{
    const Sample& file = sample(int(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_buffer(file.bytes.constData(), size_t(file.bytes.size()),
                             XmlFile::kParseOptions, pugi::encoding_utf8))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc.document_element());
    }
}

// Opening a project over an open one also frees the one before: the same
// load, with that freeing timed.
void BM_LoadProjectReplacing(benchmark::State& state)
{
    const Sample& file = sample(int(state.range(0)));
    OrderFormProject project;
    LoadProject(project, file.path);
    for (auto _ : state)
        LoadProject(project, file.path);
}

// Saving in memory: the project turned into the file's bytes.
void BM_ProjectBytes(benchmark::State& state)
{
    const OrderFormProject& project = loaded(int(state.range(0)));
    for (auto _ : state) {
        const QByteArray bytes = ProjectBytes(project);
        benchmark::DoNotOptimize(bytes.constData());
    }
}

// The floor of saving: pugixml writing the same document with the writer's
// options into memory, without building it from the project.
void BM_PugiSave(benchmark::State& state)
{
    const Sample& file = sample(int(state.range(0)));
    pugi::xml_document doc;
    parseAsBuilt(doc, file.bytes);
    ReusedWriter writer;
    writer.bytes.reserve(size_t(file.bytes.size()));
    for (auto _ : state) {
        pugiSave(doc, writer);
        benchmark::DoNotOptimize(writer.bytes.data());
    }
}

// Saving to the disk: the bytes then replace the file and are synced, which
// the disk's own pace (shared with the whole machine) dominates.
void BM_SaveProject(benchmark::State& state)
{
    const int scale = int(state.range(0));
    const OrderFormProject& project = loaded(scale);
    const QString target = workDir().filePath(u"saved%1.ovx"_s.arg(scale));
    for (auto _ : state)
        SaveProject(project, target);
}

// Its floor: pugixml's bytes written the same way.
void BM_PugiSaveFile(benchmark::State& state)
{
    const int scale = int(state.range(0));
    pugi::xml_document doc;
    parseAsBuilt(doc, sample(scale).bytes);
    ReusedWriter writer;
    writer.bytes.reserve(size_t(sample(scale).bytes.size()));
    const QString target = workDir().filePath(u"pugi%1.ovx"_s.arg(scale));
    for (auto _ : state) {
        pugiSave(doc, writer);
        SafeWriteFile(target, writer.bytes);
    }
}

double minimum(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

void singleRuns(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1)
        ->Arg(2)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(kRuns)
        ->ComputeStatistics("min", minimum)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_LoadProject)->Apply(singleRuns);
BENCHMARK(BM_PugiParse)->Apply(singleRuns);
BENCHMARK(BM_LoadProjectReplacing)->Apply(singleRuns);
BENCHMARK(BM_ProjectBytes)->Apply(singleRuns);
BENCHMARK(BM_PugiSave)->Apply(singleRuns);
BENCHMARK(BM_SaveProject)->Apply(singleRuns);
BENCHMARK(BM_PugiSaveFile)->Apply(singleRuns);

// Prints the ratios of the run after the table, of the minimum wall clock
// time and the minimum CPU time.
class ProjectFileReporter : public RatioReporter
{
public:
    void print() const
    {
        std::printf("\nratios of the minimum of %d runs, wall clock (CPU time); goal: load and "
                    "save within 2x of pugixml, doubling at most 2.2x\n",
                    kRuns);
        const auto ratio = [this](const char* what, int scale, const char* floor, int floorScale) {
            std::printf("%.2f (%.2f)", time(what, scale) / time(floor, floorScale),
                        cpuTime(what, scale) / cpuTime(floor, floorScale));
        };
        const std::pair<const char*, const char*> pairs[] = {
            {"BM_LoadProject", "BM_PugiParse"},
            {"BM_ProjectBytes", "BM_PugiSave"},
            {"BM_SaveProject", "BM_PugiSaveFile"},
        };
        for (int scale : {1, 2}) {
            std::printf("size %d:", scale);
            for (const auto& [what, floor] : pairs) {
                std::printf(" %s / %s = ", what + 3, floor + 3);
                ratio(what, scale, floor, scale);
            }
            std::printf("\n");
        }
        std::printf("doubling:");
        for (const auto& [what, floor] : pairs) {
            for (const char* benchmark : {what, floor}) {
                std::printf(" %s ", benchmark + 3);
                ratio(benchmark, 2, benchmark, 1);
            }
        }
        std::printf("\n");
    }
};

} // namespace

int main(int argc, char** argv)
{
    // The runs of all benchmarks take turns, unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());

    // The files and their pages in the cache are made before any timing.
    for (int scale : {1, 2}) {
        const Sample& file = sample(scale);
        pugi::xml_document doc;
        parseAsBuilt(doc, file.bytes);
        if (ProjectBytes(loaded(scale)) != file.bytes) {
            std::fprintf(stderr, "size %d: the project does not load as it was saved\n", scale);
            return 1;
        }
        ReusedWriter writer;
        pugiSave(doc, writer);
        if (QByteArrayView(writer.bytes) != file.bytes) {
            std::fprintf(stderr, "size %d: pugixml does not write the bytes it read\n", scale);
            return 1;
        }
    }

    ProjectFileReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print();
    benchmark::Shutdown();
    return 0;
}
