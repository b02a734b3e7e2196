// The lobby room of the whole program offscreen against the stand-in's lobby: the stand-in's guest
// member joins the lobby the program hosts, takes a seat, greets and turns Ready; the host moves, keeps
// free and removes seats through the stand-in, a second client is made host, and the room goes when
// the lobby is left.

#include "LobbyFakeHost.h"
#include "LobbyStandIn.h"
#include "MainTextFit.h"
#include "core/Net.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/lobbyroom/RoomWidgets.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultRows.h"
#include "support/AnswerBox.h"
#include "support/FsuaeFolder.h"
#include "support/Printers.h"
#include "support/ShellFixture.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <nlohmann/json.hpp>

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

    // The program hosts a lobby of `seats` seats for the game, with the guest on its script.
    void Host(const nlohmann::json& guest)
    {
        shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae())
            + "\nnametag=ABC\nhost_server=One\nlobby_autostart=full\n");
        CatalogueFixture catalogue = SmallCatalogue();
        catalogue.GameServer(1, QStringLiteral("One"), shell.standIn.Url(QStringLiteral("/s1/")));
        shell.WriteStarter(catalogue);
        shell.standIn.Put("configs/single-player/" + kGame + ".fs-uae",
            "[fs-uae]\namiga_model = A500\njoystick_port_1_mode = joystick\n");
        shell.OpenShown();
        ASSERT_TRUE(shell.WaitUntilStarted());
        second.serverUrls = {shell.standIn.Url(QStringLiteral("/s1/"))};
        ASSERT_TRUE(LobbyControl({{"op", "reset"}}));
        ASSERT_TRUE(LobbyControl(guest));
        C().SetMode(Page::Host);
        PickGame(C(), kGame);
        ASSERT_TRUE(C().CurrentGame() && C().CurrentGame()->Name == kGame);
        QTest::mouseClick(C().Ui().ActionButton, Qt::LeftButton);
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return Lobby().HasKey() && Room().RoomShown(); }))
            << qPrintable(C().Shell().StatusText());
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

    FsuaeFolder fsuae;
    ShellFixture shell;
    LobbyFakeHost second;
    LobbyClient other{&second};
};

TEST_F(RoomOnStandIn, TheGuestJoinsTakesASeatGreetsAndTurnsReadyInTheProgramsLobby)
{
    ASSERT_NO_FATAL_FAILURE(Host({{"op", "guest"}, {"join_ms", 0}, {"greet_ms", 150}, {"ready_ms", 300}}));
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

TEST_F(RoomOnStandIn, TheHostMovesKeepsFreeRemovesAndHandsOverSeatsThroughTheStandIn)
{
    ASSERT_NO_FATAL_FAILURE(Host({{"op", "guest"}, {"join_ms", 0}, {"greet_ms", 0}, {"ready_ms", 600'000}}));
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

// The lobby room's texts fit and its fixed captions show whole, with a guest seated, in a small and a
// large window. CTest runs these cases once more at twice the scale.
class TextFitRoom : public RoomOnStandIn { };

TEST_F(TextFitRoom, WithAGuestAtTwoWindowSizes)
{
    ASSERT_NO_FATAL_FAILURE(Host({{"op", "guest"}, {"join_ms", 0}, {"greet_ms", 0}, {"ready_ms", 600'000}}));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return RowOf(QStringLiteral("Robin")) >= 0; }));
    for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
        ASSERT_TRUE(shell.Resize(size));
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return !C().Layout()->ResizeWaiting(); }));
        EXPECT_EQ(MainNotWhole(C()), QStringList()) << size.width();
    }
}

} // namespace lobby_room_standin_test
