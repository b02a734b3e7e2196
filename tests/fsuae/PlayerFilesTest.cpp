/*
 * Checks how a reply that carries files for a player is recognised, parsed, held and written to
 * disk. The recipe and reply parsers are plain functions tried on tables of input, while the
 * fixture gives each test a fresh folder tree and an empty FSUAE::PlayerFiles. That object works
 * in a fixed order: Hold takes the recipe, the game and the files, Waiting tells whether any are
 * pending, and Write stores them under the game's np_ folder and returns how many it wrote. Write
 * empties the holder even when the game does not match, so a further write needs another Hold.
 */
#include "fsuae/PlayerFiles.h"
#include "support/FsuaeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerFileRecipe, IsTheFirstFieldOfTheCommentLineInLowerCase)
{
    // The field ends at the first comma and is trimmed, but inner spaces stay: "  High Scores  "
    // gives "high scores". The key matches in any letter case, with or without a space after the
    // "#". Without the "#", or with nothing before the comma, the recipe is empty.
    struct Case {
        const char* text;
        const char* recipe;
    } const cases[] = {
        {"# playerfile = Kickstart, extra, 3\nfloppy_image_0 = a.adf", "kickstart"},
        {"#PLAYERFILE=  High Scores  ", "high scores"},
        {"playerfile = plain", ""},
        {"# playerfile =  , x", ""},
        {"floppy_image_0 = a.adf", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::PlayerFileRecipe(QString::fromUtf8(c.text)), QString::fromUtf8(c.recipe)) << c.text;
}

TEST(PlayerFileReply, TakesTheListBeforeTheSingleFileAndRefusesMalformedReplies)
{
    // A reply without files is still read and gives an empty list; only a malformed one gives no
    // value. A missing path or missing data is no error and becomes empty. The bytes 0 and 1 need
    // an explicit length of 2, because a plain literal would end at the zero byte.
    struct Case {
        const char* body;
        bool read;
        QStringList paths;
        QList<QByteArray> datas;
    } const cases[] = {
        {R"({"playerfiles":[{"path":"a.dat","data":"aGk="},{"path":"b/c"}],"playerfile":{"path":"x"}})", true,
            {"a.dat", "b/c"}, {"hi", ""}},
        {R"({"playerfile":{"path":"one","data":"AAE="}})", true, {"one"}, {QByteArray("\x00\x01", 2)}},
        {R"({"playerfile":{"data":"aGk="}})", true, {""}, {"hi"}},
        {R"({"playerfiles":[]})", true, {}, {}},
        {R"({"other":1})", true, {}, {}},
        {R"({"playerfiles":[7]})", false, {}, {}},
        {R"({"playerfiles":{"path":"a"}})", false, {}, {}},
        {R"({"playerfile":{"path":"a","data":"!!not base64!!"}})", false, {}, {}},
        {"not json", false, {}, {}},
    };
    for (const Case& c : cases) {
        const auto files = FSUAE::ParsePlayerFiles(c.body);
        ASSERT_EQ(files.has_value(), c.read) << c.body;
        // A refused reply holds no value, so there is nothing to dereference or compare.
        if (!files)
            continue;
        QStringList paths;
        QList<QByteArray> datas;
        for (const FSUAE::PlayerFile& file : *files) {
            paths.append(file.path);
            datas.append(file.data);
        }
        EXPECT_EQ(paths, c.paths) << c.body;
        EXPECT_EQ(datas, c.datas) << c.body;
    }
}

class PlayerFilesWrite : public testing::Test {
protected:
    QString Save(const QString& relative) const { return folder.Fsuae("Save States/np_My_Game/" + relative); }

    FsuaeFolder folder;
    FSUAE::PlayerFiles files;
};

TEST_F(PlayerFilesWrite, WritesEveryPathInsideTheGamesNetworkFolder)
{
    QDir().mkpath(folder.Fsuae("Save States/np_My_Game"));
    // Parts are dropped, not resolved: "./x/../four.dat" loses "." and ".." and lands in
    // x/four.dat, where resolving it would give four.dat. A leading slash goes and backslashes
    // separate folders. Paths with nothing left or with a colon are skipped, so four of the eight
    // are written.
    files.Hold("kick", "My Game",
        {{"/abs/one.dat", "1"}, {"../../two.dat", "2"}, {"a\\b\\three.dat", "3"}, {"./x/../four.dat", "4"},
            {"..", "5"}, {"", "6"}, {"C:/evil.dat", "7"}, {"ads.dat:stream", "8"}});
    ASSERT_TRUE(files.Waiting());
    EXPECT_EQ(files.Write("My Game"), 4);
    EXPECT_EQ(folder.Read("FS-UAE/Save States/np_My_Game/abs/one.dat"), "1");
    EXPECT_EQ(folder.Read("FS-UAE/Save States/np_My_Game/two.dat"), "2");
    EXPECT_EQ(folder.Read("FS-UAE/Save States/np_My_Game/a/b/three.dat"), "3");
    EXPECT_EQ(folder.Read("FS-UAE/Save States/np_My_Game/x/four.dat"), "4");
    EXPECT_FALSE(QFileInfo::exists(folder.Fsuae("Save States/two.dat")));
    EXPECT_FALSE(QFileInfo::exists(folder.Fsuae("two.dat")));
    // The full listing would also show a stray entry that the single checks above do not look for.
    EXPECT_EQ(QDir(folder.Fsuae("Save States/np_My_Game")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({"a", "abs", "two.dat", "x"}));
    // Written once: a second start finds nothing waiting.
    EXPECT_FALSE(files.Waiting());
    // With the file gone, a repeated write would show up as a new two.dat.
    QFile::remove(Save("two.dat"));
    EXPECT_EQ(files.Write("My Game"), 0);
    EXPECT_FALSE(QFileInfo::exists(Save("two.dat")));
}

// A saved state FS-UAE would restore from the folder never comes this way: it reaches a slot only
// through the saved states' transfer, which reads it first.
TEST_F(PlayerFilesWrite, NeverWritesASavedState)
{
    // The ending decides, in any letter case and at any depth, so three of the four files are
    // skipped.
    files.Hold("kick", "My Game",
        {{"Saved State 1.uss", "1"}, {"fs-uae-state_2.USS", "2"}, {"sub/Saved State.uss", "3"},
            {"sub/kept.dat", "4"}});
    EXPECT_EQ(files.Write("My Game"), 1);
    EXPECT_EQ(folder.Read("FS-UAE/Save States/np_My_Game/sub/kept.dat"), "4");
    EXPECT_EQ(QDir(folder.Fsuae("Save States/np_My_Game")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList{"sub"});
    EXPECT_EQ(QDir(Save("sub")).entryList(QDir::Files), QStringList{"kept.dat"});
}

TEST_F(PlayerFilesWrite, NeverFollowsALinkOutOfTheFolder)
{
    // The folder must exist before the link can be made in it.
    QDir().mkpath(folder.Fsuae("Save States/np_My_Game"));
    QDir().mkpath(folder.File("elsewhere"));
    ASSERT_TRUE(QFile::link(folder.File("elsewhere"), Save("link")));
    files.Hold("kick", "My Game", {{"link/escaped.dat", "x"}, {"kept.dat", "y"}});
    EXPECT_EQ(files.Write("My Game"), 1);
    EXPECT_FALSE(QFileInfo::exists(folder.File("elsewhere/escaped.dat")));
    EXPECT_EQ(folder.Read("FS-UAE/Save States/np_My_Game/kept.dat"), "y");
}

TEST_F(PlayerFilesWrite, FilesFetchedForOneGameAreNeverWrittenForAnother)
{
    // "my game" differs only in letter case, so names must match exactly. Each round holds the
    // files again because the mismatched write before it discarded them.
    for (const char* other : {"Other Game", "my game"}) {
        files.Hold("kick", "My Game", {{"a.dat", "1"}});
        EXPECT_EQ(files.Write(other), 0) << other;
    }
    EXPECT_FALSE(QFileInfo::exists(folder.Fsuae("Save States/np_Other_Game")));
    EXPECT_FALSE(QFileInfo::exists(folder.Fsuae("Save States/np_my_game")));
    // They are dropped: the right game's start afterwards finds nothing either.
    EXPECT_FALSE(files.Waiting());
    EXPECT_EQ(files.Write("My Game"), 0);
    EXPECT_FALSE(QFileInfo::exists(Save("a.dat")));
}

TEST_F(PlayerFilesWrite, AnEmptyReplyLeavesNothingWaiting)
{
    // Holding an empty list does not keep the recipe either.
    files.Hold("kick", "My Game", {});
    EXPECT_FALSE(files.Waiting());
    EXPECT_TRUE(files.Recipe().isEmpty());
    EXPECT_EQ(files.Write("My Game"), 0);
}

} // namespace
