// The lobby room of the whole program offscreen against the stand-in's lobby: the stand-in's guest
// member joins the lobby the program hosts, takes a seat, greets and turns Ready; the host moves, keeps
// free and removes seats through the stand-in, a second client is made host, and the room goes when
// the lobby is left.

#include "GameServerStandIn.h"
#include "LobbyFakeHost.h"
#include "LobbyStandIn.h"
#include "MainTextFit.h"
#include "appearance/AmigaCheck.h"
#include "appearance/Theme.h"
#include "core/Net.h"
#include "core/Prefs.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/lobbyroom/LocalSetup.h"
#include "mainwindow/lobbyroom/RoomWidgets.h"
#include "mainwindow/menus/MainMenus.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultRows.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/sessions/NetSession.h"
#include "support/AnswerBox.h"
#include "support/FsuaeFolder.h"
#include "support/Printers.h"
#include "support/ShellFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace lobby_room_standin_test {

const QString kGame = QStringLiteral("Alien Breed (WHD)");

class RoomOnStandIn : public testing::Test {
protected:
    RoomOnStandIn()
    {
        fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        LobbyClient::times = {};
        LobbyClient::times.firstTick = 10;
        LobbyClient::times.tick = 40;
        LobbyClient::times.exitWhy = 1;
        second.network = true;
        second.prefs[QStringLiteral("device_id")] = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
        second.nameTag = QStringLiteral("XYZ");
        second.mode = Page::Join;
    }
    ~RoomOnStandIn() override
    {
        shell.window.reset();
        LobbyClient::times = {};
        Net::ReleaseKept();
    }

    // The program open on the stand-in, its game servers those of `servers`, the stand-in's lobby empty.
    void Start()
    {
        shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae()) + "\nnametag=ABC\nhost_server="
            + servers.front().first.toUtf8() + "\nlobby_autostart=" + autostart + "\n");
        CatalogueFixture catalogue = SmallCatalogue();
        for (qsizetype i = 0; i < servers.size(); ++i)
            catalogue.GameServer(i + 1, servers[i].first, shell.standIn.Url(servers[i].second));
        for (const auto& [key, value] : std::as_const(catalogueSettings))
            catalogue.Setting(key, value);
        shell.WriteStarter(catalogue);
        shell.standIn.Put("configs/single-player/" + kGame + ".fs-uae",
            "[fs-uae]\namiga_model = A500\njoystick_port_1_mode = joystick\n");
        shell.OpenShown();
        ASSERT_TRUE(shell.WaitUntilStarted());
        if (windowSize.isValid()) {
            ASSERT_TRUE(shell.Resize(windowSize));
            ASSERT_TRUE(ShellFixture::WaitFor([&] { return !C().Layout()->ResizeWaiting(); }));
        }
        second.serverUrls = {shell.standIn.Url(QStringLiteral("/s1/"))};
        ASSERT_TRUE(LobbyControl({{"op", "reset"}}));
    }

    // The program open with the local players setup shown for the game, from the Play page.
    void StartInTheLocalSetup()
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        C().SetMode(Page::Play);
        PickGame(C(), kGame);
        Room().OpenLocalSetup();
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return Room().Local().List()->isVisible(); }));
    }

    // The program open on the game servers of `servers`, the guest on its script.
    void Open(const nlohmann::json& guest)
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(LobbyControl(guest));
    }

    // The program hosts a lobby for the game on the first of `servers`, with the guest on its script.
    void Host(const nlohmann::json& guest)
    {
        ASSERT_NO_FATAL_FAILURE(Open(guest));
        C().SetMode(Page::Host);
        PickGame(C(), kGame);
        ASSERT_TRUE(C().CurrentGame() && C().CurrentGame()->Name == kGame);
        QTest::mouseClick(C().Ui().ActionButton, Qt::LeftButton);
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().HasKey() && Room().RoomShown(); }))
            << qPrintable(C().Shell().StatusText());
    }

    // The program joins the lobby the second client opens on the game servers it knows.
    void JoinOthersLobby()
    {
        other.OpenLobby(2, false, 0);
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return other.HasKey() && other.StateData(); }));
        C().SetMode(Page::Join);
        Lobby().JoinLobby(other.LobbyId(), QString(), QStringLiteral("XYZ"));
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().StateData() && Room().RoomShown(); }))
            << qPrintable(C().Shell().StatusText());
    }

    // The program joins the lobby the second client opens for the game.
    void JoinOthersLobbyOfTheGame()
    {
        second.game = CatGamePtr::create();
        second.game->Name = kGame;
        second.game->FileName = kGame + QStringLiteral(".fs-uae");
        second.game->Folder = QStringLiteral("single-player/");
        ASSERT_NO_FATAL_FAILURE(JoinOthersLobby());
    }

    MainController& C() const { return shell.Controller(); }
    LobbyClient& Lobby() const { return C().Lobby(); }
    LobbyRoom& Room() const { return C().Room(); }

    bool LobbyControl(const nlohmann::json& op) const { return ::LobbyControl(shell.standIn, op); }

    // The room's row of a name (-1: none).
    int RowOf(const QString& name) const
    {
        const DragList& list = *Room().List();
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.topLevelItem(row)->text(1) == name)
                return row;
        return -1;
    }
    const LobbyMemberEntry* Entry(const QString& name) const
    {
        if (!Lobby().StateData())
            return nullptr;
        for (const LobbyMemberEntry& entry : Lobby().StateData()->entries)
            if (entry.name == name)
                return &entry;
        return nullptr;
    }
    void Select(const QString& name)
    {
        const int row = RowOf(name);
        ASSERT_GE(row, 0) << qPrintable(name);
        Room().List()->setCurrentItem(Room().List()->topLevelItem(row));
    }
    bool ChatShows(const QString& text) const { return Room().Chat()->toPlainText().contains(text); }

    // The lobby actions the program sent to the stand-in, by name.
    qsizetype LobbyActionsSent(const QString& action) const
    {
        const QList<StandInRequest> requests = shell.standIn.Requests();
        return std::count_if(requests.cbegin(), requests.cend(), [&](const StandInRequest& r) {
            return r.path == QLatin1String("/api/lobby.php")
                && LobbyFormFields(r.body).value(0).second == action;
        });
    }

    // The Join page's row of the lobby, once a search lists it; null when none does.
    QTreeWidgetItem* LobbyRow(const QString& lobbyId) const
    {
        QTreeWidgetItem* found = nullptr;
        C().SetMode(Page::Join);
        C().Servers().RefreshSessions();
        ShellFixture::WaitFor([&] {
            const ListBox& list = *C().Ui().SessionList;
            for (int row = 0; row < list.RowCount() && !C().Servers().Asking(); ++row) {
                const NetSessionPtr session
                    = list.topLevelItem(row)->data(0, Qt::UserRole).value<NetSessionPtr>();
                if (session && session->LobbyId == lobbyId)
                    found = list.topLevelItem(row);
            }
            return found != nullptr;
        });
        return found;
    }

    // The colour painted at the middle of the room's server light.
    QColor LightPainted() const
    {
        QWidget& light = *Room().Health();
        const QImage image = light.grab().toImage();
        const qreal scale = image.devicePixelRatio();
        return image.pixelColor(QPointF(7 * scale, light.height() / 2 * scale).toPoint());
    }

    QList<std::pair<QString, QString>> servers{{QStringLiteral("One"), QStringLiteral("/s1/")}};
    QByteArray autostart = "full";
    QSize windowSize; // the window's content once open; invalid: as it opens
    QList<std::pair<QString, QString>> catalogueSettings;

    FsuaeFolder fsuae;
    ShellFixture shell;
    LobbyFakeHost second;
    LobbyClient other{&second};
};

TEST_F(RoomOnStandIn, TheGuestJoinsTakesASeatGreetsAndTurnsReadyInTheProgramsLobby)
{
    ASSERT_NO_FATAL_FAILURE(
        Host({{"op", "guest"}, {"join_ms", 0}, {"greet_ms", 150}, {"ready_ms", 300}, {"last_seat", true}}));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return RowOf(QStringLiteral("Robin")) >= 0; }));
    EXPECT_EQ(Entry(QStringLiteral("Robin"))->slot, 2) << "the guest takes the free seat";
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return ChatShows(QStringLiteral("Robin:  Hello!")); }))
        << qPrintable(Room().Chat()->toPlainText());
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        const LobbyMemberEntry* guest = Entry(QStringLiteral("Robin"));
        return guest && guest->ready;
    }));
    // The host's own line goes out with Return and comes back once.
    Room().ChatField()->setText(QStringLiteral("welcome, Robin"));
    QTest::keyClick(Room().ChatField(), Qt::Key_Return);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return ChatShows(QStringLiteral("ABC:  welcome, Robin")); }));
    EXPECT_EQ(Room().Chat()->toPlainText().count(QStringLiteral("welcome, Robin")), 1);

    // With everyone Ready in a full lobby the countdown runs, and the guest confirms it.
    Lobby().LobbyActionPressed();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().StateData()->countdown >= 0; }));
    QTest::mouseClick(Room().Button(QStringLiteral("Go!")), Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().StateData()->locked; }));

    const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(C().Shell().Win()->grab().save(folder + QStringLiteral("/lobby-room-with-guest.png")));
}

// On its own script the guest leaves a lobby's last free seat to the friend the host waits for.
TEST_F(RoomOnStandIn, TheGuestWatchesWhereOnlyTheLastSeatIsFree)
{
    ASSERT_NO_FATAL_FAILURE(Host({{"op", "guest"}, {"join_ms", 0}, {"greet_ms", 0}, {"ready_ms", 0}}));
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        const LobbyMemberEntry* guest = Entry(QStringLiteral("Robin"));
        return guest && guest->ready;
    }));
    EXPECT_EQ(Entry(QStringLiteral("Robin"))->slot, 0);
    EXPECT_TRUE(Entry(QStringLiteral("Robin"))->spectator);
    other.JoinLobby(Lobby().LobbyId(), QString(), QStringLiteral("ABC"));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Entry(QStringLiteral("XYZ")) != nullptr; }));
    EXPECT_EQ(Entry(QStringLiteral("XYZ"))->slot, 2);
}

TEST_F(RoomOnStandIn, TheHostMovesKeepsFreeRemovesAndHandsOverSeatsThroughTheStandIn)
{
    ASSERT_NO_FATAL_FAILURE(
        Host({{"op", "guest"}, {"join_ms", 0}, {"greet_ms", 0}, {"ready_ms", 600'000}, {"last_seat", true}}));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return RowOf(QStringLiteral("Robin")) >= 0; }));

    // One seat more, the guest dragged onto it, its old seat kept free.
    QTest::mouseClick(Room().Button(QStringLiteral("+")), Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Room().List()->RowCount() == 3; }));
    DragList& list = *Room().List();
    QWidget* port = list.viewport();
    const QPoint from = list.visualItemRect(list.topLevelItem(RowOf(QStringLiteral("Robin")))).center();
    const QPoint to = list.visualItemRect(list.topLevelItem(2)).center();
    QTest::mousePress(port, Qt::LeftButton, {}, from);
    QTest::mouseMove(port, from + QPoint(0, 12));
    QTest::mouseMove(port, to);
    QTest::mouseRelease(port, Qt::LeftButton, {}, to);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Entry(QStringLiteral("Robin"))->slot == 3; }));
    list.setCurrentItem(list.topLevelItem(1));
    QTest::mouseClick(Room().Button(QStringLiteral("Keep free: classic client")), Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().StateData()->reserved.contains(2); }));

    // A seat more for a second member, who joins; the guest is removed through the question, the member
    // made host.
    QTest::mouseClick(Room().Button(QStringLiteral("+")), Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Room().List()->RowCount() == 4; }));
    other.JoinLobby(Lobby().LobbyId(), QString(), QStringLiteral("ABC"));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return RowOf(QStringLiteral("XYZ")) >= 0; }));
    EXPECT_EQ(Entry(QStringLiteral("XYZ"))->slot, 4) << "the seat kept free is not given";
    ASSERT_NO_FATAL_FAILURE(Select(QStringLiteral("Robin")));
    AnswerNextBox(QStringLiteral("Remove"));
    QTest::mouseClick(Room().Button(QStringLiteral("Kick")), Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return RowOf(QStringLiteral("Robin")) < 0; }));
    EXPECT_EQ(Entry(QStringLiteral("Robin")), nullptr);
    ASSERT_NO_FATAL_FAILURE(Select(QStringLiteral("XYZ")));
    AnswerNextBox(QStringLiteral("Make host"));
    QTest::mouseClick(Room().Button(QStringLiteral("Make host")), Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Lobby().IsHost() && other.IsHost(); }));
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return Room().Button(QStringLiteral("Kick"))->isHidden(); }));

    // Leaving gives the list area back.
    AnswerNextBox(QStringLiteral("Leave"));
    QTest::mouseClick(Room().Button(QStringLiteral("Leave lobby")), Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Lobby().InLobby(); }));
    EXPECT_FALSE(Room().RoomShown());
    EXPECT_TRUE(Room().List()->isHidden());
    EXPECT_TRUE(
        ShellFixture::WaitFor([&] { return other.StateData() && other.StateData()->entries.size() == 1; }));
}

TEST_F(RoomOnStandIn, TheServerLightFollowsTheLobbysServerAndItsHealth)
{
    servers = {{QStringLiteral("Europe"), QStringLiteral("/s1/")},
        {QStringLiteral("North America"), QStringLiteral("/s2/")}};
    StandInRule down;
    down.status = 503;
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s2/gameport/"), down));
    ASSERT_NO_FATAL_FAILURE(Host({{"op", "guest"}, {"join_ms", 600'000}}));
    const QColor green(0x2E, 0xBD, 0x4E);
    const QColor red(0xE0, 0x40, 0x2F);
    EXPECT_EQ(Lobby().LobbyServerBase(), shell.standIn.Url(QStringLiteral("/s1/")));
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        return Room().HealthText() == QLatin1String("Game server: live");
    })) << qPrintable(Room().HealthText());
    EXPECT_EQ(LightPainted(), green);

    // The host moves the lobby: the light is the new server's, checked at once and found down.
    QComboBox& where = *C().Ui().HostServerMenu;
    where.setCurrentIndex(where.findText(QStringLiteral("North America")));
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        return Lobby().LobbyServerBase() == shell.standIn.Url(QStringLiteral("/s2/"))
            && Room().HealthText() == QLatin1String("Game server: not answering");
    })) << qPrintable(Room().HealthText());
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return LightPainted() == red; }));
    EXPECT_TRUE(Lobby().StateData()->serverName == QLatin1String("North America"));

    // Shown whole: the light's text fits its canvas, which the banner under it does not cover.
    QWidget& light = *Room().Health();
    const QFontMetrics metrics(Theme::FontAt(11, false));
    EXPECT_LE(metrics.height(), light.height());
    EXPECT_LE(metrics.horizontalAdvance(Room().HealthText()) + 16, light.width());
    EXPECT_FALSE(light.geometry().intersects(Room().Banner()->geometry()));
}

// A lobby on a game server that this user's list does not hold: its own server is checked, and its
// light turns live.
TEST_F(RoomOnStandIn, ALobbyOnAServerMissingFromTheUsersListHasThatServerChecked)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString elsewhere = shell.standIn.Url(QStringLiteral("/s7/"));
    ASSERT_FALSE(C().Servers().ServerUrls().contains(elsewhere));
    second.serverUrls = {elsewhere};
    ASSERT_NO_FATAL_FAILURE(JoinOthersLobby());
    EXPECT_EQ(Lobby().LobbyServerBase(), elsewhere);
    EXPECT_TRUE(ShellFixture::WaitFor([&] {
        return Room().HealthText() == QLatin1String("Game server: live");
    })) << qPrintable(Room().HealthText());
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return LightPainted() == QColor(0x2E, 0xBD, 0x4E); }));
}

TEST_F(RoomOnStandIn, TheBroadcastBoxSetsTheLobbysFlagAtOnce)
{
    catalogueSettings = {{QStringLiteral("twitch_required"), QStringLiteral("0")}};
    ASSERT_NO_FATAL_FAILURE(Host({{"op", "guest"}, {"join_ms", 600'000}}));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().StateData().has_value(); }));
    ASSERT_FALSE(Lobby().LobbyBroadcast());
    QWidget* box = C().Ui().StreamCheck;
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(C().Ui().StreamCheck->Value());
    EXPECT_TRUE(Lobby().LobbyBroadcast()) << "the lobby's own flag follows the box before any state";
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().StateData()->broadcast; }));
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(Lobby().LobbyBroadcast());
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return !Lobby().StateData()->broadcast; }));
    EXPECT_FALSE(Lobby().LobbyBroadcast());
}

TEST_F(RoomOnStandIn, TheLobbyNeverWaitsForItsHostAndStartsByItselfByItsRule)
{
    autostart = "host";
    ASSERT_NO_FATAL_FAILURE(Host({{"op", "guest"}, {"join_ms", 600'000}}));
    ASSERT_TRUE(LobbyControl({{"op", "countdown"}, {"seconds", 600}}));
    QTest::mouseClick(Room().Button(QStringLiteral("+")), Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().StateData()->players == 3; }));
    EXPECT_EQ(C().Ui().PlayersMenu->currentText(), QStringLiteral("3"))
        << "the players menu follows the lobby";
    other.JoinLobby(Lobby().LobbyId(), QString(), QStringLiteral("ABC"));
    ASSERT_TRUE(
        ShellFixture::WaitFor([&] { return other.StateData() && other.MySlot() == QLatin1String("2"); }));
    EXPECT_EQ(other.BannerText(), QStringLiteral("Press Ready when you are set. The host starts the game."));
    other.LobbyActionPressed();
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        const LobbyMemberEntry* entry = Entry(QStringLiteral("XYZ"));
        return entry && entry->ready;
    }));
    // Only the host starts: everyone is Ready, the host among them, and nothing starts.
    EXPECT_EQ(Lobby().BannerText(), QStringLiteral("Everyone is Ready: press Start now."));
    EXPECT_TRUE(Entry(QStringLiteral("ABC"))->ready);
    EXPECT_TRUE(C().Ui().ActionButton->text().startsWith(QStringLiteral("Start now (2 of 2 Ready)")))
        << qPrintable(C().Ui().ActionButton->text());

    // Under "full" the open seat is waited for, then taken away: the countdown starts by itself.
    Prefs::Write(QStringLiteral("lobby_autostart"), QStringLiteral("full"));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return other.StateData()->autostart == QLatin1String("full"); }));
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        return Lobby().BannerText()
            == QLatin1String(
                "Everyone here is Ready. Waiting for all 3 players (2 of 3). Start now starts anyway.");
    })) << qPrintable(Lobby().BannerText());
    EXPECT_EQ(
        other.BannerText(), QStringLiteral("Everyone here is Ready. Waiting for all 3 players (2 of 3)."));
    EXPECT_LT(Lobby().StateData()->countdown, 0);
    QTest::mouseClick(Room().Button(QStringLiteral("-")), Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return other.StateData()->countdown >= 0; }));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().StateData()->countdown >= 0; }));

    // The host stops it: the member reads why.
    QTest::mouseClick(Room().Button(QStringLiteral("Cancel")), Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        return !other.ChatLines().filter(QStringLiteral("The host stopped the countdown.")).isEmpty();
    }));
    EXPECT_LT(other.StateData()->countdown, 0);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().StateData()->countdown < 0; }));
    EXPECT_FALSE(ChatShows(QStringLiteral("The host stopped the countdown."))) << "the host knows";

    // With a seat open again "full" waits; "ready" starts with the members there.
    QTest::mouseClick(Room().Button(QStringLiteral("+")), Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().StateData()->players == 3; }));
    EXPECT_LT(Lobby().StateData()->countdown, 0);
    Prefs::Write(QStringLiteral("lobby_autostart"), QStringLiteral("ready"));
    ASSERT_TRUE(
        ShellFixture::WaitFor([&] { return Lobby().StateData()->autostart == QLatin1String("ready"); }));
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return Lobby().StateData()->countdown >= 0; }));
}

// Two people meet in a lobby: another person hosts it for Alien Breed and the program joins it from the
// Join page after choosing Lemmings elsewhere. Its room shows the lobby's game and the seat the lobby
// gives whatever page was shown between, and when the lobby's game starts the program plays and stays
// shown in that seat, its name tag sent after the seat.
TEST_F(RoomOnStandIn, AJoinerSeesTheLobbysGameAndSeatAndPlaysInThatSeat)
{
    ASSERT_NO_FATAL_FAILURE(Open({{"op", "guest"}, {"join_ms", 600'000}}));
    fsuae.SetCoreLifetime(-1);
    ASSERT_TRUE(LobbyControl({{"op", "countdown"}, {"seconds", 1}}));
    const nlohmann::json listed = GameServerControl(
        shell.standIn, {{"op", "add"}, {"base", "/s1/"}, {"name", kGame.toStdString()}, {"players", 4}});
    ASSERT_TRUE(listed.is_array() && !listed.empty());
    second.hostPort = QString::fromStdString(listed.back()["port"].get<std::string>());
    second.game = CatGamePtr::create();
    second.game->Name = kGame;
    second.game->FileName = kGame + QStringLiteral(".fs-uae");
    second.game->Folder = QStringLiteral("single-player/");
    second.nameTag = QStringLiteral("XYZ");
    other.OpenLobby(2, false, 0);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return other.StateData().has_value(); }));

    C().SetMode(Page::Play);
    PickGame(C(), QStringLiteral("Lemmings (ADF)"));
    ASSERT_TRUE(C().CurrentGame() && C().CurrentGame()->Name == QLatin1String("Lemmings (ADF)"));
    QTreeWidgetItem* row = LobbyRow(other.LobbyId());
    ASSERT_NE(row, nullptr);
    C().Ui().SessionList->setCurrentItem(row);
    QTest::mouseClick(C().Ui().ActionButton, Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        return Lobby().InLobby() && Lobby().MySlot() == QLatin1String("2");
    })) << qPrintable(C().Shell().StatusText());

    for (const Page away : {Page::Play, Page::Friends, Page::Host}) {
        C().SetMode(away);
        C().SetMode(Page::Join);
        ASSERT_TRUE(Room().RoomShown());
        ASSERT_TRUE(C().CurrentGame());
        EXPECT_EQ(C().CurrentGame()->Name, kGame) << int(away);
        EXPECT_EQ(C().Ui().TitleLabel->text(), C().ShowName(kGame)) << int(away);
        EXPECT_EQ(C().Ui().SlotMenu->currentData().toString(), QStringLiteral("2")) << int(away);
    }

    // The lobby's game starts: the program joins it in seat 2 and, the lobby done, shows that seat.
    Lobby().LobbyActionPressed();
    ASSERT_TRUE(ShellFixture::WaitFor(
        [&] { return Entry(QStringLiteral("ABC")) && Entry(QStringLiteral("ABC"))->ready; }));
    other.LobbyActionPressed();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Lobby().InLobby() && C().Running().EmuBusy(); }, 30'000))
        << qPrintable(C().Shell().StatusText());
    const nlohmann::json games = GameServerControl(shell.standIn, {{"op", "state"}});
    ASSERT_TRUE(games.is_array() && !games.empty());
    EXPECT_EQ(games.back()["seats"], nlohmann::json({"2ABC"}));
    // Its members gone to the game, the lobby that does not stay is listed no more.
    int status = 0;
    const QByteArray lobbies = Net::SendSync("POST", shell.standIn.Url(QStringLiteral("/api/lobby.php")),
        Net::FormBody({QStringLiteral("action"), QStringLiteral("list")}),
        "application/x-www-form-urlencoded", {}, 100, status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(nlohmann::json::parse(lobbies.toStdString(), nullptr, false).value("lobbies", nlohmann::json()),
        nlohmann::json::array());
    EXPECT_EQ(C().Mode(), Page::Join);
    EXPECT_EQ(C().Ui().SlotMenu->currentData().toString(), QStringLiteral("2"));
    C().SetMode(Page::Play);
    C().SetMode(Page::Join);
    EXPECT_EQ(C().Ui().SlotMenu->currentData().toString(), QStringLiteral("2"));

    AnswerNextBox(QStringLiteral("Stop"));
    C().Menus().StopEmuItem()->trigger();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !C().Running().EmuBusy(); }));
}

// The lobby this program hosted is left open (its run ended without a word, as after a launch or a
// crash): the Join page lists it as the person's own, and opening it says what can be done with it
// instead of asking the service to let the person in beside themselves under their own name tag.
TEST_F(RoomOnStandIn, OpeningOnesOwnLobbyLeftOpenSaysHowToCloseIt)
{
    // The start-up closes this device's lobbies left open: on a busy machine it would come after the
    // one left below.
    MainController::times.closeLobbies = 3'600'000;
    ASSERT_NO_FATAL_FAILURE(Host({{"op", "guest"}, {"join_ms", 600'000}}));
    const QString id = Lobby().LobbyId();
    Lobby().ExitLobby(QString());
    QTreeWidgetItem* row = LobbyRow(id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(4), QStringLiteral("Your lobby, left open: right-click > Close this lobby"));
    C().Ui().SessionList->setCurrentItem(row);
    const qsizetype joins = LobbyActionsSent(QStringLiteral("join"));
    C().Servers().OnSessionDoublePressed();
    EXPECT_FALSE(Lobby().InLobby());
    EXPECT_EQ(C().Mode(), Page::Join);
    EXPECT_EQ(C().Shell().StatusText(),
        QStringLiteral("This is your own lobby, left open: right-click it and pick Close this lobby, then "
                       "host the game again."));
    EXPECT_EQ(LobbyActionsSent(QStringLiteral("join")), joins);
}

// Back in one's own lobby from its row on the Join page, the controller menu reads what the lobby says of
// the host: its controller, not the spectator's row the Join page showed for the seat chosen there.
TEST_F(RoomOnStandIn, BackInOnesOwnLobbyFromTheJoinPageTheControllerMenuSaysWhatTheLobbySays)
{
    ASSERT_NO_FATAL_FAILURE(Host({{"op", "guest"}, {"join_ms", 600'000}}));
    const Page tab = Lobby().Tab();
    QComboBox& menu = *C().Ui().ControllerMenu;
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        const LobbyMemberEntry* me = Entry(QStringLiteral("ABC"));
        return me && me->slot == 1 && !me->controller.isEmpty();
    }));
    const QString controller = Entry(QStringLiteral("ABC"))->controller;
    EXPECT_EQ(menu.currentText(), controller);

    QTreeWidgetItem* row = LobbyRow(Lobby().LobbyId());
    ASSERT_NE(row, nullptr);
    C().Ui().SessionList->setCurrentItem(row);
    QComboBox& seats = *C().Ui().SlotMenu;
    const int watching = seats.findData(QStringLiteral("s"));
    ASSERT_GE(watching, 0);
    seats.setCurrentIndex(watching);
    ASSERT_EQ(menu.currentText(), PadInput::SpectatorRow());
    C().Servers().OnSessionDoublePressed();
    ASSERT_EQ(C().Mode(), tab);
    ASSERT_TRUE(Room().RoomShown());
    EXPECT_EQ(Entry(QStringLiteral("ABC"))->slot, 1);
    EXPECT_EQ(menu.currentText(), controller);
    EXPECT_NE(menu.currentText(), PadInput::SpectatorRow());
}

// In one's own lobby, showing the Join page starts no search: the list stays as the last search left it,
// empty or not, and the status line says why nothing new is listed.
TEST_F(RoomOnStandIn, TheJoinPageInOnesOwnLobbySaysWhyItWasNotSearched)
{
    ASSERT_NO_FATAL_FAILURE(Host({{"op", "guest"}, {"join_ms", 600'000}}));
    ListBox& list = *C().Ui().SessionList;
    const struct {
        int earlier;
        QString status;
    } cases[] = {
        {0, QStringLiteral("No search while you are in a lobby: press Refresh to look for open games.")},
        {2,
            QStringLiteral("2 open game(s) from the last search; no new search while you are in a lobby: "
                           "press Refresh to look again.")},
    };
    for (const auto& c : cases) {
        C().SetMode(Page::Play);
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return !C().Servers().Asking(); }));
        list.clear();
        for (int n = 0; n < c.earlier; ++n) {
            auto session = QSharedPointer<NetSession>::create();
            session->GameName = QStringLiteral("Lotus %1").arg(n + 1);
            session->ServerName = QStringLiteral("One");
            C().Servers().AddSessionRow(session);
        }
        C().SetMode(Page::Join);
        EXPECT_FALSE(C().Servers().Asking()) << c.earlier;
        EXPECT_EQ(list.RowCount(), c.earlier);
        EXPECT_EQ(C().Shell().StatusText(), c.status);
    }
}

// "Lobby closed." answers the host's leaving on the page it left from; another page does not carry it.
TEST_F(RoomOnStandIn, LobbyClosedStaysOnThePageTheLobbyWasLeftFrom)
{
    ASSERT_NO_FATAL_FAILURE(Host({{"op", "guest"}, {"join_ms", 600'000}}));
    const Page tab = Lobby().Tab();
    Lobby().OnLobbyLeave();
    ASSERT_FALSE(Lobby().InLobby());
    EXPECT_EQ(C().Mode(), tab);
    EXPECT_EQ(C().Shell().StatusText(), QStringLiteral("Lobby closed."));
    C().SetMode(Page::Play);
    EXPECT_NE(C().Shell().StatusText(), QStringLiteral("Lobby closed."));
}

// While the host chooses another game for the lobby, the lobby does not start the game it had: the
// countdown that begins when the other member turns Ready is stopped at once, and no game is created.
TEST_F(RoomOnStandIn, TheLobbyDoesNotStartWhileItsHostChoosesAnotherGame)
{
    autostart = "ready";
    windowSize = QSize(1024, 700);
    ASSERT_NO_FATAL_FAILURE(Host({{"op", "guest"}, {"join_ms", 600'000}}));
    ASSERT_TRUE(LobbyControl({{"op", "countdown"}, {"seconds", 2}}));
    other.JoinLobby(Lobby().LobbyId(), QString(), QStringLiteral("ABC"));
    ASSERT_TRUE(
        ShellFixture::WaitFor([&] { return other.StateData() && other.MySlot() == QLatin1String("2"); }));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return RowOf(QStringLiteral("XYZ")) >= 0; }));
    QTest::mouseClick(Room().Button(QStringLiteral("Change game...")), Qt::LeftButton);
    ASSERT_TRUE(Lobby().Picking());
    // "Back to lobby" stands in the window beside the start button, which ends before it.
    const QWidget* back = Room().Button(QStringLiteral("Back to lobby"));
    ASSERT_TRUE(back && back->isVisible());
    EXPECT_LE(back->geometry().right(), C().Ui().Content->width());
    EXPECT_EQ(C().Ui().ActionButton->geometry().right() + 7, back->x());

    other.LobbyActionPressed();
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        return !other.ChatLines().filter(QStringLiteral("The host stopped the countdown.")).isEmpty();
    }));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().StateData()->countdown < 0; }));
    EXPECT_TRUE(Lobby().Picking());
    EXPECT_EQ(
        Lobby().ChatLines().filter(QStringLiteral("The countdown is stopped while you choose")).size(), 1);
    EXPECT_EQ(GameServerControl(shell.standIn, {{"op", "state"}}), nlohmann::json::array());
    EXPECT_EQ(LobbyActionsSent(QStringLiteral("launch")), 0);
}

// The lobby room's texts fit and its fixed captions show whole, with a guest seated, in a small and a
// large window. CTest runs these cases once more at twice the scale.
class TextFitRoom : public RoomOnStandIn {
protected:
    // In a window of 1024 x 768 and one of 1366 x 768, `cut` finds nothing cut.
    void ExpectWholeInSmallWindows(const std::function<QStringList()>& cut)
    {
        for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
            ASSERT_TRUE(shell.Resize(size));
            ASSERT_TRUE(ShellFixture::WaitFor([&] { return !C().Layout()->ResizeWaiting(); }));
            EXPECT_EQ(cut(), QStringList()) << size.width();
        }
    }
};

TEST_F(TextFitRoom, WithAGuestAtTwoWindowSizes)
{
    ASSERT_NO_FATAL_FAILURE(
        Host({{"op", "guest"}, {"join_ms", 0}, {"greet_ms", 0}, {"ready_ms", 600'000}, {"last_seat", true}}));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return RowOf(QStringLiteral("Robin")) >= 0; }));
    for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
        ASSERT_TRUE(shell.Resize(size));
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return !C().Layout()->ResizeWaiting(); }));
        EXPECT_EQ(MainNotWhole(C()), QStringList()) << size.width();
    }
}

// What the room paints itself reads whole: the title, the information line and the banner's text each
// need no more room than their place has and lie clear of the room's controls; and the chat shows three
// lines at least, clear of its field.
QStringList RoomTextsCut(LobbyRoom& room)
{
    QStringList cut;
    QList<TextFit::Painted> painted;
    for (const LobbyRoom::RoomText& text : room.PaintedTexts()) {
        const QSize needed
            = QFontMetrics(text.font)
                  .boundingRect(QRect(0, 0, text.place.width(), 100'000), Qt::TextWordWrap, text.text)
                  .size();
        if (!TextFit::Fits(needed, text.place.size()))
            cut.append(TextFit::Describe(room.Background(), text.text, needed, text.place.size()));
        painted.append({text.text, text.place});
    }
    QList<QRect> clear{room.Health()->geometry(), room.Head()->geometry(), room.List()->geometry()};
    for (const QWidget* control : room.PadButtons())
        if (control && control->isVisible())
            clear.append(control->geometry());
    cut += TextFit::Overlaps(painted, clear);
    const QPlainTextEdit* chat = room.Chat();
    const int threeLines = 3 * QFontMetrics(chat->font()).lineSpacing()
        + 2 * int(std::ceil(chat->document()->documentMargin()));
    if (chat->viewport()->height() < threeLines)
        cut.append(QStringLiteral("the chat shows %1 pixels of the %2 three lines need")
                       .arg(chat->viewport()->height())
                       .arg(threeLines));
    cut += TextFit::Crossing({chat, room.ChatField()});
    return cut;
}

// Whether the host's room shows its texts whole and its buttons apart: the checks of the whole window,
// every button's caption on its face, the keep-free button's full caption, the room's controls clear
// of one another, and what the room paints itself.
QStringList RoomNotWhole(MainController& c)
{
    LobbyRoom& room = c.Room();
    QStringList cut = MainNotWhole(c) + TextFit::CutButtons(c.Shell().Win()) + RoomTextsCut(room);
    QList<const QWidget*> controls{room.List(), room.Head()};
    for (QWidget* control : room.PadButtons() + room.PadChat())
        controls.append(control);
    cut += TextFit::Crossing(controls);
    if (!room.Button(QStringLiteral("Keep free: classic client")))
        cut.append(QStringLiteral("the keep-free button is shortened"));
    return cut;
}

TEST_F(TextFitRoom, TheHostsRoomShowsItsTextsWholeAndItsButtonsApartInSmallWindows)
{
    ASSERT_NO_FATAL_FAILURE(
        Host({{"op", "guest"}, {"join_ms", 0}, {"greet_ms", 0}, {"ready_ms", 600'000}, {"last_seat", true}}));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return RowOf(QStringLiteral("Robin")) >= 0; }));
    ExpectWholeInSmallWindows([&] { return RoomNotWhole(C()); });
}

TEST_F(TextFitRoom, TheGuestsRoomShowsItsTextsWholeInSmallWindows)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(JoinOthersLobbyOfTheGame());
    ASSERT_TRUE(Room().Title().contains(QStringLiteral("Alien Breed"))) << qPrintable(Room().Title());
    ExpectWholeInSmallWindows(
        [&] { return RoomTextsCut(Room()) + MainNotWhole(C()) + TextFit::CutButtons(C().Shell().Win()); });
}

TEST_F(TextFitRoom, TheLocalPlayersHelpShowsWholeInSmallWindows)
{
    ASSERT_NO_FATAL_FAILURE(StartInTheLocalSetup());
    ExpectWholeInSmallWindows([&] { return MainNotWhole(C()) + TextFit::CutButtons(C().Shell().Win()); });
}

// While the host picks another game, the start button reads the whole caption the status line names, and
// it and "Back to lobby" stand apart inside the window.
TEST_F(TextFitRoom, TheStartButtonReadsUseThisGameWholeWhileTheHostPicks)
{
    ASSERT_NO_FATAL_FAILURE(Host({{"op", "guest"}, {"join_ms", 600'000}}));
    QTest::mouseClick(Room().Button(QStringLiteral("Change game...")), Qt::LeftButton);
    ASSERT_TRUE(Lobby().Picking());
    const QPushButton* action = C().Ui().ActionButton;
    const QPushButton* back = Room().Button(QStringLiteral("Back to lobby"));
    ASSERT_TRUE(back && back->isVisible());
    ExpectWholeInSmallWindows([&] {
        C().Look().ShapeButtons();
        QStringList cut = TextFit::CutButtons(C().Shell().Win()) + TextFit::Crossing({action, back});
        if (action->text() != QLatin1String("Use this game in the lobby"))
            cut.append(QStringLiteral("the start button reads \"%1\"").arg(action->text()));
        const QRect content = C().Ui().Content->rect();
        if (!content.contains(action->geometry()) || !content.contains(back->geometry()))
            cut.append(QStringLiteral("the start button or Back to lobby leaves the window"));
        return cut;
    });
    QTest::mouseClick(Room().Button(QStringLiteral("Back to lobby")), Qt::LeftButton);
    ASSERT_FALSE(Lobby().Picking());
    EXPECT_EQ(action->font().pointSizeF(), 15);
}

// The fuller check (MainEveryCut) over the room as it stands, on its own page and in each small window,
// with the tab bar where it stands on the Friends page; `captions` are the buttons' whole captions,
// taken in a roomy window first.
class TextFitRoomEvery : public RoomOnStandIn {
protected:
    QStringList Check(const QString& name, const std::function<void()>& reshow = {})
    {
        const Page page = C().Mode();
        C().SetMode(Page::Friends);
        const QPoint tabs = C().Ui().TabBar->pos();
        C().SetMode(page);
        if (reshow)
            reshow();
        QStringList cut = MainEveryCut(C(), captions, name);
        if (const QString moved = TabsMoved(C(), tabs); !moved.isEmpty())
            cut << moved;
        return cut;
    }

    // Takes the captions in a roomy window, then runs `look` in each small window: it answers what is
    // cut there.
    void InSmallWindows(const QString& name, const std::function<QStringList(const QString&)>& look)
    {
        ASSERT_TRUE(MainWindowSize(shell, QSize(1920, 1080)));
        captions.insert(TextFit::Captions(C().Shell().Win()));
        for (const QSize size : SmallWindows()) {
            ASSERT_TRUE(MainWindowSize(shell, size));
            const QString shot = name + QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
            EXPECT_EQ(look(shot), QStringList()) << shot.toStdString();
        }
    }

    QHash<const QPushButton*, QString> captions;
};

TEST_F(TextFitRoomEvery, TheHostsRoomWithAGuestAndChangeGame)
{
    ASSERT_NO_FATAL_FAILURE(
        Host({{"op", "guest"}, {"join_ms", 0}, {"greet_ms", 0}, {"ready_ms", 600'000}, {"last_seat", true}}));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return RowOf(QStringLiteral("Robin")) >= 0; }));
    InSmallWindows(QStringLiteral("lobby-room-host"), [&](const QString& shot) { return Check(shot); });
    QTest::mouseClick(Room().Button(QStringLiteral("Change game...")), Qt::LeftButton);
    ASSERT_TRUE(Lobby().Picking());
    InSmallWindows(
        QStringLiteral("lobby-room-change-game"), [&](const QString& shot) { return Check(shot); });
}

// Ready pressed, the guest's tab bar stays where it stood.
TEST_F(TextFitRoomEvery, TheRoomAsAGuest)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(JoinOthersLobbyOfTheGame());
    QHash<int, QPoint> tabs;
    InSmallWindows(QStringLiteral("lobby-room-guest"), [&](const QString& shot) {
        tabs.insert(C().Shell().Win()->width(), C().Ui().TabBar->pos());
        return Check(shot);
    });
    Lobby().LobbyActionPressed();
    ASSERT_TRUE(ShellFixture::WaitFor(
        [&] { return Entry(QStringLiteral("ABC")) && Entry(QStringLiteral("ABC"))->ready; }));
    InSmallWindows(QStringLiteral("lobby-room-guest-ready"), [&](const QString& shot) {
        QStringList cut = Check(shot);
        if (const QString moved = TabsMoved(C(), tabs.value(C().Shell().Win()->width())); !moved.isEmpty())
            cut << moved;
        return cut;
    });
}

TEST_F(TextFitRoomEvery, TheLocalPlayersSetup)
{
    ASSERT_NO_FATAL_FAILURE(StartInTheLocalSetup());
    InSmallWindows(QStringLiteral("local-players"), [&](const QString& shot) {
        return Check(shot, [&] {
            if (!Room().Local().List()->isVisible())
                Room().OpenLocalSetup();
        });
    });
}

} // namespace lobby_room_standin_test
