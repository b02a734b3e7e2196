// Saved states and the host's watch in the window, with two copies one after the other on the
// stand-in's game servers: the host picks a state in "Start from" and hosts, the joiner then holds the
// same bytes in the same slot and both FS-UAEs load it; the joiner's own different state is asked
// about and backed up; a save made alone is copied into the online slot first; an unreadable state
// stops the hosting before anything is sent. The host's status line follows who joins.

#include "GameServerStandIn.h"
#include "core/LocalDB.h"
#include "core/Net.h"
#include "core/Prefs.h"
#include "fsuae/LocalHost.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultRows.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/states/HostWatch.h"
#include "mainwindow/states/SavedStates.h"
#include "mainwindow/states/StateLog.h"
#include "support/FsuaeFolder.h"
#include "support/ShellFixture.h"
#include "support/StateBuilder.h"

#include "StatesFakeHost.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTcpServer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>

#include <gtest/gtest.h>

namespace states_driven_test {

const QString kGame = QStringLiteral("Alien Breed (WHD)");
// The game's name with its blanks turned into underscores; the "np_" prefix is what separates
// online saves from those made alone, so the same slot number can exist in both folders.
const QString kOnline = QStringLiteral("Save States/np_Alien_Breed_(WHD)/");
const QString kAlone = QStringLiteral("Save States/Alien_Breed_(WHD)/");
// A state FS-UAE reads that names no file.
const QByteArray kState = StateBuilder::State({StateBuilder::PlainChunk("CYCS", "state")});

CatalogueFixture OneServerCatalogue(const QString& base)
{
    CatalogueFixture catalogue = SmallCatalogue();
    catalogue.Statement(
        QStringLiteral("CREATE TABLE servers (server_id INTEGER PRIMARY KEY, name TEXT, url TEXT, "
                       "is_active INTEGER, is_test INTEGER, sort_order INTEGER)"));
    catalogue.Statement(QStringLiteral("INSERT INTO servers VALUES (1, 'One', '%1/s1/', 1, 0, 1)").arg(base));
    return catalogue;
}

class StatesWindow : public testing::Test {
protected:
    // The times are static and so apply to the whole process. They are shortened before any window
    // opens, so that the server queries and the watch's ticks do not hold up the tests.
    StatesWindow()
    {
        fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        GameServers::times.askDelayMs = 1;
        HostWatch::times.tickMs = 20;
    }

    // The window goes first, so that nothing it owns is still at work when the local host is
    // stopped and the times change. Resetting the times matters because they outlive the test: a
    // fixed clock or random number set in one test would otherwise carry over into the next.
    ~StatesWindow() override
    {
        shell.window.reset();
        FSUAE::StopLocalHost();
        GameServers::times = GameServers::Times{};
        HostWatch::times = HostWatch::Times{};
        SavedStates::times = SavedStates::Times{};
    }

    // Opens a copy on its FS-UAE folder from its program folder: the first one the fixture's, a later
    // one its own.
    void Open(const FsuaeFolder& folder, const ProgramFolder& home, const QByteArray& tag,
        const QByteArray& more = {})
    {
        // Settings, catalogue and game configuration all have to be in place before the window
        // opens below. The text in "more" comes last, as whole lines such as
        // "localhost_port=...\n".
        home.Write("UserData/pelloquin-settings.ini",
            "fsuae_folder=" + QFile::encodeName(folder.Fsuae())
                + "\nuse_lobby=0\nhost_server=One\nnametag=" + tag + "\n" + more);
        Prefs::ResetForTest();
        shell.standIn.PointProgramAtIt();
        QDir().mkpath(home.File("Data"));
        // A failed assertion here returns from Open alone, so tests call it through
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(
            OneServerCatalogue(shell.standIn.Base()).Write(home.File("Data/pelloquin-starter.sqlite")));
        shell.standIn.Put("configs/single-player/" + kGame + ".fs-uae", "[fs-uae]\namiga_model = A500\n");
        shell.OpenShown();
        ASSERT_TRUE(shell.WaitUntilStarted());
    }

    // The host's copy, with the name tag ABC; the joiner uses XYZ. The tags come back in the
    // seats, as in "1ABC" and "2XYZ".
    void Open(const QByteArray& more = {}) { Open(fsuae, shell.folder, "ABC", more); }

    MainController& C() const { return shell.Controller(); }
    QString Status() const { return C().Shell().StatusText(); }

    nlohmann::json Control(const QString& what, const nlohmann::json& op) const
    {
        return StandInControl(shell.standIn, what, op);
    }

    // Selects the game as a user would, by its row in the list. Rows without a game give null and
    // are skipped. The check at the end also catches a list that does not hold the game, since the
    // loop itself would pass over that silently.
    void PickGame() const
    {
        C().SetMode(Page::Host);
        ListBox& list = *C().Ui().GameList;
        for (int row = 0; row < list.RowCount(); ++row) {
            const CatGamePtr game = ResultRows::GameAt(&list, row);
            if (game && game->Name == kGame)
                list.setCurrentItem(list.topLevelItem(row));
        }
        ASSERT_TRUE(C().CurrentGame() && C().CurrentGame()->Name == kGame);
    }

    // Finds the row by its data, not its position: 0 is used where no state is wanted, 2 is online
    // slot 2, and 103 is slot 3 saved alone. findData gives -1 for a missing tag, and setting that
    // index would just clear the choice, hence the check.
    void ChooseState(qint64 tag) const
    {
        QComboBox& menu = *C().Ui().StateMenu;
        const int row = menu.findData(tag);
        ASSERT_GE(row, 0) << tag << " in " << menu.count() << " rows";
        menu.setCurrentIndex(row);
    }

    // The same button hosts or joins, depending on the page. Tests that expect a refusal read the
    // status line right after this click, without waiting.
    void Press() const { QTest::mouseClick(C().Ui().ActionButton, Qt::LeftButton); }

    // The configuration of the latest launch, as QDir::Time puts the newest file first. Empty
    // means that FS-UAE has not been started, which the tests use both to wait for a launch and to
    // prove there was none.
    static QByteArray Launched(const FsuaeFolder& folder)
    {
        const QStringList files
            = QDir(folder.FakeLog())
                  .entryList({QStringLiteral("launcher-*.fs-uae")}, QDir::Files, QDir::Time);
        return files.isEmpty() ? QByteArray()
                               : Net::ReadFile(folder.FakeLog() + QLatin1Char('/') + files.first());
    }

    // Hosts with the state of that tag for two players; the host's configuration.
    QByteArray Host(qint64 tag, const QStringList& answers = {})
    {
        // The game comes first, because the state is then chosen from the menu shown for it.
        PickGame();
        C().Ui().PlayersMenu->setCurrentIndex(1);
        ChooseState(tag);
        // Has to exist before the click: a question opens as a modal window inside the click, and
        // only this object's timer, running in that window's event loop, can answer it.
        PressAnswers pressing(answers);
        Press();
        // A caption left over means that an expected question was never asked.
        EXPECT_TRUE(pressing.captions.isEmpty());
        EXPECT_TRUE(ShellFixture::WaitFor([&] { return !Launched(fsuae).isEmpty(); }))
            << qPrintable(Status());
        return Launched(fsuae);
    }

    // A second copy joins the hosted game; its configuration.
    QByteArray Join(const FsuaeFolder& joiner, const QStringList& answers = {})
    {
        shell.window.reset();
        joiner.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        // The joiner's folder serves as both FS-UAE folder and program folder, which keeps its
        // settings and slots apart from the host's.
        Open(joiner, joiner, "XYZ");
        C().SetMode(Page::Join);
        C().Servers().RefreshSessions();
        // Waits until the query is over as well as for the single row, so that row 0 is the hosted
        // game and the list is not refilled under the selection.
        EXPECT_TRUE(ShellFixture::WaitFor(
            [&] { return C().Ui().SessionList->RowCount() == 1 && !C().Servers().Asking(); }));
        ListBox& list = *C().Ui().SessionList;
        list.setCurrentItem(list.topLevelItem(0));
        PressAnswers pressing(answers);
        Press();
        EXPECT_TRUE(pressing.captions.isEmpty());
        EXPECT_TRUE(ShellFixture::WaitFor([&] { return !Launched(joiner).isEmpty(); }))
            << qPrintable(Status());
        return Launched(joiner);
    }

    // The contents of the game's online backups, sorted.
    static QList<QByteArray> BackedUp(const FsuaeFolder& folder)
    {
        const QString backups = folder.Fsuae(kOnline + QStringLiteral("Backups/"));
        QList<QByteArray> contents;
        for (const QString& name : QDir(backups).entryList(QDir::Files))
            contents << LocalDB::ReadAll(backups + name, LocalDB::kSmallFileMost);
        // Directory order follows the backups' names, which the tests do not know, so they compare
        // sorted contents. Duplicates are kept, so a state backed up twice makes the comparison
        // fail.
        std::sort(contents.begin(), contents.end());
        return contents;
    }

    FsuaeFolder fsuae;
    ShellFixture shell;
};

// One way from the host's state to the joiner's slot. The name ends up in both the test's name and
// the state's bytes, so each case sends different contents.
struct Road {
    const char* name;
    qint64 tag; // chosen in "Start from"
    bool joinerHasOther; // the joiner's slot holds a different state
    bool hostHasOther; // the host's online slot differs from the save made alone
};

class StatesEndToEnd : public StatesWindow, public testing::WithParamInterface<Road> { };

TEST_P(StatesEndToEnd, TheJoinerStartsFromTheHostsBytesInTheSameSlot)
{
    const Road road = GetParam();
    // Tags above 100 stand for states saved alone: 103 gives slot 3 and "Saved State 3.uss", while
    // 2 stays slot 2.
    const qint64 slot = road.tag > 100 ? road.tag - 100 : road.tag;
    const QString slotFile = QStringLiteral("Saved State %1.uss").arg(slot);
    // A state FS-UAE reads that names no file, so the joiner takes it byte for byte.
    const QByteArray bytes = StateBuilder::State(
        {StateBuilder::PlainChunk("CYCS", QByteArray("host state ") + road.name + QByteArray(5000, '\x01'))});
    if (road.tag > 100) {
        // Only the folder for games played alone gets the state, so it can reach the online slot
        // only if the program copies it there. With hostHasOther that slot is already taken by
        // other bytes, which brings up the question answered below.
        fsuae.WriteFsuae(kAlone + slotFile, bytes);
        if (road.hostHasOther)
            fsuae.WriteFsuae(kOnline + slotFile, "older online state");
    } else {
        fsuae.WriteFsuae(kOnline + slotFile, bytes);
    }
    ASSERT_NO_FATAL_FAILURE(Open());
    const QByteArray hostConfig = Host(road.tag,
        road.hostHasOther ? QStringList{QStringLiteral("Replace it, keep a backup of it")} : QStringList());
    // FS-UAE is given the slot, not the menu's tag: for 103 the line is "load_state = 3".
    const QByteArray loads = "load_state = " + QByteArray::number(slot);
    EXPECT_TRUE(hostConfig.contains(loads)) << hostConfig.data();
    EXPECT_EQ(LocalDB::ReadAll(fsuae.Fsuae(kOnline + slotFile), LocalDB::kSmallFileMost), bytes);
    // The slot FS-UAE starts from has a backup too, besides the one the question made.
    QList<QByteArray> hostKept{bytes};
    if (road.hostHasOther)
        hostKept << "older online state";
    std::sort(hostKept.begin(), hostKept.end());
    EXPECT_EQ(BackedUp(fsuae), hostKept);
    // An empty operation just reads what is stored. One entry under each key shows that the state
    // was uploaded once to the service and once to the game server.
    const nlohmann::json kept = Control(QStringLiteral("states"), nlohmann::json::object());
    ASSERT_TRUE(kept.is_object()) << "the stand-in's stored states";
    EXPECT_EQ(kept["service"].size(), 1u) << kept.dump();
    EXPECT_EQ(kept["servers"].size(), 1u) << kept.dump();
    const QString log = QString::fromUtf8(LocalDB::ReadAll(StateLog::File(), LocalDB::kSmallFileMost));
    EXPECT_TRUE(
        log.contains(QStringLiteral("HOST game created (200): load_state=%1, SaveStateFile=").arg(slot)))
        << qPrintable(log);
    EXPECT_FALSE(log.contains(QLatin1String("password")));

    FsuaeFolder joiner;
    if (road.joinerHasOther)
        joiner.WriteFsuae(kOnline + slotFile, "the joiner's own");
    // A slot that this game does not load, there to show that the backup covers more than the slot
    // being replaced.
    joiner.WriteFsuae(kOnline + QStringLiteral("Saved State 7.uss"), "the joiner's slot 7");
    const QByteArray joinConfig = Join(joiner,
        road.joinerHasOther ? QStringList{QStringLiteral("Replace mine, keep a backup of it")}
                            : QStringList());
    EXPECT_TRUE(joinConfig.contains(loads)) << joinConfig.data();
    EXPECT_EQ(LocalDB::ReadAll(joiner.Fsuae(kOnline + slotFile), LocalDB::kSmallFileMost), bytes);
    // Every slot the netplay server could have FS-UAE overwrite has a backup, each once.
    QList<QByteArray> joinerKept{bytes, "the joiner's slot 7"};
    if (road.joinerHasOther)
        joinerKept << "the joiner's own";
    // In the "replacing" case this makes three backups: the host's bytes, slot 7 and the joiner's
    // replaced state. The other two cases have no replaced state and make two.
    std::sort(joinerKept.begin(), joinerKept.end());
    EXPECT_EQ(BackedUp(joiner), joinerKept);
    EXPECT_TRUE(QString::fromUtf8(LocalDB::ReadAll(StateLog::File(), LocalDB::kSmallFileMost))
                    .contains(QLatin1String("JOIN result: ready")));
    // The joiner's folder is local to this test and is removed before the fixture's destructor
    // runs, so the window using it has to close here.
    shell.window.reset();
}

// "online" raises no question on either side, "replacing" raises the joiner's, and "alone" raises
// the host's while also covering the copy from slot 3 saved alone.
INSTANTIATE_TEST_SUITE_P(Roads, StatesEndToEnd,
    testing::Values(
        Road{"online", 2, false, false}, Road{"replacing", 2, true, false}, Road{"alone", 103, false, true}),
    [](const testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// Covers two points of refusal: an empty state stops before any request, while a state missing
// from the server's reply is noticed only after the uploads and the game's creation. In both cases
// FS-UAE must not start.
TEST_F(StatesWindow, AStateTheServerDidNotTakeOrAnEmptyOneStartsNothing)
{
    const auto requests = [&](const QString& path) {
        int count = 0;
        for (const StandInRequest& request : shell.standIn.Requests())
            count += request.path == path;
        return count;
    };
    fsuae.WriteFsuae(kOnline + QStringLiteral("Saved State 2.uss"), kState);
    // No bytes at all, yet the menu still offers the slot; it is the reading at hosting time that
    // fails.
    fsuae.WriteFsuae(kOnline + QStringLiteral("Saved State 4.uss"), QByteArray());
    // Port 0 lets the system pick a free port. The probe is closed again so that the netplay
    // server started here later can listen on that number.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QByteArray port = QByteArray::number(probe.serverPort());
    probe.close();
    ASSERT_NO_FATAL_FAILURE(Open("localhost_port=" + port + "\n"));
    ASSERT_NO_FATAL_FAILURE(PickGame());
    ASSERT_NO_FATAL_FAILURE(ChooseState(4));
    Press();
    EXPECT_EQ(Status(), QStringLiteral("Saved State 4 could not be read."));
    EXPECT_EQ(requests(QStringLiteral("/api/states.php")) + requests(QStringLiteral("/s1/stateupload.php"))
            + requests(QStringLiteral("/s1/send.php")),
        0);

    Control(QStringLiteral("states"), {{"leave_out", true}});
    ASSERT_NO_FATAL_FAILURE(ChooseState(2));
    Press();
    EXPECT_EQ(Status(), QStringLiteral("The game server did not add Saved State 2 to the game."));
    EXPECT_EQ(requests(QStringLiteral("/api/states.php")), 1);
    EXPECT_EQ(requests(QStringLiteral("/s1/stateupload.php")), 1);
    EXPECT_EQ(requests(QStringLiteral("/s1/send.php")), 1);

    // Hosted here, the netplay server started for the game ends with the stop.
    C().Ui().HostServerMenu->setCurrentIndex(1);
    ASSERT_TRUE(C().Servers().HostHere());
    ASSERT_NO_FATAL_FAILURE(ChooseState(2));
    Press();
    EXPECT_EQ(Status(), QStringLiteral("The game server did not add Saved State 2 to the game."));
    EXPECT_EQ(requests(QStringLiteral("/s1/send.php")), 2);
    // No netplay server is left from the failed hosting, though one had been started for it.
    EXPECT_EQ(FSUAE::LocalHostShell().id, 0);
    Control(QStringLiteral("states"), nlohmann::json::object());
    EXPECT_TRUE(Launched(fsuae).isEmpty());
    EXPECT_TRUE(C().Servers().LastHostPort().isEmpty());
    const QString log = QString::fromUtf8(LocalDB::ReadAll(StateLog::File(), LocalDB::kSmallFileMost));
    EXPECT_TRUE(
        log.contains(QLatin1String("HOST game created (200): load_state=(missing), SaveStateFile=(missing)")))
        << qPrintable(log);
}

// The state goes to two places, and hosting needs just one of them to accept it. Both refusals are
// shown in the status line as "(500 / 500)", and no game is created; with only the service
// refusing, the game starts and the log records both results.
TEST_F(StatesWindow, OneUploadThatCountsIsEnoughAndNoneStopsTheHosting)
{
    StandInRule refusing;
    refusing.status = 500;
    fsuae.WriteFsuae(kOnline + QStringLiteral("Saved State 2.uss"), kState);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/api/states.php"), refusing));
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/s1/stateupload.php"), refusing));
    ASSERT_NO_FATAL_FAILURE(PickGame());
    ASSERT_NO_FATAL_FAILURE(ChooseState(2));
    Press();
    EXPECT_EQ(Status(), QStringLiteral("The saved state could not be sent (500 / 500)."));
    EXPECT_TRUE(Control(QStringLiteral("gameserver"), {{"op", "state"}}).empty());

    shell.standIn.ClearRules();
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/api/states.php"), refusing));
    // Fixes the parts of the sent name that vary. The name is the game, the date and time, the
    // slot and the random number as eight hex digits: 0x0A1B2C3D becomes "_2_0a1b2c3d.uss". In the
    // request below, blanks, brackets and colons are percent-encoded.
    SavedStates::times.now = [] { return QDateTime(QDate(2024, 5, 1), QTime(20, 15, 3)); };
    SavedStates::times.random = [] { return quint32(0x0A1B2C3D); };
    // Slot 2 is still chosen from the first attempt, so the button alone tries again.
    Press();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Launched(fsuae).isEmpty(); })) << qPrintable(Status());
    const std::string request = Control(QStringLiteral("gameserver"), {{"op", "state"}})[0]["request"];
    EXPECT_NE(request.find("&savestate=2&savestatefile=Alien%20Breed%20%28WHD%292024-05-01%2020%3A15%3A03_2_"
                           "0a1b2c3d.uss"),
        std::string::npos)
        << request;
    const QString log = QString::fromUtf8(LocalDB::ReadAll(StateLog::File(), LocalDB::kSmallFileMost));
    EXPECT_TRUE(log.contains(QStringLiteral("HOST Pelloquin Online: 500 "))) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral("stateupload.php: 200 The file Alien Breed (WHD)")))
        << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral(" (%1 bytes), sent as Alien Breed (WHD)").arg(kState.size())))
        << qPrintable(log);
}

// The host's state names the host's floppy by its path here and carries FS-UAE's configuration and log
// after its end: it leaves with the floppy's name alone and nothing after the end, and the joiner's
// check puts its own floppy there. A state the host's check refuses is never sent.
TEST_F(StatesWindow, TheHostsStateLeavesWithNoPathOfTheHostsComputer)
{
    using namespace StateBuilder;
    const QByteArray game = "[fs-uae]\namiga_model = A500\nfloppy_drive_0 = Game.adf\n";
    fsuae.WriteFsuae(QStringLiteral("Floppies/Game.adf"), "disk");
    const QByteArray hostPath = QFile::encodeName(fsuae.Fsuae(QStringLiteral("Floppies/Game.adf")));
    // The part that should survive sending: 512 << 10 is 524288 bytes of memory, a size the check
    // accepts for this A500, and a floppy named by its full path on the host.
    const QByteArray kept = State({PlainChunk("CPU ", CpuData(68000)),
        PackedChunk("CRAM", QByteArray(512 << 10, 'c')), PlainChunk("DSK0", Floppy(hostPath))});
    // The earlier part already closes with its own end, so the two chunks added here lie behind
    // it. Both hold the host's path, so leaving either in would show in the sent bytes.
    const QByteArray state
        = kept + PackedChunk("CONF", "floppy0=" + hostPath) + PlainChunk("LOG ", hostPath) + End();
    fsuae.WriteFsuae(kOnline + QStringLiteral("Saved State 2.uss"), state);
    // Here the memory chunk is 1 << 20, or 1048576 bytes, which is what gets this state refused.
    fsuae.WriteFsuae(kOnline + QStringLiteral("Saved State 3.uss"),
        State({PlainChunk("FRAM", QByteArray(1 << 20, 'f')), PlainChunk("DSK0", Floppy(hostPath))}));
    ASSERT_NO_FATAL_FAILURE(Open());
    // Open has just stored a configuration without a floppy under this same name, so this one has
    // to replace it afterwards, and before the game is picked.
    shell.standIn.Put("configs/single-player/" + kGame + ".fs-uae", game);
    ASSERT_NO_FATAL_FAILURE(PickGame());
    ASSERT_NO_FATAL_FAILURE(ChooseState(3));
    Press();
    EXPECT_EQ(Status(),
        QStringLiteral(
            "Saved State 3 was not sent: it holds memory of a size this game's Amiga does not have."));
    EXPECT_EQ(Control(QStringLiteral("states"), nlohmann::json::object())["servers"].size(), 0u);

    Host(2);
    const nlohmann::json servers = Control(QStringLiteral("states"), nlohmann::json::object())["servers"];
    ASSERT_EQ(servers.size(), 1u) << servers.dump();
    // The key is the server's path followed by the file's name, so cutting off "/s1/" leaves the
    // name to fetch. It holds blanks and colons and needs encoding for the address.
    const QString name = QString::fromStdString(servers.begin().key()).mid(QStringLiteral("/s1/").size());
    int status = 0;
    const QByteArray sent = Net::Fetch(shell.standIn.Base() + QStringLiteral("/s1/save-states/")
            + QString::fromLatin1(QUrl::toPercentEncoding(name)),
        status);
    ASSERT_EQ(status, 200);
    EXPECT_FALSE(sent.contains(QFile::encodeName(fsuae.Fsuae()))) << sent.toHex().constData();
    EXPECT_TRUE(sent.endsWith(End()));
    EXPECT_EQ(DataOf(sent, "DSK0"), Floppy("Game.adf"));
    // Compares every byte: apart from the floppy's name nothing before the end may change, and
    // nothing may follow it.
    EXPECT_EQ(sent, WithChunk(kept, PlainChunk("DSK0", Floppy("Game.adf"))));
    // The cleaning applies to the sent copy; the host's own slot keeps its paths and the chunks
    // after the end.
    EXPECT_EQ(
        LocalDB::ReadAll(fsuae.Fsuae(kOnline + QStringLiteral("Saved State 2.uss")), LocalDB::kSmallFileMost),
        state);
    // The log gives the bytes read, not those sent.
    ASSERT_NE(sent.size(), state.size());
    const QString log = QString::fromUtf8(LocalDB::ReadAll(StateLog::File(), LocalDB::kSmallFileMost));
    EXPECT_TRUE(log.contains(QStringLiteral(" (%1 bytes), sent as ").arg(state.size()))) << qPrintable(log);

    FsuaeFolder joiner;
    // The joiner needs this floppy in its own folder, as the path put into the received state is
    // the one found here.
    joiner.WriteFsuae(QStringLiteral("Floppies/Game.adf"), "disk");
    Join(joiner);
    const QByteArray joined = LocalDB::ReadAll(
        joiner.Fsuae(kOnline + QStringLiteral("Saved State 2.uss")), LocalDB::kSmallFileMost);
    EXPECT_EQ(
        DataOf(joined, "DSK0"), Floppy(QFile::encodeName(joiner.Fsuae(QStringLiteral("Floppies/Game.adf")))));
    EXPECT_EQ(DataOf(joined, "CRAM"), QByteArray(512 << 10, 'c'));
    shell.window.reset();
}

TEST_F(StatesWindow, TheGameMenuDeletesTheSavedDiskChanges)
{
    fsuae.WriteFsuae(kAlone + QStringLiteral("Disk1.sdf"), "disk");
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(PickGame());
    C().SetMode(Page::Play);
    ASSERT_TRUE(C().CurrentGame());
    QMenu menu;
    // The menu is filled but never shown: its labels are checked, and the action is then run
    // directly by its key.
    C().Results().GameMenu(menu, C().CurrentGame());
    QStringList labels;
    for (const QAction* action : menu.actions())
        labels << action->text();
    ASSERT_TRUE(labels.contains(QStringLiteral("Delete the saved disk changes (.sdf)...")))
        << qPrintable(labels.join(", "));
    PressAnswers pressing({QStringLiteral("Delete")});
    C().Results().GameMenuPicked(QStringLiteral("deletesdf"));
    EXPECT_TRUE(pressing.captions.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(fsuae.Fsuae(kAlone + QStringLiteral("Disk1.sdf"))));
    EXPECT_EQ(Status(),
        QStringLiteral("The saved disk changes of ") + C().ShowName(kGame) + QStringLiteral(" are deleted."));
    EXPECT_EQ(C().Ui().StateMenu->itemText(0), QStringLiteral("Beginning (no saved state)"));
}

TEST_F(StatesWindow, TheHostsStatusLineFollowsWhoJoins)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Alerts are counted from here, so that any raised while the window started do not matter.
    const int alerts = C().Shell().Alerts();
    Host(0);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Status().contains(QLatin1String(" of 2 joined (")); }))
        << qPrintable(Status());
    EXPECT_TRUE(Status().startsWith(
        QStringLiteral("Hosting ") + C().ShowName(kGame) + QStringLiteral(" on One: 1 of 2 joined (")))
        << qPrintable(Status());
    EXPECT_EQ(C().Shell().Alerts(), alerts + 1);
    const std::string port = C().Servers().LastHostPort().toStdString();
    Control(
        QStringLiteral("gameserver"), {{"op", "take"}, {"base", "/s1/"}, {"port", port}, {"seat", "2XYZ"}});
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        return Status().startsWith(QLatin1String("Everyone has joined"));
    })) << qPrintable(Status());
    EXPECT_TRUE(Status().endsWith(QLatin1String(").")));
    EXPECT_TRUE(Status().contains(QLatin1String("XYZ"))) << qPrintable(Status());
    EXPECT_EQ(C().Shell().Alerts(), alerts + 2);
    EXPECT_FALSE(C().Servers().Watch().Active());

    // A game that leaves the listing after it was shown; a reply without a port starts no watch.
    const std::string other = Control(QStringLiteral("gameserver"),
        {{"op", "add"}, {"base", "/s1/"}, {"name", "Other"}, {"players", 3},
            {"taken", nlohmann::json::array({"1ABC"})}})
                                  .back()["port"];
    HostWatch& watch = C().Servers().Watch();
    const QString base = shell.standIn.Url(QStringLiteral("/s1/"));
    watch.Start(base, QStringLiteral("One"), QStringLiteral("netplay_port = 0\n"), QStringLiteral("Other"));
    EXPECT_FALSE(watch.Active());
    // The line with port 1 must not be the one used, and the blanks around the real key and its
    // number must not matter; otherwise the watch would look for a game that is not listed.
    watch.Start(base, QStringLiteral("One"),
        QStringLiteral("NETPLAY_PORT = 1\n netplay_port= %1 \n").arg(QString::fromStdString(other)),
        QStringLiteral("Other"));
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        return Status().startsWith(QLatin1String("Hosting Other on One: 1 of 3"));
    })) << qPrintable(Status());
    Control(QStringLiteral("gameserver"), {{"op", "remove"}, {"base", "/s1/"}, {"port", other}});
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !watch.Active(); })) << qPrintable(Status());
    EXPECT_EQ(Status(), QStringLiteral("Your game Other is no longer waiting for players."));
    // Showing this game and then losing it add one alert between them.
    EXPECT_EQ(C().Shell().Alerts(), alerts + 3);
}

// The game page on the Host page with "Start from" open, saved where a person can look at it:
// <build folder>/artefacts/start-from-menu.png.
TEST_F(StatesWindow, StartFromMenuScreenshot)
{
    // Neither file holds a real state; listing them in the menu does not depend on that.
    fsuae.WriteFsuae(kOnline + QStringLiteral("Saved State 2.uss"), "online");
    fsuae.WriteFsuae(kAlone + QStringLiteral("Saved State 1.uss"), "alone");
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(PickGame());
    QComboBox& menu = *C().Ui().StateMenu;
    ASSERT_EQ(menu.count(), 4);
    EXPECT_TRUE(menu.itemText(1).startsWith(QLatin1String("Online save 2:  ")));
    EXPECT_TRUE(menu.itemText(2).startsWith(QLatin1String("Saved alone 1:  ")));
    menu.showPopup();
    // The popup is a window of its own, so rendering the main window leaves it out. It is grabbed
    // separately and drawn over the picture at the menu's position.
    QWidget* popup = menu.view()->window();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return popup->isVisible(); }));
    QTest::qWait(100);
    QImage shot(C().Shell().Win()->size(), QImage::Format_RGB32);
    QPainter painter(&shot);
    C().Shell().Win()->render(&painter);
    // The popup opens over the menu, its chosen row on the menu's place.
    painter.drawPixmap(menu.mapTo(C().Shell().Win(), QPoint(0, 0)), popup->grab());
    // The painter has to let go of the image before it is saved.
    painter.end();
    const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
    QDir().mkpath(folder);
    ASSERT_TRUE(shot.save(folder + QStringLiteral("/start-from-menu.png")));
    menu.hidePopup();
}

} // namespace states_driven_test
