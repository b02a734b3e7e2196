#pragma once

// The operating-system layer: every call into the host system goes through one function here.
// Each platform has its own source folder (src/platform/linux/ for this one).

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <functional>
#include <optional>

class QFile;
class QObject;
class QProcess;

namespace Platform {

// The folder that holds the running executable; empty when it cannot be told.
QString ProgramFolder();

// The folder under which per-user application data lives (XDG data home on Linux).
QString AppDataFolder();

// The system's shared temporary folder.
QString SystemTempFolder();

// A temporary folder of this user alone (mode 0700), created when missing; for files holding
// request bodies, replies and secrets. In the runtime folder (XDG_RUNTIME_DIR) when the environment
// names one, else in the system's temporary folder (TMPDIR when set). Empty when it cannot be made
// (another user's, or no folder).
QString PrivateTempFolder();
// The same where a file of that name keeps a path of at most `longest` bytes (a local socket's): in
// the runtime folder, else in the system's temporary folder, else in /tmp, the first whose path is
// short enough; only that one is made, so that every copy of the program makes the same choice.
// Empty, with why in `why`, when it cannot be had.
QString ShortPrivateTempFolder(const QString& fileName, qsizetype longest, QString* why = nullptr);

// Why the folder cannot hold this user's data: empty when it can. It is made (open to this user alone)
// when missing; it must be a real folder of this user's, and no group or other user has any right in it
// (such rights are taken away from a folder of this user's). A link at its name is refused, unless
// `throughOwnLink` and the link lies in a folder of this user's that no other user may write in.
// Otherwise the folder's name and why ("... belongs to another user", "... is not a folder").
QString OwnDataFolderProblem(const QString& folder, bool throughOwnLink = false);

// The same for a folder of this user's that others may read but never change (FS-UAE's, beside the
// program): it is never made, others' rights to write in it are taken away, and a link at its name is
// followed as `OwnDataFolderProblem` follows one with `throughOwnLink`.
QString OwnSharedFolderProblem(const QString& folder);

// Why another user could replace the item (a program to run, a file read into a configuration):
// empty when the item and every folder above it, up to the folder it was taken from (up to the root
// when a link leads out of that folder), belongs to this user or the superuser and no group or other
// user may write it. Otherwise the first that fails, with why ("... belongs to another user",
// "... may be written by other users").
QString OthersCanReplace(const QString& item, const QString& within);

// Seconds since 1970-01-01 00:00:00 UTC, with the fraction of a second.
double UnixNowSeconds();

// The computer's time zone; invalid when the system cannot tell.
QTimeZone SystemTimeZone();

// The fixed offset from UTC in seconds that the system's clock uses now, daylight saving included;
// the fallback when the time zone itself cannot be told.
int SystemUtcOffsetSeconds();

// The curl program found on the search path; empty when there is none.
QString CurlProgram();

// A child that the process starts after this call can make no file longer than `bytes`: a write past
// it fails (curl then ends with its write error).
void CapChildFileSize(QProcess& child, qint64 bytes);

// A child that the process starts after this call is not ended by writing into a pipe that nobody
// reads any more (this program's end closes its end of the child's output pipes): the write fails.
void SurviveClosedPipes(QProcess& child);

// From this call on, a write of this program past its file-size limit (ulimit -f) fails with its error
// ("File too large"), as on a full disk, instead of ending the program; programs it starts afterwards
// are not ended by theirs either.
void SurviveFileSizeLimit();

// From this call on, the system's requests to end the process (SIGTERM, SIGINT, SIGHUP) call `quit` on
// the context's thread from its event loop, so that the program ends as it ends when asked. A second
// such request calls `atOnce` on a thread of its own, whatever the others are doing, and then ends the
// process as the request does without this call; a third ends it at once. `atOnce` must be safe to run
// beside every other thread of the program, and never waits for them. Called once, with the event
// loop's thread. Nothing changes when the notice cannot be set up.
void OnEndRequest(QObject* context, std::function<void()> quit, std::function<void()> atOnce);

// True once the system has asked the process to end (see OnEndRequest); any thread may ask, so that
// a wait for a person or for a server ends instead.
bool EndRequested();

// A steady clock in microseconds since a fixed start (not the wall clock); the clock of timing marks.
double MicrosecondClock();

// The word for this operating system in file names and requests ("Linux" here).
QString OSName();

// The Linux input code of the physical key that a key event's native scan code names; -1 when the
// event carries none (a platform that gives no scan codes).
int InputKeyCode(quint32 nativeScanCode);

} // namespace Platform

namespace Platform {

// The single-instance lock of one installation, by name, taken both in this user's private folder and
// in the data folder, so that copies meet even when one cannot use the private folder. True when this
// process now holds it, or when it cannot be set up at all; false while another process holds either.
// Held until exit.
bool TakeInstanceLock(const QString& name, const QString& dataFolder);

// Asks the running copy that listens under this name to bring its main window to the front, naming
// the process id and window id that its `.instance-window` file gave. True when it agreed; else why
// not, in words for the person, in `why`.
bool AskInstanceToRaise(const QString& name, quint32 processId, qint64 windowId, QString* why = nullptr);

// Listens for such requests; the handler answers whether the ids are its own (and raises itself).
// Empty when listening, else why it cannot. The socket goes when the application object does.
QString ListenForRaiseRequests(
    const QString& name, std::function<bool(quint32 processId, qint64 windowId)> handler);

// This process's id.
quint32 ProcessId();

} // namespace Platform

namespace Platform {

// The folder levels below an emulator program's own folder that hold its build for this computer
// ("Linux", "x86-64").
QStringList ProgramPlatformLevels();

// A program's file name on this computer: the base name ("fs-uae-launcher") with the system's
// ending for programs (none here).
QString ProgramFileName(const QString& baseName);

// The program file of that name that the system installed, found on the search path; none when there
// is none there. Test seam: the folders searched in place of the search path (an empty list: none is
// found); nullopt puts the search path back.
QString SystemProgram(const QString& fileName);
void UseSystemFoldersForTest(const std::optional<QStringList>& folders);
std::optional<QStringList> SystemFoldersForTest();

// The user's desktop and pictures folders as the system names them; they need not exist.
QString DesktopFolder();
QString PicturesFolder();

// The folder FS-UAE installed by the system keeps its files in when it is given no `base_dir`, found
// as that FS-UAE finds it; it need not exist yet.
QString EmulatorHomeFolder();

// The endings of the user's hook script files, in the order they are looked for.
QStringList ScriptEndings();

// The program and its first arguments that run a script file; the script's own arguments follow.
QStringList ScriptRunner(const QString& script);

} // namespace Platform

namespace Platform {

// Whether file names on this system tell upper from lower case.
Qt::CaseSensitivity FileNameCase();

// A running process, told apart from a later process that is given the same id.
struct ProcessHandle {
    qint64 id = 0; // 0: no process
    quint64 started = 0; // when it started, in the system's own units
};

// The handle of the process with this id while it runs; a handle with id 0 when none runs.
ProcessHandle ProcessHandleOf(qint64 processId);

// True while that very process runs; one that has ended counts as ended before its exit is collected.
bool ProcessRunning(const ProcessHandle& process);

// True when that very process listens for connections on the TCP port (IPv4 or IPv6).
bool ProcessListens(const ProcessHandle& process, quint16 port);

// The process and every process that came from it and still runs: its descendants, and, when the
// process heads a session of its own (as a detached child does), the other members of its process
// group, so that a grandchild whose parent has ended is found too. The process comes first; empty
// when it no longer runs.
QList<ProcessHandle> ProcessFamily(const ProcessHandle& process);

// Asks the process to end, letting it tidy up, or ends it at once. False when that very process no
// longer runs or refuses.
bool EndProcess(const ProcessHandle& process, bool atOnce);

// A running process as the census sees it: its program file (empty when it cannot be read) and its
// arguments, the program's own name first.
struct ProcessEntry {
    ProcessHandle handle;
    QString image;
    QStringList arguments;
};

// Every running process whose real user is this process's: another user's FS-UAE is none of this
// program's. False when the process list itself cannot be read.
bool ListProcesses(QList<ProcessEntry>& processes);

} // namespace Platform

namespace Platform {

// The mark some systems put on files that came from the internet, which makes them refuse to run
// them: whether the file carries it, and its removal (the file's content stays).
bool HasDownloadMark(const QString& file);
void RemoveDownloadMark(const QString& file);

} // namespace Platform

namespace Platform {

// A stretch of another process's memory, as the system lists it.
struct MemoryRegion {
    quint64 base = 0;
    quint64 size = 0;
    bool readable = false;
    bool writable = false;
};

// The memory regions of that very process, in rising address order; empty when they cannot be read.
QList<MemoryRegion> MemoryRegions(const ProcessHandle& process);

// Copies `size` bytes at `address` of that process's memory into `into`: the number of bytes read, 0
// when the system refuses (another user's process, a locked-down system, an unmapped address).
qint64 ReadProcessMemory(const ProcessHandle& process, quint64 address, char* into, qint64 size);

// Whether the file or folder belongs to the user this process runs as.
bool OwnedByThisUser(const QString& path);

// Test seam: these files and folders (the very ones, not whatever later takes their names) and the
// processes with these ids count as another user's in `OwnedByThisUser` and `ListProcesses`, whoever
// the system says owns them, so that a test without the right to give its own files and processes to
// another user sees what such a user's would do. Empty lists mark nothing.
void CountAsAnotherUsersForTest(const QStringList& files, const QList<qint64>& processIds);

// What opening a file for reading found.
enum class FileOpening {
    Opened, // a regular file, open
    NotRegular, // a FIFO, socket, device or folder: nothing is open
    Failed, // missing, not allowed, or the system refused
};

// Opens the file (by its name) for reading when the name leads (links followed) to a regular file, and
// never waits on what it finds: a FIFO with no writer, a socket or a device is not waited on. With a
// writing mode (WriteOnly, with Append or Truncate) a name that leads to nothing is made a new file, and
// a file is cut only once it is known to be a regular one: nothing is written through a link to a
// device or FIFO.
FileOpening OpenRegularFile(QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// The same for one of the program's own files at its very name: a link there is not followed but
// refused (NotRegular), so that nothing is read or written through one. A file it makes is this user's
// alone (mode 600).
FileOpening OpenOwnFile(QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// A name by which another opening (a child's output, a library that takes only names) gets the very
// file this process holds open, whatever its own name leads to by then. Empty when the file is not open.
QString ReopenableName(const QFile& file);

// From this call on, SQLite opens only regular files (links followed to one) and folders, and never
// waits on what it finds: a database, journal or other file of its that is a FIFO, socket or device
// fails to open instead of holding the thread or taking its pages. The files it keeps beside a
// database ("-journal", "-wal", "-shm") are its own: a link at such a name fails to open too, so that
// no page is written through one. Safe to call more than once.
void GuardDatabaseFiles();

// Removes the file, link or folder at the path with everything in the folder. Folders are walked by
// their open handles, never by their names again from the top, so that a folder swapped for a link on
// the way sends the walk nowhere else: a link is removed, never followed, and another file system
// mounted inside is not entered. In a folder that others may add to (the system's temporary folder),
// only what belongs to this user is removed or entered. What cannot be removed stays, with the folders
// above it. True when nothing is left at the path.
bool RemoveTree(const QString& path);

// Picks a file to remove by its size and content (empty when it holds more than the walk reads).
using FilePick = std::function<bool(qint64 size, const QByteArray& content)>;
// Removes the regular files in the folder, and in its folders down to `levels` below it, that `doomed`
// picks; the content of those of at most `most` bytes is read for it. The walk goes by open handles as
// RemoveTree's does: links are passed over, never followed, and in a folder others may add to only
// this user's items are looked at. The number removed.
int RemoveFilesBelow(const QString& folder, int levels, qint64 most, const FilePick& doomed);

// What a walk below a folder does with an item it finds.
enum class EntryChoice {
    Keep, // left as it is, and not entered
    Enter, // a folder: walked into (anything else is kept)
    Remove, // removed with everything in it, as RemoveTree removes
};
// Chooses for an item by its path below the walked folder ("Cache/old.bin"), whether it is a folder (a
// link never is) and its size (a link's own).
using EntryPick = std::function<EntryChoice(const QString& path, bool folder, qint64 size)>;
// Walks the folder (never through a link at the path itself) and the folders `pick` enters, down to `levels`
// below it, and removes the items it picks. The walk goes by open handles as RemoveTree's does: a
// folder swapped for a link on the way is neither entered nor left through, an item is removed only
// while its name still holds what was chosen, and in a folder others may add to only this user's items
// are shown to `pick`. The number of picked items removed whole.
int RemoveEntriesBelow(const QString& folder, int levels, const EntryPick& pick);

// Writes the file's data through to the disk; false when the system refuses.
bool FlushToDisk(int fileHandle);

// Ends the process at once with the code, without the application's quit.
[[noreturn]] void EndProcessNow(int code);

} // namespace Platform
