// The program's own writes and SQLite's openings take regular files only, and never wait on a FIFO.

#include "core/LocalDB.h"
#include "support/ProgramFolder.h"
#include "support/SpecialFiles.h"
#include "support/SqlFixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The same kind of thing stands at the name as before: a link still leads where it led.
struct Standing {
    explicit Standing(const QString& path)
        : info(path)
        , target(info.symLinkTarget())
    {
    }
    bool Unchanged() const
    {
        const QFileInfo now(info.filePath());
        return now.isSymLink() == info.isSymLink() && now.symLinkTarget() == target
            && now.isFile() == info.isFile() && now.isDir() == info.isDir() && now.exists() == info.exists();
    }
    QFileInfo info;
    QString target;
};

const QList<OddCase> kWriteCases = {
    {Odd::Fifo, "crash-log.txt"},
    {Odd::Socket, "netplay-server.txt"},
    {Odd::LinkToFifo, "update-log.txt"},
    {Odd::LinkToNull, "server-output.txt"},
    {Odd::LinkToZero, "endless.txt"},
    {Odd::Folder, "folder.txt"},
};

// Opening to write refuses at once what is not a regular file, says so, and leaves it as it was; a
// FIFO with a reader waiting gets nothing either.
TEST(LocalDBOpenings, WritesOpenOnlyRegularFiles)
{
    ProgramFolder folder;
    for (const QIODevice::OpenMode mode :
        {QIODevice::WriteOnly | QIODevice::Append, QIODevice::WriteOnly | QIODevice::Truncate}) {
        for (const OddCase& c : kWriteCases) {
            SCOPED_TRACE(c.name);
            const QString path = folder.File(QString::fromLatin1(c.name));
            if (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path)) {
                ASSERT_TRUE(MakeOdd(folder.Path(), c));
            }
            const Standing before(path);
            const FifoReader reader(c.kind == Odd::Fifo ? path : path + ".fifo");
            QFile out(path);
            QString failure;
            bool opened = true;
            EXPECT_TRUE(EndsInTime(
                [&] { opened = LocalDB::OpenToWrite(out, mode, &failure); }, {path, path + ".fifo"}));
            EXPECT_FALSE(opened);
            EXPECT_FALSE(out.isOpen());
            EXPECT_EQ(failure, QString::fromLatin1(c.name) + " is not a regular file");
            EXPECT_TRUE(before.Unchanged());
            if (reader.Open()) {
                EXPECT_TRUE(reader.Empty());
            }
        }
    }
}

// Regular files are written as asked: added to, cut and written, followed through a link, or made.
TEST(LocalDBOpenings, WritesOpenRegularFilesAsAsked)
{
    struct Case {
        const char* name;
        QIODevice::OpenMode mode;
        const char* after;
    } const cases[] = {
        {"added", QIODevice::WriteOnly | QIODevice::Append, "old\nnew\n"},
        {"cut", QIODevice::WriteOnly | QIODevice::Truncate, "new\n"},
        {"linked", QIODevice::WriteOnly | QIODevice::Append, "old\nnew\n"},
        {"made", QIODevice::WriteOnly | QIODevice::Truncate, "new\n"},
    };
    ProgramFolder folder;
    folder.Write("added", "old\n");
    folder.Write("cut", "old\n");
    folder.Write("target", "old\n");
    ASSERT_TRUE(QFile::link(folder.File("target"), folder.File("linked")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile out(folder.File(QString::fromLatin1(c.name)));
        QString failure;
        ASSERT_TRUE(LocalDB::OpenToWrite(out, c.mode, &failure)) << failure.toStdString();
        EXPECT_EQ(out.write("new\n"), 4);
        out.close();
        EXPECT_EQ(folder.Read(QString::fromLatin1(c.name)), QByteArray(c.after));
    }
    EXPECT_TRUE(QFileInfo(folder.File("linked")).isSymLink());
    EXPECT_EQ(folder.Read("target"), QByteArray("old\nnew\n"));
}

const QString kCatalogue = QStringLiteral("CREATE TABLE configs (config_id INTEGER PRIMARY KEY);"
                                          "INSERT INTO configs VALUES (1);");

// A database, or a journal or write-ahead log beside it, that is not a regular file is refused by
// name before SQLite opens anything, read-only or to write; the regular database stays as it was.
TEST(LocalDBOpenings, DatabasesOpenOnlyWhereTheirFilesAreRegular)
{
    const QStringList endings = {"", "-journal", "-wal", "-shm"};
    const QList<Odd> kinds = {Odd::Fifo, Odd::LinkToFifo, Odd::LinkToNull, Odd::Socket, Odd::Folder};
    for (const QString& ending : endings) {
        for (const Odd kind : kinds) {
            ProgramFolder folder;
            const QString file = folder.File("pelloquin.sqlite");
            if (!ending.isEmpty()) {
                ASSERT_TRUE(MakeDatabase(file, kCatalogue));
            }
            const QByteArray name = ("pelloquin.sqlite" + ending).toUtf8();
            SCOPED_TRACE(name.constData());
            ASSERT_TRUE(MakeOdd(folder.Path(), {kind, name.constData()}));
            const QString odd = folder.File(QString::fromUtf8(name));
            const Standing before(odd);
            const QByteArray content = ending.isEmpty() ? QByteArray() : folder.Read("pelloquin.sqlite");
            for (const int flags : {SQLite::OPEN_READONLY, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE}) {
                QString said;
                EXPECT_TRUE(EndsInTime(
                    [&] {
                        try {
                            LocalDB::OpenDatabase(file, flags)->exec("CREATE TABLE more (n INTEGER)");
                        } catch (const std::exception& failure) {
                            said = QString::fromUtf8(failure.what());
                        }
                    },
                    {odd, odd + ".fifo"}));
                EXPECT_EQ(said, QString::fromUtf8(name) + " is not a regular file");
            }
            EXPECT_TRUE(before.Unchanged());
            if (!ending.isEmpty()) {
                EXPECT_EQ(folder.Read("pelloquin.sqlite"), content);
            }
        }
    }
}

// A catalogue with its build time.
QString CatalogueBuiltAt(const char* builtAt, int games)
{
    QString sql = "CREATE TABLE configs (config_id INTEGER PRIMARY KEY);"
                  "CREATE TABLE local_info (info_key TEXT, info_value TEXT);"
                  "INSERT INTO local_info VALUES ('built_at_utc', '"
        + QString::fromLatin1(builtAt) + "');";
    for (int game = 1; game <= games; ++game)
        sql += QStringLiteral("INSERT INTO configs VALUES (%1);").arg(game);
    return sql;
}

// A side file of the saved catalogue that is not its own regular file (a FIFO, device, folder, socket,
// or a link, even to a regular file, through which SQLite would write its pages) keeps the catalogue
// from opening, says which, and is no reason to copy the older starter over the newer saved catalogue.
TEST(LocalDBOpenings, ARefusedSideFileLeavesTheSavedCatalogueAsItIs)
{
    enum Kind { Fifo, Device, Folder, Socket, LinkToFile };
    for (const char* ending : {"-journal", "-wal", "-shm"}) {
        for (const Kind kind : {Fifo, Device, Folder, Socket, LinkToFile}) {
            SCOPED_TRACE(std::string(ending) + " " + std::to_string(int(kind)));
            ProgramFolder folder;
            QDir().mkpath(folder.File("Data"));
            ASSERT_TRUE(MakeDatabase(
                folder.File("Data/pelloquin-starter.sqlite"), CatalogueBuiltAt("2026-01-01", 1)));
            const QString local = LocalDB::LocalFile();
            ASSERT_TRUE(MakeDatabase(local, CatalogueBuiltAt("2026-06-01", 3)));
            const QByteArray saved = folder.Read("UserData/pelloquin.sqlite");
            const QString side = local + QString::fromLatin1(ending);
            folder.Write("elsewhere.txt", "the person's own words\n");
            switch (kind) {
            case Fifo:
                ASSERT_TRUE(MakeFifo(side));
                break;
            case Device:
                ASSERT_TRUE(QFile::link("/dev/null", side));
                break;
            case Folder:
                ASSERT_TRUE(QDir().mkdir(side));
                break;
            case Socket:
                ASSERT_TRUE(MakeSocketFile(side));
                break;
            case LinkToFile:
                ASSERT_TRUE(QFile::link(folder.File("elsewhere.txt"), side));
                break;
            }
            const Standing before(side);
            std::unique_ptr<SQLite::Database> db;
            QString failure;
            EXPECT_TRUE(EndsInTime([&] { db = LocalDB::Open(&failure); }, {side}));
            EXPECT_EQ(db, nullptr);
            EXPECT_EQ(failure, "pelloquin.sqlite" + QString::fromLatin1(ending) + " is not a regular file");
            EXPECT_EQ(folder.Read("UserData/pelloquin.sqlite"), saved);
            EXPECT_TRUE(before.Unchanged());
            EXPECT_EQ(folder.Read("elsewhere.txt"), "the person's own words\n");

            // Once the side file is gone, the saved catalogue opens as it was.
            if (kind == Folder) {
                QDir(side).removeRecursively();
            } else {
                QFile::remove(side);
            }
            db = LocalDB::Open(&failure);
            ASSERT_NE(db, nullptr);
            EXPECT_EQ(db->execAndGet("SELECT COUNT(*) FROM configs").getInt(), 3);
        }
    }
}

// Once a database was opened through the check, SQLite's own later openings keep to it: a journal
// made a FIFO after the database was opened gets no page, and the write fails instead of waiting;
// SQLite opened directly on a FIFO or device fails at once too.
TEST(LocalDBOpenings, SQLitesOwnOpeningsRefuseWhatIsNotARegularFile)
{
    ProgramFolder folder;
    const QString file = folder.File("thumbnails.sqlite");
    auto db = LocalDB::OpenDatabase(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db->exec("CREATE TABLE thumbs (url TEXT)");
    const QString journal = file + "-journal";
    ASSERT_TRUE(MakeFifo(journal));
    const FifoReader reader(journal);
    ASSERT_TRUE(reader.Open());
    bool failed = false;
    EXPECT_TRUE(EndsInTime(
        [&] {
            try {
                db->exec("INSERT INTO thumbs VALUES ('a')");
            } catch (const SQLite::Exception&) {
                failed = true;
            }
        },
        {journal}));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(reader.Empty());
    db.reset();
    QFile::remove(journal);
    SQLite::Database again(QFile::encodeName(file).toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(again.execAndGet("SELECT COUNT(*) FROM thumbs").getInt(), 0);

    for (const OddCase& c : {OddCase{Odd::Fifo, "direct.sqlite"}, OddCase{Odd::LinkToZero, "zero.sqlite"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MakeOdd(folder.Path(), c));
        const QString path = folder.File(QString::fromLatin1(c.name));
        bool refused = false;
        EXPECT_TRUE(EndsInTime(
            [&] {
                try {
                    SQLite::Database direct(QFile::encodeName(path).toStdString(), SQLite::OPEN_READONLY);
                    direct.execAndGet("SELECT COUNT(*) FROM sqlite_master");
                } catch (const SQLite::Exception&) {
                    refused = true;
                }
            },
            {path}));
        EXPECT_TRUE(refused);
    }
}

// The local catalogue made a FIFO: the open neither waits nor copies the starter through it, and the
// FIFO stays; a link to a regular catalogue is opened as that catalogue.
TEST(LocalDBOpenings, ALocalCatalogueThatIsAFifoIsNotOpened)
{
    ProgramFolder folder;
    QDir().mkpath(folder.File("Data"));
    ASSERT_TRUE(MakeDatabase(folder.File("Data/pelloquin-starter.sqlite"), kCatalogue));
    const QString local = LocalDB::LocalFile();
    ASSERT_TRUE(MakeFifo(local));
    const FifoReader reader(local);
    std::unique_ptr<SQLite::Database> db;
    EXPECT_TRUE(EndsInTime([&] { db = LocalDB::Open(); }, {local}));
    EXPECT_EQ(db, nullptr);
    EXPECT_TRUE(reader.Empty());
    EXPECT_TRUE(QFileInfo::exists(local) && !QFileInfo(local).isFile());

    QFile::remove(local);
    ASSERT_TRUE(MakeDatabase(folder.File("kept.sqlite"), kCatalogue));
    ASSERT_TRUE(QFile::link(folder.File("kept.sqlite"), local));
    db = LocalDB::Open();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->execAndGet("SELECT COUNT(*) FROM configs").getInt(), 1);
}

// Whatever stands at the write probe's name is neither opened, cut nor removed, and the program
// folder's UserData is still the data folder; a probe left by an earlier run is removed.
TEST(LocalDBOpenings, TheWriteProbeMakesOnlyItsOwnFile)
{
    enum Kind { Fifo, LinkToFifo, LinkToFile, LinkToNull, Dangling, Leftover };
    for (const Kind kind : {Fifo, LinkToFifo, LinkToFile, LinkToNull, Dangling, Leftover}) {
        SCOPED_TRACE(int(kind));
        ProgramFolder folder;
        QDir().mkpath(folder.File("UserData"));
        const QString probe = folder.File("UserData/.write-test");
        folder.Write("keep.txt", "the person's own file\n");
        switch (kind) {
        case Fifo:
            ASSERT_TRUE(MakeFifo(probe));
            break;
        case LinkToFifo:
            ASSERT_TRUE(MakeFifo(folder.File("elsewhere.fifo")));
            ASSERT_TRUE(QFile::link(folder.File("elsewhere.fifo"), probe));
            break;
        case LinkToFile:
            ASSERT_TRUE(QFile::link(folder.File("keep.txt"), probe));
            break;
        case LinkToNull:
            ASSERT_TRUE(QFile::link("/dev/null", probe));
            break;
        case Dangling:
            ASSERT_TRUE(QFile::link(folder.File("nothing-here"), probe));
            break;
        case Leftover:
            folder.Write("UserData/.write-test", "");
            break;
        }
        const Standing before(probe);
        QString settled;
        EXPECT_TRUE(
            EndsInTime([&] { settled = LocalDB::DataFolder(); }, {probe, folder.File("elsewhere.fifo")}));
        EXPECT_EQ(settled, folder.File("UserData"));
        EXPECT_EQ(folder.Read("keep.txt"), QByteArray("the person's own file\n"));
        EXPECT_FALSE(QFileInfo::exists(folder.File("nothing-here")));
        const QStringList left
            = QDir(folder.File("UserData"))
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        if (kind == Leftover) {
            EXPECT_EQ(left, QStringList());
        } else {
            EXPECT_TRUE(before.Unchanged());
            EXPECT_EQ(left, QStringList{".write-test"});
        }
    }
}

} // namespace
