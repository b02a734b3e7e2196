// The thumbnail cache file: store and read, age limits, the switch, damaged files and clearing.

#include "mainwindow/thumbs/ThumbCache.h"

#include "core/Clock.h"
#include "core/Prefs.h"
#include "support/PermissionCases.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/SpecialFiles.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Runs ThumbCache against a real SQLite file and checks the result from outside the class, through
// a second database connection, QFile or Prefs. The tests share no cache object: each makes its
// own after the fixture has set up its ProgramFolder, and feeds it small one-colour pictures. Two
// settings in Prefs steer or record the cache's state: the thumb_cache switch and the
// thumbs_all_at stamp, which a successful Clear empties and AgeDays turns into days.
QImage Filled(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// GoogleTest builds a new fixture object for each test, so folder and dirPermissions start anew
// every time.
class ThumbCacheTest : public testing::Test {
protected:
    // Runs also when an ASSERT leaves a test early with the directory still write-protected. The
    // body comes before the members' destruction, so the permissions are back before folder goes.
    ~ThumbCacheTest() override
    {
        QFile::setPermissions(QFileInfo(ThumbCache::File()).path(), dirPermissions);
    }

    // Dates the row back by that many days, as another connection.
    static void Age(const QString& url, double days)
    {
        // Opened without the create flag, so a missing file throws instead of leaving an empty
        // database. The row has to be stored first: an UPDATE that matches no url changes nothing
        // and reports no error.
        SQLite::Database db(QFile::encodeName(ThumbCache::File()).toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement update(db, "UPDATE thumbs SET saved_at = ? WHERE url = ?");
        // saved_at counts seconds: 31 days sets it 2,678,400 before now.
        update.bind(1, Net::UnixNow() - days * 86'400);
        update.bind(2, url.toStdString());
        update.exec();
    }

    ProgramFolder folder;
    // Declared after folder because members are initialised in that order: the path is asked for
    // only once the folder object exists.
    QFile::Permissions dirPermissions = QFileInfo(QFileInfo(ThumbCache::File()).path()).permissions();
};

TEST_F(ThumbCacheTest, StoresReadsAndReplaces)
{
    ThumbCache cache;
    EXPECT_FALSE(QFile::exists(ThumbCache::File()));
    EXPECT_FALSE(cache.Store(QStringLiteral("http://a/1.png"), QImage()));
    EXPECT_FALSE(QFile::exists(ThumbCache::File())); // a null picture does not even open it
    // A read that finds nothing still opens the cache, and that creates the file.
    EXPECT_TRUE(cache.Cached(QStringLiteral("http://a/1.png")).isNull());
    EXPECT_TRUE(QFile::exists(ThumbCache::File()));

    ASSERT_TRUE(cache.Store(QStringLiteral("http://a/1.png"), Filled(32, 24, Qt::red)));
    ASSERT_TRUE(cache.Store(QStringLiteral("http://a/1.png"), Filled(40, 30, Qt::blue)));
    const QImage back = cache.Cached(QStringLiteral("http://a/1.png"));
    EXPECT_EQ(back.size(), QSize(40, 30));
    // The centre pixel was full red (255) in the first picture and has no red in the second; the
    // margin of 40 allows for a picture that does not come back exact.
    EXPECT_LT(qRed(back.pixel(20, 15)), 40);
    EXPECT_TRUE(cache.Cached(QStringLiteral("HTTP://A/1.png")).isNull()); // letter case counts

    SQLite::Database db(QFile::encodeName(ThumbCache::File()).toStdString());
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM thumbs").getInt(), 1);
}

TEST_F(ThumbCacheTest, AgeLimits)
{
    ThumbCache cache;
    const QString url = QStringLiteral("http://a/old.png");
    struct Case {
        double days;
        bool cached, freshIn3650, freshIn30;
    };
    // Cached gives up between 199 and 201 days, while HasFresh goes by the days it is passed
    // alone: at 201 days the picture is no longer served but still counts as fresh within 3650.
    const Case cases[] = {{0, true, true, true}, {29, true, true, true}, {31, true, true, false},
        {199, true, true, false}, {201, false, true, false}, {3651, false, false, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(cache.Store(url, Filled(8, 6, Qt::green)));
        Age(url, c.days);
        EXPECT_EQ(!cache.Cached(url).isNull(), c.cached) << c.days;
        EXPECT_EQ(cache.HasFresh(url, 3650), c.freshIn3650) << c.days;
        EXPECT_EQ(cache.HasFresh(url, 30), c.freshIn30) << c.days;
    }
    // A row too old stays until it is replaced.
    SQLite::Database db(QFile::encodeName(ThumbCache::File()).toStdString());
    // Six stores of one url leave one row, though the last was dated back 3651 days and no lookup
    // accepted it.
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM thumbs").getInt(), 1);
}

TEST_F(ThumbCacheTest, SwitchedOffItNeitherReadsNorStores)
{
    ThumbCache cache;
    ASSERT_TRUE(cache.Store(QStringLiteral("http://a/1.png"), Filled(8, 6, Qt::red)));
    Prefs::Write(QStringLiteral("thumb_cache"), QStringLiteral("0"));
    EXPECT_FALSE(cache.Open());
    EXPECT_TRUE(cache.Cached(QStringLiteral("http://a/1.png")).isNull());
    EXPECT_FALSE(cache.HasFresh(QStringLiteral("http://a/1.png"), 3650));
    EXPECT_FALSE(cache.Store(QStringLiteral("http://a/2.png"), Filled(8, 6, Qt::red)));
    // The same object answers again at once, so the switch is not remembered from the first
    // opening. The second url proves the refused Store left nothing behind, the first that
    // switching off deleted nothing.
    Prefs::Write(QStringLiteral("thumb_cache"), QStringLiteral("1"));
    EXPECT_TRUE(cache.Cached(QStringLiteral("http://a/2.png")).isNull());
    EXPECT_FALSE(cache.Cached(QStringLiteral("http://a/1.png")).isNull());
}

TEST_F(ThumbCacheTest, ADamagedFileIsLatchedKeptAndClearedOnRequest)
{
    const QByteArray junk("this is not a database, and it is the user's file until cleared");
    {
        // The inner block closes the file, which writes the junk out before the cache looks at it.
        QDir().mkpath(QFileInfo(ThumbCache::File()).path());
        QFile file(ThumbCache::File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(junk);
    }
    ThumbCache cache;
    EXPECT_FALSE(cache.Open());
    EXPECT_TRUE(cache.Cached(QStringLiteral("http://a/1.png")).isNull());
    EXPECT_FALSE(cache.Store(QStringLiteral("http://a/1.png"), Filled(8, 6, Qt::red)));
    QFile file(ThumbCache::File());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), junk); // never written over
    // Windows does not delete a file that is still open here, so the handle goes before Clear.
    file.close();

    Prefs::Write(QStringLiteral("thumbs_all_at"), QStringLiteral("1700000000"));
    QString message;
    EXPECT_TRUE(cache.Clear(message));
    EXPECT_FALSE(QFile::exists(ThumbCache::File()));
    // The fallback "x" differs from the expected empty text, so getting the fallback back would
    // fail the check.
    EXPECT_EQ(Prefs::Read(QStringLiteral("thumbs_all_at"), QStringLiteral("x")), QString());
    // Clear also lifts the latched failure: the same object stores again.
    EXPECT_TRUE(cache.Store(QStringLiteral("http://a/1.png"), Filled(8, 6, Qt::red)));
    EXPECT_FALSE(cache.Cached(QStringLiteral("http://a/1.png")).isNull());
}

// A cache file that is a link to a device or a FIFO is never opened: no page reaches what it leads to,
// the failure is latched with its reason, and the link stays.
TEST_F(ThumbCacheTest, ACacheFileThatIsNotRegularIsNeverWritten)
{
    const QString file = ThumbCache::File();
    const QString folder = QFileInfo(file).path();
    QDir().mkpath(folder);
    for (const Odd kind : {Odd::LinkToFifo, Odd::LinkToNull}) {
        SCOPED_TRACE(int(kind));
        // Removes the link of the round before, not what it leads to.
        QFile::remove(file);
        ASSERT_TRUE(MakeOdd(folder, {kind, "thumbnails.sqlite"}));
        const QString leadsTo = QFileInfo(file).symLinkTarget();
        const FifoReader reader(file + ".fifo");
        ThumbCache cache;
        // Both start true, so the checks below pass only if the calls ran and returned false.
        bool opened = true;
        bool stored = true;
        EXPECT_TRUE(EndsInTime(
            [&] {
                opened = cache.Open();
                stored = cache.Store(QStringLiteral("http://a/1.png"), Filled(8, 6, Qt::red));
            },
            {file + ".fifo"}));
        EXPECT_FALSE(opened);
        EXPECT_FALSE(stored);
        EXPECT_EQ(cache.Problem(), QStringLiteral("thumbnails.sqlite is not a regular file"));
        EXPECT_EQ(QFileInfo(file).symLinkTarget(), leadsTo);
        if (reader.Open())
            EXPECT_TRUE(reader.Empty());
    }
}

TEST_F(ThumbCacheTest, AClearThatCannotDeleteSaysWhyAndKeepsTheStamp)
{
    if (!PermissionCases::RunsHere())
        return;
    ThumbCache cache;
    ASSERT_TRUE(cache.Store(QStringLiteral("http://a/1.png"), Filled(8, 6, Qt::red)));
    Prefs::Write(QStringLiteral("thumbs_all_at"), QStringLiteral("1700000000"));
    const QString dir = QFileInfo(ThumbCache::File()).path();
    // On POSIX systems deleting a file needs write permission on its directory, not on the file.
    ASSERT_TRUE(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
    QString message;
    const bool cleared = cache.Clear(message);
    // Restored before the checks, as the last one needs the directory usable again.
    QFile::setPermissions(dir, dirPermissions);
    EXPECT_FALSE(cleared);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(Prefs::Read(QStringLiteral("thumbs_all_at"), QString()), QStringLiteral("1700000000"));
    // The next use opens the old file again.
    EXPECT_FALSE(cache.Cached(QStringLiteral("http://a/1.png")).isNull());
}

TEST_F(ThumbCacheTest, AgeDaysOfTheLastCompleteRun)
{
    // Whole seconds not after now, so that the later reading never lies a fraction before the stamp.
    const qint64 now = qint64(Net::UnixNow());
    struct Case {
        QString stamp;
        qint64 days;
    };
    // Text without a leading number, zero and negative stamps give -1. Otherwise part days are
    // dropped: 36 hours are 1.5 days and give 1, and 182.5 gives 182 even with " s" after the
    // number. Three days ahead is just short of -3 by the time it is read, hence -2.
    const Case cases[] = {
        {QString(), -1},
        {QStringLiteral("0"), -1},
        {QStringLiteral("-5"), -1},
        {QStringLiteral("soon"), -1},
        {QString::number(now - 36 * 3600), 1},
        {QString::number(now - 182.5 * 86'400, 'f', 3) + QStringLiteral(" s"), 182},
        {QString::number(now + 2 * 86'400), -1}, // truncated toward zero: -1.99 gives -1
        {QString::number(now + 3 * 86'400), -2},
    };
    for (const Case& c : cases) {
        Prefs::Write(QStringLiteral("thumbs_all_at"), c.stamp);
        EXPECT_EQ(ThumbCache::AgeDays(), c.days) << c.stamp.toStdString();
    }
}

} // namespace
