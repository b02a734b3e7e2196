/*
 * Walks one chunk's bytes with a single cursor that goes no further once a read has failed.
 * Replacements are only noted as ranges and spliced into a copy at the end, so the offsets of
 * later fields do not shift.
 */
#include "fsuae/StateFields.h"

#include <utility>

namespace FSUAE {

StateFields::StateFields(QByteArray data)
    : data(std::move(data))
{
}

quint64 StateFields::Take(int bytes)
{
    if (!ok || data.size() - at < bytes) {
        ok = false;
        return 0;
    }
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | quint8(data[at + i]);
    at += bytes;
    return value;
}

QByteArray StateFields::String()
{
    const qsizetype end = ok ? data.indexOf('\0', at) : -1;
    if (end < 0) {
        ok = false;
        return {};
    }
    const QByteArray text = data.mid(at, end - at);
    at = end + 1;
    return text;
}

void StateFields::Skip(qint64 bytes)
{
    if (!ok || bytes < 0 || data.size() - at < bytes) {
        ok = false;
        return;
    }
    at += bytes;
}

void StateFields::Replace(qsizetype from, const QByteArray& bytes)
{
    if (ok)
        edits.append({from, at, bytes});
}

QByteArray StateFields::Edited() const
{
    QByteArray out;
    qsizetype kept = 0;
    // The edits must be noted in rising order without overlap, since each copies on from the last
    // one's end: replacing 4 to 6 of 10 bytes keeps 0 to 3 and 6 to 9.
    for (const Edit& edit : edits) {
        out.append(data.constData() + kept, edit.from - kept);
        out.append(edit.bytes);
        kept = edit.to;
    }
    out.append(data.constData() + kept, data.size() - kept);
    return out;
}

} // namespace FSUAE
