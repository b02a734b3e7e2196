/*
 * Checks what RunGames asks and refuses before a start: files that a configuration text names but
 * the disk lacks, and adult games that would go out to Twitch. The tests hand texts or records
 * straight to road and then read the fake host, which keeps the questions, messages, status lines
 * and opened folders in lists. Real files in a temporary FS-UAE folder decide what counts as
 * missing. host.answer chooses the dialog's button, so it has to be set before the call that asks.
 */
#include "mainwindow/running/RunGames.h"
#include "support/CatalogueFixture.h"
#include "support/FsuaeFolder.h"
#include "support/Printers.h"

#include <QDir>
#include <QFileInfo>

#include "RunningFakeHost.h"

#include <gtest/gtest.h>

namespace running_guards_test {

// The members depend on their order: road is built from host, so host comes first, and the folder
// outlives both because members are destroyed in reverse.
class RunningGuards : public testing::Test {
protected:
    FsuaeFolder folder;
    RunningFakeHost host;
    RunGames road{host};
};

TEST_F(RunningGuards, MissingFilesAreListedOnceInOrder)
{
    folder.WriteFsuae("Floppies/Here.adf", "disk");
    // Game/Disk1.adf is named four times. The two floppy entries share one line in the dialog,
    // while the hard drive and the CD-ROM are looked for in folders of their own and get a line
    // each. Here.adf exists, so four lines remain.
    const QString text
        = "floppy_drive_0 = Game/Disk1.adf\nfloppy_image_1 = Game/Disk2.adf\n"
          "floppy_image_2 = Here.adf\nhard_drive_0 = Game/Disk1.adf\ncdrom_drive_0 = Game/Disk1.adf\n"
          "floppy_image_3 = Game/Disk1.adf\n";
    EXPECT_TRUE(road.BlockMissing(text));
    ASSERT_EQ(host.asked.size(), 1);
    // The fake host joins a question's title, text and two buttons with '|', so parts 0 to 3 are
    // those four in order.
    const QStringList parts = host.asked[0].split('|');
    EXPECT_EQ(parts[0], "This game needs files that are not on this computer.");
    EXPECT_TRUE(parts[1].contains("folder:\n\nFloppies/Game/Disk1.adf\nFloppies/Game/Disk2.adf\n"
                                  "Hard Drives/Game/Disk1.adf\nCD-ROMs/Game/Disk1.adf\n\nFS-UAE folder: "
        + QDir::toNativeSeparators(folder.Fsuae()) + "\nOpen the folder opens the folder the file goes in."))
        << qPrintable(parts[1]);
    EXPECT_EQ(parts[2], "OK");
    EXPECT_EQ(parts[3], "Open the folder");
    EXPECT_EQ(host.LastStatus(), "Files missing: this game needs downloadable content (see its notes).");
    EXPECT_TRUE(host.opened.isEmpty()) << "OK opens nothing";
}

// The distribution's fs-uae and no FS-UAE folder: the disk is looked for, and named, in the folder that
// fs-uae uses by itself, and a disk put there lets the game start.
TEST_F(RunningGuards, WithTheDistributionsFsuaeTheDialogNamesTheDiskInItsOwnFolder)
{
    folder.UseDistributionSetUp();
    const QString text = "floppy_drive_0 = Zorbo Quest.adf\n";
    // False stands for the second button, "Open the folder"; the test above leaves the answer
    // alone and gets OK.
    host.answer = false;
    EXPECT_TRUE(road.BlockMissing(text));
    ASSERT_EQ(host.asked.size(), 1);
    EXPECT_TRUE(host.asked[0].contains("folder:\n\nFloppies/Zorbo Quest.adf\n\nFS-UAE folder: "
        + QDir::toNativeSeparators(folder.HomeFsuae()) + "\n"))
        << qPrintable(host.asked[0]);
    ASSERT_EQ(host.opened, QStringList{folder.HomeFsuae() + "/Floppies"});
    EXPECT_TRUE(QFileInfo(host.opened[0]).isDir());

    folder.Write("home/FS-UAE/Floppies/Zorbo Quest.adf", "disk");
    EXPECT_FALSE(road.BlockMissing(text));
}

TEST_F(RunningGuards, OpenTheFolderMakesItOnlyInsideTheFsuaeFolder)
{
    struct Case {
        const char* what;
        const char* value;
        QString opened;
    };
    // A relative path has its folder made below Floppies. The absolute path and the one that
    // climbs out fall back to the FS-UAE folder: from Floppies, "../.." already lies above it.
    const Case cases[] = {
        {"a relative file", "floppy_drive_0 = New/Sub/Disk.adf", folder.Fsuae("Floppies/New/Sub")},
        {"a file without a folder of its own", "floppy_drive_0 = Disk.adf", folder.Fsuae("Floppies")},
        {"an absolute file", "floppy_drive_0 = /nowhere/at/all/Disk.adf", folder.Fsuae()},
        {"a file leading outside", "floppy_drive_0 = ../../Outside/Disk.adf", folder.Fsuae()},
    };
    host.answer = false;
    for (const Case& c : cases) {
        // Cleared for each case, so the size of 1 below counts this case's folder alone.
        host.opened.clear();
        EXPECT_TRUE(road.BlockMissing(c.value)) << c.what;
        ASSERT_EQ(host.opened.size(), 1) << c.what;
        EXPECT_EQ(host.opened[0], c.opened) << c.what;
        EXPECT_TRUE(QFileInfo(c.opened).isDir()) << c.what;
    }
    EXPECT_FALSE(QFileInfo::exists(folder.File("Outside"))) << "nothing is made outside";
    EXPECT_FALSE(QFileInfo::exists("/nowhere"));
}

TEST_F(RunningGuards, NothingMissingOrAStreamerClientDoesNotBlock)
{
    folder.WriteFsuae("Floppies/Disk.adf", "disk");
    // The web address is not looked for on the disk, so it does not count as missing.
    EXPECT_FALSE(road.BlockMissing("floppy_drive_0 = Disk.adf\nfloppy_image_1 = http://x/y.adf"));
    // From here on a missing disk, which blocked the start in the tests above, no longer does.
    host.streamer = true;
    EXPECT_FALSE(road.BlockMissing("floppy_drive_0 = Missing.adf"));
    CatGame game;
    EXPECT_FALSE(road.BlockMissingGame(&game));
    EXPECT_TRUE(host.asked.isEmpty());
    EXPECT_TRUE(host.statuses.isEmpty());
}

TEST_F(RunningGuards, AdultGamesAreNotBroadcast)
{
    CatGame loose;
    EXPECT_FALSE(road.IsAdultGame(&loose)) << "no catalogue";
    host.cat = SmallCatalogue().Load(folder.Path());
    ASSERT_TRUE(host.cat);
    // Hands out a bare pointer into the catalogue's own list, or null for an unknown id; it stays
    // valid as long as that catalogue lives.
    const auto byConfig = [&](qint64 id) -> const CatGame* {
        for (const CatGamePtr& game : host.cat->Games) {
            if (game->ConfigID == id)
                return game.data();
        }
        return nullptr;
    };
    const CatGame* lemmings = byConfig(SmallCat::LemmingsAdf);
    const CatGame* larry = byConfig(SmallCat::Larry);
    ASSERT_TRUE(lemmings && larry);
    EXPECT_FALSE(road.BlockAdultBroadcast(lemmings)) << "adult value 0";
    EXPECT_TRUE(host.told.isEmpty());
    EXPECT_TRUE(road.BlockAdultBroadcast(larry));
    EXPECT_EQ(host.told,
        QStringList{"This game is marked as adult content: it can't be broadcast to Twitch.\n\n"
                    "Turn off \"Broadcast to Twitch\" to host it."});
    EXPECT_EQ(host.LastStatus(), "Adult content can't be broadcast.");

    // larry points to a record of the first catalogue. Without this second reference, replacing
    // host.cat could free the record before the last check uses it.
    const QSharedPointer<Catalog> kept = host.cat;
    QDir().mkpath(folder.File("plain"));
    host.cat = CatalogueFixture().Game(1, "Plain").Load(folder.File("plain"));
    ASSERT_TRUE(host.cat);
    EXPECT_FALSE(road.IsAdultGame(larry)) << "a catalogue without the attribute marks nothing";
}

} // namespace running_guards_test
