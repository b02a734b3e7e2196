#include "core/Prefs.h"
#include "fsuae/Census.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/Folders.h"
#include "fsuae/Launch.h"
#include "fsuae/LocalHost.h"
#include "support/FsuaeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FakeRecords.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace system_fsuae_test {

// FS-UAE installed by the system: a fake `fs-uae` where the system's programs are looked for, and an
// FS-UAE folder without the launcher.
class SystemFsuae : public testing::Test {
protected:
    SystemFsuae()
    {
        folder.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        QDir().mkpath(Bin());
        QFile::copy(folder.CorePath(), Bin() + "/fs-uae");
        QFile::copy(folder.DeviceHelperPath(), Bin() + "/fs-uae-device-helper");
        folder.UseSystemFolders({Bin()});
    }

    QString Bin() const { return folder.File("bin"); }

    FsuaeFolder folder;
};

TEST_F(SystemFsuae, RunsTheSystemsFsuaeWithTheConfigurationWhenTheFolderHasNoLauncher)
{
    EXPECT_EQ(FSUAE::SystemEmulator(), "") << "the folder's own launcher comes first";
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    ASSERT_TRUE(QFile::remove(folder.DeviceHelperPath()));
    EXPECT_EQ(FSUAE::SystemEmulator(), Bin() + "/fs-uae");
    EXPECT_EQ(FSUAE::DeviceHelper(), Bin() + "/fs-uae-device-helper");

    const QString file = FSUAE::WriteConfig("Zorbo Quest", "amiga_model = A500", {}, false);
    ASSERT_EQ(FSUAE::Launch(file), "");
    const Json core = FakeRecord(folder.FakeLog(), "core");
    ASSERT_TRUE(core.is_object()) << "the system's FS-UAE was not started";
    EXPECT_EQ(Text(core["program"]), Bin() + "/fs-uae");
    EXPECT_EQ(Texts(core["arguments"]), QStringList{QDir::toNativeSeparators(file)});
}

// FS-UAE looks for a relative name in its current folder first: with the FS-UAE folder outside the
// program folder, that is the configuration's folder, never the one this program was started in.
TEST_F(SystemFsuae, StartsBesideItsConfigurationWhenTheFsuaeFolderIsElsewhere)
{
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    QTemporaryDir elsewhere;
    const QString place = elsewhere.filePath("FS-UAE");
    ASSERT_TRUE(QDir().rename(folder.Fsuae(), place));
    Prefs::Write("fsuae_folder", place);
    ASSERT_EQ(FSUAE::SystemEmulator(), Bin() + "/fs-uae");

    const QString file = FSUAE::WriteConfig("Zorbo Quest", "amiga_model = A500", {}, false);
    ASSERT_EQ(FSUAE::Launch(file), "");
    const Json core = FakeRecord(folder.FakeLog(), "core");
    ASSERT_TRUE(core.is_object()) << "the system's FS-UAE was not started";
    EXPECT_EQ(QDir(Text(core["folder"])).canonicalPath(), QFileInfo(file).canonicalPath());
    EXPECT_NE(QDir(Text(core["folder"])).canonicalPath(), QDir::current().canonicalPath());
}

TEST_F(SystemFsuae, TheConfigurationForTheSystemsFsuaeMakesTheFsuaeFolderItsBase)
{
    const QString line = "base_dir = " + QDir::toNativeSeparators(FSUAE::Folder());
    const auto written = [] {
        QFile file(FSUAE::WriteConfig("Zorbo Quest", "amiga_model = A500", {"joystick_port_1 = Pad"}, false));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    EXPECT_FALSE(written().contains("base_dir")) << "FS-UAE's own launcher knows its folder";
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    const QString text = written();
    EXPECT_TRUE(text.contains(line + "\r\njoystick_port_1 = Pad")) << text.toStdString();
}

TEST_F(SystemFsuae, TheSystemsFsuaeOutlivesTheWindowThatFollowedIt)
{
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    folder.SetCoreLifetime(-1);
    const QString file = FSUAE::WriteConfig("Zorbo Quest", "amiga_model = A500", {}, false);
    Platform::ProcessHandle started;
    {
        FSUAE::EmulatorChild child;
        qint64 id = 0;
        ASSERT_EQ(FSUAE::Launch(file, &id, &child), "");
        started = Platform::ProcessHandleOf(id);
        ASSERT_NE(started.id, 0);
    }
    EXPECT_TRUE(Platform::ProcessRunning(started));
    EXPECT_EQ(FSUAE::SystemProcesses({Bin() + "/fs-uae"}, false, true).count, 1);
}

TEST_F(SystemFsuae, TheLocalGameServerSaysItNeedsTheLauncher)
{
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    const QString message = FSUAE::StartLocalHost("25101", 2, "pw", "60", false);
    EXPECT_TRUE(message.startsWith("The game server on this PC needs FS-UAE's launcher"))
        << qPrintable(message);
    EXPECT_EQ(FSUAE::LocalHostShell().id, 0);
}

TEST_F(SystemFsuae, NamesTheMissingProgramWhenNeitherIsThere)
{
    QFile::remove(folder.LauncherPath());
    QFile::remove(Bin() + "/fs-uae");
    EXPECT_EQ(FSUAE::Emulator(), "");
    const QString file = FSUAE::WriteConfig("Zorbo Quest", "amiga_model = A500", {}, false);
    const QString message = FSUAE::Launch(file);
    EXPECT_TRUE(message.startsWith("The FS-UAE program is missing in ")) << qPrintable(message);
    EXPECT_TRUE(message.contains("Install FS-UAE (your distribution's fs-uae package)"))
        << qPrintable(message);
    EXPECT_EQ(FSUAE::OpenLauncher(), message);
}

TEST_F(SystemFsuae, CheckingTheLauncherNamesTheSystemsFsuaeInUse)
{
    EXPECT_EQ(FSUAE::Emulator(), folder.LauncherPath());
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    EXPECT_EQ(FSUAE::Emulator(), Bin() + "/fs-uae");
    const QString message = FSUAE::OpenLauncher();
    EXPECT_TRUE(message.startsWith("Games run with FS-UAE installed on this computer: " + Bin() + "/fs-uae."))
        << qPrintable(message);
}

} // namespace system_fsuae_test
