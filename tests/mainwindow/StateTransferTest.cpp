// Saved states brought onto this computer from the stand-in: the addresses tried in order, an equal
// file left alone, each answer of the question, failing backups and writes, states too large, replies
// cut short or stating a huge length, a slow download with the window's thread free and the bound on
// the whole download, a full disk, the joiner's host state with hostile stored names and the "Join
// anyway" question, the shared states, states read against the game's media (a refused one said and
// never written, one from another computer written with this computer's paths and found equal again,
// any state refused for a game whose hard drive maps UAE's boot ROM),
// and the questions' texts shown whole.

#include "core/LocalDB.h"
#include "core/Net.h"
#include "core/NetTimings.h"
#include "fsuae/BootRom.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/ServerConfig.h"
#include "fsuae/StateMedia.h"
#include "mainwindow/states/SavedStates.h"
#include "mainwindow/states/StateLog.h"
#include "support/FileSizeLimit.h"
#include "support/FsuaeFolder.h"
#include "support/ScreenCases.h"
#include "support/SpecialFiles.h"
#include "support/StandIn.h"
#include "support/StateBuilder.h"
#include "support/TextFitCheck.h"
#include "support/XDisplay.h"

#include "StatesFakeHost.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace state_transfer_test {

// A web server of the test's own, on a thread of its own so that curl reaches it too: it reads each
// request, gives the connection to the answer, and closes it.
class RawServer {
public:
    // Answers every request with these raw bytes, whatever length the bytes state.
    explicit RawServer(const QByteArray& reply)
        : RawServer([reply](int client) { SendRaw(client, reply); })
    {
    }
    explicit RawServer(std::function<void(int client)> answer)
        : answer(std::move(answer))
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 8) != 0
            || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port = ntohs(address.sin_port);
        serving = std::thread([this] { Serve(); });
    }
    ~RawServer()
    {
        shutdown(listener, SHUT_RDWR);
        if (serving.joinable())
            serving.join();
        close(listener);
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/state.uss").arg(port); }

    // False once the client is gone.
    static bool SendRaw(int client, const QByteArray& bytes)
    {
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t put
                = send(client, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (put <= 0)
                return false;
            sent += put;
        }
        return true;
    }

private:
    void Serve() const
    {
        for (;;) {
            const int client = accept(listener, nullptr, nullptr);
            if (client < 0)
                return;
            QByteArray request;
            char bytes[4096];
            ssize_t got = 0;
            while (!request.contains("\r\n\r\n") && (got = recv(client, bytes, sizeof bytes, 0)) > 0)
                request.append(bytes, got);
            answer(client);
            close(client);
        }
    }

    std::function<void(int)> answer;
    int listener = -1;
    int port = 0;
    std::thread serving;
};

// A slow server: it states the length of a whole state, then sends it one byte every few milliseconds
// until the test lets it send the rest at once.
class TrickleServer {
public:
    ~TrickleServer() { Release(); }

    static QByteArray State()
    {
        return StateBuilder::State({StateBuilder::PlainChunk("CYCS", QByteArray(4096, 's'))});
    }

    void Release()
    {
        const std::lock_guard<std::mutex> hold(mutex);
        released = true;
        wake.notify_all();
    }
    // A connection came and its state is on its way.
    bool Trickling() const { return trickling; }
    int Connections() const { return connections; }
    QString Url() const { return server.Url(); }

private:
    void Trickle(int client)
    {
        ++connections;
        const QByteArray state = State();
        if (!RawServer::SendRaw(client,
                "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(state.size()) + "\r\n\r\n"))
            return;
        trickling = true;
        qsizetype sent = 0;
        std::unique_lock<std::mutex> hold(mutex);
        while (!released && sent < state.size() - 1) {
            if (!RawServer::SendRaw(client, state.mid(sent, 1)))
                return;
            ++sent;
            wake.wait_for(hold, std::chrono::milliseconds(10), [this] { return released; });
        }
        RawServer::SendRaw(client, state.mid(sent));
    }

    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
    std::atomic<bool> trickling = false;
    std::atomic<int> connections = 0;
    RawServer server{[this](int client) { Trickle(client); }};
};

class StateTransfer : public testing::Test {
protected:
    StateTransfer()
    {
        standIn.PointProgramAtIt();
        host.shell.SetCurrentPage(Page::Join);
        file = states.StateFileToWrite(QStringLiteral("Game"), 2);
    }

    ~StateTransfer() override { SavedStates::times = SavedStates::Times{}; }

    QString Url(const QString& path) const { return standIn.Url(path); }

    // A state as a server gives it, and as the slot then holds it: read against the game's media.
    static QByteArray Served(const QByteArray& tag)
    {
        return StateBuilder::State({StateBuilder::PlainChunk("CYCS", "tag " + tag)});
    }
    QByteArray Kept(const QByteArray& served) const { return FSUAE::CheckNetworkState(served, media).data; }

    // The address answers with that status and body.
    void Answer(const QString& path, int status, const QByteArray& body) const
    {
        StandInRule rule;
        rule.status = status;
        rule.body = body;
        ASSERT_TRUE(standIn.SetRule(path, rule));
    }

    QStringList Backups() const
    {
        return QDir(QFileInfo(file).path() + QStringLiteral("/Backups")).entryList(QDir::Files);
    }

    // The host's state fetched for the join; the configuration the start is then given goes to `started`.
    bool Join(const NetSession& session, QString config, bool bootRom)
    {
        const bool joined = states.FetchSessionState(session, config, bootRom);
        started = config;
        return joined;
    }

    SavedStates::Outcome Receive(const QStringList& paths, bool joining = true)
    {
        QStringList addresses;
        for (const QString& path : paths)
            addresses << Url(path);
        return states.ReceiveStateFrom(addresses, file, 2, QStringLiteral("The host"), joining, media, from);
    }

    FsuaeFolder fsuae;
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    StatesFakeHost host;
    PageControls ui;
    SavedStates states{ui, host};
    QString file;
    FSUAE::StateMedia media;
    const QString from = QStringLiteral("HostTag");
    QString started;
};

TEST_F(StateTransfer, AddressesAreTriedInOrderUntilOneGivesBytes)
{
    ASSERT_EQ(file, fsuae.Fsuae(QStringLiteral("Save States/np_Game/Saved State 2.uss")));
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/refuses"), 500, "state"));
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/empty"), 200, QByteArray()));
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/gives"), 200, Served("the state")));
    EXPECT_EQ(Receive({QStringLiteral("/refuses"), QStringLiteral("/empty"), QStringLiteral("/gives"),
                  QStringLiteral("/never")}),
        SavedStates::Ready);
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), Kept(Served("the state")));
    EXPECT_EQ(StateLogLines(),
        QStringList(
            {QStringLiteral("GET ") + Url(QStringLiteral("/refuses")) + QStringLiteral(" -> 500, 5 bytes"),
                QStringLiteral("GET ") + Url(QStringLiteral("/empty")) + QStringLiteral(" -> 200, 0 bytes"),
                QStringLiteral("GET ") + Url(QStringLiteral("/gives"))
                    + QStringLiteral(" -> 200, %1 bytes").arg(Served("the state").size())}));
    EXPECT_EQ(host.shell.StatusText(), QStringLiteral("Downloading Saved State 2..."));
    EXPECT_TRUE(Backups().isEmpty());

    // The same bytes again: nothing asked, nothing written.
    const QDateTime written = QFileInfo(file).lastModified();
    EXPECT_EQ(Receive({QStringLiteral("/gives")}), SavedStates::Ready);
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
    EXPECT_TRUE(Backups().isEmpty());

    EXPECT_EQ(Receive({QStringLiteral("/refuses"), QStringLiteral("/empty")}), SavedStates::Failed);
    EXPECT_EQ(host.shell.StatusText(), QStringLiteral("Saved State 2 could not be downloaded (200)."));
    EXPECT_EQ(Receive({}), SavedStates::Failed);
    EXPECT_EQ(host.shell.StatusText(),
        QStringLiteral("Saved State 2 could not be downloaded (no answer from the server)."));
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), Kept(Served("the state")));

    EXPECT_EQ(states.ReceiveStateFrom(
                  {Url(QStringLiteral("/gives"))}, QString(), 4, QStringLiteral("x"), true, media, from),
        SavedStates::Failed);
    EXPECT_EQ(host.shell.StatusText(),
        QStringLiteral("Saved State 4 has no folder to go to (FS-UAE/Save States)."));
}

TEST_F(StateTransfer, AStateLargerThanAStateMayBeCountsAsNone)
{
    SavedStates::times.mostState = Served("12345678").size();
    ASSERT_LT(SavedStates::times.mostState, Served("123456789abc").size());
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/big"), 200, Served("123456789abc")));
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/small"), 200, Served("12345678")));
    EXPECT_EQ(Receive({QStringLiteral("/big")}), SavedStates::Failed);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(Receive({QStringLiteral("/small")}), SavedStates::Ready);
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), Kept(Served("12345678")));
}

// A slow download leaves the window's thread free: its timers keep ticking while the state trickles
// in, and the server sends the rest only after many ticks; then the state arrives whole.
TEST_F(StateTransfer, ASlowDownloadLeavesTheWindowsThreadFree)
{
    constexpr int kTicks = 50;
    TrickleServer server;
    QElapsedTimer clock;
    QList<qint64> ticks; // while the state trickled in
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!server.Trickling())
            return;
        ticks << clock.elapsed();
        if (ticks.size() == kTicks)
            server.Release();
    });
    tick.start(5);
    clock.start();
    const SavedStates::Outcome outcome
        = states.ReceiveStateFrom({server.Url()}, file, 2, QStringLiteral("The host"), true, media, from);
    const qint64 took = clock.elapsed();
    tick.stop();
    EXPECT_EQ(outcome, SavedStates::Ready);
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), Kept(TrickleServer::State()));
    ASSERT_GE(ticks.size(), kTicks);
    qint64 largestGap = took - ticks.last();
    for (qsizetype i = 1; i < ticks.size(); ++i)
        largestGap = std::max(largestGap, ticks[i] - ticks[i - 1]);
    EXPECT_LT(largestGap, took / 2) << "download " << took << " ms";
}

// Two addresses that never finish: the bound on the whole download ends it, and the second is not
// asked. The bound leaves a busy machine time to start the request and take its first bytes.
TEST_F(StateTransfer, TheWholeDownloadEndsAtItsBound)
{
    SavedStates::times.downloadMs = 2000;
    TrickleServer first;
    TrickleServer second;
    EXPECT_EQ(states.ReceiveStateFrom(
                  {first.Url(), second.Url()}, file, 2, QStringLiteral("The host"), true, media, from),
        SavedStates::Failed);
    EXPECT_EQ(host.shell.StatusText(),
        QStringLiteral("Saved State 2 could not be downloaded (too slow: cut after 2 s)."));
    EXPECT_EQ(StateLogLines(),
        QStringList{QStringLiteral("GET ") + first.Url() + QStringLiteral(" -> 0, 0 bytes")});
    EXPECT_EQ(second.Connections(), 0);
    EXPECT_FALSE(QFileInfo::exists(file));
}

// Each way a server can fail to give a state is told as what it was: a server that is not there or
// says nothing gave no answer, a reply that stops short was cut off, one that comes slower than the
// request's time limit was too slow, and one larger than a state may be is said to be so. Only the
// rows that end at the time limit shorten it: the others end by what the server does, however long a
// busy machine takes to get there.
TEST_F(StateTransfer, TheStatusSaysWhyNoStateCame)
{
    const auto restore = qScopeGuard([] { Net::Timing() = Net::Timings{}; });
    constexpr int kShortened = 100; // the 15 s of a request last 1.5 s
    constexpr int kWhole = Net::Timings{}.msPerSecond;
    int closedPort = 0;
    {
        const RawServer probe(QByteArray{});
        closedPort = QUrl(probe.Url()).port();
    }
    const RawServer cut("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(500, 'h'));
    const RawServer cutChunks(
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1f4\r\n" + QByteArray(500, 'h') + "\r\n");
    const RawServer huge("HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n" + QByteArray(500, 'h'));
    const RawServer silent([](int client) {
        char byte = 0;
        while (recv(client, &byte, 1, 0) > 0) { }
    });
    TrickleServer slow;
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/nine"), 200, "123456789"));
    const struct {
        const char* what;
        QString address;
        qint64 most;
        int msPerSecond;
        QString note;
    } cases[] = {
        {"a server that is not there", QStringLiteral("http://127.0.0.1:%1/state.uss").arg(closedPort),
            StateFiles::kMostState, kWhole, QStringLiteral("no answer from the server")},
        {"a server that says nothing", silent.Url(), StateFiles::kMostState, kShortened,
            QStringLiteral("no answer from the server")},
        {"a stated length cut short", cut.Url(), StateFiles::kMostState, kWhole, QStringLiteral("cut off")},
        {"chunks closed before the last", cutChunks.Url(), StateFiles::kMostState, kWhole,
            QStringLiteral("cut off")},
        {"a server slower than the time limit", slow.Url(), StateFiles::kMostState, kShortened,
            QStringLiteral("too slow: cut after 15 s")},
        {"a huge stated length", huge.Url(), StateFiles::kMostState, kWhole,
            QStringLiteral("larger than 128 MB")},
        {"a state larger than a state may be", Url(QStringLiteral("/nine")), 8, kWhole,
            QStringLiteral("larger than 8 bytes")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Net::Timing().msPerSecond = c.msPerSecond;
        SavedStates::times.mostState = c.most;
        EXPECT_EQ(
            states.ReceiveStateFrom({c.address}, file, 2, QStringLiteral("The host"), true, media, from),
            SavedStates::Failed);
        EXPECT_EQ(host.shell.StatusText(),
            QStringLiteral("Saved State 2 could not be downloaded (") + c.note + QStringLiteral(")."));
        EXPECT_FALSE(QFileInfo::exists(file));
    }
}

// The window manager's close during a slow download, as a person closes the window (Alt+F4 through the
// window system): the download ends at once, as Cancel ends it, nothing is written, and the window
// closes once the transfer has returned. Runs in a copy on a screen of its own.
class StateTransferOnScreen : public StateTransfer { };

TEST_F(StateTransferOnScreen, TheWindowManagersCloseEndsTheDownloadAndClosesTheWindow)
{
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Saved state download"));
    window.resize(400, 300);
    host.shell.SetWin(&window);
    window.show();
    ASSERT_TRUE(ScreenCases::WaitFramed(window));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    SavedStates::times.downloadMs = 60'000;
    TrickleServer server;
    // Pressed again each time the last press has ended while the download goes on: a press the window
    // system gave before the window manager took the window's keys is lost, however long one waits.
    QProcess press;
    int presses = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (server.Trickling() && press.state() == QProcess::NotRunning) {
            EXPECT_EQ(press.exitCode(), 0) << press.readAllStandardError().toStdString();
            ++presses;
            press.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
        }
    });
    closer.start(20);
    QElapsedTimer clock;
    clock.start();
    const SavedStates::Outcome outcome
        = states.ReceiveStateFrom({server.Url()}, file, 2, QStringLiteral("The host"), true, media, from);
    const qint64 took = clock.elapsed();
    closer.stop();
    EXPECT_GT(presses, 0);
    EXPECT_EQ(outcome, SavedStates::Cancelled);
    EXPECT_LT(took, 30'000);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(window.isVisible()) << "closed inside the transfer";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 20'000));
    press.waitForFinished();
    EXPECT_EQ(press.error(), QProcess::UnknownError) << "xdotool: " << press.errorString().toStdString();
    EXPECT_EQ(press.exitCode(), 0) << press.readAllStandardError().toStdString();
}

TEST(StateTransferScreen, TheWindowManagersCloseEndsADownloadUnderAWindowManager)
{
    XDisplay display("1024x768x24");
    ASSERT_TRUE(display.Started());
    ASSERT_TRUE(display.StartWindowManager());
    const ScreenCases::Run run = ScreenCases::OnScreen(display, QStringLiteral("StateTransferOnScreen.*"));
    EXPECT_TRUE(run.Passed()) << run.output.toStdString();
}

struct AnswerCase {
    QString caption;
    bool joining;
    SavedStates::Outcome outcome;
    QByteArray content; // the file afterwards
    int backups;
    bool opened;
    QString status;
};

TEST_F(StateTransfer, EachAnswerOfTheQuestion)
{
    const QString downloading = QStringLiteral("Downloading Saved State 2...");
    const QList<AnswerCase> cases = {
        {QStringLiteral("Replace mine, keep a backup of it"), true, SavedStates::Ready,
            Kept(Served("theirs")), 1, false, downloading},
        {QStringLiteral("Replace mine"), true, SavedStates::Ready, Kept(Served("theirs")), 0, false,
            downloading},
        {QStringLiteral("Join without replacing it (the game will probably go out of sync)"), true,
            SavedStates::Ready, "mine", 0, false, QStringLiteral("Starting from your own Saved State 2.")},
        {QStringLiteral("Start without replacing it"), false, SavedStates::Ready, "mine", 0, false,
            QStringLiteral("Starting from your own Saved State 2.")},
        {QStringLiteral("Cancel, and open my saved states folder"), true, SavedStates::Cancelled, "mine", 0,
            true, QStringLiteral("Cancelled. Your saved states folder is open.")},
        {QStringLiteral("(close box)"), false, SavedStates::Cancelled, "mine", 0, true,
            QStringLiteral("Cancelled. Your saved states folder is open.")},
    };
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/theirs"), 200, Served("theirs")));
    for (const AnswerCase& c : cases) {
        ASSERT_TRUE(LocalDB::WriteAll(file, "mine"));
        QDir(QFileInfo(file).path() + QStringLiteral("/Backups")).removeRecursively();
        host.opened.clear();
        PressAnswers answers({c.caption});
        EXPECT_EQ(Receive({QStringLiteral("/theirs")}, c.joining), c.outcome) << qPrintable(c.caption);
        EXPECT_TRUE(answers.captions.isEmpty()) << qPrintable(c.caption);
        ASSERT_EQ(answers.headings.size(), 1);
        EXPECT_TRUE(answers.headings[0].startsWith(QStringLiteral(
            "The host starts from Saved State 2, and you already have a different Saved State 2")))
            << qPrintable(answers.headings[0]);
        EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), c.content) << qPrintable(c.caption);
        EXPECT_EQ(Backups().size(), c.backups) << qPrintable(c.caption);
        EXPECT_EQ(host.opened, c.opened ? QStringList{QFileInfo(file).absolutePath()} : QStringList())
            << qPrintable(c.caption);
        EXPECT_EQ(host.shell.StatusText(), c.status) << qPrintable(c.caption);
    }
}

TEST_F(StateTransfer, AFailedBackupLeavesTheStateAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/theirs"), 200, Served("theirs")));
    ASSERT_TRUE(LocalDB::WriteAll(file, "mine"));
    // A file where the Backups folder would go.
    ASSERT_TRUE(LocalDB::WriteAll(QFileInfo(file).path() + QStringLiteral("/Backups"), "in the way"));
    {
        PressAnswers answers({QStringLiteral("Replace mine, keep a backup of it")});
        EXPECT_EQ(Receive({QStringLiteral("/theirs")}), SavedStates::Cancelled);
    }
    EXPECT_EQ(host.told,
        QStringList{QStringLiteral("Your Saved State 2 could not be backed up, so it was left as it is.")});
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), "mine");

    // Unattended: nothing is asked, and the state stays when its backup fails.
    states.SetUnattendedJoin(true);
    EXPECT_EQ(Receive({QStringLiteral("/theirs")}), SavedStates::Failed);
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), "mine");
    EXPECT_TRUE(StateLogLines().last().contains(QLatin1String("its backup could not be made")))
        << qPrintable(StateLogLines().last());
    ASSERT_TRUE(QFile::remove(QFileInfo(file).path() + QStringLiteral("/Backups")));
    EXPECT_EQ(Receive({QStringLiteral("/theirs")}), SavedStates::Ready);
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), Kept(Served("theirs")));
    EXPECT_EQ(Backups().size(), 1);
    EXPECT_EQ(host.told.size(), 1);
}

TEST_F(StateTransfer, AFailedWriteLeavesTheOldFileWhole)
{
    const QByteArray large = Served(QByteArray(64 << 10, 'L'));
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/large"), 200, large));
    ASSERT_TRUE(LocalDB::WriteAll(file, "mine"));
    states.SetUnattendedJoin(true);
    SavedStates::Outcome outcome = SavedStates::Ready;
    {
        const FileSizeLimitScope fullDisk(4096);
        outcome = Receive({QStringLiteral("/large")});
    }
    EXPECT_EQ(outcome, SavedStates::Unsaved);
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), "mine");
    EXPECT_TRUE(host.shell.StatusText().startsWith(QLatin1String("Saved State 2 could not be saved (")));
    EXPECT_EQ(Backups().size(), 1);
}

// An own state far larger than any the download takes is not the host's and is not read: at a join it
// differs, and "Replace mine" puts the host's in its place; one saved alone is not used for hosting,
// and the message names it.
TEST_F(StateTransfer, AHugeOwnStateIsNotRead)
{
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/theirs"), 200, Served("theirs")));
    ASSERT_TRUE(MakeHugeFile(file, kHugeFile));
    const qint64 readBefore = BytesReadSoFar();
    {
        PressAnswers answers({QStringLiteral("Replace mine")});
        EXPECT_EQ(Receive({QStringLiteral("/theirs")}), SavedStates::Ready);
        EXPECT_EQ(answers.headings.size(), 1);
    }
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), Kept(Served("theirs")));

    ASSERT_TRUE(QDir().mkpath(fsuae.Fsuae(QStringLiteral("Save States/Game"))));
    ASSERT_TRUE(MakeHugeFile(fsuae.Fsuae(QStringLiteral("Save States/Game/Saved State 2.uss")), kHugeFile));
    {
        PressAnswers answers({QStringLiteral("Replace it")});
        EXPECT_FALSE(states.UseAloneState(QStringLiteral("Game"), 2));
    }
    EXPECT_EQ(host.told,
        QStringList{QStringLiteral("Your Saved State 2 could not be used: Saved State 2.uss was not read: it "
                                   "is larger than 128 MB.")});
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), Kept(Served("theirs")));
    EXPECT_LT(BytesReadSoFar() - readBefore, qint64(1) << 20);
}

const QString kJoinConfig = QStringLiteral("[fs-uae]\nload_state = 2\n# SaveStateFile = %1\n");

// A reply cut short of its stated length, or stating a length larger than a state may be, is no state,
// by either road of the requests: the state here stays as it was, and nothing is backed up.
TEST_F(StateTransfer, ACutOrHugeReplyLeavesTheStateAsItIs)
{
    const QByteArray half(500, 'h');
    const struct {
        const char* what;
        QByteArray reply;
    } replies[] = {
        {"a stated length cut short", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + half},
        {"a huge stated length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n" + half},
    };
    ASSERT_TRUE(LocalDB::WriteAll(file, "mine"));
    states.SetUnattendedJoin(true);
    const auto restore = qScopeGuard([] { Net::ResetForceCurlForTest(); });
    for (const bool curl : {false, true}) {
        if (curl)
            Net::StartForcingCurl();
        for (const auto& r : replies) {
            SCOPED_TRACE(r.what);
            SCOPED_TRACE(curl ? "curl" : "platform");
            const RawServer server(r.reply);
            EXPECT_EQ(states.ReceiveStateFrom(
                          {server.Url()}, file, 2, QStringLiteral("The host"), true, media, from),
                SavedStates::Failed);
            EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), "mine");
            EXPECT_TRUE(Backups().isEmpty());
        }
    }
    // The same server giving the whole state is taken.
    const QByteArray state = Served(half);
    const RawServer whole(
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(state.size()) + "\r\n\r\n" + state);
    EXPECT_EQ(states.ReceiveStateFrom({whole.Url()}, file, 2, QStringLiteral("The host"), true, media, from),
        SavedStates::Ready);
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), Kept(state));
}

// A chunked reply whose connection closes after a whole chunk but before the closing empty chunk is cut
// short: never taken, run after run, while the same reply with its closing chunk is, unless it is larger
// than a state may be. Without a curl program the whole reply still arrives.
TEST_F(StateTransfer, AChunkedReplyClosedBeforeItsLastChunkIsNeverTaken)
{
    const QByteArray state = Served(QByteArray(500, 'h'));
    const QByteArray head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
        + QByteArray::number(state.size(), 16) + "\r\n" + state + "\r\n";
    const RawServer cut(head);
    const RawServer whole(head + "0\r\n\r\n");
    ASSERT_TRUE(LocalDB::WriteAll(file, "mine"));
    states.SetUnattendedJoin(true);
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(
            states.ReceiveStateFrom({cut.Url()}, file, 2, QStringLiteral("The host"), true, media, from),
            SavedStates::Failed);
        ASSERT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), "mine");
    }
    EXPECT_TRUE(Backups().isEmpty());

    SavedStates::times.mostState = state.size() - 1;
    EXPECT_EQ(states.ReceiveStateFrom({whole.Url()}, file, 2, QStringLiteral("The host"), true, media, from),
        SavedStates::Failed);
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), "mine");
    SavedStates::times.mostState = state.size();
    EXPECT_EQ(states.ReceiveStateFrom({whole.Url()}, file, 2, QStringLiteral("The host"), true, media, from),
        SavedStates::Ready);
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), Kept(state));

    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", QFile::encodeName(QFileInfo(file).absolutePath()));
    ASSERT_TRUE(LocalDB::WriteAll(file, "mine"));
    EXPECT_EQ(states.ReceiveStateFrom({whole.Url()}, file, 2, QStringLiteral("The host"), true, media, from),
        SavedStates::Ready);
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), Kept(state));
}

// A full disk, in each way the state would be replaced: the state here stays whole, and the person is
// told that it could not be saved and why, not that the download failed.
TEST_F(StateTransfer, AFullDiskKeepsTheStateAndSaysSo)
{
    const QByteArray large = Served(QByteArray(64 << 10, 'L'));
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/large"), 200, large));
    const QString said
        = QStringLiteral("Saved State 2 could not be saved (it could not be written whole; is the "
                         "disk full?); the one you had stays as it was.");
    const struct {
        const char* answer; // none: unattended
        int backups;
    } cases[] = {{nullptr, 1}, {"Replace mine", 0}, {"Replace mine, keep a backup of it", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "unattended");
        ASSERT_TRUE(LocalDB::WriteAll(file, "mine"));
        QDir(QFileInfo(file).path() + QStringLiteral("/Backups")).removeRecursively();
        states.SetUnattendedJoin(!c.answer);
        PressAnswers answers(c.answer ? QStringList{QString::fromUtf8(c.answer)} : QStringList());
        SavedStates::Outcome outcome = SavedStates::Ready;
        {
            const FileSizeLimitScope fullDisk(4096);
            outcome = Receive({QStringLiteral("/large")});
        }
        EXPECT_EQ(outcome, SavedStates::Unsaved);
        EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), "mine");
        EXPECT_EQ(Backups().size(), c.backups);
        EXPECT_EQ(host.shell.StatusText(), said);
    }
    states.SetUnattendedJoin(false);

    // Joining: the question says what failed.
    NetSession session;
    session.GameName = QStringLiteral("Game");
    session.ServerUrl = Url(QStringLiteral("/s1/"));
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/s1/save-states/big.uss"), 200, large));
    {
        PressAnswers answers({QStringLiteral("Replace mine"), QStringLiteral("Join anyway")});
        bool joined = false;
        {
            const FileSizeLimitScope fullDisk(4096);
            joined = Join(session, kJoinConfig.arg(QStringLiteral("big.uss")), false);
        }
        EXPECT_TRUE(joined);
        EXPECT_EQ(answers.headings.value(1),
            QStringLiteral("The host's saved state could not be saved on this computer."));
    }
    EXPECT_EQ(StateLogLines().last(), QStringLiteral("JOIN result: could not be saved"));
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), "mine");

    // A shared state: told, and the start goes on.
    standIn.Put(QStringLiteral("save-states/Game/Saved State 2.uss"), large);
    {
        PressAnswers answers({QStringLiteral("Replace mine")});
        const FileSizeLimitScope fullDisk(4096);
        EXPECT_TRUE(states.FetchServerStates(
            QStringLiteral("Game"), QStringLiteral("#ServerSaveState = 2\n"), false));
    }
    EXPECT_EQ(host.told, QStringList{said});
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), "mine");
}

// A state that could not be written says that the one here stays as it was only when there was one.
TEST_F(StateTransfer, AStateThatCouldNotBeSavedMentionsTheOneYouHadOnlyWhenThereWasOne)
{
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/large"), 200, Served(QByteArray(64 << 10, 'L'))));
    const QString failed
        = QStringLiteral("Saved State 2 could not be saved (it could not be written whole; is "
                         "the disk full?");
    const struct {
        const char* mine; // none: no state here yet
        QString said;
    } cases[] = {{nullptr, failed + QStringLiteral(").")},
        {"mine", failed + QStringLiteral("); the one you had stays as it was.")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mine ? c.mine : "none");
        QFile::remove(file);
        if (c.mine) {
            ASSERT_TRUE(LocalDB::WriteAll(file, c.mine));
        }
        PressAnswers answers(c.mine ? QStringList{QStringLiteral("Replace mine")} : QStringList());
        SavedStates::Outcome outcome = SavedStates::Ready;
        {
            const FileSizeLimitScope fullDisk(4096);
            outcome = Receive({QStringLiteral("/large")});
        }
        EXPECT_EQ(outcome, SavedStates::Unsaved);
        EXPECT_EQ(host.shell.StatusText(), c.said);
        EXPECT_EQ(QFileInfo::exists(file), c.mine != nullptr);
    }
}

TEST_F(StateTransfer, TheJoinerFetchesTheHostsStateFromTheServiceOrTheServer)
{
    NetSession session;
    session.GameName = QStringLiteral("Game");
    session.ServerUrl = Url(QStringLiteral("/s1/"));
    session.Port = QStringLiteral("27000");
    const QString stored = QStringLiteral("dir/Game 12:00_2_0a1b2c3d.uss");
    ASSERT_NO_FATAL_FAILURE(
        Answer(QStringLiteral("/s1/save-states/dir/Game 12:00_2_0a1b2c3d.uss"), 200, Served("hosted")));
    EXPECT_TRUE(Join(session, kJoinConfig.arg(stored), false));
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), Kept(Served("hosted")));
    const QStringList log = StateLogLines();
    ASSERT_EQ(log.size(), 5) << qPrintable(log.join(QLatin1Char('\n')));
    EXPECT_EQ(log[0],
        QStringLiteral("JOIN Game on ") + session.ServerUrl
            + QStringLiteral(" port 27000: load_state=2, SaveStateFile=") + stored);
    EXPECT_EQ(log[1], QStringLiteral("JOIN into ") + QDir::toNativeSeparators(file));
    EXPECT_TRUE(log[2].startsWith(QStringLiteral("GET ") + SavedStates::StatesUrl() + QStringLiteral("?q=")));
    EXPECT_TRUE(log[2].endsWith(QLatin1String(" -> 404, 13 bytes"))) << qPrintable(log[2]);
    EXPECT_EQ(log[3],
        QStringLiteral("GET ") + session.ServerUrl
            + QStringLiteral("save-states/dir/Game%2012%3A00_2_0a1b2c3d.uss -> 200, %1 bytes")
                  .arg(Served("hosted").size()));
    EXPECT_EQ(log[4], QStringLiteral("JOIN result: ready"));
    const QList<StandInRequest> requests = standIn.Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(QByteArray::fromBase64(requests[0].Param(QStringLiteral("q")).toLatin1(),
                  QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals),
        "file=dir%2FGame%2012%3A00_2_0a1b2c3d.uss");

    // No stored name, or a slot outside 1 to 9: nothing is fetched.
    for (const QString& config : {QStringLiteral("load_state = 2\n"),
             kJoinConfig.arg(stored).replace(QStringLiteral("= 2"), QStringLiteral("= 10"))})
        EXPECT_TRUE(Join(session, config, false));
    EXPECT_EQ(standIn.Requests().size(), 2);
    EXPECT_TRUE(StateLogLines().value(5).endsWith(QLatin1String("SaveStateFile=(none)")));
}

TEST_F(StateTransfer, AHostileStoredNameIsNeverAskedForAndJoiningAnywayIsAsked)
{
    NetSession session;
    session.GameName = QStringLiteral("Game");
    session.ServerUrl = Url(QStringLiteral("/s1/"));
    for (const QString& hostile :
        {QStringLiteral("../../escape.uss"), QStringLiteral("/etc/passwd"), QStringLiteral("a\\..\\b.uss")}) {
        for (const QString& caption : {QStringLiteral("Cancel"), QStringLiteral("Join anyway")}) {
            PressAnswers answers({caption});
            EXPECT_EQ(Join(session, kJoinConfig.arg(hostile), false), caption != QLatin1String("Cancel"))
                << qPrintable(hostile);
            EXPECT_EQ(answers.headings,
                QStringList{QStringLiteral("The host's saved state could not be downloaded.")});
            EXPECT_EQ(StateLogLines().last(), QStringLiteral("JOIN result: could not be downloaded"));
            EXPECT_EQ(host.shell.StatusText(),
                QStringLiteral("Saved State 2 was not downloaded: the name the server gave it leads out of "
                               "its folder."));
        }
    }
    EXPECT_TRUE(standIn.Requests().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file));

    // Unattended, a failed download joins without asking.
    states.SetUnattendedJoin(true);
    EXPECT_TRUE(Join(session, kJoinConfig.arg(QStringLiteral("missing.uss")), false));
    EXPECT_EQ(standIn.Requests().size(), 2);
    EXPECT_EQ(host.asked.size(), 6);
}

TEST_F(StateTransfer, AnUnattendedJoinFetchesNothingWhereSavedStatesAreOff)
{
    NetSession session;
    session.GameName = QStringLiteral("Game");
    session.ServerUrl = Url(QStringLiteral("/s1/"));
    const QString config = kJoinConfig.arg(QStringLiteral("stored.uss"))
        + QStringLiteral("#ServerSaveState = 1\nunsafe_save_states = 0\n");
    states.SetUnattendedJoin(true);
    EXPECT_TRUE(Join(session, config, false));
    EXPECT_TRUE(states.FetchServerStates(QStringLiteral("Game"), config, false));
    EXPECT_TRUE(standIn.Requests().isEmpty());
    EXPECT_EQ(StateLogLines().last(),
        QStringLiteral(
            "JOIN streamer: saved states are off in this config (unsafe_save_states=0), not downloaded"));
    // Attended, the shared state is fetched all the same.
    states.SetUnattendedJoin(false);
    EXPECT_TRUE(states.FetchServerStates(QStringLiteral("Game"), config, false));
    EXPECT_EQ(standIn.Requests().size(), 1);
}

TEST_F(StateTransfer, SharedStatesComeFromTheSiteEachSlotOnce)
{
    standIn.Put(QStringLiteral("save-states/Two Words/Saved State 1.uss"), Served("one"));
    standIn.Put(QStringLiteral("save-states/Two Words/Saved State 5.uss"), Served("five"));
    const QString config = QStringLiteral(
        "#ServerSaveState = 1\n#ServerSaveState = 5\n#ServerSaveState = 12\n#ServerSaveState = 1\n");
    host.shell.SetCurrentPage(Page::Play);
    EXPECT_TRUE(states.FetchServerStates(QStringLiteral("Two Words"), config, false));
    EXPECT_TRUE(standIn.Requests().isEmpty());

    host.shell.SetCurrentPage(Page::Host);
    EXPECT_TRUE(states.FetchServerStates(QStringLiteral("Two Words"), config, false));
    const QList<StandInRequest> requests = standIn.Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].target, QStringLiteral("/save-states/Two%20Words/Saved%20State%201.uss"));
    const QString folder = fsuae.Fsuae(QStringLiteral("Save States/np_Two_Words/"));
    EXPECT_EQ(LocalDB::ReadAll(folder + QStringLiteral("Saved State 1.uss"), LocalDB::kSmallFileMost),
        Kept(Served("one")));
    EXPECT_EQ(LocalDB::ReadAll(folder + QStringLiteral("Saved State 5.uss"), LocalDB::kSmallFileMost),
        Kept(Served("five")));

    // Cancelling the first question stops the rest.
    ASSERT_TRUE(LocalDB::WriteAll(folder + QStringLiteral("Saved State 1.uss"), "mine"));
    ASSERT_TRUE(LocalDB::WriteAll(folder + QStringLiteral("Saved State 5.uss"), "mine"));
    PressAnswers answers({QStringLiteral("Cancel, and open my saved states folder")});
    EXPECT_FALSE(states.FetchServerStates(QStringLiteral("Two Words"), config, false));
    EXPECT_EQ(standIn.Requests().size(), 3);
    ASSERT_EQ(answers.headings.size(), 1);
    EXPECT_TRUE(answers.headings[0].startsWith(QLatin1String("This game starts from Saved State 1")));
}

// The settings FS-UAE is given for a server's configuration that starts from "host.uss" in slot 2, with
// the game's media.
QString HostSettings(const QString& media)
{
    FSUAE::LeftOut left;
    return FSUAE::ServerSettings(
        media + QStringLiteral("\nload_state = 2\n# SaveStateFile = host.uss\n#ServerSaveState = 2\n"), left);
}

// A session of the game on the stand-in's server "/s1/" whose host's state, and the game's shared state
// of slot 2, are these bytes.
class StateTransferChecked : public StateTransfer {
protected:
    StateTransferChecked()
    {
        session.GameName = QStringLiteral("Game");
        session.ServerUrl = Url(QStringLiteral("/s1/"));
        session.Port = QStringLiteral("27000");
        session.ServerName = QStringLiteral("Oslo");
        session.PlayerTags = {from, QStringLiteral("Joined")};
    }

    // What the joiner and a shared state's start are told of a state refused for that reason.
    static QString Said(const QString& source, const QString& refusal)
    {
        return QStringLiteral("Saved State 2 from ") + source + QStringLiteral(" was not used: ") + refusal
            + QLatin1Char('.');
    }

    void Serve(const QByteArray& state) const
    {
        ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/s1/save-states/host.uss"), 200, state));
        standIn.Put(QStringLiteral("save-states/Game/Saved State 2.uss"), state);
    }

    NetSession session;
};

// A state that mounts this computer's whole disk as the game's drive: refused for a game without that
// drive, by the join (asked as a state that could not be had, or joined without unattended) and by the
// shared states (the start goes on), with the slot's own state left as it was.
TEST_F(StateTransferChecked, ARefusedStateIsSaidAndNeverWritten)
{
    const QString config = HostSettings(QStringLiteral("amiga_model = A500"));
    StateBuilder::Drive everything;
    everything.root = "/";
    const QByteArray hostile = StateBuilder::State({StateBuilder::PlainChunk("CYCS", "the host's"),
        StateBuilder::PlainChunk("FSYS", StateBuilder::DriveData(everything))});
    const QString refusal = FSUAE::CheckNetworkState(hostile, FSUAE::StateMediaOf(config)).refusal;
    ASSERT_FALSE(refusal.isEmpty());
    ASSERT_NO_FATAL_FAILURE(Serve(hostile));
    ASSERT_TRUE(LocalDB::WriteAll(file, "mine"));
    const QString said = Said(from, refusal);
    const QString logged = QStringLiteral("Saved State 2 from ") + session.ServerUrl
        + QStringLiteral("save-states/host.uss was not used: ") + refusal + QLatin1Char('.');

    for (const QString& answer : {QStringLiteral("Cancel"), QStringLiteral("Join anyway")}) {
        SCOPED_TRACE(answer.toStdString());
        PressAnswers answers({answer});
        EXPECT_EQ(Join(session, config, false), answer == QLatin1String("Join anyway"));
        // It came: the question says it could not be used, and why.
        EXPECT_EQ(answers.headings, QStringList{QStringLiteral("The host's saved state could not be used.")});
        EXPECT_EQ(answers.details,
            QStringList{
                said + QStringLiteral("\n\nJoining without it will probably make the game go out of sync.")});
        EXPECT_EQ(host.shell.StatusText(), said);
        const QStringList log = StateLogLines();
        ASSERT_GE(log.size(), 2);
        EXPECT_EQ(log[log.size() - 2], logged);
        EXPECT_EQ(log.last(), QStringLiteral("JOIN result: refused: ") + refusal);
    }
    // Joining anyway starts the game from its beginning, whatever the slot holds.
    EXPECT_TRUE(config.contains(QLatin1String("load_state = 2")));
    EXPECT_FALSE(started.contains(QLatin1String("load_state"))) << qPrintable(started);
    EXPECT_EQ(started, QString(config).remove(QStringLiteral("load_state = 2\n")));

    states.SetUnattendedJoin(true);
    started.clear();
    EXPECT_TRUE(Join(session, config, false));
    EXPECT_EQ(host.asked.size(), 2);
    EXPECT_EQ(host.shell.StatusText(), said);
    EXPECT_FALSE(started.isEmpty());
    EXPECT_FALSE(started.contains(QLatin1String("load_state")));
    states.SetUnattendedJoin(false);

    // The shared state: said, and the start goes on without a question.
    host.shell.ShowStatus(QString());
    EXPECT_TRUE(states.FetchServerStates(QStringLiteral("Game"), config, false));
    EXPECT_EQ(host.shell.StatusText(), Said(WindowShell::ServiceName(), refusal));
    EXPECT_EQ(host.asked.size(), 2);
    EXPECT_TRUE(
        StateLogLines().last().endsWith(QStringLiteral(" was not used: ") + refusal + QLatin1Char('.')))
        << qPrintable(StateLogLines().last());

    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), "mine");
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).path() + QStringLiteral("/Backups")));
}

// The state of another computer's FS-UAE folder names its own copy of the game's disk: the slot gets the
// state with this computer's copy in its place, and the same state fetched again is the one already
// there, so nothing is asked or written.
TEST_F(StateTransferChecked, AnotherComputersStateIsWrittenForThisOneAndFoundEqualAgain)
{
    const QString config = HostSettings(QStringLiteral("floppy_drive_0 = Game.adf"));
    const QString ours = fsuae.Fsuae(QStringLiteral("Floppies/Game.adf"));
    fsuae.WriteFsuae(QStringLiteral("Floppies/Game.adf"), "the game's disk");
    ASSERT_EQ(FSUAE::StateMediaOf(config).floppies, QStringList{ours});
    const QByteArray theirs = StateBuilder::State({StateBuilder::PlainChunk("CYCS", "the host's"),
        StateBuilder::PlainChunk("DSK0", StateBuilder::Floppy("/home/other/FS-UAE/Floppies/Game.adf"))});
    ASSERT_NO_FATAL_FAILURE(Serve(theirs));

    EXPECT_TRUE(Join(session, config, false));
    const QByteArray written = LocalDB::ReadAll(file, LocalDB::kSmallFileMost);
    EXPECT_EQ(written, FSUAE::CheckNetworkState(theirs, FSUAE::StateMediaOf(config)).data);
    const QByteArray disk = StateBuilder::DataOf(written, "DSK0");
    EXPECT_TRUE(disk.contains(QFile::encodeName(ours) + '\0')) << disk.toStdString();
    EXPECT_FALSE(written.contains("/home/other"));
    EXPECT_EQ(StateLogLines().last(), QStringLiteral("JOIN result: ready"));

    const QDateTime before = QFileInfo(file).lastModified();
    PressAnswers answers({QStringLiteral("Cancel, and open my saved states folder")});
    EXPECT_TRUE(Join(session, config, false));
    EXPECT_TRUE(states.FetchServerStates(QStringLiteral("Game"), config, false));
    EXPECT_TRUE(answers.headings.isEmpty()) << qPrintable(answers.headings.join(QLatin1Char('\n')));
    EXPECT_EQ(QFileInfo(file).lastModified(), before);
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), written);
    EXPECT_TRUE(QDir(QFileInfo(file).path() + QStringLiteral("/Backups")).isEmpty());
}

// A game whose hard drive maps UAE's boot ROM, as the start decides it from the whole configuration it
// writes: a plain state this computer's media would take, from the host and as the shared state, is said
// and refused as one that could not be had, and never written; without the drive the same state is taken.
TEST_F(StateTransferChecked, AHardDriveGamesStateFromTheNetworkIsNeverLoaded)
{
    fsuae.WriteFsuae(QStringLiteral("Hard Drives/Game/s/startup-sequence"), "game");
    const QString config = HostSettings(QStringLiteral("hard_drive_0 = Game"));
    const bool bootRom = FSUAE::BootRomMapped(FSUAE::ComposeConfig(QStringLiteral("Game"), config, {}, true));
    ASSERT_TRUE(bootRom) << qPrintable(config);
    const QByteArray plain = StateBuilder::State({StateBuilder::PlainChunk("CYCS", "the host's")});
    ASSERT_NO_FATAL_FAILURE(Serve(plain));
    ASSERT_TRUE(LocalDB::WriteAll(file, "mine"));
    const QString refusal = QStringLiteral("with this game's hard drive, the Amiga programs a saved state "
                                           "carries can reach this computer's files");

    for (const QString& answer : {QStringLiteral("Cancel"), QStringLiteral("Join anyway")}) {
        SCOPED_TRACE(answer.toStdString());
        PressAnswers answers({answer});
        EXPECT_EQ(Join(session, config, bootRom), answer == QLatin1String("Join anyway"));
        EXPECT_EQ(answers.headings, QStringList{QStringLiteral("The host's saved state could not be used.")});
        EXPECT_EQ(host.shell.StatusText(), Said(from, refusal));
        EXPECT_EQ(StateLogLines().last(), QStringLiteral("JOIN result: refused: ") + refusal);
    }
    // The unattended join never loads it and asks nothing.
    states.SetUnattendedJoin(true);
    EXPECT_TRUE(Join(session, config, bootRom));
    EXPECT_EQ(host.asked.size(), 2);
    states.SetUnattendedJoin(false);
    // The shared state: said, and the start goes on.
    host.shell.ShowStatus(QString());
    EXPECT_TRUE(states.FetchServerStates(QStringLiteral("Game"), config, bootRom));
    EXPECT_EQ(host.shell.StatusText(), Said(WindowShell::ServiceName(), refusal));
    EXPECT_EQ(host.asked.size(), 2);
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), "mine");
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).path() + QStringLiteral("/Backups")));

    QFile::remove(file);
    const QString floppy = HostSettings(QStringLiteral("amiga_model = A500"));
    ASSERT_FALSE(FSUAE::BootRomMapped(FSUAE::ComposeConfig(QStringLiteral("Game"), floppy, {}, true)));
    EXPECT_TRUE(Join(session, floppy, false));
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost),
        FSUAE::CheckNetworkState(plain, FSUAE::StateMediaOf(floppy)).data);
}

// Both saved-state questions show their heading and explanation whole.
class TextFitStateQuestions : public StateTransfer { };

TEST_F(TextFitStateQuestions, TheHostsStateAndTheSaveMadeAlone)
{
    QStringList headings;
    QStringList cut;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* window = qobject_cast<ChoiceWindow*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        headings << window->findChildren<QLabel*>().value(0)->text();
        cut += TextFit::CutOff(window);
        window->close();
    });
    look.start(10);
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("/theirs"), 200, Served("theirs")));
    ASSERT_TRUE(LocalDB::WriteAll(file, "mine"));
    EXPECT_EQ(Receive({QStringLiteral("/theirs")}), SavedStates::Cancelled);
    fsuae.WriteFsuae(QStringLiteral("Save States/Game/Saved State 2.uss"), "alone");
    EXPECT_FALSE(states.UseAloneState(QStringLiteral("Game"), 2));
    ASSERT_EQ(headings.size(), 2);
    EXPECT_TRUE(headings[1].startsWith(QLatin1String("Your online Saved State 2")))
        << qPrintable(headings[1]);
    EXPECT_EQ(cut, QStringList());
}

} // namespace state_transfer_test
