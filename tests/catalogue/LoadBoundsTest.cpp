/*
 * Checks that a load ends soon and with a clear reason whatever file it is given. Files with
 * views, triggers, virtual tables or generated columns, and paths that are not regular files, have
 * to be refused both by the quick look, CatalogFileProblem, and by LoadCatalogFile, with the same
 * message. The later tests cover SqlStop, which ends a running statement by time or on request,
 * and then the same two ends seen through a whole load. Catalogues are written into a temporary
 * directory that goes away with each test.
 */
#include "catalogue/CatalogLoader.h"
#include "catalogue/SqlRows.h"
#include "catalogue/SqlStop.h"
#include "support/CatalogueFixture.h"
#include "support/SpecialFiles.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A query that never ends by itself.
constexpr const char* kEndless
    = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT count(*) FROM n";

// The small catalogue with its configurations read through a view that never ends.
CatalogueFixture EndlessConfigs()
{
    // The rename comes first because the view takes over the name "configs". A plain SELECT on
    // that name would then join the real rows with an endless row of numbers.
    return SmallCatalogue()
        .Statement("ALTER TABLE configs RENAME TO real_configs")
        .Statement("CREATE VIEW configs AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                   "SELECT c.* FROM n, real_configs AS c");
}

struct RefusedCase {
    const char* what;
    CatalogueFixture catalogue;
    const char* message;
};

class CatalogueLoadBounds : public testing::Test {
protected:
    // Writes the catalogue and gives back its path. The default name is reused, so a later call in
    // the same test writes to the same path. A failed write is recorded but does not end the test,
    // as a fatal check cannot stand in a function that returns a value.
    QString Write(const CatalogueFixture& catalogue, const QString& name = QStringLiteral("c.sqlite")) const
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(catalogue.Write(file));
        return file;
    }

    QTemporaryDir dir;
};

TEST_F(CatalogueLoadBounds, FilesHoldingMoreThanPlainTablesAreRefusedAtOnce)
{
    // The messages end with the name of the object found, and for a generated column with the
    // table that has it.
    const RefusedCase cases[] = {
        {"a recursive view as configs", EndlessConfigs(), "a view is not accepted in a game list: configs"},
        {"a view beside the tables", SmallCatalogue().Statement("CREATE VIEW extra AS SELECT * FROM titles"),
            "a view is not accepted in a game list: extra"},
        {"a trigger",
            SmallCatalogue().Statement(
                "CREATE TRIGGER t AFTER INSERT ON titles BEGIN DELETE FROM configs; END"),
            "a trigger is not accepted in a game list: t"},
        {"a virtual table", SmallCatalogue().Statement("CREATE VIRTUAL TABLE places USING rtree(id, x0, x1)"),
            "a virtual table is not accepted in a game list: places"},
        {"a generated column",
            SmallCatalogue().Statement(
                "ALTER TABLE titles ADD COLUMN shout TEXT GENERATED ALWAYS AS (upper(name)) VIRTUAL"),
            "a generated column is not accepted in a game list: titles"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = Write(c.catalogue);
        EXPECT_EQ(CatalogFileProblem(file), QLatin1StringView(c.message));
        QElapsedTimer clock;
        clock.start();
        // A short limit, so that a load that reads the view fails on time instead of hanging.
        const CatalogLoadResult result = LoadCatalogFile(file, {{}, 3'000});
        // This bound lies below the load's own limit of 3 seconds, so a load that read the view
        // until its time ran out would fail here.
        EXPECT_LT(clock.elapsed(), 2'000);
        EXPECT_FALSE(result.Cat);
        EXPECT_EQ(result.Error, QLatin1StringView(c.message));
        // Stopped is kept for a stop the caller asked for; a refusal is an ordinary error.
        EXPECT_FALSE(result.Stopped);
    }
    // The counterpart: a plain catalogue, also one with an added index, has no problem, which is
    // told by an empty string.
    EXPECT_EQ(CatalogFileProblem(Write(SmallCatalogue())), QString());
    EXPECT_EQ(CatalogFileProblem(Write(SmallCatalogue().Statement("CREATE INDEX byName ON titles(name)"))),
        QString());
}

// A catalogue (or its journal) that is a FIFO, a socket or a link to a device is refused by name before
// SQLite opens it, by the quick look and by the load, and is left as it was.
TEST_F(CatalogueLoadBounds, FilesThatAreNotRegularAreRefusedWithoutWaiting)
{
    // In the last case the odd file is not the catalogue but the journal that SQLite would look
    // for beside it.
    const OddCase cases[] = {
        {Odd::Fifo, "pelloquin.sqlite"},
        {Odd::LinkToFifo, "linked.sqlite"},
        {Odd::LinkToZero, "zero.sqlite"},
        {Odd::Socket, "socket.sqlite"},
        {Odd::Fifo, "journalled.sqlite-journal"},
    };
    for (const OddCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString odd = dir.filePath(QString::fromLatin1(c.name));
        // For the journal a sound catalogue is written first, so that nothing but the journal can
        // be the reason for the refusal. In the other cases the odd file is itself the path to
        // load.
        const QString file = odd.endsWith("-journal") ? Write(SmallCatalogue(), "journalled.sqlite") : odd;
        ASSERT_TRUE(MakeOdd(dir.path(), c));
        const QString said = QString::fromLatin1(c.name) + " is not a regular file";
        QString problem;
        CatalogLoadResult result;
        // Opening a FIFO can block until its other end is opened, and a device of zeros has no
        // end, so the two calls run under a time watch rather than directly.
        EXPECT_TRUE(EndsInTime(
            [&] {
                problem = CatalogFileProblem(file);
                result = LoadCatalogFile(file);
            },
            {odd, odd + ".fifo"}));
        EXPECT_EQ(problem, said);
        EXPECT_FALSE(result.Cat);
        EXPECT_EQ(result.Error, said);
        // The odd file must still be there and still be odd, neither removed nor replaced by a
        // regular file.
        EXPECT_TRUE(QFileInfo::exists(odd) && !QFileInfo(odd).isFile());
    }
}

TEST_F(CatalogueLoadBounds, FilesThatAreNoDatabaseHaveAProblem)
{
    QFile out(dir.filePath("junk.sqlite"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // 4096 bytes of "x" have the size of a database page but not the header SQLite looks for.
    out.write(QByteArray(4096, 'x'));
    out.close();
    EXPECT_EQ(CatalogFileProblem(out.fileName()), "file is not a database");
    EXPECT_FALSE(CatalogFileProblem(dir.filePath("missing.sqlite")).isEmpty());
    // SQLite can create a database on opening it, so a mere look at a path must not leave a new
    // file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.sqlite")));
}

TEST_F(CatalogueLoadBounds, AStatementEndsWhenItsTimeIsUpOrAStopIsAsked)
{
    SQLite::Database db(":memory:");
    {
        QElapsedTimer clock;
        clock.start();
        // The bound lasts as long as this object, and the block ends it before the next one is set
        // on the same connection.
        const SqlStop stop(db.getHandle(), 200);
        SqlRows rows(db.getHandle(), kEndless);
        EXPECT_THROW(rows.Next(), SQLite::Exception);
        EXPECT_EQ(stop.Fired(), SqlStop::Reason::Time);
        // Slightly less than the 200 ms asked for, as two clocks may round differently. The upper
        // bound is wide to allow for a busy machine.
        EXPECT_GE(clock.elapsed(), 190);
        EXPECT_LT(clock.elapsed(), 3'000);
    }
    {
        // Set by the other thread while the statement runs on this one, hence atomic.
        std::atomic<bool> asked = false;
        std::thread asker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            asked = true;
        });
        // With a limit of a minute, the request after 100 ms is what ends the statement, not the
        // time.
        const SqlStop stop(db.getHandle(), 60'000, [&] { return asked.load(); });
        SqlRows rows(db.getHandle(), kEndless);
        EXPECT_THROW(rows.Next(), SQLite::Exception);
        // The thread refers to "asked", so it has to end before the block does. Destroying a
        // thread that was not joined would also end the program.
        asker.join();
        EXPECT_EQ(stop.Fired(), SqlStop::Reason::Request);
    }
    // Once the bound is gone, the connection runs statements unbounded again.
    SqlRows rows(db.getHandle(),
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT 100000) "
        "SELECT count(*) FROM n");
    // Counting to 100000 takes many steps, enough to show that neither the earlier time limit nor
    // the earlier request is still at work.
    ASSERT_TRUE(rows.Next());
    EXPECT_EQ(rows.Int(0), 100000);
}

TEST_F(CatalogueLoadBounds, ALoadEndsWithItsReasonWhenStoppedOrOutOfTime)
{
    // Enough rows that reading them takes more than a few of SQLite's steps.
    const QString file = Write(SmallCatalogue().Statement(
        "INSERT INTO config_values SELECT 11, 99, NULL, x, NULL FROM (WITH RECURSIVE n(x) AS "
        "(SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT 20000) SELECT x FROM n)"));
    // The request is there from the start, so the load ends at the first point where it asks.
    const CatalogLoadResult stopped = LoadCatalogFile(file, {[] { return true; }, 60'000});
    EXPECT_FALSE(stopped.Cat);
    EXPECT_TRUE(stopped.Stopped);
    EXPECT_EQ(stopped.Error, "the load was stopped");

    // No stop function and a limit of 0 ms: the time is up at once. Stopped stays false, which is
    // how a caller tells this from a stop it wanted.
    const CatalogLoadResult late = LoadCatalogFile(file, {{}, 0});
    EXPECT_FALSE(late.Cat);
    EXPECT_FALSE(late.Stopped);
    EXPECT_EQ(late.Error, "reading took longer than 0 s");

    // The same file loads in full with room to spare, so the two failures above came from the
    // bounds and not from the added rows.
    const CatalogLoadResult whole = LoadCatalogFile(file, {[] { return false; }, 60'000});
    ASSERT_TRUE(whole.Cat);
    EXPECT_EQ(whole.Cat->Games.size(), 8);
}

} // namespace
