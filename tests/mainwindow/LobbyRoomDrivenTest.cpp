// The lobby room and the local players setup driven as a person would, over a lobby client whose
// replies the test gives: the room covering the list area, rows, chat, the host's seat actions through
// their questions, further players, the game choice, the header's drag, and the setup's editing and
// port lines.

#include "LobbyFakeHost.h"
#include "RoomFakeHost.h"
#include "RoomLobbyHost.h"
#include "appearance/ButtonCaptions.h"
#include "appearance/Theme.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/lobbyroom/LocalSetup.h"
#include "mainwindow/lobbyroom/RoomGeometry.h"
#include "mainwindow/lobbyroom/RoomWidgets.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/TextFitCheck.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

using LobbyFixture::Body;
using LobbyFixture::Json;
using LobbyFixture::Member;

// A further player at this computer: the entry belongs to member m1, the id that Opened() hands
// this client, and is marked local with its controller named.
Json Local(int slot, const char* name, const char* controller)
{
    Json entry = Member(slot, "m1", name, true);
    entry["local"] = 1;
    entry["controller"] = controller;
    return entry;
}

class LobbyRoomDriven : public ::testing::Test {
protected:
    LobbyRoomDriven()
    {
        // Static values shared by the tests of this process, so each fixture sets them anew. The
        // short ones keep delayed steps from holding up the tests.
        LobbyClient::times = {};
        LobbyClient::times.exitWhy = 1;
        LobbyRoom::pendingLocalMs = 5;
        // The host needs the room, the room needs the client and the client needs the host. This
        // last link closes the circle once all of them exist.
        lobbyHost.room = &room;
        roomHost.content.show();
        // Mouse input, geometry and painting are tested on the real widgets, so the window has to
        // be on the screen first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&roomHost.content));
    }

    // Answers the newest request of that action with status 200. The assertion leaves just this
    // helper when nothing was sent; the test itself goes on.
    void Answer(const QString& action, const QByteArray& content)
    {
        const QList<LobbySent> found = lobbyHost.Sent(action);
        ASSERT_FALSE(found.isEmpty()) << action.toStdString();
        emit found.last().job->ContentReceived(found.last().job, found.last().url, 200, content);
    }
    // Opens a lobby as its host in two steps, the request and its reply. The number of rows
    // follows from the state in the reply, not from the 2 asked for here: Hosted(3) gives three.
    void Opened(const Json& state)
    {
        client.OpenLobby(2, false, 0);
        Answer(QStringLiteral("create"),
            Body({{"key", "k1"}, {"member", "m1"}, {"id", "L1"}, {"state", state}}));
    }
    // Hands the client a later state directly, with no request behind it. The lobby must have been
    // opened before.
    void State(const Json& state) { client.ApplyLobbyState(state, true); }
    // A lobby of `players` seats hosted here, with XYZ in seat 2 and these further entries.
    static Json Hosted(int players, Json more = Json::array())
    {
        // The namespace has to be written out, as the plain name would find the member function
        // above.
        Json state = LobbyFixture::State(true);
        state["host"] = 1;
        state["players"] = players;
        for (const Json& entry : more)
            state["slots"].push_back(entry);
        return state;
    }
    // Client and room each ask their own host for the page, so the two must change together before
    // the areas are brought into line. A call such as Page(Page::Play) still works, because a name
    // in front of :: is looked up without regard to functions.
    void Page(Page page)
    {
        lobbyHost.mode = page;
        roomHost.mode = page;
        room.SyncLobbyArea();
        room.SyncLocalArea();
    }
    // Rows count from 0 and seats from 1: Select(2) is seat 3. The check catches a row that isn't
    // there, for which nothing would be selected.
    void Select(int row)
    {
        room.List()->setCurrentItem(room.List()->topLevelItem(row));
        ASSERT_EQ(room.List()->selectedItems().size(), 1);
    }
    QList<LobbySent> Posted(const char* action) const { return lobbyHost.Sent(QLatin1String(action)); }
    QPoint RowCentre(ListBox* list, int row) const
    {
        return list->visualItemRect(list->topLevelItem(row)).center();
    }
    // Positions are in the viewport's coordinates, and the target may lie below the last row. The
    // list should be showing its rows when this is called.
    void DragRow(ListBox* list, int from, QPoint to)
    {
        QWidget* port = list->viewport();
        const QPoint start = RowCentre(list, from);
        QTest::mousePress(port, Qt::LeftButton, {}, start);
        // A first step of 12 pixels, more than Qt's default start distance of 10, so that the
        // press becomes a drag before the pointer jumps to the target.
        QTest::mouseMove(port, start + QPoint(0, 12));
        QTest::mouseMove(port, to);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
    }

    ProgramFolder folder; // the lobby service's address is a setting
    RoomLobbyHost lobbyHost;
    // From here on each member refers to ones declared above it, so the order is fixed: the room
    // goes first at the end, then the client, then the host it points to.
    LobbyClient client{&lobbyHost};
    RoomFakeHost roomHost;
    LobbyRoom room{roomHost, client};
};

TEST_F(LobbyRoomDriven, RoomCoversTheListAreaConnectingThenWithTheLobbysRows)
{
    // Nothing is built for a program that never opens a lobby. The first opening does it, even
    // before the service has replied.
    EXPECT_FALSE(room.RoomBuilt());
    client.OpenLobby(2, false, 0);
    ASSERT_TRUE(room.RoomBuilt());
    EXPECT_TRUE(roomHost.covered);
    EXPECT_FALSE(room.List()->isHidden());
    // The height of a button depends on the font, so the expected places are worked out from it
    // instead of being written as fixed numbers.
    const int h = ButtonCaptions::ButtonH(room.Button(QStringLiteral("Invite friend...")));
    EXPECT_EQ(room.List()->geometry(), RoomGeometry::Room(roomHost.listRect, h).list);
    EXPECT_EQ(room.Head()->geometry(), QRect(292, 176 + h, 700, 24));
    // The room already covers the list area, but its rows wait for the first state.
    EXPECT_EQ(room.List()->RowCount(), 0);
    EXPECT_EQ(roomHost.action->text(), QStringLiteral("Start now"));
    EXPECT_TRUE(roomHost.streamDisabled == false);
    // Three seats with two of them taken: the third row is there all the same and reads "open".
    Answer(QStringLiteral("create"),
        Body({{"key", "k1"}, {"member", "m1"}, {"id", "L1"}, {"state", Hosted(3)}}));
    ASSERT_EQ(room.List()->RowCount(), 3);
    EXPECT_EQ(room.List()->topLevelItem(1)->text(1), QStringLiteral("XYZ"));
    EXPECT_EQ(room.List()->topLevelItem(2)->text(1), QStringLiteral("open"));
    EXPECT_FALSE(room.Button(QStringLiteral("Kick"))->isHidden());
    // A building opened or joined again makes nothing new.
    const int themed = roomHost.themed;
    // The count of themed widgets shows whether any were made. A sync with nothing changed has to
    // leave it alone.
    room.SyncLobbyArea();
    EXPECT_EQ(roomHost.themed, themed);
}

TEST_F(LobbyRoomDriven, AnotherPageAndBackHidesTheRoomAndRepeatsNoChatLine)
{
    Json state = Hosted(2);
    state["chat"]
        = Json::array({{{"seq", 1}, {"who", "XYZ"}, {"game", 0}, {"text", "hi"}, {"sys", 0}, {"t", 0}}});
    state["seq"] = 1;
    Opened(state);
    ASSERT_EQ(room.List()->RowCount(), 2);
    // An empty text document has one block as well, so the text is checked in addition to the
    // count.
    ASSERT_EQ(room.Chat()->blockCount(), 1);
    EXPECT_TRUE(room.Chat()->toPlainText().endsWith(QStringLiteral("XYZ:  hi")));
    Page(Page::Play);
    EXPECT_TRUE(room.List()->isHidden());
    EXPECT_TRUE(room.Chat()->isHidden());
    EXPECT_FALSE(roomHost.covered);
    // Coming back shows the widgets that were only hidden. Had the state's chat been added again,
    // there would be two blocks.
    Page(Page::Host);
    EXPECT_FALSE(room.List()->isHidden());
    EXPECT_TRUE(roomHost.covered);
    EXPECT_EQ(room.Chat()->blockCount(), 1);
    EXPECT_EQ(room.List()->RowCount(), 2);
}

// Chat lines that come while the room is hidden (a return through an invitation replays them) leave the
// chat on its newest line, whole, when the room shows again; a person who scrolled up to read stays there.
TEST_F(LobbyRoomDriven, TheChatShowsItsNewestLineWhenTheRoomComesBack)
{
    Json state = Hosted(2);
    Opened(state);
    Page(Page::Play);
    Json lines = Json::array();
    // Forty lines are more than the chat can show at once, which the check on the scroll bar's
    // maximum confirms. Without that the scroll position would prove nothing.
    for (int i = 1; i <= 40; ++i) {
        lines.push_back({{"seq", i}, {"who", "XYZ"}, {"game", 0}, {"text", "line " + std::to_string(i)},
            {"sys", 0}, {"t", 0}});
    }
    state["chat"] = lines;
    state["seq"] = 40;
    State(state);
    Page(Page::Host);
    // Lets the pending layout and scroll events run before positions are measured.
    QApplication::processEvents();
    QPlainTextEdit* chat = room.Chat();
    ASSERT_EQ(chat->blockCount(), 40);
    const QScrollBar* bar = chat->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // A scroll bar at its end doesn't yet mean that the last line is whole. The rectangle of the
    // text's end, in viewport coordinates, has to lie inside the viewport as well.
    QTextCursor end(chat->document());
    end.movePosition(QTextCursor::End);
    const QRect newest = chat->cursorRect(end);
    EXPECT_GE(newest.top(), 0);
    EXPECT_LE(newest.bottom(), chat->viewport()->height()) << "the newest line is cut";

    // Position 0 is the oldest line. A new line may follow the end only when the chat was there
    // already.
    chat->verticalScrollBar()->setValue(0);
    room.AddChatLine(QStringLiteral("XYZ:  one more"));
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 0) << "the chat jumped away from what the person reads";
}

TEST_F(LobbyRoomDriven, MemberSeesNoHostButtonsAndCannotMoveRows)
{
    Json state = LobbyFixture::State(false);
    // Index 1 is seat 2, held by XYZ. Marking it makes this computer that member, in agreement
    // with the id m2 in the reply.
    state["slots"][1]["you"] = 1;
    client.JoinLobby(QStringLiteral("L1"), QStringLiteral("Speedball 2 (ECS)"), QStringLiteral("ABC"));
    lobbyHost.mode = roomHost.mode = Page::Join;
    room.SyncLobbyArea();
    Answer(QStringLiteral("join"), Body({{"key", "k2"}, {"member", "m2"}, {"id", "L1"}, {"state", state}}));
    ASSERT_EQ(room.List()->RowCount(), 2);
    for (const char* caption :
        {"Kick", "Block", "Make host", "-", "+", "Keep free: classic client", "Change game..."})
        EXPECT_TRUE(room.Button(QLatin1String(caption))->isHidden()) << caption;
    // The host in the first room test had this choice open; for a member it is switched off.
    EXPECT_TRUE(roomHost.streamDisabled);
    Select(0);
    // The row is selected and dragged just as the host does it in the next test, so the missing
    // request is due to the role alone.
    DragRow(room.List(), 0, RowCentre(room.List(), 1));
    EXPECT_TRUE(Posted("move").isEmpty());
}

TEST_F(LobbyRoomDriven, HostDragsARowOntoAnotherAndTheMoveIsPosted)
{
    Opened(Hosted(3));
    Select(0);
    DragRow(room.List(), 0, RowCentre(room.List(), 2));
    ASSERT_EQ(Posted("move").size(), 1);
    // Rows 0 and 2 are sent as seats 1 and 3.
    EXPECT_EQ(Posted("move")[0].Field(QStringLiteral("from")), QStringLiteral("1"));
    EXPECT_EQ(Posted("move")[0].Field(QStringLiteral("to")), QStringLiteral("3"));
    // The list never moves a row itself.
    EXPECT_EQ(room.List()->topLevelItem(1)->text(1), QStringLiteral("XYZ"));
    // Dropped below the last row: the last row.
    Select(1);
    // At a height of 230 the pointer is below all three rows. The drop counts for seat 3 instead
    // of being lost.
    DragRow(room.List(), 1, QPoint(20, 230));
    ASSERT_EQ(Posted("move").size(), 2);
    EXPECT_EQ(Posted("move")[1].Field(QStringLiteral("to")), QStringLiteral("3"));
}

TEST_F(LobbyRoomDriven, KickBlockAndMakeHostGoThroughTheirQuestions)
{
    Opened(Hosted(2));
    Select(1);
    // The seat actions work on the selected row, here XYZ in seat 2. The questions are answered by
    // the fake host, and the request follows the answer.
    QTest::mouseClick(room.Button(QStringLiteral("Kick")), Qt::LeftButton);
    QTest::mouseClick(room.Button(QStringLiteral("Block")), Qt::LeftButton);
    QTest::mouseClick(room.Button(QStringLiteral("Make host")), Qt::LeftButton);
    EXPECT_EQ(roomHost.asked,
        (QStringList{QStringLiteral("Remove XYZ from the lobby?"),
            QStringLiteral("Block XYZ from the lobby?"), QStringLiteral("Make XYZ the host?")}));
    EXPECT_TRUE(roomHost.explanations[0].isEmpty());
    EXPECT_EQ(roomHost.explanations[1], QStringLiteral("That computer can't join this lobby again."));
    for (const char* action : {"kick", "block", "make_host"}) {
        ASSERT_EQ(Posted(action).size(), 1) << action;
        // The request names the member's id, not the name that the question showed.
        EXPECT_EQ(Posted(action)[0].Field(QStringLiteral("member")), QStringLiteral("m2")) << action;
    }
    // This computer's own row: no question at all.
    Select(0);
    // Called directly, past the button, so the refusal has to come from the handler itself. The
    // count of questions stays at three.
    room.OnLobbyKick(false);
    EXPECT_EQ(roomHost.asked.size(), 3);
}

TEST_F(LobbyRoomDriven, AnswersAfterTheLobbyWasLeftPostNothing)
{
    Opened(Hosted(2));
    Select(1);
    // Runs while the question is open, as when the lobby ends before a person has answered. The
    // handler must look at the lobby again after the question.
    roomHost.duringQuestion = [this] { client.ExitLobby(QStringLiteral("gone")); };
    room.OnLobbyKick(true);
    // By now the lobby is gone, so this call doesn't even ask: there is one question from two
    // calls.
    room.OnLobbyKick(false);
    EXPECT_EQ(roomHost.asked.size(), 1);
    EXPECT_TRUE(Posted("block").isEmpty());
    EXPECT_TRUE(Posted("kick").isEmpty());
}

TEST_F(LobbyRoomDriven, ChatIsSentWithReturnOrEnterTrimmedAndBlanksSendNothing)
{
    Opened(Hosted(2));
    QLineEdit* field = room.ChatField();
    EXPECT_EQ(field->maxLength(), 300);
    field->setText(QStringLiteral("  hello  "));
    QTest::keyClick(field, Qt::Key_Return);
    field->setText(QStringLiteral("again"));
    QTest::keyClick(field, Qt::Key_Enter);
    // Three spaces are nothing once trimmed. No request goes out and the field keeps its text.
    field->setText(QStringLiteral("   "));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(Posted("chat").size(), 2);
    EXPECT_EQ(Posted("chat")[0].Field(QStringLiteral("text")), QStringLiteral("hello"));
    EXPECT_EQ(Posted("chat")[1].Field(QStringLiteral("text")), QStringLiteral("again"));
    EXPECT_EQ(field->text(), QStringLiteral("   "));
}

TEST_F(LobbyRoomDriven, AFurtherPlayerComesThroughTheDeviceAndNameQuestions)
{
    Opened(Hosted(3));
    // The name last used with a controller is remembered under that controller's own key and
    // offered as the start of the name question.
    roomHost.prefs[QStringLiteral("local_name_Pad 2")] = QStringLiteral("Al");
    // The answer is a position in the list of choices, so 1 is the second controller, Pad 2.
    roomHost.choose = [](const QStringList&) { return 1; };
    // Spaces, the hyphen and the exclamation mark are dropped from what was typed: " Bo-b! " is
    // sent and remembered as "Bob".
    roomHost.typed = QStringLiteral(" Bo-b! ");
    // Row 2 is the open seat 3. A selected open seat is the one asked for in the request.
    Select(2);
    QTest::mouseClick(room.Button(QStringLiteral("+ Player on this PC")), Qt::LeftButton);
    EXPECT_EQ(roomHost.lastChoices[0], QStringLiteral("Pad 1  (used in slot 1)"));
    // The controller in use stays in the list with its slot named but can't be chosen, and the
    // first free one is preselected.
    EXPECT_EQ(roomHost.lastDisabled, QSet<int>{0});
    EXPECT_EQ(roomHost.lastPreselected, 1);
    EXPECT_EQ(roomHost.textInitials, QStringList{QStringLiteral("Al")});
    EXPECT_EQ(roomHost.textLimit, 25);
    ASSERT_EQ(Posted("add_local").size(), 1);
    const LobbySent sent = Posted("add_local")[0];
    QStringList names;
    for (const auto& field : sent.fields)
        names.append(field.first);
    // The first four fields are skipped; the ones belonging to this action must follow in exactly
    // this order.
    EXPECT_EQ(names.mid(4), (QStringList{"name", "controller", "slot", "own"}));
    EXPECT_EQ(sent.Field(QStringLiteral("controller")), QStringLiteral("Pad 2"));
    EXPECT_EQ(sent.Field(QStringLiteral("slot")), QStringLiteral("3"));
    EXPECT_EQ(sent.Field(QStringLiteral("own")), QStringLiteral("Bob"));
    EXPECT_EQ(roomHost.prefs.value(QStringLiteral("local_name_Pad 2")), QStringLiteral("Bob"));
    // A member's row selected: no seat named.
    Select(1);
    room.OnLobbyAddLocal();
    ASSERT_EQ(Posted("add_local").size(), 2);
    EXPECT_TRUE(Posted("add_local")[1].Field(QStringLiteral("slot")).isEmpty());
}

TEST_F(LobbyRoomDriven, TwoQuickFurtherPlayersEachGetTheirOwnSeatAndAddition)
{
    // Both seats are taken, so each further player needs a seat added first: two seats become n =
    // 3 in the first request.
    Opened(Hosted(2));
    int pick = 1;
    roomHost.choose = [&pick](const QStringList&) { return pick; };
    roomHost.typed = QStringLiteral("P2");
    room.OnLobbyAddLocal();
    pick = 2;
    roomHost.typed = QStringLiteral("P3");
    // The second player is asked for while the first still waits. Neither may overwrite the
    // other's controller or name.
    room.OnLobbyAddLocal();
    ASSERT_EQ(Posted("players").size(), 2);
    EXPECT_EQ(Posted("players")[0].Field(QStringLiteral("n")), QStringLiteral("3"));
    // The additions go out after a delay, in the order in which they were asked for. The seat
    // requests are never answered here, and the additions come all the same.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Posted("add_local").size() == 2; }, 5'000));
    EXPECT_EQ(Posted("add_local")[0].Field(QStringLiteral("controller")), QStringLiteral("Pad 2"));
    EXPECT_EQ(Posted("add_local")[0].Field(QStringLiteral("own")), QStringLiteral("P2"));
    EXPECT_EQ(Posted("add_local")[1].Field(QStringLiteral("controller")), QStringLiteral("Keyboard"));
    EXPECT_EQ(Posted("add_local")[1].Field(QStringLiteral("own")), QStringLiteral("P3"));
}

TEST_F(LobbyRoomDriven, FurtherPlayersAreRefusedInOrder)
{
    // Nine seats, all taken: the controllers are looked at first, then the eight per computer, then seats.
    Json full = Hosted(9);
    for (int seat = 3; seat <= 9; ++seat)
        full["slots"].push_back(Member(seat, "m9", "Other"));
    // Seats 3 to 9 belong to another computer. Pad 2 is free and only one player sits here, so the
    // check on seats is the one left to refuse.
    Opened(full);
    roomHost.choose = [](const QStringList&) { return 1; };
    roomHost.typed = QStringLiteral("x");
    room.OnLobbyAddLocal();
    EXPECT_EQ(roomHost.told.last(), QStringLiteral("All 9 player slots are taken."));
    // With Pad 1 as the only controller, and player one using it, the refusal is about controllers
    // although the seats are still full: that check comes first.
    roomHost.pads = {QStringLiteral("Pad 1")};
    room.OnLobbyAddLocal();
    EXPECT_TRUE(roomHost.told.last().startsWith(QStringLiteral("Every controller here is used already.")));
    // Seat 1 and seats 3 to 9 make eight players on this computer, with XYZ in seat 2. The seats
    // are full too, but the limit per computer is looked at before them.
    Json mine = Hosted(9, Json::array());
    for (int seat = 3; seat <= 9; ++seat)
        mine["slots"].push_back(Local(seat, "Ex", "Other pad"));
    State(mine);
    roomHost.pads = {QStringLiteral("Pad 1"), QStringLiteral("Pad 2")};
    room.OnLobbyAddLocal();
    EXPECT_EQ(roomHost.told.last(),
        QStringLiteral("There are already 8 players on this PC: that is the most one PC can have."));
    // None of the refusals comes after a question: nobody types a name for a player who can't be
    // added.
    EXPECT_TRUE(roomHost.textInitials.isEmpty());
    EXPECT_TRUE(Posted("add_local").isEmpty());
}

TEST_F(LobbyRoomDriven, HotSeatPlayersKeepTheLimitOfEightBeforeTheirNameIsAsked)
{
    lobbyHost.pageConfigs[7]
        = QStringLiteral("# hotseat = 2\njoystick_port_0_mode = mouse\njoystick_port_1_mode = none\n");
    Json mine = Hosted(9, Json::array());
    // Seven turn-takers and the host make eight players here. They share their controller, so it
    // isn't a lack of controllers that stops the ninth.
    for (int seat = 3; seat <= 9; ++seat)
        mine["slots"].push_back(Local(seat, "Ex", "Takes turns on this PC"));
    Opened(mine);
    // The rest of the test means something only if the client takes this configuration for one
    // with shared turns.
    ASSERT_TRUE(client.LobbyHotseatShared());
    roomHost.typed = QStringLiteral("x");
    room.OnLobbyAddLocal();
    EXPECT_EQ(roomHost.told.last(),
        QStringLiteral("There are already 8 players on this PC: that is the most one PC can have."));
    EXPECT_TRUE(roomHost.textInitials.isEmpty());
    // With room left, the turn-taker asks for a seat and is added after it without one.
    State(Hosted(2));
    room.OnLobbyAddLocal();
    ASSERT_EQ(roomHost.textInitials.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Posted("add_local").size() == 1; }, 5'000));
    EXPECT_EQ(
        Posted("add_local")[0].Field(QStringLiteral("controller")), QStringLiteral("Takes turns on this PC"));
    EXPECT_TRUE(Posted("add_local")[0].Field(QStringLiteral("slot")).isEmpty());
}

TEST_F(LobbyRoomDriven, FurtherPlayerIsRenamedByDoubleClickAndRemoved)
{
    Opened(Hosted(3, Json::array({Local(3, "Kid", "Pad 2")})));
    roomHost.typed = QStringLiteral("Kiddo");
    Select(2);
    EXPECT_TRUE(room.Button(QStringLiteral("Remove"))->isEnabled());
    // Sent by hand in place of a real double click; what it does depends on the selected row, here
    // the local player in seat 3.
    emit room.List()->DoublePressed();
    ASSERT_EQ(Posted("name_local").size(), 1);
    EXPECT_EQ(Posted("name_local")[0].Field(QStringLiteral("slot")), QStringLiteral("3"));
    EXPECT_EQ(Posted("name_local")[0].Field(QStringLiteral("name")), QStringLiteral("Kiddo"));
    QTest::mouseClick(room.Button(QStringLiteral("Remove")), Qt::LeftButton);
    ASSERT_EQ(Posted("remove_local").size(), 1);
    // XYZ plays at another computer, so the button for players of this one is off.
    Select(1);
    EXPECT_FALSE(room.Button(QStringLiteral("Remove"))->isEnabled());
}

TEST_F(LobbyRoomDriven, HostPicksAnotherGameAndComesBack)
{
    Opened(Hosted(2));
    // Kept to check that the action button gets its exact place back once the picking is over.
    const QRect action = roomHost.action->geometry();
    QTest::mouseClick(room.Button(QStringLiteral("Change game...")), Qt::LeftButton);
    EXPECT_TRUE(client.Picking());
    EXPECT_TRUE(room.List()->isHidden());
    EXPECT_FALSE(roomHost.covered);
    QPushButton* back = room.Button(QStringLiteral("Back to lobby"));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->isHidden());
    // Qt's right() is the last pixel inside the rectangle, so one is added to get the edge. The
    // action button gives up width and ends 6 pixels before the button beside it.
    EXPECT_EQ(roomHost.action->geometry().right() + 1, back->x() - 6);
    EXPECT_EQ(roomHost.action->text(), QStringLiteral("Use this game in the lobby"));
    const CatGamePtr other = CatGamePtr::create();
    other->Name = QStringLiteral("Lemmings");
    other->FileName = QStringLiteral("Lemmings (OCS).fs-uae");
    other->Folder = QStringLiteral("single-player/");
    roomHost.game = other;
    room.LobbyUseGame();
    ASSERT_EQ(Posted("game").size(), 1);
    // The parameter is the folder followed by the file name without its ending: "single-player/"
    // and "Lemmings (OCS).fs-uae" give "single-player/Lemmings (OCS)".
    EXPECT_EQ(Posted("game")[0].Field(QStringLiteral("game_param")),
        QStringLiteral("single-player/Lemmings (OCS)"));
    EXPECT_EQ(Posted("game")[0].Field(QStringLiteral("game_max")), QStringLiteral("4"));
    EXPECT_EQ(client.Game(), other);
    EXPECT_FALSE(client.Picking());
    EXPECT_TRUE(back->isHidden());
    EXPECT_EQ(roomHost.action->geometry(), action);
    // Picking again and going back: the lobby's game is shown again and nothing is posted.
    room.OnLobbyChangeGame();
    // Another game is looked at during the picking. Going back has to put the lobby's own game in
    // its place again.
    roomHost.game = lobbyHost.game;
    room.OnLobbyBack();
    EXPECT_EQ(roomHost.game, other);
    EXPECT_FALSE(room.List()->isHidden());
    room.OnLobbyChangeGame();
    // The game on show is the one the lobby already has. Using it posts nothing, so the count
    // stays at one.
    room.LobbyUseGame();
    EXPECT_EQ(Posted("game").size(), 1);
}

TEST_F(LobbyRoomDriven, ChangingTheGameDuringTheCountdownIsRefused)
{
    Json state = Hosted(2);
    // The check is made before the picking begins, so a refusal leaves the room as it was.
    state["countdown"] = 4.2;
    Opened(state);
    room.OnLobbyChangeGame();
    EXPECT_EQ(roomHost.told,
        QStringList{QStringLiteral("The countdown is running: cancel it first to change the game.")});
    EXPECT_FALSE(client.Picking());
}

TEST_F(LobbyRoomDriven, HeaderBorderDragResizesTwoColumnsAndSavesTheShares)
{
    Opened(Hosted(2));
    RoomCanvas* head = room.Head();
    const QList<int> before = room.ColumnWidths();
    ASSERT_EQ(before.size(), 5);
    // The border between the second and the third column, measured from the left edge of the
    // header.
    const int border = before[0] + before[1];
    // The press is 2 pixels beside the border and still takes hold of it. The shift is measured
    // from the press, not from the border: from +2 to +40 is 38. What one column gains the other
    // loses, so the total width stays the same.
    QTest::mousePress(head, Qt::LeftButton, {}, QPoint(border + 2, 10));
    QTest::mouseMove(head, QPoint(border + 40, 10));
    QTest::mouseRelease(head, Qt::LeftButton, {}, QPoint(border + 40, 10));
    const QList<int> after = room.ColumnWidths();
    EXPECT_EQ(after[1], before[1] + 38);
    EXPECT_EQ(after[2], before[2] - 38);
    EXPECT_EQ(after[0], before[0]);
    const QString saved = roomHost.prefs.value(QStringLiteral("lobby_shares"));
    EXPECT_EQ(saved.split(QLatin1Char(',')).size(), 5);
    // The next layout at the same width gives the same widths back.
    room.LayoutLobby();
    EXPECT_EQ(room.ColumnWidths(), after);
    // A press away from every border starts nothing.
    roomHost.prefs.remove(QStringLiteral("lobby_shares"));
    QTest::mousePress(head, Qt::LeftButton, {}, QPoint(before[0] / 2, 10));
    QTest::mouseRelease(head, Qt::LeftButton, {}, QPoint(before[0] / 2 + 30, 10));
    EXPECT_FALSE(roomHost.prefs.contains(QStringLiteral("lobby_shares")));
}

TEST_F(LobbyRoomDriven, BannerAndSeatDotsArePainted)
{
    Json state = Hosted(2);
    state["countdown"] = 3;
    LobbySeatFacts facts;
    // Only seat 1 has a colour. The facts are set before the lobby opens, so the first painting
    // already has them.
    facts.seatColour[1] = QColor(0, 160, 0);
    lobbyHost.facts = facts;
    Opened(state);
    const QImage banner = room.Banner()->grab().toImage();
    EXPECT_EQ(banner.pixelColor(4, 4), QColor(255, 140, 26));
    const QImage list = room.List()->viewport()->grab().toImage();
    const QRect row = room.List()->visualItemRect(room.List()->topLevelItem(0));
    // The dot is looked for 9 pixels from the left, halfway down the row. Seat 2 is tested at the
    // same spot and must not show the colour.
    EXPECT_EQ(list.pixelColor(9, row.top() + row.height() / 2), QColor(0, 160, 0));
    const QRect second = room.List()->visualItemRect(room.List()->topLevelItem(1));
    EXPECT_NE(list.pixelColor(9, second.top() + second.height() / 2), QColor(0, 160, 0));
    // The same lobby without a countdown: the banner goes back to the colour of the panel.
    State(Hosted(2));
    EXPECT_EQ(room.Banner()->grab().toImage().pixelColor(4, 4), Theme::Panel());
}

// The same room without a lobby, on the Play page. The test game has a configuration and a maximum
// of three players, which is where the three slots at the opening come from.
class LocalSetupDriven : public LobbyRoomDriven {
protected:
    LocalSetupDriven()
    {
        roomHost.mode = lobbyHost.mode = Page::Play;
        roomHost.configs[7] = QStringLiteral("floppy = a.adf\n");
        roomHost.playersMax[7] = 3;
    }
    LocalSetup& setup() { return room.Local(); }
};

TEST_F(LocalSetupDriven, OpensWithPlayerOneOnTheChosenControllerAndCoversTheList)
{
    room.OpenLocalSetup();
    ASSERT_TRUE(room.LocalOpen());
    EXPECT_TRUE(roomHost.covered);
    // Player one is given the chosen controller; the other slots exist but hold an empty text,
    // shown as "(nobody)".
    EXPECT_EQ(setup().Seats(), (QStringList{QStringLiteral("Pad 1"), QString(), QString()}));
    ListBox* list = setup().List();
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("     Player 1"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Joystick - port 1"));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("(nobody)"));
    EXPECT_EQ(list->height(), 122);
    EXPECT_EQ(setup().Title()->text(), QStringLiteral("Play: Speedball 2"));
    EXPECT_EQ(roomHost.action->text(), QStringLiteral("Start game"));
    // Another page hides it and gives the list area back; Play shows it again with its slots.
    roomHost.mode = Page::Host;
    room.SyncLocalArea();
    EXPECT_TRUE(list->isHidden());
    EXPECT_FALSE(roomHost.covered);
    roomHost.mode = Page::Play;
    room.SyncLocalArea();
    EXPECT_FALSE(list->isHidden());
    // Opened a second time for the same game, the setup uses the configuration it already has: one
    // fetch for two openings.
    room.CloseLocalSetup();
    room.OpenLocalSetup();
    EXPECT_EQ(roomHost.configFetches, 1);
}

TEST_F(LocalSetupDriven, ChoosingSwappingAndStartingGiveThePortLines)
{
    room.OpenLocalSetup();
    ListBox* list = setup().List();
    // The controller is looked up by its text, since its place in the list may change with what is
    // in use.
    roomHost.choose
        = [](const QStringList& choices) { return int(choices.indexOf(QStringLiteral("Pad 2"))); };
    list->setCurrentItem(list->topLevelItem(2));
    emit list->DoublePressed();
    EXPECT_EQ(roomHost.chooseTitles.last(), QStringLiteral("Player 3 | Which controller does player 3 use?"));
    EXPECT_EQ(roomHost.lastChoices[0], QStringLiteral("Pad 1  (used in slot 1)"));
    EXPECT_EQ(setup().Seats()[2], QStringLiteral("Pad 2"));
    // Player 1's row dropped onto player 2's: they swap, and the dropped-on row is selected.
    list->setCurrentItem(list->topLevelItem(0));
    DragRow(list, 0, RowCentre(list, 1));
    // The swap moves an empty slot just like a filled one: player 1 is left with nothing and
    // player 2 has Pad 1.
    EXPECT_EQ(setup().Seats(), (QStringList{QString(), QStringLiteral("Pad 1"), QStringLiteral("Pad 2")}));
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 1);
    QStringList lines;
    // Starts as the opposite of what is expected, so the false checked below has to come from the
    // call.
    bool nobody = true;
    ASSERT_TRUE(room.LocalStartLines(lines, nobody));
    EXPECT_FALSE(nobody);
    // Ports count from 0, so player 1 is port 0. Four ports are written although there are three
    // slots, and one without a player is set to none.
    EXPECT_EQ(lines,
        (QStringList{"joystick_port_0 = Pad 1", "joystick_port_1 = none", "joystick_port_2 = Pad 2",
            "joystick_port_3 = none"}));
    for (int row : {1, 2}) {
        list->setCurrentItem(list->topLevelItem(row));
        QTest::mouseClick(setup().Button(QStringLiteral("Empty the slot")), Qt::LeftButton);
    }
    // The selection is on the slot just emptied, so there is nothing left for the button to do.
    EXPECT_FALSE(setup().Button(QStringLiteral("Empty the slot"))->isEnabled());
    // A setup with nobody in it still gives its lines and reports the fact through the flag. Only
    // a closed setup returns false.
    ASSERT_TRUE(room.LocalStartLines(lines, nobody));
    EXPECT_TRUE(nobody);
    room.CloseLocalSetup();
    EXPECT_FALSE(room.LocalStartLines(lines, nobody));
}

TEST_F(LocalSetupDriven, FewerAndMoreSlotsKeepPlayersAndFollowTheLimit)
{
    room.OpenLocalSetup();
    QPushButton* less = setup().Button(QStringLiteral("-"));
    QPushButton* more = setup().Button(QStringLiteral("+"));
    // Three slots and seven more would be ten, but the slots stop at eight. The game's own maximum
    // of three sets the start, not the limit.
    for (int i = 0; i < 7; ++i)
        setup().OnLocalLessMore(true);
    EXPECT_EQ(setup().Seats().size(), 8);
    EXPECT_FALSE(more->isEnabled());
    EXPECT_EQ(setup().List()->height(), 218);
    // Nine steps down from eight end at one slot. The slots are taken from the end, so player one
    // keeps Pad 1.
    for (int i = 0; i < 9; ++i)
        setup().OnLocalLessMore(false);
    EXPECT_EQ(setup().Seats(), QStringList{QStringLiteral("Pad 1")});
    EXPECT_FALSE(less->isEnabled());
    EXPECT_TRUE(more->toolTip().startsWith(QStringLiteral("One more slot (up to 8).")));
}

TEST_F(LocalSetupDriven, AGameChosenWhileTheSetupIsOpenIsSetUpAnewForTheStart)
{
    room.OpenLocalSetup();
    // Makes a fourth slot first, to show that changes made for one game are not carried over to
    // the next.
    setup().OnLocalLessMore(true);
    const CatGamePtr other = CatGamePtr::create();
    other->ConfigID = 8;
    other->Name = QStringLiteral("Lemmings");
    other->FileName = QStringLiteral("Lemmings.fs-uae");
    // The new game has a mouse in the first port and nothing in the second: one slot, already set
    // to the mouse.
    roomHost.configs[8] = QStringLiteral("joystick_port_0_mode = mouse\njoystick_port_1_mode = none\n");
    roomHost.game = other;
    // The game has to be in place before this call, because the room takes the new one from its
    // host.
    room.CurrentGameChanged();
    EXPECT_EQ(setup().Game(), other);
    EXPECT_EQ(setup().Title()->text(), QStringLiteral("Play: Lemmings"));
    EXPECT_EQ(setup().Seats(), QStringList{QStringLiteral("mouse")});
    EXPECT_EQ(setup().List()->RowCount(), 1);
    QStringList lines;
    bool nobody = true;
    ASSERT_TRUE(room.LocalStartLines(lines, nobody));
    EXPECT_EQ(lines[0], QStringLiteral("joystick_port_0 = mouse"));
}

} // namespace

namespace {

// Pictures of the room with a full lobby (seat colours, further players, spectators, the countdown)
// and of the local players setup, in <build folder>/artefacts.
TEST_F(LobbyRoomDriven, ScreenshotsOfAFullRoomAndTheSetup)
{
    const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Loaded before the palette is set, since the background colour is taken from the theme.
    Theme::Load(QStringLiteral("wb2"));
    roomHost.content.setPalette(QPalette(Theme::Bg()));
    roomHost.content.resize(1280, 800);
    roomHost.listRect = QRect(300, 160, 964, 600);
    LobbySeatFacts facts;
    const QColor colours[]
        = {QColor(200, 40, 40), QColor(40, 90, 220), QColor(230, 200, 40), QColor(40, 170, 70)};
    // Seats count from 1 and the array from 0.
    for (int seat = 1; seat <= 4; ++seat)
        facts.seatColour[seat] = colours[seat - 1];
    lobbyHost.facts = facts;
    // Five of six seats are taken. With the open one and the two spectators that makes the eight
    // rows checked below.
    Json state
        = Hosted(6, Json::array({Local(3, "Kid", "Pad 2"), Member(4, "m4", "Moe"), Member(5, "m5", "Ann")}));
    for (const char* name : {"Watcher", "Lurker"}) {
        // Spectators have no seat, so they are entered with slot 0 and a mark of their own.
        Json spectator = Member(0, name, name);
        spectator["spectator"] = 1;
        state["slots"].push_back(spectator);
    }
    state["countdown"] = 4.5;
    state["chat"] = Json::array(
        {{{"seq", 1}, {"who", "XYZ"}, {"game", 0}, {"text", "ready when you are"}, {"sys", 0}, {"t", 0}},
            {{"seq", 2}, {"who", ""}, {"game", 0}, {"text", "Moe joined the lobby."}, {"sys", 1}, {"t", 0}}});
    state["seq"] = 2;
    Opened(state);
    ASSERT_EQ(room.List()->RowCount(), 8);
    const QImage shot = roomHost.content.grab().toImage();
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/lobby-room-1280x800.png")));
    // The picture is of the whole content, so the spot is counted from the banner's own corner. It
    // shows that the countdown was really painted.
    const QRect banner = room.Banner()->geometry();
    EXPECT_EQ(shot.pixelColor(banner.left() + 4, banner.top() + 4), QColor(255, 140, 26));

    // The lobby is left and the room put away first, because the setup covers the same list area.
    client.ExitLobby(QStringLiteral("done"));
    roomHost.mode = lobbyHost.mode = Page::Play;
    room.SyncLobbyArea();
    roomHost.configs[7] = QStringLiteral("joystick_port_0_mode = mouse\njoystick_port_1_mode = joystick\n");
    roomHost.playersMax[7] = 4;
    room.OpenLocalSetup();
    const QImage setupShot = roomHost.content.grab().toImage();
    EXPECT_TRUE(setupShot.save(folder + QStringLiteral("/local-players-setup-1280x800.png")));
    EXPECT_TRUE(room.List()->isHidden());
    EXPECT_EQ(room.Local().List()->RowCount(), 4);
}

// The local players setup's texts fit and show whole. CTest runs this case once more at twice the
// scale.
class TextFitLocalSetup : public LobbyRoomDriven { };

TEST_F(TextFitLocalSetup, WithFourPlayers)
{
    Theme::Load(QStringLiteral("wb2"));
    roomHost.content.resize(1280, 800);
    roomHost.mode = lobbyHost.mode = Page::Play;
    roomHost.configs[7] = QStringLiteral("joystick_port_0_mode = mouse\njoystick_port_1_mode = joystick\n");
    roomHost.playersMax[7] = 4;
    roomHost.content.show();
    room.OpenLocalSetup();
    ASSERT_EQ(room.Local().List()->RowCount(), 4);
    // Texts in a hidden list would say nothing about how they fit.
    ASSERT_TRUE(room.Local().List()->isVisible());
    // Compared with an empty list instead of just asking whether it is empty, so that a failure
    // prints the texts that don't fit.
    EXPECT_EQ(TextFit::NotWhole(&roomHost.content), QStringList());
}

} // namespace
