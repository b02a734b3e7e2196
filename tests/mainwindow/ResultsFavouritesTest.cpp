// The favourites set and its file.

#include "core/LocalDB.h"
#include "mainwindow/results/FavouriteGames.h"
#include "mainwindow/results/Favourites.h"
#include "mainwindow/results/ResultList.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFolder.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "ResultsTestWindow.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// The key is the title's name, or the configuration's own name when there is no title, in lower
// case. A game with a local path gets the prefix "local:", which keeps a user's own SkyRace apart
// from the catalogue's title of that name.
TEST(ResultsFavourites, KeyByTitleNameOrOwnConfiguration)
{
    CatGame version;
    version.Name = "Skyrace (WHD)";
    version.TitleName = "SkyRace";
    CatGame untitled;
    untitled.Name = "Ballblast ÄÖ";
    CatGame own;
    own.Name = "SkyRace";
    own.TitleName = "SkyRace";
    own.LocalPath = "/home/u/FS-UAE/Configurations/SkyRace.fs-uae";
    EXPECT_EQ(FavKey(&version), "skyrace");
    // Lower case has to work beyond ASCII as well: ÄÖ becomes äö.
    EXPECT_EQ(FavKey(&untitled), "ballblast äö");
    EXPECT_EQ(FavKey(&own), "local:skyrace");
    EXPECT_EQ(FavKey(nullptr), "");
}

// The fault hooks are static and outlive a test, so they are cleared after each one, even when an
// assertion ended it early.
class ResultsFavouritesFile : public ::testing::Test {
protected:
    void TearDown() override
    {
        LocalDB::SetReadFaultForTest({});
        LocalDB::SetWriteFaultForTest({});
    }

    QString File() const { return LocalDB::DataFolder() + "/favorites.txt"; }

    ProgramFolder folder;
};

TEST_F(ResultsFavouritesFile, ReadsAnyLineEndAndWritesOneKeyPerLine)
{
    // Mixes lone CR, lone LF and CR LF with blanks, a tab, empty lines and a repeat in capitals.
    // After trimming, lower-casing and dropping empties, three keys are left of the four filled
    // lines.
    LocalDB::WriteAll(File(), "  Skyrace \r\rSKYRACE\r\tBallblast\t\n\r\nlocal:Mine\r\n");
    FavouriteSet favs(File());
    favs.Load();
    EXPECT_EQ(favs.Keys(), (QSet<QString>{"skyrace", "ballblast", "local:mine"}));
    EXPECT_TRUE(favs.Toggle("zeppelin"));
    ASSERT_TRUE(favs.Save());
    const QByteArray written = LocalDB::ReadAll(File(), LocalDB::kSmallFileMost);
    EXPECT_TRUE(written.endsWith("\r\n"));
    QStringList lines = QString::fromUtf8(written).split("\r\n");
    // Splitting text that ends in CR LF leaves one empty last piece, which is taken off before the
    // keys are compared.
    EXPECT_EQ(lines.takeLast(), "");
    // The set has no fixed order, so the lines are sorted before the comparison.
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"ballblast", "local:mine", "skyrace", "zeppelin"}));
    EXPECT_FALSE(written.contains("\n\n"));
}

// Toggle returns whether the key is in the set afterwards, not whether the call worked: true when
// added, false when removed.
TEST_F(ResultsFavouritesFile, ToggleTwiceLeavesTheSetAsBefore)
{
    FavouriteSet favs(File());
    favs.Load();
    EXPECT_TRUE(favs.Keys().isEmpty());
    // Loading with no file gives an empty set and must not create the file.
    EXPECT_FALSE(QFile::exists(File()));
    EXPECT_TRUE(favs.Toggle("skyrace"));
    EXPECT_TRUE(favs.Save());
    EXPECT_FALSE(favs.Toggle("skyrace"));
    EXPECT_TRUE(favs.Save());
    EXPECT_TRUE(favs.Keys().isEmpty());
    EXPECT_EQ(LocalDB::ReadAll(File(), LocalDB::kSmallFileMost), "");
    FavouriteSet again(File());
    again.Load();
    EXPECT_TRUE(again.Keys().isEmpty());
}

TEST_F(ResultsFavouritesFile, FailedReadNeverOverwritesTheFile)
{
    // These are 36 bytes, so half of them ends right after "ballblast" and before its line end.
    // The name looks complete, but without its line end it does not count.
    const QByteArray stored = "skyrace\r\nballblast\r\nzeppelin tower\r\n";
    LocalDB::WriteAll(File(), stored);
    LocalDB::SetReadFaultForTest([](const QString& file) { return file.endsWith("favorites.txt"); });
    FavouriteSet favs(File());
    favs.Load();
    EXPECT_TRUE(favs.ReadFailed());
    // Half the file came through, cut inside its second line: only whole lines count.
    EXPECT_EQ(favs.Keys(), QSet<QString>{"skyrace"});
    EXPECT_TRUE(favs.Toggle("tower"));
    EXPECT_TRUE(favs.Contains("tower"));
    // Saving the partial set would lose the lines that were not read, so it is refused while the
    // read stands as failed.
    EXPECT_FALSE(favs.Save());
    // The fault also hits this direct read, which gives nothing; the real content can be compared
    // only after the hook is cleared.
    EXPECT_EQ(LocalDB::ReadAll(File(), LocalDB::kSmallFileMost), QByteArray());
    LocalDB::SetReadFaultForTest({});
    EXPECT_EQ(LocalDB::ReadAll(File(), LocalDB::kSmallFileMost), stored);

    // Once the file can be read again, the next toggle starts from its content with the earlier toggle.
    EXPECT_FALSE(favs.Toggle("skyrace"));
    // The toggle itself read the file again, which is why it returned false: "skyrace" was found
    // there and taken out, while the earlier "tower" was added.
    EXPECT_FALSE(favs.ReadFailed());
    EXPECT_TRUE(favs.Save());
    FavouriteSet reread(File());
    reread.Load();
    EXPECT_EQ(reread.Keys(), (QSet<QString>{"ballblast", "zeppelin tower", "tower"}));
}

// A huge favorites.txt is neither read nor written over, and the message of a refused save names it.
TEST_F(ResultsFavouritesFile, AHugeFileIsNotReadNorWrittenOver)
{
    ASSERT_TRUE(MakeHugeFile(File(), kHugeFile));
    // The counter is taken before loading, so that the difference below covers the load, the
    // toggle and the refused save. It must stay under 1 MiB, which shows that the file's content
    // was not pulled in.
    const qint64 readBefore = BytesReadSoFar();
    FavouriteSet favs(File());
    favs.Load();
    EXPECT_TRUE(favs.ReadFailed());
    EXPECT_TRUE(favs.Keys().isEmpty());
    EXPECT_TRUE(favs.Toggle("skyrace"));
    QString failure;
    EXPECT_FALSE(favs.Save(&failure));
    EXPECT_EQ(failure, "favorites.txt was not read: it is larger than 16 MB, so it is not written over");
    EXPECT_LT(BytesReadSoFar() - readBefore, qint64(1) << 20);
    EXPECT_EQ(QFileInfo(File()).size(), kHugeFile);
}

TEST_F(ResultsFavouritesFile, TogglesWhileUnreadAreAppliedToTheFileOnceItReads)
{
    LocalDB::WriteAll(File(), "alpha\r\nbeta\r\ngamma\r\ndelta\r\n");
    LocalDB::SetReadFaultForTest([](const QString& file) { return file.endsWith("favorites.txt"); });
    FavouriteSet favs(File());
    favs.Load();
    // The file has 27 bytes and the first 13 are exactly the lines of alpha and beta, line ends
    // included, so both count.
    ASSERT_EQ(favs.Keys(), (QSet<QString>{"alpha", "beta"}));
    // Each toggle made while the file stays unreadable counts as the user saw it.
    EXPECT_TRUE(favs.Toggle("gamma")); // the read missed it: the user added it
    EXPECT_FALSE(favs.Toggle("alpha"));
    EXPECT_TRUE(favs.Toggle("omega"));
    EXPECT_FALSE(favs.Toggle("omega")); // added and taken back
    EXPECT_TRUE(favs.Toggle("zeta"));
    EXPECT_TRUE(favs.ReadFailed());
    EXPECT_FALSE(favs.Save());
    LocalDB::SetReadFaultForTest({});

    // This toggle reads all four keys and then applies the earlier choices: gamma is in, alpha
    // out, omega unchanged, zeta in, and eta comes last. Gamma stays although the file already had
    // it, because the wish to have it is kept, not a mere flip.
    EXPECT_TRUE(favs.Toggle("eta"));
    EXPECT_FALSE(favs.ReadFailed());
    EXPECT_EQ(favs.Keys(), (QSet<QString>{"beta", "gamma", "delta", "zeta", "eta"}));
    ASSERT_TRUE(favs.Save());
    FavouriteSet reread(File());
    reread.Load();
    EXPECT_EQ(reread.Keys(), favs.Keys());

    // The toggles are applied once only.
    EXPECT_FALSE(favs.Toggle("eta"));
    EXPECT_EQ(favs.Keys(), (QSet<QString>{"beta", "gamma", "delta", "zeta"}));
}

TEST_F(ResultsFavouritesFile, FailedWriteLeavesTheOldFileWhole)
{
    const QByteArray stored = "skyrace\r\nballblast\r\n";
    LocalDB::WriteAll(File(), stored);
    FavouriteSet favs(File());
    favs.Load();
    // The fault is set after loading, so that the read succeeds and only the write fails.
    LocalDB::SetWriteFaultForTest([](const QString& file) { return file.endsWith("favorites.txt"); });
    EXPECT_TRUE(favs.Toggle("zeppelin"));
    EXPECT_FALSE(favs.Save());
    EXPECT_EQ(LocalDB::ReadAll(File(), LocalDB::kSmallFileMost), stored);
    EXPECT_TRUE(favs.Contains("zeppelin"));
    QDir data(LocalDB::DataFolder());
    // A half-written file left beside the old one under a similar name would show up in this
    // listing.
    EXPECT_EQ(data.entryList({"favorites*"}, QDir::Files | QDir::Hidden), QStringList{"favorites.txt"});
    LocalDB::SetWriteFaultForTest({});

    // The next write puts the whole set down.
    EXPECT_TRUE(favs.Save());
    FavouriteSet reread(File());
    reread.Load();
    EXPECT_EQ(reread.Keys(), (QSet<QString>{"skyrace", "ballblast", "zeppelin"}));
}

TEST_F(ResultsFavouritesFile, FullDiskLeavesTheOldFileWholeAndSaysSo)
{
    const QByteArray stored = "skyrace\r\nballblast\r\n";
    LocalDB::WriteAll(File(), stored);
    FavouriteSet favs(File());
    favs.Load();
    EXPECT_FALSE(favs.Toggle("skyrace"));
    // Without skyrace the set to write is "ballblast" and its line end, 11 bytes, which does not
    // fit a limit of 4. The function gives true if the save succeeded or left no message, so false
    // means both that it failed and that it said why.
    const auto saved = RunWithFileSizeLimit(4, [&] {
        QString failure;
        return favs.Save(&failure) || failure.isEmpty();
    });
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(*saved);
    EXPECT_EQ(LocalDB::ReadAll(File(), LocalDB::kSmallFileMost), stored);
    EXPECT_EQ(QDir(LocalDB::DataFolder()).entryList({"favorites*"}, QDir::Files | QDir::Hidden),
        QStringList{"favorites.txt"});
}

TEST_F(ResultsFavouritesFile, UnreadableFileLeavesTheSetEmpty)
{
    // A folder in the file's place makes the read fail without any fault hook.
    QDir().mkpath(File());
    FavouriteSet favs(File());
    favs.Load();
    // A failed read still counts as loaded; ReadFailed is what tells it from an empty file.
    EXPECT_TRUE(favs.Loaded());
    EXPECT_TRUE(favs.Keys().isEmpty());
    EXPECT_TRUE(favs.ReadFailed());
    EXPECT_FALSE(favs.Save());
    EXPECT_TRUE(QFileInfo(File()).isDir());
}

class ResultsFavouritesStar : public ResultsTestWindow {
protected:
    void TearDown() override { LocalDB::SetWriteFaultForTest({}); }
};

TEST_F(ResultsFavouritesStar, AFailedSaveIsReportedAndNotTheToggle)
{
    MainController& c = C();
    ASSERT_FALSE(c.Results().Shown().isEmpty());
    c.SetCurrentGame(c.Results().Shown().first());
    LocalDB::SetWriteFaultForTest([](const QString& file) { return file.endsWith("favorites.txt"); });
    c.Results().OnFavPressed();
    EXPECT_EQ(c.Shell().StatusLabel()->text(),
        "Your favorites could not be saved (the write failed half-way), so this change lasts only until "
        "Pelloquin closes.");
    // The star stays on in memory although nothing reached the disk, as the message says.
    EXPECT_TRUE(c.Favourites().IsFav(c.CurrentGame().data()));
    EXPECT_FALSE(QFile::exists(LocalDB::DataFolder() + "/favorites.txt"));

    LocalDB::SetWriteFaultForTest({});
    // The second press takes the star off and saves an empty set, so the file now exists with no
    // content.
    c.Results().OnFavPressed();
    EXPECT_EQ(c.Shell().StatusLabel()->text(), "Removed from your favorites.");
    EXPECT_EQ(
        LocalDB::ReadAll(LocalDB::DataFolder() + "/favorites.txt", LocalDB::kSmallFileMost), QByteArray());
}

} // namespace
