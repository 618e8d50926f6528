// The smallest Qt Widgets program that shows one empty window of the main
// window's size: the yardstick of bench_startup.

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

// Event filter on the window's native handle that acts on the first Expose event whose window is
// really exposed; m_done keeps later exposes from printing again before the loop ends.
class FirstExpose : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_done && event->type() == QEvent::Expose &&
            static_cast<QWindow*>(watched)->isExposed()) {
            m_done = true;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            // Prints monotonic nanoseconds, e.g. 12 s and 5 ns give 12000000005, then flushes so
            // the line is written before the program exits.
            std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(892, 615);
    FirstExpose watcher;
    // winId() creates the native window now, so windowHandle() is non-null and the filter is
    // installed before show() can send the first expose.
    window.winId();
    window.windowHandle()->installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}
