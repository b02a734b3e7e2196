#pragma once

// The census of FS-UAE's processes: which programs of the FS-UAE installation this user runs on this
// computer, found in the system's process list (not among this program's children), and their ending. A
// process belongs to a place when its program file lies there, or, for a program run by an
// interpreter, when its first or second argument does. FS-UAE's device helper never counts.
// Any thread (a pass reads the whole process list: the watch runs it away from the window's thread);
// nothing is kept between calls. The places are worked out by the caller, on the window's thread.

#include "platform/platform.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace FSUAE {

// What the census reads and ends: the system's process list unless a test puts its own in place.
class ProcessTable {
public:
    virtual ~ProcessTable() = default;
    // False when the list cannot be read.
    virtual bool List(QList<Platform::ProcessEntry>& processes) = 0;
    // Ends the process at once. False when it could not be ended.
    virtual bool End(const Platform::ProcessHandle& process) = 0;
};

// The table in force; a null table puts the system's back. A test's table must outlive every pass that
// may still read it (the watch's owner waits for its pass when it goes).
ProcessTable& Processes();
void UseProcessTableForTest(ProcessTable* table);

struct CensusCount {
    bool readable = true; // false: the process list could not be read and nothing was counted
    int count = 0; // the processes that matched (and were asked to end, with end)
    int notEnded = 0; // of those, the ones that could not be ended
};

// True when the path is the place (a program file) or lies below it (a folder). Letter case counts as
// the file system counts it; "." and ".." are resolved first.
bool LiesIn(const QString& path, const QString& place);

// The processes that lie in one of the places and whose netplay-server state ("--server" among their
// arguments, letter case ignored) equals `server`; with `end` each is ended.
CensusCount SystemProcesses(const QStringList& places, bool server, bool end);

// What one pass of the watch finds: the programs of the places that run (netplay servers aside) and,
// when any do, how many of them lie in the core's places.
struct WatchCount {
    bool readable = true; // false: the process list could not be read and nothing was counted
    int programs = 0;
    int cores = 0;
};
WatchCount CountForWatch(const QStringList& places, const QStringList& corePlaces);

// Where the FS-UAE folder's own programs run from: its `System` folder (launcher and core). Empty when
// it is not there. The system's FS-UAE is never counted: any copy of it may be another program's, and
// the one this program starts is followed as its child.
QStringList EmulatorPlaces();
// Where the FS-UAE folder's emulator core alone runs from: `System/FS-UAE`.
QStringList CorePlaces();
// Where the core of a launch runs from: `System/FS-UAE`, and the system's FS-UAE when that is the one
// in use. Only for telling the core among a launch's own processes.
QStringList LaunchedCorePlaces();

// Anything of the FS-UAE folder's programs other than a netplay server runs; its core runs. False when
// the list cannot be read.
bool EmulatorRunning();
bool EmulatorCoreRunning();

} // namespace FSUAE
