// Box height rules: minimum, natural and floor heights and resizability of every box.

#include "LayoutFakeHost.h"

namespace {

// Checks the pixel heights PanelLayout reports for its boxes, using a fake host whose controls,
// page and scale the tests set directly. Of collects the four answers for one box and
// ExpectHeights compares them with the expected figures. Tests change host fields or stored
// settings and ask the same layout again, so the answers must follow the current state. The start
// area's minimum also depends on the width kept from the last Relayout.
class LayoutHeightsTest : public LayoutTest {
protected:
    PanelLayout layout{host};
};

// Filled by position in Of and in the expected brace lists: swapping two of the integers would
// still compile and compare the wrong heights.
struct Heights {
    int minimum, natural, floor;
    bool resizable;
};

Heights Of(const PanelLayout& layout, const char* box, int width = 300)
{
    const QString id = QString::fromUtf8(box);
    return {layout.BoxMinH(id), layout.BoxNatH(id, width), layout.BoxFloorH(id), layout.BoxResizable(id)};
}

void ExpectHeights(const Heights& got, const Heights& expected, const char* what)
{
    EXPECT_EQ(got.minimum, expected.minimum) << what;
    EXPECT_EQ(got.natural, expected.natural) << what;
    EXPECT_EQ(got.floor, expected.floor) << what;
    EXPECT_EQ(got.resizable, expected.resizable) << what;
}

TEST_F(LayoutHeightsTest, FriendsBoxesBeforeTheirListsExist)
{
    ExpectHeights(Of(layout, "L"), {208, 208, 208, true}, "L");
    ExpectHeights(Of(layout, "I"), {230, 346, 230, true}, "I");
    ExpectHeights(Of(layout, "R"), {170, 170, 170, false}, "R");
    ExpectHeights(Of(layout, "B"), {152, 152, 152, true}, "B");
    ExpectHeights(Of(layout, "c"), {206, 206, 206, true}, "c");
    ExpectHeights(Of(layout, "X"), {60, 60, 60, true}, "X");
}

// The sum is rows plus one for a header, times the row height, plus 4: 20 * 5 + 4 = 104. A row
// height of 0 counts as 22, giving 114; a missing list has no header either, giving 22 * 4 + 4 =
// 92.
TEST_F(LayoutHeightsTest, ListRowsCountTheHeaderAndTheRowHeight)
{
    host.BuildFriends();
    host[Ctl::FrList].rowHeight = 20;
    host[Ctl::FrList].header = true;
    EXPECT_EQ(layout.ListRowsH(Ctl::FrList, 4), 104);
    host[Ctl::FrList].rowHeight = 0;
    EXPECT_EQ(layout.ListRowsH(Ctl::FrList, 4), 114);
    host[Ctl::FrList].exists = false;
    EXPECT_EQ(layout.ListRowsH(Ctl::FrList, 4), 92);
}

// Taller rows raise the minimum and floor from 230 to 60 * 4 + 4 + 160 = 404, while the natural
// height stays 346. Callers can't assume natural >= minimum.
TEST_F(LayoutHeightsTest, InvitesKeepNaturalHeightBelowALargerMinimum)
{
    host.BuildFriends();
    host[Ctl::FrReqList].rowHeight = 60;
    host[Ctl::FrReqList].header = true;
    ExpectHeights(Of(layout, "I"), {404, 346, 404, true}, "I");
}

TEST_F(LayoutHeightsTest, GameListNeedsWhatEitherListNeedsOnEveryPage)
{
    host[Ctl::ListPlay].rowHeight = 24;
    host[Ctl::ListPlay].header = true;
    host[Ctl::SessionList].exists = false;
    // The missing session list would need 22 * 4 + 4 + 56 = 148, so the Play list's 156 stands, on
    // the Join page too.
    ExpectHeights(Of(layout, "G"), {156, 156, 156, true}, "Play list wins");
    host.mode = Page::Join;
    EXPECT_EQ(layout.BoxMinH(QStringLiteral("G")), 156);
    host[Ctl::SessionList].exists = true;
    host[Ctl::SessionList].rowHeight = 30;
    host[Ctl::SessionList].header = true;
    EXPECT_EQ(layout.BoxMinH(QStringLiteral("G")), 30 * 5 + 4 + 56);
    ExpectHeights(Of(layout, "F"), {122, 122, 122, true}, "F");
}

TEST_F(LayoutHeightsTest, PictureBoxByVersionsPlaceArrowsAndHiding)
{
    EXPECT_EQ(layout.TitleRowH(), 56);
    EXPECT_EQ(layout.PicFixedH(), 88);
    // On top of the fixed 88 come 60 for the minimum, 24 for the floor and three quarters of the
    // width for the natural height, rounded down: 401 gives 300, so 388.
    ExpectHeights(Of(layout, "1", 401), {148, 388, 112, true}, "chips");

    Setting("ver_where", "START");
    Setting("lay2_hide", "A");
    EXPECT_EQ(layout.TitleRowH(), 28);
    EXPECT_EQ(layout.PicFixedH(), 32);
    ExpectHeights(Of(layout, "1", 400), {92, 332, 56, true}, "start, no arrows");

    Setting("lay2_hide", "A,1");
    ExpectHeights(Of(layout, "1", 400), {28, 28, 28, false}, "hidden, start");
    Setting("ver_where", "menu");
    ExpectHeights(Of(layout, "1", 400), {56, 56, 56, false}, "hidden, menu");
}

TEST_F(LayoutHeightsTest, StartAreaByPageScaleAndWidth)
{
    host.mode = Page::Host;
    host.optScale = 1.25;
    EXPECT_TRUE(layout.StartNarrow(379));
    EXPECT_FALSE(layout.StartNarrow(380));
    // Both heights grow with the scale: 252 narrow and 192 wide, as in the next test, times 1.25
    // are 315 and 240.
    EXPECT_EQ(layout.StartBoxH(379), 315);
    EXPECT_EQ(layout.StartBoxH(380), 240);

    host.mode = Page::Play;
    host.optScale = 1;
    Setting("ver_where", "start");
    EXPECT_FALSE(layout.StartNarrow(200));
    EXPECT_EQ(layout.StartBoxH(200), 143);
    EXPECT_EQ(layout.StartBoxH(900), 143);
    ExpectHeights(Of(layout, "3", 200), {143, 143, 143, false}, "Play, start");

    host.mode = Page::Join;
    EXPECT_EQ(layout.StartBoxH(300), 222);
}

TEST_F(LayoutHeightsTest, StartMinimumUsesTheWidthOfThePreviousComposition)
{
    host.mode = Page::Host;
    Setting("lay2_w", "1=370");
    // No pass has run yet, so there is no width to judge by and the wide height is the answer.
    EXPECT_EQ(layout.BoxMinH(QStringLiteral("3")), 192);
    layout.Relayout();
    EXPECT_EQ(layout.Geo(QStringLiteral("bw3")), 370);
    // The pass itself gave the start area its natural height at the new, narrow width.
    EXPECT_EQ(layout.Geo(QStringLiteral("bh3")), 252);
    EXPECT_EQ(layout.BoxMinH(QStringLiteral("3")), 252);
}

TEST_F(LayoutHeightsTest, TextBoxesFromExactLineHeights)
{
    FixedLineHeight fixed(host);
    fixed.line = 12;
    // Minimum is four lines plus 12 and floor two lines plus 12. The natural height of the facts
    // is six lines plus 10 but at least 96: here 82 gives way to 96, while 16.5 px lines give 109.
    ExpectHeights(Of(fixed, "2"), {60, 96, 36, true}, "12 px lines");
    fixed.line = 16.5;
    ExpectHeights(Of(fixed, "2"), {78, 109, 45, true}, "16.5 px lines");
    ExpectHeights(Of(fixed, "4"), {78, 144, 45, true}, "notes, 16.5 px lines");
}

TEST_F(LayoutHeightsTest, TextBoxesMeasureTheThemeFontAtTheAreaSize)
{
    // DejaVu Sans: a line of 9 pt is 13.97 pixels, of 10 pt 15.125.
    ExpectHeights(Of(layout, "2"), {68, 96, 40, true}, "facts, default size");
    ExpectHeights(Of(layout, "4"), {68, 124, 40, true}, "notes, default size");
    host[Ctl::FactsArea].fontSize = 10;
    ExpectHeights(Of(layout, "2"), {73, 101, 43, true}, "facts, 10 pt");
    // Part pixels round up: 3 * 15.125 = 45.375 becomes 46, plus 12.
    EXPECT_EQ(layout.TextRowsH(10, 3), 58);
    host[Ctl::FactsArea].exists = false;
    ExpectHeights(Of(layout, "2"), {68, 96, 40, true}, "facts missing");
}

} // namespace
