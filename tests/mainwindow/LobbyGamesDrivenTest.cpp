// A lobby's game end to end on the stand-in: the whole program offscreen hosts a lobby through its
// hosting road with the fake FS-UAE, a second lobby client (fake window, real requests) joins it; the
// countdown runs, the program creates the game and the member finds it on the lobby's server.

#include "GameServerStandIn.h"
#include "LobbyFakeHost.h"
#include "LobbyStandIn.h"
#include "appearance/AmigaCheck.h"
#include "core/LocalDB.h"
#include "core/Net.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/lobbyroom/RoomWidgets.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultRows.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "support/FsuaeFolder.h"
#include "support/Printers.h"
#include "support/ShellFixture.h"

#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace lobby_games_driven_test {

const QString kGame = QStringLiteral("Alien Breed (WHD)");

class LobbyGamesWindow : public testing::Test {
protected:
    LobbyGamesWindow()
    {
        fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        savedServers = GameServers::times;
        GameServers::times.askDelayMs = 1;
        savedRuns = RunGames::times;
        // The watch at the program's fast rate: each look lists every process of the computer, which under
        // load takes a second and more of a CPU the lobby's three parties share.
        RunGames::times.firstWatchMs = 500;
        RunGames::times.watchFastMs = 500;
        RunGames::times.watchSlowMs = 500;
        RunGames::times.graceUs = 1'000'000;
        LobbyClient::times = {};
        LobbyClient::times.firstTick = 10;
        LobbyClient::times.tick = 40;
        LobbyClient::times.countdownTick = 40;
        LobbyClient::times.exitWhy = 1;
        LobbyClient::times.startGuard = 1;
        LobbyClient::times.startingOver = 1;
        LobbyClient::times.hostDone = 1;
        LobbyClient::times.joinTryGap = 50;
        member.network = true;
        member.prefs[QStringLiteral("device_id")] = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
        member.nameTag = QStringLiteral("XYZ");
        member.mode = Page::Join;
        member.selectedSlot = QStringLiteral("2");
    }
    ~LobbyGamesWindow() override
    {
        shell.window.reset();
        GameServers::times = savedServers;
        RunGames::times = savedRuns;
        LobbyClient::times = {};
        Net::ReleaseKept();
    }

    void Open(const QByteArray& settings)
    {
        shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae()) + "\nnametag=ABC\nhost_server=One\n"
            + "password=s3cr3tPass\nlobby_autostart=host\n" + settings);
        CatalogueFixture catalogue = SmallCatalogue();
        catalogue.Statement(
            QStringLiteral("CREATE TABLE servers (server_id INTEGER PRIMARY KEY, name TEXT NOT "
                           "NULL, url TEXT NOT NULL, is_active INTEGER NOT NULL DEFAULT 1, "
                           "is_test INTEGER NOT NULL DEFAULT 0, sort_order INTEGER NOT NULL "
                           "DEFAULT 0)"));
        catalogue.Statement(QStringLiteral("INSERT INTO servers VALUES (1, 'One', '%1/s1/', 1, 0, 1)")
                                .arg(shell.standIn.Base()));
        shell.WriteStarter(catalogue);
        shell.standIn.Put("configs/single-player/" + kGame + ".fs-uae",
            "[fs-uae]\namiga_model = A500\njoystick_port_1_mode = joystick\n");
        shell.OpenShown();
        ASSERT_TRUE(shell.WaitUntilStarted());
        member.serverUrls = {shell.standIn.Url(QStringLiteral("/s1/"))};
        ASSERT_TRUE(LobbyControl({{"op", "reset"}}));
        ASSERT_TRUE(LobbyControl({{"op", "countdown"}, {"seconds", 1}}));
    }

    MainController& C() const { return shell.Controller(); }
    LobbyClient& Lobby() const { return C().Lobby(); }

    bool LobbyControl(const nlohmann::json& op) const { return ::LobbyControl(shell.standIn, op); }

    // The program hosts a lobby for the game; the member joins it and is Ready.
    void Meet()
    {
        C().SetMode(Page::Host);
        PickGame(C(), kGame);
        ASSERT_TRUE(C().CurrentGame() && C().CurrentGame()->Name == kGame);
        Press();
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().HasKey() && Lobby().StateData(); }))
            << qPrintable(C().Shell().StatusText());
        room.JoinLobby(Lobby().LobbyId(), QString(), QStringLiteral("ABC"));
        ASSERT_TRUE(
            ShellFixture::WaitFor([&] { return room.StateData() && room.StateData()->entries.size() == 2; }));
        room.LobbyActionPressed();
        ASSERT_TRUE(ShellFixture::WaitFor([&] {
            return Lobby().StateData() && Lobby().StateData()->entries.size() == 2
                && Lobby().StateData()->entries[1].ready;
        }));
        room.LobbyPost(
            QStringLiteral("chat"), {QStringLiteral("text"), QStringLiteral("ready when you are")});
        ASSERT_TRUE(ShellFixture::WaitFor(
            [&] { return !Lobby().ChatLines().filter(QStringLiteral("XYZ:  ready")).isEmpty(); }));
    }

    // The host's Start press through the action button, then everyone's Go! when `confirm`.
    void Start(bool confirm = true)
    {
        C().Ui().ActionButton->setEnabled(true);
        Press();
        ASSERT_TRUE(
            ShellFixture::WaitFor([&] { return room.StateData() && room.StateData()->countdown >= 0; }));
        EXPECT_TRUE(member.room.bannerText.startsWith(QStringLiteral("Starting in ")))
            << qPrintable(member.room.bannerText);
        if (!confirm)
            return;
        room.LobbyPost(QStringLiteral("confirm"));
        Lobby().LobbyPost(QStringLiteral("confirm"));
    }

    void Press() const { QTest::mouseClick(C().Ui().ActionButton, Qt::LeftButton); }

    QStringList Launched() const
    {
        return QDir(fsuae.FakeLog())
            .entryList({QStringLiteral("launcher-*.fs-uae")}, QDir::Files, QDir::Time);
    }

    // The program joins the lobby the member hosts, from the Join page's list, as a person would.
    void JoinFromTheList()
    {
        member.game->Name = kGame;
        member.game->FileName = kGame + QStringLiteral(".fs-uae");
        member.game->Folder = QStringLiteral("single-player/");
        // The member's lobby starts when its host says, not by itself once every seat is Ready: the
        // test lists the host's game on the server in between.
        member.prefs[QStringLiteral("lobby_autostart")] = QStringLiteral("host");
        room.OpenLobby(2, false, 0);
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return room.HasKey() && room.StateData(); }));
        C().SetMode(Page::Join);
        ListBox& list = *C().Ui().SessionList;
        C().Servers().RefreshSessions();
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return list.RowCount() == 1; }));
        list.setCurrentItem(list.topLevelItem(0));
        Press();
        ASSERT_TRUE(ShellFixture::WaitFor([&] {
            return Lobby().InLobby() && Lobby().StateData() && Lobby().StateData()->entries.size() == 2;
        })) << qPrintable(C().Shell().StatusText());
        ASSERT_TRUE(
            ShellFixture::WaitFor([&] { return room.StateData() && room.StateData()->entries.size() == 2; }));
    }

    // The answer the game server's test control gives, with the port of the game it listed.
    QString ListGameOnTheServer() const
    {
        const nlohmann::json games = GameServerControl(
            shell.standIn, {{"op", "add"}, {"base", "/s1/"}, {"name", kGame.toStdString()}, {"players", 2}});
        return games.is_array() && !games.empty()
            ? QString::fromStdString(games.back().value("port", std::string()))
            : QString();
    }

    // The lobby log the program keeps in its data folder, or the member in its own.
    static std::string LobbyLog(const QString& folder)
    {
        return Net::ReadFile(folder + QStringLiteral("/lobby-log.txt")).toStdString();
    }
    static std::string ProgramLobbyLog() { return LobbyLog(LocalDB::DataFolder()); }

    // What both sides' lobby logs and the member's messages say, for a failure.
    std::string Logs() const
    {
        return "the program's lobby log:\n" + ProgramLobbyLog() + "the member's lobby log:\n"
            + LobbyLog(member.folder.path())
            + "the member was told: " + member.told.join(QLatin1Char('\n')).toStdString();
    }

    int LobbyActions(const QString& action) const
    {
        int count = 0;
        for (const StandInRequest& request : shell.standIn.Requests()) {
            if (request.path == QLatin1String("/api/lobby.php")) {
                const QList<QPair<QString, QString>> fields = LobbyFormFields(request.body);
                count += !fields.isEmpty() && fields[0].second == action;
            }
        }
        return count;
    }

    FsuaeFolder fsuae;
    ShellFixture shell;
    GameServers::Times savedServers;
    RunGames::Times savedRuns;
    LobbyFakeHost member;
    LobbyClient room{&member};
};

TEST_F(LobbyGamesWindow, TheProgramHostsTheRoundAndTheMemberJoinsItOnTheLobbysServer)
{
    // The member must see the launch before the host leaves and the lobby closes: a busy machine
    // takes seconds for a poll.
    LobbyClient::times.hostDone = 10'000;
    ASSERT_NO_FATAL_FAILURE(Open("lobby_stay=0\n"));
    ASSERT_NO_FATAL_FAILURE(Meet());
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); }))
        << qPrintable(C().Shell().StatusText());
    const QString port = C().Servers().LastHostPort();
    ASSERT_FALSE(port.isEmpty());
    const QByteArray config = Net::ReadFile(fsuae.FakeLog() + QLatin1Char('/') + Launched().first());
    EXPECT_TRUE(config.contains("netplay_port = " + port.toLatin1())) << config.data();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return member.joined.size() == 1; })) << Logs();
    EXPECT_EQ(member.joined[0].session->Port, port);
    EXPECT_EQ(member.joined[0].session->ServerUrl, shell.standIn.Url(QStringLiteral("/s1/")));
    EXPECT_EQ(member.joined[0].slot, QStringLiteral("2"));
    EXPECT_EQ(LobbyActions(QStringLiteral("launch")), 1);
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return !room.InLobby() && !Lobby().InLobby(); }, 60'000))
        << "a lobby that does not stay is left by both";
    EXPECT_TRUE(member.told.isEmpty());
}

// What the lobby room and the local players setup said goes with them: the Host page does not keep
// saying who is Ready once the round started and the lobby closed, nor another page that the
// controllers are to be chosen.
TEST_F(LobbyGamesWindow, TheRoomsAndTheSetupsStatusGoesWithThem)
{
    // The host's room stays after the launch, and goes on saying who is Ready: each state of the
    // launched round the service sends meanwhile writes the line again, over what the hosting and its
    // watch of who joined said. The room stays here until that was seen: on a busy machine the first
    // answer after the launch may come later than the few seconds the host stays.
    LobbyClient::times.hostDone = 600'000;
    ASSERT_NO_FATAL_FAILURE(Open("lobby_stay=0\n"));
    ASSERT_NO_FATAL_FAILURE(Meet());
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto saysWhoIsReady = [&] { return C().Shell().StatusText().endsWith(QLatin1String(" Ready")); };
    QStringList said;
    const bool readyWhileLaunched = ShellFixture::WaitFor(
        [&] {
            if (said.isEmpty() || said.last() != C().Shell().StatusText())
                said.append(C().Shell().StatusText());
            const std::optional<LobbyStateData>& state = Lobby().StateData();
            return !Lobby().InLobby() || (state && state->launched && saysWhoIsReady());
        },
        60'000);
    ASSERT_TRUE(readyWhileLaunched && Lobby().InLobby())
        << qPrintable(said.join(QLatin1Char('\n'))) << ProgramLobbyLog();
    // The host's stay ends as it does after those seconds.
    Lobby().ExitLobby(QString());
    EXPECT_EQ(C().Mode(), Page::Host);
    EXPECT_FALSE(saysWhoIsReady()) << qPrintable(C().Shell().StatusText());
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); }));

    const QString choose = QStringLiteral("Choose the controllers, then press Start game.");
    C().SetMode(Page::Play);
    PickGame(C(), kGame);
    C().Room().OpenLocalSetup();
    ASSERT_TRUE(C().Room().LocalOpen());
    EXPECT_EQ(C().Shell().StatusText(), choose);
    C().SetMode(Page::Host);
    EXPECT_NE(C().Shell().StatusText(), choose);
    C().SetMode(Page::Play);
    C().Shell().ShowStatusHere(choose);
    C().Room().CloseLocalSetup();
    EXPECT_EQ(C().Shell().StatusText(), choose) << "a status of the page stays";
    C().Room().OpenLocalSetup();
    C().Room().CloseLocalSetup();
    EXPECT_NE(C().Shell().StatusText(), choose);
}

TEST_F(LobbyGamesWindow, TheProgramAsMemberJoinsTakesASeatChatsAndJoinsTheRoundOnTheLobbysServer)
{
    ASSERT_NO_FATAL_FAILURE(Open("lobby_stay=0\n"));
    ASSERT_NO_FATAL_FAILURE(JoinFromTheList());
    LobbyRoom& shown = C().Room();
    ASSERT_TRUE(shown.RoomShown());
    EXPECT_EQ(Lobby().StateData()->entries[1].slot, 2) << "the free seat is taken";
    ASSERT_EQ(shown.List()->RowCount(), 2);
    EXPECT_EQ(shown.List()->topLevelItem(0)->text(1), QStringLiteral("XYZ (host)"));

    // Ready through the action button, a line sent with Return.
    Press();
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        return room.StateData() && room.StateData()->entries.size() == 2
            && room.StateData()->entries[1].ready;
    }));
    shown.ChatField()->setText(QStringLiteral("ready here"));
    QTest::keyClick(shown.ChatField(), Qt::Key_Return);
    ASSERT_TRUE(ShellFixture::WaitFor(
        [&] { return !room.ChatLines().filter(QStringLiteral("ABC:  ready here")).isEmpty(); }));
    EXPECT_TRUE(shown.ChatField()->text().isEmpty());

    // The host's game is listed on the lobby's server when its road creates it.
    const QString port = ListGameOnTheServer();
    ASSERT_FALSE(port.isEmpty());
    member.hostPort = port;

    // Start, the countdown on the member's banner, Go! from both until it is locked, the launch.
    room.LobbyActionPressed();
    ASSERT_TRUE(
        ShellFixture::WaitFor([&] { return Lobby().StateData() && Lobby().StateData()->countdown >= 0; }));
    QPushButton* go = shown.Button(QStringLiteral("Go!"));
    ASSERT_TRUE(go && go->isVisible() && go->isEnabled());
    QTest::mouseClick(go, Qt::LeftButton);
    room.LobbyPost(QStringLiteral("confirm"));
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        return Lobby().StateData() && (Lobby().StateData()->locked || Lobby().StateData()->launched);
    }));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); })) << ProgramLobbyLog();
    EXPECT_EQ(member.hosted.size(), 1);
    EXPECT_EQ(LobbyActions(QStringLiteral("launch")), 1);
    const QByteArray config = Net::ReadFile(fsuae.FakeLog() + QLatin1Char('/') + Launched().first());
    EXPECT_TRUE(config.contains("netplay_port = " + port.toLatin1())) << config.data();
    int joins = 0;
    for (const StandInRequest& request : shell.standIn.Requests())
        joins += request.path == QLatin1String("/s1/join.php");
    EXPECT_EQ(joins, 1) << "the member joins on the lobby's server";
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return !room.InLobby() && !Lobby().InLobby(); }))
        << "a lobby that does not stay is left by both";
}

TEST_F(LobbyGamesWindow, InALobbyThatStaysTheEndOfTheGameBringsTheNextRound)
{
    // The emulator watch stays away: the test says when the game ends.
    RunGames::times.firstWatchMs = 600'000;
    RunGames::times.watchFastMs = 600'000;
    RunGames::times.watchSlowMs = 600'000;
    ASSERT_NO_FATAL_FAILURE(Open("lobby_stay=1\n"));
    ASSERT_NO_FATAL_FAILURE(Meet());
    ASSERT_NO_FATAL_FAILURE(Start());
    // The program's lobby log tells what it did when the member found no game.
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return member.joined.size() == 1; })) << ProgramLobbyLog();
    EXPECT_TRUE(Lobby().AwaitNext());
    emit C().Running().gameEnded();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return LobbyActions(QStringLiteral("next")) == 1; }))
        << "the game's end asks for the next round";
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().StateData() && !Lobby().StateData()->launched; }));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return room.StateData() && !room.StateData()->launched; }));
    EXPECT_EQ(member.joined.size(), 1) << "the round is joined once";
    EXPECT_TRUE(room.InLobby());
    EXPECT_TRUE(Lobby().InLobby());

    Lobby().LobbyActionPressed();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return member.joined.size() == 2; }));
    EXPECT_EQ(room.JoinedRound(), 2);
    EXPECT_EQ(LobbyActions(QStringLiteral("launch")), 2);
}

TEST_F(LobbyGamesWindow, ACreationWithoutANetplayPortIsAFailedLaunch)
{
    ASSERT_NO_FATAL_FAILURE(Open("lobby_stay=0\n"));
    ASSERT_NO_FATAL_FAILURE(Meet());
    StandInRule noPort;
    noPort.body = QByteArray("[fs-uae]\namiga_model = A500\n");
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s1/send.php"), noPort));
    ASSERT_NO_FATAL_FAILURE(Start(false));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return LobbyActions(QStringLiteral("cancel")) == 1; }));
    EXPECT_EQ(LobbyActions(QStringLiteral("launch")), 0);
    EXPECT_TRUE(Launched().isEmpty());
    EXPECT_FALSE(Lobby()
                     .ChatLines()
                     .filter(QStringLiteral("The game could not be created: the countdown is stopped."))
                     .isEmpty());
    // The service took the cancel: the countdown ends for everyone, and the member is told why.
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return !Lobby().BannerHot(); }));
    EXPECT_TRUE(ShellFixture::WaitFor([&] {
        return !room.ChatLines()
                    .filter(QStringLiteral("The host's game could not be created: the countdown is stopped."))
                    .isEmpty();
    })) << qPrintable(room.ChatLines().join(QLatin1Char('\n')));
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return room.StateData() && room.StateData()->countdown < 0; }));
    EXPECT_EQ(Lobby().ChatLines().filter(QStringLiteral("could not be created")).size(), 1)
        << "the host reads its own line only";
    EXPECT_TRUE(Lobby().ChatLines().filter(QStringLiteral("Unknown action")).isEmpty());
    EXPECT_FALSE(Lobby().HostStarted());
    EXPECT_TRUE(Lobby().InLobby());
    EXPECT_TRUE(room.InLobby());
    EXPECT_TRUE(member.seeks.isEmpty());
}

TEST_F(LobbyGamesWindow, TwoOpenGamesOfOneNameOnOneServerReadApartOnTheJoinPage)
{
    ASSERT_NO_FATAL_FAILURE(Open("lobby_stay=0\n"));
    ASSERT_FALSE(ListGameOnTheServer().isEmpty());
    // The server has stamped the first game by now: the second one starts in a later second.
    const qint64 first = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDateTime::currentSecsSinceEpoch() > first; }, 3000));
    ASSERT_FALSE(ListGameOnTheServer().isEmpty());
    C().SetMode(Page::Join);
    ListBox& list = *C().Ui().SessionList;
    C().Servers().RefreshSessions();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return list.RowCount() == 2; }));
    QStringList rows;
    for (int row = 0; row < 2; ++row) {
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column)
            cells.append(list.topLevelItem(row)->text(column));
        rows.append(cells.join(QLatin1Char('|')));
    }
    EXPECT_NE(rows[0], rows[1]);
}

TEST_F(LobbyGamesWindow, AnOlderSearchsLobbyListIsDroppedAndTheStreamerStatusReachesTheBroadcastBox)
{
    // The start-up's "close_mine" goes before the rules below, which take the next lobby request.
    MainController::times.closeLobbies = 1;
    ASSERT_NO_FATAL_FAILURE(Open("lobby_stay=0\n"));
    // A lobby whose host does not poll, so that the only lobby requests are the searches' lists.
    int created = 0;
    Net::SendSync("POST", shell.standIn.Url(QStringLiteral("/api/lobby.php")),
        Net::FormBody({QStringLiteral("action"), QStringLiteral("create"), QStringLiteral("name"),
            QStringLiteral("XYZ"), QStringLiteral("players"), QStringLiteral("2"), QStringLiteral("game"),
            kGame, QStringLiteral("server"), shell.standIn.Url(QStringLiteral("/s1/")),
            QStringLiteral("server_name"), QStringLiteral("One"), QStringLiteral("device"),
            QStringLiteral("cccccccccccccccccccccccccccccccc")}),
        "application/x-www-form-urlencoded", {}, 5, created);
    ASSERT_EQ(created, 200);
    const auto listAsked = [&] {
        int asked = 0;
        for (const StandInRequest& request : shell.standIn.Requests()) {
            const QList<QPair<QString, QString>> fields = LobbyFormFields(request.body);
            asked += request.path == QLatin1String("/api/lobby.php")
                && fields.value(0).second == QLatin1String("list");
        }
        return asked;
    };
    // The first search's list answers only once the second search has begun, with a lobby of its own
    // and a busy streamer; the second search's list answers later still.
    const nlohmann::json old{
        {"lobbies",
            {{{"id", "L99"}, {"host", "OLD"}, {"game", "Old Game"}, {"server_name", "One"},
                {"server", shell.standIn.Url(QStringLiteral("/s1/")).toStdString()}, {"players", 2},
                {"taken", {1}}, {"names", "OLD"}, {"spectators", 0}, {"mine", 0}, {"visibility", "public"}}}},
        {"streamer", {{"state", "playing"}, {"game", "Old Game"}}}};
    C().SetMode(Page::Join);
    ListBox& list = *C().Ui().SessionList;
    const auto found = [&] { return C().Shell().StatusText().startsWith(QLatin1String("1 open game(s).")); };
    C().Servers().RefreshSessions();
    ASSERT_TRUE(ShellFixture::WaitFor(found)) << qPrintable(C().Shell().StatusText());
    ASSERT_TRUE(LobbyControl({{"op", "hold"}, {"action", "list"}, {"body", old.dump()}, {"times", 1}}));
    ASSERT_TRUE(LobbyControl({{"op", "slow"}, {"action", "list"}, {"ms", 1500}, {"times", 1}}));
    const int before = listAsked();
    C().Servers().RefreshSessions();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return listAsked() == before + 1; }));
    C().Servers().RefreshSessions();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return listAsked() == before + 2; }));
    ASSERT_TRUE(LobbyControl({{"op", "release"}}));
    ASSERT_TRUE(ShellFixture::WaitFor(found)) << qPrintable(C().Shell().StatusText());
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(4), QStringLiteral("Lobby: press Join game"));
    EXPECT_NE(C().Ui().StreamCheck->Caption(), QStringLiteral("Broadcast (streamer busy)"));

    // The streamer client's status in the list's reply shows in the Host page's broadcast box.
    const nlohmann::json busy{{"lobbies", nlohmann::json::array()},
        {"streamer", {{"state", "playing"}, {"game", "Moon Maze"}, {"minutes", 12}, {"line", 2}}}};
    StandInRule status;
    status.times = 1;
    status.body = QByteArray::fromStdString(busy.dump());
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/api/lobby.php"), status));
    C().Servers().RefreshSessions();
    ASSERT_TRUE(ShellFixture::WaitFor(
        [&] { return C().Ui().StreamCheck->Caption() == QLatin1String("Broadcast (streamer busy)"); }));
    C().SetMode(Page::Host);
    EXPECT_TRUE(C().Ui().StreamCheck->isVisible());
    EXPECT_TRUE(C().Ui().StreamCheck->toolTip().contains(
        QLatin1String("The streamer is busy broadcasting Moon Maze (for 12 min). 2 lobbies wait")))
        << qPrintable(C().Ui().StreamCheck->toolTip());
}

TEST_F(LobbyGamesWindow, OpenLobbiesAreListedAndAnOwnLobbyLeftOpenCanBeClosed)
{
    // The start-up closes this device's lobbies left open: on a busy machine it would come after the
    // one left below is opened.
    MainController::times.closeLobbies = 3'600'000;
    ASSERT_NO_FATAL_FAILURE(Open("lobby_stay=0\n"));
    // A lobby of another computer, and one this program's device opened and left.
    room.OpenLobby(2, false, 0);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return room.HasKey(); }));
    LobbyFakeHost leftHost;
    leftHost.network = true;
    leftHost.prefs[QStringLiteral("device_id")] = Lobby().DeviceId();
    leftHost.serverUrls = member.serverUrls;
    LobbyClient left(&leftHost);
    left.OpenLobby(3, false, 0);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return left.HasKey(); }));
    left.ExitLobby(QString());

    C().SetMode(Page::Join);
    ListBox& list = *C().Ui().SessionList;
    const auto rows = [&] {
        QStringList shown;
        for (int row = 0; row < list.RowCount(); ++row)
            shown << list.topLevelItem(row)->text(2) + QLatin1Char('|') + list.topLevelItem(row)->text(4);
        shown.sort();
        return shown;
    };
    C().Servers().RefreshSessions();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return list.RowCount() == 2; }));
    EXPECT_EQ(rows(),
        QStringList({QStringLiteral("1 / 2|Lobby: press Join game"),
            QStringLiteral("1 / 3|Your lobby, left open: right-click > Close this lobby")}));

    int own = 0;
    while (own < list.RowCount() && !list.topLevelItem(own)->text(4).startsWith(QStringLiteral("Your lobby")))
        ++own;
    QMenu menu;
    const QPoint at = list.visualItemRect(list.topLevelItem(own)).center();
    ASSERT_TRUE(Lobby().OnSessionMenu(&list, menu, at.x(), at.y()));
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Close this lobby"));
    ASSERT_TRUE(Lobby().OnSessionMenuPicked(&list, menu.actions()[0]));
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        return C().Shell().StatusText() == QLatin1String("Your lobby was closed.");
    })) << qPrintable(C().Shell().StatusText());
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return list.RowCount() == 1; }))
        << "the new search lists one lobby";
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1 / 2|Lobby: press Join game")});
}

} // namespace lobby_games_driven_test
