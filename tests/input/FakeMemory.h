#pragma once

// Process memory made of byte arrays at chosen addresses, for the anchor search on data.

#include "input/GameMemory.h"

#include <QByteArray>
#include <QList>

#include <cstring>
#include <deque>

class FakeMemory : public Rumble::Memory {
public:
    struct Block {
        quint64 base;
        QByteArray bytes;
        bool writable = true;
    };
    std::deque<Block> blocks; // references to a block stay valid while others are added
    bool alive = true;
    int reads = 0;

    // A writable block of `size` zero bytes at `base`; its bytes are returned for filling.
    QByteArray& Add(quint64 base, qsizetype size, bool writable = true)
    {
        blocks.push_back({base, QByteArray(size, '\0'), writable});
        return blocks.back().bytes;
    }

    qint64 Read(quint64 address, char* into, qint64 size) override
    {
        ++reads;
        for (const Block& block : blocks) {
            if (address < block.base || address >= block.base + quint64(block.bytes.size()))
                continue;
            const qint64 at = qint64(address - block.base);
            const qint64 n = std::min<qint64>(size, block.bytes.size() - at);
            std::memcpy(into, block.bytes.constData() + at, size_t(n));
            return n;
        }
        return 0;
    }
    QList<Platform::MemoryRegion> Regions() override
    {
        QList<Platform::MemoryRegion> regions;
        for (const Block& block : blocks)
            regions.append({block.base, quint64(block.bytes.size()), true, block.writable});
        return regions;
    }
    bool Alive() override { return alive; }
};
