// The rows of the game context menu and the pure parts of its actions.

#include "mainwindow/results/GameActions.h"
#include "mainwindow/results/GameMenuRows.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Turns menu facts into the visible row labels the way the menu does: Collect decides which rows
// apply and Items arranges them, with "-" for a separator. The menu tests compare these labels, or
// count how often the facts' callbacks run. The other tests call the helpers of GameActions
// directly with plain values, and the random pick takes its number source as an argument, so each
// draw is fixed by the test.
QStringList Labels(const GameMenuRows::Facts& facts)
{
    QStringList labels;
    for (const GameMenuRows::Row& row : GameMenuRows::Items(GameMenuRows::Collect(facts)))
        labels.append(row.label);
    return labels;
}

TEST(ResultsMenu, RowsFollowWhatApplies)
{
    // The leading values are hasGame, showAll, whether the game is a favorite, and shownCount;
    // after the page come the saved-disk question and the signed-in question.
    GameMenuRows::Facts everything{
        true, true, false, 5, Page::Play, [] { return true; }, [] { return true; }};
    EXPECT_EQ(Labels(everything),
        (QStringList{"Show all games", "-", "Add to favorites", "-", "Pick a random game from these", "-",
            "Show similar games", "-", "Find title on Lemon Amiga website", "-",
            "My own settings for this game...", "Delete the saved disk changes (.sdf)...", "-",
            "Play this game with others", "Ask in the Friends chat who wants to play this...", "-",
            "Suggest changes...", "Report a problem with this game..."}));

    // The disk question answers true here, yet the row for deleting disk changes stays away,
    // because it belongs to the Play page. One shown game also leaves out the random pick.
    GameMenuRows::Facts host{true, false, true, 1, Page::Host, [] { return true; }, [] { return false; }};
    EXPECT_EQ(Labels(host),
        (QStringList{"Remove from favorites", "-", "Show similar games", "-",
            "Find title on Lemon Amiga website", "-", "My own settings for this game...", "-",
            "Report a problem with this game..."}));

    GameMenuRows::Facts playNotSignedIn{
        true, false, false, 1, Page::Play, [] { return false; }, [] { return false; }};
    const QStringList play = Labels(playNotSignedIn);
    ASSERT_GE(play.size(), 2);
    EXPECT_EQ(play.mid(play.size() - 2),
        (QStringList{"Play this game with others", "Report a problem with this game..."}));

    // Without a game the callbacks may be empty, since neither is called. Only the rows about the
    // whole list remain, and the random pick needs more than one game shown.
    GameMenuRows::Facts below{false, false, false, 3, Page::Play, {}, {}};
    EXPECT_EQ(Labels(below), QStringList{"Pick a random game from these"});
    below.showAll = true;
    EXPECT_EQ(Labels(below), (QStringList{"Show all games", "-", "Pick a random game from these"}));
    below.shownCount = 1;
    below.showAll = false;
    EXPECT_TRUE(Labels(below).isEmpty());
}

TEST(ResultsMenu, NeighbourQuestionsAreAskedOnlyWhenNeeded)
{
    int diskAsked = 0;
    int signInAsked = 0;
    GameMenuRows::Facts facts{true, false, false, 1, Page::Host, [&] { return ++diskAsked > 0; },
        [&] {
            ++signInAsked;
            return false;
        }};
    // On the Host page no row depends on saved disk changes, so that question is skipped, while
    // signing in still decides a row.
    GameMenuRows::Collect(facts);
    EXPECT_EQ(diskAsked, 0);
    EXPECT_EQ(signInAsked, 1);
    facts.hasGame = false;
    GameMenuRows::Collect(facts);
    EXPECT_EQ(signInAsked, 1);
    const QList<GameMenuRows::Row> items = GameMenuRows::Items(GameMenuRows::Collect(
        {true, false, false, 1, Page::Play, [] { return false; }, [] { return false; }}));
    EXPECT_EQ(items.first(), (GameMenuRows::Row{"Add to favorites", "fav"}));
    EXPECT_EQ(items.last(), (GameMenuRows::Row{"Report a problem with this game...", "report"}));
}

TEST(ResultsMenu, TitleSearchAddress)
{
    CatGame game;
    game.TitleName = "  Lotus Turbo Challenge 2 ";
    game.Name = "Lotus 2 (WHD)";
    EXPECT_EQ(GameActions::TitleSearchAddress("https://lemon.test", game).toString(QUrl::FullyEncoded),
        "https://lemon.test/games/list.php?list_title=Lotus%20Turbo%20Challenge%202");
    // A title of blanks counts as none, so the full name is used with its tags kept. The slash
    // ending the base address must not be doubled.
    game.TitleName = "   ";
    EXPECT_EQ(GameActions::TitleSearchAddress("https://lemon.test/", game).toString(QUrl::FullyEncoded),
        "https://lemon.test/games/list.php?list_title=Lotus%202%20%28WHD%29");
    // Characters with a meaning in an address must be encoded, or "&" and "#" would end the search
    // value early. Ä becomes its two UTF-8 bytes, %C3%84.
    game.TitleName = "Ärger & Co/2?#";
    EXPECT_EQ(GameActions::TitleSearchAddress("https://lemon.test", game).toString(QUrl::FullyEncoded),
        "https://lemon.test/games/list.php?list_title=%C3%84rger%20%26%20Co%2F2%3F%23");
}

TEST(ResultsMenu, ChatQuestion)
{
    EXPECT_EQ(GameActions::ChatQuestion("Skyrace", "2 players \u00B7 AGA"),
        "Anyone up for Skyrace (2 players \u00B7 AGA)? ");
    EXPECT_EQ(GameActions::ChatQuestion("Skyrace", ""), "Anyone up for Skyrace? ");
    // The name alone has 400 characters, so the question is cut to 300 and keeps its beginning.
    const QString cut = GameActions::ChatQuestion(QString(400, 'x'), "facts");
    EXPECT_EQ(cut.size(), 300);
    EXPECT_TRUE(cut.startsWith("Anyone up for xxx"));
}

// Games with nothing set, each its own.
QList<CatGamePtr> NewGames(int count)
{
    QList<CatGamePtr> games;
    for (int i = 0; i < count; ++i)
        games.append(CatGamePtr::create());
    return games;
}

TEST(ResultsMenu, RandomPickNeverTheShownGameWhenThereIsAnother)
{
    const QList<CatGamePtr> two = NewGames(2);
    int calls = 0;
    // Draws the shown game three times, then the other one. RandomPick must draw again each time,
    // which makes four calls.
    auto alwaysFirstThenSecond = [&calls](int count) {
        EXPECT_EQ(count, 2);
        return calls++ < 3 ? 0 : 1;
    };
    EXPECT_EQ(GameActions::RandomPick(two, two[0].data(), alwaysFirstThenSecond), 1);
    EXPECT_EQ(calls, 4);
    // With a single game there is nothing else to draw, so repeating until another game came up
    // would never end. An empty list gives -1.
    const QList<CatGamePtr> one = NewGames(1);
    EXPECT_EQ(GameActions::RandomPick(one, one[0].data(), [](int) { return 0; }), 0);
    EXPECT_EQ(GameActions::RandomPick({}, nullptr, [](int) { return 0; }), -1);
    // Rows that all hold the game shown end the pick at the first draw.
    const QList<CatGamePtr> same{one[0], one[0], one[0]};
    // The source would give 2 first and 0 afterwards, so the result 2 and one call together prove
    // that no second draw took place.
    calls = 0;
    EXPECT_EQ(
        GameActions::RandomPick(same, one[0].data(), [&calls](int) { return calls++ == 0 ? 2 : 0; }), 2);
    EXPECT_EQ(calls, 1);
}

TEST(ResultsMenu, ScrollPositionsOfAPick)
{
    // Card rows of 160 + 10 px in a 400 px high grid.
    EXPECT_EQ(GameActions::GridScrollFor(0, 4, 160, 400, 5000), 0);
    // Index 9 in four columns is row 2, whose top is at 2 * 170 = 340. Taking off (400 - 160) / 2
    // = 120 centres the card, giving 220. For index 0 the same sum is negative and becomes 0.
    EXPECT_EQ(GameActions::GridScrollFor(9, 4, 160, 400, 5000), 340 - 120);
    // Zero columns count as one, which avoids a division by zero and makes index 9 row 9.
    EXPECT_EQ(GameActions::GridScrollFor(9, 0, 160, 400, 5000), 9 * 170 - 120);
    // Row 24 would give 4080 - 120 = 3960, so the largest scroll position, 1000, limits it.
    EXPECT_EQ(GameActions::GridScrollFor(99, 4, 160, 400, 1000), 1000);
    EXPECT_EQ(GameActions::GridScrollFor(1, 4, 161, 400, 1000), 0);
    EXPECT_EQ(GameActions::ListTopFor(3), 0);
    // Five rows stay visible above the picked one: 40 - 5 = 35, while 3 - 5 is raised to 0.
    EXPECT_EQ(GameActions::ListTopFor(40), 35);
}

} // namespace
