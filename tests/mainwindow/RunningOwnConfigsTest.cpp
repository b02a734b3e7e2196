/*
 * Checks how FS-UAE configurations that people keep themselves become game records.
 * OwnConfigs::Scan walks a folder and makes one record per file found, and the same OwnConfigs
 * object has to be used again for records and ids to last from scan to scan. RunGames then reads
 * such a file from the disk when its text is wanted and refuses the game for online play. The
 * helpers for name forms and facts are tested without a disk.
 */
#include "mainwindow/running/OwnConfigs.h"
#include "mainwindow/running/RunGames.h"
#include "support/FsuaeFolder.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "RunningFakeHost.h"

#include <gtest/gtest.h>

namespace running_own_test {

class RunningOwnConfigs : public testing::Test {
protected:
    QString Configs() const { return folder.Fsuae("Configurations"); }
    void Put(const QString& relative) const
    {
        folder.WriteFsuae("Configurations/" + relative, "amiga_model = A500\n");
    }

    // Sorted, because the tests compare which files were found and not the order in which the scan
    // met them.
    QStringList Names(const QList<CatGamePtr>& games) const
    {
        QStringList names;
        for (const CatGamePtr& game : games)
            names.append(game->SearchText);
        names.sort();
        return names;
    }

    FsuaeFolder folder;
    // Remembers the records of earlier scans, which is why the id test scans twice with this one
    // object.
    OwnConfigs own;
};

TEST_F(RunningOwnConfigs, FindsTheFilesDownToThreeLevels)
{
    struct Case {
        const char* file;
        const char* listed; // its SearchText, "" when it is not listed
    };
    // Folder depth decides the last cases: A/B/C/Three.fs-uae lies three folders down and is
    // listed, A/B/C/D/Four.fs-uae lies four down and is not. Names that begin with a dot are
    // skipped, for files and folders alike, and the suffix counts in capitals too.
    const Case cases[] = {
        {"Zorbo Quest.fs-uae", "Zorbo Quest"},
        {"X.fs-uae", "X"},
        {"Loud.FS-UAE", "Loud"},
        {".fs-uae", ""},
        {".hidden.fs-uae", ""},
        {".dots/Inside.fs-uae", ""},
        {"notes.txt", ""},
        {"A/B/Two.fs-uae", "A/B/Two"},
        {"A/B/C/Three.fs-uae", "A/B/C/Three"},
        {"A/B/C/D/Four.fs-uae", ""},
        {"A/.x/Hidden.fs-uae", ""},
    };
    QStringList expected;
    for (const Case& c : cases) {
        Put(c.file);
        // An empty string begins with its closing zero, so such a case adds nothing to the
        // expected list.
        if (*c.listed)
            expected.append(c.listed);
    }
    // A folder that carries the suffix must not be listed as a file; expected gets no entry for
    // it.
    QDir().mkpath(Configs() + "/Folder.fs-uae");
    expected.sort();
    EXPECT_EQ(Names(own.Scan(Configs())), expected);
}

TEST_F(RunningOwnConfigs, RecordsKeepTheirIdsAcrossScans)
{
    Put("The Zorbo.fs-uae");
    Put("Sub/Other.fs-uae");
    const QList<CatGamePtr> first = own.Scan(Configs());
    ASSERT_EQ(first.size(), 2);
    QList<qint64> ids;
    for (const CatGamePtr& game : first)
        ids.append(game->ConfigID);
    // Which file gets which id depends on the scan's order, so only the pair is checked. Ids count
    // downwards from -1'000'001, which puts the second one first after sorting.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64>{-1'000'002, -1'000'001}));

    const CatGamePtr zorbo = first[0]->Name == "The Zorbo" ? first[0] : first[1];
    EXPECT_EQ(zorbo->TitleID, zorbo->ConfigID);
    // The leading "The " is dropped for sorting, while Name keeps it.
    EXPECT_EQ(zorbo->SortName, "Zorbo");
    EXPECT_EQ(zorbo->Folder, "local/");
    EXPECT_EQ(zorbo->FileName, "The Zorbo.fs-uae");
    EXPECT_EQ(zorbo->PictureCount, 0);
    EXPECT_EQ(zorbo->LocalPath, QDir::toNativeSeparators(Configs() + "/The Zorbo.fs-uae"));
    // 19 characters are a date, a space and a time, as in "2026-03-04 05:06:07".
    EXPECT_EQ(zorbo->Modified.size(), 19);

    QFile::remove(Configs() + "/Sub/Other.fs-uae");
    Put("New.fs-uae");
    const QList<CatGamePtr> second = own.Scan(Configs());
    ASSERT_EQ(second.size(), 2);
    // The file that stayed must give the very same shared record, not an equal copy. The id of the
    // removed Other.fs-uae is not handed out again, so New.fs-uae gets the third.
    for (const CatGamePtr& game : second) {
        if (game->Name == "The Zorbo")
            EXPECT_EQ(game, zorbo) << "the same record";
        else
            EXPECT_EQ(game->ConfigID, -1'000'003) << "a new file gets the next id downwards";
    }
    EXPECT_TRUE(own.Scan(folder.File("missing")).isEmpty());
}

TEST_F(RunningOwnConfigs, NameFormsAndFacts)
{
    // The name as given comes first, then the bare name, then the article moved to the other end.
    // "The " with nothing after it has no other form.
    EXPECT_EQ(LocalNameForms("The Zorbo"), (QStringList{"The Zorbo", "Zorbo", "Zorbo, The"}));
    EXPECT_EQ(LocalNameForms("Zorbo, The"), (QStringList{"Zorbo, The", "Zorbo", "The Zorbo"}));
    EXPECT_EQ(LocalNameForms("Zorbo"), QStringList{"Zorbo"});
    EXPECT_EQ(LocalNameForms("The "), QStringList{"The "});

    CatGame game;
    game.SearchText = "A/B/Zorbo";
    EXPECT_EQ(OwnConfigFacts(game),
        "Your own configuration: FS-UAE/Configurations/A/B/Zorbo.fs-uae\n"
        "Plays on this computer only (Play a game), not online.\n");
    game.Modified = "2026-03-04 05:06:07";
    EXPECT_TRUE(OwnConfigFacts(game).endsWith("not online.\nChanged: 2026-03-04"));
}

TEST_F(RunningOwnConfigs, OwnTextIsReadFromItsFileOnly)
{
    RunningFakeHost host;
    RunGames road(host);
    Put("Mine.fs-uae");
    road.ScanLocalGames();
    ASSERT_EQ(road.LocalGames().size(), 1);
    const CatGamePtr game = road.LocalGames().first();
    int status = 0;
    EXPECT_EQ(road.FetchConfig(*game, status), "amiga_model = A500\n");
    EXPECT_EQ(status, 200);

    // A folder under the file's own path exists but cannot be read as a file, so a mere check for
    // existence would not be enough to answer 404.
    QFile::remove(game->LocalPath);
    QDir().mkpath(game->LocalPath);
    EXPECT_EQ(road.FetchConfig(*game, status), "");
    EXPECT_EQ(status, 404) << "a folder in the file's place";
    QDir(game->LocalPath).removeRecursively();
    EXPECT_EQ(road.FetchConfig(*game, status), "");
    EXPECT_EQ(status, 404);

    EXPECT_TRUE(road.LocalOnlyRefused(game.data()));
    EXPECT_EQ(host.told,
        QStringList{"Mine is one of your own configurations (FS-UAE/Configurations).\n\n"
                    "It can only be played on this computer, in Play a game, not online."});
    // A plain record is not refused, and the count of 1 below shows that no second message was
    // told.
    CatGame catalogue;
    EXPECT_FALSE(road.LocalOnlyRefused(&catalogue));
    EXPECT_EQ(host.told.size(), 1);
}

} // namespace running_own_test
