/*
 * A process-wide Notifier pointer, which starts at a StderrNotifier, carries messages to whichever
 * front end installed one; the stderr version prints a failure like a message. OneMessagePerTask
 * scopes count their nesting in a global depth, and the list of texts shown is cleared when the
 * outermost scope opens and closes. Outside any scope, messageOncePerTask passes every text on.
 */
#include "common/notifier.h"

#include <QStringList>

#include <cstdio>

void StderrNotifier::message(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void StderrNotifier::failure(const QString& text)
{
    message(text);
}

void StderrNotifier::error(const QString& errorLine, const QString& details)
{
    std::fprintf(stderr, "%s\n%s\n", errorLine.toLocal8Bit().constData(),
                 details.toLocal8Bit().constData());
}

namespace {
StderrNotifier g_stderrNotifier;
Notifier* g_notifier = &g_stderrNotifier;
int g_taskDepth = 0;
QStringList g_shownInTask;
} // namespace

Notifier& notifier()
{
    return *g_notifier;
}

void setNotifier(Notifier* n)
{
    g_notifier = n ? n : &g_stderrNotifier;
}

OneMessagePerTask::OneMessagePerTask()
{
    if (g_taskDepth++ == 0)
        g_shownInTask.clear();
}

OneMessagePerTask::~OneMessagePerTask()
{
    if (--g_taskDepth == 0)
        g_shownInTask.clear();
}

void messageOncePerTask(const QString& text)
{
    if (g_taskDepth > 0) {
        if (g_shownInTask.contains(text))
            return;
        g_shownInTask.append(text);
    }
    notifier().message(text);
}
