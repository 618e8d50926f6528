// Export of a large project with the shipped template, at one size and at
// twice that size, against one memcpy of the finished page's bytes. Prints
// the ratios after the table.

#include "common/htmlpage.h"
#include "export/exportfactory.h"
#include "project/orderformproject.h"
#include "project/programsettings.h"
#include "project/projectfile.h"
#include "ratioreporter.h"
#include "sampleproject.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Size 1: 5,000 articles with three options each and 2,000 fields of all
// kinds, as in the project file benchmark; size 2 doubles both.
constexpr int kArticles = 5000;
constexpr int kFields = 2000;

const OrderFormProject& project(int scale)
{
    static std::map<int, std::unique_ptr<OrderFormProject>> projects;
    auto& entry = projects[scale];
    if (!entry) {
        entry = std::make_unique<OrderFormProject>();
        FillSampleProject(*entry, kArticles * scale, kFields * scale);
        // Every switch that adds a step: captcha, VAT, styled fields and
        // buttons, print button, cookies on every field.
        FormSettings& s = entry->settings;
        s.chkCaptcha = true;
        s.cboFormMailer = u"https://www.example.com/formmail.php"_s;
        s.cbCryptAddr = true;
        s.cboStandardFeld = false;
        s.cboStandardButton = false;
        s.chkPrintButton = true;
        s.tax = u"netto"_s;
        for (auto& field : entry->fields)
            field->Cookie = true;
    }
    return *entry;
}

// The page as ordivo-export writes it: made in parts and encoded on the way
// (the project's windows-1252), the bytes counted instead of written.
void BM_Export(benchmark::State& state)
{
    const OrderFormProject& p = project(int(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        HtmlPageEncoder encoder(p.settings.encoding, [&bytes](QByteArrayView part) {
            bytes += part.size();
            benchmark::DoNotOptimize(part.data());
        });
        TExportFactory::WriteHtml(p, 0, encoder);
        encoder.finish();
    }
    state.counters["file_MB"] = double(bytes) / 1e6;
}

// The whole page as one string, as the desktop's source view gets it.
void BM_ExportText(benchmark::State& state)
{
    const OrderFormProject& p = project(int(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QString page = TExportFactory::GetHtml(p, 0);
        bytes = page.size() * qsizetype(sizeof(QChar));
        benchmark::DoNotOptimize(page.constData());
    }
    state.counters["page_MB"] = double(bytes) / 1e6;
}

// One copy of as many bytes as the finished page of that size holds.
void BM_MemcpyPage(benchmark::State& state)
{
    const qsizetype bytes =
        TExportFactory::GetHtml(project(int(state.range(0))), 0).size() * qsizetype(sizeof(QChar));
    std::vector<char> source(size_t(bytes), 'x');
    std::vector<char> target(static_cast<size_t>(bytes));
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), size_t(bytes));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Export)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ExportText)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MemcpyPage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

class ExportReporter : public RatioReporter
{
public:
    void print() const
    {
        std::printf("\nratios (goal: doubling at most 2.2x, export within 40x of one memcpy of "
                    "the page's text)\n");
        for (const char* benchmark : {"BM_Export", "BM_ExportText"}) {
            for (int scale : {1, 2})
                std::printf("size %d: %s / memcpy of the page = %.1f (CPU time %.1f)\n", scale,
                            benchmark, time(benchmark, scale) / time("BM_MemcpyPage", scale),
                            cpuTime(benchmark, scale) / cpuTime("BM_MemcpyPage", scale));
            std::printf("doubling: %s %.2fx (CPU time %.2fx)\n", benchmark,
                        time(benchmark, 2) / time(benchmark, 1),
                        cpuTime(benchmark, 2) / cpuTime(benchmark, 1));
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    // The export reads the language and the scrambling key from the
    // configuration directory; keep the user's own out of the measurement.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // "--write-project FILE [SIZE]" saves the project of that size (default 2)
    // instead, so that ordivo-export can be measured on the same data.
    if (argc >= 3 && std::strcmp(argv[1], "--write-project") == 0) {
        const int scale = argc >= 4 ? std::atoi(argv[3]) : 2;
        if (scale < 1) {
            std::fprintf(stderr, "size must be 1 or more\n");
            return 2;
        }
        SaveProject(project(scale), QString::fromLocal8Bit(argv[2]));
        TProgramSettings::FreeInstance();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    ExportReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print();
    benchmark::Shutdown();
    TProgramSettings::FreeInstance();
    return 0;
}
