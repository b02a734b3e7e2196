/*
 * Checks two readers of configuration text against tables of input and expected lists. The
 * missing-file cases run on a small folder tree built afresh for each test, because the answer
 * depends on what is on disk. The score-entry cases need no files, since they look only at how
 * lines are parsed and paths are normalised.
 */
#include "fsuae/GameFiles.h"
#include "core/Prefs.h"
#include "support/FsuaeFolder.h"

#include <QDir>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Shares its name with the function under test, so the tests must call that one as
// FSUAE::MissingFiles.
class MissingFiles : public testing::Test {
protected:
    MissingFiles()
    {
        folder.WriteFsuae("Floppies/Present.adf", "x");
        folder.WriteFsuae("Floppies/Game/Disk2.adf", "x");
        folder.WriteFsuae("CD-ROMs/Game.cue", "x");
        // A hard drive may be a plain folder, so a directory has to count as present too.
        QDir().mkpath(folder.Fsuae("Hard Drives/Workbench"));
        // Lies above the FS-UAE folder, where "../../outside.adf" leads from Floppies.
        folder.Write("outside.adf", "x");
    }
    FsuaeFolder folder;
};

TEST_F(MissingFiles, ListsImagesThatAreNotThere)
{
    struct Case {
        const char* text;
        QStringList expected;
    };
    // Results follow the order of the text, not the drive number: image 12 comes before image 0.
    // Names differing only in case are reported once, in the first spelling. Names beginning with
    // http, ftp, www or $ are passed over, even a bare "FTP.adf".
    const Case cases[] = {
        {"floppy_image_0 = Disk1.adf", {"Floppies/Disk1.adf"}},
        {"floppy_image_0 = Present.adf", {}},
        {"floppy_drive_0 = Disk1.adf\nfloppy_image_0 = Disk1.adf\nfloppy_image_1 = DISK1.ADF",
            {"Floppies/Disk1.adf"}},
        {"floppy_image_0 = Disk1.adf # the first disk", {"Floppies/Disk1.adf"}},
        {"floppy_image_0 = Present.adf # here", {}},
        {"hard_drive_0 = Workbench", {}},
        {"HARD_DRIVE_1 = Work.hdf\ncdrom_drive_0 = Game.cue\ncdrom_drive_0 = Other.cue",
            {"Hard Drives/Work.hdf", "CD-ROMs/Other.cue"}},
        {"floppy_image_0 = Game\\Disk1.adf\nfloppy_image_1 = Game\\Disk2.adf", {"Floppies/Game/Disk1.adf"}},
        {"floppy_image_0 = Game//Disk2.adf", {}},
        {"floppy_image_0 = http://example.org/a.adf\nfloppy_image_1 = FTP.adf\nfloppy_image_2 = wwwGame.adf\n"
         "floppy_image_3 = $HOME/a.adf",
            {}},
        {"hard_drive_2 = Work.hdf\ncdrom_drive_1 = Game2.cue\nfloppy_drive_x = a.adf\nfloppy_image_1a = "
         "a.adf\n"
         "floppy_image_ = a.adf",
            {}},
        {"# floppy_image_0 = Disk1.adf\n; floppy_image_1 = Disk1.adf\n= "
         "Disk1.adf\nfloppy_image_0\nfloppy_image_0 =",
            {}},
        {"floppy_image_12 = Disk12.adf\r\nfloppy_image_0=Disk0.adf",
            {"Floppies/Disk12.adf", "Floppies/Disk0.adf"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::MissingFiles(c.text), c.expected) << c.text;
}

TEST_F(MissingFiles, NamesOutsideTheFolderAreLookedForWhereTheyLead)
{
    const QString outside = folder.File("outside.adf");
    // The explicit length of 17 (8 + 1 + 8) keeps the embedded NUL; without it the string would
    // end at "/no/such".
    const QString nulName = QString::fromUtf8("/no/such\0file.adf", 17);
    struct Case {
        QString value;
        QStringList expected;
    };
    // Relative names are reported with their "../" steps unresolved, while drive-letter and
    // "\\server" names keep their backslashes.
    const Case cases[] = {
        {outside, {}},
        {folder.Path(), {}},
        {folder.File("gone.adf"), {folder.File("gone.adf")}},
        {folder.File("gone.adf") + "  # the first disk", {folder.File("gone.adf")}},
        {"/no/such/file.adf", {"/no/such/file.adf"}},
        {"../../outside.adf", {}},
        {"..\\..\\Missing.adf", {"Floppies/../../Missing.adf"}},
        {"Game/../../Missing.adf", {"Floppies/Game/../../Missing.adf"}},
        {"C:\\Games\\Missing.adf", {"C:\\Games\\Missing.adf"}},
        {"c:Missing.adf", {"c:Missing.adf"}},
        {"\\\\server\\share\\Missing.adf", {"\\\\server\\share\\Missing.adf"}},
        {nulName, {nulName}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::MissingFiles("floppy_image_0 = " + c.value), c.expected) << c.value.toStdString();
    // Duplicates are also dropped across different keys: the floppy's "/NO/SUCH.HDF" matches the
    // hard drive's "/no/such.hdf".
    EXPECT_EQ(FSUAE::MissingFiles(
                  "hard_drive_0 = /no/such.hdf\nfloppy_image_0 = /NO/SUCH.HDF\ncdrom_drive_0 = " + outside),
        QStringList{"/no/such.hdf"});
}

TEST_F(MissingFiles, DriveLetterNamesAreNotLookedForInTheCurrentFolder)
{
    // Where a colon is an ordinary character, this file would be found if the name were tried as a
    // relative path.
    folder.Write("c:Here.adf", "x");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.Path()));
    const QStringList missing = FSUAE::MissingFiles("floppy_image_0 = c:Here.adf");
    // Restored before the check and before the fixture goes, so later tests don't inherit this
    // working folder.
    QDir::setCurrent(before);
    EXPECT_EQ(missing, QStringList{"c:Here.adf"});
}

TEST_F(MissingFiles, NothingWithoutAnFsuaeFolder)
{
    QDir(folder.Fsuae()).removeRecursively();
    EXPECT_EQ(FSUAE::MissingFiles("floppy_image_0 = Disk1.adf"), QStringList());
    // Now the preference names a folder that was not created, which must give an empty list as
    // well.
    Prefs::Write("fsuae_folder", folder.File("elsewhere"));
    EXPECT_EQ(FSUAE::MissingFiles("floppy_image_0 = Disk1.adf"), QStringList());
}

TEST(ScoreEntries, ReadsPlainAndCommentLines)
{
    struct Case {
        const char* text;
        QStringList expected;
    };
    // One leading "#" is accepted, two are not. Backslashes become slashes and leading ones go, so
    // "\\saves\slot\" gives "saves/slot/". Any ".." rejects the value, even inside "a..b.dat". A
    // lone carriage return ends a line, and repeats are kept, unlike in the missing-file list.
    const Case cases[] = {
        {"savescorefile = scores.dat", {"scores.dat"}},
        {"#savescorefile = scores.dat", {"scores.dat"}},
        {"  # SAVESCOREFILE = Scores.dat", {"Scores.dat"}},
        {"##savescorefile = scores.dat", {}},
        {"savescorefolder = \\\\saves\\slot\\", {"saves/slot/"}},
        {"savescorefile = //dir\\hi.dat", {"dir/hi.dat"}},
        {"savescorefile = ../up.dat\nsavescorefile = a..b.dat\nsavescorefolder = x/../y", {}},
        {"savescorefile = C:\\scores.dat\nsavescorefile = c:x", {}},
        {"savescorefile =\nsavescorefile = /\nsavescorefile", {}},
        {"savescorefile = a.dat\rsavescorefolder = s/\nsavescorefile = a.dat", {"a.dat", "s/", "a.dat"}},
        {"savescore = a.dat\n= a.dat\nplayerfile = a.dat", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::ScoreEntries(c.text), c.expected) << c.text;
}

} // namespace
