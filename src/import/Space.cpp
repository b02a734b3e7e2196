/*
 * Adds up what a copy puts on each disk and compares the sums with the free space. A target need
 * not exist yet, so its disk is found through the nearest existing folder above it.
 */
#include "import/Space.h"

#include "import/Sizes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace Import {

namespace {

QString Existing(const QString& folder)
{
    QString at = QDir::cleanPath(folder);
    while (!QFileInfo(at).isDir()) {
        const QString up = QFileInfo(at).path();
        // The root is its own parent, so the climb ends there when nothing exists.
        if (up == at)
            return {};
        at = up;
    }
    return at;
}

} // namespace

qint64 FreeBytes(const QString& folder)
{
    const QString existing = Existing(folder);
    if (existing.isEmpty())
        return -1;
    const QStorageInfo disk(existing);
    return disk.isValid() ? disk.bytesAvailable() : -1;
}

QString SpaceShortfall(const QList<Destination>& destinations, const FreeSpace& free)
{
    struct Disk {
        QString root;
        qint64 needed = 0;
        qint64 room = -1;
    };
    QList<Disk> disks;
    for (const Destination& destination : destinations) {
        const QString existing = Existing(destination.folder);
        const QString root = existing.isEmpty() ? QString() : QStorageInfo(existing).rootPath();
        auto disk = std::find_if(disks.begin(), disks.end(), [&](const Disk& d) { return d.root == root; });
        if (disk == disks.end())
            disk = disks.insert(disks.end(), {root, 0, free(destination.folder)});
        // Targets on one disk add up: two of 6 GB each fail on a disk with 10 GB free, though
        // either would fit alone. An unknown size of -1 counts as 0.
        disk->needed += qMax<qint64>(0, destination.bytes);
    }
    for (const Disk& disk : disks) {
        if (disk.room >= 0 && disk.room < disk.needed)
            return QStringLiteral(
                "There is not enough room here: the import needs %1 on %2, which has %3 free.")
                .arg(SizeText(disk.needed), QDir::toNativeSeparators(disk.root), SizeText(disk.room));
    }
    return {};
}

} // namespace Import
