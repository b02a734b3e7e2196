#pragma once

// Where the lobby room's and the local players setup's controls go, and the member list's column
// widths: plain functions of the open-games list's rectangle, the button height, the saved shares and
// the widths the list has now. No widget is touched here.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QFont;

struct RoomRects {
    QRect bg, title, info, changeGame, invite, health, leave, banner, go, cancel, list, head;
    QRect addLocal, removeLocal, block, kick, makeHost, less, more, reserve, chat, chatField, send;
};

// The heights the room's painted texts need (the title and the information line at `TextWidth`, the
// banner's text at the banner's width less `kBannerKeeps`) and the least height of the chat; 0 for none.
struct RoomBands {
    int title = 0;
    int info = 0;
    int banner = 0;
    int chat = 0;
};

struct LocalRects {
    QRect bg, title, back, info, list, set, clear, less, more;
};

namespace RoomGeometry {

inline constexpr int kMinButtonH = 26;
inline constexpr int kListHeight = 244;
inline constexpr int kHeadHeight = 24;
inline constexpr int kLocalRowHeight = 24;
inline constexpr int kListLeast = 92;
// The banner keeps this much of its right end for Cancel and Go!.
inline constexpr int kBannerKeeps = 230;

inline constexpr QSize kLight{190, 15};

// The width of the title and the information line over a list `listW` wide: they end 8 pixels before
// "Invite friend...", the leftmost button of the top row, and never get less than 40.
int TextWidth(int listW);
// The room over the open-games list `list`; `buttonH` is the height of every button (at least 26). The
// server light under the top row is at least `kLight` and as large as `light`, so its text shows whole;
// the banner under it gives up what it needs more. The keep-free button, shown when `reserveW` is above
// 0, is at least that wide; where the seat row then has no room for Make host, Kick and Block, they go
// to a row of their own under it, and the chat begins lower. The title, the information line and the
// banner are as tall as `bands` asks, and what lies under them moves down; where the chat would then be
// lower than its least height, the member list gives up rows (down to `kListLeast`).
RoomRects Room(const QRect& list, int buttonH, const QSize& light = kLight, int reserveW = 0,
    const RoomBands& bands = {});
// The setup over the same rectangle, its list tall enough for `slots` rows (and never fewer than four)
// and under the help text, which is at least `infoH` high.
LocalRects Local(const QRect& list, int rowCount, int infoH = 0);

} // namespace RoomGeometry

namespace RoomColumns {

inline constexpr int kCount = 5;
inline constexpr int kGrab = 4;

// The saved shares ("0.1500,0.3000,..."), or the built-in ones when they are not five items.
QList<double> Shares(const QString& saved);
// Five widths filling exactly max(120, listWidth - 18) pixels, none below min(colMin, that / 5).
QList<int> Fit(const QList<double>& shares, int listWidth, int colMin);
// The widths as shares written with a point and four decimals; empty when they add up to nothing.
QString SharesText(const QList<int>& widths);
// The border (0 to 3) within 4 pixels of x, the left one first; -1 for none.
int Edge(const QList<int>& widths, int x);
// The widths while border `k` is dragged from `startX` to `x`, the two columns beside it having been
// `left` and `right` wide when the drag began.
QList<int> Drag(const QList<int>& widths, int k, int left, int right, int startX, int x, int colMin);
// The narrowest a column may be in this font: "Player 8" and 16 pixels, at least 48.
int ColMin(const QFont& font);

} // namespace RoomColumns
