// Version grouping, the order of versions and the preferred version.

#include "core/Prefs.h"
#include "mainwindow/results/DisplayNames.h"
#include "mainwindow/results/GameFacts.h"
#include "mainwindow/results/VersionGroups.h"
#include "mainwindow/results/VersionScore.h"
#include "support/ProgramFolder.h"

#include "ResultsTestCatalog.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Follows the versions of a title from the score of each name, through grouping, to the one that
// stands for the title. The score orders a group, but a choice stored under "ver_" and the title's
// id goes before it. GroupVersions returns one game per title and fills the VersionGroups that
// later questions are answered from, so a test has to call Group() before it looks at `versions`.
TEST(ResultsVersions, ScoreCountsEachWordOnce)
{
    // The rows add up from "(WHD)" +30, an empty folder +2, "CD32" -5, "Trainer" -10 and "NTSC"
    // -20, in either letter case. So "Skyrace (WHD) NTSC" without a folder is 30 - 20 + 2 = 12,
    // and "CD32 ntsc Trainer" is -5 - 20 - 10 + 2 = -33. Repeated words add nothing: "(WHD)(WHD)
    // Trainer trainer" is 30 - 10 = 20.
    struct Case {
        QString name;
        QString folder;
        int score;
    } cases[] = {
        {"Skyrace (WHD)", "", 32},
        {"Skyrace (CD32)", "", -3},
        {"Skyrace", "", 2},
        {"Skyrace", "single-player/", 0},
        {"Skyrace (WHD) NTSC", "", 12},
        {"Skyrace (whd) ntsc", "x/", 10},
        {"Skyrace WHD", "x/", 0}, // the parentheses are part of the word
        {"Skyrace (WHD)(WHD) Trainer trainer", "x/", 20},
        {"CD32 ntsc Trainer", "", -33},
        {"Skyrace (WHD) NTSC Trainer CD32", "", -3},
    };
    for (const Case& c : cases) {
        CatGame game;
        game.Name = c.name;
        game.Folder = c.folder;
        EXPECT_EQ(VersionScore(game), c.score) << c.name.toStdString();
    }
}

class ResultsGrouping : public ::testing::Test {
protected:
    QList<CatGamePtr> Group(const QList<CatGamePtr>& list, bool withFacts = false)
    {
        std::optional<QHash<QString, QString>> names;
        const GameFacts facts(
            *games.cat, [&names](const QString& name) { return DisplayNames::ShowName(names, name); });
        // Each call replaces the groups in `versions`, so checks on them speak of the latest call.
        return GroupVersions(list, versions, ChosenVersionSetting, withFacts ? &facts : nullptr);
    }

    ProgramFolder folder;
    ResultsTestCatalog games;
    VersionGroups versions;
};

TEST_F(ResultsGrouping, BestScoreStandsForTheTitle)
{
    const CatGamePtr cd32 = games.Game(11, 1, "Skyrace (CD32)", "Skyrace", "");
    const CatGamePtr whd = games.Game(12, 1, "Skyrace (WHD)", "Skyrace", "");
    const CatGamePtr plain = games.Game(13, 1, "Skyrace", "Skyrace", "");
    const CatGamePtr other = games.Game(21, 2, "Ballblast", "Ballblast");
    for (bool ranked : {false, true}) {
        // The scores are -3, 32 and 2, so "(WHD)" leads, then the plain version, then "(CD32)".
        // Titles keep the order of the list passed in: Ballblast was added to the catalogue last
        // but is given first, and stays first.
        const QList<CatGamePtr> result = Group({other, cd32, whd, plain}, ranked);
        ASSERT_EQ(result.size(), 2);
        EXPECT_EQ(result[0], other);
        EXPECT_EQ(result[1], whd);
        EXPECT_EQ(Names(versions.Of(1)), (QStringList{"Skyrace (WHD)", "Skyrace", "Skyrace (CD32)"}));
        EXPECT_EQ(versions.Of(2), QList<CatGamePtr>{other});
    }
}

TEST_F(ResultsGrouping, EqualScoresKeepTheirOrder)
{
    // Neither "(AGA)" nor "(OCS)" changes the score, so both have 0. Passing them in both orders
    // shows that a tie follows the list and not the ids.
    const CatGamePtr first = games.Game(11, 1, "Skyrace (AGA)", "Skyrace");
    const CatGamePtr second = games.Game(12, 1, "Skyrace (OCS)", "Skyrace");
    const CatGamePtr ntscWhd = games.Game(13, 1, "Skyrace (WHD) NTSC", "Skyrace");
    EXPECT_EQ(Group({first, second})[0], first);
    EXPECT_EQ(Group({second, first})[0], second);
    // (WHD) with NTSC scores 10 and still goes before plain versions.
    EXPECT_EQ(Group({first, second, ntscWhd})[0], ntscWhd);
    EXPECT_EQ(Names(versions.Of(1)), (QStringList{"Skyrace (WHD) NTSC", "Skyrace (AGA)", "Skyrace (OCS)"}));
}

TEST_F(ResultsGrouping, StoredChoiceWinsWhileItIsListed)
{
    const CatGamePtr whd = games.Game(11, 57, "Skyrace (WHD)", "Skyrace", "");
    const CatGamePtr cd32 = games.Game(12, 57, "Skyrace (CD32)", "Skyrace");
    const CatGamePtr plain = games.Game(13, 57, "Skyrace", "Skyrace");
    // The key ends in the title's id and the value is the configuration's id. So 12 picks
    // "(CD32)", although its score is the lowest of the three.
    Prefs::Write("ver_57", "12");
    EXPECT_EQ(Group({whd, cd32, plain})[0], cd32);
    // The choice filtered out: the best remaining version, and the setting stays.
    EXPECT_EQ(Group({whd, plain})[0], whd);
    EXPECT_EQ(Prefs::Read("ver_57", ""), "12");
    EXPECT_EQ(Group({plain, cd32, whd}, true)[0], cd32);
}

TEST_F(ResultsGrouping, ChoiceSettingReadsItsLeadingNumber)
{
    // Blanks around the number and text after it are passed over, so "7.9" gives 7. Text without a
    // leading number gives 0, the same answer as for a title with no setting.
    struct Case {
        const char* stored;
        qint64 chosen;
    } cases[] = {{"12", 12}, {" 12 ", 12}, {"12abc", 12}, {"7.9", 7}, {"abc", 0}, {"", 0}, {"-4", -4}};
    for (const Case& c : cases) {
        Prefs::Write("ver_9", c.stored);
        EXPECT_EQ(ChosenVersionSetting(9), c.chosen) << c.stored;
    }
    EXPECT_EQ(ChosenVersionSetting(10), 0);
}

// The choices read in one step answer as each title's own setting does, and only for its own key.
TEST_F(ResultsGrouping, ChoicesReadTogetherAnswerAsEachSetting)
{
    const char* stored[] = {"12", " 12 ", "12abc", "7.9", "abc", "", "-4"};
    // Keys that come close to "ver_9": "09" and "+9" could be read as the number 9, yet they must
    // not answer for title 9. "ver_-3" is the proper key of title -3 and does count.
    Prefs::Write("ver_09", "31");
    Prefs::Write("ver_+9", "32");
    Prefs::Write("ver_9x", "33");
    Prefs::Write("ver_-3", "5");
    Prefs::Write("vex_9", "34");
    for (const char* value : stored) {
        Prefs::Write("ver_9", value);
        // Read again after each write, since the choices are gathered at the moment of this call.
        const ChosenVersion choices = ChosenVersionsNow();
        for (const qint64 title : {qint64(9), qint64(-3), qint64(10), qint64(0)})
            EXPECT_EQ(choices(title), ChosenVersionSetting(title)) << value << " " << title;
    }
    const ChosenVersion choices = ChosenVersionsNow();
    EXPECT_EQ(choices(-3), 5);
    EXPECT_EQ(choices(10), 0);
}

TEST_F(ResultsGrouping, VersionsOfGivesTheGroupOrTheGameAlone)
{
    const CatGamePtr a = games.Game(11, 1, "Skyrace", "Skyrace");
    const CatGamePtr b = games.Game(12, 1, "Skyrace (WHD)", "Skyrace");
    const CatGamePtr excluded = games.Game(13, 1, "Skyrace (CD32)", "Skyrace");
    const CatGamePtr alone = games.Game(21, 2, "Ballblast", "Ballblast");
    // `excluded` is in the catalogue but not in this list, as if a filter had removed it.
    Group({a, b, alone});
    EXPECT_EQ(VersionsOf(a, true, &versions), (QList<CatGamePtr>{b, a}));
    // A version the filters left out gets its title's group, without itself.
    EXPECT_EQ(VersionsOf(excluded, true, &versions), (QList<CatGamePtr>{b, a}));
    // With grouping off, or with no groups given as two lines below, a game is its own only
    // version, even though its title has a group.
    EXPECT_EQ(VersionsOf(a, false, &versions), QList<CatGamePtr>{a});
    EXPECT_EQ(VersionsOf(alone, true, &versions), QList<CatGamePtr>{alone});
    EXPECT_EQ(VersionsOf(a, true, nullptr), QList<CatGamePtr>{a});
    // No game gives an empty list, not a list with an empty entry.
    EXPECT_TRUE(VersionsOf({}, true, &versions).isEmpty());
}

TEST_F(ResultsGrouping, PreferredVersionOfAGroup)
{
    const CatGamePtr low = games.Game(11, 1, "Skyrace (CD32)", "Skyrace");
    const CatGamePtr high = games.Game(12, 1, "Skyrace (WHD)", "Skyrace");
    // 0 stands for no choice, so the score decides and not the place in the list. An id that is
    // not in the group, such as 99, is treated the same way.
    EXPECT_EQ(PreferredVersion({low, high}, 0), high);
    EXPECT_EQ(PreferredVersion({low, high}, 11), low);
    EXPECT_EQ(PreferredVersion({low, high}, 99), high);
    // An empty group has no version to prefer and gives a null pointer.
    EXPECT_EQ(PreferredVersion({}, 0), CatGamePtr());
}

} // namespace
