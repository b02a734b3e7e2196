#include "support/LeakCheckAtEnd.h"

#if defined(__SANITIZE_ADDRESS__)
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Qt Network's proxy look-up thread waits on a semaphore until Qt's globals are destroyed after main:
// it never ends before the check and never wakes during it.
bool ParkedUntilExit(const QString& task)
{
    QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
    return name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "QLibProxyWrappe";
}

// The threads of this process besides the caller's and those parked until exit, by id.
QStringList OtherThreads()
{
    QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    tasks.removeOne(QString::number(gettid()));
    tasks.removeIf(ParkedUntilExit);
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
