#include "fsuae/StateParts.h"

#include "fsuae/StatePaths.h"

#include <limits>

namespace FSUAE {

namespace {

constexpr qsizetype kMostCopied = 255; // FS-UAE keeps only this much of a floppy's or Kickstart's path
constexpr quint32 kMostTrackBits = 0x4000 * 16; // the words of a track's buffer, 16 bits each
constexpr quint32 kIdeTable = 3 * 2; // controllers, two drives each
constexpr qint64 kSubchannel = 4 + 12; // a CD's Q subchannel

// Reads a path and puts in its place the medium of the same name, or nothing.
void PutMedium(StateFields& fields, const QStringList& media, qsizetype most)
{
    const qsizetype at = fields.At();
    const QByteArray path = MediumNamed(media, fields.String()).toUtf8();
    fields.ReplaceString(at, path.size() <= most ? path : QByteArray());
}

StateFault NoFile(StateFields& fields)
{
    const QByteArray path = fields.String();
    return fields.Ok() && !path.isEmpty() ? StateFault::Controller : StateFault::None;
}

} // namespace

StateFault RewriteFloppy(StateFields& fields, const StateMedia& media)
{
    fields.Skip(4 + 4 * 1 + 2 * 4); // drive kind, state, cylinder, ready, id count, MFM place, unused
    PutMedium(fields, media.floppies, kMostCopied);
    fields.Skip(2 * 2); // the times the drive takes to get ready
    return StateFault::None;
}

StateFault RewriteKickstart(StateFields& fields, const StateMedia& media)
{
    fields.Skip(5 * 4); // start, size, kind, version, CRC
    fields.String(); // the ROM's name, only logged
    PutMedium(fields, media.kickstarts, kMostCopied);
    return StateFault::None;
}

StateFault RewriteCd(StateFields& fields, const StateMedia& media)
{
    const quint32 flags = fields.U32();
    PutMedium(fields, media.cdroms, std::numeric_limits<qsizetype>::max());
    fields.Skip(2 * 4); // the image's kind, unused
    if (flags & 8)
        fields.Skip(4 + kSubchannel + 4); // what was playing
    return StateFault::None;
}

StateFault CheckTrack(StateFields& fields)
{
    const quint32 kind = fields.U32();
    if (kind == 0)
        return StateFault::None;
    fields.Skip(2);
    const quint32 bits = fields.U32();
    if (bits > kMostTrackBits)
        return StateFault::Damaged;
    fields.Skip(2 + 4 + 4);
    fields.Skip(qint64((bits + 15) / 16) * (kind & 2 ? 4 : 2) + 2);
    return StateFault::None;
}

StateFault RewriteIde(StateFields& fields, const StateMedia& media)
{
    const quint32 unit = fields.U32();
    if (fields.Ok() && unit >= kIdeTable)
        return StateFault::Unit;
    fields.Skip(8); // the image's size
    const qsizetype at = fields.At();
    const QByteArray path = fields.String();
    if (!fields.Ok() || path.isEmpty())
        return StateFault::None;
    QStringList images;
    for (const StateMedia::Drive& drive : media.hardDrives) {
        if (drive.image)
            images.append(drive.path);
    }
    const QByteArray ours = MediumNamed(images, path).toUtf8();
    if (ours.isEmpty())
        return StateFault::Controller;
    fields.ReplaceString(at, ours);
    return StateFault::None;
}

StateFault CheckActionReplay(StateFields& fields)
{
    fields.Skip(1);
    if (fields.U8() == 0) // no model: FS-UAE reads no further
        return StateFault::None;
    fields.Skip(4);
    return NoFile(fields);
}

StateFault CheckHrtmon(StateFields& fields)
{
    fields.Skip(1 + 1 + 4);
    return NoFile(fields);
}

} // namespace FSUAE
