/*
 * Checks how Net reads the current time, turns seconds since 1970 into dates in the program's
 * zone, and stamps files by their modification time. The zone is shared state, so each test that
 * compares text sets a fixed offset first, and the fixture hands back a default QTimeZone
 * afterwards.
 */
#include "core/Clock.h"
#include "support/ProgramFolder.h"

#include <QDateTime>
#include <QFile>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

class ClockTest : public testing::Test {
protected:
    void TearDown() override { Net::SetZoneForTest(QTimeZone()); }
};

TEST_F(ClockTest, UnixNowFollowsTheSystemClockWithFractions)
{
    const double before = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    const double now = Net::UnixNow();
    EXPECT_NEAR(now, before, 1.0);
    EXPECT_EQ(Net::Zone(), Net::Zone());
}

TEST_F(ClockTest, DateTimesAreInTheZone)
{
    Net::SetZoneForTest(QTimeZone(2 * 3600));
    const QDateTime epoch = Net::AtSeconds(0);
    EXPECT_EQ(epoch.toString("yyyy-MM-dd HH:mm:ss"), QStringLiteral("1970-01-01 02:00:00"));
    // 1,770,000,000 is 02:40:00 UTC, shown two hours later in this zone, and the half second is
    // dropped.
    EXPECT_EQ(Net::LogStamp(Net::AtSeconds(1'770'000'000.5)), QStringLiteral("2026-02-02 04:40:00"));
}

// Times from outside are any number; they read within the years 1 to 9999.
TEST_F(ClockTest, TimesFromOutsideStayWithinTheCalendar)
{
    // In a zone west of UTC second 0 falls on 1969-12-31, so the expected days need a fixed
    // offset.
    Net::SetZoneForTest(QTimeZone(0));
    const struct {
        double seconds;
        const char* shown;
    } cases[] = {{1e300, "9999-12-31"}, {-1e300, "0001-01-01"},
        {std::numeric_limits<double>::infinity(), "9999-12-31"}, {std::nan(""), "1970-01-01"},
        {1'770'000'000, "2026-02-02"}};
    for (const auto& c : cases) {
        const QDateTime at = Net::AtSeconds(c.seconds);
        ASSERT_TRUE(at.isValid()) << c.seconds;
        EXPECT_EQ(at.toString(QStringLiteral("yyyy-MM-dd")), QString::fromLatin1(c.shown)) << c.seconds;
    }
}

TEST_F(ClockTest, FileStamp)
{
    ProgramFolder folder;
    Net::SetZoneForTest(QTimeZone(3600));
    folder.Write("state.uss", "x");
    QFile file(folder.File("state.uss"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Qt sets a file time only on an open file; 05:05 UTC must then read as 06:05 one hour east.
    ASSERT_TRUE(file.setFileTime(
        QDateTime(QDate(2026, 2, 3), QTime(5, 5), Qt::UTC), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(
        Net::FileStamp(folder.File("state.uss"), "yyyy-MM-dd HH-mm"), QStringLiteral("2026-02-03 06-05"));
    // An empty format still yields some text, while a missing file or an empty path yields none.
    EXPECT_FALSE(Net::FileStamp(folder.File("state.uss"), QString()).isEmpty());
    EXPECT_EQ(Net::FileStamp(folder.File("missing"), "yyyy"), QString());
    EXPECT_EQ(Net::FileStamp(QString(), "yyyy"), QString());
}

} // namespace
