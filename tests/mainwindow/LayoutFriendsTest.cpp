// The Friends page boxes and their sub-parts, alone and composed through the Friends page's layout.

#include "LayoutFakeHost.h"

namespace {

class LayoutFriendsTest : public LayoutTest {
protected:
    // Runs after `layout` has been built on the host, and switches on the Friends controls, which
    // the fake starts without.
    void SetUp() override { host.BuildFriends(); }

    PanelLayout layout{host};
    // The same left and top as the page area in the last test. Expected values are written as
    // offsets from them, so each reads as a place inside the box.
    const int a = 16;
    const int t = 52;
};

TEST_F(LayoutFriendsTest, FriendsListWithAddRowAboveAndButtonsBelow)
{
    layout.PlaceFrBox(QStringLiteral("L"), a, t, 300, 500);
    EXPECT_EQ(host.At(Ctl::FrTitle), QRect(a, t, 300, 22));
    EXPECT_EQ(host.At(Ctl::FrMe), QRect(a, t + 22, 300, 18));
    // The entry gets 300 - 64 - 6 = 230 pixels beside the button, and sits one pixel lower because
    // it is 26 high against the button's 28.
    EXPECT_EQ(host.At(Ctl::FrAddBox), QRect(a, t + 47, 230, 26));
    EXPECT_EQ(host.At(Ctl::FrAddB), QRect(a + 236, t + 46, 64, 28));
    // The add row ends at 46 + 28, and 6 pixels of gap give 80. The button row takes 28 + 8 = 36
    // at the bottom, leaving 500 - 80 - 36 = 384.
    EXPECT_EQ(host.At(Ctl::FrList), QRect(a, t + 80, 300, 384));
    const int row = t + 500 - 28;
    EXPECT_EQ(host.At(Ctl::FrJoinB), QRect(a, row, 70, 28));
    EXPECT_EQ(host.At(Ctl::FrInviteB), QRect(a + 76, row, 70, 28));
    EXPECT_EQ(host.At(Ctl::FrUnfriendB), QRect(a + 152, row, 70, 28));
    // Three gaps of 6 leave 282 pixels for four buttons. That is 70.5 each, cut to 70, so the row
    // ends two pixels short of the edge.
    EXPECT_EQ(host.At(Ctl::FrBlockB), QRect(a + 228, row, 70, 28));
}

TEST_F(LayoutFriendsTest, FriendsListStripsFollowTheirOrderAndEdges)
{
    // The first setting moves the button row to the top, the second puts it before the add row.
    Setting("lay_blue", "xl=t");
    Setting("lay_sub_L", "xl,xa");
    layout.PlaceFrBox(QStringLiteral("L"), a, t, 300, 500);
    EXPECT_EQ(host.At(Ctl::FrJoinB).top(), t + 46);
    EXPECT_EQ(host.At(Ctl::FrAddB).top(), t + 82);
    // 46 + 36 for the buttons + 34 for the add row = 116. The strips take the same room as before,
    // so the list is again 384 high.
    EXPECT_EQ(host.At(Ctl::FrList), QRect(a, t + 116, 300, 384));
}

TEST_F(LayoutFriendsTest, ChatButtonsEndAtTheRightEdge)
{
    layout.PlaceFrBox(QStringLiteral("C"), a, t, 400, 500);
    const int e = a + 400;
    const int row = t + 500 - 28;
    // The first button is wider; the others share what is left: (400 - 130 - 3 * 6) / 3 = 84,
    // which fills the row exactly.
    EXPECT_EQ(host.At(Ctl::FrChatAddB), QRect(a, row, 130, 28));
    EXPECT_EQ(host.At(Ctl::FrChatMuteB), QRect(a + 136, row, 84, 28));
    EXPECT_EQ(host.At(Ctl::FrChatBlockB), QRect(a + 226, row, 84, 28));
    EXPECT_EQ(host.At(Ctl::FrChatReportB), QRect(a + 316, row, 84, 28));
    EXPECT_EQ(host.At(Ctl::FrChatReportB).right() + 1, e);
    // The typing row stands above the buttons, the list above both.
    const int typing = t + 500 - 36 - 44;
    EXPECT_EQ(host.At(Ctl::FrChatBox), QRect(a, typing, 314, 44));
    // The hint has the entry's room of two lines.
    EXPECT_EQ(host.At(Ctl::FrChatHint), QRect(a + 6, typing + 3, 300, 38));
    EXPECT_EQ(host.At(Ctl::FrChatSend), QRect(e - 80, typing, 80, 28));
    // The title takes 26 pixels, and the rows below take 36 + 52 = 88, gaps included.
    EXPECT_EQ(host.At(Ctl::FrChatList), QRect(a, t + 26, 400, 500 - 26 - 88));
}

TEST_F(LayoutFriendsTest, ChatStripsAtTheTop)
{
    // One setting moves both rows, and the typing row now comes first: 26 + 52 = 78 for the
    // buttons, then 78 + 36 = 114 for the list.
    Setting("lay_blue", "xc=t");
    layout.PlaceFrBox(QStringLiteral("C"), a, t, 400, 500);
    EXPECT_EQ(host.At(Ctl::FrChatBox).top(), t + 26);
    EXPECT_EQ(host.At(Ctl::FrChatAddB).top(), t + 78);
    EXPECT_EQ(host.At(Ctl::FrChatList), QRect(a, t + 114, 400, 386));
}

TEST_F(LayoutFriendsTest, RequestsAndAvailablePlayersShareTheBox)
{
    layout.PlaceFrBox(QStringLiteral("I"), a, t, 400, 400);
    // Title, buttons and gaps take 26 + 6 + 28 + 6 = 66. The other 334 pixels are split into 151
    // for the requests and 183 for the available players.
    EXPECT_EQ(host.At(Ctl::FrReqList), QRect(a, t + 26, 400, 151));
    EXPECT_EQ(host.At(Ctl::FrAcceptB), QRect(a, t + 183, 129, 28));
    EXPECT_EQ(host.At(Ctl::FrDeclineB), QRect(a + 135, t + 183, 129, 28));
    EXPECT_EQ(host.At(Ctl::FrReqBlockB), QRect(a + 270, t + 183, 129, 28));
    EXPECT_EQ(host.At(Ctl::FrAvailList), QRect(a, t + 217, 400, 183));

    // Only the upper half changes: the buttons go above the request list, which keeps its height,
    // so the available list stays where it was.
    Setting("lay_blue", "xi=t");
    layout.PlaceFrBox(QStringLiteral("I"), a, t, 400, 400);
    EXPECT_EQ(host.At(Ctl::FrAcceptB).top(), t + 26);
    EXPECT_EQ(host.At(Ctl::FrReqList), QRect(a, t + 60, 400, 151));
    EXPECT_EQ(host.At(Ctl::FrAvailList), QRect(a, t + 217, 400, 183));

    // 150 - 66 leaves 84 pixels. The earlier split would give the requests about 38, but they keep
    // 40 and the other list gets 44.
    layout.PlaceFrBox(QStringLiteral("I"), a, t, 400, 150);
    EXPECT_EQ(host.At(Ctl::FrReqList).height(), 40);
    EXPECT_EQ(host.At(Ctl::FrAvailList).height(), 44);

    // Three rows of 50 and a header row: the available list keeps at least 204 + 24 pixels.
    host[Ctl::FrAvailList].rowHeight = 50;
    host[Ctl::FrAvailList].header = true;
    layout.PlaceFrBox(QStringLiteral("I"), a, t, 400, 400);
    // The available list's 228 pixels come first, and the requests get the remaining 106.
    EXPECT_EQ(host.At(Ctl::FrReqList).height(), 400 - 66 - 228);
}

TEST_F(LayoutFriendsTest, StatusBoxAtFixedOffsets)
{
    layout.PlaceFrBox(QStringLiteral("r"), a, t, 320, 170);
    EXPECT_EQ(host.At(Ctl::FrStatusTitle), QRect(a, t, 320, 22));
    EXPECT_EQ(host.At(Ctl::FrVisLabel), QRect(a, t + 30, 130, 22));
    // Ends at the box's right edge: 134 + 186 = 320.
    EXPECT_EQ(host.At(Ctl::FrVisPop), QRect(a + 134, t + 28, 186, 24));
    EXPECT_EQ(host.At(Ctl::FrShowGame), QRect(a, t + 60, 320, 22));
    EXPECT_EQ(host.At(Ctl::FrAllowInv), QRect(a, t + 86, 320, 22));
    EXPECT_EQ(host.At(Ctl::FrAvailCheck), QRect(a, t + 116, 320, 22));
    EXPECT_EQ(host.At(Ctl::FrAvailPop), QRect(a + 22, t + 140, 298, 24));
}

TEST_F(LayoutFriendsTest, BlockedBoxAndTheTenPixelFloor)
{
    layout.PlaceFrBox(QStringLiteral("B"), a, t, 320, 200);
    EXPECT_EQ(host.At(Ctl::FrBlockList), QRect(a, t + 26, 320, 140));
    EXPECT_EQ(host.At(Ctl::FrUnblockB), QRect(a, t + 172, 110, 28));

    Setting("lay_blue", "xb=t");
    layout.PlaceFrBox(QStringLiteral("B"), a, t, 320, 60);
    // The button and its gap end at 60, which is the whole box, so the list keeps its least height
    // of 10 and runs past the bottom.
    EXPECT_EQ(host.At(Ctl::FrBlockList), QRect(a, t + 60, 320, 10));
    EXPECT_EQ(host.At(Ctl::FrUnblockB), QRect(a, t + 26, 110, 28));

    layout.PlaceFrBox(QStringLiteral("L"), a, t, 20, 40);
    // Three gaps of 6 leave 2 pixels for four buttons, so the least width applies.
    EXPECT_EQ(host.At(Ctl::FrJoinB).width(), 10);
    // 40 - 80 - 36 is below zero, yet this list stays 40 high, not 10.
    EXPECT_EQ(host.At(Ctl::FrList).height(), 40);
}

TEST_F(LayoutFriendsTest, OtherIdsPlaceNothing)
{
    // Still the empty starting rectangle, so placing the title at 16, 52 would show as a change.
    const QRect before = host.At(Ctl::FrTitle);
    for (const char* id : {"F", "G", "1", "X"})
        layout.PlaceFrBox(QString::fromUtf8(id), a, t, 300, 300);
    EXPECT_EQ(host.At(Ctl::FrTitle), before);
}

TEST_F(LayoutFriendsTest, HiddenBoxesLeaveTheFriendsColumns)
{
    // The Friends page's own layout composes area "f" in the window less its margins.
    host.layoutFriends = [this] { layout.LayPage(QStringLiteral("f"), 16, 52, 1384, 864); };
    Setting("lay2_hide", "I,B");
    const QRect requestsBefore = host.At(Ctl::FrReqList);
    // Goes through the host, whose function above runs LayPage. The columns and heights read below
    // are results of that pass.
    host.LayoutFriends();
    EXPECT_EQ(layout.LayGeo().Value(QStringLiteral("f:cols")).toString(), QStringLiteral("L|R|C"));
    EXPECT_EQ(host.At(Ctl::FrReqList), requestsBefore);
    // "R" is alone in its column and keeps its 170 pixels.
    EXPECT_EQ(host.At(Ctl::FrStatusTitle), QRect(390, 52, 320, 22));
    EXPECT_EQ(layout.Geo(QStringLiteral("bhR")), 170);
    // The middle column ends at 390 + 320 = 710. After a gap of 14 the chat starts at 724 and
    // takes the 660 pixels up to 1384.
    EXPECT_EQ(host.At(Ctl::FrChatTitle), QRect(724, 52, 660, 22));
}

} // namespace
