// The start area: rows by page, versions place and action button place, the narrow Host
// arrangement, the font scale and the label column.

#include "LayoutFakeHost.h"

#include <QFontMetrics>

namespace {

// Each case sets settings, page, fonts or visibility on the fake host, calls PlaceStart with a
// left edge, a top and a width, then reads the rectangles back from the host. Expected numbers are
// written as offsets from that origin, so a changed row height shifts the expectation of each row
// below it.
class LayoutStartTest : public LayoutTest {
protected:
    struct Top {
        Ctl control;
        int top;
    };

    // Uses EXPECT rather than ASSERT, so one wrong row does not hide the others; a failure names
    // the arrangement and the control's enum number.
    void ExpectTops(std::initializer_list<Top> tops, const char* what)
    {
        for (const Top& top : tops)
            EXPECT_EQ(host.At(top.control).top(), top.top) << what << ", control " << int(top.control);
    }

    // Works on the same host the cases change, so a setting or font written after construction
    // still counts at the next PlaceStart.
    PanelLayout layout{host};
    // Left edge and top handed to PlaceStart. Neither is zero, so a rectangle that left out the
    // origin would fail.
    const int a = 20;
    const int t = 100;
};

TEST_F(LayoutStartTest, PlayPageRowsWithTheVersionsHereOrNot)
{
    // With this value the action button comes below the rows; without it the button stands at the
    // top, as ActionButtonAtTheTopByDefault shows.
    Setting("lay_blue", "pa=b");
    Setting("ver_where", "start");
    layout.PlaceStart(a, t, 364);
    ExpectTops({{Ctl::VersionLabel, t + 3}, {Ctl::VersionMenu, t}, {Ctl::StateLabel, t + 32},
                   {Ctl::StateMenu, t + 30}, {Ctl::ControllerLabel, t + 60}, {Ctl::ControllerMenu, t + 58},
                   {Ctl::ControllerMore, t + 57}, {Ctl::MapWarning, t + 83}, {Ctl::ActionButton, t + 111}},
        "start");
    // The field column starts at 80: a label column of 76 and a gap of 4. The menu takes the rest,
    // 364 - 80 = 284.
    EXPECT_EQ(host.At(Ctl::VersionMenu), QRect(a + 80, t, 284, 24));
    EXPECT_EQ(host.At(Ctl::VersionLabel), QRect(a, t + 3, 76, 20));

    Setting("ver_where", "chips");
    // A marker rectangle: its left, top and width must survive the second placing. The other rows
    // move up by the 30 pixels of the versions row.
    host[Ctl::VersionMenu].rect = QRect(1, 2, 3, 4);
    layout.PlaceStart(a, t, 364);
    ExpectTops({{Ctl::StateLabel, t + 2}, {Ctl::StateMenu, t}, {Ctl::ControllerLabel, t + 30},
                   {Ctl::ControllerMenu, t + 28}, {Ctl::ControllerMore, t + 27}, {Ctl::MapWarning, t + 53},
                   {Ctl::ActionButton, t + 81}},
        "chips");
    // Not here: only the height of the versions pair follows the font.
    EXPECT_EQ(host.At(Ctl::VersionMenu), QRect(1, 2, 3, 24));
}

TEST_F(LayoutStartTest, ActionButtonAtTheTopByDefault)
{
    layout.PlaceStart(a, t, 364);
    // The rows start 40 below the top: the button's 32 and a gap of 8.
    ExpectTops({{Ctl::ActionButton, t}, {Ctl::StateMenu, t + 40}, {Ctl::StateLabel, t + 42},
                   {Ctl::ControllerMenu, t + 68}, {Ctl::ControllerLabel, t + 70},
                   {Ctl::ControllerMore, t + 67}, {Ctl::MapWarning, t + 93}},
        "built-in");
    EXPECT_EQ(host.At(Ctl::ActionButton), QRect(a, t, 364, 32));
    EXPECT_EQ(host.At(Ctl::StopCanvas).height(), 32);
}

TEST_F(LayoutStartTest, HostPageWide)
{
    Setting("lay_blue", "pa=b");
    host.mode = Page::Host;
    layout.PlaceStart(a, t, 400);
    const int e = a + 400;
    // The slot row fills the 400 exactly: 80 to the field column, 200 for the slot menu, 6 gap, 52
    // label, 4 gap, 58 players menu. The server row does too: 80 + 222 + 6 + 92.
    EXPECT_EQ(host.At(Ctl::SlotMenu), QRect(a + 80, t + 72, 200, 24));
    EXPECT_EQ(host.At(Ctl::PlayersMenu), QRect(e - 58, t + 72, 58, 24));
    EXPECT_EQ(host.At(Ctl::PlayersLabel), QRect(e - 114, t + 74, 52, 20));
    EXPECT_EQ(host[Ctl::PlayersLabel].alignment, Qt::AlignRight);
    EXPECT_EQ(host.At(Ctl::HostServerLabel), QRect(a, t + 102, 76, 20));
    EXPECT_EQ(host.At(Ctl::HostServerMenu), QRect(a + 80, t + 100, 222, 24));
    EXPECT_EQ(host.At(Ctl::HostVisPop), QRect(e - 92, t + 100, 92, 24));
    EXPECT_EQ(host.At(Ctl::StreamCheck), QRect(a, t + 129, 230, 20));
    EXPECT_EQ(host.At(Ctl::TwitchButton), QRect(e - 164, t + 126, 164, 24));
    EXPECT_EQ(host.At(Ctl::ActionButton), QRect(a, t + 160, 400, 32));
}

// Where the server menu's least width leaves the visibility menu too little room, the visibility menu
// starts after the server menu rather than over it.
TEST_F(LayoutStartTest, HostPageVisibilityMenuNeverOverTheServerMenu)
{
    Setting("lay_blue", "pa=b");
    host.mode = Page::Host;
    for (const int width : {400, 250, 200, 150}) {
        SCOPED_TRACE(width);
        layout.PlaceStart(a, t, width);
        const QRect server = host.At(Ctl::HostServerMenu);
        const QRect visibility = host.At(Ctl::HostVisPop);
        EXPECT_GE(server.width(), 70);
        EXPECT_EQ(visibility.width(), 92);
        // QRect::right() is the last pixel inside, left + width - 1, so adding 7 asks for a gap of
        // 6. At width 150 the visibility menu therefore runs past the given width instead of
        // covering the server menu.
        EXPECT_GE(visibility.left(), server.right() + 7);
    }
}

TEST_F(LayoutStartTest, HostPageNarrow)
{
    Setting("lay_blue", "pa=b");
    host.mode = Page::Host;
    layout.PlaceStart(a, t, 370);
    EXPECT_EQ(host.At(Ctl::SlotMenu), QRect(a + 80, t + 72, 290, 24));
    // The players pair gets a row of its own here, and so does the Twitch button. Each adds 28,
    // which puts the action button at 216 instead of the wide page's 160.
    EXPECT_EQ(host.At(Ctl::PlayersMenu), QRect(a + 80, t + 100, 58, 24));
    EXPECT_EQ(host.At(Ctl::PlayersLabel), QRect(a, t + 102, 76, 20));
    EXPECT_EQ(host[Ctl::PlayersLabel].alignment, Qt::AlignLeft);
    EXPECT_EQ(host.At(Ctl::HostServerMenu).top(), t + 128);
    EXPECT_EQ(host.At(Ctl::StreamCheck), QRect(a, t + 157, 370, 20));
    EXPECT_EQ(host.At(Ctl::TwitchButton), QRect(a + 80, t + 182, 290, 24));
    EXPECT_EQ(host.At(Ctl::ActionButton).top(), t + 216);
}

TEST_F(LayoutStartTest, JoinPageSlotTakesTheFieldColumn)
{
    Setting("lay_blue", "pa=b");
    host.mode = Page::Join;
    layout.PlaceStart(a, t, 370);
    EXPECT_EQ(host.At(Ctl::SlotMenu), QRect(a + 80, t + 72, 290, 24));
    EXPECT_EQ(host.At(Ctl::ControllerMenu).width(), 290);
    EXPECT_EQ(host.At(Ctl::ActionButton).top(), t + 160);
}

TEST_F(LayoutStartTest, FontScaleScalesTopsAndHeights)
{
    Setting("lay_blue", "pa=b");
    Setting("ver_where", "start");
    host.optScale = 1.5;
    layout.PlaceStart(a, t, 364);
    EXPECT_EQ(host.At(Ctl::StateLabel).height(), 30);
    // The scale acts on offsets and heights only: 30 becomes 45 and 24 becomes 36, while the left
    // edge and width stay, since the label column follows the labels' fonts.
    EXPECT_EQ(host.At(Ctl::StateMenu), QRect(a + 80, t + 45, 284, 36));
    EXPECT_EQ(host.At(Ctl::ControllerMenu).top(), t + 87);
    EXPECT_EQ(host.At(Ctl::ControllerMore).height(), 39);
    EXPECT_EQ(host.At(Ctl::MapWarning).height(), 24);
    // The unscaled offset is 111; 111 * 1.5 = 166.5 rounds up to 167.
    EXPECT_EQ(host.At(Ctl::ActionButton), QRect(a, t + 167, 364, 48));
    EXPECT_EQ(host.At(Ctl::StopCanvas).height(), 48);
}

TEST_F(LayoutStartTest, PlayControllerLeavesRoomForMoreOptions)
{
    host[Ctl::ControllerMore].font = PinnedTestFont(7);
    layout.PlaceStart(a, t, 364);
    const QRect state = host.At(Ctl::StateMenu);
    const QRect controller = host.At(Ctl::ControllerMenu);
    const QRect more = host.At(Ctl::ControllerMore);
    // The 96 are the button's least width of 90 and a gap of 6.
    EXPECT_EQ(controller.width(), state.width() - 96);
    EXPECT_EQ(more, QRect(a + 364 - 90, t + 67, 90, 26));
    EXPECT_EQ(controller.left() + controller.width() + 6, more.left());
}

// In a larger font "More options" takes the room both its captions need from the controller menu.
TEST_F(LayoutStartTest, MoreOptionsWidensForItsCaptionsInALargeFont)
{
    const QFont font = PinnedTestFont(14);
    host[Ctl::ControllerMore].font = font;
    layout.PlaceStart(a, t, 364);
    const QRect more = host.At(Ctl::ControllerMore);
    const QRect menu = host.At(Ctl::ControllerMenu);
    const QFontMetrics metrics(font);
    for (const char* caption : {"More options", "Less options"})
        EXPECT_GE(more.width(), metrics.horizontalAdvance(QString::fromLatin1(caption)) + 16) << caption;
    EXPECT_GT(more.width(), 90);
    // The button grows leftwards: its right edge stays on the area's last pixel, and the
    // controller menu gives up the width.
    EXPECT_EQ(more.right(), a + 364 - 1);
    EXPECT_EQ(menu.left() + menu.width() + 6, more.left());
}

TEST_F(LayoutStartTest, BackButtonSharesTheActionRowWhileShown)
{
    host[Ctl::LobbyBackButton].exists = true;
    host[Ctl::LobbyBackButton].visible = true;
    layout.PlaceStart(a, t, 364);
    EXPECT_EQ(host.At(Ctl::LobbyBackButton), QRect(a + 364 - 120, t, 120, 32));
    EXPECT_EQ(host.At(Ctl::ActionButton), QRect(a, t, 364 - 126, 32));

    // The control still exists but is hidden, and that alone gives the action button the full row
    // again.
    host[Ctl::LobbyBackButton].visible = false;
    layout.PlaceStart(a, t, 364);
    EXPECT_EQ(host.At(Ctl::ActionButton), QRect(a, t, 364, 32));
}

TEST_F(LayoutStartTest, ServerChooserNeverNarrowerThanSeventy)
{
    host.mode = Page::Host;
    // What is left for the menu would be 200 - 80 - 6 - 92 = 22, so the least width applies.
    layout.PlaceStart(a, t, 200);
    EXPECT_EQ(host.At(Ctl::HostServerMenu).width(), 70);
}

TEST_F(LayoutStartTest, LabelColumnFollowsTheLabelsFonts)
{
    // DejaVu Sans 9 pt: "Start from" is the widest label at 61 pixels, under the least column.
    EXPECT_EQ(layout.ActionLabelWidth(), 76);

    // Short texts keep these labels from deciding the width, leaving the controller label as the
    // widest.
    for (const Ctl label : {Ctl::StateLabel, Ctl::SlotLabel, Ctl::HostServerLabel, Ctl::VersionLabel})
        host[label].text = QStringLiteral("A");
    host[Ctl::ControllerLabel].text = QStringLiteral("Mouse");
    host[Ctl::ControllerLabel].font = PinnedTestFont(14);
    // "Controller" in 14 pt is 93.3 pixels, although the label says "Mouse".
    EXPECT_EQ(layout.ActionLabelWidth(), 102);
    host[Ctl::ControllerLabel].font = PinnedTestFont(12);
    host[Ctl::ControllerLabel].font.setBold(true);
    // Smaller than the 102 before: the column is measured anew at each call and can shrink again.
    EXPECT_EQ(layout.ActionLabelWidth(), 99);

    host[Ctl::StateLabel].text = QStringLiteral("Start from a saved state of this game");
    // The column stops growing at 160, however long the text.
    EXPECT_EQ(layout.ActionLabelWidth(), 160);

    for (const Ctl label :
        {Ctl::StateLabel, Ctl::ControllerLabel, Ctl::SlotLabel, Ctl::HostServerLabel, Ctl::VersionLabel})
        host[label].exists = false;
    // Labels that do not exist are not measured, although the long text and the bold font are
    // still set.
    EXPECT_EQ(layout.ActionLabelWidth(), 76);
}

TEST_F(LayoutStartTest, WideLabelsMoveTheFieldColumn)
{
    host[Ctl::StateLabel].text = QStringLiteral("Start from a saved state of this game");
    layout.PlaceStart(a, t, 364);
    EXPECT_EQ(host.At(Ctl::StateLabel).width(), 160);
    // The column of 160 and the gap of 4 move the menu to 164, leaving 364 - 164 = 200.
    EXPECT_EQ(host.At(Ctl::StateMenu), QRect(a + 164, t + 40, 200, 24));
}

} // namespace
