// Display names, result-list entries, version labels and the year cell.

#include "mainwindow/results/DisplayNames.h"

#include "ResultsTestCatalog.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace DisplayNames;

// Checks the texts the result list shows for a game: the name without its tags, the list entry,
// the version label and the year. Names are plain strings or come from a small catalogue built in
// the test, and the expected texts stand beside them. ShowName works through a cache owned by the
// caller, so those tests also cover a repeated lookup and a growing cache.
TEST(ResultsNames, ShowNameStripsTheTags)
{
    // Tags match in either letter case and runs of blanks shrink to one, but "(AGA)" stays because
    // it tells versions apart. If nothing but tags and blanks would be left, the name comes back
    // unchanged, outer blanks included. Removal repeats: in "(W(HD)HD)" taking out the inner
    // "(HD)" leaves "(WHD)", which then goes too.
    struct Case {
        QString name;
        QString shown;
    } cases[] = {
        {"Skyrace (WHD)", "Skyrace"},
        {"Skyrace (whd)", "Skyrace"},
        {"Skyrace (NTSC) (WHD)", "Skyrace"},
        {"Skyrace (AGA) (WHD)", "Skyrace (AGA)"},
        {"Skyrace(CD32)Deluxe", "SkyraceDeluxe"},
        {"(WHD)", "(WHD)"},
        {"", ""},
        {"Sky  race", "Sky race"},
        {"Sky     race", "Sky race"},
        {"Skyrace (HD) (WHD)", "Skyrace"},
        {"Skyrace (CD-ROM) (CDROM) (Cd32)", "Skyrace"},
        {"(WHD)(WHD)Skyrace(WHD)", "Skyrace"},
        {"  (HD)  ", "  (HD)  "},
        {"Sky (W(HD)HD) race", "Sky race"},
    };
    // Starts without a table; the first ShowName call creates it, and the second call for each
    // name must give the same text from the filled cache.
    std::optional<QHash<QString, QString>> cache;
    for (const Case& c : cases) {
        EXPECT_EQ(StripTags(c.name), c.shown) << c.name.toStdString();
        EXPECT_EQ(ShowName(cache, c.name), c.shown) << c.name.toStdString();
        EXPECT_EQ(ShowName(cache, c.name), c.shown) << "again " << c.name.toStdString();
    }
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->value("Skyrace (WHD)"), "Skyrace");
}

TEST(ResultsNames, ShownNamesOutliveTheCacheGrowing)
{
    std::optional<QHash<QString, QString>> cache;
    // A reference to a result stays good however many names the cache takes in afterwards.
    const QString& first = ShowName(cache, "Skyrace (WHD)");
    // Adding to a QHash may move its entries, so a plain reference into the table could dangle.
    // Five thousand new names make it grow many times.
    for (int i = 0; i < 5000; ++i)
        ShowName(cache, QStringLiteral("Game %1 (CD32)").arg(i));
    EXPECT_EQ(first, "Skyrace");
}

TEST(ResultsNames, ListNameShowsStarCountAndFullNameWhenAlike)
{
    CatGame whd;
    whd.Name = "Skyrace (WHD)";
    whd.TitleName = "Skyrace";
    CatGame untitled;
    untitled.Name = "Skyrace (CD32)";
    struct Case {
        const CatGame* game;
        // In order: the number of versions, the star, the title name, the name without tags, and
        // how many entries look alike. With one version and two alike entries the full name is
        // shown, so "Skyrace" becomes "Skyrace (WHD)".
        ListNameParts parts;
        QString entry;
    } cases[] = {
        {&whd, {3, true, "Skyrace", "Skyrace", 1}, "\u2605 Skyrace  (3 versions)"},
        {&whd, {1, false, "Skyrace", "Skyrace", 1}, "Skyrace"},
        {&whd, {1, false, "Skyrace", "Skyrace", 2}, "Skyrace (WHD)"},
        {&whd, {1, true, "Skyrace", "Skyrace", 2}, "\u2605 Skyrace (WHD)"},
        // An entry for several versions shows its title whatever the alike names.
        {&whd, {2, false, "Skyrace", "Skyrace", 5}, "Skyrace  (2 versions)"},
        // Without a title name the count is not shown.
        {&untitled, {2, false, "", "Skyrace", 1}, "Skyrace"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListName(*c.game, c.parts), c.entry) << c.entry.toStdString();
}

TEST(ResultsNames, VersionLabelFromTheNameOrTheFormat)
{
    ResultsTestCatalog games;
    games.AddOption("format", 1, "Floppy");
    games.AddOption("format", 2, "CD32");
    const CatGamePtr aga = games.Game(1, 1, "Skyrace (AGA)(WHD)", "Skyrace");
    const CatGamePtr budget = games.Game(2, 1, "Skyrace - Budget", "Skyrace");
    const CatGamePtr dashes = games.Game(3, 1, "Skyrace ( - )", "Skyrace");
    const CatGamePtr floppy = games.Game(4, 1, "SKYRACE", "Skyrace");
    const CatGamePtr cd = games.Game(5, 1, "Skyrace", "Skyrace");
    const CatGamePtr none = games.Game(6, 1, "Skyrace", "Skyrace");
    const CatGamePtr untitled = games.Game(7, 2, "Ballblast (Disk 2)", "");
    // Only these two games get a format; the others show what happens without one.
    games.Option(floppy, "format", 1).Option(cd, "format", 2);
    // The title is cut from the front of the name and the bracketed parts are joined with a dot.
    EXPECT_EQ(VersionLabel(*aga, games.cat.data()), "AGA \u00B7 WHD");
    EXPECT_EQ(VersionLabel(*budget, games.cat.data()), "- Budget");
    // Only brackets, blanks and a dash remain after the title, which is no label, so the format
    // decides, and a game without a format counts as "Floppy Disk".
    EXPECT_EQ(VersionLabel(*dashes, games.cat.data()), "Floppy Disk");
    // "SKYRACE" equals its title apart from letter case, so nothing remains and the format
    // "Floppy" is used.
    EXPECT_EQ(VersionLabel(*floppy, games.cat.data()), "Floppy Disk");
    EXPECT_EQ(VersionLabel(*cd, games.cat.data()), "CD32");
    EXPECT_EQ(VersionLabel(*none, games.cat.data()), "Floppy Disk");
    // Without a catalogue the CD32 format cannot be looked up, so the default label appears.
    EXPECT_EQ(VersionLabel(*cd, nullptr), "Floppy Disk");
    // With no title to cut off, the whole name becomes the label.
    EXPECT_EQ(VersionLabel(*untitled, games.cat.data()), "Ballblast \u00B7 Disk 2");
}

TEST(ResultsNames, YearTextIsEmptyWithoutAYear)
{
    ResultsTestCatalog games;
    const CatGamePtr dated = games.Game(1, 1, "A");
    const CatGamePtr undated = games.Game(2, 2, "B");
    // A game may hold several years but the cell shows one: here 1993, both the larger and the
    // last added.
    games.Value(dated, "year", 1991).Value(dated, "year", 1993);
    EXPECT_EQ(YearText(*games.cat, *dated), "1993");
    EXPECT_EQ(YearText(*games.cat, *undated), "");
}

} // namespace
