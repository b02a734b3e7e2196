#include "support/LeakCheckAtEnd.h"

#if defined(__SANITIZE_ADDRESS__)
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include <cstdio>

namespace {

// The threads of this process besides the caller's, by id.
QStringList OtherThreads()
{
    QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    tasks.removeOne(QString::number(gettid()));
    return tasks;
}

} // namespace
#endif

void CheckLeaksAtEnd()
{
#if defined(__SANITIZE_ADDRESS__)
    // Alone in the process, the check meets no thread on its way out, whatever state it waits in, and
    // no thread can start another meanwhile. A thread leaves /proc/self/task only once it is gone whole.
    const QDeadlineTimer patience(60000);
    QStringList others = OtherThreads();
    while (!others.isEmpty() && !patience.hasExpired()) {
        QThread::msleep(5);
        others = OtherThreads();
    }
    if (!others.isEmpty())
        std::fprintf(stderr, "The leak check waited 60 s in vain for threads %s to end.\n",
            qPrintable(others.join(QLatin1Char(' '))));
    __lsan_do_leak_check();
#endif
}
