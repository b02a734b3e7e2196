/*
 * Clears out leftovers before a game starts: the cache, files that mark something as deleted,
 * parts of the online state folders and two items in the temporary folder. The tests lay real
 * files in a folder of their own, run the clean-up and look at what still exists. Some of them
 * interfere with it, by swapping a folder for a link while it is walked, by marking items as
 * another user's or by naming a game so that it has no folder. Unless TMPDIR is redirected, the
 * two temporary items lie outside the test's folder, and the test has to remove them itself.
 */
#include "fsuae/CleanUp.h"
#include "core/Prefs.h"
#include "platform/platform.h"
#include "support/AnotherUsers.h"
#include "support/FolderSwap.h"
#include "support/FsuaeFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>

namespace clean_up_test {

// The leftovers of earlier runs, made anew for each case.
class CleanUp : public testing::Test {
protected:
    // Many names are near misses: "downloads-old" beside "Downloads", "Backups.txt" beside
    // "Backups", a folder "odd.uss" beside the state "Slot1.USS". A clean-up that went by the
    // beginning or the ending of a name alone would be caught by them.
    void Lay() const
    {
        folder.WriteFsuae("Cache/fs-uae-00000000/run.tmp", "x");
        folder.WriteFsuae("Cache/Downloads/game.zip", "zip");
        folder.WriteFsuae("Cache/loose.bin", "x");
        folder.WriteFsuae("Cache/downloads-old/x", "x");
        for (const char* state : {"Save States/Zorbo_Quest", "Save States/np_Zorbo_Quest",
                 "Save States/np_Zorbo_Quest boot ROM"}) {
            const QString s = state;
            folder.WriteFsuae(s + "/empty.dat", "");
            folder.WriteFsuae(s + "/marker.dat", "FILE_IS_DELETED");
            folder.WriteFsuae(s + "/keep.dat", "game data");
        }
        for (const QString& np : kOnlineFolders) {
            folder.WriteFsuae(np + "Backups/old.uss", "state");
            folder.WriteFsuae(np + "Slot1.USS", "state");
            folder.WriteFsuae(np + "DH0/file", "x");
            folder.WriteFsuae(np + "DH1/file", "x");
            // A folder in spite of its ending: it goes with the online states, while the file
            // Slot1.USS stays.
            folder.WriteFsuae(np + "odd.uss/file", "x");
            folder.WriteFsuae(np + "Backups.txt", "x");
            folder.WriteFsuae(np + "memory.SDF", "x");
            folder.WriteFsuae(np + "flash.nvr", "x");
            folder.WriteFsuae(np + "Other/file", "x");
        }
        // These two lie in the system's temporary folder, so each test that calls Lay() removes
        // them at its end.
        QDir().mkpath(Temp("fs-uae-00000000"));
        QFile temp(Temp("tmp00000000.fs-uae"));
        temp.open(QIODevice::WriteOnly);
    }

    static QString Temp(const QString& name) { return Platform::SystemTempFolder() + "/" + name; }
    // The game's online folder, and the one of its online starts that map UAE's boot ROM.
    const QStringList kOnlineFolders{"Save States/np_Zorbo_Quest/", "Save States/np_Zorbo_Quest boot ROM/"};
    bool Has(const QString& relative) const { return QFileInfo::exists(folder.Fsuae(relative)); }

    FsuaeFolder folder;
};

TEST_F(CleanUp, SettingsChooseWhatGoes)
{
    // One start cleans for both online folders. Each is checked in turn against the same lists, so
    // a clean-up that knew only one of them would fail.
    for (const QString& np : kOnlineFolders) {
        SCOPED_TRACE(np.toStdString());
        struct Case {
            const char* what;
            const char* cache;
            const char* downloads;
            const char* npStates;
            bool online;
            QStringList kept;
            QStringList gone;
            bool tempKept;
        };
        const QStringList npAll{np + "DH0", np + "DH1", np + "odd.uss", np + "Backups.txt", np + "memory.SDF",
            np + "flash.nvr", np + "Other", np + "keep.dat"};
        // The states that outlast even the fullest clean-up of the folder, one for lying in
        // Backups, the other for its ending.
        const QStringList npSaves{np + "Backups/old.uss", np + "Slot1.USS"};
        // clean_cache governs more than the cache. With it off, the downloads stay although
        // clean_downloads is on, the temporary items stay, and so do DH0 and memory.SDF of the
        // online folder; only the markers still go. With it on and clean_np_states off, the online
        // folder loses DH0, DH1, memory.SDF, flash.nvr and its markers. With both on, little but
        // the saved states is left. An offline start touches the markers of the game's plain
        // folder instead.
        const Case cases[] = {
            {"everything on, online", "1", "1", "1", true, npSaves,
                QStringList{
                    "Cache/fs-uae-00000000", "Cache/Downloads", "Cache/loose.bin", "Cache/downloads-old"}
                    + npAll,
                false},
            {"downloads kept", "1", "0", "1", true, QStringList{"Cache/Downloads/game.zip"} + npSaves,
                {"Cache/loose.bin", "Cache/fs-uae-00000000"}, false},
            {"online folder trimmed only", "1", "1", "0", true,
                QStringList{np + "odd.uss/file", np + "Backups.txt", np + "Other/file", np + "keep.dat"}
                    + npSaves,
                {np + "DH0", np + "DH1", np + "memory.SDF", np + "flash.nvr", np + "empty.dat"}, false},
            {"cache off keeps the cache and the temporary leftovers", "0", "1", "0", true,
                QStringList{
                    "Cache/Downloads/game.zip", "Cache/loose.bin", np + "DH0/file", np + "memory.SDF"},
                {np + "empty.dat", np + "marker.dat"}, true},
            {"offline start leaves the online folder", "1", "1", "1", false,
                QStringList{np + "DH0/file", np + "empty.dat", "Save States/Zorbo_Quest/keep.dat"},
                {"Save States/Zorbo_Quest/empty.dat", "Save States/Zorbo_Quest/marker.dat",
                    "Cache/loose.bin"},
                false},
        };
        for (const Case& c : cases) {
            Prefs::Write("clean_cache", c.cache);
            Prefs::Write("clean_downloads", c.downloads);
            Prefs::Write("clean_np_states", c.npStates);
            Lay();
            FSUAE::CleanBeforeStart("Zorbo Quest", c.online);
            for (const QString& kept : c.kept)
                EXPECT_TRUE(Has(kept)) << c.what << ": " << qPrintable(kept) << " should stay";
            for (const QString& gone : c.gone)
                EXPECT_FALSE(Has(gone)) << c.what << ": " << qPrintable(gone) << " should go";
            // Only the contents go: the Cache folder itself has to be there after every case.
            EXPECT_TRUE(QFileInfo(folder.Fsuae("Cache")).isDir()) << c.what;
            EXPECT_EQ(QFileInfo::exists(Temp("fs-uae-00000000")), c.tempKept) << c.what;
            EXPECT_EQ(QFileInfo::exists(Temp("tmp00000000.fs-uae")), c.tempKept) << c.what;
        }
    }
    QDir(Temp("fs-uae-00000000")).removeRecursively();
    QFile::remove(Temp("tmp00000000.fs-uae"));
}

TEST_F(CleanUp, MarkersAreEmptyOrExactlyDeleted)
{
    const QString base = folder.Fsuae("Save States/Game");
    struct Case {
        const char* relative;
        QByteArray content;
        bool removed;
    };
    QString deep = "a/b/c/d/e/f/g/h"; // eight levels below
    // The marker text is 15 bytes long. "longer" has 16 because of its line end and stays; "data"
    // has exactly 15 but other bytes, so the length alone must not decide. The depth ends at eight
    // folders below the base: the empty file in "h" goes, the one in "i" stays.
    const Case cases[] = {
        {"empty.dat", "", true},
        {"marker", "FILE_IS_DELETED", true},
        {"lower", "file_is_deleted", false},
        {"longer", "FILE_IS_DELETED\n", false},
        {"a/b/nested-empty", "", true},
        {"a/b/c/d/e/f/g/h/eighth-level", "", true},
        {"a/b/c/d/e/f/g/h/i/ninth-level", "", false},
        {"data", "0123456789abcde", false},
    };
    for (const Case& c : cases)
        folder.WriteFsuae(QString("Save States/Game/") + c.relative, c.content);
    // The result is the number of files removed: empty.dat, marker, nested-empty and eighth-level.
    EXPECT_EQ(FSUAE::RemoveDeletedMarkers(base), 4);
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(base + "/" + c.relative), !c.removed) << c.relative;
    EXPECT_TRUE(QFileInfo(base + "/" + deep).isDir()) << "folders stay";
    EXPECT_EQ(FSUAE::RemoveDeletedMarkers(folder.File("missing")), 0);
}

// No clean-up walk is led out of its tree by a folder swapped for a link to the person's home while it
// runs: the markers' walk never follows it, and the cache is emptied through the folder that was opened.
// The home's files of the same names stay.
TEST_F(CleanUp, NoWalkIsLedThroughAFolderSwappedForALink)
{
    // Empty on purpose: a markers' walk that was led in here would take it for a marker and remove
    // it.
    folder.Write("home/Documents/empty.txt", "");
    const QString base = folder.Fsuae("Save States/Game");
    struct Case {
        const char* what;
        QString swapped;
        QByteArray content; // of the swapped folder's files
        std::function<void()> walk;
    } const cases[] = {
        {"markers", base + "/a", "", [&] { FSUAE::RemoveDeletedMarkers(base); }},
        {"cache", folder.Fsuae("Cache"), "x", [] { FSUAE::CleanBeforeStart("Zorbo Quest", false); }},
    };
    // The swap races with the walk, so a single round might miss it.
    constexpr int kRounds = 10;
    for (const Case& c : cases) {
        int swaps = 0;
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(QStringLiteral("%1, round %2").arg(c.what).arg(round).toStdString());
            // A name for each case and round, so that what an earlier round left behind is not
            // mistaken for this one's.
            const QString aside = folder.File(QStringLiteral("%1-aside%2").arg(c.what).arg(round));
            FolderSwap swap(c.swapped, c.content, aside, folder.File("home"));
            c.walk();
            swaps += swap.Swapped() ? 1 : 0;
            // Fatal, since later rounds could prove nothing once this file is gone.
            ASSERT_TRUE(QFileInfo::exists(folder.File("home/Documents/empty.txt")));
            // The folder that the walk had opened now lies at `aside`. Stopping at the swap would
            // not be enough: the work has to be finished there.
            EXPECT_FALSE(QFileInfo::exists(aside + "/Documents/file")) << "the walk went on in the folder";
            // On a link this removes the link and not the home it leads to, which frees the name
            // for the next round.
            QFile::remove(c.swapped);
        }
        // Without this the test could pass although no walk ever met a swapped folder.
        EXPECT_GT(swaps, 0) << c.what << ": the folder was never swapped while the walk ran";
    }
}

TEST_F(CleanUp, NothingWithoutAnFsuaeFolder)
{
    Lay();
    Prefs::Write("fsuae_folder", folder.File("nowhere"));
    // Moved rather than deleted, so that its contents can still be looked at afterwards.
    QDir(folder.Fsuae()).rename(folder.Fsuae(), folder.File("elsewhere"));
    FSUAE::CleanBeforeStart("Zorbo Quest", true);
    // The temporary items are not in the FS-UAE folder, yet they stay too: without that folder the
    // whole clean-up is left out, not just the parts that need its path.
    EXPECT_TRUE(QFileInfo::exists(Temp("fs-uae-00000000")));
    EXPECT_TRUE(QFileInfo::exists(folder.File("elsewhere/Cache/loose.bin")));
    QDir(Temp("fs-uae-00000000")).removeRecursively();
    QFile::remove(Temp("tmp00000000.fs-uae"));
}

TEST_F(CleanUp, StateFolderNamesTheGameSafely)
{
    // Space, slash and backslash each become an underscore. With the slash kept, the name would
    // lead one folder deeper.
    EXPECT_EQ(FSUAE::StateFolder("A B/C\\D", false), folder.Fsuae("Save States/A_B_C_D"));
    EXPECT_EQ(FSUAE::StateFolder("A B", true), folder.Fsuae("Save States/np_A_B"));
}

// A game name that names no folder of its own cleans nothing: "Save States/.." is the FS-UAE folder
// itself, whose empty files the markers' clean-up would take.
TEST_F(CleanUp, ANameThatNamesNoFolderCleansNothing)
{
    // Leaves the markers' clean-up as the part at work, which is the one that would walk a wrongly
    // named folder.
    Prefs::Write("clean_cache", "0");
    // Each file is empty or holds the marker text, so it would go if its folder were walked: those
    // in Data and Kickstarts for "..", those in Save States for "." or an empty name, and the one
    // in Game if "Game\x01" merely lost its last character.
    const QStringList files = {"Data/Settings.ini", "Kickstarts/kick.rom", "Kickstarts/deleted.rom",
        "Save States/empty.dat", "Save States/Game/marker.dat"};
    for (const QString& file : files)
        folder.WriteFsuae(file, file.contains("deleted") ? "FILE_IS_DELETED" : "");
    const char* const names[] = {"..", ".", "", "Game\x01", "\t", "a\nb", "Game\x7f"};
    for (const char* name : names) {
        // Percent-encoded so that control characters can be read in a failure message.
        SCOPED_TRACE(QByteArray(name).toPercentEncoding().toStdString());
        EXPECT_EQ(FSUAE::StateFolder(name, false), QString());
        FSUAE::CleanBeforeStart(name, false);
        FSUAE::CleanBeforeStart(name, true);
        for (const QString& file : files)
            EXPECT_TRUE(Has(file)) << qPrintable(file);
    }
    // The prefix turns the two dots into an ordinary folder name, so the refusal applies to the
    // offline name only.
    EXPECT_EQ(FSUAE::StateFolder("..", true), folder.Fsuae("Save States/np_..")) << "a name of its own";
}

// The system's temporary folder is every user's: the two leftovers there go only when they are the
// person's own, and another user's item of that name is not entered, whatever it holds or leads to.
TEST_F(CleanUp, OnlyThePersonsOwnLeftoversGoFromTheSharedTemporaryFolder)
{
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", oldTemp); });
    const QString shared = folder.File("tmp");
    ASSERT_TRUE(QDir().mkpath(shared));
    // The mode usual for a shared temporary folder: everyone may write, and the sticky bit lets
    // users delete only what is their own.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    qputenv("TMPDIR", QFile::encodeName(shared));
    // Fatal, and placed before anything is laid or cleaned: if the change had no effect, the cases
    // would work in the real temporary folder.
    ASSERT_EQ(Platform::SystemTempFolder(), shared);
    folder.Write("home/Documents/thesis.txt", "mine");
    const QString leftover = shared + "/fs-uae-00000000";
    const QString file = shared + "/tmp00000000.fs-uae";
    struct Case {
        const char* what;
        bool link; // the leftover's name is a link to the person's home
        bool theirs;
    } const cases[] = {
        {"the person's folder", false, false},
        {"the person's link", true, false},
        {"another user's folder", false, true},
        {"another user's link", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.link) {
            ASSERT_TRUE(QFile::link(folder.File("home"), leftover));
        } else {
            folder.Write("tmp/fs-uae-00000000/a/run.tmp", "x");
            // The link to the home lies one level down here, so removing the folder has to delete
            // the link without following it.
            ASSERT_TRUE(QFile::link(folder.File("home"), leftover + "/a/home"));
        }
        folder.Write("tmp/tmp00000000.fs-uae", "x");
        // Optional, because the marks last as long as the object: it exists only in the cases of
        // another user and is dropped before the tidying up.
        std::optional<AnotherUsers> marks;
        if (c.theirs)
            marks.emplace(QStringList{leftover, file});
        FSUAE::CleanBeforeStart("Zorbo Quest", false);
        EXPECT_EQ(QFileInfo(leftover).isSymLink(), c.theirs && c.link);
        // Through a link this path leads into the home, which has no a/run.tmp, so it is expected
        // only for another user's real folder.
        EXPECT_EQ(QFileInfo::exists(leftover + "/a/run.tmp"), c.theirs && !c.link);
        EXPECT_EQ(QFileInfo::exists(file), c.theirs);
        EXPECT_EQ(folder.Read("home/Documents/thesis.txt"), QByteArray("mine"));
        marks.reset();
        // The order matters. For a link this call removes the link; removeRecursively() on a link
        // still in place would empty the home behind it. For a real folder this call fails and the
        // next line does the work.
        QFile::remove(leftover);
        QDir(leftover).removeRecursively();
        QFile::remove(file);
    }
}

} // namespace clean_up_test
