/*
 * Checks how the groups of the Options page get their places: from built-in defaults, from a saved
 * text of id:column:rank entries, and back into that text once the ranks are renumbered. The tests
 * build a fresh list of ten groups, let the layout functions change it in place, and read a column
 * as indexes into that list in rank order. The last test covers measuring, where a group is opened
 * at its first control and closed at its last, and control rectangles become offsets from the
 * heading.
 */
#include "mainwindow/optionspage/OptionGroups.h"

#include <gtest/gtest.h>

namespace {

using OptionGroups::Group;

// Equal ranks fall back to this order and the layout text names the groups in it, so a change here
// changes expected results below.
const char* const kIds[] = {"video", "history", "sound", "controls", "screenshots", "gamelist", "online",
    "cleanup", "fsuae", "fsuaewindow"};

// The ten groups in build order, each with two controls, at their default places.
QList<Group> RegistryGroups()
{
    QList<Group> groups;
    int start = 0;
    for (const char* id : kIds) {
        // The end is inclusive: the first group covers controls 0 and 1, the second 2 and 3.
        groups.append(OptionGroups::Open(QLatin1String(id), start));
        groups.last().end = start + 1;
        groups.last().height = 100;
        start += 2;
    }
    return groups;
}

QStringList GroupIds(const QList<Group>& groups, const QList<int>& order)
{
    QStringList ids;
    for (int i : order)
        ids.append(groups[i].id);
    return ids;
}

TEST(OptionsPageGroups, DefaultPlacesByIdAndColumnsInRankOrder)
{
    // An unknown id gets rank 50 in the last column, behind history at 40, so it sorts to the end.
    const struct {
        const char* id;
        int column;
        int rank;
    } cases[] = {{"controls", 0, 10}, {"video", 0, 20}, {"online", 1, 10}, {"sound", 1, 20},
        {"screenshots", 1, 30}, {"gamelist", 1, 40}, {"fsuae", 2, 10}, {"fsuaewindow", 2, 20},
        {"cleanup", 2, 30}, {"history", 2, 40}, {"nosuchgroup", 2, 50}};
    for (const auto& c : cases) {
        const OptionGroups::Place place = OptionGroups::DefaultPlace(QLatin1String(c.id));
        EXPECT_EQ(place.column, c.column) << c.id;
        EXPECT_EQ(place.rank, c.rank) << c.id;
    }
    const QList<Group> groups = RegistryGroups();
    EXPECT_EQ(GroupIds(groups, OptionGroups::Column(groups, 0)), QStringList({"controls", "video"}));
    EXPECT_EQ(GroupIds(groups, OptionGroups::Column(groups, 1)),
        QStringList({"online", "sound", "screenshots", "gamelist"}));
    EXPECT_EQ(GroupIds(groups, OptionGroups::Column(groups, 2)),
        QStringList({"fsuae", "fsuaewindow", "cleanup", "history"}));
}

TEST(OptionsPageGroups, TheSavedLayoutIsReadForgivingly)
{
    // Columns are held to 0 to 2 and 1.9 is cut to 1, a rank that is no number counts as 0, and an
    // entry with two fields is ignored. Of two entries for one group the later wins, the case of
    // an id does not matter, and a fourth field is dropped.
    const struct {
        const char* text;
        const char* id;
        int column;
        int rank;
    } cases[] = {
        {"", "video", 0, 20},
        {"cleanup:0:5", "cleanup", 0, 5},
        {"video:7:20", "video", 2, 20},
        {"video:-3:20", "video", 0, 20},
        {"video:1.9:25", "video", 1, 25},
        {"video:1", "video", 0, 20},
        {"video:1:abc", "video", 1, 0},
        {"nosuchgroup:0:10", "video", 0, 20},
        {"video:0:30;video:1:10", "video", 1, 10},
        {"VIDEO:1:15:extra", "video", 1, 15},
        {";;:::;video::", "video", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QList<Group> groups = RegistryGroups();
        OptionGroups::ApplyLayout(groups, QLatin1String(c.text));
        const auto it
            = std::find_if(groups.cbegin(), groups.cend(), [&](const Group& g) { return g.id == c.id; });
        ASSERT_NE(it, groups.cend());
        EXPECT_EQ(it->column, c.column);
        EXPECT_EQ(it->rank, c.rank);
    }
}

TEST(OptionsPageGroups, CleanupFirstInColumnZeroAndEqualRanksInRegistryOrder)
{
    QList<Group> groups = RegistryGroups();
    OptionGroups::ApplyLayout(groups, QStringLiteral("cleanup:0:5"));
    EXPECT_EQ(
        GroupIds(groups, OptionGroups::Column(groups, 0)), QStringList({"cleanup", "controls", "video"}));

    // Both get rank 10; sound stands before online in the list, so it comes first although the
    // text names it last.
    groups = RegistryGroups();
    OptionGroups::ApplyLayout(groups, QStringLiteral("online:1:10;sound:1:10"));
    EXPECT_EQ(GroupIds(groups, OptionGroups::Column(groups, 1)).mid(0, 2), QStringList({"sound", "online"}));
}

TEST(OptionsPageGroups, WritingNamesEveryGroupAndRenumbersEachColumn)
{
    QList<Group> groups = RegistryGroups();
    OptionGroups::ApplyLayout(groups, QStringLiteral("history:0:5;video:0:99"));
    OptionGroups::Renumber(groups);
    // Column 0 held history at 5, controls at 10 and video at 99, which become 10, 20 and 30; the
    // text keeps list order, not column order.
    EXPECT_EQ(OptionGroups::LayoutText(groups),
        "video:0:30;history:0:10;sound:1:20;controls:0:20;screenshots:1:30;gamelist:1:40;online:1:10;"
        "cleanup:2:30;fsuae:2:10;fsuaewindow:2:20");
    QList<Group> again = RegistryGroups();
    OptionGroups::ApplyLayout(again, OptionGroups::LayoutText(groups));
    for (int i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(again[i].column, groups[i].column) << groups[i].id.toStdString();
        EXPECT_EQ(again[i].rank, groups[i].rank) << groups[i].id.toStdString();
    }
}

TEST(OptionsPageGroups, ClosingRecordsOffsetsFromTheHeadingAndTheHeight)
{
    // Two controls before the group, then a heading at (420, 92), a caption and a taller box.
    const QList<QRect> rects = {QRect(0, 0, 10, 10), QRect(0, 0, 10, 10), QRect(420, 92, 360, 22),
        QRect(420, 119, 170, 20), QRect(595, 117, 185, 90)};
    QList<OptionGroups::Offset> offsets;
    Group group = OptionGroups::Open(QStringLiteral("sound"), 2);
    ASSERT_TRUE(OptionGroups::Close(group, 4, rects, offsets));
    EXPECT_EQ(group.end, 4);
    // The heading's top is 92 and the lowest control ends at 207, so the height is 115.
    EXPECT_EQ(group.height, 117 + 90 - 92);
    ASSERT_EQ(offsets.size(), 5);
    EXPECT_EQ(offsets[2].x, 0);
    EXPECT_EQ(offsets[2].w, 360);
    EXPECT_EQ(offsets[3].y, 27);
    EXPECT_EQ(offsets[4].x, 175);
    EXPECT_EQ(offsets[4].h, 90);
    EXPECT_EQ(offsets[0].w, 0) << "controls outside any group keep nothing";

    // Opening at 5 with 4 as the last control makes an empty range.
    Group empty = OptionGroups::Open(QStringLiteral("video"), 5);
    EXPECT_FALSE(OptionGroups::Close(empty, 4, rects, offsets)) << "no control: no heading behaviour";
    EXPECT_EQ(empty.height, 0);
}

} // namespace
