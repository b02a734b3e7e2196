// The distribution's FS-UAE on an X server of the test's own, started on a written configuration as
// this program's child and stopped. These cases run as a test of their own, never beside another test
// that runs the real fs-uae.

#include "fsuae/ConfigWriter.h"
#include "fsuae/EmulatorChild.h"
#include "fsuae/Folders.h"
#include "fsuae/GameFiles.h"
#include "fsuae/Launch.h"
#include "platform/platform.h"
#include "support/FsuaeFolder.h"
#include "support/Installed.h"
#include "support/Printers.h"
#include "support/XDisplay.h"

#include "RealFsuae.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <cstring>

#include <gtest/gtest.h>

namespace real_fsuae_test {

using real_fsuae::WaitFor;

// A double-density disk whose boot block carries a valid checksum, as a disk FS-UAE takes into a drive.
QByteArray BootableDisk()
{
    constexpr int kDiskBytes = 80 * 2 * 11 * 512;
    constexpr int kBootBytes = 1024;
    QByteArray disk(kDiskBytes, '\0');
    auto* boot = reinterpret_cast<uchar*>(disk.data());
    memcpy(boot, "DOS\0", 4);
    qToBigEndian<quint32>(880, boot + 8); // the root block
    qToBigEndian<quint32>(0x70004E75, boot + 12); // moveq #0,d0; rts
    quint64 sum = 0;
    for (int at = 0; at < kBootBytes; at += 4) {
        sum += qFromBigEndian<quint32>(boot + at);
        if (sum > 0xFFFFFFFFu)
            sum = (sum & 0xFFFFFFFFu) + 1;
    }
    qToBigEndian<quint32>(~quint32(sum), boot + 4);
    return disk;
}

class RealFsuae : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(NotInstalled({"fs-uae", "Xvfb"}), "");
        ASSERT_TRUE(x.Started());
        folder.UseSystemFolders({QFileInfo(QStandardPaths::findExecutable("fs-uae")).path()});
        oldDisplay = qgetenv("DISPLAY");
        oldAudio = qgetenv("SDL_AUDIODRIVER");
        qputenv("DISPLAY", x.Name());
        qputenv("SDL_AUDIODRIVER", "dummy");
    }

    void TearDown() override
    {
        if (started.id != 0 && Platform::ProcessRunning(started))
            Platform::EndProcess(started, true);
        qputenv("DISPLAY", oldDisplay);
        qputenv("SDL_AUDIODRIVER", oldAudio);
    }

    // Writes the game's configuration and starts FS-UAE on it as the child followed here.
    void Start(const QString& text)
    {
        const QString file = FSUAE::WriteConfig("Zorbo Quest", text, {"fullscreen=0"}, false);
        qint64 id = 0;
        ASSERT_EQ(FSUAE::Launch(file, &id, &child), "");
        started = Platform::ProcessHandleOf(id);
        ASSERT_NE(started.id, 0);
    }

    // FS-UAE's log in the FS-UAE folder.
    QString Log() const
    {
        QFile file(FSUAE::Folder() + "/Cache/Logs/fs-uae.log.txt");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Stops the child: that very process ends, reported as a stop.
    void StopIt()
    {
        ASSERT_TRUE(child.Running());
        ASSERT_TRUE(child.Stop());
        EXPECT_TRUE(WaitFor([&] { return ended; }, 10'000)) << "the end of the child was not reported";
        EXPECT_EQ(problem, "");
        EXPECT_FALSE(Platform::ProcessRunning(started));
        EXPECT_FALSE(child.Running());
    }

    FsuaeFolder folder;
    XDisplay x;
    FSUAE::EmulatorChild child;
    Platform::ProcessHandle started;
    bool ended = false;
    QString problem;
    QByteArray oldDisplay;
    QByteArray oldAudio;

    void Follow()
    {
        QObject::connect(&child, &FSUAE::EmulatorChild::ended, [this](const QString& said) {
            ended = true;
            problem = said;
        });
    }
};

TEST_F(RealFsuae, StartsOnAWrittenConfigurationAndStops)
{
    Follow();
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    ASSERT_NO_FATAL_FAILURE(Start("amiga_model = A500"));
    // Its logs, like its controller mappings and keyboards, are those of the FS-UAE folder.
    EXPECT_TRUE(WaitFor([&] { return Log().contains("fs-uae init"); }, 20'000))
        << "FS-UAE did not take the FS-UAE folder as its base";
    EXPECT_EQ(FSUAE::Folder(), folder.Fsuae());
    ASSERT_NO_FATAL_FAILURE(StopIt());
}

// The README's set-up: the distribution's fs-uae, no FS-UAE folder, a home of the test's own. The disk
// the missing-files check names, put where it says, is in drive 0 when FS-UAE starts.
TEST_F(RealFsuae, BootsADiskPutWhereTheMissingFilesCheckSays)
{
    Follow();
    QDir(folder.Fsuae()).removeRecursively();
    const QString text = "[fs-uae]\namiga_model = A500\nfloppy_drive_0 = Zorbo Quest Disk 1.adf\n"
                         "floppy_image_0 = Zorbo Quest Disk 1.adf\n";
    ASSERT_EQ(FSUAE::MissingFiles(text), QStringList{"Floppies/Zorbo Quest Disk 1.adf"});
    const QString disk = folder.HomeFsuae() + "/Floppies/Zorbo Quest Disk 1.adf";
    ASSERT_EQ(FSUAE::Folder() + "/Floppies/Zorbo Quest Disk 1.adf", disk);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(disk).path()));
    QFile out(disk);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(BootableDisk()), 901120);
    out.close();
    ASSERT_EQ(FSUAE::MissingFiles(text), QStringList{});

    ASSERT_NO_FATAL_FAILURE(Start(text));
    EXPECT_TRUE(WaitFor([&] { return Log().contains("gui_disk_image_change drive 0 name " + disk); }, 30'000))
        << "the disk is not in drive 0";
    ASSERT_NO_FATAL_FAILURE(StopIt());
}

} // namespace real_fsuae_test
