#include "mainwindow/optionspage/PageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using OptionGroups::Group;

// The ten groups at their default places, with heights chosen so that columns differ.
QList<Group> SizedGroups()
{
    const struct {
        const char* id;
        int height;
    } groups[] = {{"video", 350}, {"history", 170}, {"sound", 120}, {"controls", 236}, {"screenshots", 98},
        {"gamelist", 148}, {"online", 254}, {"cleanup", 93}, {"fsuae", 117}, {"fsuaewindow", 172}};
    QList<Group> result;
    int start = 0;
    for (const auto& g : groups) {
        result.append(OptionGroups::Open(QLatin1String(g.id), start));
        result.last().end = start;
        result.last().height = g.height;
        ++start;
    }
    return result;
}

int GroupIndex(const QList<Group>& groups, const char* id)
{
    for (int i = 0; i < groups.size(); ++i) {
        if (groups[i].id == QLatin1String(id))
            return i;
    }
    return -1;
}

TEST(OptionsPageGeometry, ColumnsFollowTheWindowWidth)
{
    const struct {
        int width;
        int count;
        QList<int> x;
    } cases[] = {
        {2000, 5, {30, 420, 810, 1200, 1590}},
        {1600, 4, {30, 420, 810, 1200}},
        {1200, 3, {30, 420, 810}},
        {1194, 3, {30, 420, 810}},
        {1193, 2, {30, 420}},
        {1000, 2, {30, 420}},
        {790, 2, {14, 388}},
        {772, 2, {14, 388}},
        {771, 1, {14}},
        {700, 1, {14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        QList<Group> groups = SizedGroups();
        const PageGeometry::Stack stack = PageGeometry::StackGroups(groups, c.width, 760, 1.0, 1.0);
        EXPECT_EQ(stack.columnX.size(), c.count);
        EXPECT_EQ(stack.columnX, c.x);
        for (const Group& g : groups)
            EXPECT_LT(g.shownColumn, c.count) << g.id.toStdString();
    }
}

TEST(OptionsPageGeometry, GroupsStackByRankAndMissingColumnsFlowIntoTheShortest)
{
    QList<Group> groups = SizedGroups();
    PageGeometry::Stack stack = PageGeometry::StackGroups(groups, 1200, 760, 1.0, 1.0);
    EXPECT_EQ(groups[GroupIndex(groups, "controls")].y, 0);
    EXPECT_EQ(groups[GroupIndex(groups, "video")].y, 236 + 12);
    EXPECT_EQ(groups[GroupIndex(groups, "sound")].y, 254 + 12);
    EXPECT_EQ(stack.filled[2], 117 + 172 + 93 + 170 + 4 * 12);
    EXPECT_EQ(stack.viewHeight, 760 - 88);
    EXPECT_EQ(stack.scrollMax, 0) << "column 1 (668) and column 2 (600) fit in 672";

    // Two columns: the third column's groups go, in rank order, each into the shorter column.
    groups = SizedGroups();
    stack = PageGeometry::StackGroups(groups, 1000, 760, 1.0, 1.0);
    EXPECT_EQ(groups[GroupIndex(groups, "fsuae")].shownColumn, 0) << "column 0 holds 610, column 1 668";
    EXPECT_EQ(groups[GroupIndex(groups, "fsuae")].y, 610);
    EXPECT_EQ(groups[GroupIndex(groups, "fsuaewindow")].shownColumn, 1);
    EXPECT_GT(stack.scrollMax, 0);
    EXPECT_EQ(stack.scrollMax, stack.tallest - stack.viewHeight);
    EXPECT_EQ(stack.pageStep, stack.viewHeight - 50);

    // A scale of 1.25 makes every group taller and the columns 450 wide.
    groups = SizedGroups();
    stack = PageGeometry::StackGroups(groups, 2000, 760, 1.25, 1.25);
    EXPECT_EQ(stack.columnWidth, 450);
    EXPECT_EQ(stack.columnX.size(), 4);
}

TEST(OptionsPageGeometry, ViewHeightAndWhatIsInView)
{
    QList<Group> groups = SizedGroups();
    EXPECT_EQ(PageGeometry::StackGroups(groups, 1200, 150, 1.0, 1.0).viewHeight, 100);
    const struct {
        QRect rect;
        int height;
        bool shown;
    } cases[] = {
        {QRect(30, 52, 100, 20), 760, false},
        {QRect(30, 53, 100, 20), 760, true},
        {QRect(30, 700, 100, 31), 760, true},
        {QRect(30, 700, 100, 32), 760, false},
        {QRect(30, -300, 100, 20), 760, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageGeometry::InView(c.rect, c.height), c.shown) << c.rect.top() << "+" << c.rect.height();
}

// A caption and its menu on one row show together or not at all: where the menu's top lies above the
// page and the caption's, 2 pixels lower, inside it, or the menu's bottom below the page and the
// caption's inside it, both hide; the row between shows.
TEST(OptionsPageGeometry, ARowShowsWholeOrNotAtAll)
{
    const QList<QRect> rects{QRect(30, 53, 140, 20), QRect(175, 51, 185, 24), QRect(30, 80, 140, 20),
        QRect(175, 78, 185, 24), QRect(30, 708, 140, 20), QRect(175, 706, 185, 26)};
    EXPECT_EQ(PageGeometry::InViewByRows(rects, 760), QList<bool>({false, false, true, true, false, false}));
    const QList<QRect> below{QRect(30, 55, 140, 20), QRect(175, 53, 185, 24)};
    EXPECT_EQ(PageGeometry::InViewByRows(below, 760), QList<bool>({true, true}));
}

TEST(OptionsPageGeometry, ControlsFollowTheirGroupScaledAndScrolled)
{
    QList<Group> groups = SizedGroups();
    const PageGeometry::Stack stack = PageGeometry::StackGroups(groups, 1200, 760, 1.0, 1.0);
    const Group& video = groups[GroupIndex(groups, "video")];
    const QRect menu = PageGeometry::ControlRect({175, 50, 185, 24}, video, stack, 1.0, 1.0, 0, QRect());
    EXPECT_EQ(menu, QRect(30 + 175, 248 + 56 + 50, 185, 24));
    const QRect scrolled
        = PageGeometry::ControlRect({175, 50, 185, 24}, video, stack, 1.0, 1.0, 100, QRect());
    EXPECT_EQ(scrolled.top(), menu.top() - 100);
    const QRect keep
        = PageGeometry::ControlRect({0, 0, 0, 0}, video, stack, 1.0, 1.0, 0, QRect(1, 2, 33, 44));
    EXPECT_EQ(keep.size(), QSize(33, 44)) << "no recorded size: the control keeps its own";
    const QRect wide = PageGeometry::ControlRect({175, 50, 185, 24}, video, stack, 1.0, 1.4, 0, QRect());
    EXPECT_EQ(wide.width(), 259);
    EXPECT_EQ(wide.left(), 30 + 245);

    // A caption with a line of 16 at scale 1 is at least 18 high, centred on its row (98 to 120).
    const QRect caption = PageGeometry::CaptionRect(QRect(56, 100, 150, 14), 1.0, 16);
    EXPECT_EQ(caption.top(), 100);
    EXPECT_EQ(caption.height(), 18);
    EXPECT_EQ(PageGeometry::CaptionRect(QRect(56, 100, 150, 20), 1.0, 16).height(), 20);
}

TEST(OptionsPageGeometry, ACheckCaptionStandsCentredOnItsBox)
{
    // The caption label centres its line in its own height; the check box draws its 14-pixel box in the
    // middle of the row's height. Both middles meet, whatever the scale and the font's line.
    for (const double scale : {1.0, 1.1, 1.25, 1.5, 2.0}) {
        for (const int line : {13, 15, 16, 17, 19, 22, 27}) {
            const int rowTop = 300;
            const int rowHeight = static_cast<int>(std::lround(22 * scale));
            const QRect placed(56, rowTop + static_cast<int>(std::lround(2 * scale)), 150,
                static_cast<int>(std::lround(20 * scale)));
            const QRect caption = PageGeometry::CaptionRect(placed, scale, line);
            const double captionMiddle = caption.top() + caption.height() / 2.0;
            const double boxMiddle = rowTop + (rowHeight - 14) / 2 + 7;
            EXPECT_NEAR(captionMiddle, boxMiddle, 1.0) << "scale " << scale << ", line " << line;
            EXPECT_GE(caption.height(), line + 2) << "scale " << scale << ", line " << line;
        }
    }
}

TEST(OptionsPageGeometry, TheWheelScrollsWithinTheRange)
{
    const struct {
        int value;
        int maximum;
        int steps;
        int expected;
    } cases[] = {{0, 300, 3, 75}, {20, 300, -2, 0}, {250, 300, 20, 300}, {0, 0, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PageGeometry::WheelScroll(c.value, c.maximum, c.steps), c.expected);
}

TEST(OptionsPageGeometry, DropTargetsFollowColumnEdgesAndGroupMiddles)
{
    QList<Group> groups = SizedGroups();
    const PageGeometry::Stack stack = PageGeometry::StackGroups(groups, 1200, 760, 1.0, 1.0);
    const int history = GroupIndex(groups, "history");
    const struct {
        int x;
        int y;
        int scroll;
        int column;
        const char* before;
    } cases[] = {
        {0, 60, 0, 0, "controls"}, // left of the first column
        {405, 60, 0, 1, "online"}, // 15 left of column 1 already counts
        {404, 60, 0, 0, "controls"},
        {40, 56 + 117, 0, 0, "controls"}, // above the middle of controls (236 / 2 = 118)
        {40, 56 + 118, 0, 0, "video"},
        {40, 56 + 248 + 175, 0, 0, nullptr}, // below video's middle: the end of the column
        {820, 56 + 700, 0, 2, nullptr}, {40, 56, 240, 0, "video"}, // scrolled: content y 240
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const PageGeometry::DropTarget t
            = PageGeometry::TargetAt(groups, stack, 1.0, c.x, c.y, c.scroll, history);
        EXPECT_EQ(t.column, c.column);
        EXPECT_EQ(t.before, c.before ? GroupIndex(groups, c.before) : -1);
    }
    // The dragged group is left out of the targets while it is dragged.
    const PageGeometry::DropTarget self
        = PageGeometry::TargetAt(groups, stack, 1.0, 820, 56 + 382 + 10, 0, history);
    EXPECT_EQ(self.before, -1);
}

TEST(OptionsPageGeometry, TheMarkSitsInTheGapAndNeverAboveThePage)
{
    QList<Group> groups = SizedGroups();
    const PageGeometry::Stack stack = PageGeometry::StackGroups(groups, 1200, 760, 1.0, 1.0);
    const int controls = GroupIndex(groups, "controls");
    const int video = GroupIndex(groups, "video");
    EXPECT_EQ(PageGeometry::MarkRect(groups, stack, {0, controls}, 1.0, 0), QRect(30, 52, 360, 4));
    EXPECT_EQ(PageGeometry::MarkRect(groups, stack, {0, video}, 1.0, 0).top(), 248 + 56 - 7);
    EXPECT_EQ(PageGeometry::MarkRect(groups, stack, {0, -1}, 1.0, 0).top(), stack.filled[0] + 56 - 7);
    EXPECT_EQ(PageGeometry::MarkRect(groups, stack, {0, video}, 1.0, 500).top(), 52);
    EXPECT_EQ(PageGeometry::MarkRect(groups, stack, {1, -1}, 1.25, 0).width(), 450);
}

TEST(OptionsPageGeometry, DropsMoveTheGroupAndRenumber)
{
    QList<Group> groups = SizedGroups();
    PageGeometry::Stack stack = PageGeometry::StackGroups(groups, 1200, 760, 1.0, 1.0);
    const int history = GroupIndex(groups, "history");
    const int controls = GroupIndex(groups, "controls");

    // History over the upper half of CONTROLS: first in column 0.
    ASSERT_TRUE(PageGeometry::Drop(groups, history, {0, controls}, 3));
    const QString text = OptionGroups::LayoutText(groups);
    EXPECT_TRUE(text.contains("history:0:10")) << text.toStdString();
    EXPECT_TRUE(text.contains("controls:0:20"));
    EXPECT_TRUE(text.contains("video:0:30"));
    EXPECT_EQ(text.count(';'), 9) << "every group is named";

    // Onto itself: nothing changes.
    const QList<Group> before = groups;
    EXPECT_FALSE(PageGeometry::Drop(groups, history, {0, history}, 3));
    EXPECT_EQ(OptionGroups::LayoutText(groups), OptionGroups::LayoutText(before));

    // The end of column 1 with three columns: last there.
    stack = PageGeometry::StackGroups(groups, 1200, 760, 1.0, 1.0);
    const int video = GroupIndex(groups, "video");
    ASSERT_TRUE(PageGeometry::Drop(groups, video, {1, -1}, 3));
    EXPECT_EQ(groups[video].column, 1);
    EXPECT_EQ(groups[video].rank, 50);

    // Four columns: a group alone in the fourth column dropped at its end goes back to column 2; at
    // the end of another column it takes the saved column of that column's last group.
    groups = SizedGroups();
    for (Group& g : groups)
        g.shownColumn = g.column;
    groups[video].shownColumn = 3;
    groups[video].column = 0;
    ASSERT_TRUE(PageGeometry::Drop(groups, video, {3, -1}, 4));
    EXPECT_EQ(groups[video].column, 2);
    EXPECT_EQ(groups[video].rank, 10) << "rank 10 in an empty column, first of its equals by registry order";
    groups[GroupIndex(groups, "gamelist")].shownColumn = 0;
    ASSERT_TRUE(PageGeometry::Drop(groups, video, {0, -1}, 4));
    EXPECT_EQ(groups[video].column, 1) << "gamelist is the last group shown in column 0";
}

} // namespace
