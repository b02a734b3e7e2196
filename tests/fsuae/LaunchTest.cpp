/*
 * Checks that a written configuration reaches FS-UAE Launcher with the right argument, environment
 * and working folder. Fake programs stand in the FS-UAE folder and leave records of how they were
 * started; the tests launch, fetch a record with FakeRecord and compare it. Launch and
 * OpenLauncher return an empty string on success and otherwise a message for the user. Launch also
 * prepares a run folder in the cache, whose path goes to the launcher in FS_GAMESYS_RUN_DIR, while
 * OpenLauncher prepares nothing. The last tests check the helpers for the variables and the
 * working folder without starting a program.
 */
#include "fsuae/Launch.h"
#include "core/Prefs.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/DownloadMarks.h"
#include "fsuae/Folders.h"
#include "platform/platform.h"
#include "support/FsuaeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "FakeRecords.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// This is relative to the program folder, which works because the launcher is started with that
// folder as its working folder.
const char* const kRunFolder = "FS-UAE/Cache/fs-uae-00000000";

class Launching : public testing::Test {
protected:
    Launching() { folder.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE)); }

    // Resolves links, so that a folder reached through one still equals the path the launcher
    // recorded.
    QString Canonical(const QString& path) const { return QFileInfo(path).canonicalFilePath(); }

    // Returns the path of the written file, or an empty string if it could not be written. The
    // text goes in with plain line feeds and comes out with CRLF endings, as the first test
    // checks.
    QString WriteGame() const
    {
        return FSUAE::WriteConfig("Zorbo Quest", "amiga_model = A500\nfloppy_drive_0 = Zorbo.adf",
            {"fullscreen=1", "joystick_port_1 = Pad"}, false);
    }

    FsuaeFolder folder;
};

TEST_F(Launching, HandsTheWrittenConfigurationToTheLauncher)
{
    // Only one of the two SDL settings is written, so the values "0" and "1" below show that each
    // variable follows its own setting.
    Prefs::Write("sdl_background", "0");
    // Both are taken before the launch, to show at the end that this process was left unchanged.
    const QString ownFolder = QDir::currentPath();
    const QProcessEnvironment ownEnvironment = QProcessEnvironment::systemEnvironment();
    const QString file = WriteGame();
    ASSERT_FALSE(file.isEmpty());

    ASSERT_EQ(FSUAE::Launch(file), "");
    const Json launcher = FakeRecord(folder.FakeLog(), "launcher");
    ASSERT_TRUE(launcher.is_object()) << "the launcher left no record";
    EXPECT_EQ(Texts(launcher["arguments"]), QStringList{QDir::toNativeSeparators(file)});
    EXPECT_EQ(Text(launcher["program"]), folder.LauncherPath());
    EXPECT_EQ(Text(launcher["folder"]), Canonical(folder.Path()));
    const Json& environment = launcher["environment"];
    EXPECT_EQ(Text(environment["FS_GAMESYS_RUN_DIR"]), kRunFolder);
    EXPECT_EQ(Text(environment["SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS"]), "0");
    EXPECT_EQ(Text(environment["SDL_XINPUT_ENABLED"]), "1");
    // The fake launcher leaves a copy of the configuration it was given, named by its process id.
    // Equal bytes show that the file was complete when the launcher read it.
    const QString copy
        = folder.FakeLog() + "/launcher-" + QString::number(launcher["pid"].get<qint64>()) + ".fs-uae";
    EXPECT_EQ(Bytes(copy), Bytes(file));
    EXPECT_TRUE(Bytes(copy).startsWith("amiga_model = A500\r\nfloppy_drive_0 = Zorbo.adf\r\n"));

    const Json core = FakeRecord(folder.FakeLog(), "core");
    EXPECT_EQ(Text(core["program"]), folder.CorePath());
    EXPECT_EQ(Texts(core["arguments"]), QStringList{QDir::toNativeSeparators(file)});
    EXPECT_TRUE(QFileInfo(folder.Fsuae("Cache/fs-uae-00000000")).isDir());

    // The variables and the working folder were the launcher's alone.
    EXPECT_EQ(QDir::currentPath(), ownFolder);
    EXPECT_EQ(QProcessEnvironment::systemEnvironment(), ownEnvironment);
}

TEST_F(Launching, RunFolderOutsideTheProgramFolderIsNamedInFull)
{
    QTemporaryDir elsewhere;
    struct Case {
        const char* what;
        QString place;
    };
    // The second place is a sibling such as "/tmp/x-FS-UAE" beside "/tmp/x". Comparing the
    // beginnings of the paths alone would wrongly take it to lie inside the program folder.
    const Case cases[] = {
        {"another folder", elsewhere.filePath("FS-UAE")},
        {"a folder beside whose name begins like the program folder's", folder.Path() + "-FS-UAE"},
    };
    const QString file = WriteGame();
    QString current = folder.Fsuae();
    for (const Case& c : cases) {
        // The one FS-UAE folder moves on from place to place with its fake programs, so current
        // has to follow it.
        ASSERT_TRUE(QDir().rename(current, c.place)) << c.what;
        current = c.place;
        Prefs::Write("fsuae_folder", c.place);
        // Old records go first, so that the one read below belongs to this row.
        QDir(folder.FakeLog()).removeRecursively();

        ASSERT_EQ(FSUAE::Launch(file), "") << c.what;
        const Json launcher = FakeRecord(folder.FakeLog(), "launcher");
        EXPECT_EQ(Text(launcher["environment"]["FS_GAMESYS_RUN_DIR"]),
            QDir::toNativeSeparators(Canonical(c.place) + "/Cache/fs-uae-00000000"))
            << c.what;
        // Without a relative run folder there is no need to change the working folder, so the
        // launcher inherits this process's own.
        EXPECT_EQ(Text(launcher["folder"]), QDir::currentPath()) << c.what;
    }
    // This place lies beside the test's folder and not in it, so it is removed separately.
    QDir(folder.Path() + "-FS-UAE").removeRecursively();
}

TEST_F(Launching, ConfigurationPathWithBlanksReachesTheLauncherWhole)
{
    folder.Write("my configs/a game.fs-uae", "amiga_model = A1200\r\n");
    ASSERT_EQ(FSUAE::Launch(folder.File("my configs/a game.fs-uae")), "");
    const Json launcher = FakeRecord(folder.FakeLog(), "launcher");
    EXPECT_EQ(Texts(launcher["arguments"]), QStringList{folder.File("my configs/a game.fs-uae")});
}

TEST_F(Launching, NothingHappensWithoutLauncherOrConfiguration)
{
    const QString file = WriteGame();
    const QString written = "The game's configuration could not be written.";
    EXPECT_EQ(FSUAE::Launch(QString()), written);
    EXPECT_EQ(FSUAE::Launch(folder.File("missing.fs-uae")), written);
    // The launcher is removed only now, so the two messages above come from the configuration
    // alone, and the ones below from the missing launcher.
    QFile::remove(folder.LauncherPath());
    EXPECT_EQ(FSUAE::Launch(file), FSUAE::MissingMessage());
    EXPECT_EQ(FSUAE::OpenLauncher(), FSUAE::MissingMessage());
    // No launch got as far as making the run folder: both checks come before it.
    EXPECT_FALSE(QFileInfo::exists(folder.Fsuae("Cache")));
    EXPECT_FALSE(QFileInfo::exists(folder.FakeLog()));
}

TEST_F(Launching, LauncherThatCannotRunIsReported)
{
    const QString file = WriteGame();
    // The file is still there but can't be executed, so the start itself fails, which gives a
    // different message from a missing launcher.
    QFile::setPermissions(folder.LauncherPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString cannot = "FS-UAE Launcher could not be started: ";
    EXPECT_TRUE(FSUAE::Launch(file).startsWith(cannot)) << FSUAE::Launch(file).toStdString();
    EXPECT_TRUE(FSUAE::OpenLauncher().startsWith(cannot));
}

TEST_F(Launching, LaterLaunchesLeaveTheRunFolderAlone)
{
    const QString file = WriteGame();
    ASSERT_EQ(FSUAE::Launch(file), "");
    // The file is put in between the two launches; it would be lost if the second one emptied the
    // run folder or made it anew.
    folder.WriteFsuae("Cache/fs-uae-00000000/state.txt", "kept");
    ASSERT_EQ(FSUAE::Launch(file), "");
    EXPECT_EQ(FakeRecords(folder.FakeLog(), "launcher", 2).size(), 2u);
    EXPECT_EQ(Bytes(folder.Fsuae("Cache/fs-uae-00000000/state.txt")), "kept");
}

TEST_F(Launching, RunFolderThatCannotBeMadeLeavesTheVariableOut)
{
    // A plain file named Cache keeps the run folder from being made. The game must start all the
    // same, without the variable and in the inherited working folder.
    folder.WriteFsuae("Cache", "a file in the way");
    ASSERT_EQ(FSUAE::Launch(WriteGame()), "");
    const Json launcher = FakeRecord(folder.FakeLog(), "launcher");
    // The record holds null for a variable that the launcher was not given.
    EXPECT_EQ(launcher["environment"]["FS_GAMESYS_RUN_DIR"], Json(nullptr));
    EXPECT_EQ(Text(launcher["folder"]), QDir::currentPath());
}

TEST_F(Launching, OpenLauncherStartsItWithNothingPrepared)
{
    ASSERT_EQ(FSUAE::OpenLauncher(), "");
    const Json launcher = FakeRecord(folder.FakeLog(), "launcher");
    EXPECT_EQ(Texts(launcher["arguments"]), QStringList());
    EXPECT_EQ(launcher["environment"]["FS_GAMESYS_RUN_DIR"], Json(nullptr));
    EXPECT_FALSE(QFileInfo::exists(folder.Fsuae("Cache")));
}

TEST_F(Launching, LaunchClearsTheMarksOfFsuaesProgramsWhenTheLauncherIsMarked)
{
    // The set plays the part of the marks on disk: the first function looks a file up in it and
    // the second takes it out. The core's mark has to go too, although Launch itself starts the
    // launcher only.
    QSet<QString> marked{folder.LauncherPath(), folder.CorePath()};
    FSUAE::UseMarksForTest([&](const QString& file) { return marked.contains(file); },
        [&](const QString& file) { marked.remove(file); });
    ASSERT_EQ(FSUAE::Launch(WriteGame()), "");
    // The functions refer to the local set, so they are replaced before it goes out of scope.
    FSUAE::UseMarksForTest({}, {});
    EXPECT_TRUE(marked.isEmpty());
}

TEST(FakeFsuaeFolder, EndsWhatItsProgramsStartedBeforeItGoes)
{
    QString path;
    // The handles and the path live outside the block, because what is tested is the state after
    // the folder's destructor has run.
    Platform::ProcessHandle launcher;
    Platform::ProcessHandle core;
    {
        FsuaeFolder folder;
        folder.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        // Keeps the core running, since one that ended by itself would prove nothing about the
        // destructor.
        folder.SetCoreLifetime(-1);
        ASSERT_EQ(FSUAE::Launch(FSUAE::WriteConfig("Game", "a = 1", {}, false)), "");
        const Json record = FakeRecord(folder.FakeLog(), "launcher");
        ASSERT_TRUE(record.is_object());
        launcher = Platform::ProcessHandleOf(record["pid"].get<qint64>());
        core = Platform::ProcessHandleOf(record["core_pid"].get<qint64>());
        // A handle with id 0 counts as not running, so without this check the ones below could
        // pass with no core at all.
        ASSERT_NE(core.id, 0);
        path = folder.Path();
    }
    EXPECT_FALSE(Platform::ProcessRunning(launcher));
    EXPECT_FALSE(Platform::ProcessRunning(core));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(SdlVariables, FollowTheOptions)
{
    FsuaeFolder folder;
    struct Case {
        const char* setting; // nullptr: never set
        const char* expected;
    };
    // An unset value counts as on; a written one is on only if it is exactly "1". Blanks are not
    // trimmed, so " 1" gives "0".
    const Case cases[] = {
        {nullptr, "1"},
        {"1", "1"},
        {"0", "0"},
        {"", "0"},
        {"yes", "0"},
        {" 1", "0"},
    };
    for (const Case& c : cases) {
        Prefs::Clear();
        if (c.setting) {
            Prefs::Write("sdl_background", c.setting);
            Prefs::Write("sdl_xinput", c.setting);
        }
        QProcessEnvironment environment;
        FSUAE::ApplySdlEnv(environment);
        EXPECT_EQ(environment.value("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS"), c.expected) << c.setting;
        EXPECT_EQ(environment.value("SDL_XINPUT_ENABLED"), c.expected) << c.setting;
    }
}

TEST(WorkIn, SetsTheChildsFolderOnlyToAFolder)
{
    FsuaeFolder folder;
    folder.Write("a file", "x");
    FSUAE::ChildCommand command("program", {});
    EXPECT_FALSE(FSUAE::WorkIn(command, folder.File("missing")));
    EXPECT_FALSE(FSUAE::WorkIn(command, folder.File("a file")));
    // A refused folder leaves the command as it was, with no working folder set.
    EXPECT_EQ(command.workingFolder, QString());
    EXPECT_TRUE(FSUAE::WorkIn(command, folder.Path()));
    EXPECT_EQ(command.workingFolder, folder.Path());
}

} // namespace
