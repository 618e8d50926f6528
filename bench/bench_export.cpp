// Export of a large project with the shipped template, at one size and at
// twice that size, against one memcpy of the finished page's bytes. Prints
// the ratios after the table.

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

void BM_Export(benchmark::State& state)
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
BENCHMARK(BM_MemcpyPage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

class ExportReporter : public RatioReporter
{
public:
    void print() const
    {
        std::printf("\nratios (goal: doubling at most 2.2x, export within 100x of one memcpy of "
                    "the page)\n");
        for (int scale : {1, 2})
            std::printf("size %d: export / memcpy of the page = %.1f\n", scale,
                        time("BM_Export", scale) / time("BM_MemcpyPage", scale));
        std::printf("doubling: export %.2fx\n", time("BM_Export", 2) / time("BM_Export", 1));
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
