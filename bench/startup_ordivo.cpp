// Ordivo as the user starts it, ending once the main window is on screen:
// prints the monotonic clock at that moment for bench_startup.

#include "app/application.h"
#include "app/mainwindow.h"

#include <QCoreApplication>

#include <cstdio>
#include <ctime>

int main(int argc, char* argv[])
{
    return RunOrdivo(argc, argv, [](TfrmMain&) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}
