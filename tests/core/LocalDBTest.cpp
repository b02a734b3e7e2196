#include "core/LocalDB.h"
#include "platform/platform.h"
#include "support/AnotherUsers.h"
#include "support/FileModes.h"
#include "support/FileSizeLimit.h"
#include "support/PermissionCases.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/SpecialFiles.h"
#include "support/SqlFixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

namespace {

QString CatalogueSql(int configs, const QString& builtAt)
{
    QString sql = QStringLiteral("CREATE TABLE configs (config_id INTEGER PRIMARY KEY);"
                                 "CREATE TABLE local_info (info_key TEXT, info_value TEXT);");
    for (int i = 1; i <= configs; ++i)
        sql += QStringLiteral("INSERT INTO configs VALUES (%1);").arg(i);
    if (!builtAt.isNull())
        sql += QStringLiteral("INSERT INTO local_info VALUES ('built_at_utc', '%1');").arg(builtAt);
    return sql;
}

TEST(LocalDBFolders, WritableProgramFolderGetsUserData)
{
    ProgramFolder folder;
    EXPECT_EQ(LocalDB::DataFolder(), folder.File("UserData"));
    EXPECT_TRUE(QFileInfo(folder.File("UserData")).isDir());
    EXPECT_FALSE(QFileInfo::exists(folder.File("UserData/.write-test")));
    EXPECT_EQ(LocalDB::TempFolder(), folder.File("UserData/Launch"));
    EXPECT_TRUE(QFileInfo(folder.File("UserData/Launch")).isDir());
    EXPECT_EQ(LocalDB::LocalFile(), folder.File("UserData/pelloquin.sqlite"));
}

// Without its launch folder the program's temporary folder is the person's private one, never the
// system's shared one; with neither to be had it is none.
TEST(LocalDBFolders, TheTemporaryFolderIsNeverTheSharedOne)
{
    ProgramFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.File("UserData")));
    folder.Write("UserData/Launch", "a file where the folder should be");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", oldRuntime); });
    const QString own = QStringLiteral("pelloquin-%1").arg(getuid());
    folder.Write("blocked/" + own, "a file where the private folder should be");
    ASSERT_TRUE(QDir().mkpath(folder.File("runtime")));
    struct Case {
        const char* runtime;
        const char* expected; // below the program folder; none when empty
    } const cases[] = {{"runtime", "runtime/pelloquin-"}, {"blocked", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runtime);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.File(c.runtime)));
        const QString temp = LocalDB::TempFolder();
        EXPECT_NE(temp, Platform::SystemTempFolder());
        EXPECT_EQ(temp, *c.expected ? folder.File(c.expected + QString::number(getuid())) : QString());
        EXPECT_EQ(folder.Read("UserData/Launch"), QByteArray("a file where the folder should be"));
    }
}

TEST(LocalDBFolders, UnusableUserDataFallsBackToApplicationData)
{
    ProgramFolder folder;
    folder.Write("UserData", "a file where the folder should be");
    const QString expected = folder.AppData() + "/Pelloquin Meridian";
    EXPECT_EQ(LocalDB::DataFolder(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(folder.Read("UserData"), QByteArray("a file where the folder should be"));
}

TEST(LocalDBFolders, NoUsableFolderIsAFailureThatNamesBoth)
{
    ProgramFolder folder;
    folder.Write("UserData", "a file where the folder should be");
    folder.Write("appdata", "a file where the application-data folder should be");
    try {
        LocalDB::DataFolder();
        ADD_FAILURE() << "a data folder was settled";
    } catch (const std::runtime_error& failure) {
        const QString message = QString::fromUtf8(failure.what());
        EXPECT_TRUE(message.contains(folder.File("UserData"))) << failure.what();
        EXPECT_TRUE(message.contains(folder.AppData() + "/Pelloquin Meridian")) << failure.what();
    }
    // Nothing is settled: once a folder can be made, it is used.
    QFile::remove(folder.File("appdata"));
    EXPECT_EQ(LocalDB::DataFolder(), folder.AppData() + "/Pelloquin Meridian");
}

TEST(LocalDBFolders, ReadOnlyProgramFolderFallsBackToApplicationData)
{
    if (!PermissionCases::RunsHere())
        return;
    ProgramFolder folder;
    // The application data folder stands inside the test's program folder: made before it is locked.
    ASSERT_TRUE(QDir().mkpath(folder.AppData()));
    QFile::setPermissions(folder.Path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString settled = LocalDB::DataFolder();
    QFile::setPermissions(
        folder.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(settled, folder.AppData() + "/Pelloquin Meridian");
    EXPECT_FALSE(QFileInfo::exists(folder.File("UserData")));
    // An installation's usual folder, where none may be made: nothing to say.
    EXPECT_EQ(LocalDB::DataFolderNote(), QString());
}

// A `UserData` beside the program is the data folder only when it is a real folder of the person's:
// another user's, a link or a file there leaves it as it is, the per-user folder is taken and the note
// says why. One of the person's own that others may write in is kept from their writes and taken.
TEST(LocalDBFolders, AUserDataFolderThatIsNotThePersonsOwnIsPassedOverAndSaid)
{
    const QString fallbackName = "/Pelloquin Meridian";
    enum Kind { AnotherUsersFolder, LinkToOwnFolder, OpenToAll };
    struct Case {
        Kind kind;
        const char* why; // the note's reason after the folder's name; none when it is taken
    } const cases[] = {
        {AnotherUsersFolder, " belongs to another user."},
        {LinkToOwnFolder, " is not a folder."},
        {OpenToAll, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ProgramFolder folder;
        const QString portable = folder.File("UserData");
        ASSERT_TRUE(QDir().mkpath(folder.File("elsewhere")));
        if (c.kind == LinkToOwnFolder)
            ASSERT_TRUE(QFile::link(folder.File("elsewhere"), portable));
        else
            ASSERT_TRUE(QDir().mkpath(portable));
        ASSERT_TRUE(QFile::setPermissions(portable, QFileDevice::Permissions(0x7777)));
        const AnotherUsers others(c.kind == AnotherUsersFolder ? QStringList{portable} : QStringList());
        const QString settled = LocalDB::DataFolder();
        if (!c.why) {
            EXPECT_EQ(settled, portable);
            EXPECT_EQ(LocalDB::DataFolderNote(), QString());
            EXPECT_EQ(QFileInfo(portable).permissions() & (QFile::WriteGroup | QFile::WriteOther), 0);
            continue;
        }
        EXPECT_EQ(settled, folder.AppData() + fallbackName);
        EXPECT_EQ(LocalDB::DataFolderNote(),
            "Pelloquin keeps its files in " + folder.AppData() + fallbackName + ", because " + portable
                + c.why);
        EXPECT_EQ(
            QDir(folder.File("elsewhere")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    }
}

// A per-user folder that is another user's or cannot be written is no data folder either: with no
// `UserData` to be had, the start fails and names both.
TEST(LocalDBFolders, APerUserFolderThatCannotBeWrittenIsRefused)
{
    if (!PermissionCases::RunsHere())
        return;
    for (const bool anotherUsers : {true, false}) {
        SCOPED_TRACE(anotherUsers ? "another user's" : "read-only");
        ProgramFolder folder;
        folder.Write("UserData", "a file where the folder should be");
        const QString fallback = folder.AppData() + "/Pelloquin Meridian";
        ASSERT_TRUE(QDir().mkpath(fallback));
        if (!anotherUsers) {
            ASSERT_TRUE(QFile::setPermissions(fallback, QFile::ReadOwner | QFile::ExeOwner));
        }
        const AnotherUsers others(anotherUsers ? QStringList{fallback} : QStringList());
        try {
            LocalDB::DataFolder();
            ADD_FAILURE() << "a data folder was settled";
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(QString::fromUtf8(failure.what()),
                "there is no folder to keep its files in: it cannot write in " + folder.File("UserData")
                    + " or " + fallback);
        }
        QFile::setPermissions(fallback, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// The data folder is the person's alone, whichever it is: made 700, or an existing one's group and
// other rights taken away; the files written there are the person's alone too. A per-user folder that
// is the person's link (another disk, a dotfile manager) to a folder of theirs is taken through it.
TEST(LocalDBFolders, TheDataFolderAndItsFilesAreThePersonsAlone)
{
    enum Kind { PortableMade, PortableOpenToAll, PerUserBehindALink };
    for (const Kind kind : {PortableMade, PortableOpenToAll, PerUserBehindALink}) {
        SCOPED_TRACE(int(kind));
        ProgramFolder folder;
        QString expected = folder.File("UserData");
        QString real = expected;
        if (kind == PortableOpenToAll) {
            ASSERT_TRUE(QDir().mkpath(real));
            ASSERT_TRUE(SetModeOf(real, 0777));
        }
        if (kind == PerUserBehindALink) {
            folder.Write("UserData", "a file where the folder should be");
            expected = folder.AppData() + "/Pelloquin Meridian";
            real = folder.File("disk/pelloquin");
            ASSERT_TRUE(QDir().mkpath(folder.AppData()));
            ASSERT_TRUE(QDir().mkpath(real));
            ASSERT_TRUE(QFile::link(real, expected));
        }
        EXPECT_EQ(LocalDB::DataFolder(), expected);
        EXPECT_EQ(ModeOf(real), 0700u);
        QString failure;
        EXPECT_TRUE(LocalDB::WriteAll(expected + "/pelloquin-settings.ini", "password=secret\n", &failure))
            << failure.toStdString();
        EXPECT_TRUE(LocalDB::AppendToOwnFile(expected + "/crash-log.txt", "a line\n", &failure))
            << failure.toStdString();
        EXPECT_TRUE(LocalDB::WriteOwnFile(expected + "/startup-times.txt", "1\n", LocalDB::kSmallFileMost));
        for (const char* name : {"pelloquin-settings.ini", "crash-log.txt", "startup-times.txt"})
            EXPECT_EQ(ModeOf(real + "/" + name), 0600u) << name;
        EXPECT_TRUE(QFileInfo(expected).isSymLink() == (kind == PerUserBehindALink));
    }
}

TEST(LocalDBFiles, ReadWriteAndDigest)
{
    ProgramFolder folder;
    const QString file = folder.File("f.bin");
    EXPECT_TRUE(LocalDB::ReadAll(file, LocalDB::kSmallFileMost).isEmpty());
    EXPECT_EQ(LocalDB::FileMD5(file, LocalDB::kCatalogueMost), QString());
    EXPECT_EQ(LocalDB::FileMD5(QString(), LocalDB::kCatalogueMost), QString());

    ASSERT_TRUE(LocalDB::WriteAll(file, QByteArray()));
    EXPECT_EQ(
        LocalDB::FileMD5(file, LocalDB::kCatalogueMost), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    ASSERT_TRUE(LocalDB::WriteAll(file, QByteArray("abc")));
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), QByteArray("abc"));
    EXPECT_EQ(
        LocalDB::FileMD5(file, LocalDB::kCatalogueMost), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));

    ASSERT_TRUE(LocalDB::CopyFile(file, folder.File("copy.bin"), LocalDB::kSmallFileMost));
    EXPECT_EQ(folder.Read("copy.bin"), QByteArray("abc"));
    EXPECT_FALSE(LocalDB::CopyFile(folder.File("missing"), folder.File("copy.bin"), LocalDB::kSmallFileMost));
    EXPECT_EQ(folder.Read("copy.bin"), QByteArray("abc"));
}

TEST(LocalDBFiles, InterruptedWriteLeavesTheOldFile)
{
    ProgramFolder folder;
    const QString file = folder.File("keep.txt");
    ASSERT_TRUE(LocalDB::WriteAll(file, QByteArray("old content")));
    LocalDB::SetWriteFaultForTest([](const QString&) { return true; });
    EXPECT_FALSE(LocalDB::WriteAll(file, QByteArray("new content that is longer")));
    EXPECT_FALSE(LocalDB::CopyFile(file, file, LocalDB::kSmallFileMost));
    EXPECT_EQ(folder.Read("keep.txt"), QByteArray("old content"));
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{"keep.txt"});
}

// A disk that fills up during the write: a text small enough to wait in the write buffer until the end,
// one that goes to the disk at once, and no room at all.
TEST(LocalDBFiles, FullDiskLeavesTheOldFileWholeAndSaysSo)
{
    struct Case {
        qint64 room;
        qsizetype size;
    } const cases[] = {{4, 100}, {0, 10}, {64 * 1024, 256 * 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ProgramFolder folder;
        const QString file = folder.File("keep.txt");
        ASSERT_TRUE(LocalDB::WriteAll(file, QByteArray("old content")));
        const QByteArray data(c.size, 'n');
        const auto saved = RunWithFileSizeLimit(c.room, [&] {
            QString failure;
            return LocalDB::WriteAll(file, data, &failure)
                || failure != "it could not be written whole; is the disk full?";
        });
        ASSERT_TRUE(saved.has_value());
        EXPECT_FALSE(*saved);
        EXPECT_EQ(folder.Read("keep.txt"), QByteArray("old content"));
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.txt"});

        // With room for it, the same write goes through.
        EXPECT_EQ(RunWithFileSizeLimit(c.size, [&] { return LocalDB::WriteAll(file, data); }), true);
        EXPECT_EQ(folder.Read("keep.txt"), data);
    }
}

// A write cut short leaves "<file>.pelloquin-part-<letters>" behind (and, where the system makes no
// nameless files, that name with ".<six letters>"). Only such marked names of the program's own files
// go: the person's own copies beside them, however named, stay.
TEST(LocalDBFiles, StaleWritesOfOurOwnFilesAreRemoved)
{
    ProgramFolder folder;
    const QStringList stale
        = {"pelloquin-settings.ini.pelloquin-part-abcdef", "favorites.txt.pelloquin-part-qwerty",
            "pref-view.txt.pelloquin-part-zzzzzz", ".instance-window.pelloquin-part-abcdef",
            "custom-settings.txt.pelloquin-part-abcdef", "favorites.txt.pelloquin-part-abcdef.GhIjKl"};
    const QStringList kept
        = {"favorites.txt", "favorites.txt.backup", "favorites.txt.AbCdEf", "pelloquin-settings.ini.before",
            "pelloquin-settings.ini.AbCdEf", "custom-settings.txt.backup", "notes.txt.pelloquin-part-abcdef",
            "FAVORITES.TXT.pelloquin-part-abcdef", "favorites.txt.pelloquin-parts", "pelloquin.sqlite"};
    for (const QString& name : stale + kept)
        folder.Write("UserData/" + name, "x");
    QDir().mkpath(folder.File("UserData/startup-times.txt.pelloquin-part-folder"));

    LocalDB::RemoveStaleWrites();
    QStringList left
        = QDir(LocalDB::DataFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList expected = kept + QStringList{"startup-times.txt.pelloquin-part-folder"};
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}

// The writer replaces the file and nothing else: no temporary stays beside it, a link is written
// through, and the file keeps its permissions.
TEST(LocalDBFiles, AWriteLeavesOnlyItsFile)
{
    ProgramFolder folder;
    folder.Write("UserData/favorites.txt", "old");
    ASSERT_TRUE(QFile::setPermissions(
        folder.File("UserData/favorites.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    folder.Write("elsewhere.txt", "old");
    ASSERT_TRUE(QFile::link(folder.File("elsewhere.txt"), folder.File("UserData/pref-view.txt")));

    ASSERT_TRUE(LocalDB::WriteAll(folder.File("UserData/favorites.txt"), "new"));
    ASSERT_TRUE(LocalDB::WriteAll(folder.File("UserData/pref-view.txt"), "through"));
    ASSERT_TRUE(LocalDB::WriteAll(folder.File("UserData/startup-times.txt"), "fresh"));
    LocalDB::RemoveStaleWrites();

    EXPECT_EQ(folder.Read("UserData/favorites.txt"), "new");
    EXPECT_EQ(QFile::permissions(folder.File("UserData/favorites.txt")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_TRUE(QFileInfo(folder.File("UserData/pref-view.txt")).isSymLink());
    EXPECT_EQ(folder.Read("elsewhere.txt"), "through");
    EXPECT_EQ(folder.Read("UserData/startup-times.txt"), "fresh");
    QStringList left = QDir(LocalDB::DataFolder())
                           .entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, QStringList({"favorites.txt", "pref-view.txt", "startup-times.txt"}));
}

// A small file of the user's is read whole up to its limit; one past it is refused without being read,
// and the message names it.
TEST(LocalDBFiles, SmallFilesAreReadWholeUpToTheirLimit)
{
    ProgramFolder folder;
    struct Case {
        const char* name;
        qint64 size; // a sparse file of this size; -1 for none
        bool read;
        const char* said;
    };
    const QList<Case> cases = {
        {"Pad.ini", 100, true, ""},
        {"Full.ini", LocalDB::kSmallFileMost, true, ""},
        {"Huge.ini", LocalDB::kSmallFileMost + 1, false, "Huge.ini was not read: it is larger than 1 MB"},
        {"Chosen.ini", 299LL * 1024 * 1024, false, "Chosen.ini was not read: it is larger than 1 MB"},
        {"Missing.ini", -1, false, "Could not read Missing.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.File(QString::fromLatin1(c.name));
        if (c.size >= 0) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(c.size));
        }
        QByteArray content = "earlier";
        QString failure;
        EXPECT_EQ(LocalDB::ReadSmallFile(path, content, &failure), c.read);
        EXPECT_EQ(content.size(), c.read ? c.size : 0);
        EXPECT_EQ(failure, QString::fromLatin1(c.said));
    }
}

// Every whole-file read has its limit: a huge file is refused before it is read, by each reader, with
// a message that names it, and a copy leaves the destination as it was.
TEST(LocalDBFiles, HugeFilesAreRefusedWithoutBeingRead)
{
    ProgramFolder folder;
    const QString huge = folder.File("pelloquin.sqlite");
    ASSERT_TRUE(MakeHugeFile(huge, kHugeFile));
    folder.Write("copy.sqlite", "old");
    const QString said = "pelloquin.sqlite was not read: it is larger than 256 MB";
    const qint64 readBefore = BytesReadSoFar();

    QByteArray content = "earlier";
    QString failure;
    EXPECT_FALSE(LocalDB::ReadFile(huge, content, LocalDB::kCatalogueMost, &failure));
    EXPECT_TRUE(content.isEmpty());
    EXPECT_EQ(failure, said);
    EXPECT_TRUE(LocalDB::ReadAll(huge, LocalDB::kCatalogueMost).isEmpty());
    failure.clear();
    EXPECT_EQ(LocalDB::FileMD5(huge, LocalDB::kCatalogueMost, &failure), QString());
    EXPECT_EQ(failure, said);
    failure.clear();
    EXPECT_FALSE(LocalDB::CopyFile(huge, folder.File("copy.sqlite"), LocalDB::kCatalogueMost, &failure));
    EXPECT_EQ(failure, said);

    EXPECT_LT(BytesReadSoFar() - readBefore, qint64(1) << 20);
    EXPECT_EQ(folder.Read("copy.sqlite"), "old");
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden),
        QStringList({"copy.sqlite", "pelloquin.sqlite"}));
}

// Digests and copies go in pieces and take a file up to their limit exactly.
TEST(LocalDBFiles, DigestsAndCopiesTakeFilesInPiecesUpToTheirLimit)
{
    ProgramFolder folder;
    QByteArray data;
    for (int i = 0; data.size() < (3 << 20) + 5; ++i)
        data += QByteArray::number(i) + ' ';
    folder.Write("state.uss", data);
    const QString file = folder.File("state.uss");
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
    EXPECT_EQ(LocalDB::FileMD5(file, data.size()), md5);
    ASSERT_TRUE(LocalDB::CopyFile(file, folder.File("copy.uss"), data.size()));
    EXPECT_EQ(folder.Read("copy.uss"), data);
    QByteArray read;
    EXPECT_TRUE(LocalDB::ReadFile(file, read, data.size()));
    EXPECT_EQ(read, data);

    // One byte less, and each refuses it.
    const qint64 less = data.size() - 1;
    const QString said = QStringLiteral("state.uss was not read: it is larger than %1 bytes").arg(less);
    QString failure;
    EXPECT_EQ(LocalDB::FileMD5(file, less, &failure), QString());
    EXPECT_EQ(failure, said);
    folder.Write("copy.uss", "old");
    EXPECT_FALSE(LocalDB::CopyFile(file, folder.File("copy.uss"), less, &failure));
    EXPECT_EQ(failure, said);
    EXPECT_EQ(folder.Read("copy.uss"), "old");
    EXPECT_FALSE(LocalDB::ReadFile(file, read, less, &failure));
    EXPECT_EQ(failure, said);
}

TEST(LocalDBDatabase, ValidityAndBuildTime)
{
    ProgramFolder folder;
    ASSERT_TRUE(MakeDatabase(folder.File("full.sqlite"), CatalogueSql(2, "2026-01-01")));
    ASSERT_TRUE(MakeDatabase(folder.File("empty.sqlite"), CatalogueSql(0, QString())));
    ASSERT_TRUE(MakeDatabase(folder.File("bare.sqlite"),
        "CREATE TABLE configs (config_id INTEGER);"
        "INSERT INTO configs VALUES (1);"));
    folder.Write("junk.sqlite", "this is not a database at all, just some text that goes on");

    EXPECT_TRUE(LocalDB::IsValidDatabase(folder.File("full.sqlite")));
    EXPECT_FALSE(LocalDB::IsValidDatabase(folder.File("empty.sqlite")));
    EXPECT_FALSE(LocalDB::IsValidDatabase(folder.File("junk.sqlite")));
    EXPECT_FALSE(LocalDB::IsValidDatabase(folder.File("missing.sqlite")));
    EXPECT_EQ(LocalDB::BuiltAt(folder.File("full.sqlite")), QStringLiteral("2026-01-01"));
    EXPECT_EQ(LocalDB::BuiltAt(folder.File("empty.sqlite")), QString());
    EXPECT_EQ(LocalDB::BuiltAt(folder.File("bare.sqlite")), QString());
    EXPECT_EQ(LocalDB::BuiltAt(folder.File("junk.sqlite")), QString());
}

// Which catalogue LocalDB::Open leaves in place, told by the build time it reads afterwards.
TEST(LocalDBDatabase, StarterCopyReplacesMissingDamagedOrOlderLocalFile)
{
    struct Case {
        const char* name;
        enum { Missing, Junk, Empty, Valid } local;
        const char* localBuilt; // nullptr: no build-time row
        const char* expectedBuilt;
    } const cases[] = {
        {"missing", Case::Missing, nullptr, "2026-05-01T00:00:00Z"},
        {"not a database", Case::Junk, nullptr, "2026-05-01T00:00:00Z"},
        {"no configurations", Case::Empty, "2027-01-01T00:00:00Z", "2026-05-01T00:00:00Z"},
        {"older", Case::Valid, "2026-04-30T23:59:59Z", "2026-05-01T00:00:00Z"},
        {"without build time", Case::Valid, nullptr, "2026-05-01T00:00:00Z"},
        {"same time", Case::Valid, "2026-05-01T00:00:00Z", "2026-05-01T00:00:00Z"},
        {"newer", Case::Valid, "2026-06-01T00:00:00Z", "2026-06-01T00:00:00Z"},
        {"letter case ignored", Case::Valid, "2026-05-01T00:00:00z", "2026-05-01T00:00:00z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        QDir().mkpath(folder.File("Data"));
        ASSERT_TRUE(MakeDatabase(folder.File("Data/pelloquin-starter.sqlite"),
            CatalogueSql(3, QStringLiteral("2026-05-01T00:00:00Z"))));
        const QString local = LocalDB::LocalFile();
        const QString built = c.localBuilt ? QString::fromUtf8(c.localBuilt) : QString();
        if (c.local == Case::Junk) {
            folder.Write("UserData/pelloquin.sqlite", "no database here, only text");
        } else if (c.local != Case::Missing) {
            ASSERT_TRUE(MakeDatabase(local, CatalogueSql(c.local == Case::Valid ? 1 : 0, built)));
        }

        const auto db = LocalDB::Open();
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(LocalDB::BuiltAt(local), QString::fromUtf8(c.expectedBuilt));
    }
}

// A full disk at a first start: the starter that could not be copied is said with why, and no part of
// it is left; an older list stays and opens.
TEST(LocalDBDatabase, AStarterThatCannotBeCopiedIsSaidWithWhy)
{
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "an older list" : "no list yet");
        ProgramFolder folder;
        QDir().mkpath(folder.File("Data"));
        ASSERT_TRUE(MakeDatabase(folder.File("Data/pelloquin-starter.sqlite"),
            CatalogueSql(5000, QStringLiteral("2026-05-01T00:00:00Z"))));
        const QString local = LocalDB::LocalFile();
        if (older) {
            ASSERT_TRUE(MakeDatabase(local, CatalogueSql(1, QStringLiteral("2026-01-01T00:00:00Z"))));
        }
        const QByteArray before = folder.Read("UserData/pelloquin.sqlite");
        EXPECT_TRUE(RunWithFileSizeLimit(std::max<qint64>(before.size(), 1), [&] {
            QString notCopied;
            const bool opened = LocalDB::Open(nullptr, &notCopied) != nullptr;
            return opened == older
                && notCopied
                == "The starter game list could not be copied: it could not be written whole; is the disk "
                   "full?";
        }).value_or(false));
        EXPECT_EQ(folder.Read("UserData/pelloquin.sqlite"), before);
        EXPECT_EQ(QDir(folder.File("UserData")).entryList(QDir::Files | QDir::Hidden),
            older ? QStringList{"pelloquin.sqlite"} : QStringList());
    }
}

// A starter far larger than a catalogue can be is not copied, nor read.
TEST(LocalDBDatabase, AHugeStarterIsNotCopied)
{
    ProgramFolder folder;
    QDir().mkpath(folder.File("Data"));
    ASSERT_TRUE(MakeHugeFile(folder.File("Data/pelloquin-starter.sqlite"), kHugeFile));
    const qint64 readBefore = BytesReadSoFar();
    EXPECT_EQ(LocalDB::Open(), nullptr);
    EXPECT_LT(BytesReadSoFar() - readBefore, qint64(1) << 20);
    EXPECT_EQ(QDir(folder.File("UserData")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(LocalDBDatabase, StarterIsFoundAboveTheProgramFolderAndDataFilesArePassedOver)
{
    ProgramFolder folder;
    QDir().mkpath(folder.File("a/b/c/bin"));
    folder.Write("a/b/c/bin/Data", "a file, not a folder");
    QDir().mkpath(folder.File("a/b/Data"));
    ASSERT_TRUE(MakeDatabase(folder.File("a/b/Data/pelloquin-starter.sqlite"), CatalogueSql(1, "x")));
    QDir().mkpath(folder.File("a/Data"));
    ASSERT_TRUE(MakeDatabase(folder.File("a/Data/pelloquin-starter.sqlite"), CatalogueSql(1, "y")));

    LocalDB::UseProgramFolderForTest(folder.File("a/b/c/bin"));
    EXPECT_EQ(LocalDB::FindStarter(),
        QFileInfo(folder.File("a/b/Data/pelloquin-starter.sqlite")).absoluteFilePath());

    // Seven levels up is too far.
    QDir().mkpath(folder.File("a/1/2/3/4/5/6/7"));
    LocalDB::UseProgramFolderForTest(folder.File("a/1/2/3/4/5/6/7"));
    EXPECT_EQ(LocalDB::FindStarter(), QString());
    LocalDB::UseProgramFolderForTest(folder.File("a/1/2/3/4/5/6"));
    EXPECT_EQ(
        LocalDB::FindStarter(), QFileInfo(folder.File("a/Data/pelloquin-starter.sqlite")).absoluteFilePath());
}

TEST(LocalDBDatabase, NoLocalFileAndNoStarterOpensNothing)
{
    ProgramFolder folder;
    EXPECT_EQ(LocalDB::Open(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(LocalDB::LocalFile()));
}

const QList<OddCase> kOddCases = {
    {Odd::Fifo, "Settings.ini"},
    {Odd::Socket, "layout.txt"},
    {Odd::LinkToFifo, "custom-settings.netplay"},
    {Odd::LinkToNull, "switched-off.ini"},
    {Odd::LinkToZero, "endless.conf"},
    {Odd::Folder, "folder.ini"},
};

// A FIFO, socket or device at a user's file's name never holds a read: each reader refuses it at once
// and says that it is not a regular file.
TEST(LocalDBSpecialFiles, ReadsRefuseWhatIsNotARegularFile)
{
    ProgramFolder folder;
    for (const OddCase& c : kOddCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MakeOdd(folder.Path(), c));
        const QString path = folder.File(QString::fromLatin1(c.name));
        const QString said = QString::fromLatin1(c.name) + " is not a regular file";
        const QStringList fifos = {path, path + ".fifo"};

        QByteArray content = "earlier";
        QString failure;
        bool read = true;
        EXPECT_TRUE(EndsInTime([&] { read = LocalDB::ReadSmallFile(path, content, &failure); }, fifos));
        EXPECT_FALSE(read);
        EXPECT_TRUE(content.isEmpty());
        EXPECT_EQ(failure, said);

        content = "earlier";
        failure.clear();
        read = true;
        EXPECT_TRUE(EndsInTime(
            [&] { read = LocalDB::ReadFile(path, content, LocalDB::kCatalogueMost, &failure); }, fifos));
        EXPECT_FALSE(read);
        EXPECT_TRUE(content.isEmpty());
        EXPECT_EQ(failure, said);
        EXPECT_TRUE(EndsInTime([&] { content = LocalDB::ReadAll(path, LocalDB::kSmallFileMost); }, fifos));
        EXPECT_TRUE(content.isEmpty());
    }
    // A link that leads to a regular file is read as that file.
    folder.Write("real.ini", "[settings]\n");
    ASSERT_TRUE(QFile::link(folder.File("real.ini"), folder.File("linked.ini")));
    QByteArray content;
    EXPECT_TRUE(LocalDB::ReadSmallFile(folder.File("linked.ini"), content));
    EXPECT_EQ(content, "[settings]\n");
}

// A whole-file write replaces a regular file only: what else stands at the name, also at the end of a
// link (/dev/null, a common way to switch a file off, included), is refused and left as it was, and no
// file is made beside it. Run as an ordinary user, so that a write that went through could not replace
// the system's /dev/null.
TEST(LocalDBSpecialFiles, WritesRefuseToReplaceWhatIsNotARegularFile)
{
    const auto refused = RunUnprivileged([] {
        QTemporaryDir folder;
        bool all = folder.isValid();
        for (const OddCase& c : kOddCases) {
            if (!MakeOdd(folder.path(), c))
                return false;
            const QString path = folder.filePath(QString::fromLatin1(c.name));
            const QFileInfo before(path);
            const QString leadsTo = before.symLinkTarget();
            const QStringList listed
                = QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
            QString failure;
            all = !LocalDB::WriteAll(path, "new content", &failure) && all;
            all = !LocalDB::WriteSmallFile(path, "new content") && all;
            all = failure == "it is not a regular file" && all;
            const QFileInfo after(path);
            all = after.isSymLink() == before.isSymLink() && after.symLinkTarget() == leadsTo
                && after.isFile() == false && after.exists() && all;
            all = QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden) == listed
                && all;
        }
        return all;
    });
    EXPECT_EQ(refused, true);
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile());
    EXPECT_EQ(LocalDB::ReadAll(QStringLiteral("/dev/null"), LocalDB::kSmallFileMost), QByteArray());
}

// A small file saved at the limit is one that can be read again; one byte more is refused with the
// reason, and the file stays as it was.
TEST(LocalDBSpecialFiles, SmallFilesAreSavedOnlyWhereTheyCanBeReadAgain)
{
    ProgramFolder folder;
    const QString file = folder.File("Settings.ini");
    const QByteArray full(LocalDB::kSmallFileMost, 'x');
    ASSERT_TRUE(LocalDB::WriteSmallFile(file, full));
    QByteArray content;
    EXPECT_TRUE(LocalDB::ReadSmallFile(file, content));
    EXPECT_EQ(content, full);

    QString failure;
    EXPECT_FALSE(LocalDB::WriteSmallFile(file, full + 'y', &failure));
    EXPECT_EQ(failure, "it would be larger than 1 MB, too large to be read again");
    EXPECT_EQ(QFileInfo(file).size(), LocalDB::kSmallFileMost);
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Settings.ini"});
}

} // namespace
