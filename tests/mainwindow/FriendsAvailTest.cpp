// Being available on the Friends page: the check box and the wished game the poll reports, their
// silent end, the list of available players with its double click and menu, and the lobby room's
// invitation of an online friend.

#include "mainwindow/social/Friends.h"

#include "appearance/AmigaCheck.h"

#include "FriendsFakeHost.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/social/SocialClient.h"

#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace friends_avail_test {

using Json = nlohmann::ordered_json;

// Wires a real Friends page to the fake host and drives it through its controls and through JSON
// replies. The polling times are static and shared by all tests, so the constructor saves them and
// the destructor puts them back.
class FriendsAvailTest : public testing::Test {
protected:
    FriendsAvailTest()
    {
        savedClient = SocialClient::times;
        savedPage = Friends::times;
        // The chain never polls by itself here: the test asks for the field.
        SocialClient::times.soonMs = 3'600'000;
        // The tests ask the host for the field, and this passes the question on to the page.
        host.avail = [this] { return page.AvailText(); };
        host.wish = {"Lotus Turbo", "Lotus Turbo (ECS).fs-uae"};
        host.signedIn = true;
        host.shell.SetCurrentPage(Page::Friends);
        // The wish, the sign-in and the current page are set before this first sync, so the choice
        // of games already offers Lotus Turbo when a test begins.
        page.SyncFriendsArea();
    }
    ~FriendsAvailTest() override
    {
        SocialClient::times = savedClient;
        Friends::times = savedPage;
    }

    QStringList PopRows() const
    {
        QStringList rows;
        for (int row = 0; row < ui().FrAvailPop->count(); ++row)
            rows.append(ui().FrAvailPop->itemText(row));
        return rows;
    }
    const FriendsControls& ui() const { return page.Controls(); }
    // A click toggles the box, so the state asked for must be the opposite of the present one;
    // otherwise the ASSERT fails.
    void Tick(bool on)
    {
        QTest::mouseClick(ui().FrAvailCheck, Qt::LeftButton);
        ASSERT_EQ(ui().FrAvailCheck->Value(), on);
    }
    // The text must be valid JSON, as parse throws on anything else. The players in a reply
    // replace the earlier list, and an empty object empties it.
    void Apply(const char* reply) { page.ApplySocial(Json::parse(reply)); }
    void Pick(int row) { ui().FrAvailList->setCurrentItem(ui().FrAvailList->topLevelItem(row)); }

    // The menu of the available-list row, as a context click on it builds it.
    QList<QAction*> MenuOf(int row, QMenu& menu) const
    {
        // The click position is the middle of the row, in the list's own coordinates. An empty
        // result means the list refused to build a menu. The caller supplies the menu so that its
        // actions can still be used after this returns.
        ListBox* list = ui().FrAvailList;
        const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
        if (!list->ConstructContextualMenu(list, menu, at.x(), at.y()))
            return {};
        return menu.actions();
    }

    ProgramFolder folder;
    SocialClient::Times savedClient;
    Friends::Times savedPage;
    FriendsFakeHost host;
    // The page keeps working with the host it is given, so the host is declared before it and
    // destroyed after it.
    Friends page{host};
};

TEST_F(FriendsAvailTest, ThePollSaysWhetherAndForWhichGameThePersonIsAvailable)
{
    EXPECT_EQ(PopRows(), (QStringList{"Any game", "Wants to play: Lotus Turbo"}));
    EXPECT_EQ(ui().FrAvailPop->currentIndex(), 0);
    EXPECT_EQ(host.AvailText(), "") << "unticked";

    Tick(true);
    EXPECT_EQ(host.status.text(),
        "You show as available to play: everyone signed in can invite you or join your lobby.");
    // The field has three forms: empty for not available, "*" for any game, and "title|file" for
    // the wished game.
    EXPECT_EQ(host.AvailText(), "*");
    ui().FrAvailPop->setCurrentIndex(1);
    EXPECT_EQ(host.AvailText(), "Lotus Turbo|Lotus Turbo (ECS).fs-uae");

    // Another game chosen on the game pages: the wish stays, the new game is offered beside it.
    host.wish = {"Pang", "Pang.fs-uae"};
    page.SyncFriendsArea();
    EXPECT_EQ(PopRows(), (QStringList{"Any game", "Wants to play: Lotus Turbo", "Wants to play: Pang"}));
    EXPECT_EQ(ui().FrAvailPop->currentIndex(), 1);
    // With no wish on the game pages Pang is dropped from the choices, but Lotus Turbo stays
    // because it is the one selected.
    host.wish = {};
    page.FillAvailPop();
    EXPECT_EQ(PopRows(), (QStringList{"Any game", "Wants to play: Lotus Turbo"}));

    Tick(false);
    EXPECT_EQ(host.status.text(), "You no longer show as available to play.");
    EXPECT_EQ(host.AvailText(), "");
}

TEST_F(FriendsAvailTest, AvailabilityEndsSilentlyWhenAGameRunsOrAfterItsTime)
{
    // Each case leaves one reason for the end: a running game with an hour still to go, or no game
    // and a limit of 1 ms.
    const struct {
        bool gameRunning;
        qint64 maxMs;
    } cases[] = {{true, 3'600'000}, {false, 1}};
    for (const auto& c : cases) {
        Friends::times.availMaxMs = c.maxMs;
        Tick(true);
        // Ticking the box has just written a message, which must be gone before the test can tell
        // that the end adds none.
        host.status.clear();
        host.gameRunning = c.gameRunning;
        if (!c.gameRunning) {
            QElapsedTimer waited;
            waited.start();
            // Waits 5 ms, safely past the limit of 1 ms, while events are still handled.
            ASSERT_TRUE(QTest::qWaitFor([&] { return waited.hasExpired(5); }));
        }
        // The field is asked for before the box is checked, because the question itself makes the
        // page notice the end and untick the box.
        EXPECT_EQ(host.AvailText(), "") << c.gameRunning;
        EXPECT_FALSE(ui().FrAvailCheck->Value()) << c.gameRunning;
        EXPECT_TRUE(host.status.text().isEmpty()) << "no message for the silent end";
        // The next round ticks the box again, and a game still running would end that availability
        // for the wrong reason.
        host.gameRunning = false;
    }
}

TEST_F(FriendsAvailTest, ThePlayersListKeepsThePickAndEmptyShowsThePlaceholder)
{
    Apply(R"({"available": [{"login": "ann", "name": "Ann", "game": "Pang|Pang.fs-uae"},
                            {"login": "cy", "name": "Cy", "lobby": "L9", "friend": false}]})");
    ListBox* list = ui().FrAvailList;
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Cy's entry names no game, which reads as "any game"; the lobby id only adds the note in
    // brackets.
    EXPECT_EQ(list->topLevelItem(1)->text(0), "Cy  \u00B7  any game (in a lobby)");
    Pick(1);
    // The reply swaps the two players and writes the login in capitals. The pick must follow the
    // login regardless of case, so it moves from row 1 to row 0.
    Apply(R"({"available": [{"login": "CY", "name": "Cy"}, {"login": "ann", "name": "Ann"}]})");
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_TRUE(list->currentItem()->isSelected());
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 0) << "the pick followed Cy";

    Apply("{}");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "None - set Available to appear here");
    // The placeholder can be picked like a player, so the double click must find out by itself
    // that there is nobody to join, invite or host for.
    Pick(0);
    emit list->DoublePressed();
    QMenu menu;
    EXPECT_TRUE(MenuOf(0, menu).isEmpty()) << "the placeholder has no menu";
    EXPECT_TRUE(host.joins.isEmpty() && host.invited.isEmpty() && host.hosted.isEmpty());
}

TEST_F(FriendsAvailTest, ADoubleClickJoinsInvitesOrHostsForThePlayer)
{
    Apply(R"({"available": [{"login": "ann", "name": "Ann", "lobby": "L1"},
                            {"login": "bob", "name": "Bob", "file": "Pang.fs-uae", "friend": false}]})");
    // The action depends on both sides. Someone already in a lobby invites the player, even one
    // who has a lobby. Otherwise the player's lobby is joined, or, if there is none as with Bob, a
    // game is hosted with the file he named.
    const struct {
        int row;
        bool inLobby;
        QStringList joins, invited, hosted;
    } cases[] = {
        {0, false, {"L1"}, {}, {}},
        {0, true, {}, {"ann"}, {}},
        {1, true, {}, {"bob"}, {}},
        {1, false, {}, {}, {"bob|Bob  (not a friend)|Pang.fs-uae"}},
    };
    for (const auto& c : cases) {
        host.joins.clear();
        host.invited.clear();
        host.hosted.clear();
        host.inLobby = c.inLobby;
        Pick(c.row);
        emit ui().FrAvailList->DoublePressed();
        EXPECT_EQ(host.joins, c.joins) << c.row << c.inLobby;
        EXPECT_EQ(host.invited, c.invited) << c.row << c.inLobby;
        EXPECT_EQ(host.hosted, c.hosted) << c.row << c.inLobby;
    }
}

TEST_F(FriendsAvailTest, TheMenuActsOnThePlayerItWasOpenedFor)
{
    Apply(R"({"available": [{"login": "ann", "name": "Ann", "lobby": "L1"},
                            {"login": "b&b", "name": "B&B <i>"}]})");
    host.inLobby = true;
    QMenu menu;
    const QList<QAction*> items = MenuOf(1, menu);
    // The checks below address the items by position, so a new menu item shifts them all.
    ASSERT_EQ(items.size(), 7);
    // Qt reads a single ampersand in an action's text as a shortcut mark, so the name's own is
    // doubled. The item is disabled because this player has no lobby.
    EXPECT_EQ(items[0]->text(), "Join B&&B <i>'s lobby");
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_TRUE(items[1]->isEnabled());
    EXPECT_FALSE(items[2]->isEnabled());
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_TRUE(ui().FrAvailList->topLevelItem(1)->isSelected()) << "the context click picks the row";

    ui().FrChatBox->setPlainText("hi");
    ui().FrAvailList->ContextualMenuItemSelected(ui().FrAvailList, items[5]);
    // The mention goes after the text already typed, with a space on either side, and uses the
    // plain name without the doubled ampersand.
    EXPECT_EQ(ui().FrChatBox->toPlainText(), "hi @B&B <i> ");
    ui().FrAvailList->ContextualMenuItemSelected(ui().FrAvailList, items[6]);
    // The ampersand of the login is percent-encoded, so it stays part of the path.
    EXPECT_EQ(host.opened, (QStringList{"https://www.twitch.tv/b%26b"}));
    host.webBase = "http://www.twitch.tv";
    ui().FrAvailList->ContextualMenuItemSelected(ui().FrAvailList, items[6]);
    EXPECT_EQ(host.opened.size(), 1) << "a channel page opens only from https";

    // A reply moves the rows while the menu shows: the action still goes to B&B.
    Apply(R"({"available": [{"login": "b&b", "name": "B&B <i>"}, {"login": "ann", "name": "Ann"}]})");
    // Row 1 now holds Ann, so an action that looked up its player by row number would invite her
    // instead.
    ui().FrAvailList->ContextualMenuItemSelected(ui().FrAvailList, items[1]);
    EXPECT_EQ(host.invited, (QStringList{"b&b"}));
}

TEST_F(FriendsAvailTest, TheLobbyRoomInvitesOneOnlineFriendWhoTakesInvitations)
{
    host.signedIn = false;
    page.InviteFromLobby();
    EXPECT_EQ(host.told, (QStringList{"Inviting friends needs your Twitch sign-in: open the Friends tab."}));
    host.signedIn = true;
    // Neither friend qualifies: Dan is online but takes no invitations, and Ann is not reported as
    // online. The chooser must not open for an empty list.
    Apply(R"({"friends": [{"login": "dan", "name": "Dan", "online": true, "invites": false},
                          {"login": "ann", "name": "Ann"}]})");
    page.InviteFromLobby();
    EXPECT_EQ(host.told.last(), "None of your friends is online right now (or they don't take invites).");
    EXPECT_TRUE(host.chooseTitles.isEmpty());

    // Cy is not in the friends list but is available, so he is offered too, ahead of Bob. Dan is
    // left out again.
    Apply(R"({"available": [{"login": "cy", "name": "Cy & Co", "game": "Pang"}],
              "friends": [{"login": "bob", "name": "Bob", "online": true, "status": "Playing Lotus"},
                          {"login": "dan", "name": "Dan", "online": true, "invites": false}]})");
    // The answer is an index into the offered choices: 1 is Bob, 0 would have been Cy.
    host.chosen = 1;
    page.InviteFromLobby();
    EXPECT_EQ(host.chooseTitles, (QStringList{"Invite a friend|Which friend do you invite to this game?"}));
    EXPECT_EQ(host.lastChoices,
        (QStringList{"\u2605 Cy && Co  (not a friend)  -  Available: Pang", "Bob  -  Playing Lotus"}));
    EXPECT_EQ(host.invited, (QStringList{"bob"}));
    host.chosen = -1;
    page.InviteFromLobby();
    EXPECT_EQ(host.invited.size(), 1) << "closed without a choice";
}

} // namespace friends_avail_test
