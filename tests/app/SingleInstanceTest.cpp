#include "RecordingApp.h"

#include "app/App.h"
#include "app/InstanceWindow.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "platform/platform.h"
#include "support/AnotherUsers.h"
#include "support/ProgramFolder.h"
#include "support/ShortFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sys/file.h>
#include <unistd.h>

namespace {

TEST(InstanceWindowFile, ReadsTwoLeadingNumbers)
{
    struct Case {
        const char* content;
        bool valid;
        quint32 processId;
        qint64 windowId;
    } const cases[] = {
        {"1234\r\n98765\r\n", true, 1234, 98765},
        {"\n\n  1234\n-5\nthird line\n\n", true, 1234, -5},
        {"1234\r98765", true, 1234, 98765},
        {"12abc\r\n77x\r\n", true, 12, 77},
        {"abc\r\n77\r\n", true, 0, 77},
        {"4294967297\r\n1\r\n", true, 1, 1},
        {"1234\r\n", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseInstanceWindow(QByteArray(c.content));
        ASSERT_EQ(parsed.has_value(), c.valid) << c.content;
        if (c.valid) {
            EXPECT_EQ(parsed->processId, c.processId) << c.content;
            EXPECT_EQ(parsed->windowId, c.windowId) << c.content;
        }
    }
    EXPECT_EQ(InstanceWindowText(42, -7), QByteArray("42\r\n-7\r\n"));
}

TEST(InstanceName, IsTheDigestOfTheLowerCasedPath)
{
    const QString name = App::InstanceName();
    EXPECT_TRUE(name.startsWith("Pelloquin-"));
    EXPECT_EQ(name.size(), 10 + 32);
    EXPECT_EQ(name.mid(10), name.mid(10).toUpper());
}

// This process holds its own lock afterwards, so the cases run in one test, in order.
TEST(Opening, HeldLockMakesTheCopyQuitAfterItsLimit)
{
    ProgramFolder folder;
    const App::OpeningTimes saved = App::openingTimes;
    App::openingTimes = {50, 300, 600};

    ASSERT_TRUE(Platform::TakeInstanceLock(App::InstanceName(), LocalDB::DataFolder()));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(App::Instance()->Opening());
    EXPECT_GE(clock.elapsed(), 300);

    Prefs::Write("update_front", "1");
    clock.restart();
    EXPECT_FALSE(App::Instance()->Opening());
    EXPECT_GE(clock.elapsed(), 600);
    const QString log = QString::fromUtf8(folder.Read("UserData/update-log.txt"));
    EXPECT_TRUE(log.contains("  build 339 started after an update\r\n"));
    EXPECT_TRUE(log.contains("  the old copy was still running after 0 s: this one closes\r\n"));
    App::openingTimes = saved;
}

// Each call stands for one copy of the program: a lock is held by the open file, not by the process.
TEST(InstanceLock, CopiesMeetInTheDataFolderWhenThePrivateFolderCannotBeUsed)
{
    ProgramFolder folder;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", oldRuntime); });
    QDir().mkpath(folder.File("runtime"));
    // A file where the private folder should be.
    folder.Write("blocked/pelloquin-" + QString::number(getuid()), "not a folder");
    const QString name = QStringLiteral("Pelloquin-LockTest");
    const QString data = LocalDB::DataFolder();
    const QString otherData = folder.File("OtherUserData");
    QDir().mkpath(otherData);

    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.File("blocked")));
    ASSERT_TRUE(Platform::PrivateTempFolder().isEmpty());
    EXPECT_TRUE(Platform::TakeInstanceLock(name, data));
    EXPECT_FALSE(Platform::TakeInstanceLock(name, data));

    // A copy that can use its private folder meets the same lock, and keeps no lock of its own after.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.File("runtime")));
    EXPECT_FALSE(Platform::TakeInstanceLock(name, data));
    EXPECT_TRUE(Platform::TakeInstanceLock(name, otherData));
}

// The lock beside the data is taken only in a regular file of the person's at its very name: a link
// there is not followed (what it leads to is neither made nor locked) and another user's lock file,
// held by them, keeps no copy from starting.
TEST(InstanceLock, ALinkOrAnotherUsersFileBesideTheDataIsPassedOver)
{
    ProgramFolder folder;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", oldRuntime); });
    folder.Write("blocked/pelloquin-" + QString::number(getuid()), "not a folder");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.File("blocked")));
    const QString name = QStringLiteral("Pelloquin-LockTest");
    const QString lock = LocalDB::DataFolder() + "/." + name + ".lock";
    enum Kind { LinkToMissing, LinkToHeld, AnotherUsersHeld };
    for (const Kind kind : {LinkToMissing, LinkToHeld, AnotherUsersHeld}) {
        SCOPED_TRACE(int(kind));
        QFile::remove(lock);
        const QString elsewhere = folder.File(QStringLiteral("elsewhere-%1.lock").arg(int(kind)));
        if (kind != LinkToMissing)
            folder.Write(QFileInfo(elsewhere).fileName(), "the person's own");
        if (kind == AnotherUsersHeld)
            ASSERT_TRUE(QFile::rename(elsewhere, lock));
        else
            ASSERT_TRUE(QFile::link(elsewhere, lock));
        // Another open file holds the lock, as another process would.
        QFile holder(kind == AnotherUsersHeld ? lock : elsewhere);
        if (kind != LinkToMissing) {
            ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
            ASSERT_EQ(flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
        }
        const AnotherUsers others(kind == AnotherUsersHeld ? QStringList{lock} : QStringList());
        EXPECT_TRUE(Platform::TakeInstanceLock(name, LocalDB::DataFolder()));
        if (kind == LinkToMissing) {
            EXPECT_FALSE(QFileInfo::exists(elsewhere));
        } else if (kind == LinkToHeld) {
            EXPECT_EQ(folder.Read(QFileInfo(elsewhere).fileName()), "the person's own");
        }
    }
}

// A runtime folder whose path leaves no room for the socket's name in a socket address (106 bytes)
// still lets a later copy reach the running one.
TEST(RaiseRequests, ReachTheRunningCopyWhateverTheRuntimeFolder)
{
    ProgramFolder folder;
    const ShortFolder shortRuntime;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", oldRuntime); });
    // Unique on the machine: other test programs of this user share the short folder.
    const QString name = QStringLiteral("Pelloquin-RaiseTest-%1").arg(QCoreApplication::applicationPid());
    for (const QString& runtime :
        {shortRuntime.path(), shortRuntime.filePath(QString(60, 'r') + "/" + QString(60, 'u'))}) {
        SCOPED_TRACE(runtime.toStdString());
        ASSERT_TRUE(QDir().mkpath(runtime));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        int raised = 0;
        EXPECT_EQ(Platform::ListenForRaiseRequests(name,
                      [&](quint32 processId, qint64 windowId) {
                          ++raised;
                          return processId == 7 && windowId == 42;
                      }),
            QString());
        // Asked from another thread, as a later copy would, while this one answers.
        std::atomic<int> agreed = -1;
        std::thread asking([&] { agreed = Platform::AskInstanceToRaise(name, 7, 42) ? 1 : 0; });
        const bool answered = QTest::qWaitFor([&] { return agreed >= 0; }, 10'000);
        asking.join();
        ASSERT_TRUE(answered) << "the asking copy got no answer";
        EXPECT_EQ(agreed, 1);
        EXPECT_EQ(raised, 1);
    }
    // The socket beside the long runtime folder lay below TMPDIR, where its path was short enough.
    QDir(QDir::tempPath() + "/pelloquin-" + QString::number(getuid())).removeRecursively();
}

// A copy that cannot listen says so, with the socket's name and the reason, in the update log.
TEST(RaiseRequests, ASocketThatCannotListenIsLogged)
{
    ProgramFolder folder;
    const ShortFolder runtime;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", oldRuntime); });
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString name = QStringLiteral("Pelloquin-RaiseTest-%1").arg(QCoreApplication::applicationPid());
    // A folder where the socket should be.
    const QString socket = Platform::PrivateTempFolder() + "/" + name + ".socket";
    ASSERT_TRUE(QDir().mkpath(socket));
    QWidget window;
    AnnounceInstanceWindow(&window, name);
    const QString log = QString::fromUtf8(folder.Read("UserData/update-log.txt"));
    EXPECT_TRUE(log.contains("  a later copy cannot bring this window forward: " + socket + ": "))
        << log.toStdString();
    EXPECT_TRUE(QFileInfo(folder.File("UserData/.instance-window")).isFile());
}

// The runtime and temporary folders the environment names, for one case.
class TempFolders {
public:
    TempFolders(const QString& runtime, const QString& temp)
        : oldRuntime(qgetenv("XDG_RUNTIME_DIR"))
        , oldTemp(qgetenv("TMPDIR"))
    {
        Set("XDG_RUNTIME_DIR", runtime);
        Set("TMPDIR", temp);
    }
    ~TempFolders()
    {
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        qputenv("TMPDIR", oldTemp);
    }

private:
    static void Set(const char* variable, const QString& folder)
    {
        if (folder.isEmpty())
            qunsetenv(variable);
        else
            qputenv(variable, QFile::encodeName(folder));
    }
    QByteArray oldRuntime;
    QByteArray oldTemp;
};

QString Private(const QString& base)
{
    return base + "/pelloquin-" + QString::number(getuid());
}

// The raise socket lies in the runtime folder while its path fits a socket address there (106 bytes),
// else below TMPDIR, else in /tmp; no other private folder is made.
TEST(RaiseRequests, TheSocketLiesInTheRuntimeFolderElseBelowTmpdir)
{
    const ShortFolder runtime;
    const ShortFolder temp;
    const ShortFolder edge;
    const QString longRuntime = runtime.filePath(QString(60, 'r') + "/" + QString(60, 'u'));
    const QString longTemp = temp.filePath(QString(60, 't') + "/" + QString(60, 'm'));
    const QString name = QStringLiteral("Pelloquin-RaiseTest-%1").arg(QCoreApplication::applicationPid());
    // A runtime folder below which the socket's path is that many bytes long.
    const auto socketPathOf = [&](qsizetype bytes) {
        const qsizetype around = (Private(edge.path() + "/") + "/" + name + ".socket").size();
        return edge.filePath(QString(bytes - around, 'e'));
    };
    const QString longestFitting = socketPathOf(106);
    const QString oneByteLonger = socketPathOf(107);
    for (const QString& made : {longRuntime, longTemp, longestFitting, oneByteLonger})
        ASSERT_TRUE(QDir().mkpath(made));
    const bool tmpHadOne = QFileInfo::exists(Private("/tmp"));
    struct Case {
        QString runtime;
        QString temp;
        QString socketIn;
        QString privateIn; // the private folder of the lock and the request files
    } const cases[] = {
        // First: the later cases' servers close this one, which takes its socket out of /tmp.
        {longRuntime, longTemp, "/tmp", longRuntime},
        {runtime.path(), temp.path(), runtime.path(), runtime.path()},
        {longestFitting, temp.path(), longestFitting, longestFitting},
        {oneByteLonger, temp.path(), temp.path(), oneByteLonger},
        {longRuntime, temp.path(), temp.path(), longRuntime},
        {QString(), temp.path(), temp.path(), temp.path()},
        {runtime.filePath("missing"), temp.path(), temp.path(), temp.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runtime.toStdString());
        QDir(Private(c.temp)).removeRecursively();
        const TempFolders folders(c.runtime, c.temp);
        EXPECT_EQ(Platform::ListenForRaiseRequests(name, [](quint32, qint64) { return false; }), QString());
        const QString socket = Private(c.socketIn) + "/" + name + ".socket";
        EXPECT_TRUE(QFileInfo::exists(socket)) << socket.toStdString();
        EXPECT_EQ(QFileInfo::exists(Private(c.temp)), c.socketIn == c.temp);
        EXPECT_EQ(Platform::PrivateTempFolder(), Private(c.privateIn));
    }
    if (!tmpHadOne)
        QDir().rmdir(Private("/tmp"));
}

// A copy that finds the lock held but cannot reach the running copy says why when it gives up.
TEST(Opening, ACopyThatCannotReachTheRunningOneSaysWhy)
{
    ProgramFolder folder;
    const App::OpeningTimes saved = App::openingTimes;
    const auto restore = qScopeGuard([&] { App::openingTimes = saved; });
    App::openingTimes = {50, 300, 600};
    const ShortFolder runtimeDir;
    const ShortFolder otherSessionDir;
    const ShortFolder tempDir;
    const QString runtime = runtimeDir.path();
    const QString otherSession = otherSessionDir.path();
    const TempFolders folders(runtime, tempDir.path());
    // The running copy: its lock, its window's ids and its socket.
    ASSERT_TRUE(Platform::TakeInstanceLock(App::InstanceName(), LocalDB::DataFolder()));
    folder.Write("UserData/.instance-window", InstanceWindowText(4242, 77));
    ASSERT_EQ(Platform::ListenForRaiseRequests(App::InstanceName(), [](quint32, qint64) { return true; }),
        QString());
    QStringList& told = static_cast<RecordingApp*>(App::Instance())->failureMessages;
    const QString start = "Pelloquin is already running, but its window cannot be brought forward: ";

    {
        // Another user holds this user's private folder in each temporary folder: every one is tried,
        // and each is named as theirs.
        const QStringList taken{Private(runtime), Private(tempDir.path()), Private("/tmp")};
        const bool tmpHadOne = QFileInfo::exists(taken.last());
        for (const QString& made : taken)
            ASSERT_TRUE(QDir().mkpath(made));
        const AnotherUsers theirs(taken);
        told.clear();
        EXPECT_FALSE(App::Instance()->Opening());
        EXPECT_EQ(told,
            QStringList{start + taken.join(" belongs to another user, and ") + " belongs to another user."});
        if (!tmpHadOne)
            QDir().rmdir(taken.last());
    }
    // The running copy listens in another session's runtime folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(otherSession));
    told.clear();
    EXPECT_FALSE(App::Instance()->Opening());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(start + "it does not answer at " + Private(otherSession) + "/"))
        << told[0].toStdString();
}

} // namespace
