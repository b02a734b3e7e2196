#pragma once

// Files that are not regular files, put where the program expects one of the user's files, and ways
// to run code against them that cannot hang a test or harm the system.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A FIFO (named pipe) at the path; true when made. Opening it for reading waits for a writer.
bool MakeFifo(const QString& path);

// A sparse file of `size` zero bytes at the path, which takes no room on the disk; true when made.
bool MakeHugeFile(const QString& path, qint64 size);
inline constexpr qint64 kHugeFile = qint64(64) << 30;

// The bytes this process has read from files and devices so far (the system's count), to show that a
// huge file was not read.
qint64 BytesReadSoFar();

// A Unix-domain socket's file at the path; true when made.
bool MakeSocketFile(const QString& path);

// What stands at a file's name instead of a regular file.
enum class Odd { Fifo, Socket, LinkToFifo, LinkToNull, LinkToZero, Folder };

struct OddCase {
    Odd kind;
    const char* name;
};

// Makes the case's odd file in the folder under its name (a link to a FIFO leads to "<name>.fifo");
// true when made.
bool MakeOdd(const QString& folder, const OddCase& c);

// The reading end of a FIFO, held open while it stands, so that a writer would not wait for one: what
// a write that went through put in shows up here. Not open when the FIFO cannot be opened.
class FifoReader {
public:
    explicit FifoReader(const QString& fifo);
    ~FifoReader();
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    bool Open() const { return fd >= 0; }
    // True when nothing was written into the FIFO.
    bool Empty() const;

private:
    int fd;
};

// Runs `work` on a thread of its own; true when it ended within `seconds`. When it did not, the FIFOs
// named are opened for writing and closed, which ends a read stuck on one, and held open for reading,
// which ends a write stuck on one, so that the test fails instead of hanging.
bool EndsInTime(const std::function<void()>& work, const QStringList& fifos, int seconds = 10);

// Runs the body in a forked child that, when this process is the superuser, first becomes an ordinary
// user (nobody), so that a write that wrongly goes through a link to /dev/null cannot replace the
// system's file. The body makes its own files (in a temporary folder of its own). The body's answer,
// or none when the child did not end normally.
std::optional<bool> RunUnprivileged(const std::function<bool()>& body);
