// The thumbnail prefetch: what a run downloads, its progress texts, stopping, and the completion,
// which stamps the run only when nothing failed.

#include "ThumbTestParts.h"

#include "core/Clock.h"
#include "core/Prefs.h"
#include "mainwindow/thumbs/ThumbCache.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The tests drive the thumbnail prefetch without a network: a fake host supplies the games and
// records the status texts, while HeldLoaders collects each loader that would have been started. A
// test starts a run, then hands pictures or null images back through PrefetchLoaded, which makes
// the prefetch start loaders for games still waiting. The outcome is read from the host's
// statuses, the run's counters, the real cache and the preference thumbs_all_at. Counters such as
// Total must be read before the last answer, since the end of a run sets Total back to 0.
const QString kProgress
    = QStringLiteral("Downloading thumbnails: %1 of %2...  (Options tab: Stop downloading)");
const QString kAll = QStringLiteral("All thumbnails are downloaded and kept on this computer.");

class ThumbPrefetchTest : public testing::Test {
protected:
    ThumbPrefetchTest() { prefetch.StartLoader = held.Starter(); }

    void Games(qint64 count)
    {
        for (qint64 id = 1; id <= count; ++id)
            host.games.append(ThumbGame(id));
    }

    // Answers the running loaders one by one until none is left; `fails` picks those without a picture.
    void AnswerAll(const std::function<bool(qint64)>& fails = [](qint64) { return false; })
    {
        // PrefetchLoaded may append a new loader to this same list, so the list is asked again on
        // each pass rather than walked with an iterator.
        while (!held.loaders.isEmpty()) {
            ImageLoader* loader = held.Take();
            prefetch.PrefetchLoaded(loader, fails(loader->Game->ConfigID) ? QImage() : Picture(640, 480));
        }
    }

    static QString Stamp() { return Prefs::Read(QStringLiteral("thumbs_all_at"), QString()); }

    ProgramFolder folder;
    // The prefetch takes host and cache when it is built, so both must be declared before it.
    FakeThumbHost host;
    ThumbCache cache;
    ThumbPrefetch prefetch{host, cache};
    HeldLoaders held;
};

TEST_F(ThumbPrefetchTest, ARunWithoutFailuresStoresEverythingAndStampsIt)
{
    Games(60);
    // The first argument is the age up to which a kept thumbnail counts as fresh; the second makes
    // the run quiet.
    prefetch.StartThumbUpdate(182, false);
    EXPECT_EQ(prefetch.Total(), 60);
    EXPECT_EQ(held.loaders.size(), 6);
    EXPECT_TRUE(held.loaders.first()->Prefetch);
    EXPECT_EQ(held.loaders.first()->Game->ConfigID, 1); // catalogue order
    AnswerAll();
    // Progress is told at 25 and 50 done; the sixtieth answer ends the run, so the closing text
    // comes instead of a third count.
    EXPECT_EQ(host.statuses,
        QStringList({QStringLiteral("Downloading thumbnails..."), kProgress.arg(25).arg(60),
            kProgress.arg(50).arg(60), kAll}));
    EXPECT_EQ(prefetch.Total(), 0);
    EXPECT_EQ(host.forgets, 1);
    EXPECT_NEAR(Stamp().toDouble(), Net::UnixNow(), 5);
    EXPECT_EQ(cache.Cached(QStringLiteral("http://a/pic7.png")).size(), QSize(320, 240));
}

// Asked for every thumbnail while the cache file cannot be used, the window says which file and why.
TEST_F(ThumbPrefetchTest, ACacheThatCannotBeOpenedIsToldWhenAllAreAsked)
{
    Games(3);
    QDir().mkpath(QFileInfo(ThumbCache::File()).path());
    // A socket in the place of the cache file exists but is not a regular file, so the cache
    // refuses it.
    ASSERT_TRUE(MakeSocketFile(ThumbCache::File()));
    prefetch.OnAllThumbsPressed();
    EXPECT_EQ(prefetch.Total(), 0);
    EXPECT_TRUE(held.loaders.isEmpty());
    EXPECT_EQ(host.statuses,
        QStringList{
            QStringLiteral("The thumbnails cannot be kept: thumbnails.sqlite is not a regular file")});
}

TEST_F(ThumbPrefetchTest, FailuresAreCountedAndLeaveTheStampAlone)
{
    // An older stamp is put there first, so that a run wrongly stamped would be seen to replace
    // it.
    Prefs::Write(QStringLiteral("thumbs_all_at"), QStringLiteral("1600000000"));
    Games(10);
    prefetch.StartThumbUpdate(182, false);
    AnswerAll([](qint64 id) { return id == 3 || id == 8; });
    EXPECT_EQ(host.statuses.last(), QStringLiteral("Thumbnails: 8 of 10 downloaded, 2 failed."));
    EXPECT_EQ(prefetch.Failed(), 2);
    EXPECT_EQ(Stamp(), QStringLiteral("1600000000"));
    EXPECT_EQ(prefetch.Total(), 0); // the run still ends
    EXPECT_EQ(host.forgets, 1);
}

TEST_F(ThumbPrefetchTest, AQuietRunWithAFailureShowsNothingAndStampsNothing)
{
    Games(4);
    prefetch.StartThumbUpdate(3650, true);
    AnswerAll([](qint64 id) { return id == 2; });
    EXPECT_TRUE(host.statuses.isEmpty());
    EXPECT_EQ(Stamp(), QString());
    EXPECT_EQ(prefetch.Total(), 0);
}

TEST_F(ThumbPrefetchTest, FreshSharedAndPicturelessGamesNeedNoDownload)
{
    Games(5);
    host.games.append(ThumbGame(6, QString())); // no picture
    host.sharedKey.insert(5, QStringLiteral("http://a/pic4.png")); // the same first picture as game 4
    ASSERT_TRUE(cache.Store(QStringLiteral("http://a/pic1.png"), Picture(8, 6)));
    ASSERT_TRUE(cache.Store(QStringLiteral("http://a/pic2.png"), Picture(8, 6)));
    prefetch.StartThumbUpdate(182, false);
    QList<qint64> asked;
    for (ImageLoader* loader : held.loaders)
        asked.append(loader->Game->ConfigID);
    // Games 1 and 2 are fresh, 5 is served by the download for 4, and 6 has no picture. Those four
    // count as done from the start.
    EXPECT_EQ(asked, (QList<qint64>{3, 4}));
    EXPECT_EQ(prefetch.Done(), 4);
    AnswerAll();
    EXPECT_EQ(host.statuses.last(), kAll);

    // All again: the kept ones are downloaded too.
    host.statuses.clear();
    prefetch.StartThumbUpdate(0, false);
    // With an age of 0 nothing is fresh, so 1 to 4 are loaded; 5 and 6 still need no loader of
    // their own.
    EXPECT_EQ(held.loaders.size(), 4);
}

TEST_F(ThumbPrefetchTest, AllFreshCompletesInsideTheStart)
{
    Games(3);
    for (qint64 id = 1; id <= 3; ++id)
        ASSERT_TRUE(cache.Store(QStringLiteral("http://a/pic%1.png").arg(id), Picture(8, 6)));
    // No loader will ever answer here, so the start itself has to notice that nothing is left and
    // finish the run.
    prefetch.StartThumbUpdate(182, false);
    EXPECT_TRUE(held.loaders.isEmpty());
    EXPECT_EQ(host.statuses, QStringList({QStringLiteral("Downloading thumbnails..."), kAll}));
    EXPECT_FALSE(Stamp().isEmpty());

    // A catalogue without games never completes.
    host.games.clear();
    host.statuses.clear();
    Prefs::Write(QStringLiteral("thumbs_all_at"), QString());
    prefetch.StartThumbUpdate(182, false);
    EXPECT_EQ(host.statuses, QStringList({QStringLiteral("Downloading thumbnails...")}));
    EXPECT_EQ(Stamp(), QString());
}

TEST_F(ThumbPrefetchTest, StopEmptiesTheQueueAndRunningLoadersStillStore)
{
    Games(20);
    prefetch.StartThumbUpdate(182, true);
    ImageLoader* first = held.Take();
    // One answer is stored and its free slot goes to game 7, so six loaders are out again when the
    // button stops the run.
    prefetch.PrefetchLoaded(first, Picture(64, 48));
    prefetch.OnAllThumbsPressed(); // stops, even a quiet run
    EXPECT_EQ(host.statuses.last(), QStringLiteral("Stopped downloading thumbnails (1 done)."));
    EXPECT_EQ(prefetch.Total(), 0);
    const qsizetype running = held.loaders.size();
    EXPECT_EQ(running, 6);
    AnswerAll();
    EXPECT_EQ(prefetch.Loading(), 0);
    EXPECT_EQ(held.loaders.size(), 0); // nothing new was started
    EXPECT_EQ(Stamp(), QString());
    // Game 7 was still loading at the stop; its late answer is kept all the same.
    EXPECT_EQ(cache.Cached(QStringLiteral("http://a/pic7.png")).size(), QSize(320, 240));
}

TEST_F(ThumbPrefetchTest, StartersRespectTheRunTheGameAndTheAge)
{
    Games(2);
    host.busy = true;
    prefetch.UpdateNewThumbs();
    EXPECT_EQ(prefetch.Total(), 0);
    host.busy = false;
    prefetch.UpdateNewThumbs();
    EXPECT_EQ(prefetch.Total(), 2);
    prefetch.UpdateNewThumbs(); // a run is going on: nothing new
    EXPECT_EQ(held.loaders.size(), 2);
    AnswerAll();

    // Half a year after the last complete run the button downloads everything again.
    struct Case {
        double ageDays;
        qsizetype loaders;
    };
    // Both pictures were stored moments ago, so the stamp alone decides: at 181 days they count as
    // fresh, at 183 both are loaded again.
    const Case cases[] = {{181, 0}, {183, 2}};
    for (const Case& c : cases) {
        Prefs::Write(
            QStringLiteral("thumbs_all_at"), QString::number(Net::UnixNow() - c.ageDays * 86'400, 'f', 0));
        prefetch.OnAllThumbsPressed();
        EXPECT_EQ(held.loaders.size(), c.loaders) << c.ageDays;
        AnswerAll();
    }

    // With keeping switched off, the button neither starts a run nor shows a text.
    Prefs::Write(QStringLiteral("thumb_cache"), QStringLiteral("0"));
    host.statuses.clear();
    prefetch.OnAllThumbsPressed();
    EXPECT_TRUE(host.statuses.isEmpty());
    EXPECT_EQ(prefetch.Total(), 0);
}

} // namespace
