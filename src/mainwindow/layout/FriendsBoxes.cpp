// The Friends page's boxes: friends, invites and requests, my status, blocked and muted, and the
// global chat. Every control goes through FrPut, so nothing is narrower or lower than 10 pixels.

#include "mainwindow/layout/PanelLayout.h"

#include "app/App.h"

#include <algorithm>

namespace {

// Places the controls inside each Friends box from the rectangle the caller gives. PlaceFrBox
// picks the method by box id, and each method works out offsets from the box's left and top edges.
// In the friends list and the chat, SubSpots says where the movable rows and the list between them
// go; in the requests and blocked boxes, a LayBlue value puts the buttons above or below the list.
constexpr int kLeastSize = 10;
constexpr int kHeading = 22;
constexpr int kButtonH = 28;
constexpr int kGap = 6;
constexpr int kLeastList = 40;

} // namespace

void PanelLayout::FrPut(Ctl control, int left, int top, int width, int height)
{
    // Only the size is held up, not the place. In a box 60 wide the add field would get 60 - 70 =
    // -10 and is set to 10 instead.
    Set(control, {left, top, std::max(kLeastSize, width), std::max(kLeastSize, height)});
}

// Takes the id in either case and places nothing for an unknown one. The status box gets no height
// because its rows stand at fixed offsets, the last ending 164 below the top.
void PanelLayout::PlaceFrBox(const QString& box, int left, int top, int width, int height)
{
    LAST_STEP("MainController.PlaceFrBox");
    const QString id = box.toUpper();
    if (id == QLatin1String("L"))
        PlaceFriendsList(left, top, width, height);
    else if (id == QLatin1String("I"))
        PlaceRequests(left, top, width, height);
    else if (id == QLatin1String("R"))
        PlaceStatus(left, top, width);
    else if (id == QLatin1String("B"))
        PlaceBlocked(left, top, width, height);
    else if (id == QLatin1String("C"))
        PlaceChat(left, top, width, height);
}

void PanelLayout::PlaceFriendsList(int a, int t, int w, int h)
{
    const int e = a + w;
    FrPut(Ctl::FrTitle, a, t, w, kHeading);
    FrPut(Ctl::FrMe, a, t + kHeading, w, 18);
    // The rows may use what is left below the title, the 18 high line under it and a gap: 22 + 18
    // + 6 = 46.
    const QHash<QString, int> spots = SubSpots(QStringLiteral("L"), t + 46, t + h);
    const int add = spots.value(QStringLiteral("xa"));
    FrPut(Ctl::FrAddBox, a, add + 1, w - 70, 26);
    FrPut(Ctl::FrAddB, e - 64, add, 64, kButtonH);
    const int listTop = spots.value(QStringLiteral("top"));
    FrPut(Ctl::FrList, a, listTop, w, std::max(kLeastList, spots.value(QStringLiteral("bot")) - listTop));
    const int row = spots.value(QStringLiteral("xl"));
    // Four equal buttons with three gaps. For a width of 300, each gets 282 / 4 = 70, and the
    // rounding leaves 2 pixels free at the right.
    const int b = (w - 3 * kGap) / 4;
    FrPut(Ctl::FrJoinB, a, row, b, kButtonH);
    FrPut(Ctl::FrInviteB, a + b + kGap, row, b, kButtonH);
    FrPut(Ctl::FrUnfriendB, a + 2 * b + 2 * kGap, row, b, kButtonH);
    FrPut(Ctl::FrBlockB, a + 3 * b + 3 * kGap, row, b, kButtonH);
}

void PanelLayout::PlaceRequests(int a, int t, int w, int h)
{
    const int g = t + h;
    FrPut(Ctl::FrReqTitle, a, t, w, kHeading);
    // The available list takes 55 % of what the fixed parts leave, at least three rows of its own.
    const int share = std::max(ListRowsH(Ctl::FrAvailList, 3) + 24, (h - 66) * 55 / 100);
    const int requests = std::max(kLeastList, h - 66 - share);
    int buttons;
    int requestsTop;
    int available;
    // Both orders start the available list at the same place, 66 plus the requests' height below
    // the top; only the buttons and the requests list change places.
    if (LayBlue(QStringLiteral("xi")) == QLatin1String("t")) {
        buttons = t + 26;
        requestsTop = t + 60;
        available = requestsTop + requests + kGap;
    } else {
        requestsTop = t + 26;
        buttons = requestsTop + requests + kGap;
        available = requestsTop + requests + 40;
    }
    FrPut(Ctl::FrReqList, a, requestsTop, w, requests);
    FrPut(Ctl::FrAvailList, a, available, w, std::max(kLeastList, g - available));
    const int b = (w - 2 * kGap) / 3;
    FrPut(Ctl::FrAcceptB, a, buttons, b, kButtonH);
    FrPut(Ctl::FrDeclineB, a + b + kGap, buttons, b, kButtonH);
    FrPut(Ctl::FrReqBlockB, a + 2 * b + 2 * kGap, buttons, b, kButtonH);
}

void PanelLayout::PlaceStatus(int a, int t, int w)
{
    FrPut(Ctl::FrStatusTitle, a, t, w, kHeading);
    FrPut(Ctl::FrVisLabel, a, t + 30, 130, 22);
    FrPut(Ctl::FrVisPop, a + 134, t + 28, w - 134, 24);
    FrPut(Ctl::FrShowGame, a, t + 60, w, 22);
    FrPut(Ctl::FrAllowInv, a, t + 86, w, 22);
    FrPut(Ctl::FrAvailCheck, a, t + 116, w, 22);
    FrPut(Ctl::FrAvailPop, a + 22, t + 140, w - 22, 24);
}

void PanelLayout::PlaceBlocked(int a, int t, int w, int h)
{
    FrPut(Ctl::FrBlockTitle, a, t, w, kHeading);
    // Either way the list is 60 lower than the box: 26 for the title, 28 for the button and 6
    // between button and list.
    if (LayBlue(QStringLiteral("xb")) == QLatin1String("t")) {
        FrPut(Ctl::FrBlockList, a, t + 60, w, h - 60);
        FrPut(Ctl::FrUnblockB, a, t + 26, 110, kButtonH);
    } else {
        FrPut(Ctl::FrBlockList, a, t + 26, w, h - 60);
        FrPut(Ctl::FrUnblockB, a, t + h - kButtonH, 110, kButtonH);
    }
}

void PanelLayout::PlaceChat(int a, int t, int w, int h)
{
    const int e = a + w;
    FrPut(Ctl::FrChatTitle, a, t, w, kHeading);
    const QHash<QString, int> spots = SubSpots(QStringLiteral("C"), t + 26, t + h);
    const int listTop = spots.value(QStringLiteral("top"));
    FrPut(Ctl::FrChatList, a, listTop, w, std::max(kLeastList, spots.value(QStringLiteral("bot")) - listTop));
    const int typing = spots.value(QStringLiteral("xt"));
    FrPut(Ctl::FrChatBox, a, typing, w - 86, 44);
    // The hint lies over the chat box, set in by 6 and 3 pixels, so it has to move and resize
    // together with it.
    FrPut(Ctl::FrChatHint, a + 6, typing + 3, w - 100, 38);
    FrPut(Ctl::FrChatSend, e - 80, typing, 80, kButtonH);
    const int row = spots.value(QStringLiteral("xc"));
    // Three small buttons of two ninths each; the first button takes the rest.
    const int s = 2 * (w - 3 * kGap) / 9;
    // Taking the rest here makes the row end exactly at the right edge. For a width of 300, the
    // small buttons get 564 / 9 = 62 and the first 300 - 18 - 186 = 96.
    const int f = w - 3 * kGap - 3 * s;
    FrPut(Ctl::FrChatAddB, a, row, f, kButtonH);
    FrPut(Ctl::FrChatMuteB, a + f + kGap, row, s, kButtonH);
    // The last two are measured from the right edge; since the widths add up, the gap to the mute
    // button is still 6.
    FrPut(Ctl::FrChatBlockB, e - 2 * s - kGap, row, s, kButtonH);
    FrPut(Ctl::FrChatReportB, e - s, row, s, kButtonH);
}
