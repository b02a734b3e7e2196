// The game servers in the window, on stand-in servers that answer, fail or stay silent: the host
// server choice across a catalogue load, the open games with their statuses and lights, the response
// times, hosting on a server or on this computer, and joining.

#include "GameServerStandIn.h"
#include "MainTextFit.h"
#include "appearance/FitLabel.h"
#include "core/Net.h"
#include "core/NetTimings.h"
#include "core/Prefs.h"
#include "fsuae/LocalHost.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/menus/MainMenus.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultRows.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/states/SavedStates.h"
#include "mainwindow/states/StateLog.h"
#include "support/AnswerBox.h"
#include "support/FsuaeFolder.h"
#include "support/ShellFixture.h"
#include "support/StateBuilder.h"
#include "support/UsualServerConfig.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QHeaderView>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTcpServer>
#include <QTimer>

#include <optional>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace servers_driven_test {

const QString kGame = QStringLiteral("Alien Breed (WHD)");

// The game servers a test catalogue lists: two on the stand-in, one that fails, one silent; a test
// server and an inactive one that a release build does not list.
CatalogueFixture ServersCatalogue(const QString& base)
{
    CatalogueFixture catalogue = SmallCatalogue();
    catalogue.Statement(
        QStringLiteral("CREATE TABLE servers (server_id INTEGER PRIMARY KEY, name TEXT NOT NULL, url "
                       "TEXT NOT NULL, is_active INTEGER NOT NULL DEFAULT 1, is_test INTEGER NOT NULL "
                       "DEFAULT 0, sort_order INTEGER NOT NULL DEFAULT 0)"));
    catalogue.Statement(QStringLiteral("INSERT INTO servers VALUES (1, 'One', '%1/s1/', 1, 0, 1), (2, 'Two', "
                                       "'%1/s2', 1, 0, 2), (3, 'Silent', '%1/s3/', 1, 0, 3), (4, 'Tester', "
                                       "'%1/s4/', 1, 1, 4), (5, 'Off', '%1/s5/', 0, 0, 5)")
                            .arg(base));
    return catalogue;
}

int FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Lines a server may send that FS-UAE reads otherwise than this program, each with what of it must not
// reach FS-UAE: a NUL that ends FS-UAE's key or value early, a separator of lines, a line beginning
// with a space (more of the setting before it, to FS-UAE), a value that a comment ends early, and the
// folder FS-UAE starts in; a port that a NUL follows is no port of the game's either.
struct ReadOtherwise {
    QByteArray line;
    QByteArray mark;
};

template <qsizetype N> QByteArray WithNul(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

const ReadOtherwise kReadOtherwise[] = {
    {WithNul("hard_drive_0 = $BASE/..\0"), "$BASE/.."},
    {WithNul("uae_filesystem2\0 = rw,DH1:etc:/etc,0"), "DH1"},
    {WithNul("hard_drive_1 = ..\0"), "hard_drive_1"},
    {"hard_drive_2 = ./", "hard_drive_2"},
    {"uae_floppy1 = Demo.adf\xe2\x80\xa8uae_floppy2 = /etc", "uae_floppy"},
    {"  /etc", "/etc"},
    {"hard_drive_3 = $BASE/.. ;Work", "hard_drive_3"},
    {WithNul("netplay_port = 2\0"), WithNul("netplay_port = 2\0")},
};

// A game server's configuration that starts the game, with those lines among its own.
QByteArray AnswerReadOtherwise(int port)
{
    QByteArray answer = "[fs-uae]\namiga_model = A500\nfloppy_drive_0 = Demo.adf\n";
    for (const ReadOtherwise& hostile : kReadOtherwise)
        answer += hostile.line + "\n";
    return answer + "netplay_port = " + QByteArray::number(port) + "\n";
}

// None of those lines reached the written configuration, the rest of it did, and the status counts them.
void ExpectNoneReadOtherwise(const QByteArray& config, const QString& status)
{
    EXPECT_FALSE(config.contains('\0')) << config.data();
    for (const ReadOtherwise& hostile : kReadOtherwise)
        EXPECT_FALSE(config.contains(hostile.mark)) << hostile.mark.data() << " in\n" << config.data();
    EXPECT_TRUE(config.contains("amiga_model = A500")) << config.data();
    EXPECT_TRUE(config.contains("/Floppies/Demo.adf\r\n")) << config.data();
    // The port FS-UAE takes is the last, the game's own: the line before it is no line left out.
    EXPECT_TRUE(status.contains(QStringLiteral("%1 line(s) of the server's configuration were left out.")
                                    .arg(std::size(kReadOtherwise) - 1)))
        << qPrintable(status);
}

class ServersWindow : public testing::Test {
protected:
    ServersWindow()
    {
        fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        savedTimes = GameServers::times;
        GameServers::times.askDelayMs = 1;
        savedNet = Net::Timing();
    }

    ~ServersWindow() override
    {
        shell.window.reset();
        FSUAE::StopLocalHost();
        GameServers::times = savedTimes;
        Net::Timing() = savedNet;
    }

    void Open(const QByteArray& settings = {})
    {
        shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae()) + "\nuse_lobby=0\nnametag=ABC\n"
            + "password=s3cr3tPass\n" + settings);
        shell.WriteStarter(ServersCatalogue(shell.standIn.Base()));
        shell.standIn.Put("configs/single-player/" + kGame + ".fs-uae",
            "[fs-uae]\namiga_model = A500\njoystick_port_1_mode = joystick\n");
        shell.OpenShown();
        ASSERT_TRUE(shell.WaitUntilStarted());
    }

    MainController& C() const { return shell.Controller(); }
    GameServers& Servers() const { return C().Servers(); }
    QString Status() const { return C().Shell().StatusText(); }

    // The stand-in's game servers: a control request and its answer.
    nlohmann::json GameServer(const nlohmann::json& op) const { return GameServerControl(shell.standIn, op); }

    // Lists a game on the first server; its port.
    std::string AddGame(
        const std::string& name, int players, const std::vector<std::string>& taken = {}) const
    {
        return GameServer(
            {{"op", "add"}, {"base", "/s1/"}, {"name", name}, {"players", players}, {"taken", taken}})
            .back()["port"];
    }

    // Only a case that waits for a silent server shortens the time-outs, and then so far that a server
    // that answers still answers well within them on a busy machine.
    static void ShortenTimeouts() { Net::Timing().msPerSecond = 250; }

    // A server that stays silent for longer than any shortened time-out.
    static StandInRule Silent()
    {
        StandInRule silent;
        silent.delayMs = 20'000;
        return silent;
    }

    void FailServer(const QString& address) const
    {
        StandInRule failing;
        failing.status = 500;
        ASSERT_TRUE(shell.standIn.SetRule(address, failing));
    }

    // Shows the page and picks the game in its list.
    void PickGame(Page page, const QString& name = kGame) const
    {
        C().SetMode(page);
        ListBox& list = *C().Ui().GameList;
        for (int row = 0; row < list.RowCount(); ++row) {
            const CatGamePtr game = ResultRows::GameAt(&list, row);
            if (game && game->Name == name)
                list.setCurrentItem(list.topLevelItem(row));
        }
        ASSERT_TRUE(C().CurrentGame() && C().CurrentGame()->Name == name);
    }

    void Press() const { QTest::mouseClick(C().Ui().ActionButton, Qt::LeftButton); }

    QStringList Launched() const
    {
        return QDir(fsuae.FakeLog())
            .entryList({QStringLiteral("launcher-*.fs-uae")}, QDir::Files, QDir::Time);
    }

    QByteArray LaunchedConfig() const
    {
        const QStringList launched = Launched();
        return launched.isEmpty() ? QByteArray()
                                  : Net::ReadFile(fsuae.FakeLog() + QLatin1Char('/') + launched.first());
    }

    int RequestsTo(const QString& path) const
    {
        int count = 0;
        for (const StandInRequest& request : shell.standIn.Requests())
            count += request.path == path;
        return count;
    }

    // Refreshes the open games and waits for the final status.
    void RefreshAndWait() const
    {
        C().SetMode(Page::Join);
        Servers().RefreshSessions();
        ASSERT_TRUE(ShellFixture::WaitFor([&] {
            return !Servers().Asking()
                && (Status().contains(QLatin1String("Pick one"))
                    || Status().startsWith(QLatin1String("No open games")));
        })) << qPrintable(Status());
    }

    // Joins the one listed game, the server answering with the configuration given; waits for FS-UAE's
    // start.
    // The states log lists the lines left out, and the status line's note shows whole in the small
    // windows.
    void ExpectLoggedWhole(const QStringList& entries)
    {
        const QString log = QString::fromUtf8(Net::ReadFile(StateLog::File()));
        for (const QString& entry : entries)
            EXPECT_TRUE(log.contains(entry)) << qPrintable(entry) << "\nin\n" << qPrintable(log);
        for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
            ASSERT_TRUE(MainWindowSize(shell, size));
            const auto* status = qobject_cast<const FitLabel*>(C().Shell().StatusLabel());
            ASSERT_TRUE(status);
            EXPECT_EQ(status->Shown(), status->text()) << size.width() << " x " << size.height();
        }
    }

    void JoinAnswered(const QByteArray& configuration)
    {
        StandInRule answer;
        answer.body = configuration;
        answer.times = 1;
        ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s1/join.php"), answer));
        ListBox& list = *C().Ui().SessionList;
        ASSERT_EQ(list.RowCount(), 1) << qPrintable(Status());
        list.setCurrentItem(list.topLevelItem(0));
        Press();
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); })) << qPrintable(Status());
    }

    // Hosts or joins, with "USB Mouse" saved as the mouse, a game whose server configuration puts a
    // mouse in port 0 while the menu lists controllers; the lines of the configuration FS-UAE was given.
    QStringList LaunchedLinesOfAMouseGame(Page road)
    {
        Open("host_server=One\nmouse_device=USB Mouse\n");
        EXPECT_FALSE(C().Pad().MouseMenu());
        StandInRule answer;
        answer.body = "[fs-uae]\namiga_model = A500\njoystick_port_0_mode = mouse\nnetplay_port = "
            + QByteArray::number(FreePort()) + "\n";
        answer.times = 1;
        if (road == Page::Host) {
            shell.standIn.SetRule(QStringLiteral("/s1/send.php"), answer);
            PickGame(Page::Host);
        } else {
            shell.standIn.SetRule(QStringLiteral("/s1/join.php"), answer);
            AddGame("Alien Breed (WHD)", 2, {"1XYZ"});
            RefreshAndWait();
            ListBox& list = *C().Ui().SessionList;
            if (list.RowCount() != 1)
                return {};
            list.setCurrentItem(list.topLevelItem(0));
            EXPECT_EQ(C().Ui().SlotMenu->currentData().toString(), QStringLiteral("2"));
        }
        Press();
        EXPECT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); })) << qPrintable(Status());
        QStringList lines;
        for (const QString& line : QString::fromUtf8(LaunchedConfig()).split(QLatin1Char('\n')))
            lines << line.trimmed();
        return lines;
    }

    static std::string Joined(const QStringList& lines) { return lines.join(QLatin1Char('|')).toStdString(); }

    FsuaeFolder fsuae;
    ShellFixture shell;
    GameServers::Times savedTimes;
    Net::Timings savedNet;
};

TEST_F(ServersWindow, HostChoiceIsListedStoredAndKeptAcrossACatalogueLoad)
{
    ASSERT_NO_FATAL_FAILURE(Open("host_server=Two\nhost_where=none\n"));
    QComboBox& menu = *C().Ui().HostServerMenu;
    ASSERT_EQ(menu.count(), 6);
    EXPECT_EQ(menu.itemText(0), QStringLiteral("One"));
    EXPECT_EQ(menu.itemText(3), QStringLiteral("Host server on this PC"));
    EXPECT_EQ(menu.itemText(5), QStringLiteral("-- Check response times --"));
    EXPECT_EQ(menu.currentIndex(), 4);
    EXPECT_TRUE(Servers().HostNoServer());
    EXPECT_EQ(Servers().ListingServer(), 1);

    C().SetMode(Page::Host);
    menu.setCurrentIndex(3);
    EXPECT_EQ(Prefs::Read(QStringLiteral("host_where"), {}), QStringLiteral("local"));
    EXPECT_TRUE(Servers().HostHere());
    Servers().FillServers(); // as every catalogue load does
    EXPECT_EQ(menu.currentIndex(), 3);
    EXPECT_EQ(Prefs::Read(QStringLiteral("host_where"), {}), QStringLiteral("local"));

    menu.setCurrentIndex(0);
    EXPECT_EQ(Prefs::Read(QStringLiteral("host_server"), {}), QStringLiteral("One"));
    EXPECT_TRUE(Prefs::Read(QStringLiteral("host_where"), QStringLiteral("x")).isEmpty());
    EXPECT_EQ(C().Ui().ActionButton->text(), QStringLiteral("Host game"));
    menu.setCurrentIndex(4);
    EXPECT_EQ(C().Ui().ActionButton->text(), QStringLiteral("Start game"));
}

TEST_F(ServersWindow, RefillingTheSeatsPicksTheSavedControllerAgain)
{
    Open("controller=Twin Pad\n");
    C().SetMode(Page::Join);
    C().Pad().FillControllersFrom({QStringLiteral("Arcade"), QStringLiteral("Twin Pad")});
    QComboBox& menu = *C().Ui().ControllerMenu;
    ASSERT_EQ(menu.currentText(), "Twin Pad");
    {
        const QSignalBlocker quiet(&menu);
        menu.setCurrentIndex(0);
    }
    Servers().FillSlots(4);
    EXPECT_EQ(menu.currentText(), "Twin Pad");
    EXPECT_EQ(Prefs::Read("controller", ""), "Twin Pad");
}

TEST_F(ServersWindow, PlayersAreRememberedAndGiveTheSeats)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(PickGame(Page::Host));
    QComboBox& players = *C().Ui().PlayersMenu;
    ASSERT_EQ(players.count(), 9);
    players.setCurrentIndex(0);
    EXPECT_EQ(Prefs::Read(QStringLiteral("players"), {}), QStringLiteral("1"));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Note: a 1-player network session")))
        << qPrintable(Status());
    EXPECT_EQ(C().Ui().SlotMenu->count(), 2);
    players.setCurrentIndex(3);
    EXPECT_EQ(Prefs::Read(QStringLiteral("players"), {}), QStringLiteral("4"));
    ASSERT_EQ(C().Ui().SlotMenu->count(), 5);
    EXPECT_EQ(C().Ui().SlotMenu->itemText(1), QStringLiteral("Player 2"));
    EXPECT_EQ(C().Ui().SlotMenu->itemData(4).toString(), QStringLiteral("s"));
    C().SetMode(Page::Host); // the page again keeps the number on view
    EXPECT_EQ(players.currentText(), QStringLiteral("4"));
    EXPECT_EQ(Servers().SelectedSlot(), QStringLiteral("1"));
    C().SetMode(Page::Play);
    EXPECT_EQ(Servers().SelectedSlot(), QStringLiteral("1"));
}

TEST_F(ServersWindow, OpenGamesRowsStatusesAndLights)
{
    ShortenTimeouts();
    ASSERT_NO_FATAL_FAILURE(Open());
    AddGame("Alien Breed (WHD)", 3, {"1XYZ"});
    AddGame("Demo Game", 2);
    ASSERT_NO_FATAL_FAILURE(FailServer(QStringLiteral("/s2/gameport/")));
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s3/gameport/"), Silent()));

    ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
    EXPECT_EQ(Status(),
        QStringLiteral("2 open game(s). Pick one and press Join game.  (2 server(s) not answering)"));
    ListBox& list = *C().Ui().SessionList;
    ASSERT_EQ(list.RowCount(), 2);
    // A catalogue game by its display name; another by the name the server sent.
    QStringList names{list.topLevelItem(0)->text(0), list.topLevelItem(1)->text(0)};
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Alien Breed"), QStringLiteral("Demo Game")}));
    QTreeWidgetItem* breed = list.topLevelItem(0)->text(0) == QLatin1String("Alien Breed")
        ? list.topLevelItem(0)
        : list.topLevelItem(1);
    EXPECT_EQ(breed->text(1), QStringLiteral("One"));
    EXPECT_EQ(breed->text(2), QStringLiteral("1 / 3"));
    EXPECT_EQ(breed->text(3), QStringLiteral("P1 XYZ"));

    const QString base = shell.standIn.Base();
    EXPECT_EQ(Servers().ServerLight(base + "/s1/"), QColor(0x2E, 0xBD, 0x4E));
    EXPECT_EQ(Servers().ServerLight(base + "/s2/"), QColor(0xE0, 0x40, 0x2F));
    EXPECT_EQ(Servers().ServerLight(base + "/s3/"), QColor(0xE0, 0x40, 0x2F));
    Canvas& bar = *C().Ui().ServerHealthBar;
    const QImage lights = bar.grab().toImage();
    EXPECT_EQ(lights.pixelColor(7, 8), QColor(0x2E, 0xBD, 0x4E));

    // Choosing the row offers the free seats of the game.
    list.setCurrentItem(breed);
    QComboBox& seats = *C().Ui().SlotMenu;
    ASSERT_EQ(seats.count(), 3);
    EXPECT_EQ(seats.itemData(0).toString(), QStringLiteral("2"));
    EXPECT_EQ(seats.itemData(2).toString(), QStringLiteral("s"));
    EXPECT_EQ(C().CurrentGame()->Name, kGame);

    // An older search's answers change nothing once a new one began; a new search greys the lights.
    shell.standIn.ClearRules();
    Servers().RefreshSessions();
    EXPECT_EQ(list.RowCount(), 0);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Status().startsWith(QLatin1String("2 open game(s).")); }))
        << qPrintable(Status());
    EXPECT_EQ(Servers().ServerLight(base + "/s2/"), QColor(0x2E, 0xBD, 0x4E));
}

// The open-games list starts from its own column widths, and a column the user drags keeps its width
// through later searches and a resized window.
TEST_F(ServersWindow, OpenGamesColumnsStartAtTheirWidthsAndKeepADraggedWidth)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    AddGame("Alien Breed (WHD)", 2);
    ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
    ListBox& list = *C().Ui().SessionList;
    ASSERT_EQ(list.RowCount(), 1);
    QHeaderView& header = *list.header();
    const auto widths = [&] {
        QList<int> sizes;
        for (int column = 0; column < header.count(); ++column)
            sizes << header.sectionSize(column);
        return sizes;
    };
    const int share = (list.viewport()->width() - 130 - 70 - 140) / 2;
    EXPECT_EQ(widths(), (QList<int>{share, 130, 70, share, 140}));

    // The user drags the server column's right edge 60 pixels to the right.
    QWidget* strip = header.viewport();
    const QPoint edge(header.sectionViewportPosition(1) + header.sectionSize(1) - 1, header.height() / 2);
    QTest::mousePress(strip, Qt::LeftButton, {}, edge);
    QTest::mouseMove(strip, edge + QPoint(30, 0));
    QTest::mouseMove(strip, edge + QPoint(60, 0));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, edge + QPoint(60, 0));
    ASSERT_EQ(header.sectionSize(1), 190);

    AddGame("Demo Game", 2);
    ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(header.sectionSize(1), 190) << "a search keeps the dragged width";
    EXPECT_EQ(header.sectionSize(2), 70);
    EXPECT_EQ(header.sectionSize(4), 140);
    const int before = list.width();
    ASSERT_TRUE(shell.Resize(QSize(1300, 760)));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return list.width() != before; }));
    EXPECT_EQ(header.sectionSize(1), 190) << "and so does a wider list";
    EXPECT_EQ(header.sectionSize(0), (list.viewport()->width() - 190 - 70 - 140) / 2);
}

// A server that lists too much is asked only so far: 256 port folders, 16 files in a folder, and a game
// file over 256 KiB counts as no answer.
TEST_F(ServersWindow, OpenGamesListingsStayBounded)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const auto links = [](int count, const QByteArray& ending) {
        QByteArray page;
        for (int i = 0; i < count; ++i)
            page += "<a href=\"" + QByteArray::number(30000 + i) + ending + "\">x</a>\n";
        return page;
    };
    const auto answer = [&](const QString& address, const QByteArray& body) {
        StandInRule rule;
        rule.status = 200;
        rule.body = body;
        ASSERT_TRUE(shell.standIn.SetRule(address, rule));
    };
    const QByteArray game = "[fs-uae]\n# Players required = 2\n";
    answer(QStringLiteral("/s1/gameport/"), links(300, "/"));
    answer(QStringLiteral("/s1/gameport/30000/"), links(20, ".fs-uae"));
    answer(QStringLiteral("/s1/gameport/30000/30000.fs-uae"), game + QByteArray(300 << 10, '#'));
    answer(QStringLiteral("/s1/gameport/30000/30001.fs-uae"), game);

    C().SetMode(Page::Join);
    Servers().RefreshSessions();
    // Each request has a connection of its own: hundreds take a while on a busy machine.
    ASSERT_TRUE(ShellFixture::WaitFor(
        [&] { return !Servers().Asking() && Status().contains(QLatin1String("Pick one")); }, 90'000))
        << qPrintable(Status());
    int folders = 0;
    int files = 0;
    static const QRegularExpression folder(QStringLiteral("^/s1/gameport/[0-9]+/$"));
    for (const StandInRequest& request : shell.standIn.Requests()) {
        folders += folder.match(request.path).hasMatch();
        files += request.path.startsWith(QLatin1String("/s1/gameport/30000/"))
            && request.path.endsWith(QLatin1String(".fs-uae"));
    }
    EXPECT_EQ(folders, 256);
    EXPECT_EQ(files, 16);
    EXPECT_EQ(RequestsTo(QStringLiteral("/s1/gameport/30000/30000.fs-uae")), 1);
    EXPECT_EQ(RequestsTo(QStringLiteral("/s1/gameport/30000/30001.fs-uae")), 1);
    ListBox& list = *C().Ui().SessionList;
    ASSERT_EQ(list.RowCount(), 1) << qPrintable(Status());
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("30001"));
    EXPECT_EQ(list.topLevelItem(0)->text(2), QStringLiteral("0 / 2"));
}

TEST_F(ServersWindow, ResponseTimesShowTheBestTimesAndTheSilentServer)
{
    ShortenTimeouts();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s3/"), Silent()));
    C().SetMode(Page::Host);
    QComboBox& menu = *C().Ui().HostServerMenu;
    menu.setCurrentIndex(1);
    menu.setCurrentIndex(5);
    EXPECT_EQ(menu.currentIndex(), 1);
    EXPECT_EQ(Status(), QStringLiteral("Checking how fast each server answers..."));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Servers().Pinging(); }));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Fastest answer: "))) << qPrintable(Status());
    EXPECT_TRUE(menu.itemText(0).contains(QLatin1String(" ms)"))) << qPrintable(menu.itemText(0));
    EXPECT_EQ(menu.itemText(2), QStringLiteral("Silent   (no answer)"));
    EXPECT_EQ(menu.currentIndex(), 1);
    EXPECT_EQ(RequestsTo(QStringLiteral("/s1/")), 3) << shell.standIn.Requests().size();
    EXPECT_EQ(RequestsTo(QStringLiteral("/s3/")), 1);
}

TEST_F(ServersWindow, HostingRefusedBlankUnansweredAndTooMany)
{
    ShortenTimeouts();
    ASSERT_NO_FATAL_FAILURE(Open("host_server=One\n"));
    ASSERT_NO_FATAL_FAILURE(PickGame(Page::Host));
    GameServer({{"op", "refuse"}, {"reason", "Too many games on this server"}});
    Press();
    EXPECT_EQ(Status(), QStringLiteral("The server did not create the game."));
    EXPECT_TRUE(Servers().LastHostPort().isEmpty());

    GameServer({{"op", "blank"}});
    Press();
    EXPECT_EQ(Status(), QStringLiteral("The server could not create the game (200). Try another server."));

    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s1/send.php"), Silent()));
    Press();
    EXPECT_EQ(Status(),
        QStringLiteral(
            "The server could not create the game (no answer from the server). Try another server."));
    shell.standIn.ClearRules();

    const int asked = RequestsTo(QStringLiteral("/s1/send.php"));
    Servers().HostSessionWith(10, false);
    EXPECT_EQ(RequestsTo(QStringLiteral("/s1/send.php")), asked);
    // The message that ended the hosting came after the file check, whose line is gone.
    EXPECT_EQ(Status(), QString());
    EXPECT_TRUE(Launched().isEmpty());
}

TEST_F(ServersWindow, HostingOnAServerStartsFsuaeOnItsGame)
{
    ASSERT_NO_FATAL_FAILURE(Open("host_server=One\n"));
    ASSERT_NO_FATAL_FAILURE(PickGame(Page::Host));
    C().Ui().PlayersMenu->setCurrentIndex(1);
    Press();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); })) << qPrintable(Status());
    EXPECT_EQ(
        Status(), QStringLiteral("Game created on One. Others can now join it from the Join a game tab."));
    const nlohmann::json games = GameServer({{"op", "state"}});
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]["seats"], nlohmann::json({"1ABC"}));
    EXPECT_EQ(games[0]["players"], 2);
    EXPECT_FALSE(Servers().LastHostPort().isEmpty());
    EXPECT_EQ(games[0]["port"].get<std::string>(), Servers().LastHostPort().toStdString());
    const QByteArray config = LaunchedConfig();
    EXPECT_TRUE(config.contains("netplay_port = " + Servers().LastHostPort().toLatin1())) << config.data();
    EXPECT_TRUE(config.contains("joystick_port_1 = ")) << config.data();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return GameServer({{"op", "state"}})[0]["connections"] == 1; }));
    const std::string request = games[0]["request"];
    EXPECT_NE(request.find("OS=Linux"), std::string::npos) << request;
    EXPECT_NE(request.find("timeout=360"), std::string::npos) << request;
}

TEST_F(ServersWindow, HostingHereStartsTheNetplayServerAndEndsItWhenTheHostingStops)
{
    const QByteArray port = QByteArray::number(FreePort());
    ASSERT_NO_FATAL_FAILURE(Open("host_server=One\nlocalhost_port=" + port + "\n"));
    ASSERT_NO_FATAL_FAILURE(PickGame(Page::Host));
    C().Ui().HostServerMenu->setCurrentIndex(3);
    GameServer({{"op", "refuse"}, {"reason", "busy"}});
    Press();
    EXPECT_EQ(Status(), QStringLiteral("The server did not create the game."));
    EXPECT_EQ(FSUAE::LocalHostShell().id, 0);

    Press();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); })) << qPrintable(Status());
    EXPECT_NE(FSUAE::LocalHostShell().id, 0);
    const nlohmann::json games = GameServer({{"op", "state"}});
    ASSERT_EQ(games.size(), 1u);
    EXPECT_TRUE(games[0]["here"].get<bool>());
    EXPECT_EQ(games[0]["port"].get<std::string>(), port.toStdString());
    EXPECT_TRUE(LaunchedConfig().contains("netplay_server=127.0.0.1")) << LaunchedConfig().data();
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        return !QDir(fsuae.FakeLog()).entryList({QStringLiteral("netplay-*.count")}, QDir::Files).isEmpty();
    }));
    Servers().StopHostedServer();
    EXPECT_EQ(FSUAE::LocalHostShell().id, 0);
}

// "Host server on this PC" runs the game's server with FS-UAE's launcher. Without one (the system's
// fs-uae) the choice says why as it is made and the pop-up goes back to the server that lists the game;
// a tick left on the Options tab from before does not refuse Host game: the game is hosted on the server
// the page shows. With the launcher the choice stands without a word.
TEST_F(ServersWindow, HostingHereWithoutFsuaesLauncherIsSaidWhenChosen)
{
    ASSERT_NO_FATAL_FAILURE(Open("host_server=Two\n"));
    ASSERT_NO_FATAL_FAILURE(PickGame(Page::Host));
    QComboBox& menu = *C().Ui().HostServerMenu;
    ASSERT_EQ(menu.itemText(3), QStringLiteral("Host server on this PC"));
    menu.setCurrentIndex(3);
    EXPECT_FALSE(Status().contains(QStringLiteral("launcher"))) << qPrintable(Status());
    EXPECT_TRUE(Servers().HostHere());
    EXPECT_EQ(Prefs::Read(QStringLiteral("host_where"), {}), QStringLiteral("local"));
    menu.setCurrentIndex(1);

    // The FS-UAE folder without its launcher, and the system's fs-uae.
    fsuae.UseSystemEmulatorWithoutLauncher();
    ASSERT_FALSE(QFile::exists(fsuae.LauncherPath()));
    menu.setCurrentIndex(3);
    EXPECT_TRUE(Status().startsWith(QStringLiteral("The game server on this PC needs FS-UAE's launcher")))
        << qPrintable(Status());
    EXPECT_EQ(menu.currentIndex(), 1);
    EXPECT_FALSE(Servers().HostHere());
    EXPECT_TRUE(Prefs::Read(QStringLiteral("host_where"), QStringLiteral("x")).isEmpty());
    EXPECT_EQ(Prefs::Read(QStringLiteral("host_server"), {}), QStringLiteral("Two"));

    ASSERT_TRUE(Prefs::Write(QStringLiteral("localhost"), QStringLiteral("1")));
    ASSERT_TRUE(Prefs::Write(QStringLiteral("use_lobby"), QStringLiteral("1")));
    EXPECT_FALSE(Servers().HostHere());
    Press();
    EXPECT_FALSE(Status().contains(QStringLiteral("launcher"))) << qPrintable(Status());
    EXPECT_TRUE(C().Lobby().InLobby()) << qPrintable(Status());
    EXPECT_FALSE(C().Lobby().LobbyHere());
    EXPECT_EQ(C().Lobby().LobbyServerIndex(), 1);
    EXPECT_EQ(FSUAE::LocalHostShell().id, 0);
}

// A server's configuration that points drives outside FS-UAE's folders starts FS-UAE without those
// lines, and the status line says so.
TEST_F(ServersWindow, DrivesOutsideTheFoldersAreLeftOutOfTheServersConfiguration)
{
    ASSERT_NO_FATAL_FAILURE(Open("host_server=One\n"));
    StandInRule hostile;
    hostile.status = 200;
    hostile.body = "[fs-uae]\namiga_model = A500\nhard_drive_0 = /etc\nfloppy_drive_0 = ../../secret.adf\n"
                   "cdrom_drive_0 = ~/disc.iso\nnetplay_server = 127.0.0.1\nnetplay_port = "
        + QByteArray::number(FreePort()) + "\n";
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s1/send.php"), hostile));
    const auto outside = [](const QByteArray& config) {
        return config.contains("/etc") || config.contains("secret.adf") || config.contains("disc.iso");
    };
    const QString note = QStringLiteral("3 line(s) of the server's configuration were left out.");
    ASSERT_NO_FATAL_FAILURE(PickGame(Page::Host));
    C().Ui().PlayersMenu->setCurrentIndex(1);
    Press();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); })) << qPrintable(Status());
    const QByteArray hostConfig = LaunchedConfig();
    EXPECT_FALSE(outside(hostConfig)) << hostConfig.data();
    EXPECT_TRUE(hostConfig.contains("amiga_model = A500")) << hostConfig.data();
    EXPECT_TRUE(Status().contains(note)) << qPrintable(Status());
    const QString why
        = QStringLiteral("Left out of the configuration from One (names a file, drive or folder "
                         "outside its media folder in FS-UAE's folder): ");
    ExpectLoggedWhole({why + "hard_drive_0 = /etc", why + "floppy_drive_0 = ../../secret.adf",
        why + "cdrom_drive_0 = ~/disc.iso"});
}

TEST_F(ServersWindow, JoiningTakesAFreeSeatAndReportsTakenBlankAndUnansweredJoins)
{
    ShortenTimeouts();
    ASSERT_NO_FATAL_FAILURE(Open());
    AddGame("Alien Breed (WHD)", 2, {"1XYZ"});
    ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
    ListBox& list = *C().Ui().SessionList;
    ASSERT_EQ(list.RowCount(), 1) << qPrintable(Status());
    list.setCurrentItem(list.topLevelItem(0));
    ASSERT_EQ(C().Ui().SlotMenu->currentData().toString(), QStringLiteral("2"));
    GameServer({{"op", "take"}, {"base", "/s1/"}, {"port", "27000"}, {"seat", "2QRS"}});
    // The taken seat is told, and the list is searched again at once so that it shows.
    Press();
    EXPECT_EQ(RequestsTo(QStringLiteral("/s1/join.php")), 1);
    EXPECT_TRUE(Launched().isEmpty());
    EXPECT_EQ(Status(), QStringLiteral("Looking for open games on 3 game server(s)..."));
    ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
    EXPECT_EQ(list.topLevelItem(0)->text(2), QStringLiteral("2 / 2"));

    // A full game still takes a spectator; the server's blank and missing answers are told.
    list.setCurrentItem(list.topLevelItem(0));
    ASSERT_EQ(C().Ui().SlotMenu->currentData().toString(), QStringLiteral("s"));
    StandInRule blank;
    blank.body = QByteArray();
    blank.times = 1;
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s1/join.php"), blank));
    Press();
    EXPECT_EQ(Status(),
        QStringLiteral("Could not join (200). The game may have started or closed; press Refresh."));
    StandInRule silent = Silent();
    silent.times = 1;
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s1/join.php"), silent));
    Press();
    EXPECT_EQ(Status(),
        QStringLiteral("Could not join (no answer from the server). The game may have started or "
                       "closed; press Refresh."));
    EXPECT_TRUE(Launched().isEmpty());

    GameServer({{"op", "remove"}, {"base", "/s1/"}, {"port", "27000"}});
    const std::string port = AddGame("Alien Breed (WHD)", 2, {"1XYZ"});
    ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
    ASSERT_EQ(list.RowCount(), 1) << qPrintable(Status());
    list.setCurrentItem(list.topLevelItem(0));
    ASSERT_EQ(C().Ui().SlotMenu->currentData().toString(), QStringLiteral("2"));
    Press();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); })) << qPrintable(Status());
    const nlohmann::json games = GameServer({{"op", "state"}});
    EXPECT_EQ(games.back()["seats"], nlohmann::json({"1XYZ", "2ABC"}));
    const QByteArray config = LaunchedConfig();
    EXPECT_TRUE(config.contains("netplay_port = " + QByteArray::fromStdString(port))) << config.data();
    EXPECT_TRUE(config.contains("joystick_port_0 = ")) << config.data();
}

// A refused join takes the game off the list only when the server says the game is not there: a busy
// or failing server may still hold it open.
TEST_F(ServersWindow, ARefusedJoinTakesTheGameOffOnlyWhenTheServerSaysItIsGone)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    AddGame("Alien Breed (WHD)", 2, {"1XYZ"});
    const struct {
        int status;
        bool listed;
    } answers[] = {{500, true}, {503, true}, {403, true}, {404, false}, {410, false}};
    ListBox& list = *C().Ui().SessionList;
    for (const auto& answer : answers) {
        ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
        ASSERT_EQ(list.RowCount(), 1) << qPrintable(Status());
        StandInRule refusal;
        refusal.status = answer.status;
        refusal.body = QByteArray("not now");
        refusal.times = 1;
        ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s1/join.php"), refusal));
        list.setCurrentItem(list.topLevelItem(0));
        Press();
        EXPECT_EQ(Status(),
            QStringLiteral("Could not join (%1). The game may have started or closed; press Refresh.")
                .arg(answer.status));
        EXPECT_EQ(list.RowCount(), answer.listed ? 1 : 0) << answer.status;
        EXPECT_EQ(Servers().CurrentSession() != nullptr, answer.listed) << answer.status;
    }
    EXPECT_TRUE(Launched().isEmpty());
}

// What the Join page says and lists follows what is so: a game found gone by a join leaves the list at
// once; while a game joined from it runs in FS-UAE its games are listed without the call to join one,
// and the seat shown is the one played; when that game has ended the servers are asked again, and a
// game its players have all left is no longer listed.
TEST_F(ServersWindow, TheJoinPageSaysWhatIsSoWhileAndAfterAJoinedGame)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    fsuae.SetCoreLifetime(-1);
    const std::string played = AddGame("Alien Breed (WHD)", 2, {"1XYZ"});
    const std::string gone = AddGame("Lemmings (ADF)", 2, {"1QRS"});
    ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
    ListBox& list = *C().Ui().SessionList;
    ASSERT_EQ(list.RowCount(), 2) << qPrintable(Status());
    const auto pick = [&](const QString& game) {
        for (int row = 0; row < list.RowCount(); ++row) {
            if (list.topLevelItem(row)->data(0, Qt::UserRole).value<NetSessionPtr>()->GameName == game)
                list.setCurrentItem(list.topLevelItem(row));
        }
    };

    GameServer({{"op", "remove"}, {"base", "/s1/"}, {"port", gone}});
    pick(QStringLiteral("Lemmings (ADF)"));
    Press();
    EXPECT_TRUE(Status().startsWith(QLatin1String("Could not join"))) << qPrintable(Status());
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->data(0, Qt::UserRole).value<NetSessionPtr>()->GameName, kGame);

    pick(kGame);
    ASSERT_EQ(C().Ui().SlotMenu->currentData().toString(), QStringLiteral("2"));
    Press();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return C().Running().EmuBusy(); })) << qPrintable(Status());
    const QString running
        = QStringLiteral("1 open game(s). A game is still running in FS-UAE: close it first to join one.");
    C().SetMode(Page::Play);
    C().SetMode(Page::Join);
    // As long as the servers' own time-out: each of the search's requests may take that on a busy
    // machine.
    const auto listed = [&] {
        return ShellFixture::WaitFor(
            [&] { return !Servers().Asking() && Status().contains(QLatin1String("open game(s).")); },
            GameServers::times.findTimeoutS * 1000 * 3);
    };
    // Coming back to the page asks the servers again when the last answer is a few seconds old.
    ASSERT_TRUE(listed()) << "asking " << Servers().Asking() << ", status " << qPrintable(Status());
    EXPECT_EQ(Status(), running);
    EXPECT_EQ(C().Ui().SlotMenu->currentData().toString(), QStringLiteral("2"));
    Servers().RefreshSessions();
    ASSERT_TRUE(listed()) << "asking " << Servers().Asking() << ", status " << qPrintable(Status());
    EXPECT_EQ(Status(), running);

    GameServer({{"op", "remove"}, {"base", "/s1/"}, {"port", played}});
    AnswerNextBox(QStringLiteral("Stop"));
    C().Menus().StopEmuItem()->trigger();
    // A long guard: on a busy machine FS-UAE's watch takes seconds to see the end.
    ASSERT_TRUE(ShellFixture::WaitFor(
        [&] {
            return !C().Running().EmuBusy() && list.RowCount() == 0
                && Status().startsWith(QLatin1String("No open games"));
        },
        60'000))
        << "busy " << C().Running().EmuBusy() << ", " << list.RowCount() << " rows, status "
        << qPrintable(Status());
}

// What a server's configuration names that FS-UAE would reach outside its media folders with, also
// through "$" variables, drives mounted from them, device paths and ports, never reaches the written
// configuration; the game still starts, its floppy named inside the FS-UAE folder's "Floppies".
TEST_F(ServersWindow, AJoinedGamesConfigurationReachesNothingOutsideFsuaesFolders)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    AddGame("Alien Breed (WHD)", 2, {"1XYZ"});
    ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
    const QByteArray outside[] = {"hard_drive_0 = $DOCUMENTS", "hard_drive_1 = $CONFIG",
        "uae_filesystem2 = rw,DH0:label:$BASE,0", "kickstart_file = /usr/share/roms/kick.rom",
        "kickstart_ext_file = /usr/share/roms/ext.rom", "serial_port = /dev/ttyS0",
        "parallel_port = /dev/lp0", "theme = /usr/share/themes/x", "shader = /usr/share/shaders/x.shader"};
    QByteArray answer = "[fs-uae]\namiga_model = A500\nfloppy_drive_0 = Demo.adf\n";
    for (const QByteArray& line : outside)
        answer += line + "\n";
    ASSERT_NO_FATAL_FAILURE(JoinAnswered(answer + "netplay_port = 27000\n"));
    const QByteArray config = LaunchedConfig();
    for (const QByteArray& line : outside)
        EXPECT_FALSE(config.contains(line.left(line.indexOf('=')).trimmed() + " = ")) << line.data();
    EXPECT_TRUE(config.contains("amiga_model = A500")) << config.data();
    EXPECT_TRUE(
        config.contains("floppy_drive_0 = " + QFile::encodeName(fsuae.Fsuae()) + "/Floppies/Demo.adf"))
        << config.data();
    // A floppy game's: nothing of the server's or of a state can turn UAE's boot ROM on.
    EXPECT_TRUE(config.endsWith("\r\nuae_boot_rom_uae = disabled\r\n")) << config.data();
    EXPECT_TRUE(Status().contains(QStringLiteral("9 line(s) of the server's configuration were left out.")))
        << qPrintable(Status());
    ExpectLoggedWhole({" (names a file, drive or folder outside its media folder in FS-UAE's folder): "
                       "hard_drive_0 = $DOCUMENTS",
        " (an option a game server may not set): serial_port = /dev/ttyS0"});
}

// A game's usual configuration, every setting of the game and its Amiga in the forms FS-UAE and UAE read,
// joins with no line left out: each reaches FS-UAE as written, media inside their folders, the saved-state
// slot as the slot this program reads.
TEST_F(ServersWindow, AGamesUsualConfigurationJoinsWithNoLineLeftOut)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    AddGame("Alien Breed (WHD)", 2, {"1XYZ"});
    ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
    ASSERT_NO_FATAL_FAILURE(JoinAnswered((UsualServerConfig() + "netplay_port = 27000\n").toUtf8()));
    EXPECT_FALSE(Status().contains(QStringLiteral("were left out"))) << qPrintable(Status());
    const QByteArray config = LaunchedConfig();
    const QByteArray drives = QFile::encodeName(fsuae.Fsuae()) + "/Hard Drives/";
    for (QByteArray line : UsualServerConfig().toUtf8().split('\n')) {
        if (line.isEmpty() || line.startsWith('['))
            continue;
        if (line.startsWith("hard_drive_0 = ") || line.startsWith("hard_drive_0_file_system = "))
            line.insert(line.indexOf('=') + 2, drives);
        if (line.startsWith("load_state = "))
            line = "load_state = 3";
        EXPECT_TRUE(config.contains(line + "\r\n")) << line.data() << " not in\n" << config.data();
    }
    // Its hard drive needs UAE's boot ROM.
    EXPECT_FALSE(config.contains("uae_boot_rom_uae")) << config.data();
}

// A server that names the port twice and ends in a section of its own: the port this program takes, and
// the one in the written configuration, is the one FS-UAE takes (the last), and this program's own lines
// follow no section of the server's.
TEST_F(ServersWindow, AHostedGamesPortIsTheOneFsuaeTakes)
{
    ASSERT_NO_FATAL_FAILURE(Open("host_server=One\n"));
    const QByteArray first = "1";
    const QByteArray last = QByteArray::number(FreePort());
    StandInRule twice;
    twice.body = "[fs-uae]\namiga_model = A500\nnetplay_port = " + first + "\nnetplay_port = " + last
        + "\n[theme]\n";
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s1/send.php"), twice));
    ASSERT_NO_FATAL_FAILURE(PickGame(Page::Host));
    C().Ui().PlayersMenu->setCurrentIndex(1);
    Press();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); })) << qPrintable(Status());
    EXPECT_EQ(Servers().LastHostPort(), QString::fromLatin1(last));
    const QByteArray config = LaunchedConfig();
    EXPECT_TRUE(config.contains("netplay_port = " + last)) << config.data();
    EXPECT_FALSE(config.contains("netplay_port = " + first)) << config.data();
    EXPECT_FALSE(config.contains("[")) << config.data();
    EXPECT_EQ(
        Status(), QStringLiteral("Game created on One. Others can now join it from the Join a game tab."));
}

// A join asked by a timer (as the lobby's launch and the streamer client ask one) while a join waits for
// its saved state is refused: the game server is not asked again, and the first join goes on to start
// FS-UAE once with its state.
TEST_F(ServersWindow, AJoinAskedWhileAJoinWaitsForItsStateIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    AddGame("Alien Breed (WHD)", 2, {"1XYZ"});
    ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
    StandInRule slowState;
    slowState.status = 200;
    const QByteArray state = StateBuilder::State({StateBuilder::PlainChunk("CYCS", "the state")});
    slowState.body = state;
    slowState.delayMs = 800;
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s1/save-states/slow.uss"), slowState));
    ListBox& list = *C().Ui().SessionList;
    ASSERT_EQ(list.RowCount(), 1) << qPrintable(Status());
    const NetSessionPtr session = list.topLevelItem(0)->data(0, Qt::UserRole).value<NetSessionPtr>();
    ASSERT_TRUE(session);
    std::optional<bool> second;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!second && Status().startsWith(QLatin1String("Downloading Saved State")))
            second = Servers().JoinSessionWith(session, QStringLiteral("2"), QStringLiteral("Keyboard"), {});
    });
    timer.start(10);
    ASSERT_NO_FATAL_FAILURE(JoinAnswered("[fs-uae]\namiga_model = A500\nload_state = 2\n"
                                         "# SaveStateFile = slow.uss\nnetplay_port = 27000\n"));
    timer.stop();
    ASSERT_TRUE(second.has_value()) << "no join was asked during the download";
    EXPECT_FALSE(*second);
    EXPECT_EQ(RequestsTo(QStringLiteral("/s1/join.php")), 1);
    EXPECT_EQ(RequestsTo(QStringLiteral("/s1/save-states/slow.uss")), 1);
    EXPECT_EQ(Launched().size(), 1);
    EXPECT_EQ(Net::ReadFile(C().Servers().States().StateFileToWrite(session->GameName, 2)), state);
}

TEST_F(ServersWindow, AJoinedGamesLinesThatFsuaeReadsOtherwiseNeverReachIt)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    AddGame("Alien Breed (WHD)", 2, {"1XYZ"});
    ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
    ASSERT_NO_FATAL_FAILURE(JoinAnswered(AnswerReadOtherwise(27000)));
    ExpectNoneReadOtherwise(LaunchedConfig(), Status());
}

TEST_F(ServersWindow, AHostedGamesLinesThatFsuaeReadsOtherwiseNeverReachIt)
{
    ASSERT_NO_FATAL_FAILURE(Open("host_server=One\n"));
    const int port = FreePort();
    StandInRule hostile;
    hostile.body = AnswerReadOtherwise(port);
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s1/send.php"), hostile));
    ASSERT_NO_FATAL_FAILURE(PickGame(Page::Host));
    C().Ui().PlayersMenu->setCurrentIndex(1);
    Press();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); })) << qPrintable(Status());
    ExpectNoneReadOtherwise(LaunchedConfig(), Status());
    EXPECT_EQ(Servers().LastHostPort(), QString::number(port));
}

// The port lines take the mouse chosen in the controller menu only when that menu lists mice; else any
// mouse, on the joining road and the hosting road alike.
TEST_F(ServersWindow, AJoinsPortLinesTakeAnyMouseWithoutAMenuOfMice)
{
    const QStringList lines = LaunchedLinesOfAMouseGame(Page::Join);
    EXPECT_TRUE(lines.contains(QStringLiteral("joystick_port_0 = mouse"))) << Joined(lines);
    EXPECT_EQ(Joined(lines).find("USB Mouse"), std::string::npos) << Joined(lines);
}

TEST_F(ServersWindow, AHostsPortLinesTakeAnyMouseWithoutAMenuOfMice)
{
    const QStringList lines = LaunchedLinesOfAMouseGame(Page::Host);
    EXPECT_TRUE(lines.contains(QStringLiteral("joystick_port_0 = mouse"))) << Joined(lines);
    EXPECT_EQ(Joined(lines).find("USB Mouse"), std::string::npos) << Joined(lines);
}

// A person joining by hand as the spectator on a streamer client's computer is asked as anyone is: the
// host's state that cannot be brought is a question, and a no leaves the game unstarted.
TEST_F(ServersWindow, AManualSpectatorJoinOnAStreamerClientIsAsked)
{
    ASSERT_NO_FATAL_FAILURE(Open("streamer_client=1\n"));
    AddGame("Alien Breed (WHD)", 2, {"1XYZ", "2QRS"});
    ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
    ListBox& list = *C().Ui().SessionList;
    ASSERT_EQ(list.RowCount(), 1) << qPrintable(Status());
    list.setCurrentItem(list.topLevelItem(0));
    ASSERT_EQ(C().Ui().SlotMenu->currentData().toString(), QStringLiteral("s"));
    StandInRule withState;
    withState.body = "[fs-uae]\namiga_model = A500\nunsafe_save_states = 0\nload_state = 1\n"
                     "# SaveStateFile = gone.uss\nnetplay_port = 27000\n";
    withState.times = 1;
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s1/join.php"), withState));
    QPointer<QTimer> answer = AnswerNextBox(QStringLiteral("Cancel"));
    Press();
    EXPECT_TRUE(answer.isNull() || !answer->isActive()) << "the question was asked";
    delete answer.data();
    EXPECT_EQ(RequestsTo(QStringLiteral("/api/states.php")), 1) << "the host's state was asked for";
    EXPECT_TRUE(Launched().isEmpty());
}

TEST_F(ServersWindow, NoGameCreatedNoteWhenFsuaeCannotStart)
{
    ASSERT_NO_FATAL_FAILURE(Open("host_server=One\n"));
    ASSERT_NO_FATAL_FAILURE(PickGame(Page::Host));
    ASSERT_TRUE(QFile::remove(fsuae.LauncherPath()));
    Press();
    EXPECT_EQ(GameServer({{"op", "state"}}).size(), 1u);
    EXPECT_FALSE(C().Running().LastRunOK());
    EXPECT_FALSE(Status().startsWith(QLatin1String("Game created"))) << qPrintable(Status());
}

// The Join page with open games and its lights, and the Host page, saved where a person can look at
// them: <build folder>/artefacts/join-page.png and host-page.png.
TEST_F(ServersWindow, JoinAndHostPageScreenshots)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    AddGame("Alien Breed (WHD)", 2, {"1XYZ"});
    AddGame("Sensible Soccer (ADF)", 4);
    ASSERT_NO_FATAL_FAILURE(FailServer(QStringLiteral("/s2/gameport/")));
    ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
    C().Ui().SessionList->setCurrentItem(C().Ui().SessionList->topLevelItem(0));
    QTest::qWait(100);
    const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
    QDir().mkpath(folder);
    const QImage join = C().Shell().Win()->grab().toImage();
    ASSERT_TRUE(join.save(folder + QStringLiteral("/join-page.png")));
    Canvas& bar = *C().Ui().ServerHealthBar;
    const QPoint light = bar.mapTo(C().Shell().Win(), QPoint(7, 8));
    EXPECT_EQ(join.pixelColor(light), QColor(0x2E, 0xBD, 0x4E));

    ASSERT_NO_FATAL_FAILURE(PickGame(Page::Host));
    QTest::qWait(100);
    ASSERT_TRUE(C().Shell().Win()->grab().toImage().save(folder + QStringLiteral("/host-page.png")));
    EXPECT_TRUE(C().Ui().HostServerMenu->isVisible());
    EXPECT_TRUE(C().Ui().PlayersMenu->isVisible());
}

// Two copies, one after the other, each with its own program and data folder: one hosts, the other
// finds the game with the host's seat taken, takes a free seat and joins; both fake FS-UAEs start on the
// server's configuration and connect to the one netplay port. The requests go through curl, and the
// game password shows in no status line, log or crash report.
class ServersEndToEnd : public ServersWindow, public testing::WithParamInterface<bool> { };

TEST_P(ServersEndToEnd, OneHostsTheOtherJoins)
{
    const bool here = GetParam();
    const auto starts = [&] {
        int count = 0;
        for (const StandInRequest& request : shell.standIn.Requests())
            count += request.path == QLatin1String("/api/")
                && request.query.contains(QLatin1String("action=started"));
        return count;
    };
    const QByteArray port = QByteArray::number(FreePort());
    Net::StartForcingCurl();
    ASSERT_NO_FATAL_FAILURE(Open("host_server=One\nlocalhost_port=" + port + "\n"));
    ASSERT_NO_FATAL_FAILURE(PickGame(Page::Host));
    if (here)
        C().Ui().HostServerMenu->setCurrentIndex(3);
    Press();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); })) << qPrintable(Status());
    const QByteArray hostConfig = LaunchedConfig();
    const QString gamePort = Servers().LastHostPort();
    EXPECT_EQ(gamePort.toLatin1(),
        here ? port : QByteArray::fromStdString(GameServer({{"op", "state"}})[0]["port"]));
    EXPECT_FALSE(Status().contains(QLatin1String("s3cr3tPass")));
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return starts() == 1; }));
    shell.window.reset();

    FsuaeFolder joiner;
    joiner.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
    joiner.Write("UserData/pelloquin-settings.ini",
        "fsuae_folder=" + QFile::encodeName(joiner.Fsuae())
            + "\nuse_lobby=0\nnametag=XYZ\npassword=s3cr3tPass\n");
    Prefs::ResetForTest();
    shell.standIn.PointProgramAtIt();
    QDir().mkpath(joiner.File("Data"));
    ASSERT_TRUE(ServersCatalogue(shell.standIn.Base()).Write(joiner.File("Data/pelloquin-starter.sqlite")));
    shell.OpenShown();
    ASSERT_TRUE(shell.WaitUntilStarted());
    ASSERT_NO_FATAL_FAILURE(RefreshAndWait());
    ListBox& list = *C().Ui().SessionList;
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(2), QStringLiteral("1 / 2"));
    EXPECT_EQ(list.topLevelItem(0)->text(3), QStringLiteral("P1 ABC"));
    list.setCurrentItem(list.topLevelItem(0));
    ASSERT_EQ(C().Ui().SlotMenu->count(), 2);
    ASSERT_EQ(C().Ui().SlotMenu->currentData().toString(), QStringLiteral("2"));
    Press();
    const auto joined = [&] {
        return QDir(joiner.FakeLog()).entryList({QStringLiteral("launcher-*.fs-uae")}, QDir::Files);
    };
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !joined().isEmpty(); })) << qPrintable(Status());
    const QByteArray joinConfig = Net::ReadFile(joiner.FakeLog() + QLatin1Char('/') + joined().first());
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return starts() == 2; }));
    shell.window.reset();

    const QByteArray portLine = "netplay_port = " + gamePort.toLatin1();
    EXPECT_TRUE(hostConfig.contains(portLine)) << hostConfig.data();
    EXPECT_TRUE(joinConfig.contains(portLine)) << joinConfig.data();
    EXPECT_TRUE(hostConfig.contains("joystick_port_1 = ")) << hostConfig.data();
    EXPECT_TRUE(joinConfig.contains("joystick_port_0 = ")) << joinConfig.data();
    EXPECT_EQ(hostConfig.contains("netplay_server=127.0.0.1"), here);
    EXPECT_EQ(GameServer({{"op", "state"}})[0]["seats"], nlohmann::json({"1ABC", "2XYZ"}));
    if (here) {
        const QString counts = fsuae.FakeLog();
        EXPECT_TRUE(ShellFixture::WaitFor([&] {
            const QStringList files
                = QDir(counts).entryList({QStringLiteral("netplay-*.count")}, QDir::Files);
            return !files.isEmpty() && Net::ReadFile(counts + QLatin1Char('/') + files.first()) == "2";
        }));
    } else {
        EXPECT_TRUE(ShellFixture::WaitFor([&] {
            return GameServer({{"op", "state"}})[0]["connections"] == 2;
        }));
    }
    for (const QString& folder : {shell.folder.File("UserData"), joiner.File("UserData")}) {
        QDirIterator files(folder, {QStringLiteral("*.log"), QStringLiteral("*.txt")}, QDir::Files,
            QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            EXPECT_FALSE(Net::ReadFile(file).contains("s3cr3tPass")) << qPrintable(file);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OnAServerOrHere, ServersEndToEnd, testing::Values(false, true));

} // namespace servers_driven_test
