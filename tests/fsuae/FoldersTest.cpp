/*
 * Checks where the FS-UAE folder, its programs and the program's own folders are found, and how a
 * folder tree is removed. Choose writes the setting that FSUAE::Folder follows from the next call
 * on, and the places inside FS-UAE are built from that folder, so one change moves them together.
 * Tests remove folders or put files in the way to reach the next fallback. The DeleteTree tests
 * check that removal goes on past what it cannot remove and takes away links without entering
 * them.
 */
#include "fsuae/Folders.h"
#include "core/Prefs.h"
#include "support/FolderSwap.h"
#include "support/FsuaeFolder.h"
#include "support/PermissionCases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Sets the chosen FS-UAE folder; an empty string means that none is chosen.
void Choose(const QString& folder)
{
    Prefs::Write(QStringLiteral("fsuae_folder"), folder);
}

TEST(FsuaeFolders, FolderFollowsTheSettingElseTheFolderBesideTheProgram)
{
    FsuaeFolder folder;
    folder.Write("elsewhere/readme.txt", "no System folder here");
    folder.Write("a file", "x");
    // A chosen folder comes back in canonical form, so "elsewhere/../elsewhere" gives the same
    // path as "elsewhere".
    const QString elsewhere = QFileInfo(folder.File("elsewhere")).canonicalFilePath();
    struct Case {
        QString setting;
        QString expected;
    };
    // A setting is used when it names an existing folder, even one without a System folder in it.
    // An empty setting, a file, a missing folder and a name with a NUL in it all fall back to the
    // folder beside the program.
    const Case cases[] = {
        {QString(), folder.Fsuae()},
        {folder.File("elsewhere"), elsewhere},
        {folder.File("elsewhere/../elsewhere"), elsewhere},
        {folder.File("a file"), folder.Fsuae()},
        {folder.File("missing"), folder.Fsuae()},
        {QStringLiteral("bad\0name"), folder.Fsuae()},
    };
    for (const Case& c : cases) {
        Choose(c.setting);
        EXPECT_EQ(FSUAE::Folder(), c.expected) << c.setting.toStdString();
    }
}

TEST(FsuaeFolders, NoFolderBesideTheProgramAndNoUsableSettingGivesNone)
{
    FsuaeFolder folder;
    // With this folder gone and nothing chosen, the places derived from it are empty strings too,
    // not paths that begin at the root.
    QDir(folder.Fsuae()).removeRecursively();
    EXPECT_EQ(FSUAE::Folder(), QString());
    Choose(folder.File("missing"));
    EXPECT_EQ(FSUAE::Folder(), QString());
    // With no folder at all, the message names the default place beside the program. When there is
    // a folder but no program in it, the wording differs and names its System folder.
    EXPECT_EQ(FSUAE::MissingMessage(),
        "FS-UAE was not found in " + folder.File("FS-UAE")
            + ", and no fs-uae program is on the search path. Install FS-UAE (your distribution's fs-uae "
              "package), or choose your FS-UAE folder on the Options tab.");
    EXPECT_EQ(FSUAE::KeyboardsFolder(), QString());
    EXPECT_EQ(FSUAE::SaveStatesFolder(), QString());
    EXPECT_EQ(FSUAE::Launcher(), QString());

    // An empty folder beside the program is an FS-UAE folder, though it holds no program.
    QDir().mkpath(folder.Fsuae());
    Choose(QString());
    EXPECT_EQ(FSUAE::Folder(), folder.Fsuae());
    EXPECT_EQ(FSUAE::Launcher(), QString());
}

// Without a folder beside the program or a chosen one, FS-UAE installed by the system makes the FS-UAE
// folder the one that FS-UAE uses by itself, found in FS-UAE's own order.
TEST(FsuaeFolders, WithTheSystemsFsuaeAloneTheFolderIsTheOneItUsesItself)
{
    FsuaeFolder folder;
    folder.UseDistributionSetUp();
    const QString home = folder.File("home");
    // The variable belongs to the whole process, so its value is kept and put back after the loop.
    // Whether it was set is kept apart, because qgetenv gives an empty array both for an unset
    // variable and for an empty one.
    const QByteArray oldVariable = qgetenv("FS_UAE_BASE_DIR");
    const bool hadVariable = qEnvironmentVariableIsSet("FS_UAE_BASE_DIR");
    struct Case {
        const char* what;
        QString userDirs; // the documents line of `user-dirs.dirs`; none: no such file
        QString baseDirFile; // the content of FS-UAE's `base-dir` file; none: no such file
        QString variable;
        bool homeFsuaeExists;
        bool installed;
        QString expected;
    };
    // The order is the variable, the base-dir file, an FS-UAE folder already in the home, the
    // documents folder if it exists, and last the home. In the variable's case the file and the
    // home folder are there too, and Var still wins. Blanks and the line end after the path in
    // base-dir are dropped, so "/Mine  \n" gives "/Mine". The result need not exist: this test
    // makes neither Mine nor Var.
    const Case cases[] = {
        {"nothing set", {}, {}, {}, false, true, home + "/FS-UAE"},
        {"the documents folder", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", {}, {}, false, true,
            home + "/Docs/FS-UAE"},
        {"an absolute documents folder", "XDG_DOCUMENTS_DIR=\"" + home + "/Docs\"", {}, {}, false, true,
            home + "/Docs/FS-UAE"},
        {"a documents folder that is not there", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"", {}, {}, false, true,
            home + "/FS-UAE"},
        {"an FS-UAE folder in the home comes before the documents", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", {},
            {}, true, true, home + "/FS-UAE"},
        {"FS-UAE's base-dir file", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", home + "/Mine  \n", {}, true, true,
            home + "/Mine"},
        {"FS-UAE's variable", {}, home + "/Mine\n", home + "/Var", true, true, home + "/Var"},
        {"no FS-UAE at all", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", {}, {}, false, false, QString()},
    };
    // Docs exists and Gone does not, which is what sets the two "$HOME" documents cases apart.
    QDir().mkpath(home + "/Docs");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What an earlier case left behind comes first in the order and would decide the later
        // ones, so each case starts without these files and the home's FS-UAE folder.
        QFile::remove(home + "/.config/user-dirs.dirs");
        QFile::remove(home + "/.config/fs-uae/base-dir");
        QDir(home + "/FS-UAE").removeRecursively();
        // Null stands for "no such file", as opposed to a file with empty content.
        if (!c.userDirs.isNull())
            folder.Write("home/.config/user-dirs.dirs", "# written by a test\n" + c.userDirs.toUtf8() + "\n");
        if (!c.baseDirFile.isNull())
            folder.Write("home/.config/fs-uae/base-dir", c.baseDirFile.toUtf8());
        if (c.homeFsuaeExists)
            QDir().mkpath(home + "/FS-UAE");
        if (c.variable.isEmpty())
            qunsetenv("FS_UAE_BASE_DIR");
        else
            qputenv("FS_UAE_BASE_DIR", c.variable.toUtf8());
        // An empty list leaves no system folder to find fs-uae in. Without an installed FS-UAE the
        // documents folder does not count, and the result is empty.
        folder.UseSystemFolders(c.installed ? QStringList{folder.SystemBin()} : QStringList{});
        EXPECT_EQ(FSUAE::Folder(), c.expected);
        EXPECT_EQ(
            FSUAE::KeyboardsFolder(), c.expected.isEmpty() ? QString() : c.expected + "/Data/Devs/Keyboards");
    }
    if (hadVariable)
        qputenv("FS_UAE_BASE_DIR", oldVariable);
    else
        qunsetenv("FS_UAE_BASE_DIR");

    // A chosen folder, and the folder beside the program, come first.
    folder.UseSystemFolders({folder.SystemBin()});
    QDir().mkpath(folder.File("chosen"));
    Choose(folder.File("chosen"));
    EXPECT_EQ(FSUAE::Folder(), QFileInfo(folder.File("chosen")).canonicalFilePath());
    // Clearing the choice and making the folder beside the program shows the second step: that
    // folder too comes before the installed FS-UAE's own.
    Choose(QString());
    QDir().mkpath(folder.Fsuae());
    EXPECT_EQ(FSUAE::Folder(), folder.Fsuae());
}

TEST(FsuaeFolders, ProgramsLieUnderSystemForThisComputer)
{
    FsuaeFolder folder;
    EXPECT_EQ(FSUAE::Launcher(), folder.Fsuae("System/FS-UAE-Launcher/Linux/x86-64/fs-uae-launcher"));
    EXPECT_EQ(FSUAE::DeviceHelper(), folder.Fsuae("System/FS-UAE/Linux/x86-64/fs-uae-device-helper"));
    EXPECT_EQ(FSUAE::SystemFile({}), folder.Fsuae("System"));
    // SystemFile gives the full path of a file or folder under System, and System itself for an
    // empty list. For the entry asked for in the next line it gives an empty string.
    EXPECT_EQ(FSUAE::SystemFile({"FS-UAE", "Linux"}), folder.Fsuae("System/FS-UAE/Linux"));
    EXPECT_EQ(FSUAE::SystemFile({"FS-UAE", "Plugin.ini"}), QString());
    EXPECT_EQ(FSUAE::KeyboardsFolder(), folder.Fsuae("Data/Devs/Keyboards"));
    EXPECT_EQ(FSUAE::SaveStatesFolder(), folder.Fsuae("Save States"));
    for (const QString& place : FsuaeFolder::Folders())
        EXPECT_TRUE(QFileInfo(folder.Fsuae(place)).isDir()) << place.toStdString();

    // The FS-UAE folder stays and just the launcher's part goes, so the message names its System
    // folder and asks for another folder.
    QDir(folder.Fsuae("System/FS-UAE-Launcher/Linux")).removeRecursively();
    EXPECT_EQ(FSUAE::Launcher(), QString());
    EXPECT_EQ(FSUAE::MissingMessage(),
        "The FS-UAE program is missing in " + folder.Fsuae("System")
            + ", and no fs-uae program is on the search path. Install FS-UAE (your distribution's fs-uae "
              "package), or choose another FS-UAE folder on the Options tab.");
}

TEST(FsuaeFolders, ChosenFolderWithoutProgramsIsStillTheFolder)
{
    FsuaeFolder folder;
    QDir().mkpath(folder.File("mine"));
    Choose(folder.File("mine"));
    const QString mine = QFileInfo(folder.File("mine")).canonicalFilePath();
    EXPECT_EQ(FSUAE::Folder(), mine);
    EXPECT_EQ(FSUAE::Launcher(), QString());
    EXPECT_EQ(FSUAE::MissingMessage(),
        "The FS-UAE program is missing in " + mine
            + "/System, and no fs-uae program is on the search path. Install FS-UAE (your distribution's "
              "fs-uae package), or choose another FS-UAE folder on the Options tab.");
    EXPECT_EQ(FSUAE::KeyboardsFolder(), mine + "/Data/Devs/Keyboards");
    EXPECT_EQ(FSUAE::SaveStatesFolder(), mine + "/Save States");
    // The keyboards and save states places are built from the folder's path without a look at the
    // disk, so a caller may get a path that does not exist. Launcher gives an empty string in the
    // same folder.
    EXPECT_FALSE(QFileInfo::exists(FSUAE::KeyboardsFolder()));

    // The very next call follows a changed setting.
    Choose(QString());
    EXPECT_EQ(FSUAE::Folder(), folder.Fsuae());
}

TEST(FsuaeFolders, ProgramFolderPlaces)
{
    FsuaeFolder folder;
    EXPECT_EQ(FSUAE::AppHome(), folder.Path());
    EXPECT_EQ(FSUAE::Home(), folder.Path());
    EXPECT_EQ(FSUAE::DefaultFolderPath(), folder.File("FS-UAE"));
    EXPECT_EQ(FSUAE::CustomFile(), folder.File("UserData/custom-settings.txt"));
    EXPECT_EQ(FSUAE::OSName(), "Linux");

    // This has to come before the call: GameSettingsFolder makes the folder when it is asked for
    // it.
    EXPECT_FALSE(QFileInfo::exists(folder.File("Game-Settings")));
    EXPECT_EQ(FSUAE::GameSettingsFolder(), folder.File("Game-Settings"));
    EXPECT_TRUE(QFileInfo(folder.File("Game-Settings")).isDir());
}

TEST(FsuaeFolders, GameSettingsFolderThatCannotBeMadeBesideTheProgramLiesInTheDataFolder)
{
    FsuaeFolder folder;
    // A file of that name keeps the folder from being made, which works whatever the user's
    // permissions are.
    folder.Write("Game-Settings", "a file in the way");
    EXPECT_EQ(FSUAE::GameSettingsFolder(), folder.File("UserData/Game-Settings"));
    EXPECT_TRUE(QFileInfo(folder.File("UserData/Game-Settings")).isDir());
}

TEST(FsuaeFolders, GameSettingsFolderThatCannotBeMadeAnywhereIsNoneAndNamed)
{
    FsuaeFolder folder;
    folder.Write("Game-Settings", "a file in the way");
    folder.Write("UserData/Game-Settings", "another file in the way");
    QString tried;
    // Both places are blocked by files. The path handed back in `tried` is the last one tried, in
    // the data folder, not the one beside the program.
    EXPECT_EQ(FSUAE::GameSettingsFolder(&tried), QString());
    EXPECT_EQ(tried, folder.File("UserData/Game-Settings"));
}

// Makes one file impossible to remove: its folder loses its write permission.
bool Pin(const QString& file, bool on)
{
    // Removing a file needs write permission on the folder that holds it, not on the file. Read
    // and execute stay, so the folder can still be listed and entered. Passing false gives the
    // write permission back.
    const QString parent = QFileInfo(file).path();
    const auto writable = on ? QFileDevice::Permissions() : QFileDevice::Permissions(QFileDevice::WriteOwner);
    return QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::ExeOwner | writable);
}

TEST(FsuaeFolders, DeleteTreeRemovesWhatItCanAndLeavesTheRest)
{
    if (!PermissionCases::RunsHere())
        return;
    FsuaeFolder folder;
    // The locked file lies deepest in tree/a, with a sibling and a second branch around it, so the
    // test shows that one failure does not end the walk. The link in tree/b leads to a folder
    // outside the tree.
    folder.Write("tree/a/locked/kept.txt", "x");
    folder.Write("tree/a/other.txt", "x");
    folder.Write("tree/b/c/.hidden", "x");
    folder.Write("outside/precious.txt", "x");
    QFile::link(folder.File("outside"), folder.File("tree/b/link"));
    ASSERT_TRUE(Pin(folder.File("tree/a/locked/kept.txt"), true));

    FSUAE::DeleteTree(folder.File("tree"));
    // The result is noted first and the folder unlocked before the checks, since a folder left
    // without write permission could not be emptied afterwards.
    const bool kept = QFileInfo::exists(folder.File("tree/a/locked/kept.txt"));
    Pin(folder.File("tree/a/locked/kept.txt"), false);

    EXPECT_TRUE(kept);
    EXPECT_FALSE(QFileInfo::exists(folder.File("tree/a/other.txt")));
    // This covers the hidden file and the link as well, since the folder could not go while either
    // was left in it.
    EXPECT_FALSE(QFileInfo::exists(folder.File("tree/b")));
    EXPECT_TRUE(QFileInfo::exists(folder.File("outside/precious.txt"))) << "a link is removed, not followed";
}

TEST(FsuaeFolders, DeleteTreeOfFilesLinksAndNothing)
{
    FsuaeFolder folder;
    folder.Write("single.txt", "x");
    QFile::link(folder.File("nowhere"), folder.File("dangling"));
    FSUAE::DeleteTree(folder.File("single.txt"));
    FSUAE::DeleteTree(folder.File("dangling"));
    FSUAE::DeleteTree(folder.File("missing"));
    // An empty path must not be taken for the current or the test folder; the last check sees that
    // the test folder is still there.
    FSUAE::DeleteTree(QString());
    EXPECT_FALSE(QFileInfo::exists(folder.File("single.txt")));
    // QFileInfo::exists follows links and is false for a dangling one even while the link is
    // there, so the link itself is asked about.
    EXPECT_FALSE(QFileInfo(folder.File("dangling")).isSymLink());
    EXPECT_TRUE(QFileInfo(folder.Path()).isDir());
}

TEST(FsuaeFolders, DeleteTreeNeverFollowsAFolderSwappedForALinkOnTheWay)
{
    FsuaeFolder folder;
    folder.Write("home/Documents/thesis.txt", "my thesis");
    folder.Write("home/Documents/photos/beach.jpg", "a photo");
    const QString tree = folder.File("temp/fs-uae-00000000");
    // Whether the swap falls within the removal is a matter of timing, so it is tried many times
    // and the rounds in which it happened are counted.
    constexpr int kRounds = 20;
    int swaps = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // The link leads to home, so a removal that went by path after the swap would reach
        // Documents. Each round has its own aside name, so that a folder moved away earlier is not
        // in the way.
        FolderSwap swap(
            tree + "/a", "x", folder.File(QStringLiteral("aside%1").arg(round)), folder.File("home"));
        FSUAE::DeleteTree(tree);
        swaps += swap.Swapped() ? 1 : 0;
        // These checks stop the test at the first loss, as later rounds would work on files
        // already gone.
        ASSERT_EQ(folder.Read("home/Documents/thesis.txt"), QByteArray("my thesis"));
        ASSERT_EQ(folder.Read("home/Documents/photos/beach.jpg"), QByteArray("a photo"));
        // Both questions are needed: exists is false for a link that leads nowhere, which would
        // still be something left behind.
        ASSERT_FALSE(QFileInfo::exists(tree) || QFileInfo(tree).isSymLink()) << "the tree was left";
    }
    // Without a single swap the rounds above would pass without having tested anything.
    EXPECT_GT(swaps, 0) << "the folder was never swapped while the removal ran";
}

} // namespace
