#include "app/InstanceWindow.h"
#include "core/NetTimings.h"
#include "core/WebBase.h"
#include "platform/platform.h"
#include "support/ProgramFolder.h"
#include "support/ShortFolder.h"
#include "support/SpecialFiles.h"
#include "support/TestProcesses.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Copies of the built program, all in one program folder of their own.
class ProgramRun : public testing::Test {
protected:
    void SetUp() override
    {
        const QString built = QStringLiteral(PELLOQUIN_BUILD_DIR "/pelloquin");
        ASSERT_TRUE(QFileInfo::exists(built)) << built.toStdString();
        ASSERT_TRUE(QFile::copy(built, folder.File("pelloquin")));
    }

    // `inChild` runs in the started child before the program does.
    // Without a quit time, it runs until it is ended; `service` is the address of the maker's service and
    // site (a closed local port when empty).
    std::unique_ptr<QProcess> Start(
        int quitAfterMs, const std::function<void()>& inChild = {}, const QString& service = {})
    {
        auto run = std::make_unique<QProcess>();
        if (inChild)
            run->setChildProcessModifier(inChild);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        if (quitAfterMs > 0)
            environment.insert("PELLOQUIN_QUIT_AFTER_MS", QString::number(quitAfterMs));
        // Unique on the machine: another test program's clean-up must not end this one's copies.
        const QByteArray copy
            = QByteArray::number(QCoreApplication::applicationPid()) + '-' + QByteArray::number(++copies);
        environment.insert(QString::fromLatin1(kCopyVariable), QString::fromLatin1(copy));
        run->setProperty(kCopyVariable, copy);
        // The copy asks a closed local port instead of looking up the real service.
        const QString base = service.isEmpty() ? QStringLiteral("http://127.0.0.1:9") : service;
        environment.insert(QString::fromLatin1(Net::ServiceBaseVariable), base);
        environment.insert(QString::fromLatin1(Net::SiteBaseVariable), base);
        // With the distribution's fs-uae on this computer, the copy's FS-UAE folder is the test's own.
        environment.insert("FS_UAE_BASE_DIR", folder.File("FS-UAE"));
        run->setProcessEnvironment(environment);
        run->start(folder.File("pelloquin"), {});
        run->waitForStarted();
        return run;
    }

    bool WaitForFile(const QString& relative, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(folder.File(relative))) {
            if (clock.elapsed() > ms)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    // Waits until the file holds the text and has not changed for `quietMs`.
    bool WaitForQuietText(const QString& relative, const QByteArray& text, int quietMs, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer unchanged;
        unchanged.start();
        QByteArray seen = folder.Read(relative);
        while (!seen.contains(text) || unchanged.elapsed() < quietMs) {
            if (clock.elapsed() > ms)
                return false;
            QThread::msleep(20);
            const QByteArray now = folder.Read(relative);
            if (now != seen) {
                seen = now;
                unchanged.restart();
            }
        }
        return true;
    }

    static void ExpectCleanEnd(QProcess& run)
    {
        ASSERT_TRUE(run.waitForFinished(60'000));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    }

    // Ends a copy still running and everything it started, found by the copy's own variable (the
    // controller listing may still run and would write into the folder as it is removed).
    static void EndCopy(QProcess& run)
    {
        TestProcesses::EndWithVariable(kCopyVariable, run.property(kCopyVariable).toByteArray());
        run.waitForFinished(10'000);
    }

    // A second copy brings the running one forward, which agrees when asked with its own ids only.
    void SecondCopyRaisesTheFirst();

    // The name under which the copies of this program folder listen for requests to come forward.
    QString InstanceName() const
    {
        const QByteArray path = QFileInfo(folder.File("pelloquin")).absoluteFilePath().toLower().toUtf8();
        return "Pelloquin-" + QCryptographicHash::hash(path, QCryptographicHash::Md5).toHex().toUpper();
    }

    // The copy's window fills its Options page (its first values follow the start's reads) and comes
    // forward when asked; the copy is ended either way.
    void ExpectAWindowThatAnswers(QProcess& run)
    {
        const bool shown = WaitForFile("UserData/.instance-window", 30'000);
        const bool warmedUp
            = shown && WaitForQuietText("UserData/pelloquin-settings.ini", "volume=", 1'000, 60'000);
        const auto window = ParseInstanceWindow(folder.Read("UserData/.instance-window"));
        const bool answers = window.has_value()
            && Platform::AskInstanceToRaise(InstanceName(), window->processId, window->windowId);
        EndCopy(run);
        EXPECT_TRUE(shown) << "no window was shown";
        EXPECT_TRUE(warmedUp) << "the Options page was never filled";
        EXPECT_TRUE(answers) << "the window no longer answers";
    }

    static constexpr const char* kCopyVariable = "PELLOQUIN_TEST_COPY";
    int copies = 0;
    ProgramFolder folder;
};

TEST_F(ProgramRun, StartsUsesItsDataFolderAndQuits)
{
    auto run = Start(300);
    ExpectCleanEnd(*run);
    EXPECT_TRUE(QFileInfo(folder.File("UserData")).isDir());
}

// Huge files in the place of the person's small ones are not read: the start goes on without a failure,
// and each file stays as it was.
TEST_F(ProgramRun, HugeFilesInPlaceOfItsOwnAreNotReadAndTheStartGoesOn)
{
    const QStringList huge = {"UserData/favorites.txt", "UserData/twitch.ini", "UserData/pref-view.txt",
        "UserData/pref-view_host.txt", "UserData/custom-settings.txt"};
    ASSERT_TRUE(QDir().mkpath(folder.File("UserData")));
    for (const QString& name : huge)
        ASSERT_TRUE(MakeHugeFile(folder.File(name), kHugeFile));
    auto run = Start(60'000);
    ASSERT_TRUE(WaitForFile("UserData/.instance-window", 30'000));
    const bool warmedUp = WaitForQuietText("UserData/pelloquin-settings.ini", "volume=", 1'000, 60'000);
    const bool running = run->state() == QProcess::Running;
    EndCopy(*run);
    EXPECT_TRUE(warmedUp) << "the Options page was never filled";
    EXPECT_TRUE(running) << run->readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.File("UserData/crash-log.txt")));
    for (const QString& name : huge)
        EXPECT_EQ(QFileInfo(folder.File(name)).size(), kHugeFile) << name.toStdString();
}

// The start's own records replace links at their names and never write through them: the person's
// files the links lead to stay as they were, and a later copy still finds the window.
TEST_F(ProgramRun, ItsOwnRecordsNeverWriteThroughALink)
{
    ASSERT_TRUE(QDir().mkpath(folder.File("UserData")));
    const QByteArray large(2 << 20, 'L');
    folder.Write("large.txt", large);
    folder.Write("small.txt", "the person's own words\n");
    ASSERT_TRUE(QFile::link(folder.File("large.txt"), folder.File("UserData/startup-times.txt")));
    ASSERT_TRUE(QFile::link(folder.File("small.txt"), folder.File("UserData/.instance-window")));
    auto run = Start(60'000);
    const auto ownFile = [&](const char* relative) {
        const QFileInfo there(folder.File(relative));
        return there.isFile() && !there.isSymLink();
    };
    QElapsedTimer clock;
    clock.start();
    while (!(ownFile("UserData/startup-times.txt") && ownFile("UserData/.instance-window"))
        && clock.elapsed() < 60'000)
        QThread::msleep(20);
    ExpectAWindowThatAnswers(*run);
    EXPECT_TRUE(ownFile("UserData/startup-times.txt"));
    EXPECT_TRUE(folder.Read("UserData/startup-times.txt").startsWith("Pelloquin build"));
    EXPECT_EQ(folder.Read("large.txt"), large);
    EXPECT_EQ(folder.Read("small.txt"), "the person's own words\n");
}

// Under a file-size limit (ulimit -f) the start's writes past it fail as on a full disk: the program
// goes on and quits as asked, where the limit's signal would have ended it.
TEST_F(ProgramRun, AFileSizeLimitFailsTheWritesPastItAndTheProgramGoesOn)
{
    constexpr rlim_t kLimit = 16;
    auto run = Start(1'000, [] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{kLimit, kLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    ExpectCleanEnd(*run);
    // A start writes its settings, longer than the limit: that write was refused.
    EXPECT_FALSE(QFileInfo::exists(folder.File("UserData/pelloquin-settings.ini")));
    EXPECT_TRUE(QFileInfo(folder.File("UserData")).isDir());
}

// Only the program's own marked temporaries go: the person's copies beside its files stay, however
// they are named.
TEST_F(ProgramRun, StartRemovesWritesOfItsOwnFilesThatWereCutShort)
{
    folder.Write("UserData/favorites.txt", "skyrace\r\n");
    folder.Write("UserData/favorites.txt.pelloquin-part-qzxwvu", "sky");
    folder.Write("UserData/custom-settings.txt.pelloquin-part-qzxwvu", "zoom");
    folder.Write("UserData/notes.txt.QzXwVu", "not the program's");
    folder.Write("UserData/favorites.txt.backup", "my copy");
    folder.Write("UserData/pelloquin-settings.ini.before", "my copy");
    auto run = Start(300);
    ExpectCleanEnd(*run);
    EXPECT_FALSE(QFileInfo::exists(folder.File("UserData/favorites.txt.pelloquin-part-qzxwvu")));
    EXPECT_FALSE(QFileInfo::exists(folder.File("UserData/custom-settings.txt.pelloquin-part-qzxwvu")));
    EXPECT_EQ(folder.Read("UserData/favorites.txt"), QByteArray("skyrace\r\n"));
    EXPECT_EQ(folder.Read("UserData/notes.txt.QzXwVu"), QByteArray("not the program's"));
    EXPECT_EQ(folder.Read("UserData/favorites.txt.backup"), QByteArray("my copy"));
    EXPECT_EQ(folder.Read("UserData/pelloquin-settings.ini.before"), QByteArray("my copy"));
}

// The request files of the built program's runs in the private temporary folder; of the copy with
// the process id alone when one is given.
QStringList RequestFiles(qint64 copy = 0)
{
    static const QRegularExpression name(QStringLiteral("^pelloquin-[a-z]+-(\\d+)-\\d+-[0-9a-f]{12}$"));
    QStringList files = QDir(Platform::PrivateTempFolder()).entryList(QDir::Files | QDir::Hidden);
    files.removeIf([copy](const QString& file) {
        const QRegularExpressionMatch match = name.match(file);
        return !match.hasMatch() || (copy != 0 && match.captured(1).toLongLong() != copy);
    });
    return files;
}

// Takes connections and never answers; keeps what it was sent.
class SilentService {
public:
    SilentService()
    {
        server.setMaxPendingConnections(1'000);
        listening = server.listen(QHostAddress::LocalHost, 0);
    }

    bool Listening() const { return listening; }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

    // Everything sent to it so far.
    QByteArray Heard()
    {
        server.waitForNewConnection(0);
        while (QTcpSocket* next = server.nextPendingConnection())
            taken << next;
        for (QTcpSocket* socket : std::as_const(taken)) {
            socket->waitForReadyRead(0);
            heard += socket->readAll();
        }
        return heard;
    }

    void Forget() { heard.clear(); }

private:
    QTcpServer server;
    bool listening = false;
    QList<QTcpSocket*> taken;
    QByteArray heard;
};

// Copies started on a service that never answers, on the curl route unless the settings say otherwise.
class SystemEnd : public ProgramRun {
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        ASSERT_TRUE(service.Listening());
        QDir().mkpath(folder.File("Data"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELLOQUIN_BUILD_DIR "/Data/pelloquin-starter.sqlite"),
            folder.File("Data/pelloquin-starter.sqlite")));
        folder.Write("UserData/pelloquin-settings.ini", "http=curl\n");
    }

    std::unique_ptr<QProcess> StartOnService(const std::function<void()>& inChild = {})
    {
        return Start(0, inChild, service.Base());
    }

    // The processes the copy started that still run.
    QList<Platform::ProcessHandle> Children(const QProcess& run) const
    {
        QList<Platform::ProcessHandle> family
            = TestProcesses::WithVariable(kCopyVariable, run.property(kCopyVariable).toByteArray());
        family.removeIf([&](const Platform::ProcessHandle& p) { return p.id == run.processId(); });
        return family;
    }

    // Those of them that are curl.
    QList<Platform::ProcessHandle> Curls(const QProcess& run) const
    {
        const QList<Platform::ProcessHandle> children = Children(run);
        QList<Platform::ProcessEntry> all;
        Platform::ListProcesses(all);
        QList<Platform::ProcessHandle> curls;
        for (const Platform::ProcessEntry& entry : std::as_const(all))
            if (entry.image == Platform::CurlProgram()
                && std::any_of(children.begin(), children.end(),
                    [&](const Platform::ProcessHandle& child) { return child.id == entry.handle.id; }))
                curls << entry.handle;
        return curls;
    }

    // Waits until curl children of the copy wait on the service with their request files.
    bool WaitForWaitingCurls(const QProcess& run) const
    {
        QElapsedTimer clock;
        clock.start();
        while (Curls(run).isEmpty() || RequestFiles(run.processId()).isEmpty()) {
            if (clock.elapsed() > 60'000)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    // What the system's requests to end left of the copy once it was gone, or once the wait was over.
    struct Ending {
        bool ended = false; // the copy ended within the wait
        QStringList curls; // its curl children still running
        QStringList files; // its request files
    };

    Ending EndAsTheSystemAsks(QProcess& run, const QList<int>& requests, int withinMs)
    {
        const QList<Platform::ProcessHandle> curls = Curls(run);
        const auto copy = pid_t(run.processId());
        for (const int request : requests)
            kill(copy, request);
        Ending ending;
        ending.ended = run.waitForFinished(withinMs);
        ending.curls = GoneSoonAfter(curls);
        ending.files = RequestFiles(copy);
        EndCopy(run);
        return ending;
    }

    // The children still running a moment after their parent ended: a child it killed at once may still
    // be on its way out when the parent is gone (the signal is taken when the child next runs), one it
    // left runs on until its request's own limit, far longer.
    static QStringList GoneSoonAfter(const QList<Platform::ProcessHandle>& processes)
    {
        QElapsedTimer clock;
        clock.start();
        while (!StillRunning(processes).isEmpty() && clock.elapsed() < Net::RequestTimeout * 1000 / 5)
            QThread::msleep(10);
        return StillRunning(processes);
    }

    static QStringList StillRunning(const QList<Platform::ProcessHandle>& processes)
    {
        QStringList left;
        for (const Platform::ProcessHandle& process : processes)
            if (Platform::ProcessRunning(process))
                left << QString::number(process.id);
        return left;
    }

    SilentService service;
};

// Asked by the system to end (SIGTERM, SIGINT, SIGHUP) while requests of its own are waiting for a
// server that never answers, the program quits as File > Exit does: the curl children end with it,
// their request files go, and the settings are saved; it ends with the code of a quit, not the signal.
TEST_F(SystemEnd, TheSystemsRequestToEndQuitsAsFileExitDoes)
{
    for (const int request : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(request);
        folder.Write("UserData/pelloquin-settings.ini", "http=curl\n");
        QFile::remove(folder.File("UserData/startup-times.txt"));
        auto run = StartOnService();
        ASSERT_TRUE(WaitForFile("UserData/startup-times.txt", 60'000));
        ASSERT_TRUE(WaitForWaitingCurls(*run)) << "no request of the program was waiting";
        const QList<Platform::ProcessHandle> running = Children(*run);
        ASSERT_EQ(kill(pid_t(run->processId()), request), 0);
        ASSERT_TRUE(run->waitForFinished(30'000));
        EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run->exitCode(), 0);
        EXPECT_EQ(StillRunning(running), QStringList());
        EXPECT_EQ(RequestFiles(), QStringList());
        EXPECT_TRUE(folder.Read("UserData/pelloquin-settings.ini").contains("saved_filters={"))
            << folder.Read("UserData/pelloquin-settings.ini").toStdString();
        EndCopy(*run);
    }
}

// On a disk too full for the settings (a file-size limit stands in for it) the system's request to
// end shows no box that would wait for a person: the program ends, its curl children and their files
// go with it, and what could not be kept is in the log and in the notes for the next start.
TEST_F(SystemEnd, ASaveThatFailsAsTheSystemEndsTheProgramWaitsForNobody)
{
    // Room for the short notes and the start's own times, none for the settings, whose file is made
    // larger than the room; the catalogue is in place already.
    constexpr rlim_t kLimit = 1'024;
    folder.Write("UserData/pelloquin-settings.ini", "http=curl\nnotes=" + QByteArray(kLimit, 'x') + '\n');
    ASSERT_TRUE(
        QFile::copy(folder.File("Data/pelloquin-starter.sqlite"), folder.File("UserData/pelloquin.sqlite")));
    auto run = StartOnService([] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{kLimit, kLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_TRUE(WaitForFile("UserData/startup-times.txt", 60'000));
    ASSERT_TRUE(WaitForWaitingCurls(*run)) << "no request of the program was waiting";
    const Ending ending = EndAsTheSystemAsks(*run, {SIGTERM}, 30'000);
    ASSERT_TRUE(ending.ended) << "the program waits after the system asked it to end";
    EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run->exitCode(), 0);
    EXPECT_EQ(ending.curls, QStringList());
    EXPECT_EQ(ending.files, QStringList());
    const QString settings = QDir::toNativeSeparators(folder.File("UserData/pelloquin-settings.ini"));
    EXPECT_FALSE(folder.Read("UserData/pelloquin-settings.ini").contains("saved_filters"))
        << folder.Read("UserData/pelloquin-settings.ini").toStdString();
    const QString unsaved = "Your searches and filters could not be kept for next time: " + settings;
    EXPECT_EQ(folder.Read("UserData/end-notes.txt"), (unsaved + "\n").toUtf8());
    EXPECT_TRUE(QString::fromUtf8(run->readAllStandardError()).contains(unsaved));
}

// A request that holds the window's thread (the Twitch account's check at start, as Start game's
// download would) ends as soon as the system asks the program to end, on either route, instead of
// holding the program until the request's own limit.
TEST_F(SystemEnd, ARequestThatHoldsTheWindowEndsWhenTheSystemAsks)
{
    for (const char* route : {"http=curl\n", "http=platform\n"}) {
        SCOPED_TRACE(route);
        folder.Write("UserData/pelloquin-settings.ini", route);
        folder.Write("UserData/twitch.ini", "login=ann\naccess_token=abc\nexpires_at=32000000000\n");
        service.Forget();
        auto run = StartOnService();
        QElapsedTimer clock;
        clock.start();
        while (!service.Heard().contains("action=twitch") && clock.elapsed() < 60'000)
            QThread::msleep(20);
        ASSERT_TRUE(service.Heard().contains("action=twitch")) << "the account was never checked";
        // Half the request's own limit: held by the request, the program would still run.
        const Ending ending = EndAsTheSystemAsks(*run, {SIGTERM}, Net::RequestTimeout * 1000 / 2);
        ASSERT_TRUE(ending.ended) << "the request held the program";
        EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run->exitCode(), 0);
        EXPECT_EQ(ending.curls, QStringList());
        EXPECT_EQ(ending.files, QStringList());
    }
}

// A second request to end, right after the first, ends the program at once, as the system asked,
// and still ends every curl child and removes its request files first.
TEST_F(SystemEnd, ASecondRequestEndsTheProgramAtOnceWithItsChildrenAndFiles)
{
    auto run = StartOnService();
    ASSERT_TRUE(WaitForWaitingCurls(*run)) << "no request of the program was waiting";
    // Two kinds of request: two of one kind could reach the program as one.
    const Ending ending = EndAsTheSystemAsks(*run, {SIGTERM, SIGINT}, 30'000);
    ASSERT_TRUE(ending.ended);
    // Ended by the signal handled second, whichever that was.
    EXPECT_EQ(run->exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(run->exitCode() == SIGINT || run->exitCode() == SIGTERM) << run->exitCode();
    EXPECT_EQ(ending.curls, QStringList());
    EXPECT_EQ(ending.files, QStringList());
}

// The request files of runs that are gone go at the start; those of a run still going (this test's own
// process) and every other file of the folder stay.
TEST_F(ProgramRun, StartRemovesTheRequestFilesOfRunsThatAreGone)
{
    const QString temp = Platform::PrivateTempFolder();
    ASSERT_FALSE(temp.isEmpty());
    const Platform::ProcessHandle self = Platform::ProcessHandleOf(Platform::ProcessId());
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedId = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QString gone = QStringLiteral("%1-%2").arg(endedId).arg(self.started);
    const QString earlierSelf = QStringLiteral("%1-%2").arg(self.id).arg(self.started - 1);
    const QString living = QStringLiteral("%1-%2").arg(self.id).arg(self.started);
    const QStringList goes = {"pelloquin-head-" + gone + "-0123456789ab",
        "pelloquin-url-" + gone + "-0123456789ab", "pelloquin-in-" + earlierSelf + "-ba9876543210"};
    const QStringList stays
        = {"pelloquin-head-" + living + "-0123456789ab", "pelloquin-head-0123456789ab", "pelloquin-notes.txt",
            "mine-" + gone + "-0123456789ab", "pelloquin-head-" + gone + "-0123456789ab.keep"};
    for (const QString& file : goes + stays) {
        QFile made(temp + "/" + file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("Authorization: Bearer s3cret\n");
    }
    auto run = Start(300);
    ExpectCleanEnd(*run);
    QStringList left = QDir(temp).entryList(goes + stays, QDir::Files);
    left.sort();
    QStringList expected = stays;
    expected.sort();
    EXPECT_EQ(left, expected);
    for (const QString& file : stays)
        QFile::remove(temp + "/" + file);
}

TEST_F(ProgramRun, SecondCopyRaisesTheFirstAndQuits)
{
    SecondCopyRaisesTheFirst();
}

// A runtime folder whose path leaves no room in a socket address for the socket's name.
TEST_F(ProgramRun, SecondCopyRaisesTheFirstWhateverTheRuntimeFolder)
{
    const QString runtime = folder.File(QString(60, 'r') + "/" + QString(60, 'u'));
    ASSERT_TRUE(QDir().mkpath(runtime));
    // Owner-only, as a runtime folder is: Qt makes a folder of its own in place of another.
    ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    SecondCopyRaisesTheFirst();
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

// With a runtime folder the copy makes no private folder in the temporary folder, and its raise
// socket goes when it ends.
TEST_F(ProgramRun, TheRaiseSocketGoesWhenTheCopyEnds)
{
    const ShortFolder runtimeDir;
    const QString runtime = runtimeDir.path();
    const QString temp = folder.File("tmp");
    ASSERT_TRUE(QDir().mkpath(temp));
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("TMPDIR", QFile::encodeName(temp));
    auto run = Start(60'000);
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    qputenv("TMPDIR", oldTemp);
    const QString own = "/pelloquin-" + QString::number(getuid());
    const QString socket = runtime + own + "/" + InstanceName() + ".socket";
    ASSERT_TRUE(WaitForFile("UserData/.instance-window", 30'000));
    EXPECT_TRUE(QFileInfo::exists(socket)) << "the copy does not listen in its runtime folder";
    ASSERT_EQ(kill(pid_t(run->processId()), SIGTERM), 0);
    ExpectCleanEnd(*run);
    EXPECT_FALSE(QFileInfo::exists(socket));
    EXPECT_FALSE(QFileInfo::exists(temp + own));
}

void ProgramRun::SecondCopyRaisesTheFirst()
{
    auto first = Start(60'000);
    ASSERT_TRUE(WaitForFile("UserData/.instance-window", 30'000));
    const auto window = ParseInstanceWindow(folder.Read("UserData/.instance-window"));
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(qint64(window->processId), first->processId());

    // The running copy agrees to come forward when asked with its own ids, and only then.
    const QString name = InstanceName();
    EXPECT_TRUE(Platform::AskInstanceToRaise(name, window->processId, window->windowId));
    EXPECT_FALSE(Platform::AskInstanceToRaise(name, window->processId + 1, window->windowId));

    auto second = Start(60'000);
    ExpectCleanEnd(*second);
    EXPECT_EQ(first->state(), QProcess::Running);
    EndCopy(*first);
    // The socket lay below TMPDIR where the runtime folder's path left it no room but TMPDIR's did.
    QDir(QDir::tempPath() + "/pelloquin-" + QString::number(getuid())).removeRecursively();
}

TEST_F(ProgramRun, CopyStartedByTheUpdaterWaitsForTheOldOne)
{
    auto first = Start(60'000);
    // Once the first copy has started up and written the options' first values (the last option of the
    // Options page is written last), it writes no more settings, so the mark stays in the file.
    ASSERT_TRUE(WaitForFile("UserData/startup-times.txt", 30'000));
    ASSERT_TRUE(WaitForQuietText("UserData/pelloquin-settings.ini", "volume=", 2'000, 60'000));
    folder.Write("UserData/pelloquin-settings.ini",
        folder.Read("UserData/pelloquin-settings.ini") + "update_front=1\n");
    auto second = Start(300);
    // The new copy notes the update before it first tries the lock; a second later it is waiting.
    ASSERT_TRUE(WaitForQuietText("UserData/update-log.txt", "started after an update", 1'000, 60'000));
    EXPECT_EQ(second->state(), QProcess::Running) << "the new copy waits while the old one runs";
    ASSERT_EQ(first->state(), QProcess::Running) << first->readAllStandardError().toStdString();
    EndCopy(*first);
    ExpectCleanEnd(*second);
    const QString log = QString::fromUtf8(folder.Read("UserData/update-log.txt"));
    const QStringList lines = log.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << log.toStdString();
    EXPECT_TRUE(lines[0].endsWith("  build 339 started after an update"));
    EXPECT_TRUE(lines[1].contains(
        QRegularExpression("  running \\(waited \\d+\\.\\d s for the old copy to close\\)$")))
        << lines[1].toStdString();
}

// FS-UAE's settings file made a FIFO: the start reads it (the Options page's first values follow the
// read) without waiting on it, and the window goes on answering; the FIFO stays as it was.
TEST_F(ProgramRun, ASettingsFileThatIsAFifoHoldsNothingUp)
{
    QDir().mkpath(folder.File("FS-UAE/Data"));
    const QString fifo = folder.File("FS-UAE/Data/Settings.ini");
    ASSERT_TRUE(MakeFifo(fifo));
    auto run = Start(60'000);
    ExpectAWindowThatAnswers(*run);
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

// The local catalogue, the data folder's write probe and the desktop's folder settings made FIFOs: the
// start waits on none of them, the program folder's UserData stays the data folder, the window fills
// its Options page and answers, and each FIFO is left whole (the catalogue's set aside by name).
TEST_F(ProgramRun, TheProgramsOwnFilesAsFifosHoldNothingUp)
{
    QDir().mkpath(folder.File("UserData"));
    QDir().mkpath(folder.File("config"));
    const QStringList fifos = {"UserData/pelloquin.sqlite", "UserData/.write-test", "config/user-dirs.dirs"};
    for (const QString& fifo : fifos)
        ASSERT_TRUE(MakeFifo(folder.File(fifo)));
    const std::optional<QByteArray> oldConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME")
        ? std::optional(qgetenv("XDG_CONFIG_HOME"))
        : std::nullopt;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.File("config")));
    auto run = Start(60'000);
    if (oldConfig)
        qputenv("XDG_CONFIG_HOME", *oldConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
    ExpectAWindowThatAnswers(*run);
    const auto isFifo = [&](const QString& relative) {
        const QFileInfo there(folder.File(relative));
        return there.exists() && !there.isFile() && !there.isSymLink();
    };
    EXPECT_TRUE(isFifo("UserData/pelloquin.sqlite.unreadable"));
    EXPECT_TRUE(isFifo("UserData/.write-test"));
    EXPECT_TRUE(isFifo("config/user-dirs.dirs"));
}

} // namespace
