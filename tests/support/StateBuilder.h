#pragma once

// Saved states made by code, laid out as FS-UAE 3.1.66 writes them (savestate.cpp save_chunk: a 4-byte
// name, a big-endian length that counts the 12-byte head, flags, the data, 1 to 4 bytes of padding;
// packed data behind its unpacked length), and a walk over the chunks of a state to read one back.

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <utility>

namespace StateBuilder {

// The fields of one chunk's data: big-endian numbers and strings ending in a zero byte.
class Fields {
public:
    Fields& U8(quint8 value) { return Number(value, 1); }
    Fields& U16(quint16 value) { return Number(value, 2); }
    Fields& U32(quint32 value) { return Number(value, 4); }
    Fields& U64(quint64 value) { return Number(value, 8); }
    Fields& Str(const QByteArray& text)
    {
        bytes.append(text).append('\0');
        return *this;
    }
    Fields& Raw(const QByteArray& more)
    {
        bytes.append(more);
        return *this;
    }
    QByteArray bytes;

private:
    Fields& Number(quint64 value, int size)
    {
        for (int i = size - 1; i >= 0; --i)
            bytes.append(char(value >> (8 * i)));
        return *this;
    }
};

inline QByteArray Be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

inline QByteArray PlainChunk(const QByteArray& name, const QByteArray& data)
{
    return name + Be32(quint32(12 + data.size())) + Be32(0) + data + QByteArray(4 - (data.size() & 3), '\0');
}

// Packed as FS-UAE packs: the unpacked length, then the zlib stream (what qCompress gives).
inline QByteArray PackedChunk(const QByteArray& name, const QByteArray& data, int level = -1)
{
    const QByteArray stream = qCompress(data, level).mid(4);
    return name + Be32(quint32(16 + stream.size())) + Be32(1) + Be32(quint32(data.size())) + stream
        + QByteArray(4 - (stream.size() & 3), '\0');
}

inline QByteArray End()
{
    return QByteArrayLiteral("END ") + Be32(8);
}

inline QByteArray Header()
{
    return PlainChunk("ASF ", Fields().U32(0).Str("UAE").Str("3.1.66").Str("").bytes);
}

// A state of the header, these chunks and the end.
inline QByteArray State(const QList<QByteArray>& chunks)
{
    QByteArray state = Header();
    for (const QByteArray& chunk : chunks)
        state.append(chunk);
    return state + End();
}

// The processor ("CPU ") as FS-UAE 3.1.66 writes it with no flags: model, flags, then the registers
// of that model, zero.
inline QByteArray CpuData(quint32 model, quint32 flags = 0)
{
    qsizetype registers = 15 * 4 + 4 + 2 + 2 + 4 + 4 + 2 + 4;
    for (const auto& [from, bytes] :
        {std::pair{68010u, 12}, {68020u, 12}, {68030u, 30}, {68040u, 28}, {68060u, 8}}) {
        if (model >= from)
            registers += bytes;
    }
    return Fields().U32(model).U32(flags).Raw(QByteArray(registers, '\0')).bytes;
}

// Slow memory ("BRAM") of 3 MB, packed: FS-UAE sizes the memory by it but gives slow memory at most a
// 2 MB bank, and unpacks all of it there.
inline QByteArray OversizedSlowMemory()
{
    QByteArray memory(3 << 20, '\0');
    for (qsizetype i = 0; i < memory.size(); i += 4)
        memory[i] = char(0xa5);
    return PackedChunk("BRAM", memory);
}

// The state with `chunk` in place of the first chunk of its name, or before "END " when it has none.
inline QByteArray WithChunk(const QByteArray& state, const QByteArray& chunk)
{
    qsizetype at = 0;
    while (state.size() - at >= 8) {
        const QByteArray name = state.mid(at, 4);
        const qsizetype length = qFromBigEndian<quint32>(state.constData() + at + 4);
        if (length <= 12 || name == "END ")
            break;
        const bool packed = qFromBigEndian<quint32>(state.constData() + at + 8) & 1;
        const qsizetype size = length + 4 - ((length - (packed ? 16 : 12)) & 3);
        if (name == chunk.left(4))
            return state.left(at) + chunk + state.mid(at + size);
        at += size;
    }
    return state.left(at) + chunk + state.mid(at);
}

inline QByteArray Floppy(const QByteArray& path)
{
    return Fields().U32(0).U8(1).U8(40).U8(1).U8(0).U32(0x1234).U32(0).Str(path).U16(0).U16(0).bytes;
}

inline QByteArray Kickstart(const QByteArray& path)
{
    return Fields()
        .U32(0xf80000)
        .U32(0x80000)
        .U32(0)
        .U32(0x220005)
        .U32(0xc4f0f55f)
        .Str("KS ROM v1.3")
        .Str(path)
        .bytes;
}

inline QByteArray Cd(const QByteArray& path)
{
    return Fields().U32(4).Str(path).U32(1).U32(0).bytes;
}

// A hard drive ("FSYS"). Kind 0 is a folder, with its locks and open files by name inside it; 1 and 2
// are hard files.
struct Drive {
    quint32 unit = 0;
    quint16 kind = 0;
    QByteArray root;
    QByteArray fileSystem;
    bool readOnly = false;
    QList<QByteArray> locks;
    QList<QByteArray> files;
};

inline QByteArray DriveData(const Drive& drive)
{
    Fields fields;
    fields.U32(2)
        .U32(drive.unit)
        .U16(drive.kind)
        .Str(drive.root)
        .Str("DH0")
        .Str("Game")
        .Str(drive.fileSystem);
    fields.U8(0).U8(drive.readOnly).U32(0x1000).U32(0xe90000);
    if (drive.kind != 0) {
        fields.U64(0x100000).U64(0).U32(100).U32(32).U32(1).U32(2).U32(512).U32(drive.readOnly).U32(0);
        return fields.U32(0).U32(0).U32(0).Str("UAE").Str("SCSI disk").Str("0.1").Str("DH0").bytes;
    }
    fields.U32(1).U32(2).U32(3).U32(4).U32(5).U64(6).U64(7).U64(8).U32(9).U32(10);
    fields.U32(quint32(drive.locks.size() + 1)).U64(0).U32(0).U32(0).U32(1).U32(2 | 4).U64(0).Str("Game");
    quint64 uniq = 1;
    for (const QByteArray& name : drive.locks)
        fields.U64(uniq++).U32(0).U32(0).U32(1).U32(4).U64(0).Str(name);
    fields.U32(quint32(drive.files.size()));
    for (const QByteArray& name : drive.files) {
        const quint64 key = uniq++;
        fields.U64(key).U32(0).U32(0).U32(0xf).U32(10).U64(uniq).Str(name).U64(0).U64(10);
    }
    fields.U32(1).U32(0x2000).Str("S/Startup-Sequence");
    return fields.U32(1).U64(1).U64(2).U64(3).bytes;
}

// The chunks of a state in order, "END " last, each with its data (unpacked).
struct Part {
    QByteArray name;
    QByteArray data;
    bool packed = false;
};

inline QList<Part> Parts(const QByteArray& state)
{
    QList<Part> parts;
    qsizetype at = 0;
    while (state.size() - at >= 8) {
        Part part{state.mid(at, 4), {}, false};
        const qsizetype length = qFromBigEndian<quint32>(state.constData() + at + 4);
        if (length <= 12) {
            parts.append(part);
            at += 8;
            continue;
        }
        part.packed = qFromBigEndian<quint32>(state.constData() + at + 8) & 1;
        const QByteArray data = state.mid(at + 12, length - 12);
        part.data = part.packed ? qUncompress(data) : data;
        parts.append(part);
        at += length + 4 - ((length - (part.packed ? 16 : 12)) & 3);
    }
    return parts;
}

// The data of the first chunk of that name.
inline QByteArray DataOf(const QByteArray& state, const QByteArray& name)
{
    for (const Part& part : Parts(state)) {
        if (part.name == name)
            return part.data;
    }
    return {};
}

} // namespace StateBuilder
