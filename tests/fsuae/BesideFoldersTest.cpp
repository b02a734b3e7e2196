// The FS-UAE, Game-Settings and Scripts folders beside the program, and what is run or read from them,
// taken only when no other user can change them.

#include "core/Prefs.h"
#include "fsuae/CleanUp.h"
#include "fsuae/Folders.h"
#include "fsuae/GameSettings.h"
#include "fsuae/GameSettingsFiles.h"
#include "fsuae/HookScripts.h"
#include "support/AnotherUsers.h"
#include "support/FileModes.h"
#include "support/FsuaeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <optional>

namespace beside_folders_test {

QString Real(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// Another user's `FS-UAE` beside the program (a shared install's, open to all) is passed over for the
// person's own, once said why; one of the person's own is taken, closed to others' writes.
TEST(BesideFolders, AnFsuaeFolderBesideTheProgramIsTakenOnlyWhenItIsThePersonsOwn)
{
    enum Kind { AnotherUsers_, AnotherUsersWithoutSystemFsuae, AnotherUsersButAChosenFolder, OwnOpenToAll };
    struct Case {
        Kind kind;
        bool taken;
        bool said;
    } const cases[] = {
        {AnotherUsers_, false, true},
        {AnotherUsersWithoutSystemFsuae, false, true},
        {AnotherUsersButAChosenFolder, false, false},
        {OwnOpenToAll, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        FsuaeFolder folder;
        folder.UseSystemEmulatorWithoutLauncher();
        folder.PlaceProgram("FS-UAE-Launcher", "fs-uae-launcher", "#!/bin/sh\n");
        if (c.kind == AnotherUsersWithoutSystemFsuae)
            folder.UseSystemFolders({});
        if (c.kind == AnotherUsersButAChosenFolder) {
            ASSERT_TRUE(QDir().mkpath(folder.File("chosen")));
            Prefs::Write(QStringLiteral("fsuae_folder"), folder.File("chosen"));
        }
        ASSERT_TRUE(SetModeOf(folder.Fsuae(), c.kind == OwnOpenToAll ? 0777 : 01777));
        const AnotherUsers others(c.kind == OwnOpenToAll ? QStringList() : QStringList{folder.Fsuae()});
        const QString expected = c.taken             ? folder.Fsuae()
            : c.kind == AnotherUsersButAChosenFolder ? Real(folder.File("chosen"))
            : c.kind == AnotherUsers_                ? folder.HomeFsuae()
                                                     : QString();
        EXPECT_EQ(FSUAE::Folder(), expected);
        if (c.taken) {
            EXPECT_EQ(FSUAE::Launcher(), folder.LauncherPath());
            EXPECT_EQ(ModeOf(folder.Fsuae()), 0755u);
        } else {
            EXPECT_EQ(FSUAE::Launcher(), QString()) << "no program of another user's folder is run";
            EXPECT_NE(FSUAE::Emulator(), folder.LauncherPath());
        }
        const QStringList notes = FSUAE::BesideFolderNotes();
        if (!c.said) {
            EXPECT_EQ(notes, QStringList());
            continue;
        }
        const QString used = expected.isEmpty() ? QStringLiteral("Pelloquin uses no FS-UAE folder")
                                                : "Pelloquin uses the FS-UAE folder " + expected;
        EXPECT_EQ(notes, QStringList{used + ", because " + folder.Fsuae() + " belongs to another user."});
    }
}

// Another user's `Game-Settings` beside the program is passed over for the data folder's, and said; the
// person's own is kept to them alone.
TEST(BesideFolders, AGameSettingsFolderBesideTheProgramIsTakenOnlyWhenItIsThePersonsOwn)
{
    for (const bool anotherUsers : {true, false}) {
        SCOPED_TRACE(anotherUsers ? "another user's" : "the person's, open to all");
        FsuaeFolder folder;
        const QString beside = folder.File("Game-Settings");
        ASSERT_TRUE(QDir().mkpath(beside));
        ASSERT_TRUE(SetModeOf(beside, 0777));
        const AnotherUsers others(anotherUsers ? QStringList{beside} : QStringList());
        if (!anotherUsers) {
            EXPECT_EQ(FSUAE::GameSettingsFolder(), beside);
            EXPECT_EQ(ModeOf(beside), 0700u);
            EXPECT_EQ(FSUAE::BesideFolderNotes(), QStringList());
            continue;
        }
        const QString own = folder.File("UserData/Game-Settings");
        EXPECT_EQ(FSUAE::GameSettingsFolder(), own);
        EXPECT_EQ(ModeOf(own), 0700u);
        EXPECT_EQ(FSUAE::BesideFolderNotes(),
            QStringList{"Pelloquin keeps the game settings in " + own + ", because " + beside
                + " belongs to another user."});
    }
}

// A program, script or game's settings file that another user could replace (it, or a folder above it,
// open to others' writes, or theirs) is neither run nor read into a configuration.
TEST(BesideFolders, WhatAnotherUserCouldReplaceIsNeitherRunNorRead)
{
    enum Kind { Own, OpenToAll, FolderAboveOpenToAll, AnotherUsersFile };
    for (const Kind kind : {Own, OpenToAll, FolderAboveOpenToAll, AnotherUsersFile}) {
        SCOPED_TRACE(int(kind));
        FsuaeFolder folder;
        folder.Write("Scripts/game-start.sh", "echo\n");
        folder.Write("Game-Settings/Game.ini", "floppy_drive_speed = 0\n");
        ASSERT_EQ(FSUAE::GameSettingsFolder(), folder.File("Game-Settings"));
        const QString settings = folder.File("Game-Settings/Game.ini");
        const QString script = folder.File("Scripts/game-start.sh");
        const QStringList items{folder.LauncherPath(), folder.DeviceHelperPath(), script, settings};
        std::optional<AnotherUsers> others;
        for (const QString& item : items) {
            const QString changed = kind == FolderAboveOpenToAll ? QFileInfo(item).path() : item;
            ASSERT_TRUE(kind == Own || kind == AnotherUsersFile || SetModeOf(changed, 0777));
        }
        if (kind == AnotherUsersFile)
            others.emplace(items);
        const bool trusted = kind == Own;
        EXPECT_EQ(FSUAE::Launcher(), trusted ? folder.LauncherPath() : QString());
        EXPECT_EQ(FSUAE::DeviceHelper(), trusted ? folder.DeviceHelperPath() : QString());
        EXPECT_EQ(FSUAE::HookFileIn(folder.File("Scripts"), "game-start"), trusted ? script : QString());
        QString failure;
        const QStringList lines = FSUAE::SettingLines(settings, &failure);
        QString snapshotFailure;
        const std::optional<QByteArray> snapshot = GameSettings::Snapshot(settings, &snapshotFailure);
        if (trusted) {
            EXPECT_EQ(lines, QStringList{"floppy_drive_speed = 0"});
            EXPECT_EQ(failure, QString());
            EXPECT_TRUE(snapshot.has_value());
            continue;
        }
        EXPECT_EQ(lines, QStringList());
        const QString item
            = kind == FolderAboveOpenToAll ? Real(folder.File("Game-Settings")) : Real(settings);
        const QString why
            = kind == AnotherUsersFile ? " belongs to another user" : " may be written by other users";
        EXPECT_EQ(failure, "Game.ini was not read: " + item + why);
        EXPECT_FALSE(snapshot.has_value());
        EXPECT_EQ(snapshotFailure, failure);
        for (const QString& item : items)
            SetModeOf(QFileInfo(item).path(), 0755);
    }
    // The launcher runs FS-UAE's program beside it: one that others could replace stops the launcher too.
    FsuaeFolder folder;
    folder.PlaceProgram("FS-UAE", "fs-uae", "#!/bin/sh\n");
    EXPECT_EQ(FSUAE::Launcher(), folder.LauncherPath());
    ASSERT_TRUE(SetModeOf(folder.CorePath(), 0777));
    EXPECT_EQ(FSUAE::Launcher(), QString());
}

// The start's clean-up never walks through a link at the cache's or a saved-state folder's name (another
// user's link to the person's documents): what lies behind it stays.
TEST(BesideFolders, TheCleanUpNeverEmptiesAFolderBehindALink)
{
    for (const char* linked : {"Cache", "Save States/np_Zorbo_Quest"}) {
        SCOPED_TRACE(linked);
        FsuaeFolder folder;
        folder.Write("home/Documents/thesis.txt", "mine");
        folder.Write("home/Documents/empty.txt", "");
        folder.Write("home/Documents/DH0/file", "x");
        QDir(folder.Fsuae(linked)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.Fsuae(linked)).path()));
        ASSERT_TRUE(QFile::link(folder.File("home/Documents"), folder.Fsuae(linked)));
        FSUAE::CleanBeforeStart("Zorbo Quest", true);
        EXPECT_EQ(folder.Read("home/Documents/thesis.txt"), QByteArray("mine"));
        EXPECT_TRUE(QFileInfo::exists(folder.File("home/Documents/empty.txt")));
        EXPECT_TRUE(QFileInfo::exists(folder.File("home/Documents/DH0/file")));
    }
}

} // namespace beside_folders_test
