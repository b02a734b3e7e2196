// Page composition: from a layout string and a window size to column widths, box rectangles, split
// bars and the controls of the filters, facts and notes boxes.

#include "LayoutFakeHost.h"

namespace {

class LayoutCompositionTest : public LayoutTest {
protected:
    struct Box {
        const char* id;
        int x, y, w, h;
    };

    // Reads each rectangle from the four keys bx, by, bw and bh plus the box id. Only the listed
    // boxes are compared, so an unexpected extra box does not fail the check.
    void ExpectBoxes(const PanelLayout& layout, std::initializer_list<Box> boxes)
    {
        for (const Box& box : boxes) {
            const QString id = QString::fromUtf8(box.id);
            const QRect got(layout.Geo(QStringLiteral("bx") + id), layout.Geo(QStringLiteral("by") + id),
                layout.Geo(QStringLiteral("bw") + id), layout.Geo(QStringLiteral("bh") + id));
            EXPECT_EQ(got, QRect(box.x, box.y, box.w, box.h)) << "box " << box.id;
        }
    }

    // Takes the column count from the area's ":n" key and reads that many widths, since keys of
    // columns from an earlier, wider layout may still hold values.
    QList<int> Widths(const PanelLayout& layout, const QString& area)
    {
        QList<int> widths;
        for (int i = 0; i < layout.Geo(area + QStringLiteral(":n")); ++i)
            widths.append(layout.Geo(area + QStringLiteral(":w") + QString::number(i)));
        return widths;
    }

    QList<int> Lefts(const PanelLayout& layout, const QString& area)
    {
        QList<int> lefts;
        for (int i = 0; i < layout.Geo(area + QStringLiteral(":n")); ++i)
            lefts.append(layout.Geo(area + QStringLiteral(":x") + QString::number(i)));
        return lefts;
    }

    // Tied to the fixture's host, so a test changes the host's window, mode or settings first and
    // then lays out again to see the effect.
    PanelLayout layout{host};
};

TEST_F(LayoutCompositionTest, DefaultLayoutAt1400By900)
{
    layout.Relayout();
    // 1400 less a margin of 16 at either side and two gaps of 14 leaves 1340. The outer columns
    // take 262 and 364, and the middle one gets the other 714.
    EXPECT_EQ(Widths(layout, QStringLiteral("p")), (QList<int>{262, 714, 364}));
    EXPECT_EQ(Lefts(layout, QStringLiteral("p")), (QList<int>{16, 292, 1020}));
    // The zero-based index of the column that takes the leftover width, here the one with "G".
    EXPECT_EQ(layout.Geo(QStringLiteral("p:fi")), 1);
    EXPECT_EQ(layout.LayGeo().Value(QStringLiteral("p:cols")).toString(), QStringLiteral("F|G|1,2,4,3"));
    EXPECT_EQ(layout.Geo(QStringLiteral("p:top")), 52);
    EXPECT_EQ(layout.Geo(QStringLiteral("p:bottom")), 868);
    // The first column ends at 16 + 262 = 278 and the next starts at 292. The bar is 8 wide and
    // stands 3 into that gap, at 281.
    EXPECT_EQ(host.splitBars[QStringLiteral("p:v0")].rect, QRect(281, 52, 8, 816));
    EXPECT_EQ(host.splitBars[QStringLiteral("p:v1")].rect, QRect(1009, 52, 8, 816));

    // Picture 88 + 3/4 of 364; facts 96 by nature; start 113 on the Play page; the notes take the rest.
    ExpectBoxes(layout,
        {{"F", 16, 52, 262, 816}, {"G", 292, 52, 714, 816}, {"1", 1020, 52, 364, 361},
            {"2", 1020, 423, 364, 96}, {"4", 1020, 529, 364, 216}, {"3", 1020, 755, 364, 113}});
    // Boxes in a column stand 10 apart and the bar starts 1 below the upper box: 52 + 361 = 413,
    // so 414. A bar is named after the box above it, which is why the last box, "3", has none.
    EXPECT_EQ(host.splitBars[QStringLiteral("p:h1")].rect, QRect(1020, 414, 364, 8));
    EXPECT_EQ(host.splitBars[QStringLiteral("p:h2")].rect, QRect(1020, 520, 364, 8));
    EXPECT_EQ(host.splitBars[QStringLiteral("p:h4")].rect, QRect(1020, 746, 364, 8));
    EXPECT_FALSE(host.splitBars.contains(QStringLiteral("p:h3")));

    // The heading takes the top 30 pixels of the filters box, so the list starts at 82 and still
    // ends at 868.
    EXPECT_EQ(host.At(Ctl::FilterList), QRect(16, 82, 262, 786));
    EXPECT_EQ(host.At(Ctl::FiltersTitle), QRect(18, 56, 120, 20));
    EXPECT_EQ(host.At(Ctl::ClearButton), QRect(188, 52, 90, 24));
    EXPECT_EQ(host.At(Ctl::ListPlay), QRect(292, 84, 714, 784));
    EXPECT_EQ(host.At(Ctl::Shot), QRect(1020, 52, 364, 273));
    EXPECT_EQ(host.At(Ctl::FactsArea), QRect(1020, 423, 364, 96));
    EXPECT_EQ(host.At(Ctl::NotesArea), QRect(1020, 529, 364, 216));
    EXPECT_EQ(host.At(Ctl::ActionButton), QRect(1020, 755, 364, 32));
}

TEST_F(LayoutCompositionTest, OtherLayoutStrings)
{
    Setting("lay2_p", "G|1,2|F,4,3");
    layout.Relayout();
    // Widths travel with the boxes and not with the position: the same three numbers as in the
    // default layout, in the new column order.
    EXPECT_EQ(Widths(layout, QStringLiteral("p")), (QList<int>{714, 364, 262}));
    EXPECT_EQ(layout.Geo(QStringLiteral("p:fi")), 0);
    // "2" is the flex box of its column and "4" of the last; the filters keep their 4 rows.
    ExpectBoxes(layout,
        {{"G", 16, 52, 714, 816}, {"1", 744, 52, 364, 361}, {"2", 744, 423, 364, 445},
            {"F", 1122, 52, 262, 122}, {"4", 1122, 184, 262, 561}, {"3", 1122, 755, 262, 113}});

    Setting("lay2_p", "F|G|1,2,4,3");
    Setting("lay2_hide", "F,2");
    layout.Relayout();
    // Hiding "F" empties its column, so the column and its gap both go: the game list grows to 714
    // + 262 + 14 = 990. Hiding "2" gives its 96 and one gap of 10 to "4", 216 + 106 = 322.
    EXPECT_EQ(layout.LayGeo().Value(QStringLiteral("p:cols")).toString(), QStringLiteral("G|1,4,3"));
    EXPECT_EQ(Widths(layout, QStringLiteral("p")), (QList<int>{990, 364}));
    ExpectBoxes(layout,
        {{"G", 16, 52, 990, 816}, {"1", 1020, 52, 364, 361}, {"4", 1020, 423, 364, 322},
            {"3", 1020, 755, 364, 113}});
    EXPECT_FALSE(host.Shows(Ctl::FilterList));
    EXPECT_FALSE(host.Shows(Ctl::FactsArea));
    // With two columns left there is one gap. The bar object from the earlier layout still exists
    // in the host and has to be hidden.
    EXPECT_FALSE(host.splitBars[QStringLiteral("p:v1")].visible);
    EXPECT_FALSE(layout.SplitUsed().Has(QStringLiteral("p:h2")));
}

TEST_F(LayoutCompositionTest, SideColumnsShrinkInProportionWhenTheGameListLacksRoom)
{
    host.window = QRect(0, 0, 1200, 900);
    Setting("lay2_w", "F=400;1=500");
    layout.Relayout();
    // The room is 1200 - 32 - 28 = 1140, and the saved 400 and 500 would leave the list 240, under
    // its minimum of 300. Both sides give up 31, as both stand 250 above their minimums of 150 and
    // 250; sharing by full width would take about 28 and 34.
    EXPECT_EQ(Widths(layout, QStringLiteral("p")), (QList<int>{369, 302, 469}));
}

TEST_F(LayoutCompositionTest, NarrowWindowRunsPastTheRightEdgeRatherThanBelowMinimums)
{
    host.window = QRect(0, 0, 700, 600);
    layout.Relayout();
    EXPECT_EQ(Widths(layout, QStringLiteral("p")), (QList<int>{150, 300, 250}));
    // The minimums and gaps need 150 + 300 + 250 + 28 = 728, and with the left margin the last
    // column ends at 744, past the 700 of the window.
    EXPECT_EQ(layout.Geo(QStringLiteral("p:x2")) + layout.Geo(QStringLiteral("p:w2")), 744);
}

TEST_F(LayoutCompositionTest, DefaultWidthsFollowTheWindowWidth)
{
    // The pairs sit on either side of two steps in the default side widths, at 1150 and at 960.
    // One pixel below a step the sides get narrower, so the middle column gets wider: 464 becomes
    // 549.
    const std::pair<int, QList<int>> cases[]
        = {{1150, {262, 464, 364}}, {1149, {220, 549, 320}}, {960, {220, 360, 320}}, {959, {190, 439, 270}}};
    for (const auto& [width, widths] : cases) {
        host.window = QRect(0, 0, width, 900);
        layout.Relayout();
        EXPECT_EQ(Widths(layout, QStringLiteral("p")), widths) << width;
    }
}

TEST_F(LayoutCompositionTest, FriendsPageColumns)
{
    host.BuildFriends();
    host.window = QRect(0, 0, 1400, 900);
    // The numbers after the area are left, top, right and bottom edges, not a width and a height:
    // 864 - 52 gives the 812 of the full-height boxes.
    layout.LayPage(QStringLiteral("f"), 16, 52, 1384, 864);
    EXPECT_EQ(Widths(layout, QStringLiteral("f")), (QList<int>{360, 320, 660}));
    EXPECT_EQ(layout.Geo(QStringLiteral("f:fi")), 2);
    // "I" is its column's flex box; "R" keeps 170 and "B" its minimum of 4 rows.
    ExpectBoxes(layout,
        {{"L", 16, 52, 360, 812}, {"I", 390, 52, 320, 470}, {"R", 390, 532, 320, 170},
            {"B", 390, 712, 320, 152}, {"C", 724, 52, 660, 812}});
    EXPECT_EQ(host.splitBars[QStringLiteral("f:hI")].rect.top(), 523);
    EXPECT_EQ(host.splitBars[QStringLiteral("f:hR")].rect.top(), 703);

    host.window = QRect(0, 0, 900, 900);
    // The right edge is passed in, so it is moved along with the window: 900 - 16 = 884. The three
    // widths fill 868 less two gaps of 14, which is 840.
    layout.LayPage(QStringLiteral("f"), 16, 52, 884, 864);
    EXPECT_EQ(Widths(layout, QStringLiteral("f")), (QList<int>{281, 238, 321}));
}

TEST_F(LayoutCompositionTest, OneColumnTakesAllTheRoomAndHidesEarlierColumnBars)
{
    layout.Relayout();
    EXPECT_TRUE(host.splitBars[QStringLiteral("p:v0")].visible);
    Setting("lay2_p", "F,G,1,2,4,3");
    layout.Relayout();
    // A single column has no gaps to give away, so it gets the whole 1384 - 16 = 1368, whatever
    // widths its boxes had as columns.
    EXPECT_EQ(Widths(layout, QStringLiteral("p")), QList<int>{1368});
    EXPECT_FALSE(layout.SplitUsed().Has(QStringLiteral("p:v0")));
    EXPECT_FALSE(host.splitBars[QStringLiteral("p:v0")].visible);
    EXPECT_FALSE(host.splitBars[QStringLiteral("p:v1")].visible);
    // Keys of columns that are gone keep their values; only ":n" columns count.
    EXPECT_EQ(layout.Geo(QStringLiteral("p:w2")), 364);
}

TEST_F(LayoutCompositionTest, AColumnTakesTheWidthSavedUnderItsTopBox)
{
    Setting("lay2_w", "2=500");
    layout.Relayout();
    // The saved width is ignored while "1" heads the column, which keeps its default of 364. Once
    // "2" is moved to the top, the same setting applies.
    EXPECT_EQ(layout.Geo(QStringLiteral("p:w2")), 364);
    Setting("lay2_p", "F|G|2,1,4,3");
    layout.Relayout();
    EXPECT_EQ(layout.Geo(QStringLiteral("p:w2")), 500);
}

TEST_F(LayoutCompositionTest, SplitBarsShowOnlyWhileTheirPageIsShown)
{
    host.mode = Page::Options;
    layout.Relayout();
    EXPECT_FALSE(host.splitBars[QStringLiteral("p:v0")].visible);
    // The used set records which bars the layout has a place for, not which are visible, so it
    // keeps the entry while another page hides the bar.
    EXPECT_TRUE(layout.SplitUsed().Has(QStringLiteral("p:v0")));
    host.mode = Page::Join;
    layout.Relayout();
    EXPECT_TRUE(host.splitBars[QStringLiteral("p:v0")].visible);
    // The splash hides the bars merely by existing, even though the mode is still one that shows
    // them.
    host[Ctl::Splash].exists = true;
    layout.Relayout();
    EXPECT_FALSE(host.splitBars[QStringLiteral("p:v0")].visible);
}

TEST_F(LayoutCompositionTest, EachAreaRebuildsOnlyItsOwnSplitUsedEntries)
{
    host.BuildFriends();
    layout.Relayout();
    layout.LayPage(QStringLiteral("f"), 16, 52, 1384, 864);
    Setting("lay2_p", "F,G,1,2,4,3");
    layout.Relayout();
    EXPECT_FALSE(layout.SplitUsed().Has(QStringLiteral("p:v0")));
    // Left from the friends layout above. Relayout cleared the "p:" entries it no longer needs and
    // must not touch those of another area.
    EXPECT_TRUE(layout.SplitUsed().Has(QStringLiteral("f:v0")));
    EXPECT_TRUE(layout.SplitUsed().Has(QStringLiteral("p:h1")));
}

TEST_F(LayoutCompositionTest, BoxKeysFindIdsWrittenInAnyCase)
{
    // The ids are written in lower case here and read back below in upper case. Finding "p:fi" at
    // 1 also shows that "g" is still taken as the flexible column's box.
    Setting("lay2_p", "f|g|1,2,4,3");
    layout.Relayout();
    EXPECT_EQ(layout.Geo(QStringLiteral("bxF")), 16);
    EXPECT_EQ(layout.Geo(QStringLiteral("bwG")), 714);
    EXPECT_EQ(layout.BoxTop().Value(QStringLiteral("F")), 52);
    EXPECT_EQ(layout.Geo(QStringLiteral("p:fi")), 1);
}

TEST_F(LayoutCompositionTest, FiltersHeadingAtTheBottom)
{
    Setting("lay_blue", "fh=b");
    layout.Relayout();
    // The list now starts at the top of the box and ends at 52 + 786 = 838, which leaves the same
    // 30 pixels for the heading below it.
    EXPECT_EQ(host.At(Ctl::FilterList), QRect(16, 52, 262, 786));
    EXPECT_EQ(host.At(Ctl::FiltersTitle).top(), 846);
    EXPECT_EQ(host.At(Ctl::ClearButton), QRect(188, 842, 90, 24));
}

TEST_F(LayoutCompositionTest, ColFlexTakesTheFirstOfItsOrder)
{
    // The choice goes by a fixed preference and not by place in the column: "G" wins although "1"
    // stands before it, and "4" wins from third place. The id comes back in the case it was given,
    // and a column of only "3" or "R" has no flex box.
    const std::pair<QStringList, QString> cases[] = {
        {{QStringLiteral("1"), QStringLiteral("G")}, QStringLiteral("G")},
        {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("3")},
            QStringLiteral("4")},
        {{QStringLiteral("2"), QStringLiteral("1")}, QStringLiteral("2")},
        {{QStringLiteral("i"), QStringLiteral("r"), QStringLiteral("b")}, QStringLiteral("i")},
        {{QStringLiteral("3")}, QString()},
        {{QStringLiteral("R")}, QString()},
    };
    for (const auto& [boxes, flex] : cases)
        EXPECT_EQ(layout.ColFlex(boxes), flex) << boxes.join(QLatin1Char(',')).toStdString();
}

// Tests the stacking of a single column with scripted heights, so the results do not hang on fonts
// or on the contents of real boxes.
class LayoutColumnTest : public LayoutTest {
protected:
    void SetUp() override
    {
        // In order: minimum, natural height, floor, and whether the box can be resized. The floor
        // is the lower limit used once the minimums no longer fit.
        layout.rules[QStringLiteral("1")] = {176, 300, 140, true};
        layout.rules[QStringLiteral("2")] = {100, 200, 50, true};
        layout.rules[QStringLiteral("4")] = {100, 150, 40, true};
        layout.rules[QStringLiteral("3")] = {143, 143, 143, false};
    }

    ScriptedHeights layout{host};
    const QStringList column{
        QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("3")};
};

TEST_F(LayoutColumnTest, UnlockedColumnSqueezesThePictureForTheNotes)
{
    Setting("lay2_h", "1=400");
    // Of the 816 pixels, four bands of 20 and three gaps of 10 leave 706. The notes box "4" needs
    // its minimum of 100, and "2" and "3" take 200 and 143, so the picture drops from its saved
    // 400 to 263 while "2" keeps its full height.
    layout.LayColumn(QStringLiteral("p"), column, 1020, 52, 364, 868, 20);
    const std::tuple<const char*, int, int, int> boxes[]
        = {{"1", 52, 72, 263}, {"2", 345, 365, 200}, {"4", 575, 595, 100}, {"3", 705, 725, 143}};
    for (const auto& [id, top, contentTop, height] : boxes) {
        const QString box = QString::fromUtf8(id);
        EXPECT_EQ(layout.BoxTop().Value(box), top) << id;
        EXPECT_EQ(layout.Geo(QStringLiteral("by") + box), contentTop) << id;
        EXPECT_EQ(layout.Geo(QStringLiteral("bh") + box), height) << id;
    }
    EXPECT_EQ(layout.BoxBottom().Value(QStringLiteral("3")), 868);
    EXPECT_EQ(host.splitBars[QStringLiteral("p:h1")].rect.top(), 336);
    EXPECT_EQ(host.splitBars[QStringLiteral("p:h2")].rect.top(), 566);
    EXPECT_EQ(host.splitBars[QStringLiteral("p:h4")].rect.top(), 696);
}

TEST_F(LayoutColumnTest, SavedHeightCapsAFlexBoxWithABarOfItsOwn)
{
    Setting("lay2_h", "4=150");
    // Without the saved height "4" would take 1000 - 30 - 643 = 327. It is held at 150, "3" moves
    // up right behind it, and the rest of the column stays empty.
    layout.LayColumn(QStringLiteral("p"), column, 0, 0, 300, 1000, 0);
    EXPECT_EQ(layout.Geo(QStringLiteral("bh4")), 150);
    EXPECT_EQ(layout.Geo(QStringLiteral("by3")), layout.BoxBottom().Value(QStringLiteral("4")) + 10);
    EXPECT_TRUE(host.splitBars.contains(QStringLiteral("p:h4")));

    // Changes the height table directly, without going through the setting. A value of 50 is under
    // the minimum of 100, so the minimum is used.
    layout.LayHD().Set(QStringLiteral("4"), 50);
    layout.LayColumn(QStringLiteral("p"), column, 0, 0, 300, 1000, 0);
    EXPECT_EQ(layout.Geo(QStringLiteral("bh4")), 100);
}

TEST_F(LayoutColumnTest, ShortColumnTakesFromListedBoxesDownToTheirFloors)
{
    // The start area stands above its minimum here, yet it is not on either list and gives nothing.
    layout.rules[QStringLiteral("3")] = {100, 143, 100, false};
    Setting("lay2_h", "1=400");
    // Even the floors do not fit: 140 + 50 + 40 + 143 and three gaps of 10 make 403 against the
    // 300 given. The column then runs over and no box shrinks further.
    layout.LayColumn(QStringLiteral("p"), column, 0, 0, 300, 300, 0);
    // Pass 1 to the minimums, pass 2 to the floors; the start area never gives; the flex box ends at its
    // floor.
    EXPECT_EQ(layout.Geo(QStringLiteral("bh1")), 140);
    EXPECT_EQ(layout.Geo(QStringLiteral("bh2")), 50);
    EXPECT_EQ(layout.Geo(QStringLiteral("bh4")), 40);
    EXPECT_EQ(layout.Geo(QStringLiteral("bh3")), 143);
}

TEST_F(LayoutColumnTest, ColumnWithoutFlexBoxKeepsNaturalHeights)
{
    layout.rules[QStringLiteral("3")] = {100, 143, 100, false};
    // A lone "3" has no flex box to take up the spare room, so it stays at 143 and is neither
    // stretched towards 1000 nor cut to its minimum of 100.
    layout.LayColumn(QStringLiteral("p"), {QStringLiteral("3")}, 0, 0, 300, 1000, 0);
    EXPECT_EQ(layout.Geo(QStringLiteral("bh3")), 143);
}

TEST_F(LayoutColumnTest, GripBandsAndGapsComeOffTheFlexBox)
{
    layout.LayColumn(QStringLiteral("p"), column, 0, 0, 300, 1000, 20);
    // 1000 - 4 bands of 20 - 3 gaps of 10 - (300 + 200 + 143).
    EXPECT_EQ(layout.Geo(QStringLiteral("bh4")), 247);
    // BoxTop is the top of the grip band, while the "by" key is where the content starts, one band
    // lower.
    for (const QString& box : column)
        EXPECT_EQ(layout.Geo(QStringLiteral("by") + box), layout.BoxTop().Value(box) + 20);
}

TEST_F(LayoutColumnTest, BarsBelowBoxesFollowTheirResizability)
{
    // There is no "4" in this column, so "2" becomes the flex box, with two boxes of fixed height
    // below it.
    const QStringList boxes{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")};
    layout.rules[QStringLiteral("2")].resizable = false;
    layout.rules[QStringLiteral("1")].resizable = false;
    layout.LayColumn(QStringLiteral("p"), boxes, 0, 0, 300, 1000, 0);
    // "2" is the flex box here and neither neighbour can be resized: no bar at all.
    EXPECT_TRUE(host.splitBars.isEmpty());

    layout.rules[QStringLiteral("1")].resizable = true;
    layout.LayColumn(QStringLiteral("p"), boxes, 0, 0, 300, 1000, 0);
    // The bar in the gap between "3" and "1" appears because of "1" below it, yet it carries the
    // name of the box above.
    EXPECT_EQ(host.splitBars.keys(), QStringList{QStringLiteral("p:h3")});

    // Above a resizable flex box the bar belongs to the flex box's own height rules: none here.
    host.splitBars.clear();
    // The bars were cleared first because the host keeps those of earlier calls, and the old
    // "p:h3" would look like a bar made by this one.
    layout.LayColumn(QStringLiteral("p"), {QStringLiteral("3"), QStringLiteral("4")}, 0, 0, 300, 1000, 0);
    EXPECT_TRUE(host.splitBars.isEmpty());
}

} // namespace
