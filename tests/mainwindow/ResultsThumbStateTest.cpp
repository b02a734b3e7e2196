// The thumbnail state's resets, and the program's operations that make them.

#include "mainwindow/controller/GridParts.h"
#include "mainwindow/thumbs/ThumbState.h"

#include "support/Printers.h"
#include "support/ShellFixture.h"

#include <gtest/gtest.h>

namespace {

// Fills a ThumbState with known contents, lets a reset run and checks which parts were emptied and
// which were kept. The first test calls the resets directly, each on a newly filled state. The
// other two plant the same state in an opened main window and let the start-up or a loaded
// download bring the reset about. There the moment of planting decides what is tested, because a
// state planted too early or too late meets a different reset.
CatGamePtr Game(qint64 id)
{
    auto game = CatGamePtr::create();
    game->ConfigID = id;
    return game;
}

// Three catalogue games (1, 2, 3) and one own configuration (-5) with everything known about them.
ThumbState Filled(const CatGamePtr& own)
{
    ThumbState state;
    for (qint64 id : {1, 2, 3, -5}) {
        state.Thumbs.insert(id, QImage(4, 3, QImage::Format_RGB32));
        state.ThumbOrder.append(id);
        state.KeptChecked.insert(id);
    }
    // Game 7 has no image, while -5 has both an image and a failed entry, so forgetting the own
    // configuration can be checked in both places.
    state.ThumbMissing.insert(7, ThumbState::Missing::Asked);
    state.ThumbMissing.insert(-5, ThumbState::Missing::Failed);
    state.ThumbQueue = {Game(8), own};
    // Just a number here, as no load is running; resets that leave running loads alone must keep
    // it at 2.
    state.ThumbsLoading = 2;
    // An optional set: holding {9} is different from holding no set at all, and the resets are
    // told apart by that.
    state.ThumbRetried = QSet<qint64>{9};
    return state;
}

TEST(ResultsThumbState, ResetsTouchOnlyTheirPart)
{
    const CatGamePtr own = Game(-5);

    ThumbState reload = Filled(own);
    reload.CatalogReloaded();
    EXPECT_TRUE(reload.Thumbs.isEmpty());
    EXPECT_TRUE(reload.KeptChecked.isEmpty());
    EXPECT_TRUE(reload.ThumbMissing.isEmpty());
    EXPECT_FALSE(reload.ThumbRetried.has_value());
    EXPECT_EQ(reload.ThumbOrder, (QList<qint64>{1, 2, 3, -5})); // stale ids stay
    EXPECT_EQ(reload.ThumbQueue.size(), 2);
    EXPECT_EQ(reload.ThumbsLoading, 2);

    // StartUp empties the same three parts as CatalogReloaded but keeps the set of retries.
    ThumbState start = Filled(own);
    start.StartUp();
    EXPECT_TRUE(start.Thumbs.isEmpty() && start.KeptChecked.isEmpty() && start.ThumbMissing.isEmpty());
    EXPECT_TRUE(start.ThumbRetried.has_value());

    ThumbState rescan = Filled(own);
    // Of four images the three catalogue ones stay. Entry 7 also stays among the missing, as it is
    // not in the list handed over.
    rescan.ForgetOwn({own});
    EXPECT_EQ(rescan.Thumbs.size(), 3);
    EXPECT_FALSE(rescan.Thumbs.contains(-5));
    EXPECT_FALSE(rescan.KeptChecked.contains(-5));
    EXPECT_FALSE(rescan.ThumbMissing.contains(-5));
    EXPECT_TRUE(rescan.ThumbMissing.contains(7));

    ThumbState prefetched = Filled(own);
    // Here the order is emptied along with the images, while the missing entries for 7 and -5 and
    // the two queued games remain.
    prefetched.PrefetchDone();
    EXPECT_TRUE(
        prefetched.Thumbs.isEmpty() && prefetched.KeptChecked.isEmpty() && prefetched.ThumbOrder.isEmpty());
    EXPECT_EQ(prefetched.ThumbMissing.size(), 2);
    EXPECT_EQ(prefetched.ThumbQueue.size(), 2);

    ThumbState refreshed = Filled(own);
    // Drops what is waiting, but not the count of loads already under way.
    refreshed.DropQueue();
    EXPECT_TRUE(refreshed.ThumbQueue.isEmpty());
    EXPECT_EQ(refreshed.ThumbsLoading, 2);
    EXPECT_EQ(refreshed.Thumbs.size(), 4);
}

// The main window on the small catalogue; its start-up chain runs once the test lets the events run.
class ResultsThumbStateWiring : public testing::Test {
protected:
    // Opens the window without waiting for the start, so that a test can still plant its state
    // before the start-up chain runs.
    void SetUp() override
    {
        shell.WriteStarter(SmallCatalogue());
        shell.Open();
    }

    MainController& C() const { return shell.Controller(); }

    ShellFixture shell;
    const CatGamePtr own = Game(-5);
};

TEST_F(ResultsThumbStateWiring, StartUpEmptiesTheMemoryBeforeTheCatalogueLoads)
{
    // Must come before the wait: the events handled there run the start-up reset that is to be
    // seen.
    C().Cards().thumbs.State() = Filled(own);
    ASSERT_TRUE(shell.WaitUntilStarted());
    const ThumbState& state = C().Cards().thumbs.State();
    EXPECT_TRUE(state.Thumbs.isEmpty());
    EXPECT_TRUE(state.KeptChecked.isEmpty());
    EXPECT_TRUE(state.ThumbMissing.isEmpty());
    EXPECT_EQ(state.ThumbOrder, (QList<qint64>{1, 2, 3, -5}));
    EXPECT_EQ(state.ThumbRetried, QSet<qint64>{9}); // the first load of the run keeps the retries
    EXPECT_EQ(state.ThumbsLoading, 2);
    EXPECT_TRUE(state.ThumbQueue.isEmpty()); // the first list filled dropped it
}

TEST_F(ResultsThumbStateWiring, ALoadedDownloadRenewsTheMemoryAndForgetsTheRetries)
{
    // Both waits come before the state is planted, so that the start-up has already made its
    // resets and what changes afterwards belongs to the download.
    ASSERT_TRUE(shell.WaitUntilStarted());
    ASSERT_TRUE(shell.WaitFor([this] { return !C().Catalogue().Loading(); }));
    C().Cards().thumbs.State() = Filled(own);
    const QString download = shell.folder.File("download.sqlite");
    // One game more than the small catalogue holds, so the new catalogue can be told from the old
    // by its nine games.
    ASSERT_TRUE(SmallCatalogue().Game(90, "Turrican II").Write(download));
    C().Catalogue().Load(CatalogueUpdates::Then::Reload, download);
    // Waiting for Loading() to end would not show which catalogue is in use, so the count is
    // checked as well, after making sure that there is a catalogue.
    ASSERT_TRUE(shell.WaitFor(
        [this] { return !C().Catalogue().Loading() && C().Cat() && C().Cat()->Games.size() == 9; }));
    const ThumbState& state = C().Cards().thumbs.State();
    EXPECT_TRUE(state.Thumbs.isEmpty());
    EXPECT_TRUE(state.KeptChecked.isEmpty());
    EXPECT_TRUE(state.ThumbMissing.isEmpty());
    // Unlike the first load of a run, this one drops the retries.
    EXPECT_FALSE(state.ThumbRetried.has_value());
    EXPECT_EQ(state.ThumbOrder, (QList<qint64>{1, 2, 3, -5}));
    EXPECT_EQ(state.ThumbsLoading, 2);
}

} // namespace
