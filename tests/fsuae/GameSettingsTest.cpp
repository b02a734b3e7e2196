/*
 * Checks how a game's name leads to its settings file in the Game-Settings folder, and how such a
 * file is read. The lookup tests put files into an FsuaeFolder and ask GameSettingsFile for the
 * path, where an empty string means that nothing was found. The reading tests skip the lookup for
 * the most part and hand a path to SettingLines, Snapshot, ReadLines or WriteLines, looking at the
 * result and at the failure text. Special files such as a huge file, a folder or a FIFO must be
 * turned down without being read.
 */
#include "fsuae/GameSettings.h"
#include "fsuae/GameSettingsFiles.h"
#include "support/FsuaeFolder.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

struct Lookup {
    const char* name;
    const char* suffix;
    // Holds one row's file names as they should appear on disk. A spelling that comes out the same
    // as an earlier one is left out, which is why "NP_Grid.FS-UAE" has a single entry.
    QStringList tried; // distinct file names, in the order they are tried
};

class GameSettingsLookup : public testing::Test {
protected:
    QString Settings(const QString& fileName) const { return folder.File("Game-Settings/" + fileName); }
    void Put(const QString& fileName) const { folder.Write("Game-Settings/" + fileName, "zoom = 1\n"); }
    // Removes the folder with its content and makes it again empty, so a file put there for an
    // earlier step can't answer the next lookup.
    void Clear() const
    {
        QDir(folder.File("Game-Settings")).removeRecursively();
        QDir().mkpath(folder.File("Game-Settings"));
    }

    FsuaeFolder folder;
};

TEST_F(GameSettingsLookup, TriesTheSpellingsOfTheNameInOrder)
{
    // The prefix "np_" and the ending ".fs-uae" go first, in either letter case. Then come the
    // name as it is, the name with underscores for blanks, and both again without special
    // characters. "Mia & Leo's Run!" loses "&", "'" and "!" and keeps two blanks where "&" stood;
    // the last spelling turns pairs of blanks into one. That is a single pass: the three blanks of
    // "A   B" become two, not one.
    const Lookup cases[] = {
        {"np_Zorbo Quest II.fs-uae", ".ini", {"Zorbo Quest II.ini", "Zorbo_Quest_II.ini"}},
        {"Pixel_Farm", ".local", {"Pixel_Farm.local", "Pixel Farm.local"}},
        {"Tank Duel (AGA)", ".net",
            {"Tank Duel (AGA).net", "Tank_Duel_(AGA).net", "Tank Duel AGA.net", "Tank_Duel_AGA.net"}},
        {"Mia & Leo's Run!", ".ini",
            {"Mia & Leo's Run!.ini", "Mia_&_Leo's_Run!.ini", "Mia  Leos Run.ini", "Mia__Leos_Run.ini",
                "Mia Leos Run.ini"}},
        {"NP_Grid.FS-UAE", ".netplay", {"Grid.netplay"}},
        {"A   B", ".loc", {"A   B.loc", "A___B.loc", "A  B.loc"}},
    };
    for (const Lookup& c : cases) {
        // With the files from position i on present, the one at i wins.
        for (qsizetype i = 0; i < c.tried.size(); ++i) {
            Clear();
            // The files before i are absent, so the lookup has to pass over them, and those after
            // i are present, so a wrong order would return one of them.
            for (qsizetype j = i; j < c.tried.size(); ++j)
                Put(c.tried[j]);
            EXPECT_EQ(FSUAE::GameSettingsFile(c.name, c.suffix), Settings(c.tried[i]))
                << c.name << " at " << i;
        }
        // No other spelling is found.
        Clear();
        Put(QString::fromUtf8(c.name) + "x" + c.suffix);
        // The prefix is taken off the name asked for, not off the files: "np_Zorbo Quest II.ini"
        // on disk is no match even for a game called "np_Zorbo Quest II.fs-uae".
        Put("np_" + c.tried[0]);
        EXPECT_EQ(FSUAE::GameSettingsFile(c.name, c.suffix), QString()) << c.name;
    }
}

TEST_F(GameSettingsLookup, FoldersAreNotFilesAndLetterCaseDoesNotMatter)
{
    QDir().mkpath(Settings("Tank Duel (AGA).ini"));
    EXPECT_EQ(FSUAE::GameSettingsFile("Tank Duel (AGA)", ".ini"), QString());
    // This is the fourth spelling of the name, so finding it shows that the folder at the first
    // spelling doesn't end the search.
    Put("Tank_Duel_AGA.ini");
    EXPECT_EQ(FSUAE::GameSettingsFile("Tank Duel (AGA)", ".ini"), Settings("Tank_Duel_AGA.ini"));

    Put("GRID.NETPLAY");
    // The path comes back with the letters the file has on disk, not with those of the name or
    // suffix asked for.
    EXPECT_EQ(FSUAE::GameSettingsFile("np_grid.fs-uae", ".netplay"), Settings("GRID.NETPLAY"));
    EXPECT_EQ(FSUAE::GameSettingsFile("grid", ".NetPlay"), Settings("GRID.NETPLAY"));
}

TEST_F(GameSettingsLookup, NamesNeverLeaveTheFolder)
{
    // These files really exist where the names below would lead, so an empty answer comes from
    // refusing the name and not from a missing file. For example, "../secret" with ".ini" would
    // reach secret.ini beside Game-Settings.
    folder.Write("secret.ini", "chip_memory = 8192\n");
    folder.Write("Game-Settings/sub/game.ini", "chip_memory = 8192\n");
    folder.Write("UserData/x.ini", "chip_memory = 8192\n");
    const char* const names[]
        = {"../secret", "np_../secret.fs-uae", "sub/game", "sub\\game", "../UserData/x", "..", ".", ""};
    for (const char* name : names)
        EXPECT_EQ(FSUAE::GameSettingsFile(name, ".ini"), QString()) << name;
    // The same characters inside a plain name are fine.
    Put("...ini");
    // The name ".." and the suffix ".ini" join to "...ini", which has no separator and so is a
    // file of this folder. The same call gave nothing above because that file was not there yet.
    EXPECT_EQ(FSUAE::GameSettingsFile("..", ".ini"), Settings("...ini"));
}

TEST_F(GameSettingsLookup, NoFolderNoFile)
{
    EXPECT_EQ(FSUAE::GameSettingsFile("Grid", ".ini"), QString());
    // The folder has to go before a plain file can take its name; the lookup must then cope with a
    // Game-Settings that can't be listed.
    QDir(folder.File("Game-Settings")).removeRecursively();
    folder.Write("Game-Settings", "a file in the way");
    EXPECT_EQ(FSUAE::GameSettingsFile("Grid", ".ini"), QString());
}

TEST(GameSettingLines, TakesTrimmedSettingsOnly)
{
    FsuaeFolder folder;
    const QString file = folder.File("settings.ini");
    // Section headers, blank lines and lines starting with "#" or ";" are dropped, even when
    // blanks come before the mark. Settings from every section end up in one list. Blanks go from
    // the ends alone, so "zoom = 640x400  " keeps those around its "=", and a line without "=" is
    // kept as well.
    folder.Write("settings.ini",
        "[config]\r\n"
        "  # comment\r\n"
        "; old\r\n"
        "\r\n"
        "    \r\n"
        "#! note\r\n"
        "zoom = 640x400  \r\n"
        "  line_doubling=0\r\n"
        "[other]\r\n"
        "no equals sign");
    const QStringList expected{"zoom = 640x400", "line_doubling=0", "no equals sign"};
    EXPECT_EQ(FSUAE::SettingLines(file), expected);
    // The same lines with a bare carriage return as their ending must give the same list; the
    // doubled one is the empty line.
    folder.Write("settings.ini",
        "[config]\r  # comment\r; old\r\r    \r#! note\rzoom = 640x400  \r  line_doubling=0\r"
        "[other]\rno equals sign\r");
    EXPECT_EQ(FSUAE::SettingLines(file), expected);
    folder.Write("settings.ini", "");
    EXPECT_TRUE(FSUAE::SettingLines(file).isEmpty());
    EXPECT_TRUE(FSUAE::SettingLines(folder.File("missing.ini")).isEmpty());
}

// A game's settings file far larger than one can be is refused by every reader before it is read.
TEST(GameSettingLines, AHugeFileIsNotRead)
{
    FsuaeFolder folder;
    const QString file = folder.File("Game-Settings/Huge Game.ini");
    folder.Write("Game-Settings/Huge Game.ini", "zoom = 640x400\n");
    {
        QFile huge(file);
        // Growing the file keeps the valid line at its start, so its size is the one reason to
        // refuse it. The block closes the file before the readers open it.
        ASSERT_TRUE(huge.open(QIODevice::ReadWrite) && huge.resize(300LL * 1024 * 1024));
    }
    EXPECT_EQ(FSUAE::SettingLines(file), QStringList());
    QString failure;
    EXPECT_EQ(GameSettings::Snapshot(file, &failure), std::nullopt);
    EXPECT_EQ(failure, "Huge Game.ini was not read: it is larger than 1 MB");
    EXPECT_EQ(GameSettings::ReadLines(file), QStringList());
    // The same file at its first size is read by each.
    {
        QFile huge(file);
        // The line "zoom = 640x400" and its line feed are 15 bytes, so this cuts off exactly what
        // the first resize added.
        ASSERT_TRUE(huge.open(QIODevice::ReadWrite) && huge.resize(15));
    }
    EXPECT_EQ(FSUAE::SettingLines(file), QStringList{"zoom = 640x400"});
    EXPECT_EQ(GameSettings::Snapshot(file), QByteArray("zoom = 640x400\n"));
}

// A game's settings file that is a FIFO is found as the game's file, but every reader refuses it at once
// and says why, and a save leaves it as it is.
TEST(GameSettingLines, AFifoIsRefusedAtOnce)
{
    FsuaeFolder folder;
    QDir().mkpath(folder.File("Game-Settings"));
    const QString fifo = folder.File("Game-Settings/Piped Game.ini");
    ASSERT_TRUE(MakeFifo(fifo));
    ASSERT_EQ(FSUAE::GameSettingsFile("Piped Game", ".ini"), fifo);
    const QString said = "Piped Game.ini is not a regular file";

    QString failure;
    // The list starts with an entry so that an empty one afterwards shows the reader has set it.
    QStringList lines{"earlier"};
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so the
    // call runs under a time limit.
    EXPECT_TRUE(EndsInTime([&] { lines = FSUAE::SettingLines(fifo, &failure); }, {fifo}));
    EXPECT_EQ(lines, QStringList());
    EXPECT_EQ(failure, said);

    failure.clear();
    std::optional<QByteArray> bytes = QByteArray("earlier");
    EXPECT_TRUE(EndsInTime([&] { bytes = GameSettings::Snapshot(fifo, &failure); }, {fifo}));
    EXPECT_EQ(bytes, std::nullopt);
    EXPECT_EQ(failure, said);

    failure.clear();
    EXPECT_FALSE(GameSettings::WriteLines(fifo, {"zoom = 2"}, &failure));
    // Reading names the file in its message, while a save gives the bare reason.
    EXPECT_EQ(failure, "it is not a regular file");
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

} // namespace
