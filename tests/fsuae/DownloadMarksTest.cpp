/*
 * Checks which files lose their download mark, and when. The fixture replaces the system's marks
 * with a set of paths, so a test marks files, calls ClearBlocks, FixDownloadBlocks or IsMarked,
 * and sees what is left. One mark decides for a whole group: the launcher's for FS-UAE's System
 * tree, the executable's for the folders that belong to it. The asked set shows which files were
 * looked at, which the marks alone cannot tell. The last test uses no replacement and works with
 * the system's own marks.
 */
#include "fsuae/DownloadMarks.h"
#include "core/Prefs.h"
#include "support/FsuaeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Marks kept in a set in place of the system's, with every path that was asked about.
class DownloadMarks : public testing::Test {
protected:
    // Both functions work on this fixture's sets. Asking is recorded and removing is not, so an
    // empty `asked` means that no mark was queried. The files are written because a missing file
    // is not asked about, whatever the set holds.
    DownloadMarks()
    {
        FSUAE::UseMarksForTest(
            [this](const QString& file) {
                asked.insert(file);
                return marked.contains(file);
            },
            [this](const QString& file) { marked.remove(file); });
        folder.Write(Executable(), "program");
        folder.Write(Base() + " Libs/a.so", "x");
        folder.Write(Base() + " Resources/deep/b.png", "x");
        folder.Write("Libs/c.so", "x");
        folder.Write("Unrelated/d.txt", "x");
        folder.WriteFsuae("System/FS-UAE/Linux/x86-64/deep/deeper/e.dat", "x");
        folder.WriteFsuae("Data/Settings.ini", "x");
    }
    // The functions hold a pointer to this fixture, so they are taken out before its sets are
    // gone.
    ~DownloadMarks() override { FSUAE::UseMarksForTest({}, {}); }

    static QString Executable() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }
    static QString Base() { return Executable(); }
    // Paths are relative to the test folder and stored in full, the form the functions are called
    // with. Files of FS-UAE therefore need "FS-UAE/" in front here, which WriteFsuae adds by
    // itself.
    void Mark(const QStringList& relative)
    {
        for (const QString& path : relative)
            marked.insert(folder.File(path));
    }
    bool Marked(const QString& relative) const { return marked.contains(folder.File(relative)); }

    FsuaeFolder folder;
    QSet<QString> marked;
    QSet<QString> asked;
};

TEST_F(DownloadMarks, MarkedLauncherClearsFsuaesSystemTree)
{
    Mark({"FS-UAE/System/FS-UAE-Launcher/Linux/x86-64/fs-uae-launcher",
        "FS-UAE/System/FS-UAE/Linux/x86-64/deep/deeper/e.dat", "FS-UAE/Data/Settings.ini", Executable()});
    // With false, the program's own files are left out. The launcher's mark is enough to clear
    // e.dat two folders further down, but Settings.ini lies under Data and keeps its mark.
    FSUAE::ClearBlocks(false);
    EXPECT_FALSE(Marked("FS-UAE/System/FS-UAE-Launcher/Linux/x86-64/fs-uae-launcher"));
    EXPECT_FALSE(Marked("FS-UAE/System/FS-UAE/Linux/x86-64/deep/deeper/e.dat"));
    EXPECT_TRUE(Marked("FS-UAE/Data/Settings.ini")) << "only System is cleared";
    EXPECT_TRUE(Marked(Executable()));
    EXPECT_FALSE(asked.contains(folder.File(Executable()))) << "own files are not even looked at";
}

TEST_F(DownloadMarks, UnmarkedLauncherLeavesTheTreeAlone)
{
    // The file in the tree is marked but the launcher is not, so the tree is not cleared.
    Mark({"FS-UAE/System/FS-UAE/Linux/x86-64/deep/deeper/e.dat"});
    FSUAE::ClearBlocks(false);
    EXPECT_TRUE(Marked("FS-UAE/System/FS-UAE/Linux/x86-64/deep/deeper/e.dat"));
}

TEST_F(DownloadMarks, MarkedExecutableClearsItsOwnFolders)
{
    Mark({Executable(), Base() + " Libs/a.so", Base() + " Resources/deep/b.png", "Libs/c.so",
        "Unrelated/d.txt"});
    // The result is false even though marks were removed, so it does not tell whether anything was
    // cleared.
    EXPECT_FALSE(FSUAE::FixDownloadBlocks());
    EXPECT_FALSE(Marked(Executable()));
    EXPECT_FALSE(Marked(Base() + " Libs/a.so"));
    EXPECT_FALSE(Marked(Base() + " Resources/deep/b.png"));
    EXPECT_FALSE(Marked("Libs/c.so"));
    EXPECT_TRUE(Marked("Unrelated/d.txt"));
}

TEST_F(DownloadMarks, UnmarkedExecutableLeavesItsFoldersMarked)
{
    Mark({"Libs/c.so"});
    FSUAE::FixDownloadBlocks();
    EXPECT_TRUE(Marked("Libs/c.so"));
}

TEST_F(DownloadMarks, MissingFoldersDoNotStopTheRest)
{
    // One of the executable's folders is gone, and the Libs folder must still be cleared.
    QDir(folder.File(Base() + " Libs")).removeRecursively();
    Mark({Executable(), "Libs/c.so"});
    FSUAE::ClearBlocks(true);
    EXPECT_FALSE(Marked("Libs/c.so"));
}

TEST_F(DownloadMarks, MarkedLauncherWithoutFsuaeFolderWalksNothing)
{
    // Both ways to an FS-UAE folder are closed: the setting names a missing folder and the one
    // beside the program is removed. An empty `asked` shows that not even the launcher was looked
    // at.
    Prefs::Write("fsuae_folder", folder.File("missing"));
    QDir(folder.Fsuae()).removeRecursively();
    Mark({"FS-UAE/System/FS-UAE/Linux/x86-64/deep/deeper/e.dat"});
    FSUAE::ClearBlocks(false);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(DownloadMarks, MissingFilesAreNeverAskedAbout)
{
    EXPECT_FALSE(FSUAE::IsMarked(folder.File("missing")));
    EXPECT_FALSE(FSUAE::IsMarked(QString()));
    EXPECT_TRUE(asked.isEmpty());
    Mark({"Unrelated/d.txt"});
    EXPECT_TRUE(FSUAE::IsMarked(folder.File("Unrelated/d.txt")));
}

TEST(DownloadMarksHere, FilesOnThisSystemCarryNone)
{
    FsuaeFolder folder;
    folder.Write("downloaded.zip", "x");
    EXPECT_FALSE(FSUAE::IsMarked(folder.File("downloaded.zip")));
    // Unmark is given a folder here, and the file in it keeps its content.
    FSUAE::Unmark(folder.Path());
    EXPECT_EQ(folder.Read("downloaded.zip"), "x");
}

} // namespace
