// Speed of the game rumble's search for the emulated Amiga's memory: four find patterns over 256 MiB
// of writable regions that hold none of them, so that every block is read and searched (the goal:
// under 250 ms).

#include "input/GameMemory.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QRandomGenerator>

#include <cstring>

namespace {

constexpr quint64 kRegion = 16 * 1024 * 1024;
constexpr int kRegions = 16; // 256 MiB
constexpr quint64 kBase = 0x7f0000000000;

class BenchMemory : public Rumble::Memory {
public:
    BenchMemory()
        : bytes(qsizetype(kRegion), '\0')
    {
        QRandomGenerator random(339);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    }
    // Every region shows the same bytes: the search reads each block afresh all the same.
    qint64 Read(quint64 address, char* into, qint64 size) override
    {
        const quint64 at = (address - kBase) % kRegion;
        const qint64 n = std::min<qint64>(size, qint64(kRegion - at));
        std::memcpy(into, bytes.constData() + at, size_t(n));
        return n;
    }
    QList<Platform::MemoryRegion> Regions() override
    {
        QList<Platform::MemoryRegion> regions;
        for (int i = 0; i < kRegions; ++i)
            regions.append({kBase + quint64(i) * (kRegion + 4096), kRegion, true, true});
        return regions;
    }
    bool Alive() override { return true; }

private:
    QByteArray bytes;
};

void PatternScan(benchmark::State& state)
{
    BenchMemory memory;
    const Rumble::Script script = Rumble::Parse({"find 1000 50454c4c4f5155494e2046414b4520414d494741",
        "find 2000 4e75 4e75 4e75 4e75 4e71 4e71", "find 3000 deadbeefcafebabe0011223344556677",
        "find 4000 414d494741205255 4d424c45", "watch 10 b change vib 50"});
    for (auto _ : state)
        benchmark::DoNotOptimize(Rumble::Scan(memory, script, [] { return false; }));
    state.SetBytesProcessed(state.iterations() * qint64(kRegion) * kRegions);
}

BENCHMARK(PatternScan)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
