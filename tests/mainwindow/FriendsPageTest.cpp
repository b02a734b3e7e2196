// The Friends page: built once on its first showing, what shows signed in and signed out, where the
// sign-in prompt stands, and the lists each poll reply fills with the selection kept on the person.

#include "mainwindow/social/Friends.h"

#include "appearance/AmigaCheck.h"

#include "FriendsFakeHost.h"
#include "SocialActions.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/social/SocialClient.h"

#include "core/Net.h"
#include "core/Prefs.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/StandIn.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace friends_page_test {

using Json = nlohmann::ordered_json;

class FriendsPageTest : public testing::Test {
protected:
    FriendsPageTest()
    {
        // The times are static and would stay changed for the next test, so the destructor needs
        // this copy.
        saved = SocialClient::times;
        // Tests wait on real timers, so the poll intervals shrink to a few milliseconds to keep
        // those waits short.
        SocialClient::times.soonMs = 1;
        SocialClient::times.friendsPageMs = 30;
        SocialClient::times.elsewhereMs = 60;
        // Both host and page are already constructed when this body runs, so the lambda may name
        // page although it is declared after host.
        host.apply = [this](const Json& reply) { page.ApplySocial(reply); };
    }
    // Runs after a failed ASSERT too, since that only leaves the test's body, and while page and
    // host still exist, since members go after the destructor's body.
    ~FriendsPageTest() override { SocialClient::times = saved; }

    // Stands in for the window's page switch. The shell's page is set first because the sync goes
    // by it: with Play current it builds nothing, with Friends it builds and shows the controls.
    void Show(Page shown)
    {
        host.shell.SetCurrentPage(shown);
        page.SyncFriendsArea();
    }

    // Texts of one column from top to bottom, so a comparison checks the order of the rows as
    // well. In the friends list, column 0 holds the mark and name and column 1 what the person is
    // doing.
    static QStringList Rows(const ListBox* list, int column = 0)
    {
        QStringList rows;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            rows.append(list->topLevelItem(row)->text(column));
        return rows;
    }

    // Qt keeps the current item and the selection apart: clearSelection() leaves the current item
    // in place. Both are asked for, so a row that is merely current counts as not picked and gives
    // an empty string.
    static QString Picked(const ListBox* list)
    {
        const QTreeWidgetItem* item = list->currentItem();
        return item && item->isSelected() ? item->text(0) : QString();
    }

    // The row must exist: topLevelItem gives null for one out of range, and then nothing would be
    // picked.
    static void Pick(ListBox* list, int row) { list->setCurrentItem(list->topLevelItem(row)); }

    // Json::parse throws on text that is not JSON, so even the damaged replies of the tests are
    // well-formed and wrong only in their content.
    void Apply(const char* reply) { page.ApplySocial(Json::parse(reply)); }

    // Declared first, so it is there before the host and the page are made and goes after both.
    ProgramFolder folder;
    SocialClient::Times saved;
    FriendsFakeHost host;
    // Built on host, so it must be declared after it: members are destroyed in reverse order, and
    // the page goes first.
    Friends page{host};
};

// Pins the number and order of the controls, their first values and the names the shell knows them
// by, then checks that a second visit builds nothing anew.
TEST_F(FriendsPageTest, BuiltOnceOnItsFirstShowingWithEveryControlInOrder)
{
    // A sync on another page must leave the Friends page unbuilt, with no controls at all.
    Show(Page::Play);
    EXPECT_FALSE(page.Built());
    EXPECT_TRUE(page.Controls().All.isEmpty());

    Show(Page::Friends);
    ASSERT_TRUE(page.Built());
    const FriendsControls& ui = page.Controls();
    // An ASSERT, because the fixed positions read below would lie outside a shorter list.
    ASSERT_EQ(ui.All.size(), 36);
    EXPECT_EQ(ui.All.first(), ui.FrTitle);
    EXPECT_EQ(ui.All.at(4), ui.FrList);
    EXPECT_EQ(ui.All.at(16), ui.FrVisPop);
    EXPECT_EQ(ui.All.at(26), ui.FrAvailList);
    EXPECT_EQ(ui.All.at(28), ui.FrChatHint);
    EXPECT_EQ(ui.All.last(), ui.FrSignInB);
    EXPECT_EQ(host.deepLists, 4) << "every list but the chat's takes the deep painters";
    EXPECT_EQ(host.roles,
        (QStringList{"accent", "muted", "accent", "accent", "accent", "accent", "entry", "hint"}));
    EXPECT_EQ(host.builds, 1);
    EXPECT_EQ(ui.FrAddBox->maxLength(), 25);
    // The values before any reply has come: first visibility entry, game shown, invitations
    // allowed, not available.
    EXPECT_EQ(ui.FrVisPop->currentIndex(), 0);
    EXPECT_TRUE(ui.FrShowGame->Value());
    EXPECT_TRUE(ui.FrAllowInv->Value());
    EXPECT_FALSE(ui.FrAvailCheck->Value());
    // The layout engine finds the boxes' controls by name.
    EXPECT_EQ(host.shell.Control(Ctl::FrList), ui.FrList);
    EXPECT_EQ(host.shell.Control(Ctl::FrChatReportB), ui.FrChatReportB);
    EXPECT_EQ(host.shell.Control(Ctl::FrAvailList), ui.FrAvailList);

    // Leaving and coming back takes the path of the first showing again; the same 36 controls and
    // a single build prove that it does not repeat the work.
    Show(Page::Host);
    Show(Page::Friends);
    EXPECT_EQ(page.Controls().All.size(), 36);
    EXPECT_EQ(host.builds, 1);
}

// Takes the same controls through three states: signed out, signed in, and another page.
// isHidden() reads a control's own flag, so the result does not depend on whether the host's
// window is on screen.
TEST_F(FriendsPageTest, SignedOutShowsOnlyThePromptAndSignedInEverythingElse)
{
    Show(Page::Friends);
    const FriendsControls& ui = page.Controls();
    // Signed out, the expected value is false for the title, the prompt and its button, and true
    // for the other 33 controls.
    for (QWidget* control : ui.All)
        EXPECT_EQ(
            control->isHidden(), control != ui.FrTitle && control != ui.FrSignIn && control != ui.FrSignInB);
    EXPECT_TRUE(ui.FrMe->text().isEmpty());
    QTest::mouseClick(ui.FrSignInB, Qt::LeftButton);
    EXPECT_EQ(host.signIns, 1);

    // The click above only counted a request; the test makes the person signed in itself and syncs
    // again.
    host.signedIn = true;
    page.SyncFriendsArea();
    for (QWidget* control : ui.All)
        EXPECT_EQ(control->isHidden(), control == ui.FrSignIn || control == ui.FrSignInB);
    // No reply has been applied yet, so the header holds the name without a count of friends.
    EXPECT_EQ(ui.FrMe->text(), "You: Me");

    ui.FrChatBox->setPlainText("hello");
    page.SyncFriendsArea();
    EXPECT_TRUE(ui.FrChatHint->isHidden()) << "the hint shows only over an empty entry";

    // On another page the title goes too, although it shows both signed in and signed out.
    Show(Page::Play);
    for (QWidget* control : ui.All)
        EXPECT_TRUE(control->isHidden());
}

TEST_F(FriendsPageTest, LaysOutTheAreaAndTheSignInPairForTheWindow)
{
    Show(Page::Friends);
    const FriendsControls& ui = page.Controls();
    ASSERT_FALSE(host.areas.isEmpty());
    // This QRect constructor takes two corners, both inside the rectangle: x from 16 to 984 is 969
    // pixels wide, leaving the same 16 on the left as from 984 to the window's width of 1000.
    EXPECT_EQ(host.areas.last(), QRect(QPoint(16, 52), QPoint(984, 664)));
    // The prompt takes the window's width less 32, but at most 640: 1000 is capped at 640, 672 -
    // 32 gives exactly 640, and 600 - 32 gives 568.
    const struct {
        int width;
        int promptWidth;
    } cases[] = {{1000, 640}, {672, 640}, {600, 568}};
    for (const auto& c : cases) {
        host.window.resize(c.width, 500);
        // Called directly, so the check does not depend on a resize event reaching the page.
        page.LayoutFriends();
        const QRect prompt = ui.FrSignIn->geometry();
        EXPECT_EQ(prompt.topLeft(), QPoint(16, 112)) << c.width;
        EXPECT_EQ(prompt.width(), c.promptWidth) << c.width;
        EXPECT_GE(prompt.height(), 60) << c.width;
        // QRect::bottom() is top + height - 1. From the top at 112, a height of 70 ends at 181 and
        // still passes, so the prompt may be 60 to 70 pixels high.
        EXPECT_LT(prompt.bottom(), 182) << "above the button";
        EXPECT_EQ(ui.FrSignInB->geometry(), QRect(16, 182, 200, 30));
    }
}

// FrPut is static, so a bare widget is enough and no fixture or page is needed.
TEST(FriendsFrPut, NeverSmallerThanTenPixels)
{
    QWidget control;
    // Each side is raised to 10 on its own: -40 by 9 becomes 10 by 10, while 10 by 11 stays as it
    // is, being at the limit and just over it.
    const struct {
        int width, height;
        QSize size;
    } cases[] = {{0, 0, {10, 10}}, {-40, 9, {10, 10}}, {10, 11, {10, 11}}, {300, 24, {300, 24}}};
    for (const auto& c : cases) {
        Friends::FrPut(&control, 5, 7, c.width, c.height);
        EXPECT_EQ(control.geometry(), QRect(QPoint(5, 7), c.size));
    }
}

// Cy is available but no friend, so the friends list gets three rows while the header counts two
// friends. Ann stands before Bob here although she is offline, which lets a test see the page put
// online people first.
constexpr const char* kThree = R"({
  "available": [{"login": "cy", "name": "Cy", "game": "Agony", "friend": false}],
  "friends": [{"login": "ann", "name": "Ann", "online": false, "seen": 7200},
              {"login": "bob", "name": "Bob", "online": true, "status": "Playing Lotus"}],
  "invites": [{"id": 5, "login": "bob", "name": "Bob", "lobby": "L1", "game": "Lotus"}],
  "requests": [{"login": "dee", "name": "Dee"}],
  "online": 12})";

TEST_F(FriendsPageTest, AReplyFillsTheListsAndTheCounts)
{
    host.signedIn = true;
    Show(Page::Friends);
    const FriendsControls& ui = page.Controls();
    Apply(kThree);
    // Available people come first with a star, then online friends, then offline ones. The filled
    // circle marks someone online, the open one someone offline.
    EXPECT_EQ(
        Rows(ui.FrList), (QStringList{"\u25CF  \u2605 Cy  (not a friend)", "\u25CF  Bob", "\u25CB  Ann"}));
    // "seen" is in seconds: Ann's 7200 / 3600 gives the 2 hours.
    EXPECT_EQ(Rows(ui.FrList, 1), (QStringList{"Available: Agony", "Playing Lotus", "Last online 2 h ago"}));
    // One entry for each row of the friends list, in the same order.
    EXPECT_EQ(page.Available(), (QList<bool>{true, false, false}));
    // Cy is online but not a friend, so only Bob and Ann count: 1 of 2.
    EXPECT_EQ(ui.FrMe->text(), "You: Me  \u00B7  1 of 2 friends online");
    EXPECT_EQ(Rows(ui.FrAvailList), (QStringList{"Cy  \u00B7  Agony"}));
    EXPECT_EQ(Rows(ui.FrReqList), (QStringList{"Bob invite for Lotus", "Friend request from Dee"}));
    EXPECT_EQ(ui.FrChatTitle->text(), "GLOBAL CHAT  \u00B7  12 online");
    // One invitation and one friend request make 2, and the host hears of the change once for the
    // whole reply, not once for each entry.
    EXPECT_EQ(page.Pending(), 2);
    EXPECT_EQ(host.pendingChanges, 1);

    // An absent list means an empty one, not an unchanged one: the earlier rows go and each list
    // shows a single placeholder row instead.
    Apply("{}");
    EXPECT_EQ(Rows(ui.FrList), (QStringList{"No friends yet"}));
    EXPECT_EQ(Rows(ui.FrList, 1), (QStringList{"Add one by their Twitch name above"}));
    EXPECT_EQ(ui.FrMe->text(), "You: Me  \u00B7  0 of 0 friends online");
    EXPECT_EQ(Rows(ui.FrReqList), (QStringList{"No invites or friend requests"}));
    EXPECT_EQ(Rows(ui.FrAvailList), (QStringList{"None - set Available to appear here"}));
    EXPECT_EQ(page.Pending(), 0);
    // Pending went from 2 to 0, which is the second change the host is told of.
    EXPECT_EQ(host.pendingChanges, 2);
}

// A reply longer than the rows a list takes still counts every friend in the header.
TEST_F(FriendsPageTest, TheHeaderCountsEveryFriendOfALongReply)
{
    host.signedIn = true;
    Show(Page::Friends);
    Json friends = Json::array();
    // Every even number is online, so 2500 of these 5000 are.
    for (int n = 0; n < 5000; ++n)
        friends.push_back({{"login", std::string("f") + std::to_string(n)},
            {"name", std::string("F") + std::to_string(n)}, {"online", n % 2 == 0}});
    Json available = Json::array();
    // Only the first 10 are marked as friends; the other 1190 must stay out of the header's count.
    for (int n = 0; n < 1200; ++n)
        available.push_back({{"login", std::string("a") + std::to_string(n)},
            {"name", std::string("A") + std::to_string(n)}, {"friend", n < 10}});
    page.ApplySocial(Json{{"available", available}, {"friends", friends}});
    // Available friends count as friends and as online: 2500 + 10 of 5000 + 10.
    EXPECT_EQ(page.Controls().FrMe->text(), "You: Me  \u00B7  2510 of 5010 friends online");
    // The rows come from two arrays of the reply, so the bound is twice the limit of one list.
    EXPECT_LE(page.Controls().FrList->topLevelItemCount(), 2 * Social::kListMax);
}

// The page fills its lists anew with each reply, so a pick has to be found again by who or what it
// stood for, not by its row number or text.
TEST_F(FriendsPageTest, SelectionsStayOnThePersonWhenRowsMove)
{
    host.signedIn = true;
    Show(Page::Friends);
    const FriendsControls& ui = page.Controls();
    Apply(kThree);
    Pick(ui.FrList, 2); // Ann, offline
    Pick(ui.FrReqList, 1); // Dee's request
    Pick(ui.FrAvailList, 0); // Cy
    // Ann comes online with other letter case, a new invitation comes first, another player is available.
    Apply(R"({
      "available": [{"login": "eve", "name": "Eve"}, {"login": "cy", "name": "Cy", "friend": false}],
      "friends": [{"login": "bob", "name": "Bob", "online": true}, {"login": "ANN", "name": "Ann", "online": true}],
      "invites": [{"id": 9, "login": "eve", "name": "Eve", "lobby": "L2", "game": "Pang"},
                  {"id": 5, "login": "bob", "name": "Bob", "lobby": "L1", "game": "Lotus"}],
      "requests": [{"login": "dee", "name": "Dee"}]})");
    // The login changed from "ann" to "ANN" and the circle from open to filled, so neither an
    // exact login nor the old row text would have found her.
    EXPECT_EQ(Picked(ui.FrList), "\u25CF  Ann");
    // Two invitations now stand ahead of Dee, who moved from row 1 to row 2; a selection kept by
    // number would be on Bob's invitation.
    EXPECT_EQ(Picked(ui.FrReqList), "Friend request from Dee");
    // This reply names no game for Cy, hence "any game"; the pick holds although the row's text
    // changed.
    EXPECT_EQ(Picked(ui.FrAvailList), "Cy  \u00B7  any game");

    // Sets up the opposite case: the next reply drops this invitation, and Bob's moves into the
    // very row that was picked.
    Pick(ui.FrReqList, 0); // Eve's invitation
    Apply(R"({"friends": [{"login": "bob", "name": "Bob"}],
              "invites": [{"id": 5, "login": "bob", "name": "Bob", "lobby": "L1", "game": "Lotus"}]})");
    EXPECT_EQ(Picked(ui.FrReqList), "") << "Bob's invitation took the row, not the selection";
    EXPECT_EQ(Picked(ui.FrList), "") << "Ann is gone";
    EXPECT_EQ(Picked(ui.FrAvailList), "");
}

// A reply is taken whole or not at all: one bad entry anywhere must keep its good parts from being
// shown too.
TEST_F(FriendsPageTest, ADamagedReplyChangesNothing)
{
    host.signedIn = true;
    Show(Page::Friends);
    const FriendsControls& ui = page.Controls();
    Apply(kThree);
    // A pick is made so that the loop can see the selection survive as well as the rows.
    Pick(ui.FrReqList, 1);
    const QStringList friends = Rows(ui.FrList);
    const QStringList requests = Rows(ui.FrReqList);
    // In order: an invitation without lobby and game beside a good friends list, a friend without
    // a name, an object where an array belongs, a number as login, and a number in place of a
    // person.
    const char* damaged[] = {
        R"({"friends": [{"login": "zed", "name": "Zed"}], "invites": [{"id": 1, "login": "x", "name": "X"}]})",
        R"({"friends": [{"login": "zed"}]})",
        R"({"friends": {"login": "zed", "name": "Zed"}})",
        R"({"requests": [{"login": 5, "name": "Five"}]})",
        R"({"available": [17]})",
    };
    // Nothing is set up again between the replies: each must leave the state as kThree made it, so
    // the same saved rows serve for all.
    for (const char* reply : damaged) {
        Apply(reply);
        EXPECT_EQ(Rows(ui.FrList), friends) << reply;
        EXPECT_EQ(Rows(ui.FrReqList), requests) << reply;
        EXPECT_EQ(Picked(ui.FrReqList), "Friend request from Dee") << reply;
        EXPECT_EQ(page.Pending(), 2) << reply;
    }
    // A refused reply must not block later ones. Zed's entry has no "online", which counts as
    // offline, hence the open circle.
    Apply(R"({"friends": [{"login": "zed", "name": "Zed"}]})");
    EXPECT_EQ(Rows(ui.FrList), (QStringList{"\u25CB  Zed"})) << "the next good reply applies";
}

// Here no reply is handed over: the page's own polling fetches the lists, so the way from service
// to rows is covered as a whole.
TEST_F(FriendsPageTest, ThePollFillsTheListsFromTheService)
{
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    standIn.PointProgramAtIt();
    const auto control = [&](const Json& given) {
        int code = 0;
        Net::SendSync("POST", standIn.Url(QStringLiteral("/__standin/social")),
            QByteArray::fromStdString(given.dump()), "application/json", {}, 15, code);
        ASSERT_EQ(code, 200);
    };
    control({{"op", "ticket"}, {"ticket", "T1"}, {"login", "me"}});
    control({{"op", "member"}, {"login", "ann"}, {"name", "Ann"}, {"online", false}, {"friend", true}});
    control({{"op", "member"}, {"login", "bob"}, {"name", "Bob"}, {"online", true}, {"friend", true}});
    control({{"op", "member"}, {"login", "cy"}, {"name", "Cy"}, {"online", true}, {"friend", true}});
    host.signedIn = true;
    Show(Page::Friends);
    ListBox* list = page.Controls().FrList;
    // qWaitFor keeps the event loop running, which the timers and replies need. It returns as soon
    // as the condition holds; the 15 seconds are only the limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() == 3; }, 15'000));
    // Ann was added first but is offline, so she stands last.
    EXPECT_EQ(Rows(list), (QStringList{"\u25CF  Bob", "\u25CF  Cy", "\u25CB  Ann"}));
    Pick(list, 2);

    // Posting the same login again changes the member instead of adding a second one.
    control({{"op", "member"}, {"login", "ann"}, {"name", "Ann"}, {"online", true}, {"friend", true}});
    // Cy reaching row 2 means Ann has moved up from there. value() gives an empty string for a
    // missing row, so a short list just keeps the wait going.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rows(list).value(2) == QStringLiteral("\u25CF  Cy"); }, 15'000));
    EXPECT_EQ(Picked(list), "\u25CF  Ann") << "the selection followed Ann to her new row";
    host.signedIn = false; // the chain ends at its next run
}

// The two tables hold the rules for the buttons: which are enabled, and what they are called, for
// each kind of row, in a lobby or not.
TEST_F(FriendsPageTest, ButtonsFollowTheSelectionAndTheLobby)
{
    host.signedIn = true;
    Show(Page::Friends);
    const FriendsControls& ui = page.Controls();
    // Fills the friends list with Cy, Bob, Dan and Ann as rows 0 to 3, and the requests list with
    // Bob's invitation, Dee's request and the one sent to Eve as rows 0 to 2. In Bob's status the
    // part after the bar is his lobby.
    Apply(R"({
      "available": [{"login": "cy", "name": "Cy", "lobby": "L9", "friend": false}],
      "friends": [{"login": "bob", "name": "Bob", "online": true, "status": "Lotus|L1"},
                  {"login": "dan", "name": "Dan", "online": true, "invites": false},
                  {"login": "ann", "name": "Ann"}],
      "invites": [{"id": 5, "login": "bob", "name": "Bob", "lobby": "L1", "game": "Lotus"}],
      "requests": [{"login": "dee", "name": "Dee"}],
      "sent": [{"login": "eve", "name": "Eve"}]})");
    // Join needs a picked person in a lobby and the user in none. Invite needs someone online who
    // takes invitations, and a lobby of one's own; without one, an available person can still be
    // asked, and the button then reads "Host it". Unfriend is for friends only, Block for any real
    // person.
    const struct {
        int row;
        bool inLobby;
        bool join;
        QString invite;
        bool inviteOn;
        bool unfriend;
        bool block;
    } friendCases[] = {
        {-1, false, false, "Invite", false, false, false},
        {0, false, true, "Host it", true, false, true}, // available, in a lobby, not a friend
        {0, true, false, "Invite", true, false, true},
        {1, false, true, "Invite", false, true, true}, // Bob in lobby L1
        {1, true, false, "Invite", true, true, true},
        {2, true, false, "Invite", false, true, true}, // Dan takes no invitations
        {3, true, false, "Invite", false, true, true}, // Ann is offline
    };
    for (const auto& c : friendCases) {
        host.inLobby = c.inLobby;
        // Row -1 stands for nothing selected.
        if (c.row < 0)
            ui.FrList->clearSelection();
        else
            Pick(ui.FrList, c.row);
        // The lobby flag was changed on the host by hand, so the buttons are worked out again
        // explicitly.
        page.SyncFriendButtons();
        const std::string at = std::to_string(c.row) + (c.inLobby ? " in a lobby" : "");
        EXPECT_EQ(ui.FrJoinB->isEnabled(), c.join) << at;
        EXPECT_EQ(ui.FrInviteB->text(), c.invite) << at;
        EXPECT_EQ(ui.FrInviteB->isEnabled(), c.inviteOn) << at;
        EXPECT_EQ(ui.FrUnfriendB->isEnabled(), c.unfriend) << at;
        EXPECT_EQ(ui.FrBlockB->isEnabled(), c.block) << at;
    }
    // Rows are an invitation, a received request and a sent one. An invitation is joined rather
    // than accepted; a sent request has nothing to accept and can only be cancelled.
    const struct {
        int row;
        QString accept;
        bool acceptOn;
        QString decline;
        bool declineOn;
    } requestCases[] = {
        {-1, "Accept", false, "Decline", false},
        {0, "Join", true, "Decline", true},
        {1, "Accept", true, "Decline", true},
        {2, "Accept", false, "Cancel", true},
    };
    for (const auto& c : requestCases) {
        if (c.row < 0)
            ui.FrReqList->clearSelection();
        else
            Pick(ui.FrReqList, c.row);
        page.SyncFriendButtons();
        EXPECT_EQ(ui.FrAcceptB->text(), c.accept) << c.row;
        EXPECT_EQ(ui.FrAcceptB->isEnabled(), c.acceptOn) << c.row;
        EXPECT_EQ(ui.FrDeclineB->text(), c.decline) << c.row;
        EXPECT_EQ(ui.FrDeclineB->isEnabled(), c.declineOn) << c.row;
        // Block goes by the same rule as Decline: both need a real row.
        EXPECT_EQ(ui.FrReqBlockB->isEnabled(), c.declineOn) << c.row;
    }
    // Each list now holds only its placeholder, which can be picked like a real row but has no
    // login behind it.
    Apply("{}");
    Pick(ui.FrList, 0);
    Pick(ui.FrReqList, 0);
    page.SyncFriendButtons();
    EXPECT_FALSE(ui.FrBlockB->isEnabled()) << "the placeholder row is nobody";
    EXPECT_FALSE(ui.FrReqBlockB->isEnabled());
    EXPECT_TRUE(page.FrSelLogin().isEmpty());
}

TEST_F(FriendsPageTest, ANewInvitationRaisesTheToastOnceAndLaterHidesIt)
{
    // The fixture saves only SocialClient's times, so this static set is put back at the end of
    // the test.
    const Friends::Times savedTimes = Friends::times;
    Friends::times.toastMs = 100;
    // The first name holds markup, which has to appear on the toast letter for letter.
    const char* invited = R"({"invites": [
        {"id": 7, "login": "bob", "name": "<b>Bob</b> & co", "lobby": "L1", "game": "Lotus"},
        {"id": 8, "login": "cy", "name": "Cy", "lobby": "L2", "game": "Pang"}]})";
    Apply(invited); // before the page is built too
    ASSERT_NE(page.ToastLabel(), nullptr);
    EXPECT_EQ(page.ToastLabel()->text(), "<b>Bob</b> & co invites you to Lotus");
    EXPECT_EQ(page.ToastLabel()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(page.ToastLabel()->isHidden());
    // Two new invitations came in one reply: the first is shown, and the host is alerted once for
    // both.
    EXPECT_EQ(page.ToastInvite(), 7);
    EXPECT_EQ(host.alerts, 1);
    // In the 1000 by 700 window the panel starts at x 644 and is 340 wide, so it ends at 984, 16
    // short of the right edge.
    EXPECT_EQ(host.shell.Control(Ctl::ToastBg)->geometry(), QRect(1000 - 356, 700 - 130, 340, 86));

    QTest::mouseClick(page.ToastLater(), Qt::LeftButton);
    EXPECT_TRUE(page.ToastLabel()->isHidden());
    // -1 means that the toast stands for no invitation.
    EXPECT_EQ(page.ToastInvite(), -1);
    EXPECT_EQ(host.status.text(), "The invite stays on the Friends tab for a while.");
    // The same ids again, 8 among them, which was never on the toast: it counts as announced all
    // the same.
    Apply(invited);
    EXPECT_EQ(host.alerts, 1) << "each invitation is announced once";
    EXPECT_TRUE(page.ToastLabel()->isHidden());

    Apply(R"({"invites": [{"id": 9, "login": "dee", "name": "Dee", "lobby": "L3", "game": "Agony"}]})");
    EXPECT_EQ(host.alerts, 2);
    EXPECT_EQ(page.ToastInvite(), 9);
    // No click this time: the toast's own timer has to hide it and clear its invitation.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.ToastLabel()->isHidden(); }, 15'000))
        << "hidden after a while";
    EXPECT_EQ(page.ToastInvite(), -1);
    Friends::times = savedTimes;
}

TEST_F(FriendsPageTest, HostVisibilityNeedsTheSignInForFriendsAndInviteOnly)
{
    host.hostVis.addItems({"Public", "Friends only", "Invite only"});
    // setCurrentIndex emits this signal as a person's choice would, so the loop below goes through
    // the handler. Connected after addItems, because filling an empty box sets its index and would
    // call the handler too.
    QObject::connect(&host.hostVis, &QComboBox::currentIndexChanged, &page, &Friends::OnHostVisChanged);
    // The cases depend on their order: the signal comes only when the index changes, so each one
    // picks another entry than the last left shown. A refused choice puts the box back on Public,
    // which is why index 1 is a change again in the last case.
    const struct {
        bool signedIn;
        int index;
        int shown;
        QString stored;
        QStringList posted;
        int told;
    } cases[] = {
        {true, 1, 1, "friends", {"friends"}, 0},
        {true, 2, 2, "invite", {"invite"}, 0},
        {true, 0, 0, "public", {"public"}, 0},
        {false, 2, 0, "public", {}, 1}, // refused: the hosted lobby keeps what it had
        {false, 1, 0, "public", {}, 1},
    };
    for (const auto& c : cases) {
        host.signedIn = c.signedIn;
        // Cleared for each case, so that the counts below belong to this choice alone.
        host.lobbyVisibility.clear();
        host.told.clear();
        host.hostVis.setCurrentIndex(c.index);
        EXPECT_EQ(host.hostVis.currentIndex(), c.shown) << c.index;
        EXPECT_EQ(Friends::HostVisibility(), c.stored) << c.index;
        EXPECT_EQ(host.lobbyVisibility, c.posted) << c.index;
        EXPECT_EQ(host.told.size(), c.told) << c.index;
    }
}

// The stored visibility is known in any letter case and given back as stored; any other word is public.
TEST_F(FriendsPageTest, HostVisibilityGivesTheStoredValueAsStored)
{
    // Letter case is ignored when the word is looked up but kept in what is returned. Blanks are
    // not trimmed: "friends " with its space is another word and gives "public".
    const struct {
        QString stored;
        QString given;
    } cases[] = {
        {"friends", "friends"},
        {"Friends", "Friends"},
        {"INVITE", "INVITE"},
        {"invite", "invite"},
        {"everyone", "public"},
        {"", "public"},
        {"friends ", "public"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Prefs::Write(QStringLiteral("host_visibility"), c.stored));
        EXPECT_EQ(Friends::HostVisibility(), c.given) << c.stored.toStdString();
    }
}

class FriendsActionsTest : public FriendsPageTest {
protected:
    FriendsActionsTest()
    {
        // The order matters: the address and the ticket must be in place before Show, which starts
        // the polling for the signed-in person.
        standIn.PointProgramAtIt();
        Control({{"op", "ticket"}, {"ticket", "T1"}, {"login", "me"}});
        host.signedIn = true;
        Show(Page::Friends);
    }

    // Returns void because ASSERT_EQ can only be used in such a function, and not in the
    // constructor that calls this. A failure ends this call only; the caller goes on.
    void Control(const Json& given)
    {
        int code = 0;
        Net::SendSync("POST", standIn.Url(QStringLiteral("/__standin/social")),
            QByteArray::fromStdString(given.dump()), "application/json", {}, 15, code);
        ASSERT_EQ(code, 200);
    }

    // The service's stored "visibility" of the person.
    std::string StoredVisibility() const
    {
        int code = 0;
        const QByteArray state = Net::SendSync("POST", standIn.Url(QStringLiteral("/__standin/social")),
            R"({"op":"state"})", "application/json", {}, 15, code);
        // Parsing with exceptions off turns a bad reply into a value that is no object, so the
        // result is an empty string and a waiting caller simply asks again.
        const Json parsed = Json::parse(state.toStdString(), nullptr, false);
        return parsed.is_object() ? parsed["settings"].value("visibility", "") : std::string();
    }

    // Each action the service received, oldest first, as "key=value" strings in the order they
    // were sent. Polls are not among them.
    QList<QStringList> Actions() const { return SocialActions(standIn); }

    bool ActionsReach(int count) const
    {
        // Waits for at least this many, so it does not notice one too many; tests compare the
        // whole list afterwards for that.
        return QTest::qWaitFor([&] { return Actions().size() >= count; }, 15'000);
    }

    // Waits for the poll to show `count` rows in the list.
    bool RowsBecome(ListBox* list, int count) const
    {
        // A placeholder counts as a row, so a wait for one row can end on an empty list. Tests
        // that need a single real request also wait for Model().requests.
        return QTest::qWaitFor([&] { return list->topLevelItemCount() == count; }, 15'000);
    }

    // A member of the derived class: made after the page but before this class's constructor body
    // uses it, and destroyed before the page.
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
};

TEST_F(FriendsActionsTest, AddAcceptDeclineAndCancelReachTheService)
{
    const FriendsControls& ui = page.Controls();
    // None of the three is a friend. Dee and Fay ask, and Eve is asked, which gives the three rows
    // waited for below.
    Control({{"op", "member"}, {"login", "dee"}, {"name", "Dee"}, {"online", true}});
    Control({{"op", "member"}, {"login", "eve"}, {"name", "Eve"}, {"online", true}});
    Control({{"op", "member"}, {"login", "fay"}, {"name", "Fay"}, {"online", true}});
    Control({{"op", "request"}, {"login", "dee"}});
    Control({{"op", "request"}, {"login", "fay"}});
    Control({{"op", "sent"}, {"login", "eve"}});
    ASSERT_TRUE(RowsBecome(ui.FrReqList, 3));

    ui.FrAddBox->setText("   ");
    QTest::keyClick(ui.FrAddBox, Qt::Key_Return);
    EXPECT_EQ(ui.FrAddBox->text(), "   ") << "blanks send nothing";
    // The blanks around the name are cut off: the service gets "name=zed", and the box is emptied
    // once the name is sent.
    ui.FrAddBox->setText("  zed ");
    QTest::keyClick(ui.FrAddBox, Qt::Key_Return);
    EXPECT_TRUE(ui.FrAddBox->text().isEmpty());
    // Waiting after each action lets it arrive before the next is sent, so the order in the final
    // comparison is certain.
    ASSERT_TRUE(ActionsReach(1));

    // Polls go on between the steps and rows move as requests are settled, so a row is found by
    // its exact text and not by a number.
    const auto pick = [&](const QString& text) {
        const QList<QTreeWidgetItem*> found = ui.FrReqList->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        ui.FrReqList->setCurrentItem(found.first());
    };
    pick("Friend request from Dee");
    QTest::mouseClick(ui.FrAcceptB, Qt::LeftButton);
    ASSERT_TRUE(ActionsReach(2));
    pick("Friend request from Fay");
    QTest::mouseClick(ui.FrDeclineB, Qt::LeftButton);
    ASSERT_TRUE(ActionsReach(3));
    pick("Waiting for Eve to accept");
    EXPECT_EQ(ui.FrDeclineB->text(), "Cancel");
    // Cancelling a sent request goes out as "unfriend", not as "decline".
    QTest::mouseClick(ui.FrDeclineB, Qt::LeftButton);
    ASSERT_TRUE(ActionsReach(4));
    EXPECT_EQ(Actions(),
        (QList<QStringList>{{"action=add", "name=zed"}, {"action=accept", "login=dee"},
            {"action=decline", "login=fay"}, {"action=unfriend", "login=eve"}}));
    // The service's world changed: Dee is a friend now, and the requests list follows.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !ui.FrList->findItems("\u25CF  Dee", Qt::MatchExactly).isEmpty(); }, 15'000));
}

TEST_F(FriendsActionsTest, UnfriendAndBlockAskFirstAndActOnThePickedPerson)
{
    const FriendsControls& ui = page.Controls();
    Control({{"op", "member"}, {"login", "ann"}, {"name", "Ann"}, {"online", true}, {"friend", true}});
    Control({{"op", "member"}, {"login", "bob"}, {"name", "Bob"}, {"online", true}, {"friend", true}});
    Control({{"op", "member"}, {"login", "cat"}, {"name", "Cat"}, {"online", true}});
    Control({{"op", "request"}, {"login", "cat"}});
    ASSERT_TRUE(RowsBecome(ui.FrList, 2));
    // The row count cannot tell Cat's request from the placeholder, so the model is asked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.Model().requests.size() == 1; }, 15'000));
    // The two lists keep separate picks: the requests list's Block is about Cat, while Unfriend
    // and the other Block are about Bob.
    Pick(ui.FrReqList, 0);
    Pick(ui.FrList, 1); // Bob
    // The first two questions are answered with no, the third with yes.
    host.confirmYes = false;
    QTest::mouseClick(ui.FrReqBlockB, Qt::LeftButton);
    QTest::mouseClick(ui.FrUnfriendB, Qt::LeftButton);
    host.confirmYes = true;
    QTest::mouseClick(ui.FrBlockB, Qt::LeftButton);
    ASSERT_TRUE(ActionsReach(1));
    EXPECT_EQ(host.confirms,
        (QStringList{"Block Cat?|Block", "Remove Bob from your friends?|Unfriend",
            "Block Bob? They are removed from your friends and can't add you again.|Block"}));
    // Three questions but one action: the two refused ones sent nothing.
    EXPECT_EQ(Actions(), (QList<QStringList>{{"action=block", "login=bob"}}));
}

// An invitation is answered once its lobby let the person in: a join refused at once, or one still on
// its way, leaves it on the Friends page; entering another lobby answers nothing.
TEST_F(FriendsActionsTest, AnInvitationCountsAsAnsweredOnlyWhenItsLobbyIsEntered)
{
    const FriendsControls& ui = page.Controls();
    Control({{"op", "member"}, {"login", "bob"}, {"name", "Bob"}, {"online", true}, {"friend", true}});
    Control({{"op", "invite"}, {"login", "bob"}, {"lobby", "L1"}, {"game", "Lotus"}});
    ASSERT_TRUE(RowsBecome(ui.FrReqList, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.Model().requests.size() == 1; }, 15'000));
    // The service gives out the id, so it is read from the model for the comparison at the end.
    const QString id = QString::number(page.Model().requests.first().id);
    Pick(ui.FrReqList, 0);
    // Already in a lobby, so this join is refused at once. The host is still asked, but the page
    // must not go on waiting for L1.
    host.inLobby = true;
    QTest::mouseClick(ui.FrAcceptB, Qt::LeftButton);
    EXPECT_EQ(host.joins, (QStringList{"L1"}));
    // Were the refused join remembered, this would already answer the invitation.
    page.LobbyEntered(QStringLiteral("L1"));
    host.inLobby = false;
    QTest::mouseClick(ui.FrAcceptB, Qt::LeftButton);
    EXPECT_EQ(host.joins, (QStringList{"L1", "L1"}));
    // After one join on its way, three entered lobbies must end in a single answer.
    page.LobbyEntered(QStringLiteral("L2"));
    page.LobbyEntered(QStringLiteral("l1"));
    page.LobbyEntered(QStringLiteral("L1"));
    ASSERT_TRUE(ActionsReach(1));
    EXPECT_EQ(Actions(), (QList<QStringList>{{"action=invite_done", "id=" + id}}));
}

// Follows the three own settings from the service to the controls and back, including a change of
// account while values are loaded.
TEST_F(FriendsActionsTest, OwnSettingsLoadOnceAndGoBackWholeForTheirAccountOnly)
{
    const FriendsControls& ui = page.Controls();
    ui.FrShowGame->SetValue(false); // before the service's values arrive: nothing is sent
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.FrShowGame->Value(); }, 15'000)) << "loaded from the service";
    // Values loaded from the service set the controls, but must not be sent back as if the person
    // had changed them.
    EXPECT_TRUE(Actions().isEmpty());

    ui.FrVisPop->setCurrentIndex(1);
    ASSERT_TRUE(ActionsReach(1));
    QTest::mouseClick(ui.FrShowGame, Qt::LeftButton);
    ASSERT_TRUE(ActionsReach(2));
    // A change to one setting sends all three, so the second action repeats the visibility chosen
    // in the first.
    EXPECT_EQ(Actions(),
        (QList<QStringList>{{"action=settings", "visibility=everyone", "show_game=1", "invites=1"},
            {"action=settings", "visibility=everyone", "show_game=0", "invites=1"}}));
    EXPECT_EQ(Prefs::Read("social_vis_before", ""), "1");
    // Entry 2 is the invisible one, stored by the service as "nobody". The remembered value stays
    // at 1, the last visible choice.
    ui.FrVisPop->setCurrentIndex(2);
    ASSERT_TRUE(ActionsReach(3));
    EXPECT_EQ(Prefs::Read("social_vis_before", ""), "1") << "invisible is not remembered";
    EXPECT_EQ(ui.FrChatHint->text(), "You are invisible: sending a message shows you online again");

    // A poll answered before the service stored "nobody" is applied before the account changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return StoredVisibility() == "nobody"; }, 15'000));
    // A poll still under way could carry the older visibility, so it is let finish before the
    // account's name changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.Client().Polling(); }, 15'000));

    // Another account signs in: the earlier account's values are not sent for it.
    host.name = QStringLiteral("Other");
    QTest::mouseClick(ui.FrAllowInv, Qt::LeftButton);
    EXPECT_EQ(Actions().size(), 3);
    // The sync after the change of name has the settings loaded again. The click turned
    // invitations off on the page only, so the service's value turns them back on.
    page.SyncFriendsArea();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.FrAllowInv->Value(); }, 15'000))
        << "reloaded for the account";
    EXPECT_EQ(ui.FrVisPop->currentIndex(), 2);
    EXPECT_FALSE(ui.FrShowGame->Value());
    EXPECT_EQ(Actions().size(), 3);
}

TEST_F(FriendsActionsTest, JoinOnTheToastAnswersTheInvitationOnlyWhenItsLobbyIsEntered)
{
    Control({{"op", "member"}, {"login", "bob"}, {"name", "Bob"}, {"online", true}, {"friend", true}});
    Control({{"op", "invite"}, {"login", "bob"}, {"lobby", "L1"}, {"game", "Lotus"}});
    // The toast holds -1 while it stands for nothing, so any positive id means an invitation is
    // up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.ToastInvite() > 0; }, 15'000));
    const qint64 first = page.ToastInvite();
    // The refused join hides the toast and asks the host, but leaves nothing waiting for L1.
    host.inLobby = true;
    QTest::mouseClick(page.ToastJoin(), Qt::LeftButton);
    EXPECT_TRUE(page.ToastJoin()->isHidden());
    EXPECT_EQ(host.joins, (QStringList{"L1"}));

    Control({{"op", "invite"}, {"login", "bob"}, {"lobby", "L2"}, {"game", "Pang"}});
    // The later invitation has the higher id, which tells its toast from the first one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.ToastInvite() > first; }, 15'000));
    const qint64 second = page.ToastInvite();
    host.inLobby = false;
    QTest::mouseClick(page.ToastJoin(), Qt::LeftButton);
    EXPECT_EQ(host.joins, (QStringList{"L1", "L2"}));
    // L1 belongs to the refused join and answers nothing; L2 is the one on its way, so only the
    // second id is reported.
    page.LobbyEntered(QStringLiteral("L1"));
    page.LobbyEntered(QStringLiteral("L2"));
    ASSERT_TRUE(ActionsReach(1));
    EXPECT_EQ(Actions(), (QList<QStringList>{{"action=invite_done", "id=" + QString::number(second)}}));
}

// "Later" answers on the page it was pressed on: the page switched to next does not carry the answer.
TEST_F(FriendsPageTest, LaterOnTheOptionsPageIsNotCarriedToPlay)
{
    Show(Page::Options);
    Apply(R"({"invites": [{"id": 7, "login": "bob", "name": "Bob", "lobby": "L1", "game": "Lotus"}]})");
    ASSERT_NE(page.ToastLater(), nullptr);
    QTest::mouseClick(page.ToastLater(), Qt::LeftButton);
    EXPECT_EQ(host.status.text(), "The invite stays on the Friends tab for a while.");
    Show(Page::Play);
    // The text was set while Options was current, so with Play current it counts as another page's
    // and is cleared.
    host.shell.DropOtherPageStatus();
    EXPECT_EQ(host.status.text(), QString());
}

} // namespace friends_page_test
