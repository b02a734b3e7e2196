#pragma once

// Where the program keeps its files, and the whole-file operations several parts share.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace SQLite {
class Database;
}

namespace LocalDB {

// The user data folder: `UserData` beside the program when it is a folder of this user's and it can be
// written, else "Pelloquin Meridian" in the user's application-data folder (a link of this user's to a
// folder of theirs taken too) when that can be written. Either is kept to this user alone (mode 700).
// Settled once per run; exists on return. Throws std::runtime_error when neither can be used.
QString DataFolder();

// Why a `UserData` folder that stands beside the program was not taken as the data folder, in words for
// the person ("Pelloquin keeps its files in ..., because ... belongs to another user."); empty when it
// was taken or none stands there.
QString DataFolderNote();

// The folder that holds the program's executable; empty when unknown.
QString PortableBase();

// `Launch` in the user data folder, created when missing; this user's private temporary folder when it
// cannot be made, and empty when neither can be had.
QString TempFolder();

// The local catalogue database (`pelloquin.sqlite` in the user data folder); need not exist.
QString LocalFile();

// The starter catalogue: `Data/pelloquin-starter.sqlite` in the resources folder, else beside the
// program or in one of the six folders above it (nearest first). Empty when there is none.
QString FindStarter();

// Every read of a file below opens regular files only (links followed to one) and never waits on what
// it finds: a FIFO, socket or device put in the place of a user's file is refused with "<name> is not a
// regular file" instead of holding the thread for good.

// Opens the file for reading. False when it cannot be, with "<name> is not a regular file" or
// "Could not read <name>" in `failure` when given.
bool OpenToRead(QFile& in, QString* failure = nullptr);

// Opens the file for writing (`mode`: WriteOnly, with Append or Truncate), making it when missing; a
// link is followed only to a regular file. False when it cannot be, with "<name> is not a regular file"
// or "Could not write <name>" in `failure` when given; nothing is written then.
bool OpenToWrite(QFile& out, QIODevice::OpenMode mode, QString* failure = nullptr);

// Every read of a whole file has a limit that fits what the file holds: a larger file is refused
// before anything is read, with "<name> was not read: it is larger than <limit>" in `failure`, so that
// a huge file in its place costs neither the memory nor the time to read it.

// The most a catalogue (the local one, the starter, a downloaded one) may hold.
constexpr qint64 kCatalogueMost = qint64(256) << 20;

// Reads a whole file of at most `most` bytes, telling a failed read from an empty file; the reason
// of a failure in `failure`.
bool ReadFile(const QString& file, QByteArray& content, qint64 most, QString* failure = nullptr);

// The whole content of a file of at most `most` bytes; empty when it cannot be read or is larger.
QByteArray ReadAll(const QString& file, qint64 most);

// The most a small file of the user's may hold: a keyboard layout, a controller mapping, a game's
// settings. Each is a few KB.
constexpr qint64 kSmallFileMost = 1024 * 1024;

// Reads such a small file whole (`ReadFile` with `kSmallFileMost`); its content is empty when refused.
bool ReadSmallFile(const QString& file, QByteArray& content, QString* failure = nullptr);

// The program's own files in the data folder (its notes, logs and records, none of them a file the
// person keeps) are taken at their very names: a link there is never followed, so nothing is read or
// written through one, and what cannot be read there is set aside, never lost.

// `ReadFile` of such a file: a link at the name is refused as "<name> is not a regular file".
bool ReadOwnFile(const QString& file, QByteArray& content, qint64 most, QString* failure = nullptr);

// Moves whatever stands at the name (a file, FIFO, device, folder or link; nothing is opened or
// followed) to a new name beside it, "<name>.unreadable", else "<name>.unreadable-2" and so on. The new
// name; empty when it could not be moved.
QString SetAside(const QString& file);

// Readies the name for one of the program's own files of at most `most` bytes: a link there is removed
// (never followed), a FIFO, socket, device or folder, or a file larger than `most`, is set aside; a
// regular file within `most` stays. False, with the reason in `failure`, when what stands there could
// not be removed or set aside.
bool MakeRoomForOwnFile(const QString& file, qint64 most, QString* failure = nullptr);

// Opens such a file for writing (`mode` as `OpenToWrite` takes it) at its very name, readied first as
// `MakeRoomForOwnFile` readies it: a link there (made since too) is never written through. False, with
// why in `failure` ("<name> is not a regular file", "Could not write <name>"); nothing is written then.
bool OpenOwnToWrite(QFile& out, QIODevice::OpenMode mode, qint64 most, QString* failure = nullptr);

// Adds the bytes at the end of such a file at its very name, made when missing; a link there is refused,
// never written through. When they cannot all be written (a full disk), the file is cut back to the
// size it had: no cut line is left for the next to run into. False, with why in `failure`, when the
// bytes were not added.
bool AppendToOwnFile(const QString& file, const QByteArray& bytes, QString* failure = nullptr);

// Writes such a file whole as `WriteAll` does, at its very name: a link there is replaced by the file,
// its target untouched, and what `MakeRoomForOwnFile` finds unfit is set aside first. Data larger than
// `most` is refused as `WriteSmallFile` refuses it.
bool WriteOwnFile(const QString& file, const QByteArray& data, qint64 most, QString* failure = nullptr);

// Replaces a file's content in one step: an interrupted or failed write (a full disk included) leaves
// the old file whole. The data goes to "<file>.pelloquin-part-<six letters>" first, a name no other
// writer makes. A link is followed to the file it names; only a regular file is replaced (or a missing
// one made): a device, FIFO, socket or folder there, a link to /dev/null included, is refused ("it is
// not a regular file") and left as it is. A file made anew is the person's alone (mode 600); one that
// stood there keeps its rights. False on failure, with the reason in `failure` when given.
bool WriteAll(const QString& file, const QByteArray& data, QString* failure = nullptr);

// Whole-file writing of a small file (see `ReadSmallFile`): content larger than `kSmallFileMost` is
// refused ("it would be larger than 1 MB, ...") and the old file kept, so that a file this program
// saves can always be read back.
bool WriteSmallFile(const QString& file, const QByteArray& data, QString* failure = nullptr);

// False, with "it is not a regular file" in `failure`, when the name leads (links followed) to
// something other than a regular file; true when it leads to nothing or to a regular file. For writers
// that put a new file in the place of the old one.
bool Replaceable(const QString& file, QString* failure = nullptr);

// Removes what whole-file writes of the program's own files in the data folder left behind when they
// were cut short (their marked temporary files); nothing else. Run at start, once this copy holds the
// single-instance lock.
void RemoveStaleWrites();
// The same for the files of the folder whose names match the patterns ("pref-*.txt").
void RemoveStaleWrites(const QString& folder, const QStringList& names);

// Copies a whole file of at most `most` bytes over another, in one step and in pieces; a failed or
// refused copy leaves the destination as it was.
bool CopyFile(const QString& source, const QString& destination, qint64 most, QString* failure = nullptr);

// MD5 of the content of a file of at most `most` bytes, read in pieces, as 32 lower-case hexadecimal
// digits; empty when it cannot be read or is larger.
QString FileMD5(const QString& file, qint64 most, QString* failure = nullptr);

// True when the file is an SQLite database whose `configs` table has rows.
bool IsValidDatabase(const QString& file);

// The database's build time (`local_info` row `built_at_utc`); empty on any failure.
QString BuiltAt(const QString& file);

// Why the files SQLite keeps beside a database ("-journal", "-wal", "-shm") keep it from being opened:
// "<name> is not a regular file" for the first that is a link, FIFO, socket, device or folder (SQLite
// would write its pages through a link); empty when each is a regular file or missing.
QString SideFileProblem(const QString& file);

// Opens an SQLite database file with SQLite's open flags, only when it is a regular file or missing
// (links followed) and its side files pass `SideFileProblem`: no FIFO, socket or device is waited on or
// written, and SQLite's own later openings keep to the same rule. Throws SQLite::Exception with
// "<name> is not a regular file", or SQLite's own failure.
std::unique_ptr<SQLite::Database> OpenDatabase(const QString& file, int flags);

// Brings the local catalogue up to date from the starter copy and opens it read-only; null when no
// local catalogue can be opened, with the reason in `failure` when there is one. A refused side file
// leaves the local catalogue as it is: nothing is copied over it. A starter that could not be copied
// (a full disk) leaves it as it was too, and "The starter game list could not be copied: <reason>"
// goes into `notCopied`.
std::unique_ptr<SQLite::Database> Open(QString* failure = nullptr, QString* notCopied = nullptr);

// Test seams. The program folder to use in place of the executable's (forgets the settled data
// folder); and faults that make writes and reads fail part-way for the paths they accept.
void UseProgramFolderForTest(const QString& folder);
void SetWriteFaultForTest(std::function<bool(const QString& file)> fault);
void SetReadFaultForTest(std::function<bool(const QString& file)> fault);

} // namespace LocalDB
