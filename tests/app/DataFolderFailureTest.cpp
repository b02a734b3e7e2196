/*
 * Starts the program where neither of its two data folders can be made, because plain files stand
 * at both places. Opening must then fail with its own exit code, show one message that names both
 * places, and save the details in the runtime folder instead.
 */
#include "RecordingApp.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A file named UserData beside the program and a file where the application-data folder should be.
TEST(DataFolderFailure, OpeningTellsWhyLogsWhereItCanAndEndsWithAFailureCode)
{
    ProgramFolder folder;
    folder.Write("UserData", "a file where the folder should be");
    folder.Write("appdata", "a file where the application-data folder should be");
    // The environment belongs to the whole test program, so the old value is put back at the end.
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", oldRuntime); });
    QDir().mkpath(folder.File("runtime"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.File("runtime")));
    auto& app = *static_cast<RecordingApp*>(App::Instance());
    app.failureMessages.clear();

    EXPECT_FALSE(app.Opening());
    EXPECT_EQ(app.OpeningExitCode(), App::kNoDataFolderExitCode);
    ASSERT_EQ(app.failureMessages.size(), 1);
    const QString message = app.failureMessages[0];
    EXPECT_TRUE(
        message.startsWith("Pelloquin cannot start: there is no folder to keep its files in: it cannot "
                           "write in "
            + folder.File("UserData") + " or " + folder.AppData() + "/Pelloquin Meridian."))
        << message.toStdString();
    // The fallback log lies in a folder named with the user's id, inside the runtime folder set
    // above.
    const QString log = "runtime/pelloquin-" + QString::number(getuid()) + "/crash-log.txt";
    EXPECT_TRUE(message.endsWith("\r\n\r\nThe details were saved in " + folder.File(log) + "."))
        << message.toStdString();
    const QString entry = QString::fromUtf8(folder.Read(log));
    EXPECT_TRUE(entry.startsWith("Pelloquin build 339   ")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\r\nstd::runtime_error: there is no folder to keep its files in: "));
    // The file in the way is left as it was, not replaced by a folder.
    EXPECT_EQ(folder.Read("UserData"), QByteArray("a file where the folder should be"));
}

} // namespace
