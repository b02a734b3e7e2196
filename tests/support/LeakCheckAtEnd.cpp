#include "support/LeakCheckAtEnd.h"

#if defined(__SANITIZE_ADDRESS__)
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <sanitizer/lsan_interface.h>
#include <unistd.h>

namespace {

// Whether a thread of this process other than the caller is running or waiting to run. A thread
// that stays (a library's own, idle until the process ends) sleeps; a joined thread still on its
// way out does not.
bool AnotherThreadRuns()
{
    const QString self = QString::number(gettid());
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (task == self)
            continue;
        QFile stat(tasks.filePath(task + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // gone since the listing
        const QByteArray line = stat.readAll();
        const qsizetype state = line.lastIndexOf(')') + 2; // the field after the thread's name
        if (state >= 2 && state < line.size() && line.at(state) == 'R')
            return true;
    }
    return false;
}

} // namespace
#endif

void CheckLeaksAtEnd()
{
#if defined(__SANITIZE_ADDRESS__)
    const QDeadlineTimer patience(60000);
    while (AnotherThreadRuns() && !patience.hasExpired())
        QThread::msleep(5);
    __lsan_do_leak_check();
#endif
}
