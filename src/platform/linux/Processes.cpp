#include "platform/platform.h"

#include "Owners.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <csignal>
#include <optional>
#include <sys/types.h>
#include <unistd.h>

namespace Platform {

namespace {

struct ProcessState {
    char state = 0;
    quint64 started = 0;
    qint64 parent = 0;
    qint64 group = 0;
    qint64 session = 0;
};

// Reads the state letter, the parent, the process group, the session and the start time from
// /proc/<id>/stat. The command name in brackets may hold blanks and brackets itself, so the fields
// are counted from its last closing bracket.
bool ReadState(qint64 processId, ProcessState& out)
{
    if (processId <= 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    constexpr qsizetype kStartField = 19; // counted from the state letter
    if (fields.size() <= kStartField || fields[0].isEmpty())
        return false;
    bool number = false;
    out.state = fields[0][0];
    out.parent = fields[1].toLongLong();
    out.group = fields[2].toLongLong();
    out.session = fields[3].toLongLong();
    out.started = fields[kStartField].toULongLong(&number);
    return number;
}

// The inodes of the sockets that listen on the port, from the kernel's table of TCP sockets.
void ListeningSockets(const char* table, quint16 port, QSet<QByteArray>& inodes)
{
    QFile file(QString::fromLatin1(table));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray listening = "0A";
    // The first line holds the column heads, whose fourth is no state.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 10 || fields[3] != listening)
            continue;
        const QByteArray& local = fields[1];
        bool number = false;
        if (local.mid(local.lastIndexOf(':') + 1).toUInt(&number, 16) == port && number)
            inodes.insert(fields[9]);
    }
}

bool Alive(char state)
{
    return state != 'Z' && state != 'X' && state != 'x';
}

struct Running {
    ProcessHandle handle;
    ProcessState state;
};

QList<Running> AllRunning()
{
    QList<Running> all;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 id = name.toLongLong(&number);
        ProcessState state;
        if (number && ReadState(id, state) && Alive(state.state))
            all.append({{id, state.started}, state});
    }
    return all;
}

} // namespace

ProcessHandle ProcessHandleOf(qint64 processId)
{
    ProcessState state;
    if (!ReadState(processId, state) || !Alive(state.state))
        return {};
    return {processId, state.started};
}

bool ProcessRunning(const ProcessHandle& process)
{
    ProcessState state;
    return ReadState(process.id, state) && Alive(state.state) && state.started == process.started;
}

bool ProcessListens(const ProcessHandle& process, quint16 port)
{
    QSet<QByteArray> inodes;
    ListeningSockets("/proc/net/tcp", port, inodes);
    ListeningSockets("/proc/net/tcp6", port, inodes);
    if (inodes.isEmpty() || !ProcessRunning(process))
        return false;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(process.id);
    for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64];
        const ssize_t size
            = readlink(QFile::encodeName(fds + QLatin1Char('/') + fd).constData(), target, sizeof target);
        const QByteArray link(target, size > 0 ? size : 0);
        if (link.startsWith("socket:[") && inodes.contains(link.mid(8, link.size() - 9)))
            return true;
    }
    return false;
}

QList<ProcessHandle> ProcessFamily(const ProcessHandle& process)
{
    ProcessState head;
    if (!ReadState(process.id, head) || !Alive(head.state) || head.started != process.started)
        return {};
    // A process started in a session of its own (as a detached child is) shares its group only with
    // what it started; another group may hold strangers, this program among them. Only the top of
    // the session takes in the group: below it are its own children.
    ProcessState parent;
    const bool top = !ReadState(head.parent, parent) || parent.session != head.session;
    const bool ownGroup = top && head.group > 1 && head.group == head.session && head.session != getsid(0);
    const QList<Running> all = AllRunning();
    QList<ProcessHandle> family{process};
    QSet<qint64> members{process.id};
    for (qsizetype found = 0; found < family.size(); ++found) {
        for (const Running& other : all) {
            const bool child = other.state.parent == family[found].id;
            const bool grouped = found == 0 && ownGroup && other.state.group == head.group;
            if ((child || grouped) && !members.contains(other.handle.id)) {
                members.insert(other.handle.id);
                family.append(other.handle);
            }
        }
    }
    return family;
}

namespace {

QString ProcessImage(qint64 processId)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(processId)).symLinkTarget();
}

QStringList ProcessArguments(qint64 processId)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(processId));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray content = file.readAll();
    if (content.endsWith('\0'))
        content.chop(1);
    QStringList arguments;
    if (content.isEmpty())
        return arguments;
    for (const QByteArray& argument : content.split('\0'))
        arguments.append(QFile::decodeName(argument));
    return arguments;
}

// The user who runs the process (its real user id), from /proc/<id>/status; none when unreadable.
std::optional<uid_t> ProcessUser(qint64 processId)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        bool number = false;
        const uint user = line.mid(4).simplified().split(' ').value(0).toUInt(&number);
        return number ? std::optional<uid_t>(user) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

bool ListProcesses(QList<ProcessEntry>& processes)
{
    processes.clear();
    if (!QFileInfo(QStringLiteral("/proc/self")).exists())
        return false;
    const uid_t self = getuid();
    for (const Running& running : AllRunning()) {
        const qint64 id = running.handle.id;
        const std::optional<uid_t> user = ProcessUser(id);
        if (!user || CountedUser(id, *user) != self)
            continue;
        processes.append({running.handle, ProcessImage(id), ProcessArguments(id)});
    }
    return true;
}

bool EndProcess(const ProcessHandle& process, bool atOnce)
{
    if (!ProcessRunning(process))
        return false;
    return kill(static_cast<pid_t>(process.id), atOnce ? SIGKILL : SIGTERM) == 0;
}

} // namespace Platform
