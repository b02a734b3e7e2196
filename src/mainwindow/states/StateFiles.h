#pragma once

// The saved-state files of FS-UAE's "Save States" folder as pure rules over paths: a game's folder
// (its safe name, "np_" in front for network play), the slot files, the saved disk changes, the
// backups with their counters, the name an uploaded state is stored under, and the checks on what a
// server names. Names from outside never lead out of the game's own folder: a folder whose name is
// empty, "." or ".." is none. "None" is the empty string. No state; any thread.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace StateFiles {

// The most bytes a saved state has, downloaded or uploaded.
inline constexpr qint64 kMostState = qint64(128) << 20;
// The slots the menu offers and a start fetches (each once).
inline constexpr int kFirstSlot = 1;
inline constexpr int kLastSlot = 9;

// The game's folder in the root: "np_" for network play, then the hardened safe name of the base;
// none without a root or when the name names no folder of its own.
QString Folder(const QString& root, const QString& base, bool online);

// "Saved State <slot>.uss".
QString SlotName(qint64 slot);
// The slot file in the folder; none without a folder.
QString SlotFile(const QString& folder, qint64 slot);

// The files directly in the folder whose names end ".sdf" in any letter case, in listing order.
QStringList DiskChanges(const QString& folder);

// A backup's name: the file name without a final ".uss", " (", the stamp, ")", the counter after a
// blank from 2 on, and ".uss".
QString BackupName(const QString& fileName, const QString& stamp, int counter);
// Copies the file into "Backups" beside it under the first free backup name (a name a link holds,
// even a dangling one, is taken); false on any failure, and for a file larger than a state may be, with
// why in `failure` when given.
bool Backup(const QString& file, QString* failure = nullptr);

// A slot whose backup failed, and why.
struct FailedBackup {
    qint64 slot = 0;
    QString why;
    bool operator==(const FailedBackup&) const = default;
};

// The slots of a folder as `BackUpSlots` found them: backed up now, or whose backup failed.
struct SlotBackups {
    QList<qint64> made;
    QList<FailedBackup> failed;
};
// Backs up each slot file of the folder that has no byte-identical copy among its backups, so that
// whatever overwrites a slot later can be undone. Only regular files count: a link at a slot's or a
// backup's name is never followed. Reads each slot and its backups of the same size; slow for large
// states, so away from the window's thread.
SlotBackups BackUpSlots(const QString& folder);

// The name a hosted state is uploaded under: the base, the local date and time in SQL form, "_", the
// slot, "_", the random number as eight lower-case hexadecimal digits, ".uss".
QString UploadName(const QString& base, const QDateTime& when, qint64 slot, quint32 random);

// The leading number of a value, truncated towards zero; 0 when it does not begin with one.
qint64 LeadingSlot(const QString& value);

// A stored name a server gives that may be asked for: not empty, no ".." step, no leading "/" or
// "\", no control character.
bool StoredNameSafe(const QString& name);

} // namespace StateFiles
