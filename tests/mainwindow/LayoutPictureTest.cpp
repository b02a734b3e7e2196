// The picture box: the picture, the arrows row and the title row in their sub-part order.

#include "LayoutFakeHost.h"

namespace {

// Checks where PlacePicture puts the controls of the picture box for a given left, top, width and
// height. The arrows row and the title row take their fixed heights at the top or bottom edge, in
// the order of `lay_sub_1`, and the picture gets what remains. Hidden parts and the unused
// versions chooser are not moved at all, so several tests set a rectangle beforehand and expect it
// back unchanged.
class LayoutPictureTest : public LayoutTest {
protected:
    PanelLayout layout{host};
};

// The picture gets 400 - 88 = 312. Below it come a gap of 4, 28 for the arrows, 28 for the title
// and 28 for the versions line, so the rows start at 416, 444 and 472. The controls sit 1 to 3
// pixels into their rows.
TEST_F(LayoutPictureTest, BuiltInOrderPutsArrowsThenTitleUnderThePicture)
{
    layout.PlacePicture(10, 100, 400, 400);
    EXPECT_EQ(host.At(Ctl::Shot), QRect(10, 100, 400, 312));
    EXPECT_EQ(host.At(Ctl::PrevButton), QRect(10, 418, 40, 24));
    EXPECT_EQ(host.At(Ctl::NextButton), QRect(370, 418, 40, 24));
    EXPECT_EQ(host.At(Ctl::ShotLabel), QRect(58, 420, 304, 20));
    EXPECT_EQ(host.At(Ctl::FavButton), QRect(10, 445, 30, 26));
    EXPECT_EQ(host.At(Ctl::SimilarButton), QRect(44, 445, 30, 26));
    EXPECT_EQ(host.At(Ctl::TitleLabel), QRect(82, 447, 328, 24));
    // The versions line ends exactly at the box's bottom.
    EXPECT_EQ(host.At(Ctl::VerChips), QRect(10, 472, 400, 24));
}

// A symbol that needs more than the buttons' 30 pixels (a large text size) widens its button; the title
// starts after both. Back at a small size they are 30 wide again.
TEST_F(LayoutPictureTest, TheSymbolButtonsWidenForTheirSymbol)
{
    host[Ctl::FavButton].leastWidth = 36;
    layout.PlacePicture(10, 100, 400, 400);
    EXPECT_EQ(host.At(Ctl::FavButton), QRect(10, 445, 36, 26));
    EXPECT_EQ(host.At(Ctl::SimilarButton), QRect(50, 445, 30, 26));
    EXPECT_EQ(host.At(Ctl::TitleLabel).left(), 88);
    host[Ctl::FavButton].leastWidth = 20;
    layout.PlacePicture(10, 100, 400, 400);
    EXPECT_EQ(host.At(Ctl::FavButton).width(), 30);
}

// Tops are absolute, for a box that starts at 100. An arrowsTop of -1 means the arrows must not
// have been placed.
struct OrderCase {
    const char* edges;
    const char* order;
    const char* hidden;
    int arrowsTop, titleTop, shotTop, shotHeight;
};

TEST_F(LayoutPictureTest, SubPartsStackInTheirOrderAtTheirEdge)
{
    // With both rows at the top, the arrows row takes 100 to 128 and the title row 56 more, so the
    // picture starts at 184. The order "pt,pn" swaps them: the arrows row then starts at 156, its
    // buttons at 158. Hidden arrows free their 28 pixels, so the picture grows to 340 whichever
    // edge is stored for them.
    const OrderCase cases[] = {
        {"pn=t;pt=t", "", "", 102, 129, 184, 312},
        {"pn=t;pt=t", "pt,pn", "", 158, 101, 184, 312},
        {"pt=t", "", "", 474, 101, 156, 312},
        {"pn=t", "", "A", -1, 445, 100, 340},
        {"", "", "A", -1, 445, 100, 340},
    };
    for (const OrderCase& c : cases) {
        Setting("lay_blue", c.edges);
        Setting("lay_sub_1", c.order);
        Setting("lay2_hide", c.hidden);
        // Clears the place left by the previous case, or hidden arrows would still show their old
        // top.
        host[Ctl::PrevButton].rect = QRect(-1, -1, 40, 24);
        layout.PlacePicture(10, 100, 400, 400);
        const QString what = QString::fromUtf8(c.edges) + QLatin1Char('/') + QString::fromUtf8(c.order)
            + QLatin1Char('/') + QString::fromUtf8(c.hidden);
        EXPECT_EQ(host.At(Ctl::PrevButton).top(), c.arrowsTop) << what.toStdString();
        EXPECT_EQ(host.At(Ctl::FavButton).top(), c.titleTop) << what.toStdString();
        EXPECT_EQ(host.At(Ctl::Shot), QRect(10, c.shotTop, 400, c.shotHeight)) << what.toStdString();
    }
}

TEST_F(LayoutPictureTest, HiddenButtonsLetTheTitleSpanTheRow)
{
    Setting("lay2_hide", "S");
    host[Ctl::FavButton].rect = QRect(1, 2, 28, 26);
    layout.PlacePicture(10, 100, 400, 400);
    EXPECT_EQ(host.At(Ctl::TitleLabel), QRect(10, 447, 400, 24));
    EXPECT_EQ(host.At(Ctl::FavButton), QRect(1, 2, 28, 26));
}

TEST_F(LayoutPictureTest, VersionsChooserByVerWhere)
{
    Setting("ver_where", "menu");
    const QRect chips = host.At(Ctl::VerChips);
    layout.PlacePicture(0, 0, 500, 500);
    // The menu takes the box's width but no more than 360.
    EXPECT_EQ(host.At(Ctl::VersionMenu), QRect(0, 472, 360, 24));
    EXPECT_EQ(host.At(Ctl::VerChips), chips);
    layout.PlacePicture(0, 0, 300, 500);
    EXPECT_EQ(host.At(Ctl::VersionMenu).width(), 300);

    Setting("ver_where", "Start");
    const QRect menuBefore = host.At(Ctl::VersionMenu);
    layout.PlacePicture(0, 0, 300, 500);
    // One title line of 28: the picture grows by the versions line.
    EXPECT_EQ(host.At(Ctl::Shot), QRect(0, 0, 300, 440));
    EXPECT_EQ(host.At(Ctl::TitleLabel).top(), 475);
    // With the versions in the start area, PlacePicture moves neither chooser.
    EXPECT_EQ(host.At(Ctl::VersionMenu), menuBefore);
    EXPECT_EQ(host.At(Ctl::VerChips), chips);
}

TEST_F(LayoutPictureTest, HiddenPictureBoxPlacesOnlyItsTitleRow)
{
    Setting("lay2_hide", "1");
    host[Ctl::Shot].rect = QRect(5, 5, 50, 50);
    // 56 is the height of the title row with its versions line, so the box has no space for a
    // picture.
    layout.PlacePicture(10, 100, 400, 56);
    EXPECT_EQ(host.At(Ctl::Shot), QRect(5, 5, 50, 50));
    EXPECT_EQ(host.At(Ctl::FavButton).topLeft(), QPoint(10, 101));
    EXPECT_EQ(host.At(Ctl::VerChips), QRect(10, 128, 400, 24));
}

// The fixed 88 alone exceeds the 50 given. The picture still gets 20 and the rows keep their
// heights, so they run past the box's bottom at 150: arrows at 126, versions at 180.
TEST_F(LayoutPictureTest, LowBoxStillGivesThePictureTwentyPixels)
{
    layout.PlacePicture(10, 100, 400, 50);
    EXPECT_EQ(host.At(Ctl::Shot), QRect(10, 100, 400, 20));
    EXPECT_EQ(host.At(Ctl::PrevButton).top(), 126);
    EXPECT_EQ(host.At(Ctl::VerChips).top(), 180);
}

} // namespace
