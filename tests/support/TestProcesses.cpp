/*
 * Finds processes by scanning the environments under /proc and ends them together with their
 * families. MarkThisProgram() puts a random value in this process's environment, which children
 * inherit, and Marked() searches for that value. Ending goes in two steps, a request and then
 * force, each followed by a bounded wait that polls.
 */
#include "support/TestProcesses.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <algorithm>

namespace TestProcesses {

namespace {

const char* const kMark = "PELLOQUIN_TEST_PROGRAM";
constexpr int kAskMs = 2000; // how long a process asked to end may take before it is ended at once
constexpr int kGoneMs = 5000;
constexpr int kPollMs = 10;
// A round waits at most about 2000 + 5000 ms, so ten rounds wait about 70 seconds at worst.
constexpr int kRounds = 10;

// Empty when the file cannot be read, as for a process that has ended or belongs to another user;
// such a process then matches no variable.
QByteArray ReadProcFile(qint64 id, const char* name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(id).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool AnyRunning(const QList<Platform::ProcessHandle>& processes)
{
    return std::any_of(processes.begin(), processes.end(), Platform::ProcessRunning);
}

// The processes are checked before the deadline, so an empty list succeeds at once and even a wait
// of 0 checks once.
bool AllGone(const QList<Platform::ProcessHandle>& processes, int withinMs)
{
    const QDeadlineTimer deadline(withinMs);
    while (AnyRunning(processes)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kPollMs);
    }
    return true;
}

} // namespace

void MarkThisProgram()
{
    // Overwrites a mark inherited from a parent test program, so that each program finds its own
    // children.
    qputenv(kMark, QByteArray::number(QRandomGenerator::system()->generate64(), 16));
}

QList<Platform::ProcessHandle> WithVariable(const char* name, const QByteArray& value)
{
    // Entries in environ are separated by zero bytes. With one on both sides, a search for X=1
    // matches neither X=12 nor AX=1; the bytes added around the file's content below let its first
    // and last entries match too.
    const QByteArray wanted = QByteArray(1, '\0') + name + '=' + value + '\0';
    const qint64 self = Platform::ProcessId();
    QList<Platform::ProcessHandle> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        if (!number || id == self)
            continue;
        const QByteArray environment = '\0' + ReadProcFile(id, "environ") + '\0';
        const Platform::ProcessHandle process = Platform::ProcessHandleOf(id);
        if (environment.contains(wanted) && process.id != 0)
            found.append(process);
    }
    return found;
}

// MarkThisProgram() must have run before, as the value is read back from this process's
// environment.
QList<Platform::ProcessHandle> Marked()
{
    return WithVariable(kMark, qgetenv(kMark));
}

void End(const QList<Platform::ProcessHandle>& processes)
{
    // Families are gathered before any process is asked to end, since a child whose parent has
    // gone is handed to another parent. `seen` keeps a process once when the list holds both it
    // and its parent.
    QList<Platform::ProcessHandle> all;
    QSet<qint64> seen;
    for (const Platform::ProcessHandle& process : processes) {
        for (const Platform::ProcessHandle& member : Platform::ProcessFamily(process)) {
            if (!seen.contains(member.id)) {
                seen.insert(member.id);
                all.append(member);
            }
        }
    }
    for (const Platform::ProcessHandle& process : all)
        Platform::EndProcess(process, false);
    if (AllGone(all, kAskMs))
        return;
    for (const Platform::ProcessHandle& process : all)
        Platform::EndProcess(process, true);
    AllGone(all, kGoneMs);
}

void EndWithVariable(const char* name, const QByteArray& value)
{
    // Bounded, should a process outlive being ended at once.
    for (int round = 0; round < kRounds; ++round) {
        const QList<Platform::ProcessHandle> left = WithVariable(name, value);
        if (left.isEmpty())
            return;
        // Searching again by variable also finds processes started after End() gathered its
        // families.
        End(left);
    }
}

QString Describe(const QList<Platform::ProcessHandle>& processes)
{
    QString text;
    for (const Platform::ProcessHandle& process : processes) {
        QByteArray command = ReadProcFile(process.id, "cmdline");
        // Arguments in cmdline are separated by zero bytes, so "sleep", "60" reads as "sleep 60".
        // A process that has ended leaves just its id.
        command.replace('\0', ' ');
        text += QString::number(process.id) + QLatin1Char(' ') + QString::fromLocal8Bit(command.trimmed())
            + QLatin1Char('\n');
    }
    return text;
}

} // namespace TestProcesses
