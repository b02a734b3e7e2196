/*
 * Tests how a failure becomes a crash-log entry, how the entry reaches the file and what the
 * person is told, and also the size limit of the update log. FailureLine and Entry build the text,
 * Append writes it followed by an empty line, and HandleFailure joins these steps and shows a
 * message. The application object is shared by the whole test program, so tests that read its
 * failureMessages clear them first. A full disk is imitated by a limit on file size.
 */
#include "app/CrashLog.h"
#include "RecordingApp.h"
#include "core/LocalDB.h"
#include "support/FileSizeLimit.h"
#include "support/OwnFileCases.h"
#include "support/ProgramFolder.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <system_error>

namespace {

// The cast holds because the test program's main creates a RecordingApp as the application object
// before any test runs.
RecordingApp& TheApp()
{
    return *static_cast<RecordingApp*>(App::Instance());
}

// The second round handles what the first one posted.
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

    // The system's wording of the error differs between platforms, so only the start and the code
    // at the end are compared.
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
    // Three timers fire in turn: two throw out of their handlers, and the third shows that events
    // still run after them. Each of the first two names its own step, so a step left over from the
    // first failure would show up in the second entry.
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
    // Called for its effect alone, before the size limit applies.
    LocalDB::DataFolder();
    TheApp().failureMessages.clear();
    const std::runtime_error failure("boom");
    {
        // A full disk: the entry does not fit.
        const FileSizeLimitScope full(8);
        // The failure counts as handled even though its log could not be written; the message then
        // carries the whole report and the reason.
        EXPECT_TRUE(TheApp().HandleFailure(&failure));
    }
    ASSERT_EQ(TheApp().failureMessages.size(), 1);
    EXPECT_TRUE(TheApp().failureMessages[0].contains("std::runtime_error: boom (0)"));
    EXPECT_TRUE(TheApp().failureMessages[0].startsWith(
        QStringLiteral("Something went wrong. The details could not be saved in %1 (Could not write "
                       "crash-log.txt):\r\n\r\nPelloquin build 339")
            .arg(QDir::toNativeSeparators(folder.File("UserData/crash-log.txt")))))
        << TheApp().failureMessages[0].toStdString();
    // The 8 bytes that fitted must not stay behind as a piece of an entry.
    EXPECT_EQ(folder.Read("UserData/crash-log.txt"), QByteArray());
}

// The crash log is the program's own file: a link at its name (to the person's file, to a FIFO, to a
// device) is replaced by the log and what it led to stays as it was; a FIFO, socket or folder there
// is set aside whole. The append never waits.
TEST(CrashLogHandler, TheLogIsWrittenAtItsVeryNameAndNothingThereIsLost)
{
    for (const AtNameCase& c : kAtNameCases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString log = folder.filePath("crash-log.txt");
        const AtNameSetUp standing(log, c.kind);
        ASSERT_TRUE(standing.Made());
        QString failure;
        bool appended = false;
        // Opening a FIFO that nobody reads can block for good, so the append runs under a time
        // limit and is told which FIFOs the case made.
        EXPECT_TRUE(
            EndsInTime([&] { appended = CrashLog::Append(log, "an entry", &failure); }, standing.Fifos()));
        EXPECT_TRUE(appended) << failure.toStdString();
        standing.ExpectKept(standing.Appended("an entry\r\n\r\n"));
    }
    // A socket is tried apart from the table. It must be moved aside as a socket, so the moved
    // name exists but is not a regular file.
    QTemporaryDir folder;
    const QString log = folder.filePath("crash-log.txt");
    ASSERT_TRUE(MakeOdd(folder.path(), {Odd::Socket, "crash-log.txt"}));
    EXPECT_TRUE(CrashLog::Append(log, "an entry"));
    EXPECT_TRUE(QFileInfo(log + ".unreadable").exists() && !QFileInfo(log + ".unreadable").isFile());
}

TEST(CrashLogHandler, AFullDiskIsReportedAsAFailedAppend)
{
    ProgramFolder folder;
    const QString file = folder.File("crash-log.txt");
    EXPECT_EQ(
        RunWithFileSizeLimit(8, [&] { return CrashLog::Append(file, "an entry longer than the room"); }),
        false);
    // The second entry takes 8 bytes and 4 for its line ends, well within 100. Anything left of
    // the first would stand before it in the file.
    EXPECT_EQ(RunWithFileSizeLimit(100, [&] { return CrashLog::Append(file, "an entry"); }), true);
    // The cut entry was taken back: the next stands alone.
    EXPECT_EQ(folder.Read("crash-log.txt"), QByteArray("an entry\r\n\r\n"));
}

TEST(UpdateLog, KeepsOldTextUpToTheLimit)
{
    // Old text is kept below 100,000 bytes and dropped from exactly that size on. Size 0 means
    // that no file is written beforehand, so the log has to be created.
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
        // The new line has 19 characters of time, 2 spaces, 7 for "running" and 2 for the line
        // end, 30 in all. With 99,999 old bytes the file grows to 100,029, so the limit can be
        // passed by one line; with 100,000 it starts again at 30.
        EXPECT_EQ(text.size(), (c.kept ? c.oldSize : 0) + 19 + 2 + 7 + 2) << c.oldSize;
        EXPECT_TRUE(line.endsWith("  running\r\n")) << c.oldSize;
        EXPECT_TRUE(
            QDateTime::fromString(QString::fromLatin1(line.left(19)), "yyyy-MM-dd HH:mm:ss").isValid());
    }
}

} // namespace
