// A lobby's game end to end on the stand-in: the whole program offscreen hosts a lobby through its
// hosting road with the fake FS-UAE, a second lobby client (fake window, real requests) joins it; the
// countdown runs, the program creates the game and the member finds it on the lobby's server.

#include "LobbyFakeHost.h"
#include "core/LocalDB.h"
#include "core/Net.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultRows.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "support/FsuaeFolder.h"
#include "support/Printers.h"
#include "support/ShellFixture.h"

#include <QDir>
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
        RunGames::times.firstWatchMs = 50;
        RunGames::times.watchFastMs = 50;
        RunGames::times.watchSlowMs = 50;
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

    bool LobbyControl(const nlohmann::json& op) const
    {
        int status = 0;
        Net::SendSync("POST", shell.standIn.Url(QStringLiteral("/__standin/lobby")),
            QByteArray::fromStdString(op.dump()), "application/json", {}, 5, status);
        return status == 200;
    }

    // The program hosts a lobby for the game; the member joins it and is Ready.
    void Meet()
    {
        C().SetMode(Page::Host);
        ListBox& list = *C().Ui().GameList;
        for (int row = 0; row < list.RowCount(); ++row) {
            const CatGamePtr game = ResultRows::GameAt(&list, row);
            if (game && game->Name == kGame)
                list.setCurrentItem(list.topLevelItem(row));
        }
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
    ASSERT_NO_FATAL_FAILURE(Open("lobby_stay=0\n"));
    ASSERT_NO_FATAL_FAILURE(Meet());
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); }))
        << qPrintable(C().Shell().StatusText());
    const QString port = C().Servers().LastHostPort();
    ASSERT_FALSE(port.isEmpty());
    const QByteArray config = Net::ReadFile(fsuae.FakeLog() + QLatin1Char('/') + Launched().first());
    EXPECT_TRUE(config.contains("netplay_port = " + port.toLatin1())) << config.data();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return member.joined.size() == 1; }));
    EXPECT_EQ(member.joined[0].session->Port, port);
    EXPECT_EQ(member.joined[0].session->ServerUrl, shell.standIn.Url(QStringLiteral("/s1/")));
    EXPECT_EQ(member.joined[0].slot, QStringLiteral("2"));
    EXPECT_EQ(LobbyActions(QStringLiteral("launch")), 1);
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return !room.InLobby() && !Lobby().InLobby(); }))
        << "a lobby that does not stay is left by both";
    EXPECT_TRUE(member.told.isEmpty());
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
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return member.joined.size() == 1; }))
        << Net::ReadFile(LocalDB::DataFolder() + QStringLiteral("/lobby-log.txt")).toStdString();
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
    EXPECT_FALSE(Lobby().HostStarted());
    EXPECT_TRUE(Lobby().InLobby());
    EXPECT_TRUE(room.InLobby());
    EXPECT_TRUE(member.seeks.isEmpty());
}

TEST_F(LobbyGamesWindow, OpenLobbiesAreListedAndAnOwnLobbyLeftOpenCanBeClosed)
{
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
