#include "app/CrashLog.h"
#include "RecordingApp.h"
#include "core/LocalDB.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFolder.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <system_error>

namespace {

RecordingApp& TheApp()
{
    return *static_cast<RecordingApp*>(App::Instance());
}

void RunEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

TEST(CrashLogEntry, LinesInOrderWithCrLf)
{
    const QDateTime when(QDate(2026, 3, 4), QTime(13, 5, 9));
    const std::runtime_error failure("disk gone");
    EXPECT_EQ(
        CrashLog::Entry(when, CrashLog::FailureLine(&failure), "MainController.ShowGame", {"a()", "b()"}),
        QStringLiteral("Pelloquin build 339   2026-03-04 13:05:09\r\n"
                       "std::runtime_error: disk gone (0)\r\n"
                       "Last step: MainController.ShowGame\r\n"
                       "   a()\r\n"
                       "   b()"));
    EXPECT_EQ(CrashLog::Entry(when, "x: y (0)", QString(), {"a()"}),
        QStringLiteral("Pelloquin build 339   2026-03-04 13:05:09\r\nx: y (0)\r\n   a()"));

    const std::system_error system(std::make_error_code(std::errc::permission_denied), "open");
    EXPECT_TRUE(CrashLog::FailureLine(&system).startsWith("std::system_error: open"));
    EXPECT_TRUE(CrashLog::FailureLine(&system).endsWith(
        QStringLiteral("(%1)").arg(int(std::errc::permission_denied))));
}

TEST(CrashLogHandler, FailureInAnEventIsLoggedAndTheProgramGoesOn)
{
    ProgramFolder folder;
    TheApp().failureMessages.clear();
    bool laterRan = false;
    QTimer::singleShot(0, [] {
        LAST_STEP("MainController.ShowGame");
        throw std::runtime_error("no such game");
    });
    QTimer::singleShot(0, [&] {
        LAST_STEP("MainController.Next");
        throw std::logic_error("second");
    });
    QTimer::singleShot(0, [&] { laterRan = true; });
    RunEvents();

    EXPECT_TRUE(laterRan);
    const QString logFile = folder.File("UserData/crash-log.txt");
    const QString text = QString::fromUtf8(folder.Read("UserData/crash-log.txt"));
    const QStringList entries = text.split("\r\n\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), 2);
    const QStringList first = entries[0].split("\r\n");
    EXPECT_TRUE(first[0].startsWith("Pelloquin build 339   "));
    EXPECT_EQ(first[1], "std::runtime_error: no such game (0)");
    EXPECT_EQ(first[2], "Last step: MainController.ShowGame");
    EXPECT_TRUE(first.size() > 3 && first[3].startsWith("   "));
    EXPECT_TRUE(entries[1].contains("Last step: MainController.Next"));
    EXPECT_TRUE(text.endsWith("\r\n\r\n"));

    ASSERT_EQ(TheApp().failureMessages.size(), 2);
    EXPECT_TRUE(TheApp().failureMessages[0].startsWith(
        QStringLiteral("Something went wrong. The details were saved in %1:\r\n\r\nPelloquin build 339")
            .arg(QDir::toNativeSeparators(logFile))));
}

TEST(CrashLogHandler, UnwritableLogStillShowsTheWholeReport)
{
    ProgramFolder folder;
    QDir().mkpath(folder.File("UserData/crash-log.txt"));
    TheApp().failureMessages.clear();
    const std::runtime_error failure("boom");
    EXPECT_TRUE(TheApp().HandleFailure(&failure));
    ASSERT_EQ(TheApp().failureMessages.size(), 1);
    EXPECT_TRUE(TheApp().failureMessages[0].contains("std::runtime_error: boom (0)"));
    EXPECT_TRUE(TheApp().failureMessages[0].startsWith(
        QStringLiteral("Something went wrong. The details could not be saved in %1 (crash-log.txt is not a "
                       "regular file):\r\n\r\nPelloquin build 339")
            .arg(QDir::toNativeSeparators(folder.File("UserData/crash-log.txt")))))
        << TheApp().failureMessages[0].toStdString();
    EXPECT_TRUE(QFileInfo(folder.File("UserData/crash-log.txt")).isDir());
}

// The crash log made a FIFO (also at a link's end), a socket or a link to a device: the entry is not
// written there, the append never waits, says why, and leaves what stands there as it was.
TEST(CrashLogHandler, ALogThatIsNotARegularFileIsNeitherWaitedOnNorWritten)
{
    for (const Odd kind : {Odd::Fifo, Odd::LinkToFifo, Odd::LinkToNull, Odd::Socket}) {
        SCOPED_TRACE(int(kind));
        ProgramFolder folder;
        const QString log = folder.File("crash-log.txt");
        ASSERT_TRUE(MakeOdd(folder.Path(), {kind, "crash-log.txt"}));
        const QString leadsTo = QFileInfo(log).symLinkTarget();
        QString failure;
        bool appended = true;
        EXPECT_TRUE(EndsInTime(
            [&] { appended = CrashLog::Append(log, "an entry", &failure); }, {log, log + ".fifo"}));
        EXPECT_FALSE(appended);
        EXPECT_EQ(failure, "crash-log.txt is not a regular file");
        EXPECT_EQ(QFileInfo(log).symLinkTarget(), leadsTo);
        EXPECT_FALSE(QFileInfo(log).isFile());
    }
}

TEST(CrashLogHandler, AFullDiskIsReportedAsAFailedAppend)
{
    ProgramFolder folder;
    const QString file = folder.File("crash-log.txt");
    EXPECT_EQ(
        RunWithFileSizeLimit(8, [&] { return CrashLog::Append(file, "an entry longer than the room"); }),
        false);
    EXPECT_EQ(RunWithFileSizeLimit(100, [&] { return CrashLog::Append(file, "an entry"); }), true);
    EXPECT_EQ(folder.Read("crash-log.txt").right(12), QByteArray("an entry\r\n\r\n"));
}

TEST(UpdateLog, KeepsOldTextUpToTheLimit)
{
    struct Case {
        qsizetype oldSize;
        bool kept;
    } const cases[] = {{0, true}, {99'999, true}, {100'000, false}, {150'000, false}};
    for (const Case& c : cases) {
        ProgramFolder folder;
        LocalDB::DataFolder();
        if (c.oldSize > 0)
            folder.Write("UserData/update-log.txt", QByteArray(c.oldSize, 'x'));
        TheApp().UpdateLog("running");
        const QByteArray text = folder.Read("UserData/update-log.txt");
        const QByteArray line = text.mid(c.kept ? c.oldSize : 0);
        EXPECT_EQ(text.size(), (c.kept ? c.oldSize : 0) + 19 + 2 + 7 + 2) << c.oldSize;
        EXPECT_TRUE(line.endsWith("  running\r\n")) << c.oldSize;
        EXPECT_TRUE(
            QDateTime::fromString(QString::fromLatin1(line.left(19)), "yyyy-MM-dd HH:mm:ss").isValid());
    }
}

} // namespace
