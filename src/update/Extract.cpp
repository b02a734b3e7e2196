/*
 * Unpacks a zip or tar package, plain or gzipped, into a destination folder in two passes over the
 * archive. The first pass looks only at the entries' headers, so a package refused there leaves
 * the destination untouched. The second opens the package anew, puts each entry through the same
 * name and type check, and counts the bytes that really come out against the same size limit. A
 * failure in the second pass leaves in place what was already unpacked. Functions that return a
 * message give an empty string for success and a sentence for the person otherwise.
 */
#include "update/Extract.h"

#include "update/WholeWrite.h"

#include "core/LocalDB.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace Updater {

namespace {

// Lets the reader be freed on every early return, which also closes the package it has open.
struct ArchiveFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
using Reader = std::unique_ptr<archive, ArchiveFree>;

// 65536 bytes: the block size for reading the package and the size of the buffer that WriteFile
// copies through.
constexpr size_t kBlock = 1 << 16;

Reader Open(const QString& package)
{
    // Opened here, where a FIFO or device is refused without waiting; the archive reads that very file.
    QFile file(package);
    if (!LocalDB::OpenToRead(file))
        return nullptr;
    Reader reader(archive_read_new());
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_zip(reader.get());
    archive_read_support_format_tar(reader.get());
    archive_read_support_format_gnutar(reader.get());
    // The name from ReopenableName serves only while `file` is open. The archive opens its own
    // handle within this call, so `file` may close when the function returns.
    if (archive_read_open_filename(
            reader.get(), QFile::encodeName(Platform::ReopenableName(file)).constData(), kBlock)
        != ARCHIVE_OK)
        return nullptr;
    return reader;
}

QString EntryName(archive_entry* entry)
{
    // Null when the stored name cannot be given as UTF-8; the raw bytes are then read in the local
    // encoding. With no name at all the result is empty, which NamesOf refuses.
    const char* utf8 = archive_entry_pathname_utf8(entry);
    return utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(entry));
}

QString Refused(const QString& name, const QString& why)
{
    return QStringLiteral("The update package holds an entry that is not allowed (%1: %2).").arg(name, why);
}

QString Damaged(archive* reader)
{
    const char* said = archive_error_string(reader);
    return QStringLiteral("The update could not be unpacked (%1)")
        .arg(said ? QString::fromLocal8Bit(said).left(200) : QString());
}

// The entry's names below the destination ("." names dropped); empty with `why` set when refused.
QStringList NamesOf(const QString& path, QString& why)
{
    // A colon in second place is refused as a drive letter, so "C:x" fails, and so does a file
    // plainly named "a:b".
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\'))
        || (path.size() > 1 && path.at(1) == QLatin1Char(':'))) {
        why = QStringLiteral("not a relative path");
        return {};
    }
    QStringList names;
    // "./a//b" gives "a" and "b". A ".." refuses the whole path wherever it stands, even in
    // "a/../b", which would stay inside. `why` must come in empty, since the return tests it.
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (name == QLatin1String(".."))
            why = QStringLiteral("leads out of its folder");
        else if (name != QLatin1String("."))
            names << name;
    }
    return why.isEmpty() ? names : QStringList();
}

// Why the entry may not be unpacked; empty when it may.
QString Check(archive_entry* entry, QStringList& names)
{
    QString why;
    names = NamesOf(EntryName(entry), why);
    if (!why.isEmpty())
        return why;
    // Tested before the type, because a tar hard link can carry the type of a plain file. Without
    // links, no entry can redirect a later one out of the destination.
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry))
        return QStringLiteral("a link");
    const auto type = archive_entry_filetype(entry);
    if (type != AE_IFREG && type != AE_IFDIR)
        return QStringLiteral("not a plain file or folder");
    // A folder may have no names left: "./" is the archive's own top folder, which UnpackAll
    // passes over.
    if (names.isEmpty() && type != AE_IFDIR)
        return QStringLiteral("no name");
    // 04000 is set-user-id and 02000 set-group-id; either one refuses the entry.
    if (archive_entry_perm(entry) & 06000)
        return QStringLiteral("set-id bits");
    return {};
}

QString CheckAll(const QString& package, const ExtractLimits& limits)
{
    Reader reader = Open(package);
    if (!reader)
        return QStringLiteral("The update could not be unpacked (not an archive)");
    archive_entry* entry = nullptr;
    int count = 0;
    qint64 total = 0;
    int result = ARCHIVE_OK;
    while ((result = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        QStringList names;
        const QString name = EntryName(entry);
        if (const QString why = Check(entry, names); !why.isEmpty())
            return Refused(name, why);
        // Folders count too, "./" included: with a limit of 2, the third header is refused
        // whatever it is.
        if (++count > limits.entries)
            return Refused(name, QStringLiteral("more than %1 entries").arg(limits.entries));
        if (names.size() > limits.depth)
            return Refused(name, QStringLiteral("more than %1 levels deep").arg(limits.depth));
        // These are the sizes the headers announce; no data is read here. WriteFile holds the real
        // data to them later.
        total += archive_entry_size(entry);
        if (archive_entry_size(entry) < 0 || total > limits.bytes)
            return Refused(name, QStringLiteral("unpacks past the size limit"));
    }
    // Only a clean end of the archive passes. Any other result ends the loop as well, a mere
    // warning included, and is reported as damage.
    return result == ARCHIVE_EOF ? QString() : Damaged(reader.get());
}

QString NoRoom(const QString& reason)
{
    return QStringLiteral("No room to unpack the update: ") + reason;
}

// Writes one file's data, stopping past its announced size or the whole limit. Unbuffered, so that
// no tail waits in a buffer for a close that would lose its failure; the file counts only once the
// disk holds all of its announced size.
QString WriteFile(archive* reader, archive_entry* entry, const QString& target, qint64& total, qint64 limit)
{
    QFile out(target);
    QString refused;
    if (!LocalDB::OpenToWrite(
            out, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered, &refused))
        return NoRoom(refused);
    const qint64 announced = archive_entry_size(entry);
    qint64 written = 0;
    std::unique_ptr<char[]> block(new char[kBlock]);
    for (;;) {
        const la_ssize_t got = archive_read_data(reader, block.get(), kBlock);
        if (got < 0)
            return Damaged(reader);
        if (got == 0)
            break;
        // Counted before the write, so a block that goes too far never reaches the disk: with 10
        // bytes announced, a block of 12 is refused whole. `total` is the caller's and runs on
        // across all files.
        written += got;
        total += got;
        if (written > announced || total > limit)
            return Refused(EntryName(entry), QStringLiteral("unpacks past the size limit"));
        if (!WriteWhole(out, block.get(), got))
            return NoRoom(out.errorString());
    }
    out.close();
    if (out.error() != QFileDevice::NoError)
        return NoRoom(out.errorString());
    // Catches data that ended early as well as a file on disk shorter than what was handed to it.
    // The size is asked of the file system again, after the close.
    if (written != announced || QFileInfo(target).size() != announced)
        return QStringLiteral("The update could not be unpacked whole (%1 holds %2 of its %3 bytes)")
            .arg(EntryName(entry))
            .arg(QFileInfo(target).size())
            .arg(announced);
    QFileDevice::Permissions permissions
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Any one execute bit in the archive makes the file executable for everyone. The result is
    // thus 0755 or 0644, and write rights for group or others are never taken over from the
    // package.
    if (archive_entry_perm(entry) & 0111)
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QFile::setPermissions(target, permissions);
    return {};
}

QString UnpackAll(const QString& package, const QString& destination, const ExtractLimits& limits)
{
    Reader reader = Open(package);
    if (!reader)
        return QStringLiteral("The update could not be unpacked (not an archive)");
    const QDir root(destination);
    archive_entry* entry = nullptr;
    qint64 total = 0;
    int result = ARCHIVE_OK;
    while ((result = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        QStringList names;
        if (const QString why = Check(entry, names); !why.isEmpty())
            return Refused(EntryName(entry), why);
        if (names.isEmpty())
            continue; // the archive's own top folder, "./"
        const QString relative = names.join(QLatin1Char('/'));
        const QString target = root.filePath(relative);
        const bool folder = archive_entry_filetype(entry) == AE_IFDIR;
        // Makes the missing parents too, so a package that lists "a/b.txt" with no entry for "a"
        // still unpacks. A folder that already exists is no failure.
        if (!root.mkpath(folder ? relative : QFileInfo(relative).path()))
            return NoRoom(QStringLiteral("could not make the folder of ") + relative);
        if (folder)
            continue;
        if (QFileInfo(target).isDir())
            return Refused(relative, QStringLiteral("a file over a folder"));
        if (const QString failed = WriteFile(reader.get(), entry, target, total, limits.bytes);
            !failed.isEmpty())
            return failed;
    }
    return result == ARCHIVE_EOF ? QString() : Damaged(reader.get());
}

} // namespace

// The order matters: nothing is written until the whole package has passed CheckAll, which alone
// applies the limits on entries and depth.
QString Extract(const QString& package, const QString& destination, const ExtractLimits& limits)
{
    if (const QString refused = CheckAll(package, limits); !refused.isEmpty())
        return refused;
    return UnpackAll(package, destination, limits);
}

} // namespace Updater
