/*
 * Finds the running processes whose program or script lies in given places, and counts or ends
 * them. A pass reads the process list once from the table in force, turns the places into
 * canonical paths, and then tests each process by its id, its server state and its paths. Because
 * both sides are made canonical first, a link and its target compare as the same item. The path
 * cache lives for one pass; the one thing shared between threads is the pointer to a test's table.
 */
#include "fsuae/Census.h"

#include "fsuae/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <atomic>

namespace FSUAE {

namespace {

class CensusSystemTable : public ProcessTable {
public:
    bool List(QList<Platform::ProcessEntry>& processes) override
    {
        return Platform::ListProcesses(processes);
    }
    bool End(const Platform::ProcessHandle& process) override { return Platform::EndProcess(process, true); }
};

// Atomic because a pass on another thread may read it while a test sets it. The table is not owned
// here.
std::atomic<ProcessTable*> censusTestTable = nullptr;

// Gives an empty string for an empty or relative path, which then matches no place. An existing
// item has its links resolved; for a missing one canonicalFilePath is empty, so the path is tidied
// as text alone: "/a/b/../c" becomes "/a/c".
QString CensusPath(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    const QFileInfo item(path);
    const QString canonical = item.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

bool CensusIsHelper(const QString& path)
{
    return path.contains(QLatin1String("fs-uae-device-helper"), Qt::CaseInsensitive);
}

// The program file and the first two arguments: a script's interpreter names the script there.
QStringList CensusCandidates(const Platform::ProcessEntry& process)
{
    // With fewer than two arguments, value() fills in empty strings, and those lie in no place.
    return {process.image, process.arguments.value(0), process.arguments.value(1)};
}

// A place as the census compares with it, worked out once for a whole pass: its canonical path, and
// whether it is a folder (which holds what lies below it, not itself).
struct CensusPlace {
    QString where;
    QString below; // the path with its closing slash
    bool folder = false;
};

QList<CensusPlace> CensusPlaces(const QStringList& places)
{
    QList<CensusPlace> prepared;
    for (const QString& place : places) {
        // Empty and relative places drop out here, so the result can be shorter than the input. A
        // root such as "/" already ends in a slash and must not get a second one, or nothing would
        // lie below it.
        const QString where = CensusPath(place);
        if (!where.isEmpty())
            prepared.append({where, where.endsWith(QLatin1Char('/')) ? where : where + QLatin1Char('/'),
                QFileInfo(place).isDir()});
    }
    return prepared;
}

// The item is a canonical path.
bool CensusLiesIn(const QString& item, const CensusPlace& place)
{
    if (item.isEmpty())
        return false;
    const Qt::CaseSensitivity letterCase = Platform::FileNameCase();
    if (item.compare(place.where, letterCase) == 0)
        return !place.folder;
    // The closing slash keeps neighbours apart: with the folder "/opt/System", "/opt/System/x"
    // lies in it but "/opt/System2/x" does not.
    return item.startsWith(place.below, letterCase);
}

// Processes share their programs and scripts: each path is worked out once a pass.
using CensusCanonical = QHash<QString, QString>;

bool CensusBelongs(
    const Platform::ProcessEntry& process, const QList<CensusPlace>& places, CensusCanonical& canonical)
{
    bool found = false;
    for (const QString& candidate : CensusCandidates(process)) {
        if (CensusIsHelper(candidate))
            return false;
        // The loop goes on after a match because a later candidate may still name the helper,
        // which rules the whole process out. Further path lookups are skipped.
        if (found)
            continue;
        auto known = canonical.constFind(candidate);
        if (known == canonical.constEnd())
            known = canonical.insert(candidate, CensusPath(candidate));
        const QString& item = *known;
        for (const CensusPlace& place : places)
            found = found || CensusLiesIn(item, place);
    }
    return found;
}

// Looks through all arguments for the text anywhere in them, so "--server=1" counts as well.
bool CensusIsServer(const Platform::ProcessEntry& process)
{
    for (const QString& argument : process.arguments) {
        if (argument.contains(QLatin1String("--server"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString CensusInSystem(const QString& relative)
{
    const QString folder = Folder();
    if (folder.isEmpty())
        return {};
    const QString item = folder + QStringLiteral("/System") + relative;
    return QFileInfo(item).isDir() ? item : QString();
}

QStringList CensusInFolder(const QString& folder)
{
    return folder.isEmpty() ? QStringList() : QStringList{folder};
}

// Without places the process list is not read at all. An unreadable list leaves the count at 0 and
// so answers false.
bool CensusAnyRunning(const QStringList& places)
{
    if (places.isEmpty())
        return false;
    return SystemProcesses(places, false, false).count > 0;
}

// The processes of the list, other than this one, that lie in one of the places and whose netplay-server
// state is `server`. `canonical` keeps the paths worked out for this list across calls.
QList<Platform::ProcessHandle> CensusMatches(const QList<Platform::ProcessEntry>& processes,
    const QStringList& places, bool server, CensusCanonical& canonical)
{
    QList<Platform::ProcessHandle> matches;
    const qint64 self = Platform::ProcessId();
    const QList<CensusPlace> prepared = CensusPlaces(places);
    for (const Platform::ProcessEntry& process : processes) {
        // The cheap tests come first; CensusBelongs may have to ask the file system.
        if (process.handle.id > 0 && process.handle.id != self && CensusIsServer(process) == server
            && CensusBelongs(process, prepared, canonical))
            matches.append(process.handle);
    }
    return matches;
}

} // namespace

ProcessTable& Processes()
{
    static CensusSystemTable system;
    // Read once into a local, so that the null test and the use see the same pointer even if it is
    // changed in between.
    ProcessTable* const test = censusTestTable;
    return test ? *test : system;
}

void UseProcessTableForTest(ProcessTable* table)
{
    censusTestTable = table;
}

bool LiesIn(const QString& path, const QString& place)
{
    const QList<CensusPlace> prepared = CensusPlaces({place});
    // An empty or relative place leaves the list empty, and first() needs an element.
    return !prepared.isEmpty() && CensusLiesIn(CensusPath(path), prepared.first());
}

CensusCount SystemProcesses(const QStringList& places, bool server, bool end)
{
    CensusCount result;
    QList<Platform::ProcessEntry> processes;
    // Kept for the whole pass, so that handles are ended by the same table that listed them.
    ProcessTable& table = Processes();
    if (!table.List(processes)) {
        result.readable = false;
        return result;
    }
    CensusCanonical canonical;
    for (const Platform::ProcessHandle& process : CensusMatches(processes, places, server, canonical)) {
        // Counted before the attempt to end it: three matches of which one resists give count 3
        // and notEnded 1.
        ++result.count;
        if (end && !table.End(process))
            ++result.notEnded;
    }
    return result;
}

WatchCount CountForWatch(const QStringList& places, const QStringList& corePlaces)
{
    WatchCount result;
    QList<Platform::ProcessEntry> processes;
    if (places.isEmpty())
        return result;
    if (!Processes().List(processes)) {
        result.readable = false;
        return result;
    }
    // Both counts use one list and one cache, so they describe the same moment. A core in
    // System/FS-UAE also lies below System and is in both: a launcher and its core give programs 2
    // and cores 1.
    CensusCanonical canonical;
    result.programs = static_cast<int>(CensusMatches(processes, places, false, canonical).size());
    if (result.programs > 0)
        result.cores = static_cast<int>(CensusMatches(processes, corePlaces, false, canonical).size());
    return result;
}

QStringList EmulatorPlaces()
{
    return CensusInFolder(CensusInSystem(QString()));
}

QStringList CorePlaces()
{
    return CensusInFolder(CensusInSystem(QStringLiteral("/FS-UAE")));
}

QStringList LaunchedCorePlaces()
{
    QStringList places = CorePlaces();
    const QString system = SystemEmulator();
    if (!system.isEmpty())
        places.append(system);
    return places;
}

bool EmulatorRunning()
{
    return CensusAnyRunning(EmulatorPlaces());
}

bool EmulatorCoreRunning()
{
    return CensusAnyRunning(CorePlaces());
}

} // namespace FSUAE
