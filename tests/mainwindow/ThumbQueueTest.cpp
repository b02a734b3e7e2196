// The thumbnail queue: lookups at most once, queue order and limits, downloads at most six at once,
// scaling, the memory limit and the single retry.

#include "ThumbTestParts.h"

#include "core/Prefs.h"
#include "mainwindow/thumbs/ThumbCache.h"
#include "mainwindow/thumbs/ThumbScale.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// These tests follow a thumbnail through the queue: QueueThumb lines a game up, PumpThumbs starts
// loaders for the newest ones, and ThumbLoaded takes the answer, scales it, keeps it in memory and
// in the cache, and pumps again. HeldLoaders stands where loaders would start, so a test decides
// when an answer arrives and whether it holds a picture. ThumbFor is the reading side, going from
// memory to the user's own files or the cache. The marks in State() decide whether a game may be
// asked for, and several tests set them by hand to reach a case directly.
class ThumbQueueTest : public testing::Test {
protected:
    ThumbQueueTest() { queue.StartLoader = held.Starter(); }

    // The ids come oldest first: new games join at the end, which is also where the pump takes
    // from.
    QList<qint64> QueuedIds() const
    {
        QList<qint64> ids;
        for (const CatGamePtr& game : queue.State().ThumbQueue)
            ids.append(game->ConfigID);
        return ids;
    }

    ProgramFolder folder;
    FakeThumbHost host;
    ThumbCache cache;
    ThumbQueue queue{host, cache};
    HeldLoaders held;
};

TEST_F(ThumbQueueTest, QueueKeepsTheNewest120WithoutDuplicates)
{
    QList<CatGamePtr> games;
    for (qint64 id = 1; id <= 121; ++id)
        games.append(ThumbGame(id));
    for (const CatGamePtr& game : games)
        queue.QueueThumb(game);
    EXPECT_EQ(queue.State().ThumbQueue.size(), 120);
    // The 121st game is one over the limit, so the oldest, game 1, has made room for it.
    EXPECT_EQ(QueuedIds().first(), 2);
    // This is game 6. Had it been moved to the end, the last id would be 6 and not 121.
    queue.QueueThumb(games[5]); // already queued: keeps its place
    EXPECT_EQ(QueuedIds().last(), 121);
    EXPECT_EQ(queue.State().ThumbQueue.size(), 120);
}

TEST_F(ThumbQueueTest, PumpStartsNewestFirstAndAtMostSix)
{
    for (qint64 id = 1; id <= 9; ++id)
        queue.QueueThumb(ThumbGame(id));
    queue.PumpThumbs();
    ASSERT_EQ(held.loaders.size(), 6);
    EXPECT_EQ(held.loaders.first()->Game->ConfigID, 9);
    EXPECT_EQ(held.loaders.last()->Game->ConfigID, 4);
    EXPECT_EQ(QueuedIds(), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(queue.State().ThumbsLoading, 6);
    // The mark is set when the loader starts, so a game still loading is known to have been asked
    // for.
    EXPECT_EQ(queue.State().ThumbMissing.value(9), ThumbState::Missing::Asked);
    EXPECT_TRUE(held.loaders.first()->IsThumb);
    EXPECT_FALSE(held.loaders.first()->Prefetch);

    queue.PumpThumbs(); // full: nothing more
    EXPECT_EQ(held.loaders.size(), 6);

    // One answer frees a slot: the newest left (3) goes next.
    ImageLoader* first = held.Take();
    queue.ThumbLoaded(first, Picture(640, 480));
    ASSERT_EQ(held.loaders.size(), 6);
    EXPECT_EQ(held.loaders.last()->Game->ConfigID, 3);
    EXPECT_EQ(QueuedIds(), (QList<qint64>{1, 2}));
}

TEST_F(ThumbQueueTest, PumpSkipsGamesThatNeedNoDownload)
{
    const CatGamePtr inMemory = ThumbGame(1);
    const CatGamePtr marked = ThumbGame(2);
    const CatGamePtr own = ThumbGame(3);
    own->LocalPath = QStringLiteral("/own/3.fs-uae");
    const CatGamePtr noPicture = ThumbGame(4, QString());
    const CatGamePtr wanted = ThumbGame(5);
    queue.AddThumb(1, Picture(4, 3));
    queue.State().ThumbMissing.insert(2, ThumbState::Missing::Failed);
    // The wanted game is queued first and therefore reached last: the pump must step over the
    // other four without stopping or using up a slot.
    for (const CatGamePtr& game : {wanted, inMemory, marked, own, noPicture})
        queue.QueueThumb(game);
    queue.PumpThumbs();
    ASSERT_EQ(held.loaders.size(), 1);
    EXPECT_EQ(held.loaders.first()->Game, wanted);
    EXPECT_EQ(held.loaders.first()->Urls, host.ThumbUrls(*wanted));
    EXPECT_TRUE(queue.State().ThumbQueue.isEmpty());
    // A game without a picture is marked so, while the user's own game gets no mark at all.
    EXPECT_EQ(queue.State().ThumbMissing.value(4), ThumbState::Missing::None);
    EXPECT_FALSE(queue.State().ThumbMissing.contains(3));
}

TEST_F(ThumbQueueTest, ThumbForLooksEachGameUpOnce)
{
    const CatGamePtr own = ThumbGame(-1);
    own->LocalPath = QStringLiteral("/own/a.fs-uae");
    const CatGamePtr ownWithout = ThumbGame(-2);
    ownWithout->LocalPath = QStringLiteral("/own/b.fs-uae");
    host.localPictures.insert(-1, Picture(100, 75));
    const CatGamePtr kept = ThumbGame(1);
    const CatGamePtr notKept = ThumbGame(2);
    const CatGamePtr noPicture = ThumbGame(3, QString());
    ASSERT_TRUE(cache.Store(host.ThumbUrls(*kept).first(), Picture(160, 120)));

    EXPECT_EQ(queue.ThumbFor(own).size(), QSize(100, 75));
    EXPECT_TRUE(queue.ThumbFor(ownWithout).isNull());
    EXPECT_FALSE(queue.ThumbMayAsk(-2)); // never downloaded
    EXPECT_EQ(queue.ThumbFor(kept).size(), QSize(160, 120));
    EXPECT_TRUE(queue.ThumbFor(notKept).isNull());
    EXPECT_TRUE(queue.ThumbMayAsk(2)); // the painter may queue it
    EXPECT_TRUE(queue.ThumbFor(noPicture).isNull());
    EXPECT_FALSE(queue.ThumbMayAsk(3));

    // The second round asks neither the own files nor the cache again.
    ASSERT_TRUE(cache.Store(host.ThumbUrls(*notKept).first(), Picture(160, 120)));
    EXPECT_TRUE(queue.ThumbFor(notKept).isNull());
    EXPECT_TRUE(queue.ThumbFor(ownWithout).isNull());
    // One lookup for each of the two own games; the two thumbnails in memory are those of -1 and
    // 1.
    EXPECT_EQ(host.localLookups, 2);
    EXPECT_EQ(queue.State().Thumbs.size(), 2);
}

TEST_F(ThumbQueueTest, DownloadsAreScaledKeptAndStoredUnderTheFirstCandidate)
{
    struct Case {
        QSize downloaded;
        QSize kept;
    };
    // The width is capped at 320 and the height follows, rounded down: 1000x333 gives 333 * 320 /
    // 1000 = 106.56, so 106, and 321x100 gives 99.7, so 99. Smaller pictures keep their size.
    const Case cases[] = {
        {{640, 480}, {320, 240}},
        {{200, 150}, {200, 150}},
        {{1000, 333}, {320, 106}},
        {{641, 1}, {320, 1}}, // would be 0 high
        {{321, 100}, {320, 99}},
    };
    qint64 id = 10;
    for (const Case& c : cases) {
        const CatGamePtr game = ThumbGame(++id);
        // A refresh starts its loader at once, without the queue or a pump.
        queue.RefreshThumb(game);
        ASSERT_EQ(held.loaders.size(), 1);
        ImageLoader* loader = held.Take();
        // The picture is said to come from the second address, yet it must be stored under the
        // first, because that is the key lookups use.
        loader->FoundUrl = loader->Urls.last();
        queue.ThumbLoaded(loader, Picture(c.downloaded.width(), c.downloaded.height()));
        EXPECT_EQ(queue.State().Thumbs.value(id).size(), c.kept) << c.downloaded.width();
        EXPECT_FALSE(queue.State().ThumbMissing.contains(id));
        EXPECT_EQ(cache.Cached(host.ThumbUrls(*game).first()).size(), c.kept);
        EXPECT_TRUE(cache.Cached(host.ThumbUrls(*game).last()).isNull());
    }
    EXPECT_EQ(queue.State().ThumbsLoading, 0);
    EXPECT_EQ(host.changes, 5);
}

TEST_F(ThumbQueueTest, AFailedThumbnailIsRetriedOnceOnly)
{
    const CatGamePtr game = ThumbGame(7);
    queue.QueueThumb(game);
    queue.PumpThumbs();
    queue.RetryThumbOnce(game); // still asking: nothing
    ASSERT_EQ(held.loaders.size(), 1);
    queue.ThumbLoaded(held.Take(), QImage());
    EXPECT_EQ(queue.State().ThumbMissing.value(7), ThumbState::Missing::Failed);
    EXPECT_FALSE(queue.ThumbMayAsk(7));

    // The failure has set the mark, so this retry starts a loader; after it fails too, the next
    // call starts nothing.
    queue.RetryThumbOnce(game);
    ASSERT_EQ(held.loaders.size(), 1);
    queue.ThumbLoaded(held.Take(), QImage());
    queue.RetryThumbOnce(game);
    EXPECT_TRUE(held.loaders.isEmpty());

    // A new catalogue forgets both the mark and the retry.
    queue.State().CatalogReloaded();
    EXPECT_TRUE(queue.ThumbMayAsk(7));
    // The mark is put back by hand because a retry needs a failed thumbnail to act on. That a
    // loader starts shows the spent retry was forgotten as well.
    queue.State().ThumbMissing.insert(7, ThumbState::Missing::Failed);
    queue.RetryThumbOnce(game);
    EXPECT_EQ(held.loaders.size(), 1);
}

TEST_F(ThumbQueueTest, RefreshDownloadsAgainBeyondTheLimit)
{
    for (qint64 id = 1; id <= 6; ++id)
        queue.QueueThumb(ThumbGame(id));
    queue.PumpThumbs();
    const CatGamePtr shown = ThumbGame(50);
    queue.AddThumb(50, Picture(4, 3));
    queue.RefreshThumb(shown);
    // Six loaders fill the limit for the pump, and the refresh still gets a seventh, although game
    // 50 already has a thumbnail in memory.
    EXPECT_EQ(held.loaders.size(), 7);
    EXPECT_EQ(queue.State().ThumbsLoading, 7);
    queue.ThumbLoaded(held.loaders.last(), Picture(64, 48));
    EXPECT_EQ(queue.State().Thumbs.value(50).size(), QSize(64, 48));
    // The count never goes below 0.
    queue.State().ThumbsLoading = 0;
    queue.ThumbLoaded(held.loaders.first(), QImage());
    EXPECT_EQ(queue.State().ThumbsLoading, 0);
}

TEST_F(ThumbQueueTest, MemoryDropsThe200OldestAfter800)
{
    for (qint64 id = 1; id <= 800; ++id)
        queue.AddThumb(id, Picture(2, 2));
    queue.AddThumb(5, Picture(3, 3)); // a replacement evicts nothing and keeps its age
    EXPECT_EQ(queue.State().Thumbs.size(), 800);
    queue.State().KeptChecked.insert(3);
    queue.AddThumb(801, Picture(2, 2));
    // The 801st thumbnail drops ids 1 to 200, leaving 601. Game 5 goes with them despite its
    // recent replacement, and 201 is now the oldest.
    EXPECT_EQ(queue.State().Thumbs.size(), 601);
    EXPECT_FALSE(queue.State().Thumbs.contains(5));
    EXPECT_FALSE(queue.State().KeptChecked.contains(3));
    EXPECT_TRUE(queue.State().Thumbs.contains(201));
    // Stale ids in the order after a reload are evicted without harm.
    queue.State().CatalogReloaded();
    // The reload empties the thumbnails but leaves 601 ids in the order. The 200 new ones bring it
    // to 801, so the last one evicts 200 stale ids and no real thumbnail.
    for (qint64 id = 1000; id < 1200; ++id)
        queue.AddThumb(id, Picture(2, 2));
    EXPECT_EQ(queue.State().Thumbs.size(), 200);
}

TEST(ThumbScale, WidthAtMost320HeightAtLeast1)
{
    struct Case {
        QSize in, out;
    };
    // Only the width is limited, so 10x2000 passes unchanged; 1000x1 would come out 0.32 high and
    // is raised to 1. The empty size stands for a null picture, which stays null.
    const Case cases[]
        = {{{640, 480}, {320, 240}}, {{1000, 1}, {320, 1}}, {{10, 2000}, {10, 2000}}, {{0, 0}, {}}};
    for (const Case& c : cases) {
        const QImage thumb = ThumbnailOf(c.in.isEmpty() ? QImage() : Picture(c.in.width(), c.in.height()));
        EXPECT_EQ(thumb.isNull(), c.out.isEmpty()) << c.in.width() << "x" << c.in.height();
        if (!c.out.isEmpty()) {
            EXPECT_EQ(thumb.size(), c.out) << c.in.width() << "x" << c.in.height();
        }
    }
}

} // namespace
