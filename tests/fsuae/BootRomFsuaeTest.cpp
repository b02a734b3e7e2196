// FSUAE::BootRomMapped against the distribution's FS-UAE: for each configuration it says what FS-UAE's
// memory map shows (UAE's boot ROM at $F00000), and UAE's own board, which calls into the emulator from
// its I/O area, counts whatever the boot ROM's option says. These cases never run beside another test
// that runs the real fs-uae.

#include "core/LocalDB.h"
#include "fsuae/BootRom.h"
#include "support/Installed.h"
#include "support/XDisplay.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "RealFsuae.h"

#include <gtest/gtest.h>

namespace {

class FsuaeBootRom : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(NotInstalled({"fs-uae", "Xvfb"}), "");
        ASSERT_TRUE(x.Started());
        ASSERT_TRUE(QDir().mkpath(fsuae.filePath("Hard Drives/Game")));
        ASSERT_TRUE(LocalDB::WriteAll(fsuae.filePath("Hard Drives/Game.hdf"), QByteArray(1 << 20, '\0')));
    }

    // FS-UAE's log of a start on the settings, once it has mapped the Amiga's memory and set up its boards.
    QString LogOf(const QString& settings)
    {
        const QString config = fsuae.filePath("test.fs-uae");
        EXPECT_TRUE(LocalDB::WriteAll(config,
            ("[fs-uae]\nbase_dir = " + fsuae.path() + "\nfullscreen = 0\n" + settings + "\n").toUtf8()));
        const QString log = fsuae.filePath("Cache/Logs/fs-uae.log.txt");
        QFile::remove(log);
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", x.Name());
        environment.insert("SDL_AUDIODRIVER", "dummy");
        // FS-UAE's first log goes to its folder in the home before it reads the configuration.
        environment.insert("HOME", home.path());
        environment.remove("XDG_DATA_HOME");
        environment.remove("XDG_CONFIG_HOME");
        run.setProcessEnvironment(environment);
        run.start(QStandardPaths::findExecutable("fs-uae"), {config});
        EXPECT_TRUE(run.waitForStarted());
        const auto mapped = [&] {
            return real_fsuae::Read(log).contains(QRegularExpression("\n00F80000 .*Kickstart ROM"));
        };
        EXPECT_TRUE(
            real_fsuae::WaitFor([&] { return mapped() || run.state() == QProcess::NotRunning; }, 60'000));
        run.terminate();
        if (!run.waitForFinished(10'000))
            run.kill();
        run.waitForFinished();
        return real_fsuae::Read(log);
    }

    XDisplay x;
    QTemporaryDir fsuae;
    QTemporaryDir home;
};

TEST_F(FsuaeBootRom, MappedAsFsuaeMapsIt)
{
    const QString hdf = fsuae.filePath("Hard Drives/Game.hdf");
    const QString folder = fsuae.filePath("Hard Drives/Game");
    const QString cases[] = {
        "amiga_model = A500",
        "amiga_model = A1200\nhard_drive_0 = " + hdf + "\nhard_drive_0_controller = ide",
        "amiga_model = A600\nhard_drive_0 = Game.hdf\nhard_drive_0_controller = ide",
        "amiga_model = A1200\nhard_drive_0 = " + hdf,
        "amiga_model = A1200\nhard_drive_0 = " + folder + "\nhard_drive_0_controller = ide",
        "amiga_model = A500\nwhdload_args = Game.slave",
        "amiga_model = A500\nuae_uaeboard_mode = 1\n" + QString(FSUAE::kBootRomOffLine),
        "amiga_model = A500\nuae_uaeboard = full",
        "amiga_model = A500\nhard_drive_0 = " + folder + "\n" + QString(FSUAE::kBootRomOffLine),
    };
    for (const QString& settings : cases) {
        SCOPED_TRACE(settings.toStdString());
        const QString log = LogOf(settings);
        ASSERT_TRUE(log.contains("hardreset") || log.contains("Kickstart ROM"))
            << log.right(2000).toStdString();
        const bool bootRom = log.contains(QRegularExpression("\n00F00000 .*UAE Boot ROM"));
        const bool board = log.contains("uae x autoconfig board (uaeboard)");
        EXPECT_EQ(
            FSUAE::BootRomMapped(settings, FSUAE::HardFilesIn(settings, fsuae.path())), bootRom || board);
    }
}

} // namespace
