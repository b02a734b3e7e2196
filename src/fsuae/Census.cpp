#include "fsuae/Census.h"

#include "fsuae/Folders.h"

#include <QDir>
#include <QFileInfo>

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

ProcessTable* censusTestTable = nullptr;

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
    return {process.image, process.arguments.value(0), process.arguments.value(1)};
}

bool CensusBelongs(const Platform::ProcessEntry& process, const QStringList& places)
{
    bool found = false;
    for (const QString& candidate : CensusCandidates(process)) {
        if (CensusIsHelper(candidate))
            return false;
        for (const QString& place : places)
            found = found || LiesIn(candidate, place);
    }
    return found;
}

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

bool CensusAnyRunning(const QStringList& places)
{
    if (places.isEmpty())
        return false;
    return SystemProcesses(places, false, false).count > 0;
}

} // namespace

ProcessTable& Processes()
{
    static CensusSystemTable system;
    return censusTestTable ? *censusTestTable : system;
}

void UseProcessTableForTest(ProcessTable* table)
{
    censusTestTable = table;
}

bool LiesIn(const QString& path, const QString& place)
{
    const QString item = CensusPath(path);
    QString where = CensusPath(place);
    if (item.isEmpty() || where.isEmpty())
        return false;
    const Qt::CaseSensitivity letterCase = Platform::FileNameCase();
    if (item.compare(where, letterCase) == 0)
        return !QFileInfo(place).isDir();
    if (!where.endsWith(QLatin1Char('/')))
        where += QLatin1Char('/');
    return item.startsWith(where, letterCase);
}

CensusCount SystemProcesses(const QStringList& places, bool server, bool end)
{
    CensusCount result;
    QList<Platform::ProcessEntry> processes;
    ProcessTable& table = Processes();
    if (!table.List(processes)) {
        result.readable = false;
        return result;
    }
    const qint64 self = Platform::ProcessId();
    for (const Platform::ProcessEntry& process : processes) {
        if (process.handle.id <= 0 || process.handle.id == self || CensusIsServer(process) != server
            || !CensusBelongs(process, places))
            continue;
        ++result.count;
        if (end && !table.End(process.handle))
            ++result.notEnded;
    }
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
