#pragma once

// The chunks of a UAE state file, read as FS-UAE 3.1.66 reads them: "ASF " first, then chunks of a
// 4-byte name, a 4-byte big-endian length that counts the 12-byte head, 4-byte flags (bit 0: the data
// is zlib-packed behind its 4-byte unpacked length) and the data with 1 to 4 bytes of padding, up to
// "END ". What follows "END " FS-UAE never reads.

#include "fsuae/StateFault.h"

#include <QByteArray>
#include <QList>

namespace FSUAE {

// The largest chunk unpacked (the largest state the program takes), and the most all packed chunks of
// a state may unpack to: more than an Amiga's memory, and bounds the time spent unpacking.
inline constexpr qint64 kMostStateBytes = qint64(128) << 20;
inline constexpr qint64 kMostUnpackedBytes = qint64(1) << 30;

struct StateChunk {
    QByteArray name; // 4 bytes
    quint32 flags = 0;
    quint32 fullLength = 0; // the data's length unpacked
    QByteArray stored; // the data as the file holds it: plain, or the zlib stream when packed

    bool Packed() const { return flags & 1; }
};

struct StateChunks {
    QList<StateChunk> chunks; // "ASF " first; "END " not kept
    StateFault fault = StateFault::None;
};

// True for a chunk of memory, which FS-UAE seeks past and later unpacks into the memory on its own
// ("CRAM", "BRAM", "BORO", ...), where it reads any other chunk in place.
bool MemoryChunk(const QByteArray& name);

// Every chunk up to "END "; every packed one is unpacked once to check it, when all of them together
// unpack to no more than the most.
StateChunks ReadStateChunks(const QByteArray& file);

// The chunk's data, unpacked when packed; false when it does not unpack as FS-UAE unpacks it.
bool ChunkData(const StateChunk& chunk, QByteArray* data);

// A chunk holding the data as it stands, unpacked.
StateChunk PlainChunk(const QByteArray& name, const QByteArray& data);

// The state file of these chunks, "END " added.
QByteArray WriteStateChunks(const QList<StateChunk>& chunks);

} // namespace FSUAE
