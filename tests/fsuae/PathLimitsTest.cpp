/*
 * Checks which paths of a game's configuration are reported as too long for FS-UAE, by how many
 * bytes, and in what words. The tests build a path of an exact byte length with PathOf, put it in
 * a configuration text and hand it to PathsTooLong through TooLong, together with the
 * configuration file's path and the base folder. Those two matter as much as the text: names are
 * looked up from them and the save files' paths are made from them. PathsTooLongMessage turns the
 * resulting list into the text for the user.
 */
#include "fsuae/PathLimits.h"

#include "LongPaths.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using long_paths::MadeFile;
using long_paths::PathOf;

class PathLimits : public testing::Test {
protected:
    QString Base() const { return dir.filePath("FS-UAE"); }
    // Need not exist. Its folder is one of the places where relative names are looked up, and its
    // name without the ending, Zorbo_Quest, becomes the folder of the save files.
    QString ConfigFile() const { return dir.filePath("Launch/Zorbo_Quest.fs-uae"); }
    QList<FSUAE::LongPath> TooLong(const QString& text) const
    {
        return FSUAE::PathsTooLong(text, ConfigFile(), Base());
    }
    // The FS-UAE in use is looked up in the settings.
    ProgramFolder program;
    // Each test gets a new folder, so files made for one can't be found by another. It is deleted
    // with the fixture.
    QTemporaryDir dir;
};

TEST_F(PathLimits, EachPathAtItsLimitPassesAndOneBytePastIsRefused)
{
    // The key may be written in any case and with hyphens for underscores. A delay of 1 costs a CD
    // path 6 bytes (993 to 987), a delay of 0 costs nothing, and the Kickstart's limit depends on
    // its file's name.
    const struct {
        const char* key;
        qsizetype limit;
        const char* what;
        // Rows that leave out the last two fields get an image file called Game.img.
        bool folder = false;
        const char* name = "Game.img";
    } cases[] = {
        {"floppy_drive_0", 255, "floppy drive DF0"},
        {"floppy_drive_3", 255, "floppy drive DF3"},
        {"floppy_image_1", 255, "floppy image 1 of the swap list"},
        {"Floppy-Image-12", 255, "floppy image 12 of the swap list"},
        {"hard_drive_0", 974, "hard drive DH0"},
        {"hard_drive_9", 985, "hard drive DH9", true},
        {"cdrom_drive_0", 993, "the CD-ROM drive"},
        {"cdrom_drive_0_delay = 1\ncdrom_drive_0", 987, "the CD-ROM drive"},
        {"cdrom_drive_0_delay = 0\ncdrom_drive_0", 993, "the CD-ROM drive"},
        {"cdrom_image_2", 993, "CD image 2 of the swap list"},
        {"cdrom_drive_0_delay = 1\ncdrom_image_0", 987, "CD image 0 of the swap list"},
        {"kickstart_file", 999, "the Kickstart"},
        {"kickstart_file", 997, "the Kickstart", false, "K.rom"},
    };
    for (const auto& c : cases) {
        for (const qsizetype bytes : {c.limit, c.limit + 1}) {
            // Some keys carry a delay line in front; section takes the part after the last line
            // break, so the folder is named cdrom_drive_0 and not after both lines.
            const QString path
                = PathOf(dir.filePath(QString(c.key).section('\n', -1)), bytes, c.folder ? "Work" : c.name);
            // The limits count UTF-8 bytes, not characters.
            ASSERT_EQ(path.toUtf8().size(), bytes);
            // A folder has to exist to be recognised as one, and it has another limit than an
            // image: 985 instead of 974. The image files are not made, so a path is measured even
            // when nothing is there.
            if (c.folder) {
                ASSERT_TRUE(QDir().mkpath(path));
            }
            const QList<FSUAE::LongPath> found = TooLong(QString(c.key) + " = " + path);
            if (bytes == c.limit) {
                EXPECT_TRUE(found.isEmpty()) << c.key;
                continue;
            }
            ASSERT_EQ(found.size(), 1) << c.key;
            EXPECT_EQ(found[0].what, c.what);
            EXPECT_EQ(found[0].path, path);
            EXPECT_EQ(found[0].limit, c.limit);
            EXPECT_EQ(found[0].over, 1);
        }
    }
}

// What a hard drive's description holds beside its path leaves the path less.
TEST_F(PathLimits, AHardDrivesPathTakesWhatItsDescriptionLeaves)
{
    // What is put on disk at the path before the check, since the description depends on what is
    // found there.
    enum Made { Nothing, Folder, RigidDisk };
    const struct {
        const char* key;
        const char* name;
        Made made;
        const char* more; // further lines of the drive
        const char* rest; // the description beside the path
    } cases[] = {
        {"hard_drive_2", "Work (v1.2)", Folder, "", "rw,DH2:Work:,0"},
        {"hard_drive_2", "Work", Folder, "\nhard_drive_2_label = Zorbo Quest\nhard_drive_2_priority = -5",
            "rw,DH2:Zorbo Quest:,-5"},
        {"hard_drive_0", "Game.hdf", Nothing, "", "rw,DH0:,32,1,2,512,0,,uae"},
        {"hard_drive_0", "Game.zip", Nothing, "", "rw,DH0:Game.zip:,0"},
        {"hard_drive_0", "Rigid.hdf", RigidDisk, "", "rw,DH0:,0,0,0,512,0,,uae"},
        {"hard_drive_0", "Game.hdf", Nothing, "\nhard_drive_0_type = RDB\nhard_drive_0_controller = ide",
            "rw,DH0:,0,0,0,512,0,,ide0"},
        {"hard_drive_0", "Game.hdf", Nothing,
            "\nhard_drive_0_controller = SCSI_cpuboard\nhard_drive_0_file_system = /fs/FastFileSystem",
            "rw,DH0:,32,1,2,512,0,/fs/FastFileSystem,scsi0_cpuboard"},
    };
    int made = 0;
    for (const auto& c : cases) {
        // Path and description share 999 bytes. "rw,DH2:Work:,0" takes 14 and leaves 985; the last
        // row takes 54 and leaves 945, so its path is made 946 bytes long.
        const qsizetype limit = 999 - qsizetype(strlen(c.rest));
        // A numbered folder for each case keeps one case's files out of the next one's way.
        const QString path = PathOf(dir.filePath(QString::number(made++)), limit + 1, c.name);
        if (c.made == Folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        // These four bytes are enough to mark the image. The file is closed at the end of this
        // block, so they are on disk before TooLong looks at it.
        if (c.made == RigidDisk) {
            ASSERT_TRUE(MadeFile(path, 0));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("RDSK");
        }
        const QList<FSUAE::LongPath> found = TooLong(QString(c.key) + " = " + path + c.more);
        ASSERT_EQ(found.size(), 1) << c.rest;
        EXPECT_EQ(found[0].limit, limit) << c.rest;
        EXPECT_EQ(found[0].over, 1) << c.rest;
    }
}

TEST_F(PathLimits, NamesAreResolvedAsFsuaeResolvesThem)
{
    // 255 bytes in the Floppies folder, where FS-UAE finds it, and one more through $BASE.
    const QString floppy = PathOf(Base() + "/Floppies", 256, "Disk.adf");
    ASSERT_TRUE(MadeFile(floppy, 10));
    // Skips the base folder and "/Floppies/", which is 10 characters.
    const QString relative = floppy.mid(Base().size() + 10);
    const QString inConfigFolder = PathOf(dir.filePath("Launch"), 256, "Here.adf");
    ASSERT_TRUE(MadeFile(inConfigFolder, 10));
    // The values are short as written and pass the limit only once they are resolved. A variable
    // works in any case and with a backslash after it, and $fsuae leads to the same folder as
    // $BASE here. $BASEMENT shows that a longer word is not taken for $BASE.
    const struct {
        QString value;
        QString path; // the path refused, none when it fits
    } cases[] = {
        {relative, floppy},
        {"$BASE/Floppies/" + relative, floppy},
        {"$fsuae\\Floppies/" + relative, floppy},
        {inConfigFolder.mid(dir.filePath("Launch/").size()), inConfigFolder},
        {"$CONFIG/" + inConfigFolder.mid(dir.filePath("Launch/").size()), inConfigFolder},
        // Not found: FS-UAE keeps the name as written.
        {"Other/" + relative.mid(6), {}},
        {"$BASEMENT/" + relative.mid(6), {}},
    };
    for (const auto& c : cases) {
        const QList<FSUAE::LongPath> found = TooLong("floppy_drive_1 = " + c.value);
        if (c.path.isEmpty()) {
            // "Other/" replaces six characters of a name that fits, so measured as written it
            // still fits.
            EXPECT_TRUE(found.isEmpty()) << c.value.toStdString();
            continue;
        }
        ASSERT_EQ(found.size(), 1) << c.value.toStdString();
        EXPECT_EQ(found[0].path, c.path);
        EXPECT_EQ(found[0].over, 1);
    }
}

TEST_F(PathLimits, OnlySettingsFsuaeReadsAreLookedAt)
{
    // At 300 bytes the path is well past a floppy's 255, so an empty result can only mean that the
    // line was not looked at.
    const QString path = PathOf(dir.path(), 300, "Game.adf");
    // Comments of both kinds, another section, a line that begins with a blank, a fifth floppy
    // drive and an empty value.
    for (const QString& text : {"# floppy_drive_0 = " + path, "; floppy_drive_0 = " + path,
             "[theme]\nfloppy_drive_0 = " + path, "amiga_model = A500\n floppy_drive_0 = " + path,
             "floppy_drive_4 = " + path, QString("floppy_drive_0 =")})
        EXPECT_TRUE(TooLong(text).isEmpty()) << text.toStdString();
    // The section [fs-uae] counts, just like lines before any section header.
    EXPECT_EQ(TooLong("[fs-uae]\nfloppy_drive_0 = " + path).size(), 1);
}

// The saved-state file lies in the saved-states folder of the base folder, in a folder named after the
// configuration file; a floppy's save file beside it, named after the image.
TEST_F(PathLimits, SaveFilesFollowTheBaseAndStateFolders)
{
    // These 40 bytes follow the base folder, so a base of 959 bytes gives 999 and fits, while 960
    // gives 1000. The base_dir in the text takes the place of the one passed in.
    const QString suffix = "/Save States/Zorbo_Quest/Saved State.uss";
    for (const qsizetype bytes : {999, 1000}) {
        const QString base = PathOf(dir.path(), bytes - suffix.size(), "FS-UAE");
        const QList<FSUAE::LongPath> found = TooLong("base_dir = " + base);
        EXPECT_EQ(found.size(), bytes == 1000 ? 1 : 0);
        if (found.size() == 1) {
            EXPECT_EQ(found[0].what, "the saved-state file");
            EXPECT_EQ(found[0].path, base + suffix);
            EXPECT_EQ(found[0].over, 1);
        }
    }
    // The tail is 28 bytes, which leaves 971 for the folder and puts the saved-state file exactly
    // at the limit.
    const QString states = PathOf(dir.path(), 999 - QString("/Zorbo_Quest/Saved State.uss").size(), "States");
    EXPECT_TRUE(TooLong("save_states_dir = " + states).isEmpty());
    // A name longer than "Saved State" takes the floppy's save file past the limit.
    const QList<FSUAE::LongPath> found
        = TooLong("save_states_dir = " + states + "\nfloppy_drive_0 = /games/Zorbo.Quest1.adf");
    // Only the last ending is replaced, so the save file is named Zorbo.Quest1, 12 characters
    // against the 11 of "Saved State". That makes 1000 bytes, and the saved-state file itself
    // still fits.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].what, "the save file of floppy drive DF0");
    EXPECT_EQ(found[0].path, states + "/Zorbo_Quest/Zorbo.Quest1.sdf");
    EXPECT_EQ(found[0].over, 1);
    // Without the dot the name has 11 characters and the path is 999 bytes again.
    EXPECT_TRUE(
        TooLong("save_states_dir = " + states + "\nfloppy_drive_0 = /games/ZorboQuest1.adf").isEmpty());
    // state_dir is the very folder of the saved state, with no folder named after the
    // configuration in between: 984 bytes and the 16 of "/Saved State.uss" make 1000.
    const QString stateFolder = PathOf(dir.path(), 984, "Zorbo");
    ASSERT_EQ(TooLong("state_dir = " + stateFolder).size(), 1);
    EXPECT_EQ(TooLong("state_dir = " + stateFolder)[0].over, 1);
    // state_dir_name replaces Zorbo_Quest inside the saved-states folder: 966 + 12 for "/Save
    // States" + 6 for "/Zorbo" + 16 make 1000.
    EXPECT_EQ(TooLong("state_dir_name = Zorbo\nbase_dir = " + PathOf(dir.path(), 966, "B")).size(), 1);
}

TEST_F(PathLimits, TheMessageNamesEachFileAndByHowMuch)
{
    // No long paths give an empty text, which callers can take as leave to start.
    EXPECT_EQ(FSUAE::PathsTooLongMessage({}), "");
    // One sentence for each path, joined by a blank, with "byte" in the singular only for an
    // excess of 1.
    EXPECT_EQ(FSUAE::PathsTooLongMessage(
                  {{"floppy drive DF0", "/g/Disk.adf", 255, 1}, {"the Kickstart", "/k/Kick.rom", 997, 12}}),
        "The path of floppy drive DF0 is 1 byte too long for FS-UAE, which takes at most 255: /g/Disk.adf. "
        "The path of the Kickstart is 12 bytes too long for FS-UAE, which takes at most 997: /k/Kick.rom.");
}

} // namespace
