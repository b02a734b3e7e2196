// Unpacking: a good package in both formats, and hostile ones refused before anything is written.

#include "PackageMaker.h"

#include "support/FileSizeLimit.h"
#include "support/Printers.h"
#include "update/Extract.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using EntryKind = PackageEntry::Kind;

// Lists what lies below folder, at every depth, as sorted relative paths, so that a test can
// compare a whole tree with a fixed list. The length of folder plus one slash is cut from each
// path: "/tmp/x/sub/out" under "/tmp/x" becomes "sub/out". A folder given with a trailing slash
// would cost each name its first letter.
QStringList Everything(const QString& folder)
{
    QStringList found;
    // Hidden and System bring in dot files, broken links, pipes and devices, which a plain listing
    // passes over; a leftover of such a kind has to show too.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next().mid(folder.size() + 1);
    // The iterator promises no order, so the list is sorted before it is compared.
    found.sort();
    return found;
}

TEST(Extract, UnpacksFilesAndFoldersKeepingTheExecutableBit)
{
    for (const QString& ending : {QStringLiteral(".tgz"), QStringLiteral(".zip")}) {
        SCOPED_TRACE(ending.toStdString());
        QTemporaryDir dir;
        const QString package = dir.filePath(QStringLiteral("p") + ending);
        // The last entry begins with "./" and its folder FS-UAE has no entry of its own: the
        // unpacker has to drop the prefix and make the missing folder.
        ASSERT_TRUE(MakePackage(package,
            {{QStringLiteral("Pelloquin/"), {}, EntryKind::Folder, 0755, {}},
                FileEntry(QStringLiteral("Pelloquin/pelloquin"), "program", 0755),
                FileEntry(QStringLiteral("./Pelloquin/FS-UAE/readme.txt"), "text")}));
        const QString out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        EXPECT_EQ(Updater::Extract(package, out), QString());
        QFile program(out + QStringLiteral("/Pelloquin/pelloquin"));
        ASSERT_TRUE(program.open(QIODevice::ReadOnly));
        EXPECT_EQ(program.readAll(), QByteArray("program"));
        EXPECT_TRUE(program.permissions() & QFileDevice::ExeOwner);
        // The bit has to come from the entry's mode: setting it on whatever is unpacked would pass
        // the check above and fail here.
        EXPECT_FALSE(QFileInfo(out + QStringLiteral("/Pelloquin/FS-UAE/readme.txt")).permissions()
            & QFileDevice::ExeOwner);
    }
}

// One package to refuse. Cases that are not about a limit leave limits at its defaults.
struct Hostile {
    const char* name;
    QList<PackageEntry> entries;
    Updater::ExtractLimits limits;
    const char* named; // the entry the message names
};

TEST(Extract, RefusesHostilePackagesBeforeWritingAnything)
{
    // Stands before the bad entry in most cases, so an unpacker that wrote while it checked would
    // leave good.txt behind and fail the test.
    const PackageEntry good = FileEntry(QStringLiteral("Pelloquin/good.txt"), "good");
    Updater::ExtractLimits few;
    // With five files f0 to f4 and room for three, the fourth, f3, is the first one too many and
    // is the one named.
    few.entries = 3;
    Updater::ExtractLimits small;
    // good.txt takes 4 bytes and big takes 200, so the total passes 100 at big.
    small.bytes = 100;
    Updater::ExtractLimits shallow;
    // "a/b/c/d/e.txt" lies four folders down, past 3, while "Pelloquin/good.txt" stays within it.
    shallow.depth = 3;
    QList<PackageEntry> many;
    for (int i = 0; i < 5; ++i)
        many << FileEntry(QStringLiteral("Pelloquin/f%1").arg(i), "x");
    const QList<Hostile> cases = {
        {"leads out", {good, FileEntry(QStringLiteral("Pelloquin/../../evil.txt"), "evil")}, {},
            "Pelloquin/../../evil.txt"},
        {"absolute", {good, FileEntry(QStringLiteral("/tmp/evil.txt"), "evil")}, {}, "/tmp/evil.txt"},
        {"drive", {good, FileEntry(QStringLiteral("C:/evil.txt"), "evil")}, {}, "C:/evil.txt"},
        {"backslash", {good, FileEntry(QStringLiteral("Pelloquin\\evil.txt"), "evil")}, {},
            "Pelloquin\\evil.txt"},
        {"symbolic link",
            {good, {QStringLiteral("Pelloquin/link"), {}, EntryKind::SymLink, 0777, QStringLiteral("/etc")}},
            {}, "Pelloquin/link"},
        {"hard link",
            {good,
                {QStringLiteral("Pelloquin/hard"), {}, EntryKind::HardLink, 0644,
                    QStringLiteral("Pelloquin/good.txt")}},
            {}, "Pelloquin/hard"},
        {"device", {good, {QStringLiteral("Pelloquin/dev"), {}, EntryKind::Device, 0644, {}}}, {},
            "Pelloquin/dev"},
        {"pipe", {good, {QStringLiteral("Pelloquin/fifo"), {}, EntryKind::Pipe, 0644, {}}}, {},
            "Pelloquin/fifo"},
        {"set-id", {good, FileEntry(QStringLiteral("Pelloquin/suid"), "x", 04755)}, {}, "Pelloquin/suid"},
        {"too many entries", many, few, "Pelloquin/f3"},
        {"past the size limit", {good, FileEntry(QStringLiteral("Pelloquin/big"), QByteArray(200, 'b'))},
            small, "Pelloquin/big"},
        {"too deep", {good, FileEntry(QStringLiteral("a/b/c/d/e.txt"), "x")}, shallow, "a/b/c/d/e.txt"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString package = dir.filePath(QStringLiteral("p.tgz"));
        ASSERT_TRUE(MakePackage(package, c.entries));
        // The target lies two folders down so that an escape stays visible:
        // "Pelloquin/../../evil.txt" would land in "sub", which the listing of the whole temporary
        // folder below covers.
        const QString out = dir.filePath(QStringLiteral("sub/out"));
        QDir().mkpath(out);
        const QString said = Updater::Extract(package, out, c.limits);
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.named))) << said.toStdString();
        EXPECT_TRUE(Everything(out).isEmpty());
        EXPECT_EQ(Everything(dir.path()),
            QStringList({QStringLiteral("p.tgz"), QStringLiteral("sub"), QStringLiteral("sub/out")}));
    }
}

TEST(Extract, DamagedOrMissingPackageIsAMessage)
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("p.tgz"));
    ASSERT_TRUE(MakePackage(package, {FileEntry(QStringLiteral("Pelloquin/a"), QByteArray(5000, 'a'))}));
    QFile file(package);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Half of the file is cut off, so the package still begins properly and breaks off on the way.
    file.resize(file.size() / 2);
    file.close();
    EXPECT_TRUE(
        Updater::Extract(package, dir.path()).startsWith(QStringLiteral("The update could not be unpacked")));
    EXPECT_TRUE(Updater::Extract(dir.filePath(QStringLiteral("none.tgz")), dir.path())
                    .startsWith(QStringLiteral("The update could not be unpacked")));
}

// A disk that fills while a 200,000-byte file is unpacked: whether it fills in the middle of a block or
// only for the file's last bytes, the unpacking fails with the system's reason.
TEST(Extract, AFullDiskFailsWithTheSystemsReason)
{
    // A pattern that repeats after 251 bytes (0, 138, 25, ...), not one repeated byte. The product
    // is an int: the largest, 199,999 * 7919, is about 1.58 billion and fits, but content longer
    // than about 271,000 bytes would overflow it.
    QByteArray content(200'000, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char((i * 7919) % 251);
    // The full disk is played by a limit on file size, so the system's reason is EFBIG and not
    // ENOSPC.
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const QString& ending : {QStringLiteral(".tgz"), QStringLiteral(".zip")}) {
        // Room for 150,000 bytes stops the file midway; 197,000 and 199,999 leave 3,000 bytes and
        // one byte short, where an error may first show in the last write.
        for (const qint64 room : {qint64(150'000), qint64(197'000), qint64(199'999)}) {
            SCOPED_TRACE(ending.toStdString() + " " + std::to_string(room));
            QTemporaryDir dir;
            const QString package = dir.filePath(QStringLiteral("p") + ending);
            ASSERT_TRUE(MakePackage(package, {FileEntry(QStringLiteral("Pelloquin/big.bin"), content)}));
            const QString out = dir.filePath(QStringLiteral("out"));
            QDir().mkpath(out);
            QString said;
            {
                // The limit holds for the unpacking alone: the package is written before it
                // starts, and the block ends it before the result is checked.
                const FileSizeLimitScope fullDisk(room);
                said = Updater::Extract(package, out);
            }
            EXPECT_EQ(said, QStringLiteral("No room to unpack the update: ") + reason);
        }
    }
}

} // namespace
