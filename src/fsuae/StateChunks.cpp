#include "fsuae/StateChunks.h"

#include <QtEndian>

#include <utility>

#include <zlib.h>

namespace FSUAE {

namespace {

constexpr qsizetype kHead = 12; // name, length, flags
constexpr qsizetype kShortHead = 8; // a chunk of no data has neither flags nor padding
constexpr qsizetype kFeedBlock = 4096; // FS-UAE feeds zlib the packed data in blocks of this size
constexpr qint64 kMostPackRatio = 1032; // deflate's best ratio: a longer stated length cannot be met

const QByteArray kFirst = QByteArrayLiteral("ASF ");
const QByteArray kEnd = QByteArrayLiteral("END ");

quint32 Be32(const QByteArray& file, qsizetype at)
{
    return qFromBigEndian<quint32>(file.constData() + at);
}

void AppendBe32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

qsizetype Padding(qsizetype dataLength)
{
    return 4 - (dataLength & 3);
}

// One chunk from `at`, which moves past it; a fault when it does not fit in the file.
StateFault ReadChunk(const QByteArray& file, qsizetype& at, StateChunk& chunk)
{
    if (file.size() - at < kShortHead)
        return StateFault::Damaged;
    chunk.name = file.mid(at, 4);
    const qint64 length = Be32(file, at + 4);
    at += kShortHead;
    if (length <= kHead)
        return chunk.name == kEnd ? StateFault::None : StateFault::Damaged;
    qint64 dataLength = length - kHead;
    if (file.size() - at < 4 + dataLength + Padding(dataLength))
        return StateFault::Damaged;
    chunk.flags = Be32(file, at);
    at += 4;
    if (chunk.Packed()) {
        if (dataLength <= 4)
            return StateFault::Damaged;
        chunk.fullLength = Be32(file, at);
        at += 4;
        dataLength -= 4;
    } else {
        chunk.fullLength = quint32(dataLength);
    }
    chunk.stored = file.mid(at, dataLength);
    at += dataLength + Padding(dataLength);
    return StateFault::None;
}

// Unpacks as FS-UAE does, into a buffer of the stated length. FS-UAE reads a chunk other than memory
// in place, feeding the stream in blocks, and reads the next chunk from where its feeding stopped, so
// the blocks it feeds must hold the whole stream. A memory chunk it seeks past and unpacks until the
// memory is full, its check bytes perhaps in a block never fed: its stream is only read whole.
bool Unpack(const QByteArray& stored, quint32 fullLength, bool memory, QByteArray* data)
{
    if (fullLength == 0 || fullLength > kMostStateBytes || fullLength > stored.size() * kMostPackRatio)
        return false;
    QByteArray out(fullLength, Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = fullLength;
    const qsizetype feed = memory ? stored.size() : kFeedBlock;
    qsizetype fed = 0;
    int result = Z_OK;
    while (result == Z_OK && (stream.avail_out > 0 || memory)) {
        if (stream.avail_in == 0) {
            const qsizetype block = qMin(stored.size() - fed, feed);
            if (block == 0)
                break;
            stream.next_in = reinterpret_cast<const Bytef*>(stored.constData() + fed);
            stream.avail_in = uInt(block);
            fed += block;
        }
        result = inflate(&stream, Z_NO_FLUSH);
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END || stream.avail_out != 0 || stream.avail_in != 0 || fed != stored.size())
        return false;
    if (data)
        *data = out;
    return true;
}

// The chunks up to "END ", unpacked data unchecked.
StateFault Layout(const QByteArray& file, QList<StateChunk>& chunks)
{
    if (!file.startsWith(kFirst))
        return StateFault::NotPlain;
    qsizetype at = 0;
    for (;;) {
        StateChunk chunk;
        const StateFault fault = ReadChunk(file, at, chunk);
        if (fault != StateFault::None || chunk.name == kEnd)
            return fault;
        chunks.append(chunk);
    }
}

} // namespace

bool MemoryChunk(const QByteArray& name)
{
    static const QList<QByteArray> names
        = {"CRAM", "BRAM", "FRAM", "ZRAM", "ZCRM", "PRAM", "A3K1", "A3K2", "BORO"};
    return names.contains(name);
}

StateChunks ReadStateChunks(const QByteArray& file)
{
    StateChunks read;
    read.fault = Layout(file, read.chunks);
    qint64 unpacked = 0;
    for (const StateChunk& chunk : std::as_const(read.chunks))
        unpacked += chunk.Packed() ? chunk.fullLength : 0;
    if (read.fault == StateFault::None && unpacked > kMostUnpackedBytes)
        read.fault = StateFault::TooLarge;
    for (const StateChunk& chunk : std::as_const(read.chunks)) {
        if (read.fault == StateFault::None && chunk.Packed()
            && !Unpack(chunk.stored, chunk.fullLength, MemoryChunk(chunk.name), nullptr))
            read.fault = StateFault::BadPack;
    }
    if (read.fault != StateFault::None)
        read.chunks.clear();
    return read;
}

bool ChunkData(const StateChunk& chunk, QByteArray* data)
{
    if (!chunk.Packed()) {
        *data = chunk.stored;
        return true;
    }
    return Unpack(chunk.stored, chunk.fullLength, MemoryChunk(chunk.name), data);
}

StateChunk PlainChunk(const QByteArray& name, const QByteArray& data)
{
    StateChunk chunk;
    chunk.name = name;
    chunk.fullLength = quint32(data.size());
    chunk.stored = data;
    return chunk;
}

QByteArray WriteStateChunks(const QList<StateChunk>& chunks)
{
    QByteArray out;
    for (const StateChunk& chunk : chunks) {
        out.append(chunk.name);
        AppendBe32(out, quint32(kHead + (chunk.Packed() ? 4 : 0) + chunk.stored.size()));
        AppendBe32(out, chunk.flags);
        if (chunk.Packed())
            AppendBe32(out, chunk.fullLength);
        out.append(chunk.stored);
        out.append(Padding(chunk.stored.size()), '\0');
    }
    out.append(kEnd);
    AppendBe32(out, quint32(kShortHead));
    return out;
}

} // namespace FSUAE
