#include "fsuae/Census.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/Folders.h"
#include "fsuae/Launch.h"
#include "support/FsuaeFolder.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

namespace real_fsuae_test {

bool RealWaitFor(const std::function<bool()>& condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The distribution's FS-UAE on an X server of its own: started on a written configuration, seen by the
// census, working in the FS-UAE folder, and stopped. Skipped where either program is not installed.
TEST(RealFsuae, StartsOnAWrittenConfigurationAndStops)
{
    const QString emulator = QStandardPaths::findExecutable("fs-uae");
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (emulator.isEmpty() || xvfb.isEmpty())
        GTEST_SKIP() << "needs the distribution's fs-uae and Xvfb";

    FsuaeFolder folder;
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    folder.UseSystemFolders({QFileInfo(emulator).path()});

    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
    ASSERT_TRUE(server.waitForStarted());
    ASSERT_TRUE(RealWaitFor(
        [&] {
            server.waitForReadyRead(50);
            return server.peek(64).contains('\n');
        },
        20'000));
    const QByteArray display = ":" + server.readLine().trimmed();
    const QByteArray oldDisplay = qgetenv("DISPLAY");
    const QByteArray oldAudio = qgetenv("SDL_AUDIODRIVER");
    qputenv("DISPLAY", display);
    qputenv("SDL_AUDIODRIVER", "dummy");

    const QString file = FSUAE::WriteConfig("Zorbo Quest", "amiga_model = A500", {"fullscreen=0"}, false);
    const QString error = FSUAE::Launch(file);
    qputenv("DISPLAY", oldDisplay);
    qputenv("SDL_AUDIODRIVER", oldAudio);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(RealWaitFor([] { return FSUAE::EmulatorCoreRunning(); }, 20'000))
        << "FS-UAE was not seen running";
    // Its logs, like its controller mappings and keyboards, are those of the FS-UAE folder.
    EXPECT_TRUE(
        RealWaitFor([&] { return QFileInfo::exists(folder.Fsuae("Cache/Logs/fs-uae.log.txt")); }, 20'000))
        << "FS-UAE did not take the FS-UAE folder as its base";

    const FSUAE::CensusCount stopped = FSUAE::SystemProcesses(FSUAE::EmulatorPlaces(), false, true);
    EXPECT_EQ(stopped.count, 1);
    EXPECT_EQ(stopped.notEnded, 0);
    EXPECT_TRUE(RealWaitFor([] { return !FSUAE::EmulatorRunning(); }, 10'000));

    server.kill();
    server.waitForFinished();
}

} // namespace real_fsuae_test
