/*
 * Checks where a dragged box or sub-part would land for a pointer position, and which layout value
 * that drop would write. A scene carries what the rules need: the stored layout string, the column
 * and box geometry, and the grips of the parts. The tests build a scene by hand, ask for an answer
 * and compare its drop bar, key, value and edge, so no window is involved. Layout strings separate
 * columns with "|" and the boxes within a column with ",".
 */
#include "mainwindow/layoutedit/DropRules.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

using DropRules::Answer;

// The main page in three columns as a layout leaves it: filters at 10, games at 224, the right
// column at 838 (300 wide) holding 1, 2, 4, 3; every slot starts at its box's top.
DropRules::Scene MainPage(const QString& shownCols = QStringLiteral("F|G|1,2,4,3"))
{
    // The layout holds the stored order, while "p:cols" holds the columns as shown; they differ
    // when a box is hidden. Geometry keys start with the page's prefix, here "p", and the x and w
    // keys end in the column index, counted from 0.
    DropRules::Scene scene;
    scene.layout = QStringLiteral("F|G|1,2,4,3");
    scene.geo.Set(QStringLiteral("p:n"), 3);
    scene.geo.Set(QStringLiteral("p:cols"), shownCols);
    scene.geo.Set(QStringLiteral("p:top"), 40);
    scene.geo.Set(QStringLiteral("p:bottom"), 700);
    const int xs[] = {10, 224, 838};
    const int ws[] = {200, 600, 300};
    for (int i = 0; i < 3; ++i) {
        scene.geo.Set(QStringLiteral("p:x%1").arg(i), xs[i]);
        scene.geo.Set(QStringLiteral("p:w%1").arg(i), ws[i]);
    }
    const auto box = [&scene](const char* id, int top, int bottom) {
        scene.boxTop.Set(QLatin1String(id), top);
        scene.boxBottom.Set(QLatin1String(id), bottom);
    };
    // The middles decide between above and below: 370 for F and G, and 140, 325, 505 and 655 for
    // 1, 2, 4 and 3. Moving a box here shifts the expected results of the cases that use it.
    box("F", 40, 700);
    box("G", 40, 700);
    box("1", 40, 240);
    box("2", 250, 400);
    box("4", 410, 600);
    box("3", 610, 700);
    return scene;
}

// One drop on the main page. A shown bar with nothing written means that the target is valid but
// the layout string would stay the same.
struct BoxCase {
    const char* name;
    const char* box;
    int x;
    int y;
    Answer::Bar bar;
    const char* written; // empty: nothing written
};

class BoxDrop : public testing::TestWithParam<BoxCase> { };

TEST_P(BoxDrop, RewritesTheMainPageLayout)
{
    const BoxCase& c = GetParam();
    const Answer answer = DropRules::ForBox(QStringLiteral("p"), QLatin1String(c.box), c.x, c.y, MainPage());
    EXPECT_EQ(answer.bar, c.bar);
    EXPECT_EQ(answer.value, QLatin1String(c.written));
    // The key is filled only together with a value, so an unchanged layout has neither.
    EXPECT_EQ(answer.key, QLatin1String(*c.written ? "lay2_p" : ""));
}

// The last column spans 838 to 1138 with side zones of 48, so x = 1133 opens a new column while
// 1000 drops inside. For box 2 at x = 1000, y = 200 lies between the middle of box 1 (140) and its
// own (325), which is a drop onto itself and hides the bar. At y = 400 it is past its own middle
// but before that of box 4 (505), so the bar shows although the order stays.
INSTANTIATE_TEST_SUITE_P(Rules, BoxDrop,
    testing::Values(BoxCase{"RightSideOfLastColumn", "2", 1133, 300, Answer::Bar::Show, "F|G|1,4,3|2"},
        BoxCase{"LeftSideOfFirstColumn", "G", 12, 300, Answer::Bar::Show, "G|F|1,2,4,3"},
        BoxCase{"InsideBelowTheMiddle", "3", 110, 500, Answer::Bar::Show, "F,3|G|1,2,4"},
        BoxCase{"OwnColumnAloneHasNoTarget", "F", 12, 300, Answer::Bar::Hide, ""},
        BoxCase{"OwnColumnRightSideHasNoTarget", "F", 205, 300, Answer::Bar::Hide, ""},
        BoxCase{"SameStringWritesNothing", "F", 226, 300, Answer::Bar::Show, ""},
        BoxCase{"AboveTheFirstMiddle", "2", 1000, 100, Answer::Bar::Show, "F|G|2,1,4,3"},
        BoxCase{"OntoItself", "2", 1000, 200, Answer::Bar::Hide, ""},
        BoxCase{"BeforeTheNextBoxIsNoChange", "2", 1000, 400, Answer::Bar::Show, ""},
        BoxCase{"BelowTheLastMiddle", "2", 1000, 690, Answer::Bar::Show, "F|G|1,4,3,2"},
        BoxCase{"LeftOfEveryColumn", "3", -50, 300, Answer::Bar::Show, "3|F|G|1,2,4"},
        BoxCase{"RightOfEveryColumn", "F", 5000, 300, Answer::Bar::Show, "G|1,2,4,3|F"},
        BoxCase{"ExactlyOnAMiddleCountsBelow", "3", 1000, 140, Answer::Bar::Show, "F|G|1,3,2,4"}),
    [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

TEST(DropRules, HiddenBoxKeepsItsNeighbours)
{
    // Box 1 is in the layout but not among the shown columns. The drop at 840 is 2 pixels into the
    // last column, so box 2 gets a column of its own to the left, and the hidden box 1 must stay
    // with 4 and 3 instead of being lost.
    const Answer answer = DropRules::ForBox(
        QStringLiteral("p"), QStringLiteral("2"), 840, 300, MainPage(QStringLiteral("F|G|2,4,3")));
    EXPECT_EQ(answer.value, QStringLiteral("F|G|2|1,4,3"));
}

TEST(DropRules, FriendsPageBoxMovesToANewColumn)
{
    // The columns start at 10, 310 and 610, so the last one ends at 896 and x = 890 lies in its
    // right zone. No box tops or bottoms are set, since a drop at the side does not depend on
    // them. The written key ends in the page's prefix.
    DropRules::Scene scene;
    scene.layout = QStringLiteral("L|I,R,B|C");
    scene.geo.Set(QStringLiteral("f:n"), 3);
    scene.geo.Set(QStringLiteral("f:cols"), QStringLiteral("L|I,R,B|C"));
    for (int i = 0; i < 3; ++i) {
        scene.geo.Set(QStringLiteral("f:x%1").arg(i), 10 + i * 300);
        scene.geo.Set(QStringLiteral("f:w%1").arg(i), 286);
    }
    const Answer answer = DropRules::ForBox(QStringLiteral("f"), QStringLiteral("R"), 890, 100, scene);
    EXPECT_EQ(answer.key, QStringLiteral("lay2_f"));
    EXPECT_EQ(answer.value, QStringLiteral("L|I,B|C|R"));
}

TEST(DropRules, DropBarStandsBesideOrAcrossTheColumn)
{
    const Answer side = DropRules::ForBox(QStringLiteral("p"), QStringLiteral("2"), 1133, 300, MainPage());
    // Beside a column the bar stands 5 pixels past its right edge and runs from "p:top" to
    // "p:bottom", 700 - 40 = 660 high. Between boxes it is as wide as the column: 6 above the top
    // of the first box, or 3 below the bottom of the last.
    EXPECT_EQ(side.rect, QRect(838 + 300 + 5, 40, 4, 660));
    const Answer before = DropRules::ForBox(QStringLiteral("p"), QStringLiteral("2"), 1000, 100, MainPage());
    EXPECT_EQ(before.rect, QRect(838, 40 - 6, 300, 4));
    const Answer after = DropRules::ForBox(QStringLiteral("p"), QStringLiteral("2"), 1000, 690, MainPage());
    EXPECT_EQ(after.rect, QRect(838, 700 + 3, 300, 4));
}

TEST(DropRules, SideZonesAreAFifthOfTheColumnUpTo48)
{
    // At y = 100 the pointer is above the middle of box 1, so a drop inside the column puts box 2
    // first in it, while a drop in the zone puts it in a new column. For a width of 300 a fifth
    // would be 60, so the limit of 48 decides.
    DropRules::Scene scene = MainPage();
    scene.geo.Set(QStringLiteral("p:w2"), 100);
    // The zone is 20 pixels: 19 inside it, 20 on its inner limit counts as inside.
    EXPECT_EQ(DropRules::ForBox(QStringLiteral("p"), QStringLiteral("2"), 838 + 19, 100, scene).value,
        QStringLiteral("F|G|2|1,4,3"));
    EXPECT_EQ(DropRules::ForBox(QStringLiteral("p"), QStringLiteral("2"), 838 + 20, 100, scene).value,
        QStringLiteral("F|G|2,1,4,3"));
    // 300 wide: 48 pixels.
    EXPECT_EQ(DropRules::ForBox(QStringLiteral("p"), QStringLiteral("2"), 838 + 47, 100, MainPage()).value,
        QStringLiteral("F|G|2|1,4,3"));
    EXPECT_EQ(DropRules::ForBox(QStringLiteral("p"), QStringLiteral("2"), 838 + 48, 100, MainPage()).value,
        QStringLiteral("F|G|2,1,4,3"));
}

TEST(DropRules, RefusesWithoutColumnsOrWithAnUnknownGrip)
{
    DropRules::Scene scene = MainPage();
    scene.geo.Set(QStringLiteral("p:n"), 0);
    const Answer answer = DropRules::ForBox(QStringLiteral("p"), QStringLiteral("2"), 900, 100, scene);
    // Leave is a different answer from Hide, which the box cases expect when a box is dropped back
    // onto its own place.
    EXPECT_EQ(answer.bar, Answer::Bar::Leave);
    EXPECT_TRUE(answer.key.isEmpty());
    QString kind;
    QString id;
    // A grip name is a kind and an id joined by a colon. An unknown kind is refused even with a
    // colon, and so is a name without one.
    EXPECT_FALSE(DropRules::Parse(QStringLiteral("panel:2"), kind, id));
    EXPECT_FALSE(DropRules::Parse(QStringLiteral("box2"), kind, id));
    EXPECT_TRUE(DropRules::Parse(QStringLiteral("frbox:I"), kind, id));
    EXPECT_EQ(kind, QStringLiteral("frbox"));
    EXPECT_EQ(id, QStringLiteral("I"));
}

// Box 1 at 838, its content from 60 to 240, its grip at the top with the Arrows and Title tabs.
DropRules::Scene PictureBox(const QString& edge = QStringLiteral("b"))
{
    // Content keys end in the box id, here 1 and G. The content middles are 60 + 180 / 2 = 150 for
    // box 1 and 60 + 640 / 2 = 380 for G. The middles of the two tabs are 1030 for "pn" and 1093
    // for "pt".
    DropRules::Scene scene = MainPage();
    scene.geo.Set(QStringLiteral("bx1"), 838);
    scene.geo.Set(QStringLiteral("by1"), 60);
    scene.geo.Set(QStringLiteral("bw1"), 300);
    scene.geo.Set(QStringLiteral("bh1"), 180);
    scene.geo.Set(QStringLiteral("bxG"), 224);
    scene.geo.Set(QStringLiteral("byG"), 60);
    scene.geo.Set(QStringLiteral("bwG"), 600);
    scene.geo.Set(QStringLiteral("bhG"), 640);
    scene.subOrder = {QStringLiteral("pn"), QStringLiteral("pt")};
    scene.grips.insert(QStringLiteral("box:1"), QRect(838, 40, 300, 18));
    scene.grips.insert(QStringLiteral("blue:pn"), QRect(1000, 41, 60, 16));
    scene.grips.insert(QStringLiteral("blue:pt"), QRect(1063, 41, 60, 16));
    scene.blueEdge = edge;
    return scene;
}

// One drop of a sub-part. Key and value describe a new order, edge a move to the top or bottom;
// they are empty together when the part stays where it is.
struct SubCase {
    const char* name;
    const char* part;
    int x;
    int y;
    const char* edgeNow;
    const char* key;
    const char* value;
    const char* edge;
};

class SubDrop : public testing::TestWithParam<SubCase> { };

TEST_P(SubDrop, ReordersOrMovesToAnEdge)
{
    const SubCase& c = GetParam();
    const Answer answer
        = DropRules::ForSubPart(QLatin1String(c.part), c.x, c.y, PictureBox(QLatin1String(c.edgeNow)));
    EXPECT_EQ(answer.bar, Answer::Bar::Show);
    EXPECT_EQ(answer.key, QLatin1String(c.key));
    EXPECT_EQ(answer.value, QLatin1String(c.value));
    EXPECT_EQ(answer.edge, QLatin1String(c.edge));
}

// The grip reaches from 40 to 58, and y = 34 still counts as on it, while y = 65 does not. On the
// grip, x is compared with the tab middles: 1010 is left of 1030, so "pt" goes before "pn". Off
// the grip, y is compared with the content middle, and exactly 150 counts as the bottom. The
// search bar is measured against G, whatever x is.
INSTANTIATE_TEST_SUITE_P(Rules, SubDrop,
    testing::Values(SubCase{"LeftOfArrowsMiddle", "pt", 1010, 45, "b", "lay_sub_1", "pt,pn", ""},
        SubCase{"SlackAboveTheGrip", "pt", 1010, 34, "b", "lay_sub_1", "pt,pn", ""},
        SubCase{"BetweenTheMiddlesIsItsPlace", "pt", 1040, 45, "b", "", "", ""},
        SubCase{"RightOfItsOwnMiddle", "pt", 1110, 45, "b", "", "", ""},
        SubCase{"BelowTheSlackGoesToTheTopEdge", "pt", 1010, 65, "b", "", "", "t"},
        SubCase{"AlreadyAtThatEdge", "pt", 1010, 65, "t", "", "", ""},
        SubCase{"OnTheMiddleCountsAsBottom", "pt", 900, 150, "t", "", "", "b"},
        SubCase{"SearchBarBelowTheGameListMiddle", "sr", 900, 600, "t", "", "", "b"},
        SubCase{"SearchBarAlreadyAtTheBottom", "sr", 100, 600, "b", "", "", ""}),
    [](const testing::TestParamInfo<SubCase>& info) { return info.param.name; });

TEST(DropRules, SubPartMarksWhereItWouldGo)
{
    // A reordering mark is 3 wide and as high as the grip: it ends where "pn" starts (997 + 3 =
    // 1000) or starts where "pt" ends (1063 + 60 = 1123). An edge mark spans the box and starts 2
    // pixels above its content.
    EXPECT_EQ(
        DropRules::ForSubPart(QStringLiteral("pt"), 1010, 45, PictureBox()).rect, QRect(997, 40, 3, 18));
    EXPECT_EQ(
        DropRules::ForSubPart(QStringLiteral("pn"), 1110, 45, PictureBox()).rect, QRect(1123, 40, 3, 18));
    EXPECT_EQ(
        DropRules::ForSubPart(QStringLiteral("pt"), 1010, 65, PictureBox()).rect, QRect(838, 58, 300, 4));
}

TEST(DropRules, SubPartOfABoxNotLaidOutIsRefused)
{
    // The scene has content geometry for boxes 1 and G alone, so there is nothing to measure this
    // part against.
    const Answer answer = DropRules::ForSubPart(QStringLiteral("xt"), 100, 100, PictureBox());
    EXPECT_EQ(answer.bar, Answer::Bar::Leave);
    EXPECT_TRUE(answer.edge.isEmpty());
}

} // namespace
