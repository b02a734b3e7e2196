/*
 * Finds an anchor address in another process's memory from byte patterns and reads values relative
 * to it. Scan goes through the regions block by block; each pattern hit minus the pattern's offset
 * is a candidate, and it counts only when Usable can read all the script's watches from it.
 * AnchorHolds checks a given anchor without a scan. All reading goes through the Memory interface,
 * which SystemMemory implements for a real process.
 */
#include "input/GameMemory.h"

#include <cstring>

namespace Rumble {

namespace {

constexpr quint64 kAligned = 64 * 1024;
// Blocks overlap so that the longest pattern is found across a block boundary.
constexpr quint64 kOverlap = kMaxPattern - 1;

class SystemMemory : public Memory {
public:
    explicit SystemMemory(const Platform::ProcessHandle& process)
        : process(process)
    {
    }
    qint64 Read(quint64 address, char* into, qint64 size) override
    {
        return Platform::ReadProcessMemory(process, address, into, size);
    }
    QList<Platform::MemoryRegion> Regions() override { return Platform::MemoryRegions(process); }
    bool Alive() override { return Platform::ProcessRunning(process); }

private:
    Platform::ProcessHandle process;
};

struct Found {
    quint64 first = 0;
    quint64 aligned = 0;
};

void SearchBlock(Memory& memory, const Script& script, const char* data, qint64 read, quint64 start,
    qint64 hitsUpTo, Found& found)
{
    for (const Mark& mark : script.finds) {
        const char* from = data;
        const char* end = data + read;
        while (from < end) {
            const void* hit
                = memmem(from, size_t(end - from), mark.bytes.constData(), size_t(mark.bytes.size()));
            if (!hit)
                break;
            const qint64 at = static_cast<const char*>(hit) - data;
            // Hits that start in the overlap belong to the next block, which begins there; taking
            // them here would test them twice.
            if (at >= hitsUpTo)
                break;
            const quint64 address = start + quint64(at);
            // Zero stands for no anchor, so the address must be greater than the offset; this also
            // keeps the unsigned subtraction from wrapping.
            if (mark.offset >= 0 && address > quint64(mark.offset)) {
                const quint64 anchor = address - quint64(mark.offset);
                // Once a first anchor is known only an aligned one can still change the result,
                // which spares the reads of Usable for the rest.
                const bool wanted = !found.first || (!found.aligned && anchor % kAligned == 0);
                if (wanted && Usable(memory, script, anchor)) {
                    if (!found.first)
                        found.first = anchor;
                    if (!found.aligned && anchor % kAligned == 0)
                        found.aligned = anchor;
                }
            }
            // The search moves on by one byte, not by one pattern, so that overlapping hits are
            // found too.
            from = static_cast<const char*>(hit) + 1;
        }
    }
}

} // namespace

std::unique_ptr<Memory> ProcessMemory(const Platform::ProcessHandle& process)
{
    return std::make_unique<SystemMemory>(process);
}

QList<Platform::MemoryRegion> ScanRegions(const QList<Platform::MemoryRegion>& regions)
{
    QList<Platform::MemoryRegion> kept;
    for (const Platform::MemoryRegion& region : regions)
        if (region.readable && region.writable && region.size >= kMinRegion)
            kept.append(region);
    return kept;
}

bool ReadValue(Memory& memory, quint64 address, int size, qint64& value)
{
    unsigned char bytes[4] = {};
    if (size < 1 || size > 4 || memory.Read(address, reinterpret_cast<char*>(bytes), size) < size)
        return false;
    qint64 folded = 0;
    // The first byte is the highest: 0x01 0x02 gives 1 * 256 + 2 = 258. The result is never
    // negative.
    for (int i = 0; i < size; ++i)
        folded = folded * 256 + bytes[i];
    value = folded;
    return true;
}

bool Usable(Memory& memory, const Script& script, quint64 anchor)
{
    qint64 value = 0;
    for (const Watch& watch : script.watches)
        if (!ReadValue(memory, anchor + quint64(watch.offset), watch.size, value))
            return false;
    return true;
}

quint64 Scan(Memory& memory, const Script& script, const std::function<bool()>& giveWay)
{
    QByteArray buffer(qsizetype(kBlock + kOverlap), '\0');
    Found found;
    for (const Platform::MemoryRegion& region : ScanRegions(memory.Regions())) {
        const quint64 end = region.base + region.size;
        for (quint64 start = region.base; start < end; start += kBlock) {
            const qint64 want = qint64(std::min<quint64>(kBlock + kOverlap, end - start));
            const qint64 read = memory.Read(start, buffer.data(), want);
            if (read > 0)
                SearchBlock(memory, script, buffer.constData(), read, start, qint64(kBlock), found);
            // A false here abandons the scan with 0, even when a candidate was already found.
            if (!giveWay())
                return 0;
        }
        // An aligned anchor wins, but only once its region is done; an unaligned one waits in case
        // a later region has an aligned one.
        if (found.aligned)
            return found.aligned;
    }
    return found.first;
}

bool AnchorHolds(Memory& memory, const Script& script, quint64 anchor)
{
    QByteArray bytes;
    for (const Mark& mark : script.finds) {
        bytes.resize(mark.bytes.size());
        // One matching pattern is enough, and a short read counts as no match.
        if (memory.Read(anchor + quint64(mark.offset), bytes.data(), bytes.size()) == bytes.size()
            && bytes == mark.bytes)
            return true;
    }
    return false;
}

} // namespace Rumble
