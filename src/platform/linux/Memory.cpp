#include "platform/platform.h"

#include <QFile>

#include <sys/uio.h>

namespace Platform {

namespace {

// One line of /proc/<id>/maps: "start-end perms offset dev inode [path]", addresses in hexadecimal.
bool ReadRegion(const QByteArray& line, MemoryRegion& region)
{
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 2)
        return false;
    const QList<QByteArray> range = fields[0].split('-');
    if (range.size() != 2 || fields[1].size() < 2)
        return false;
    bool startOk = false;
    bool endOk = false;
    const quint64 start = range[0].toULongLong(&startOk, 16);
    const quint64 end = range[1].toULongLong(&endOk, 16);
    if (!startOk || !endOk || end <= start)
        return false;
    region = {start, end - start, fields[1][0] == 'r', fields[1][1] == 'w'};
    return true;
}

} // namespace

QList<MemoryRegion> MemoryRegions(const ProcessHandle& process)
{
    if (!ProcessRunning(process))
        return {};
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process.id));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = maps.readAll();
    // The id may have gone to a new process while the list was read.
    if (!ProcessRunning(process))
        return {};
    QList<MemoryRegion> regions;
    for (const QByteArray& line : text.split('\n')) {
        MemoryRegion region;
        if (ReadRegion(line, region))
            regions.append(region);
    }
    return regions;
}

qint64 ReadProcessMemory(const ProcessHandle& process, quint64 address, char* into, qint64 size)
{
    if (size <= 0 || process.id <= 0 || !ProcessRunning(process))
        return 0;
    iovec local{into, size_t(size)};
    iovec remote{reinterpret_cast<void*>(address), size_t(size)};
    const ssize_t read = process_vm_readv(pid_t(process.id), &local, 1, &remote, 1, 0);
    return read > 0 ? qint64(read) : 0;
}

} // namespace Platform
