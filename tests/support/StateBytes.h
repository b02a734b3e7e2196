#pragma once

// UAE saved states as bytes, for tests that serve, patch or load them: a state read into its chunks
// and written back as FS-UAE 3.1.66 reads it (a chunk: 4-byte name, 4-byte big-endian length counting
// the 12-byte head, 4-byte flags; flags & 1: zlib data behind a 4-byte full length; then 1 to 4 bytes
// of padding; "END " last with no flags), the big-endian fields a chunk is made of, a small state of
// the test's own, and a gzip file of a state.

#include <QByteArray>
#include <QList>
#include <QtEndian>

namespace state_bytes {

struct Chunk {
    QByteArray name;
    quint32 flags = 0;
    QByteArray body; // as stored: behind the 4-byte full length and compressed when flags & 1

    // The chunk's data, inflated.
    QByteArray Data() const
    {
        return flags & 1 ? qUncompress(body) : body; // qUncompress reads the same 4-byte length first
    }
    // The data put in plain.
    void SetData(const QByteArray& data)
    {
        flags &= ~1U;
        body = data;
    }
};

inline quint32 U32At(const QByteArray& bytes, qsizetype at)
{
    return at + 4 <= bytes.size() ? qFromBigEndian<quint32>(bytes.constData() + at) : 0;
}

// The chunks up to and with "END "; what follows is dropped.
inline QList<Chunk> Read(const QByteArray& state)
{
    QList<Chunk> chunks;
    qsizetype at = 0;
    while (at + 8 <= state.size()) {
        Chunk chunk{state.mid(at, 4), 0, {}};
        const qsizetype length = qsizetype(U32At(state, at + 4)) - 12;
        if (length <= 0) {
            chunks.append(chunk);
            at += 8;
            if (chunk.name == "END ")
                break;
            continue;
        }
        chunk.flags = U32At(state, at + 8);
        chunk.body = state.mid(at + 12, length);
        const qsizetype data = chunk.flags & 1 ? length - 4 : length;
        at += 12 + length + 4 - (data & 3);
        chunks.append(chunk);
    }
    return chunks;
}

inline QByteArray Write(const QList<Chunk>& chunks)
{
    QByteArray state;
    for (const Chunk& chunk : chunks) {
        state += chunk.name;
        if (chunk.name == "END " && chunk.body.isEmpty()) {
            state += QByteArray::fromHex("00000008");
            continue;
        }
        char head[8];
        qToBigEndian<quint32>(quint32(12 + chunk.body.size()), head);
        qToBigEndian<quint32>(chunk.flags, head + 4);
        state += QByteArray(head, 8) + chunk.body;
        const qsizetype data = chunk.flags & 1 ? chunk.body.size() - 4 : chunk.body.size();
        state += QByteArray(4 - (data & 3), '\0');
    }
    return state;
}

// The big-endian fields of a chunk's data.
inline void PutU8(QByteArray& data, quint8 value)
{
    data += char(value);
}
inline void PutU16(QByteArray& data, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    data += QByteArray(bytes, 2);
}
inline void PutU32(QByteArray& data, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    data += QByteArray(bytes, 4);
}
inline void PutU64(QByteArray& data, quint64 value)
{
    char bytes[8];
    qToBigEndian(value, bytes);
    data += QByteArray(bytes, 8);
}
inline void PutString(QByteArray& data, const QByteArray& text)
{
    data += text + '\0';
}

// A small state: the "ASF " chunk as FS-UAE writes it, a chunk whose data is the tag (the CPU's cycle
// counters, which name no path), and "END ". Different tags make different states.
inline QByteArray Small(const QByteArray& tag)
{
    QByteArray asf;
    PutU32(asf, 0);
    PutString(asf, "UAE");
    PutString(asf, "3.3.0");
    PutString(asf, ""); // the description
    return Write({{"ASF ", 0, asf}, {"CYCS", 0, tag}, {"END ", 0, {}}});
}

// The data of a floppy drive's chunk ("DSK0" to "DSK3") with the disk image's path.
inline QByteArray DiskData(const QByteArray& path)
{
    QByteArray data;
    PutU32(data, 0xffffffff); // a 3.5" double-density drive
    PutU8(data, 0x10); // the drive's state bits: its motor off, the upper side
    PutU8(data, 0); // cylinder
    PutU8(data, 0); // ready
    PutU8(data, 0); // the identity's position
    PutU32(data, 0); // the head's position on the track
    PutU32(data, 0); // the image's CRC
    PutString(data, path);
    PutU16(data, 0);
    PutU16(data, 0);
    return data;
}

// The data of a hard drive's chunk ("FSYS") for a folder drive of that unit and root, with no locks and
// the files open by name.
inline QByteArray DriveData(quint32 unit, const QByteArray& root, const QList<QByteArray>& openFiles = {})
{
    QByteArray data;
    PutU32(data, 2); // the chunk's version
    PutU32(data, unit);
    PutU16(data, 0); // a folder
    PutString(data, root);
    PutString(data, "DH0");
    PutString(data, "Game");
    PutString(data, ""); // no file system of its own
    PutU8(data, 0); // boot priority
    PutU8(data, 0); // read-write
    PutU32(data, 0);
    PutU32(data, 0);
    data += QByteArray(5 * 4 + 3 * 8 + 2 * 4, '\0'); // the Amiga's handles of the unit
    PutU32(data, 0); // locks
    PutU32(data, quint32(openFiles.size()));
    for (const QByteArray& name : openFiles) {
        PutU64(data, 1); // the key
        PutU32(data, 0); // position
        PutU32(data, 0); // mode of creation
        PutU32(data, 0xc); // read and write
        PutU32(data, 0); // size
        PutU64(data, 1); // the file's identity
        PutString(data, name);
        PutU64(data, 0);
        PutU64(data, 0);
    }
    PutU32(data, 0); // notifications
    PutU32(data, 0); // examined keys
    return data;
}

// The state with the chunk put before its "END ".
inline QByteArray WithChunk(const QByteArray& state, const QByteArray& name, const QByteArray& data)
{
    QList<Chunk> chunks = Read(state);
    chunks.insert(chunks.size() - 1, {name, 0, data});
    return Write(chunks);
}

// The data of the state's first chunk of that name; none without one.
inline QByteArray DataOf(const QByteArray& state, const QByteArray& name)
{
    for (const Chunk& chunk : Read(state))
        if (chunk.name == name)
            return chunk.Data();
    return {};
}

// The state in a gzip file, as FS-UAE's file layer opens it.
inline QByteArray Gzipped(const QByteArray& state)
{
    quint32 crc = 0xffffffff;
    for (const char byte : state) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xedb88320 : crc >> 1;
    }
    crc = ~crc;
    // qCompress: a 4-byte length, the 2-byte zlib head, the deflate stream, a 4-byte checksum.
    const QByteArray deflated = qCompress(state).mid(6).chopped(4);
    char tail[8];
    qToLittleEndian<quint32>(crc, tail);
    qToLittleEndian<quint32>(quint32(state.size()), tail + 4);
    return QByteArray::fromHex("1f8b0800000000000003") + deflated + QByteArray(tail, 8);
}

} // namespace state_bytes
