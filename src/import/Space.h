#pragma once

// Whether the targets here have room for what the copy puts there.

#include <QList>
#include <QString>

#include <functional>

namespace Import {

struct Destination {
    QString folder; // where an item goes here (it need not exist yet)
    qint64 bytes = 0; // what goes there
};

// The free bytes of the disk that holds the folder or its nearest existing parent; -1 when unknown.
using FreeSpace = std::function<qint64(const QString& folder)>;
qint64 FreeBytes(const QString& folder);

// Why the copy cannot start: the first disk whose free space is less than what goes onto it, with both
// sizes; empty when every disk has room (or its free space is unknown).
QString SpaceShortfall(const QList<Destination>& destinations, const FreeSpace& free = FreeBytes);

} // namespace Import
