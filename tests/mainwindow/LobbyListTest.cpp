// The lobby service's open lobbies in the open-games list: the rows and their hints, a malformed reply
// or entry, the bounds, and the context menu of a lobby created from this computer with its close.

#include "mainwindow/lobby/LobbyList.h"
#include "LobbyFakeHost.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace lobby_list_test {

using Json = nlohmann::ordered_json;

// Builds an entry that reads without complaint and then lays the fields of extra over it, so a
// case names just what differs. A key the entry already has is replaced ("taken" in the seats
// case) and a new one is added ("mine", "visibility", "spectators").
Json Lobby(const char* id, Json extra = Json::object())
{
    Json entry = {{"id", id}, {"host", "ABC"}, {"game", "Speedball 2 (ECS)"}, {"server_name", "Oslo"},
        {"server", "http://127.0.0.1:9/s1/"}, {"players", 4}, {"taken", {1, 3}}, {"names", "ABC, XYZ"}};
    for (const auto& [key, value] : extra.items())
        entry[key] = value;
    return entry;
}

// Wraps the entries as {"lobbies":[...]}. The array is made before the loop, so no entries at all
// still give [] rather than null; the empty-list case further down rests on that.
QByteArray Reply(const std::vector<Json>& lobbies)
{
    Json reply = {{"lobbies", Json::array()}};
    for (const Json& lobby : lobbies)
        reply["lobbies"].push_back(lobby);
    return QByteArray::fromStdString(reply.dump());
}

TEST(LobbyListRead, EachLobbyBecomesARowWithItsHint)
{
    struct Case {
        Json extra;
        const char* inLobby;
        const char* hint;
    };
    // Being in the lobby and owning it decide before visibility does: "mine" beats "invite". The
    // visibility is compared without regard to case ("INVITE"), an unknown one ("secret") reads as
    // a plain lobby, the lobby's id matches in either case ("l1" for "L1"), and "mine" counts when
    // it is 1, not 2.
    const std::vector<Case> cases{
        {Json::object(), "", "Lobby: press Join game"},
        {{{"visibility", "friends"}}, "", "Friends lobby: press Join game"},
        {{{"visibility", "INVITE"}}, "", "Invite-only lobby: press Join game"},
        {{{"visibility", "secret"}}, "", "Lobby: press Join game"},
        {{{"visibility", "invite"}, {"mine", 1}}, "",
            "Your lobby, left open: right-click > Close this lobby"},
        {{{"mine", 1}}, "L2", "Your lobby, left open: right-click > Close this lobby"},
        {{{"mine", 1}}, "l1", "Your lobby: double-click to go back to it"},
        {{{"mine", 2}}, "L1", "Lobby: press Join game"},
    };
    for (const Case& c : cases) {
        const LobbyListReply reply = LobbyList::Read(Reply({Lobby("L1", c.extra)}), QLatin1String(c.inLobby));
        // Stops the test here, since the next line indexes the first row.
        ASSERT_EQ(reply.lobbies.size(), 1) << c.extra.dump();
        EXPECT_EQ(reply.lobbies[0]->Started, QLatin1String(c.hint)) << c.extra.dump();
    }
    // On an empty list value(0) gives a null pointer instead of failing, so the pointer is checked
    // before the row is looked into.
    const NetSessionPtr read = LobbyList::Read(Reply({Lobby("L1")}), {}).lobbies.value(0);
    ASSERT_TRUE(read);
    const NetSession& row = *read;
    EXPECT_EQ(row.LobbyId, QStringLiteral("L1"));
    EXPECT_EQ(row.LobbyHost, QStringLiteral("ABC"));
    EXPECT_EQ(row.GameName, QStringLiteral("Speedball 2 (ECS)"));
    EXPECT_EQ(row.ServerName, QStringLiteral("Oslo"));
    // Two entries in "taken" (1 and 3) against "players" 4. The seats arrive as numbers and are
    // kept as text keys.
    EXPECT_EQ(row.PlacesText(), QStringLiteral("2 / 4"));
    EXPECT_EQ(row.Players, QStringLiteral("ABC, XYZ"));
    EXPECT_TRUE(row.Port.isEmpty());
    EXPECT_EQ(row.TakenSlots.keys().size(), 2);
    EXPECT_TRUE(row.TakenSlots.contains(QStringLiteral("1")) && row.TakenSlots.contains(QStringLiteral("3")));
    // Spectators are added to the names with their count, and a count of 0 adds nothing.
    EXPECT_EQ(LobbyList::Read(Reply({Lobby("L1", {{"spectators", 2}})}), {}).lobbies[0]->Players,
        QStringLiteral("ABC, XYZ + 2 watching"));
    EXPECT_EQ(LobbyList::Read(Reply({Lobby("L1", {{"spectators", 0}})}), {}).lobbies[0]->Players,
        QStringLiteral("ABC, XYZ"));
}

TEST(LobbyListRead, AMalformedEntryStopsTheReadingThere)
{
    const std::vector<const char*> required{
        "id", "host", "game", "server_name", "server", "players", "taken", "names"};
    // Takes the required fields one after the other and breaks each in two ways: left out, and of
    // the wrong type.
    for (const char* key : required) {
        Json missing = Lobby("L2");
        missing.erase(key);
        Json wrong = Lobby("L2");
        // The number 5 would be a good value for "players", so the two fields that don't hold text
        // get a string, and the text fields get the number.
        wrong[key] = std::string(key) == "taken" || std::string(key) == "players" ? Json("x") : Json(5);
        for (const Json& bad : {missing, wrong}) {
            // The bad entry stands between two good ones. L1, read before it, is kept; L3 is not
            // reached although nothing is wrong with it; and whole tells the caller that the list
            // was cut short.
            const LobbyListReply reply = LobbyList::Read(Reply({Lobby("L1"), bad, Lobby("L3")}), {});
            ASSERT_EQ(reply.lobbies.size(), 1) << key;
            EXPECT_EQ(reply.lobbies[0]->LobbyId, QStringLiteral("L1"));
            EXPECT_FALSE(reply.whole);
        }
    }
    // Replies with no usable list: no JSON, an array at the top, an object in place of the array,
    // and a hundred brackets that are opened and not closed. They give no rows, and no exception
    // comes out of Read.
    for (const QByteArray& body : {QByteArray("not json"), QByteArray("[]"), QByteArray(R"({"lobbies":{}})"),
             QByteArray(R"({"lobbies":[)") + QByteArray(100, '[')}) {
        EXPECT_TRUE(LobbyList::Read(body, {}).lobbies.isEmpty()) << body.toStdString();
    }
    // No lobbies open is a good reply: empty like the broken ones above, but whole.
    const LobbyListReply empty = LobbyList::Read(Reply({}), {});
    EXPECT_TRUE(empty.lobbies.isEmpty());
    EXPECT_TRUE(empty.whole);
}

TEST(LobbyListRead, TheReplyIsBoundedAndOnlyRealSeatsMarkTheSlotMenu)
{
    std::vector<Json> many;
    // The 250 entries share one id. Rows are not merged by id, so it is the bound on their number
    // that ends the list.
    for (int i = 0; i < 250; ++i)
        many.push_back(Lobby("L"));
    EXPECT_EQ(LobbyList::Read(Reply(many), {}).lobbies.size(), LobbyList::kMostLobbies);
    // Nine mixed values followed by thirty fives make 39 entries. Joined stops at kMostTaken,
    // while the slot keys come down to four: "S" adds none beside "s", the repeated 5 counts once,
    // and 0, 10, "12", "x" and 4.5 name no seat.
    Json seats = Json::array({"s", "S", "2", 0, 10, "12", "x", 4.5, "9"});
    for (int i = 0; i < 30; ++i)
        seats.push_back(5);
    const NetSessionPtr read = LobbyList::Read(Reply({Lobby("L1", {{"taken", seats}})}), {}).lobbies.value(0);
    ASSERT_TRUE(read);
    const NetSession& row = *read;
    EXPECT_EQ(row.Joined, LobbyList::kMostTaken);
    // Sorted so that the comparison doesn't depend on the order in which the container hands out
    // its keys.
    QStringList keys = row.TakenSlots.keys();
    keys.sort();
    EXPECT_EQ(keys,
        QStringList({QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("s")}));
    // 5,004 characters go in, the last four being a line break and a tag. At most 300 may come
    // out, with no line break among them, so the text stays on one line of the list.
    Json longName = Lobby("L1", {{"names", std::string(5'000, 'n') + "\n<b>"}});
    const QString names = LobbyList::Read(Reply({longName}), {}).lobbies[0]->Players;
    EXPECT_LE(names.size(), 300);
    EXPECT_FALSE(names.contains(QLatin1Char('\n')));
    // The names alone are as long as a whole reply may be, so with the JSON around them the body
    // is over the limit. Such a reply is dropped entirely, not cut to size.
    EXPECT_TRUE(
        LobbyList::Read(Reply({Lobby("L1", {{"names", std::string(LobbyList::kMaxReplyBytes, 'n')}})}), {})
            .lobbies.isEmpty());
}

// A list with three rows: 0 is a lobby created here (L1), 1 somebody else's (L2), and 2 a session
// without a lobby id. The tests ask the client for the menu of a row by its position, so this
// order matters to them.
class LobbyListMenu : public ::testing::Test {
protected:
    LobbyListMenu()
    {
        // The times are static and outlive the client, so they are put back to their defaults both
        // here and in the destructor. One test's short wait must not reach the next.
        LobbyClient::times = {};
        LobbyClient::times.refreshAfterClose = 1;
        // The menu is found by a point in the list, so the list needs a real size and has to be
        // shown. 300 pixels also leave free space under the three rows for the click that hits
        // none.
        list.resize(600, 300);
        list.setColumnCount(5);
        AddRow(Lobby("L1", {{"mine", 1}}));
        AddRow(Lobby("L2"));
        auto* server = new QTreeWidgetItem(QStringList{QStringLiteral("Game on a server")});
        server->setData(0, Qt::UserRole, QVariant::fromValue(NetSessionPtr::create()));
        list.addTopLevelItem(server);
        list.show();
    }
    ~LobbyListMenu() override { LobbyClient::times = {}; }

    // The session comes from Read, as it would for a real reply, and is stored in column 0 under
    // UserRole, where the menu code finds it. The entry must be a good one, because the first row
    // is taken unchecked.
    void AddRow(const Json& entry)
    {
        const LobbyListReply reply = LobbyList::Read(Reply({entry}), {});
        auto* row = new QTreeWidgetItem(QStringList{reply.lobbies[0]->GameName});
        row->setData(0, Qt::UserRole, QVariant::fromValue(reply.lobbies[0]));
        list.addTopLevelItem(row);
    }
    // The menu's items for a right-click on the row (-1: below the last row).
    QStringList MenuAt(int row, QMenu& menu)
    {
        // Both points are in the viewport's coordinates, which leave out the header. Two pixels
        // above the lower edge is beneath the last row.
        const QPoint at = row < 0 ? QPoint(5, list.viewport()->height() - 2)
                                  : list.visualItemRect(list.topLevelItem(row)).center();
        const bool built = client.OnSessionMenu(&list, menu, at.x(), at.y());
        QStringList items;
        // Text and data are joined by a bar, so one comparison covers what a person reads and the
        // command with its lobby id behind it.
        for (QAction* action : menu.actions())
            items << action->text() + QLatin1Char('|') + action->data().toString();
        // Checked on every call: the return value has to say the same as the menu, true exactly
        // when items were added.
        EXPECT_EQ(built, !items.isEmpty());
        return items;
    }

    ProgramFolder folder; // the lobby service's address is a setting
    LobbyFakeHost host;
    // Keeps a pointer to the host, which is therefore declared before it and destroyed after it.
    LobbyClient client{&host};
    ListBox list;
};

TEST_F(LobbyListMenu, OnlyALobbyOfThisComputerHasAMenu)
{
    // Somebody else's lobby, a session that is no lobby, and the space below the rows.
    for (const int row : {1, 2, -1}) {
        QMenu menu;
        EXPECT_TRUE(MenuAt(row, menu).isEmpty()) << row;
    }
    QMenu menu;
    EXPECT_EQ(MenuAt(0, menu), QStringList{QStringLiteral("Close this lobby|lobbyclose:L1")});

    // Row 0 was read before this call and isn't read again. The other item appears because the
    // menu asks the client which lobby it is in now.
    client.JoinLobby(QStringLiteral("L1"), QString(), QString());
    QMenu inIt;
    const QStringList items = MenuAt(0, inIt);
    EXPECT_EQ(items, QStringList{QStringLiteral("Go back to this lobby|lobbyback:L1")});
    EXPECT_TRUE(client.OnSessionMenuPicked(&list, inIt.actions().value(0)));
    EXPECT_EQ(host.mode, Page::Join);
    // A null action and one with an unknown command are left unhandled, even though the second
    // carries the id of a lobby that could be closed.
    EXPECT_FALSE(client.OnSessionMenuPicked(&list, nullptr));
    QAction other(QStringLiteral("Other"));
    other.setData(QStringLiteral("something:L1"));
    EXPECT_FALSE(client.OnSessionMenuPicked(&list, &other));
}

TEST_F(LobbyListMenu, ClosingALobbyIsAJobThatEndsInTheStatusLineAndANewSearch)
{
    struct Case {
        int status;
        const char* shown;
    };
    const std::vector<Case> cases{{200, "Your lobby was closed."},
        {0, "The lobby could not be closed (no answer from the server): try again in a moment."},
        {503, "The lobby could not be closed (503): try again in a moment."}};
    // A ticket is at hand, so the empty authorization checked below shows that closing does not
    // send it. The device id is what goes along instead.
    host.ticket = QStringLiteral("t1");
    for (const Case& c : cases) {
        // The row stays in the list through all three turns, so the same item can be picked again
        // after a success and after a failure.
        QMenu menu;
        MenuAt(0, menu);
        ASSERT_TRUE(client.OnSessionMenuPicked(&list, menu.actions().value(0)));
        EXPECT_EQ(host.status.last(), QStringLiteral("Closing your lobby..."));
        // The host keeps the requests of the earlier turns, hence the last one.
        const LobbySent sent = host.Sent(QStringLiteral("close_mine")).last();
        EXPECT_EQ(sent.Field(QStringLiteral("id")), QStringLiteral("L1"));
        EXPECT_EQ(sent.Field(QStringLiteral("device")), host.prefs.value(QStringLiteral("device_id")));
        EXPECT_TRUE(sent.authorization.isEmpty());
        // Taken before the answer, because the new search is started by it and runs a moment
        // later.
        const int refreshes = host.refreshes;
        // Status 0 stands for no answer at all, which the job reports through its other signal. An
        // HTTP error such as 503 still arrives as content.
        if (c.status == 0)
            emit sent.job->Error(sent.job, QStringLiteral("refused"));
        else
            emit sent.job->ContentReceived(sent.job, sent.url, c.status, "{\"closed\":1}");
        EXPECT_EQ(host.status.last(), QLatin1String(c.shown));
        // Failures are followed by a new search too. The five seconds are just the longest wait;
        // the fixture has set the delay itself to 1.
        EXPECT_TRUE(QTest::qWaitFor([&] { return host.refreshes == refreshes + 1; }, 5'000));
    }
}

} // namespace lobby_list_test
