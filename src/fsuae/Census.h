#pragma once

// The census of FS-UAE's processes: which programs of the FS-UAE installation this user runs on this
// computer, found in the system's process list (not among this program's children), and their ending. A
// process belongs to a place when its program file lies there, or, for a program run by an
// interpreter, when its first or second argument does. FS-UAE's device helper never counts.
// User-interface thread; nothing is kept between calls.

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

// The table in force; a null table puts the system's back.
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

// Where FS-UAE runs from: the `System` folder of the FS-UAE folder (launcher and core), and the
// system's FS-UAE when that is the one in use. Empty when neither is there.
QStringList EmulatorPlaces();
// Where the emulator core alone runs from: `System/FS-UAE`, and the system's FS-UAE.
QStringList CorePlaces();

// Anything of FS-UAE other than a netplay server runs; the core runs. False when the list cannot be read.
bool EmulatorRunning();
bool EmulatorCoreRunning();

} // namespace FSUAE
