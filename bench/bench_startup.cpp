// Start-up of Ordivo against a minimal Qt Widgets program, both measured from
// the moment the process is started until its window is exposed, alternating
// the two in one run on the same display. Run it under a display, for example
//   xvfb-run -a build/bin/bench_startup [runs]

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

long long monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Milliseconds from start to the exposed window, or a negative value.
double startOnce(const QString& program, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const long long started = monotonicNow();
    process.start(program, {});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return -1;
    const long long shown = process.readAllStandardOutput().split('\n').value(0).toLongLong();
    return shown > started ? double(shown - started) / 1e6 : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("bench_startup needs a display; run it under xvfb-run -a\n", stderr);
        return 2;
    }

    // Ordivo prepares its configuration directory on the first start; the
    // runs measure later starts, with a directory of their own.
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_s, config.path());

    const QString dir = QCoreApplication::applicationDirPath();
    const QString ordivo = dir + u"/startup_ordivo"_s;
    const QString minimal = dir + u"/startup_minimal"_s;
    startOnce(ordivo, environment);
    startOnce(minimal, environment);

    std::vector<double> ordivoTimes, minimalTimes;
    for (int i = 0; i < runs; ++i) {
        const double o = startOnce(ordivo, environment);
        const double m = startOnce(minimal, environment);
        if (o < 0 || m < 0) {
            std::fputs("a start failed\n", stderr);
            return 1;
        }
        ordivoTimes.push_back(o);
        minimalTimes.push_back(m);
    }
    const double o = median(ordivoTimes);
    const double m = median(minimalTimes);
    std::printf("runs: %d (alternating)\n", runs);
    std::printf("minimal Qt window: median %.1f ms\n", m);
    std::printf("Ordivo main window with the default project: median %.1f ms\n", o);
    std::printf("ratio: %.2fx (goal: at most 1.5x)\n", o / m);
    return 0;
}
