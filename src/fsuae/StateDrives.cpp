#include "fsuae/StateDrives.h"

#include "fsuae/StatePaths.h"

namespace FSUAE {

namespace {

constexpr quint32 kDriveVersion = 2;
constexpr quint32 kDriveTable = 30; // FS-UAE's table of drives, indexed by the unit number unchecked
constexpr quint16 kFolder = 0;
constexpr quint16 kLastImageKind = 2; // 1 a hard file, 2 one with a disk block; CDs and host disks follow

// FS-UAE copies these names into arrays of fixed length.
constexpr qsizetype kMostName = 255;
constexpr qsizetype kMostVendor = 8;
constexpr qsizetype kMostProduct = 16;
constexpr qsizetype kMostRevision = 4;

bool ShortName(StateFields& fields, qsizetype most)
{
    return fields.String().size() <= most && fields.Ok();
}

const StateMedia::Drive* DriveNamed(const QList<StateMedia::Drive>& drives, const QByteArray& root)
{
    QStringList paths;
    for (const StateMedia::Drive& drive : drives)
        paths.append(drive.path);
    const QString path = MediumNamed(paths, root);
    return path.isEmpty() ? nullptr : &drives[paths.indexOf(path)];
}

// The locks and open files on a folder drive, each by its name inside the drive.
StateFault FolderContents(StateFields& fields)
{
    fields.Skip(5 * 4 + 3 * 8 + 2 * 4);
    const quint32 locks = fields.U32();
    for (quint32 i = 0; i < locks && fields.Ok(); ++i) {
        const quint64 lock = fields.U64();
        fields.Skip(3 * 4);
        if (fields.U32() & 4)
            fields.Skip(8);
        const QByteArray name = fields.String(); // the volume's label for the root's lock (0)
        if (fields.Ok() && lock != 0 && !InsideDrive(name))
            return StateFault::OpenName;
    }
    const quint32 files = fields.U32();
    for (quint32 i = 0; i < files && fields.Ok(); ++i) {
        fields.Skip(8 + 4 * 4 + 8);
        const QByteArray name = fields.String();
        if (fields.Ok() && !InsideDrive(name))
            return StateFault::OpenName;
        fields.Skip(2 * 8);
    }
    const quint32 notifications = fields.U32();
    for (quint32 i = 0; i < notifications && fields.Ok(); ++i) {
        fields.Skip(4);
        fields.String();
    }
    fields.Skip(qint64(fields.U32()) * 3 * 8);
    return StateFault::None;
}

// A hard file's geometry, its own read-only flag (the one FS-UAE keeps, over the drive's) and its names.
StateFault ImageContents(StateFields& fields, bool readOnly)
{
    fields.Skip(2 * 8 + 5 * 4);
    const qsizetype readOnlyAt = fields.At();
    fields.U32();
    fields.Replace(readOnlyAt, QByteArray(3, '\0') + char(readOnly));
    fields.Skip(4 * 4);
    const bool named = ShortName(fields, kMostVendor) && ShortName(fields, kMostProduct)
        && ShortName(fields, kMostRevision) && ShortName(fields, kMostName);
    return named ? StateFault::None : StateFault::Damaged;
}

} // namespace

StateFault RewriteDrive(StateFields& fields, const StateMedia& media)
{
    if (fields.U32() != kDriveVersion)
        return StateFault::Damaged;
    const quint32 unit = fields.U32();
    const quint16 kind = fields.U16();
    const qsizetype rootAt = fields.At();
    const QByteArray root = fields.String();
    if (!fields.Ok())
        return StateFault::Damaged;
    if (unit >= kDriveTable)
        return StateFault::Unit;
    const StateMedia::Drive* drive = DriveNamed(media.hardDrives, root);
    if (!drive || kind > kLastImageKind)
        return StateFault::Drive;
    fields.ReplaceString(rootAt, drive->path.toUtf8());
    if (!ShortName(fields, kMostName) || !ShortName(fields, kMostName))
        return StateFault::Damaged;
    const qsizetype fileSystemAt = fields.At();
    const QByteArray fileSystem = fields.String();
    if (!fileSystem.isEmpty()) {
        const QString path = MediumNamed(media.fileSystems, fileSystem);
        if (path.isEmpty())
            return StateFault::FileSystem;
        fields.ReplaceString(fileSystemAt, path.toUtf8());
    }
    fields.U8(); // boot priority
    const qsizetype readOnlyAt = fields.At();
    fields.U8();
    fields.Replace(readOnlyAt, QByteArray(1, char(drive->readOnly)));
    fields.Skip(2 * 4);
    if (kind == kFolder)
        return FolderContents(fields);
    return ImageContents(fields, drive->readOnly);
}

} // namespace FSUAE
