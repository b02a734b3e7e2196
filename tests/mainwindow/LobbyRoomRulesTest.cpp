// The lobby room's and the local players setup's plain rules: rectangles, column widths and their
// saved shares, the header's grab zone and drag, the buttons by role and row, and the player slots'
// ports, counts, device lists, choices and start lines.

#include "mainwindow/lobbyroom/LocalPlayers.h"
#include "mainwindow/lobbyroom/RoomButtons.h"
#include "mainwindow/lobbyroom/RoomGeometry.h"
#include "support/Printers.h"

#include <QFont>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Pins down the plain functions behind the lobby room and the local players setup by comparing
// exact rectangles, lists and strings for fixed inputs. Many tests walk a table of cases and
// stream the input after the expectation, so a failure names its row. The layout tests come first,
// then column sizing and dragging, then button states, then the player slots. Facts builds the
// game description the slot tests share; the slot order it leads to decides which port each device
// lands on in the start lines. Tests share no state, except that one changes the process-wide
// default locale and puts it back.
struct RoomCase {
    QRect list;
    int buttonH;
    QRect listBox, head, reserve, chat, chatField, send, go;
};

// The vertical positions form a chain. For a list area at 160 with height 520, the list box starts
// at 226 and ends at 470, the button row follows 6 pixels lower at 476, and the chat 8 below that
// row at 510. The chat field is tied to the bottom instead: 654 + 26 = 680 = 160 + 520. The chat
// box takes what remains between the two, less an 8 pixel gap.
TEST(LobbyRoomRules, RoomRectanglesFollowTheOpenGamesList)
{
    // The keep-free button's width follows the list width between its limits: 700 gives 120, 780
    // gives 158 and 900 gives 190. In the short box the field is still measured from the bottom
    // edge, 400 - 26 = 374, and a 32 pixel send button starts 3 pixels above it to stay centred.
    const RoomCase cases[] = {
        // 700 wide: the keep-free button at its narrowest; room enough for the chat.
        {{292, 160, 700, 520}, 26, {292, 226, 700, 244}, {292, 202, 700, 24}, {624, 476, 120, 26},
            {292, 510, 700, 136}, {292, 654, 610, 26}, {908, 653, 84, 28}, {892, 161, 90, 26}},
        // Wider lists widen it up to 190.
        {{0, 100, 780, 600}, 26, {0, 166, 780, 244}, {0, 142, 780, 24}, {332, 416, 158, 26},
            {0, 450, 780, 216}, {0, 674, 690, 26}, {696, 673, 84, 28}, {680, 101, 90, 26}},
        {{0, 100, 900, 600}, 26, {0, 166, 900, 244}, {0, 142, 900, 24}, {332, 416, 190, 26},
            {0, 450, 900, 216}, {0, 674, 810, 26}, {816, 673, 84, 28}, {800, 101, 90, 26}},
        // A short box keeps 60 pixels of chat; taller buttons push the rows down and the send button
        // stays centred on the field.
        {{10, 100, 600, 300}, 32, {10, 172, 600, 244}, {10, 148, 600, 24}, {342, 422, 120, 32},
            {10, 462, 600, 60}, {10, 374, 510, 26}, {526, 371, 84, 32}, {510, 107, 90, 32}},
        // A button height below 26 counts as 26.
        {{292, 160, 700, 520}, 20, {292, 226, 700, 244}, {292, 202, 700, 24}, {624, 476, 120, 26},
            {292, 510, 700, 136}, {292, 654, 610, 26}, {908, 653, 84, 28}, {892, 161, 90, 26}},
    };
    for (const RoomCase& c : cases) {
        const RoomRects r = RoomGeometry::Room(c.list, c.buttonH);
        EXPECT_EQ(r.list, c.listBox) << c.list.width();
        EXPECT_EQ(r.head, c.head) << c.list.width();
        EXPECT_EQ(r.reserve, c.reserve) << c.list.width();
        EXPECT_EQ(r.chat, c.chat) << c.list.width();
        EXPECT_EQ(r.chatField, c.chatField) << c.list.width();
        EXPECT_EQ(r.send, c.send) << c.list.width();
        EXPECT_EQ(r.go, c.go) << c.list.width();
        // The background reaches beyond the list area: 16 pixels to the left, 4 to the right, 60
        // above and 4 below. Hence 20 more in width and 64 more in height.
        EXPECT_EQ(
            r.bg, QRect(c.list.left() - 16, c.list.top() - 60, c.list.width() + 20, c.list.height() + 64));
        // QRect::right() is left + width - 1, so one is added to get the true edge before checking
        // the 6 pixel gap between the two buttons.
        EXPECT_EQ(r.cancel.right() + 1, r.go.left() - 6);
    }
}

// The light has a least size of 190 by 15 and grows to the left and downwards, with its right edge
// fixed at 992. The banner starts where the light ends and keeps its bottom at 194, so each extra
// pixel of light height costs the banner one.
TEST(LobbyRoomRules, TheServerLightGrowsToItsTextAndTheBannerUnderItMakesRoom)
{
    const QRect list(292, 160, 700, 520);
    // An empty size and one below the minimum must both give the built-in light. For 214 by 18 the
    // left edge is 992 - 214 = 778, and the banner shrinks from 40 to 37 pixels.
    const struct {
        QSize light;
        QRect health;
        QRect banner;
    } cases[] = {
        {{}, {802, 139, 190, 15}, {292, 154, 700, 40}},
        {{150, 12}, {802, 139, 190, 15}, {292, 154, 700, 40}},
        {{214, 18}, {778, 139, 214, 18}, {292, 157, 700, 37}},
    };
    for (const auto& c : cases) {
        const RoomRects r = RoomGeometry::Room(list, 26, c.light);
        EXPECT_EQ(r.health, c.health) << c.light.width();
        EXPECT_EQ(r.banner, c.banner) << c.light.width();
        EXPECT_FALSE(r.health.intersects(r.banner)) << c.light.width();
        EXPECT_FALSE(r.health.intersects(r.leave)) << c.light.width();
        EXPECT_TRUE(r.banner.contains(r.go)) << c.light.width();
    }
}

TEST(LobbyRoomRules, AKeepFreeButtonWideForItsCaptionSendsTheHostsButtonsToARowOfTheirOwn)
{
    // 700 wide: the caption's 160 pixels leave no room for Make host beside it.
    const RoomRects narrow = RoomGeometry::Room({292, 160, 700, 520}, 26, RoomGeometry::kLight, 160);
    // At 160 pixels the button ends at 784, past the 710 where Make host starts, so the two can't
    // share a row. The second row begins at 476 + 26 + 6 = 508, and the chat moves from 510 to 542
    // and loses the same 32 pixels of height.
    EXPECT_EQ(narrow.reserve, QRect(624, 476, 160, 26));
    EXPECT_EQ(narrow.makeHost, QRect(710, 508, 90, 26));
    EXPECT_EQ(narrow.kick, QRect(806, 508, 90, 26));
    EXPECT_EQ(narrow.block, QRect(902, 508, 90, 26));
    EXPECT_EQ(narrow.chat, QRect(292, 542, 700, 104));
    // The buttons left on the first row must not touch the host's buttons that moved; an overlap
    // would let one button cover another's clicks.
    for (QRect seat : {narrow.addLocal, narrow.removeLocal, narrow.less, narrow.more, narrow.reserve})
        EXPECT_FALSE(seat.intersects(narrow.makeHost) || seat.intersects(narrow.kick)) << seat.left();
    // 900 wide: everything stays on one row, the keep-free button at its widest.
    const RoomRects wide = RoomGeometry::Room({0, 100, 900, 600}, 26, RoomGeometry::kLight, 160);
    // Here the button ends at 522, well short of Make host at 618, so the chat keeps the place and
    // height it has without a caption width.
    EXPECT_EQ(wide.reserve, QRect(332, 416, 190, 26));
    EXPECT_EQ(wide.makeHost, QRect(618, 416, 90, 26));
    EXPECT_EQ(wide.chat, QRect(0, 450, 900, 216));
}

// The last argument holds the measured heights of the title, the information line and the banner
// text, then the height the chat asks for. Zero asks for nothing beyond the built-in size.
TEST(LobbyRoomRules, TallerTextsPushTheRoomDownAndTheListGivesRowsToTheChat)
{
    const QRect list(292, 160, 700, 520);
    // A title and an information line of two lines and a banner of two: what lies under each moves down.
    const RoomRects tall = RoomGeometry::Room(list, 26, RoomGeometry::kLight, 0, {50, 36, 40, 0});
    // The title ends at 154, so the information line starts at 155 and ends at 191, and the banner
    // starts at 198. Its 48 pixels are the 40 of text plus 8, and the button inside is centred:
    // 198 + (48 - 26) / 2 = 209.
    EXPECT_EQ(tall.title, QRect(292, 104, 314, 50));
    EXPECT_EQ(tall.info, QRect(292, 155, 314, 36));
    EXPECT_EQ(tall.banner, QRect(292, 198, 700, 48));
    EXPECT_EQ(tall.go, QRect(892, 209, 90, 26));
    EXPECT_EQ(tall.head, QRect(292, 254, 700, 24));
    EXPECT_EQ(tall.list, QRect(292, 278, 700, 244));
    EXPECT_FALSE(tall.info.intersects(tall.banner) || tall.title.intersects(tall.invite));
    // The chat asking for 200 pixels takes them from the list; asking for more leaves the list four rows.
    const RoomRects chatty = RoomGeometry::Room(list, 26, RoomGeometry::kLight, 0, {50, 36, 40, 200});
    // With the full 244 pixel list the chat would get only 84 here. Asking for 200 is 116 more, so
    // the list drops to 244 - 116 = 128 while the chat's bottom edge stays at 646.
    EXPECT_EQ(chatty.list, QRect(292, 278, 700, 128));
    EXPECT_EQ(chatty.chat, QRect(292, 446, 700, 200));
    const RoomRects greedy = RoomGeometry::Room(list, 26, RoomGeometry::kLight, 0, {0, 0, 0, 900});
    // The list's least height wins over any request from the chat, otherwise a long chat could
    // squeeze the players out of view.
    EXPECT_EQ(greedy.list.height(), RoomGeometry::kListLeast);
    // Short texts keep the built-in bands.
    EXPECT_EQ(RoomGeometry::Room(list, 26, RoomGeometry::kLight, 0, {20, 12, 20, 0}).list,
        RoomGeometry::Room(list, 26).list);
}

// The help text starts 24 pixels above the given place and is at least 36 tall, so a 20 pixel text
// still gets 36. The list follows 6 pixels under it: 176 + 54 + 6 = 236.
TEST(LobbyRoomRules, TheSetupsListSitsUnderItsHelpTextWhateverItsHeight)
{
    const QRect place(100, 200, 640, 400);
    EXPECT_EQ(RoomGeometry::Local(place, 4, 20).info, QRect(100, 176, 640, 36));
    const LocalRects tall = RoomGeometry::Local(place, 4, 54);
    EXPECT_EQ(tall.info, QRect(100, 176, 640, 54));
    EXPECT_EQ(tall.list, QRect(100, 236, 640, 122));
    EXPECT_EQ(tall.set.top(), 236 + 122 + 8);
}

TEST(LobbyRoomRules, SetupListHoldsAtLeastFourRowsAndTheButtonsSitUnderIt)
{
    const QRect place(100, 200, 640, 400);
    // Each row adds 24 pixels to a fixed 26, so four rows take 4 * 24 + 26 = 122 and eight take
    // 218. One row gives the same 122 as four, which keeps the buttons from jumping while few
    // slots are in use.
    for (const auto& [rows, height] : {std::pair{1, 122}, {4, 122}, {5, 146}, {8, 218}}) {
        const LocalRects r = RoomGeometry::Local(place, rows);
        EXPECT_EQ(r.list, QRect(100, 218, 640, height)) << rows;
        EXPECT_EQ(r.set.top(), 218 + height + 8) << rows;
        EXPECT_EQ(r.more, QRect(440, 218 + height + 8, 32, 26)) << rows;
    }
    EXPECT_EQ(RoomGeometry::Local(place, 2).back, QRect(580, 144, 160, 26));
}

// Fit shares out the list width less 18 pixels, so 618 leaves 600 and a share of 0.15 becomes 90.
// Saved text comes from outside the program's control, so the wrong number of entries falls back
// to the built-in shares, and zeros or words end up as equal columns.
TEST(LobbyRoomRules, ColumnsFillTheListFromBuiltInSavedAndMalformedShares)
{
    const QList<double> even{0.2, 0.2, 0.2, 0.2, 0.2};
    struct Case {
        QString saved;
        int width;
        // Rounding must not change the total. At 321 there are 303 pixels and 60.6 rounds to 61
        // five times, two too many, so the first two columns get 60. At 320 there are 302, and the
        // last column takes the two left over. Shares need not add up to one: 1,1,1,1,3 splits 700
        // into sevenths.
        QList<int> widths;
    } const cases[] = {
        {{}, 618, {90, 180, 126, 114, 90}},
        {{}, 100, {24, 24, 24, 24, 24}},
        {QStringLiteral("0.2,0.2,0.2,0.2,0.2"), 321, {60, 60, 61, 61, 61}},
        {QStringLiteral("0.2,0.2,0.2,0.2,0.2"), 320, {60, 60, 60, 60, 62}},
        {QStringLiteral("0.15,0.30,0.21,0.19"), 618, {90, 180, 126, 114, 90}},
        {QStringLiteral("0.1,0.1,0.1,0.1,0.1,0.5"), 618, {90, 180, 126, 114, 90}},
        {QStringLiteral("0,0,0,0,0"), 618, {120, 120, 120, 120, 120}},
        {QStringLiteral("a,b,c,d,e"), 618, {120, 120, 120, 120, 120}},
        {QStringLiteral("1,1,1,1,3"), 718, {100, 100, 100, 100, 300}},
        {QStringLiteral("0.1500,0.3933,0.1167,0.1900,0.1500"), 618, {90, 236, 70, 114, 90}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoomColumns::Fit(RoomColumns::Shares(c.saved), c.width, 70), c.widths)
            << c.saved.toStdString() << " at " << c.width;
    }
    // A text without commas must still yield five shares, as there are five columns to size.
    EXPECT_EQ(RoomColumns::Shares(QStringLiteral("1;1;1;1;1")).size(), 5);
    // 24 pixels is the floor for a column even if the list is narrower than the 18 pixels set
    // aside, so no width turns zero or negative.
    EXPECT_EQ(RoomColumns::Fit(even, 10, 70), (QList<int>{24, 24, 24, 24, 24}));
}

// Borders lie at the running sums 90, 270, 396 and 510. The far end at 600 is no border, because
// no column to its right could take up the change.
TEST(LobbyRoomRules, BorderGrabZoneIsFourPixelsEachSideAndTheLeftBorderWins)
{
    const QList<int> widths{90, 180, 126, 114, 90};
    for (const auto& [x, border] : {std::pair{86, 0}, {94, 0}, {95, -1}, {266, 1}, {274, 1}, {275, -1},
             {396, 2}, {510, 3}, {600, -1}, {0, -1}}) {
        EXPECT_EQ(RoomColumns::Edge(widths, x), border) << x;
    }
    // The borders at 4 and 8 are both within four pixels of 6, so the lower index has to win for
    // the result to be definite.
    EXPECT_EQ(RoomColumns::Edge({4, 4, 60, 60, 60}, 6), 0);
}

// Drag takes the border's index, the widths of its two columns when the drag began, the x where it
// began, the current x and the column minimum. Working from the starting widths keeps small steps
// from adding up to a drift.
TEST(LobbyRoomRules, DragKeepsThePairsSumWithinLimitsAndSavesWithAPointInAnyLocale)
{
    const QList<int> widths{90, 180, 126, 114, 90};
    // The pair holds 180 + 126 = 306 pixels. Moving 200 to the right would give 380, so the left
    // column stops at 306 - 70 = 236 and the right one keeps its 70. The other three columns don't
    // change.
    EXPECT_EQ(RoomColumns::Drag(widths, 1, 180, 126, 272, 472, 70), (QList<int>{90, 236, 70, 114, 90}));
    EXPECT_EQ(RoomColumns::Drag(widths, 1, 180, 126, 272, -500, 70), (QList<int>{90, 70, 236, 114, 90}));
    EXPECT_EQ(RoomColumns::Drag(widths, 1, 180, 126, 272, 282, 70), (QList<int>{90, 190, 116, 114, 90}));
    // Two narrow columns share what they have: neither goes below half of it.
    EXPECT_EQ(RoomColumns::Drag({60, 40, 100, 100, 100}, 0, 60, 40, 60, 0, 70),
        (QList<int>{50, 50, 100, 100, 100}));
    // A default-constructed QLocale takes the current default, which is kept here to be put back,
    // since setDefault changes it for the whole process and for tests that run later.
    const QLocale before;
    // German writes a decimal comma. In the saved text the comma separates the shares, so a
    // locale-dependent number would read back as too many entries.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = RoomColumns::SharesText({90, 236, 70, 114, 90});
    QLocale::setDefault(before);
    // Each share is the width over the total of 600 with four decimals: 236 / 600 = 0.3933. The
    // same text appears in the column table above and must give these widths back.
    EXPECT_EQ(text, QStringLiteral("0.1500,0.3933,0.1167,0.1900,0.1500"));
    // With a total of zero there is nothing to divide by, so the text stays empty.
    EXPECT_TRUE(RoomColumns::SharesText({0, 0, 0, 0, 0}).isEmpty());
}

TEST(LobbyRoomRules, ColumnMinimumIsTheWidthOfPlayerEightAndSixteenAtLeast48)
{
    // The exact width depends on the fonts installed, so only the lower bound and the growth with
    // the font size are checked.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const int min = RoomColumns::ColMin(font);
    EXPECT_GE(min, 48);
    // A larger font must raise the result, which shows that the text is measured and the 48 is
    // only a floor.
    font.setPixelSize(40);
    EXPECT_GT(RoomColumns::ColMin(font), min);
}

TEST(LobbyRoomRules, ButtonsFollowTheRoleAndTheSelectedRow)
{
    // The order matters: select treats the rows from Own onwards as taken by a member, so a new
    // row without a member belongs before Own.
    enum Row { None, Open, Kept, Own, OwnExtra, OtherPlaying, OtherWatching, OtherExtra };
    const auto select = [](Row row) {
        RoomSelection s;
        // -1 means that no row is selected; 2 merely stands for some valid row.
        s.row = row == None ? -1 : 2;
        s.member = row >= Own;
        s.mine = row == Own || row == OwnExtra;
        s.local = row == OwnExtra || row == OtherExtra;
        s.spectator = row == OtherWatching;
        s.keptFree = row == Kept;
        return s;
    };
    struct Case {
        Row row;
        bool kick, makeHost, remove, reserve;
        const char* caption;
    } const cases[] = {
        {None, false, false, false, false, "Keep free: classic client"},
        {Open, false, false, false, true, "Keep free: classic client"},
        {Kept, false, false, false, true, "Open the slot again"},
        {Own, false, false, false, false, "Keep free: classic client"},
        {OwnExtra, false, false, true, false, "Keep free: classic client"},
        {OtherPlaying, true, true, false, false, "Keep free: classic client"},
        {OtherWatching, true, false, false, false, "Keep free: classic client"},
        {OtherExtra, false, false, false, false, "Keep free: classic client"},
    };
    for (const Case& c : cases) {
        RoomButtonInput in;
        in.shown = true;
        in.isHost = true;
        in.players = 2;
        in.selection = select(c.row);
        const RoomButtonStates out = RoomButtons::Decide(in);
        EXPECT_TRUE(out.hostButtonsVisible) << c.row;
        EXPECT_EQ(out.kick, c.kick) << c.row;
        EXPECT_EQ(out.makeHost, c.makeHost) << c.row;
        EXPECT_EQ(out.remove, c.remove) << c.row;
        EXPECT_EQ(out.reserve, c.reserve) << c.row;
        EXPECT_EQ(out.reserveCaption, QLatin1String(c.caption)) << c.row;
    }
    RoomButtonInput member;
    member.shown = true;
    member.players = 2;
    member.selection = select(OtherPlaying);
    EXPECT_FALSE(RoomButtons::Decide(member).hostButtonsVisible);
    // Same member and selection, now as host but with the room not shown: being host alone must
    // not bring the buttons up.
    RoomButtonInput covered = member;
    covered.isHost = true;
    covered.shown = false;
    EXPECT_FALSE(RoomButtons::Decide(covered).hostButtonsVisible);
    // One player can't be reduced further and nine can't be added to. With none, both stay off, as
    // there is no count to change yet.
    for (const auto& [players, less, more] :
        {std::tuple{0, false, false}, {1, false, true}, {2, true, true}, {9, true, false}}) {
        RoomButtonInput in;
        in.players = players;
        EXPECT_EQ(RoomButtons::Decide(in).less, less) << players;
        EXPECT_EQ(RoomButtons::Decide(in).more, more) << players;
    }
    RoomButtonInput watching;
    watching.spectating = true;
    EXPECT_FALSE(RoomButtons::Decide(watching).addLocal);
}

// Builds the facts of a loaded game from its configuration text, with two players and no hot seats
// unless the test says otherwise.
LocalGameFacts Facts(const QString& cfg, qint64 playersMax = 2, qint64 hotseat = 0)
{
    LocalGameFacts g;
    g.cfg = cfg;
    g.hasGame = true;
    g.playersMax = playersMax;
    g.hotseat = hotseat;
    return g;
}

// The first slot normally plays on port 1 and the second on port 0. They change places when port 0
// is a mouse and port 1 is explicitly set to something other than a joystick. A missing line for
// port 1 doesn't count as such, so player one stays on port 1. Upper-case lines are read the same
// way.
TEST(LobbyRoomRules, PortsAndPortNamesFollowTheModeLines)
{
    struct Case {
        QString cfg;
        int port0, port1;
        const char *name1, *name2;
    } const cases[] = {
        {QStringLiteral("floppy = a.adf\n"), 1, 0, "Joystick - port 1", "Joystick - port 0"},
        {QStringLiteral("joystick_port_0_mode = mouse\njoystick_port_1_mode = joystick\n"), 1, 0,
            "Joystick - port 1", "Mouse - port 0"},
        {QStringLiteral("joystick_port_0_mode = mouse\njoystick_port_1_mode = mouse\n"), 0, 1,
            "Mouse - port 0", "Mouse - port 1"},
        {QStringLiteral("joystick_port_0_mode = mouse\njoystick_port_1_mode = none\n"), 0, 1,
            "Mouse - port 0", "Joystick - port 1"},
        {QStringLiteral("joystick_port_0_mode = mouse\njoystick_port_1_mode = nothing\n"), 0, 1,
            "Mouse - port 0", "Joystick - port 1"},
        {QStringLiteral("joystick_port_0_mode = mouse\n"), 1, 0, "Joystick - port 1", "Mouse - port 0"},
        {QStringLiteral("JOYSTICK_PORT_0_MODE = MOUSE\n"), 1, 0, "Joystick - port 1", "Mouse - port 0"},
    };
    for (const Case& c : cases) {
        const LocalGameFacts g = Facts(c.cfg);
        // PortOf counts slots from 0 while PortName counts players from 1, so slot 0 and player 1
        // are the same seat.
        EXPECT_EQ(LocalPlayers::PortOf(g, 0), c.port0) << c.cfg.toStdString();
        EXPECT_EQ(LocalPlayers::PortOf(g, 1), c.port1) << c.cfg.toStdString();
        EXPECT_EQ(LocalPlayers::PortName(g, 1), QLatin1String(c.name1)) << c.cfg.toStdString();
        EXPECT_EQ(LocalPlayers::PortName(g, 2), QLatin1String(c.name2)) << c.cfg.toStdString();
    }
    // From the third player on, the port is the player number less one, with its own wording for
    // the adapter ports and those beyond. An explicit mouse mode replaces the adapter wording.
    const LocalGameFacts plain = Facts({});
    EXPECT_EQ(LocalPlayers::PortName(plain, 3), QStringLiteral("Joystick - adapter port 2"));
    EXPECT_EQ(LocalPlayers::PortName(plain, 4), QStringLiteral("Joystick - adapter port 3"));
    EXPECT_EQ(
        LocalPlayers::PortName(plain, 5), QStringLiteral("Joystick - extra port 4 (the game's own keys)"));
    EXPECT_EQ(LocalPlayers::PortName(Facts(QStringLiteral("joystick_port_2_mode = mouse\n")), 3),
        QStringLiteral("Mouse - port 2"));
}

TEST(LobbyRoomRules, HotSeatSharingPutsEverySlotOnPlayerOnesPort)
{
    const QString mouseOnly = QStringLiteral("joystick_port_0_mode = mouse\njoystick_port_1_mode = none\n");
    // The hot seat count is passed as 0, so the 3 must come from the commented line in the
    // configuration text.
    const LocalGameFacts own = Facts(QStringLiteral("# hotseat = 3\n"), 0, 0);
    EXPECT_EQ(LocalPlayers::Hotseat(own), 3);
    EXPECT_TRUE(LocalPlayers::HotseatShared(own));
    EXPECT_EQ(LocalPlayers::PortOf(own, 4), LocalPlayers::PortOf(own, 0));
    EXPECT_EQ(LocalPlayers::MaxSlots(own), 1);
    // A joystick on port 1 gives a second player a port of their own, so hot seats alone don't
    // mean sharing; a game with only a mouse on port 0 does share.
    EXPECT_FALSE(
        LocalPlayers::HotseatShared(Facts(QStringLiteral("joystick_port_1_mode = joystick\n"), 2, 2)));
    EXPECT_TRUE(LocalPlayers::HotseatShared(Facts(mouseOnly, 2, 2)));
    EXPECT_EQ(LocalPlayers::MaxSlots(Facts({}, 2, 2)), 8);
    LocalGameFacts noGame = own;
    noGame.hasGame = false;
    EXPECT_FALSE(LocalPlayers::HotseatShared(noGame));
}

// Ports count from zero, so the result is the highest used port plus one, with unused lower ports
// included. For port 5 the joystick line counts despite the earlier none, giving 6, and the
// commented line for port 7 is ignored, giving 4.
TEST(LobbyRoomRules, ConfigPortsCountsUpToTheHighestUsedPort)
{
    for (const auto& [cfg, ports] :
        {std::pair{QString(), 0}, {QStringLiteral("joystick_port_0_mode = nothing\n"), 0},
            {QStringLiteral("joystick_port_5_mode = none\njoystick_port_5_mode = joystick\n"), 6},
            {QStringLiteral("# joystick_port_7_mode = joystick\njoystick_port_3_mode = joystick\n"), 4},
            {QStringLiteral("joystick_port_1_mode = mouse\n"), 2}}) {
        EXPECT_EQ(LocalPlayers::ConfigPorts(cfg), ports) << cfg.toStdString();
    }
}

// The count is the larger of the players and the configured ports, held between 2 and 8: 12
// players give 8, and two players with port 4 in use give 5. Games that share one port may go down
// to a single slot, but four players taking turns still get four.
TEST(LobbyRoomRules, SlotCountsFollowPlayersPortsAndHotSeats)
{
    const QString mouseOnly = QStringLiteral("joystick_port_0_mode = mouse\njoystick_port_1_mode = none\n");
    const QString fivePorts = QStringLiteral("joystick_port_4_mode = joystick\n");
    struct Case {
        QString cfg;
        qint64 players, hotseat;
        int count;
    } const cases[] = {
        {{}, 0, 0, 2},
        {{}, 1, 0, 2},
        {{}, 4, 0, 4},
        {{}, 12, 0, 8},
        {fivePorts, 2, 0, 5},
        {mouseOnly, 2, 0, 1},
        {QStringLiteral("# hotseat = 4\n"), 1, 4, 1},
        {QStringLiteral("# hotseat = 4\n"), 4, 4, 4},
        {QStringLiteral("# hotseat = 4\njoystick_port_1_mode = joystick\n"), 1, 4, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalPlayers::SlotCount(Facts(c.cfg, c.players, c.hotseat)), c.count)
            << c.cfg.toStdString() << " players " << c.players;
    }
    // The first slot sits on port 1 and gets the controller, the second is on the mouse port 0 and
    // gets the general mouse, and the third stays empty for the user to fill. In the mouse-only
    // game below, the single slot gets the named mouse instead.
    const QStringList fresh = LocalPlayers::FreshSlots(
        Facts(QStringLiteral("joystick_port_0_mode = mouse\n"), 3), "Pad 1", "Logi");
    EXPECT_EQ(fresh, (QStringList{QStringLiteral("Pad 1"), QStringLiteral("mouse"), QString()}));
    EXPECT_EQ(
        LocalPlayers::FreshSlots(Facts(mouseOnly), "Pad 1", "Logi"), QStringList{QStringLiteral("Logi")});
}

// Versions come right after their controller and are sorted, as are the layouts at the end,
// whatever order they arrive in. The plain keyboard is offered even with no controller connected.
TEST(LobbyRoomRules, PadsListControllersWithVersionsThenKeyboardThenLayouts)
{
    const auto versions = [](const QString& pad) {
        return pad == QLatin1String("Pad B") ? QStringList{QStringLiteral("Zeta"), QStringLiteral("Alpha")}
                                             : QStringList();
    };
    const QString dot = QStringLiteral(" \u00B7 ");
    EXPECT_EQ(LocalPlayers::Pads({QStringLiteral("Pad A"), QStringLiteral("Pad B")}, versions,
                  {QStringLiteral("Wasd"), QStringLiteral("Arrows")}),
        (QStringList{QStringLiteral("Pad A"), QStringLiteral("Pad B"),
            QStringLiteral("Pad B") + dot + "Alpha", QStringLiteral("Pad B") + dot + "Zeta",
            QStringLiteral("Keyboard"), QStringLiteral("Arrows"), QStringLiteral("Wasd")}));
    EXPECT_EQ(LocalPlayers::Pads({}, {}, {}), QStringList{QStringLiteral("Keyboard")});
}

TEST(LobbyRoomRules, ChoiceGreysDevicesOtherSlotsHoldButNeverAnyMouse)
{
    const QStringList pads{QStringLiteral("Pad 1"), QStringLiteral("Pad 2"), QStringLiteral("Keyboard")};
    const LocalChoice one
        = LocalPlayers::Choice({QString(), QStringLiteral("pad 1"), QStringLiteral("Pad 1")}, 0, pads, false);
    EXPECT_EQ(one.shown[0], QStringLiteral("Pad 1  (used in slot 2)"));
    EXPECT_EQ(one.disabled, QSet<int>{0});
    EXPECT_EQ(one.preselected, 0);
    const LocalChoice own
        = LocalPlayers::Choice({QStringLiteral("Keyboard"), QStringLiteral("Pad 1")}, 0, pads, false);
    // A slot's own device is preselected and stays available; only devices held by other slots are
    // greyed.
    EXPECT_EQ(own.preselected, 2);
    EXPECT_FALSE(own.disabled.contains(2));
    // The last argument allows one device in several slots, so nothing is greyed.
    EXPECT_TRUE(LocalPlayers::Choice({QString(), QStringLiteral("Pad 1")}, 0, pads, true).disabled.isEmpty());
    // The general mouse entry isn't one particular device, so two slots may hold it at once and
    // neither sees it greyed.
    const LocalChoice mice = LocalPlayers::Choice({QStringLiteral("mouse"), QStringLiteral("mouse")}, 0,
        {QStringLiteral("mouse"), QStringLiteral("Logi")}, false);
    EXPECT_EQ(mice.shown, (QStringList{QStringLiteral("Mouse (any mouse)"), QStringLiteral("Logi")}));
    EXPECT_TRUE(mice.disabled.isEmpty());
}

// Choose edits the list in place. The slot that held the device receives what the choosing slot
// had before, even if that was nothing: with slots empty, Pad 2, Pad 1, choosing Pad 1 for the
// first leaves the third empty. Choosing what the slot already has changes nothing.
TEST(LobbyRoomRules, ChoosingADeviceAnotherSlotHoldsSwapsRatherThanDoubles)
{
    struct Case {
        QStringList before;
        QString chosen;
        QStringList after;
    } const cases[] = {
        {{"mouse", "mouse"}, "mouse", {"mouse", "mouse"}},
        {{"mouse", "mouse"}, "Logi", {"Logi", "mouse"}},
        {{"Logi", "mouse"}, "mouse", {"mouse", "Logi"}},
        {{"", "Pad 2", "Pad 1"}, "Pad 1", {"Pad 1", "Pad 2", ""}},
    };
    for (const Case& c : cases) {
        QStringList seats = c.before;
        LocalPlayers::Choose(seats, 0, c.chosen);
        EXPECT_EQ(seats, c.after) << c.chosen.toStdString();
    }
}

// The position is a gap counted while the dragged row is still in the list. Moving row 0 to gap 3
// of three rows therefore ends at 2, as taking the row out shifts the rest up. A row under the
// drop wins over the position, and a position past the end is held to the last row.
TEST(LobbyRoomRules, DropTargetIsTheRowUnderTheDropElseFromTheNewPosition)
{
    for (const auto& [from, under, position, target] :
        {std::tuple{0, 2, 3, 2}, {0, -1, 3, 2}, {2, -1, 0, 0}, {1, -1, 1, 1}, {1, -1, 9, 2}, {2, 0, 3, 0}}) {
        EXPECT_EQ(LocalPlayers::DropTarget(from, under, position, 3), target)
            << from << " " << under << " " << position;
    }
}

TEST(LobbyRoomRules, StartLinesPutEachSlotOnItsPort)
{
    // Starts as true so that the check after the call proves the function wrote false itself.
    bool nobody = true;
    // Slot one goes to port 1 and slot two to port 0, so the devices appear swapped in the lines.
    // Ports without a player are written as none, up to four lines at least.
    EXPECT_EQ(LocalPlayers::StartLines(
                  Facts({}), {QStringLiteral("Pad 1"), QStringLiteral("Pad 2")}, "Pad 1", nobody),
        (QStringList{"joystick_port_0 = Pad 2", "joystick_port_1 = Pad 1", "joystick_port_2 = none",
            "joystick_port_3 = none"}));
    EXPECT_FALSE(nobody);
    const QString mouseGame
        = QStringLiteral("joystick_port_0_mode = mouse\njoystick_port_1_mode = joystick\n");
    // The second slot is empty, but its port is a mouse port, so the general mouse is filled in.
    EXPECT_EQ(
        LocalPlayers::StartLines(Facts(mouseGame), {QStringLiteral("Pad 1"), QString()}, "Pad 1", nobody),
        (QStringList{"joystick_port_0 = mouse", "joystick_port_1 = Pad 1", "joystick_port_2 = none",
            "joystick_port_3 = none"}));
    // Port 1 of a mouse game takes the chosen controller when no slot has it.
    EXPECT_EQ(
        LocalPlayers::StartLines(Facts(mouseGame), {QString(), QStringLiteral("Logi")}, "Pad 9", nobody)[1],
        QStringLiteral("joystick_port_1 = Pad 9"));
    // Eight empty slots with just the last one set force the lines to run up to port 7.
    QStringList eight(8);
    eight[7] = QStringLiteral("Keyboard");
    const QStringList lines = LocalPlayers::StartLines(Facts({}), eight, "Pad 1", nobody);
    // An assertion that stops the test, because the next line reads index 7 and would run past a
    // shorter list.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[7], QStringLiteral("joystick_port_7 = Keyboard"));
    // With every slot empty no lines are produced at all, and the flag tells the caller that
    // nobody is playing.
    EXPECT_TRUE(LocalPlayers::StartLines(Facts({}), {QString(), QString()}, "Pad 1", nobody).isEmpty());
    EXPECT_TRUE(nobody);
    // A line break in a device name becomes a space; otherwise the rest of the name would stand as
    // a configuration line of its own and could replace the floppy setting.
    EXPECT_EQ(LocalPlayers::StartLines(Facts({}), {QStringLiteral("Bad\nfloppy = x")}, "", nobody)[1],
        QStringLiteral("joystick_port_1 = Bad floppy = x"));
}

// Names are trimmed, cut to 25 characters and stripped of hyphens, exclamation marks and accented
// letters, while digits, spaces and underscores stay. In keys, the equals sign and each line break
// character become an underscore, so a device name can't end the key early or start a new line.
TEST(LobbyRoomRules, FurtherPlayersNamesAreCleanedAndDeviceKeysMadeSafe)
{
    EXPECT_EQ(LocalPlayers::CleanName(QStringLiteral("  Ab-c! 9_x  ")), QStringLiteral("Abc 9_x"));
    EXPECT_EQ(LocalPlayers::CleanName(QString(30, QLatin1Char('a'))).size(), 25);
    EXPECT_EQ(LocalPlayers::CleanName(QStringLiteral("\u00C9l\u00E8ve")), QStringLiteral("lve"));
    EXPECT_EQ(LocalPlayers::NameKey(QStringLiteral("Pad=1\r\nX")), QStringLiteral("local_name_Pad_1__X"));
    EXPECT_EQ(LocalPlayers::NameKey(QStringLiteral("turns")), QStringLiteral("local_name_turns"));
}

} // namespace
