// The game list box: the top bar's widths, order and alignment, the count label's place, the lists
// and the card grid, the Join page's server row and the column tiers.

#include "LayoutFakeHost.h"

#include <vector>

namespace {

class LayoutGameListTest : public LayoutTest {
protected:
    struct Bar {
        int search, preset, view, countLeft, countRight;
    };

    Bar BarAt(int x, int w)
    {
        layout.PlaceGames(x, 100, w, 500);
        return {host.At(Ctl::SearchBox).left(), host.At(Ctl::PresetMenu).left(),
            host.At(Ctl::ViewMenu).left(), layout.BarCountLeft(), layout.BarCountRight()};
    }

    PanelLayout layout{host};
};

struct WidthCase {
    int w;
    int search, preset, view, slot;
};

void ExpectBarWidths(FakeLayoutHost& host, PanelLayout& layout, const std::vector<WidthCase>& cases)
{
    for (const WidthCase& c : cases) {
        layout.PlaceGames(10, 100, c.w, 500);
        EXPECT_EQ(host.At(Ctl::SearchBox).width(), c.search) << c.w;
        EXPECT_EQ(host.At(Ctl::PresetMenu).width(), c.preset) << c.w;
        EXPECT_EQ(host.At(Ctl::ViewMenu).width(), c.view) << c.w;
        EXPECT_EQ(layout.BarCountRight() - layout.BarCountLeft(), c.slot) << c.w;
    }
}

TEST_F(LayoutGameListTest, TopBarWidthsShrinkWithTheBox)
{
    ExpectBarWidths(host, layout,
        {
            {800, 206, 140, 160, 272},
            {518, 206, 140, 160, 0},
            {600, 206, 140, 160, 72},
            {500, 200, 140, 148, 0},
            {400, 110, 139, 139, 0},
            {300, 110, 100, 100, 0},
        });
}

// A font wider than the one the widths were made for: the view menu takes what its widest caption
// needs from the search box, as far as the box is wide enough.
TEST_F(LayoutGameListTest, AWideViewMenuTakesItsRoomFromTheSearchBox)
{
    host[Ctl::ViewMenu].leastWidth = 190;
    ExpectBarWidths(host, layout,
        {
            {800, 176, 140, 190, 272},
            {518, 176, 140, 190, 0},
        });
}

// Each item of the top bar shows its text whole: the search box gives way first, down to its hint;
// where one row cannot hold all three whole, the search box and the count take a row above the menus.
TEST_F(LayoutGameListTest, TheTopBarShowsEveryTextWholeInOneRowOrTwo)
{
    host[Ctl::SearchBox].leastWidth = 165;
    host[Ctl::PresetMenu].leastWidth = 150;
    host[Ctl::ViewMenu].leastWidth = 180;
    for (const int w : {560, 520, 502, 420, 380}) {
        SCOPED_TRACE(w);
        layout.PlaceGames(10, 100, w, 500);
        const QRect search = host.At(Ctl::SearchBox);
        const QRect preset = host.At(Ctl::PresetMenu);
        const QRect view = host.At(Ctl::ViewMenu);
        EXPECT_GE(search.width(), 165);
        EXPECT_GE(preset.width(), 150);
        EXPECT_GE(view.width(), 180);
        for (const QRect& item : {search, preset, view}) {
            EXPECT_GE(item.left(), 10);
            EXPECT_LE(item.right(), 10 + w - 1);
        }
        EXPECT_FALSE(search.intersects(preset) || search.intersects(view) || preset.intersects(view));
        const bool oneRow = w >= 165 + 150 + 180 + 12;
        EXPECT_EQ(preset.top(), oneRow ? 100 : 132);
        EXPECT_EQ(view.top(), preset.top());
        EXPECT_EQ(host.At(Ctl::ListPlay).top(), oneRow ? 132 : 164);
        EXPECT_EQ(host.At(Ctl::Grid).top(), host.At(Ctl::ListPlay).top());
        if (!oneRow) {
            // The count's slot runs from the search box to the box's right end.
            EXPECT_EQ(layout.BarCountLeft(), search.right() + 1 + 6);
            EXPECT_EQ(layout.BarCountRight(), 10 + w - 4);
        }
    }
    // At the bottom of the box the menus take the one row's place and the search box the row above.
    Setting("lay_blue", "sr=b");
    layout.PlaceGames(10, 100, 420, 500);
    EXPECT_EQ(host.At(Ctl::PresetMenu).top(), 574);
    EXPECT_EQ(host.At(Ctl::SearchBox).top(), 542);
    EXPECT_EQ(layout.BarCountTop(), 542);
    EXPECT_EQ(host.At(Ctl::ListPlay), QRect(10, 100, 420, 436));
}

// Before its items are in, the list menu needs less than the width it takes: the search box gives way
// for the width the menu takes, so that the bar has one row from the start wherever one row holds the
// three whole, and the count and the tabs do not move once the items are in.
TEST_F(LayoutGameListTest, TheBarKeepsItsRowsWhileTheListMenuFillsIn)
{
    host[Ctl::SearchBox].leastWidth = 152;
    host[Ctl::ViewMenu].leastWidth = 176;
    for (const int least : {79, 140}) {
        SCOPED_TRACE(least);
        host[Ctl::PresetMenu].leastWidth = least;
        layout.PlaceGames(10, 100, 514, 500);
        const QRect view = host.At(Ctl::ViewMenu);
        EXPECT_EQ(host.At(Ctl::PresetMenu).top(), 100);
        EXPECT_EQ(view.top(), 100);
        EXPECT_GE(view.width(), 176);
        EXPECT_LE(view.right(), 10 + 514 - 1);
        EXPECT_EQ(host.At(Ctl::ListPlay).top(), 132);
    }
}

TEST_F(LayoutGameListTest, TopBarFollowsTheSavedOrder)
{
    const Bar standard = BarAt(10, 800);
    EXPECT_EQ(standard.search, 10);
    EXPECT_EQ(standard.preset, 222);
    EXPECT_EQ(standard.view, 368);
    EXPECT_EQ(standard.countLeft, 534);
    EXPECT_EQ(standard.countRight, 806);

    Setting("bar_order", "C,S,P,V");
    const Bar countFirst = BarAt(10, 800);
    EXPECT_EQ(countFirst.countLeft, 10);
    EXPECT_EQ(countFirst.countRight, 282);
    EXPECT_EQ(countFirst.search, 288);
    EXPECT_EQ(countFirst.preset, 500);
    EXPECT_EQ(countFirst.view, 646);

    // An empty count slot still takes its 6-pixel gap.
    Setting("bar_order", "v,C,p,s");
    const Bar narrow = BarAt(0, 500);
    EXPECT_EQ(narrow.view, 0);
    EXPECT_EQ(narrow.countLeft, 154);
    EXPECT_EQ(narrow.countRight, 154);
    EXPECT_EQ(narrow.preset, 160);
    EXPECT_EQ(narrow.search, 306);
}

TEST_F(LayoutGameListTest, ListsGridAndBarAtTheTopOrBottom)
{
    layout.PlaceGames(10, 100, 600, 400);
    EXPECT_EQ(host.At(Ctl::SearchBox).top(), 100);
    EXPECT_EQ(host.At(Ctl::ListPlay), QRect(10, 132, 600, 368));
    EXPECT_EQ(host.At(Ctl::ListHost), QRect(10, 132, 600, 368));
    EXPECT_EQ(host.At(Ctl::Grid), QRect(10, 132, 584, 368));
    EXPECT_EQ(host.At(Ctl::GridScroll), QRect(594, 132, 16, 368));
    EXPECT_EQ(layout.BarCountTop(), 100);

    Setting("lay_blue", "sr=b");
    layout.PlaceGames(10, 100, 600, 400);
    EXPECT_EQ(host.At(Ctl::SearchBox).top(), 474);
    EXPECT_EQ(host.At(Ctl::PresetMenu).top(), 474);
    EXPECT_EQ(host.At(Ctl::ViewMenu).top(), 474);
    EXPECT_EQ(layout.BarCountTop(), 474);
    EXPECT_EQ(host.At(Ctl::ListPlay), QRect(10, 100, 600, 368));
    EXPECT_EQ(host.At(Ctl::Grid), QRect(10, 100, 584, 368));
    // The Join page's row stays at the top of the box.
    EXPECT_EQ(host.At(Ctl::RefreshButton).topLeft(), QPoint(10, 100));
}

TEST_F(LayoutGameListTest, SearchBoxTakesTheMenuHeight)
{
    host[Ctl::PresetMenu].rect.setHeight(27);
    layout.PlaceGames(10, 100, 600, 400);
    EXPECT_EQ(host.At(Ctl::SearchBox).height(), 27);
}

TEST_F(LayoutGameListTest, ServerRowAndOpenGames)
{
    layout.PlaceGames(20, 60, 810, 500);
    EXPECT_EQ(host.At(Ctl::RefreshButton), QRect(20, 60, 90, 26));
    EXPECT_EQ(host.At(Ctl::ServerHealthBar), QRect(116, 60, 330, 26));
    EXPECT_EQ(host.At(Ctl::StreamerCheck), QRect(456, 62, 170, 22));
    EXPECT_EQ(host.At(Ctl::ScriptsCheck), QRect(632, 62, 90, 22));
    EXPECT_EQ(host.At(Ctl::ObsButton), QRect(730, 60, 100, 26));
    EXPECT_EQ(host.At(Ctl::SessionList), QRect(20, 116, 810, 444));

    layout.PlaceGames(20, 60, 150, 80);
    EXPECT_EQ(host.At(Ctl::SessionList), QRect(20, 116, 200, 60));
    EXPECT_EQ(host.At(Ctl::ListPlay).height(), 60);
    EXPECT_EQ(host.At(Ctl::Grid).height(), 60);
    layout.PlaceGames(20, 60, 150, 116);
    EXPECT_EQ(host.At(Ctl::SessionList).height(), 60);
    layout.PlaceGames(20, 60, 150, 117);
    EXPECT_EQ(host.At(Ctl::SessionList).height(), 61);
}

// In a box narrower than the server row, the check boxes and the OBS button move left to end at the
// box's edge, but never onto the health lights' least 100 pixels.
TEST_F(LayoutGameListTest, ServerRowEndsInsideANarrowBox)
{
    const struct {
        int width;
        int streamerLeft;
    } cases[] = {{811, 456}, {661, 307}, {574, 220}, {300, 220}};
    for (const auto& row : cases) {
        layout.PlaceGames(20, 60, row.width, 500);
        const QRect streamer = host.At(Ctl::StreamerCheck);
        EXPECT_EQ(streamer.left(), row.streamerLeft) << row.width;
        EXPECT_EQ(host.At(Ctl::ScriptsCheck).left(), streamer.left() + 176) << row.width;
        EXPECT_EQ(host.At(Ctl::ObsButton).left(), streamer.left() + 274) << row.width;
        EXPECT_EQ(host.At(Ctl::ServerHealthBar).topLeft(), QPoint(116, 60)) << row.width;
        if (row.width >= 574) {
            EXPECT_LE(host.At(Ctl::ObsButton).right(), 20 + row.width - 1) << row.width;
        }
    }
}

TEST_F(LayoutGameListTest, ColumnTiersChangeOnlyWhenTheWidthCrossesOne)
{
    const std::pair<int, const char*> cases[] = {
        {379, "*,52,0,44,0,46"},
        {380, "*,56,0,44,84,48"},
        {479, "*,56,0,44,84,48"},
        {480, "*,60,66,46,84,52"},
    };
    for (const auto& [width, columns] : cases) {
        layout.PlaceGames(0, 0, width, 400);
        EXPECT_EQ(host[Ctl::ListPlay].columns, QString::fromUtf8(columns)) << width;
        EXPECT_EQ(host[Ctl::ListHost].columns, QString::fromUtf8(columns)) << width;
    }
    EXPECT_EQ(layout.ColTier(), 2);
    EXPECT_EQ(host[Ctl::ListPlay].columnWrites, 3);
    layout.PlaceGames(0, 0, 900, 400);
    EXPECT_EQ(host[Ctl::ListPlay].columnWrites, 3);
}

TEST_F(LayoutGameListTest, TextAlignmentsFollowTheSettings)
{
    layout.PlaceGames(0, 0, 800, 400);
    EXPECT_EQ(host[Ctl::SearchBox].alignment, Qt::AlignLeft);
    EXPECT_EQ(host[Ctl::CountLabel].alignment, Qt::AlignRight);
    Setting("bar_align_S", "m");
    Setting("bar_align_C", "L");
    layout.PlaceGames(0, 0, 800, 400);
    EXPECT_EQ(host[Ctl::SearchBox].alignment, Qt::AlignHCenter);
    EXPECT_EQ(host[Ctl::CountLabel].alignment, Qt::AlignLeft);
    Setting("bar_align_S", "R");
    Setting("bar_align_C", "M");
    layout.PlaceGames(0, 0, 800, 400);
    EXPECT_EQ(host[Ctl::SearchBox].alignment, Qt::AlignRight);
    EXPECT_EQ(host[Ctl::CountLabel].alignment, Qt::AlignHCenter);
}

TEST_F(LayoutGameListTest, CountGoesOnTheBarWhenItsWidestTextFits)
{
    // "888 configurations" in DejaVu Sans 14 pt bold is 200.9 pixels: it needs a slot of 208.
    Setting("bar_align_C", "M");
    layout.PlaceGames(10, 100, 736, 400);
    EXPECT_TRUE(layout.CountOnBar());
    EXPECT_EQ(host.At(Ctl::CountLabel), QRect(534, 100, 208, 24));
    EXPECT_EQ(host[Ctl::CountLabel].fontSize, 14);
    EXPECT_EQ(host[Ctl::CountLabel].alignment, Qt::AlignHCenter);
    EXPECT_TRUE(host.Shows(Ctl::CountLabel));

    layout.PlaceGames(10, 100, 735, 400);
    EXPECT_FALSE(layout.CountOnBar());
    EXPECT_TRUE(layout.CountNoRoom());
    EXPECT_FALSE(host.Shows(Ctl::CountLabel));
    // A line of DejaVu Sans 16 pt bold is 24.8 pixels high.
    EXPECT_EQ(host.At(Ctl::CountLabel), QRect(1400 - 176, 15, 160, 25));
    EXPECT_EQ(host[Ctl::CountLabel].fontSize, 16);
    EXPECT_EQ(host[Ctl::CountLabel].alignment, Qt::AlignRight);
}

TEST_F(LayoutGameListTest, CountOnTheBarShowsOnlyOnPlayAndHost)
{
    const struct {
        Page page;
        bool shows;
    } cases[] = {{Page::Play, true}, {Page::Join, false}, {Page::Host, true}, {Page::Options, false},
        {Page::Friends, false}};
    for (const auto& t : cases) {
        host.mode = t.page;
        layout.PlaceGames(10, 100, 800, 400);
        EXPECT_EQ(host.Shows(Ctl::CountLabel), t.shows) << int(t.page);
    }
}

TEST_F(LayoutGameListTest, MissingGameListsAndCountAreSkipped)
{
    host[Ctl::ListHost].exists = false;
    host[Ctl::CountLabel].exists = false;
    const QRect countBefore = host.At(Ctl::CountLabel);
    layout.PlaceGames(0, 0, 800, 400);
    EXPECT_EQ(host.At(Ctl::CountLabel), countBefore);
    EXPECT_FALSE(layout.CountOnBar());
    EXPECT_EQ(host[Ctl::ListHost].columnWrites, 0);
    EXPECT_EQ(host.At(Ctl::ListPlay), QRect(0, 32, 800, 368));
}

} // namespace
