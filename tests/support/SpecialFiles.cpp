/*
 * Puts FIFOs, sockets, links, folders and sparse files where a regular file is expected, and runs
 * code against them under control. MakeOdd picks the maker for a case. EndsInTime runs the work on
 * a second thread and, when it is late, uses FifoReader and short-lived writers to release it from
 * a FIFO. RunUnprivileged uses a forked child instead and gets its answer back through the exit
 * status.
 */
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

bool MakeFifo(const QString& path)
{
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool MakeHugeFile(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(size);
}

// The count covers the whole process and includes reads served from the page cache, so only the
// difference between two calls tells anything. It is -1 when the count cannot be had.
qint64 BytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

bool MakeSocketFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // The path must leave room for its ending zero, which the zeroed address supplies: with
    // Linux's 108-byte field, 107 bytes is the longest name.
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    if (sock < 0)
        return false;
    const bool bound = bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // The file that bind() made stays after the socket is closed.
    close(sock);
    return bound;
}

bool MakeOdd(const QString& folder, const OddCase& c)
{
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(c.name);
    switch (c.kind) {
    case Odd::Fifo:
        return MakeFifo(path);
    case Odd::Socket:
        return MakeSocketFile(path);
    case Odd::LinkToFifo:
        return MakeFifo(path + ".fifo") && QFile::link(path + ".fifo", path);
    case Odd::LinkToNull:
        return QFile::link(QStringLiteral("/dev/null"), path);
    case Odd::LinkToZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Odd::Folder:
        return QDir().mkdir(path);
    }
    return false;
}

// With O_NONBLOCK, opening for reading succeeds at once even when no writer is there.
FifoReader::FifoReader(const QString& fifo)
    : fd(open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
{
}

FifoReader::~FifoReader()
{
    if (fd >= 0)
        close(fd);
}

// Takes a byte out when there is one, so repeated calls drain the FIFO. No data yet, no writer and
// a failed read all count as empty.
bool FifoReader::Empty() const
{
    char byte = 0;
    return read(fd, &byte, 1) <= 0;
}

bool EndsInTime(const std::function<void()>& work, const QStringList& fifos, int seconds)
{
    struct State {
        std::mutex lock;
        std::condition_variable ended;
        bool done = false;
    };
    const auto state = std::make_shared<State>();
    std::thread worker([state, work] {
        work();
        const std::lock_guard hold(state->lock);
        state->done = true;
        state->ended.notify_all();
    });
    bool inTime = false;
    {
        std::unique_lock hold(state->lock);
        inTime = state->ended.wait_for(hold, std::chrono::seconds(seconds), [&] { return state->done; });
    }
    // A reader waiting in open() on a FIFO goes on once a writer comes, and reads its end when it goes;
    // a writer waiting in open() goes on once a reader comes, which stays and takes what it writes.
    std::vector<std::unique_ptr<FifoReader>> readers;
    for (int round = 0; !inTime && round < 100; ++round) {
        for (const QString& fifo : fifos) {
            // Without a reader this open fails at once instead of waiting, so it cannot get stuck
            // itself.
            const int writer = open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                close(writer);
            // One reader for each FIFO is enough, as it stays open through the later rounds.
            if (round == 0)
                readers.push_back(std::make_unique<FifoReader>(fifo));
        }
        for (const auto& reader : readers) {
            // Draining makes room for a writer that is blocked on a full pipe.
            while (reader->Open() && !reader->Empty()) { }
        }
        std::unique_lock hold(state->lock);
        if (state->ended.wait_for(hold, std::chrono::milliseconds(100), [&] { return state->done; }))
            break;
    }
    // The thread must be joined before it is destroyed, or the program terminates. Work that ended
    // only after being released still gives false.
    worker.join();
    return inTime;
}

std::optional<bool> RunUnprivileged(const std::function<bool()>& body)
{
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0) {
            // The order matters: setuid() comes last because it gives up the right to change the
            // groups.
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                _exit(3);
            // The superuser's temporary folder may be closed to nobody: the system's is not.
            unsetenv("TMPDIR");
        }
        // _exit: the child must not run the parent's exit handlers or flush its buffers a second time.
        _exit(body() ? 1 : 0);
    }
    int status = 0;
    // Exit status 1 means the body returned true and 0 that it returned false. Status 3, from a
    // failed change of user, and death by a signal both give no answer.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 1;
}
