/*
 * Runs the program against an FS-UAE that the system provides, with fake programs in place of the
 * real ones. The fixture sets up both the folder's own launcher and the system's copy, and the
 * launcher is preferred, so a test reaches the system's copy only after it removes the launcher.
 * The tests that start a game write a configuration, launch it, and then look at the record the
 * fake left, at the running process or at the message that came back. Launch answers with an empty
 * text on success and with a message for the user otherwise.
 */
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

#include <functional>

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
        // QFile::copy makes no folders, so this one must exist before the copies; the fakes
        // themselves must be installed before that, as they are what is copied.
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
    // With the folder's helper still there, the check on DeviceHelper below could not show that
    // the system's one is found.
    ASSERT_TRUE(QFile::remove(folder.DeviceHelperPath()));
    EXPECT_EQ(FSUAE::SystemEmulator(), Bin() + "/fs-uae");
    EXPECT_EQ(FSUAE::DeviceHelper(), Bin() + "/fs-uae-device-helper");

    const QString file = FSUAE::WriteConfig("Zorbo Quest", "amiga_model = A500", {}, false);
    ASSERT_EQ(FSUAE::Launch(file), "");
    const Json core = FakeRecord(folder.FakeLog(), "core");
    ASSERT_TRUE(core.is_object()) << "the system's FS-UAE was not started";
    EXPECT_EQ(Text(core["program"]), Bin() + "/fs-uae");
    // The configuration file is the only argument, written with the platform's own separators.
    EXPECT_EQ(Texts(core["arguments"]), QStringList{QDir::toNativeSeparators(file)});
}

// FS-UAE looks for a relative name in its working folder first, and for its own files one level up:
// wherever the FS-UAE folder lies, it starts in an empty real folder of its own, never the program's
// folder, the configuration's or this program's current one, whatever was left in that place.
TEST_F(SystemFsuae, StartsInAnEmptyFolderOfItsOwn)
{
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    // The cases below write to this same place as "UserData/FS-UAE Working Folder", relative to
    // the fixture's folder; the two spellings must change together.
    const QString outer = folder.DataFolder() + "/FS-UAE Working Folder";
    const QString empty = outer + "/Empty";
    QTemporaryDir elsewhere;
    const QString place = elsewhere.filePath("FS-UAE");
    struct Case {
        const char* what;
        std::function<void()> leave;
    };
    // The cases run in this order on one folder, each on top of what the last start left. The
    // first needs a place where nothing has been started yet. The last must stay last: it moves
    // the FS-UAE folder away, and the link cases before it point to the old path.
    const Case cases[] = {
        {"a first start, the FS-UAE folder beside the program", [] {}},
        {"a file left in it", [&] { folder.Write("UserData/FS-UAE Working Folder/Empty/Floppy.adf", "x"); }},
        {"a folder and a hidden file left in it",
            [&] {
                folder.Write("UserData/FS-UAE Working Folder/Empty/Data/a", "x");
                folder.Write("UserData/FS-UAE Working Folder/Empty/.hidden", "x");
            }},
        {"a link in its place",
            [&] {
                // QFile::link does not replace what is there, so the folder has to go first.
                QDir(empty).removeRecursively();
                QFile::link(folder.Fsuae(), empty);
            }},
        {"a file in its place",
            [&] {
                // Gives the owner full rights again, so that the permissions an earlier start left
                // on the folder can't hinder its removal.
                QFile::setPermissions(empty, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QDir(empty).removeRecursively();
                folder.Write("UserData/FS-UAE Working Folder/Empty", "x");
            }},
        {"something beside it, one level up",
            [&] { folder.Write("UserData/FS-UAE Working Folder/System", "x"); }},
        {"a link in place of the folder above it",
            [&] {
                QFile::setPermissions(empty, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QDir(outer).removeRecursively();
                // If this link were followed, Empty would be made inside the FS-UAE folder, and
                // the listing of the outer folder below would show that folder's contents as well.
                QFile::link(folder.Fsuae(), outer);
            }},
        {"the FS-UAE folder elsewhere",
            [&] {
                // An ASSERT returns from the lambda alone, which is why the lambda must return
                // nothing; the loop still goes on to the launch.
                ASSERT_TRUE(QDir().rename(folder.Fsuae(), place));
                Prefs::Write("fsuae_folder", place);
            }},
    };
    const QString file = FSUAE::WriteConfig("Zorbo Quest", "amiga_model = A500", {}, false);
    for (const Case& c : cases) {
        c.leave();
        // Without this, a start that recorded nothing could pass on the record of the case before
        // it.
        QDir(folder.FakeLog()).removeRecursively();
        ASSERT_EQ(FSUAE::Launch(file), "") << c.what;
        const Json core = FakeRecord(folder.FakeLog(), "core");
        ASSERT_TRUE(core.is_object()) << c.what;
        // Both sides must be free of links, as the temporary folder's own path may lead through
        // one.
        EXPECT_EQ(Text(core["folder"]), QFileInfo(empty).canonicalFilePath()) << c.what;
        EXPECT_EQ(Texts(core["folder_items"]), QStringList()) << c.what;
        // isDir follows links, so a link to a folder would pass it; isSymLink rules that out.
        EXPECT_TRUE(QFileInfo(empty).isDir() && !QFileInfo(empty).isSymLink()) << c.what;
        // Hidden and system entries are listed too, so a leftover such as ".hidden" can't go
        // unseen beside Empty.
        EXPECT_EQ(
            QDir(outer).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"Empty"})
            << c.what;
        // FS-UAE's own launcher is not in use: the run folder is named in full.
        EXPECT_EQ(Text(core["environment"]["FS_GAMESYS_RUN_DIR"]),
            QDir::toNativeSeparators(FSUAE::Folder() + "/Cache/fs-uae-00000000"))
            << c.what;
    }
    // What the links led to is left whole.
    EXPECT_TRUE(QFileInfo(place + "/Save States").isDir());
    // canonicalPath gives the folder that holds the configuration, while canonicalFilePath gives
    // the working folder itself, so two folders are compared.
    EXPECT_NE(QFileInfo(empty).canonicalFilePath(), QFileInfo(file).canonicalPath());
    EXPECT_NE(QFileInfo(empty).canonicalFilePath(), QDir::current().canonicalPath());
}

TEST_F(SystemFsuae, TheConfigurationForTheSystemsFsuaeMakesTheFsuaeFolderItsBase)
{
    // Taken before the launcher is removed, and expected unchanged afterwards: the base is the
    // FS-UAE folder, not the place of the system's program.
    const QString line = "base_dir = " + QDir::toNativeSeparators(FSUAE::Folder());
    const auto written = [] {
        // Each call writes the configuration anew, so the text depends on whether the launcher is
        // there at that moment.
        QFile file(FSUAE::WriteConfig("Zorbo Quest", "amiga_model = A500", {"joystick_port_1 = Pad"}, false));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    EXPECT_FALSE(written().contains("base_dir")) << "FS-UAE's own launcher knows its folder";
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    const QString text = written();
    // The base line comes directly before the extra setting, with CR LF between them.
    EXPECT_TRUE(text.contains(line + "\r\njoystick_port_1 = Pad")) << text.toStdString();
}

TEST_F(SystemFsuae, TheSystemsFsuaeOutlivesTheWindowThatFollowedIt)
{
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    folder.SetCoreLifetime(-1);
    const QString file = FSUAE::WriteConfig("Zorbo Quest", "amiga_model = A500", {}, false);
    // Declared outside the block, so that the process can still be asked about once the child
    // object is gone.
    Platform::ProcessHandle started;
    {
        // The end of this block destroys the child object, as closing the window would; the
        // process it followed must not end with it.
        FSUAE::EmulatorChild child;
        qint64 id = 0;
        ASSERT_EQ(FSUAE::Launch(file, &id, &child), "");
        // The handle is taken while the child object still exists; an id of 0 would mean there is
        // no process to check later.
        started = Platform::ProcessHandleOf(id);
        ASSERT_NE(started.id, 0);
    }
    EXPECT_TRUE(Platform::ProcessRunning(started));
    // Exactly one process: the emulator is still there, and it was not started twice.
    EXPECT_EQ(FSUAE::SystemProcesses({Bin() + "/fs-uae"}, false, true).count, 1);
}

TEST_F(SystemFsuae, TheLocalGameServerSaysItNeedsTheLauncher)
{
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    // The system's emulator is still in place here, so the refusal comes from the missing launcher
    // alone.
    const QString message = FSUAE::StartLocalHost("25101", 2, "pw", "60", false);
    EXPECT_TRUE(message.startsWith("The game server on this PC needs FS-UAE's launcher"))
        << qPrintable(message);
    EXPECT_EQ(FSUAE::LocalHostShell().id, 0);
}

TEST_F(SystemFsuae, NamesTheMissingProgramWhenNeitherIsThere)
{
    // The results of both removals go unchecked because the empty answer from Emulator below
    // proves that neither program is found.
    QFile::remove(folder.LauncherPath());
    QFile::remove(Bin() + "/fs-uae");
    EXPECT_EQ(FSUAE::Emulator(), "");
    const QString file = FSUAE::WriteConfig("Zorbo Quest", "amiga_model = A500", {}, false);
    const QString message = FSUAE::Launch(file);
    EXPECT_TRUE(message.startsWith("The FS-UAE program is missing in ")) << qPrintable(message);
    EXPECT_TRUE(message.contains("Install FS-UAE (your distribution's fs-uae package)"))
        << qPrintable(message);
    // Opening the launcher and launching a game must give the user the same words.
    EXPECT_EQ(FSUAE::OpenLauncher(), message);
}

TEST_F(SystemFsuae, CheckingTheLauncherNamesTheSystemsFsuaeInUse)
{
    EXPECT_EQ(FSUAE::Emulator(), folder.LauncherPath());
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    EXPECT_EQ(FSUAE::Emulator(), Bin() + "/fs-uae");
    // With no launcher to open, the answer is a message that gives the full path of the program in
    // use.
    const QString message = FSUAE::OpenLauncher();
    EXPECT_TRUE(message.startsWith("Games run with FS-UAE installed on this computer: " + Bin() + "/fs-uae."))
        << qPrintable(message);
}

} // namespace system_fsuae_test
