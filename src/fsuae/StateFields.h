#pragma once

// The fields of one chunk's data, read in order as FS-UAE's restorers read them (big-endian numbers,
// strings up to a zero byte), with some of them replaced. A read past the data marks the reading failed
// and gives zero, so a count read from the data never runs a loop past its end.

#include <QByteArray>
#include <QList>

namespace FSUAE {

class StateFields {
public:
    explicit StateFields(QByteArray data);

    quint8 U8() { return quint8(Take(1)); }
    quint16 U16() { return quint16(Take(2)); }
    quint32 U32() { return quint32(Take(4)); }
    quint64 U64() { return Take(8); }
    // The bytes before the next zero byte, which is passed.
    QByteArray String();
    void Skip(qint64 bytes);

    // True while every read so far lay inside the data.
    bool Ok() const { return ok; }
    qsizetype At() const { return at; }

    // Puts `bytes` in place of what was read from `from` up to here.
    void Replace(qsizetype from, const QByteArray& bytes);
    // Puts a string, with its zero byte, in place of what was read from `from` up to here.
    void ReplaceString(qsizetype from, const QByteArray& text) { Replace(from, text + '\0'); }

    bool Changed() const { return !edits.isEmpty(); }
    // The data with every replacement made.
    QByteArray Edited() const;

private:
    quint64 Take(int bytes);

    struct Edit {
        qsizetype from;
        qsizetype to;
        QByteArray bytes;
    };
    QByteArray data;
    qsizetype at = 0;
    bool ok = true;
    QList<Edit> edits;
};

} // namespace FSUAE
