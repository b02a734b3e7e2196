// The card grid's measures, hit test, scroll range, wheel, visible rows, caption lines, and the
// double-press rules.

#include "mainwindow/cardgrid/CardGeometry.h"
#include "mainwindow/cardgrid/DoublePress.h"

#include "support/Printers.h"
#include "support/TestFont.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

using namespace CardGeometry;

// The numbers fit a margin and gap of 10: at 800 wide, 4 columns give 790 / 4 - 10 = 187, the
// picture is three quarters of that, 140, and 46 more for the caption make 186. An unknown size
// name counts as "m", and case is ignored. At width 15 the card width goes negative, which the hit
// test has to cope with.
TEST(GridGeometry, MetricsForEverySize)
{
    struct Case {
        int width;
        const char* size;
        int columns, cardWidth, imageHeight, cardHeight;
    };
    const Case cases[] = {
        {800, "m", 4, 187, 140, 186},
        {800, "M", 4, 187, 140, 186},
        {800, "other", 4, 187, 140, 186},
        {800, "s", 6, 121, 90, 136},
        {800, "l", 3, 253, 189, 235},
        {800, "XL", 2, 385, 288, 334},
        {1600, "m", 9, 166, 124, 170},
        {100, "xl", 1, 80, 60, 106}, // narrower than one card: still one column
        {15, "m", 1, -5, -3, 43},
    };
    for (const Case& c : cases) {
        const GridMetrics m = MetricsFor(c.width, QString::fromLatin1(c.size));
        EXPECT_EQ(m.columns, c.columns) << c.width << c.size;
        EXPECT_EQ(m.cardWidth, c.cardWidth) << c.width << c.size;
        EXPECT_EQ(m.imageHeight, c.imageHeight) << c.width << c.size;
        EXPECT_EQ(m.cardHeight, c.cardHeight) << c.width << c.size;
    }
}

// 25 games in 4 columns fill 7 rows, so the height is 10 + 7 * 196 = 1382, and a view of 600 can
// scroll 782. No games still leave the top margin of 10. The page step is the view's height less
// 40, but at least 40: a height of 60 gives 40, not 20. Content shorter than the view gives a
// maximum of 0.
TEST(GridGeometry, ContentHeightAndScrollRange)
{
    const GridMetrics m = MetricsFor(800, QStringLiteral("m"));
    EXPECT_EQ(ContentHeight(m, 25), 1382);
    EXPECT_EQ(ContentHeight(m, 0), 10);
    struct Case {
        qsizetype count;
        int height;
        int maximum, pageStep;
    };
    const Case cases[]
        = {{25, 600, 782, 560}, {0, 600, 0, 560}, {4, 600, 0, 560}, {25, 60, 1322, 40}, {25, 2000, 0, 1960}};
    for (const Case& c : cases) {
        const ScrollRange range = RangeFor(m, c.count, c.height);
        EXPECT_EQ(range.maximum, c.maximum) << c.count << " " << c.height;
        EXPECT_EQ(range.pageStep, c.pageStep) << c.count << " " << c.height;
    }
}

// The scroll value is added to y and the margin of 10 taken off; the rest is split by a pitch of
// 197 across and 196 down. The far edge counts as part of the card: offset 187 across or 186 down
// still hits, one more is the gap.
TEST(GridGeometry, HitTestFindsCardsAndRefusesGaps)
{
    const GridMetrics m = MetricsFor(800, QStringLiteral("m")); // cards 187 x 186, 4 columns
    struct Case {
        qsizetype count;
        int scroll, x, y;
        qsizetype index;
    };
    // In the case with scroll 6 * 196 and x 207, the point lies in row 6, column 1, which would be
    // index 25. With 25 games the last index is 24, so the answer is -1.
    const Case cases[] = {
        {25, 0, 10, 10, 0},
        {25, 0, 197, 10, 0}, // offset 187: still on the card
        {25, 0, 198, 10, -1}, // the gap
        {25, 0, 206, 10, -1},
        {25, 0, 207, 10, 1},
        {25, 0, 9, 50, -1}, // left of the grid
        {25, 0, 50, 9, -1}, // above the first row
        {25, 5, 50, 5, 0}, // scrolled: 5 + 5 - 10 = 0
        {25, 0, 50, 196, 0}, // bottom edge of row 0
        {25, 0, 50, 197, -1}, // gap under it
        {25, 0, 50, 206, 4}, // row 1
        {25, 196, 50, 10, 4},
        {25, 0, 790, 10, -1}, // right of the last column
        {25, 6 * 196, 207, 10, -1}, // the last row holds only game 24
        {25, 6 * 196, 50, 10, 24},
        {0, 0, 50, 50, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardAt(m, c.count, c.scroll, c.x, c.y), c.index)
            << "scroll " << c.scroll << " at " << c.x << "," << c.y;
    // At width 15 the card width is -5, so even the grid's first corner must hit nothing.
    EXPECT_EQ(CardAt(MetricsFor(15, QStringLiteral("m")), 3, 0, 10, 10), -1); // no room for a card
}

// Index 5 is row 1, column 1: x = 10 + 197 = 207 and y = 10 + 196 = 206. Scrolling by 100 moves
// only y, to 106.
TEST(GridGeometry, CardRectsFollowTheScroll)
{
    const GridMetrics m = MetricsFor(800, QStringLiteral("m"));
    EXPECT_EQ(CardRect(m, 0, 0), QRect(10, 10, 187, 186));
    EXPECT_EQ(CardRect(m, 5, 0), QRect(207, 206, 187, 186));
    EXPECT_EQ(CardRect(m, 5, 100), QRect(207, 106, 187, 186));
}

// One step is 40 pixels, and a positive delta scrolls down. 450 + 3 * 40 = 570 is held at the
// maximum of 500, and 100 - 120 at 0. A delta of 0 leaves the value alone.
TEST(GridGeometry, WheelStaysWithinTheRange)
{
    struct Case {
        int value, maximum, delta, result;
    };
    const Case cases[]
        = {{0, 500, 3, 120}, {100, 500, -3, 0}, {450, 500, 3, 500}, {0, 0, 3, 0}, {200, 500, 0, 200}};
    for (const Case& c : cases)
        EXPECT_EQ(WheelValue(c.value, c.maximum, c.delta), c.result) << c.value << " " << c.delta;
}

// The first row takes the margin into account: scroll 205 gives 195 / 196, row 0, and 206 gives
// row 1. Scroll 9 lies within the margin and must give row 0, not -1. The last row is counted
// without the margin: height 392 gives 392 / 196 = 2, while 391 gives 1.
TEST(GridGeometry, VisibleRowsHoldTheTopLineAndThePartlyShownBottom)
{
    const GridMetrics m = MetricsFor(800, QStringLiteral("m")); // pitch 196
    struct Case {
        int height, scroll;
        qint64 first, last;
    };
    const Case cases[] = {
        {600, 0, 0, 3}, {600, 9, 0, 3}, {600, 205, 0, 4}, {600, 206, 1, 4}, {392, 0, 0, 2}, {391, 0, 0, 1}};
    for (const Case& c : cases) {
        const RowSpan rows = VisibleRows(m, c.height, c.scroll);
        EXPECT_EQ(rows.first, c.first) << c.height << " " << c.scroll;
        EXPECT_EQ(rows.last, c.last) << c.height << " " << c.scroll;
    }
}

TEST(GridGeometry, TwoLinesBreaksAtWordsOrInsideALongWord)
{
    QFont font = PinnedTestFont();
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    // Widths are measured with the same font metrics that TwoLines gets, so the cases need no
    // fixed pixel numbers.
    const auto width = [&](const char* text) { return fm.horizontalAdvance(QString::fromLatin1(text)); };
    struct Case {
        const char* text;
        int width;
        QStringList lines;
    };
    // Only the first line is held to the width; the rest goes whole onto the second, as
    // "califragilistic Race" does at the width of "Super". A break falls at a word where one fits,
    // so "Sky Race D" does not keep the D. At width 1 the first line still takes one letter.
    const Case cases[] = {
        {"Sky Race", width("Sky Race"), {"Sky Race"}},
        {"Sky Race Deluxe", width("Sky Race"), {"Sky Race", "Deluxe"}},
        {"Sky Race Deluxe Two", width("Sky Race D"), {"Sky Race", "Deluxe Two"}},
        {"Supercalifragilistic Race", width("Super"), {"Super", "califragilistic Race"}},
        {"Wide", 1, {"W", "ide"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TwoLines(fm, QString::fromLatin1(c.text), c.width), c.lines) << c.text;
}

TEST(GridGeometry, DoublePressRules)
{
    using A = DoublePressAction;
    struct Case {
        const char* name;
        DoublePressFacts facts;
        A action;
    };
    // The emulator is busy and the setup is "2", each of which alone stops a press on Play, yet
    // the host's pick must still go through: the lobby is decided before both.
    DoublePressFacts picking;
    picking.inLobby = picking.lobbyPicking = picking.lobbyIsHost = picking.onLobbyTab = true;
    picking.emuBusy = true;
    picking.playSetup = QStringLiteral("2");
    // Differs from the case above only in the tab, which shows that being in a lobby blocks the
    // press everywhere else.
    DoublePressFacts pickingElsewhere = picking;
    pickingElsewhere.onLobbyTab = false;
    // Leaves the lobby facts at their defaults, so these cases test the page rules alone.
    const auto facts = [](Page page, const char* setup, bool enabled, bool busy = false) {
        DoublePressFacts f;
        f.page = page;
        f.playSetup = QString::fromLatin1(setup);
        f.actionEnabled = enabled;
        f.emuBusy = busy;
        return f;
    };
    // Setup "1" on Play gives LocalSetup even with the action button off, whereas PressAction
    // needs the button on. On Host the same setup "1" presses the button. Join and Options do
    // nothing, even with it on.
    const Case cases[] = {
        {"host picking the lobby's game", picking, A::LobbyUseGame},
        {"in a lobby elsewhere", pickingElsewhere, A::Nothing},
        {"game running", facts(Page::Play, "0", true, true), A::Nothing},
        {"setup 2 on Play", facts(Page::Play, "2", true), A::Nothing},
        {"setup 2 on Host", facts(Page::Host, "2", true), A::Nothing},
        {"Host hosts", facts(Page::Host, "1", true), A::PressAction},
        {"Host, button off", facts(Page::Host, "0", false), A::Nothing},
        {"Play default", facts(Page::Play, "1", false), A::LocalSetup},
        {"Play starts", facts(Page::Play, "0", true), A::PressAction},
        {"Play, button off", facts(Page::Play, "0", false), A::Nothing},
        {"Join", facts(Page::Join, "0", true), A::Nothing},
        {"Options", facts(Page::Options, "1", true), A::Nothing},
    };
    // Compared as int so that a failure prints readable numbers; the case's name tells which rule
    // broke.
    for (const Case& c : cases)
        EXPECT_EQ(int(DoublePressFor(c.facts)), int(c.action)) << c.name;
}

} // namespace
