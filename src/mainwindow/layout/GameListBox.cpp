// The game list box: the top bar with its search box, menus and count, the list or the card grid,
// and on the Join page the server row and the list of open games.

#include "mainwindow/layout/PanelLayout.h"

#include "app/App.h"
#include "mainwindow/layout/TextMeasure.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kBarGap = 6;
constexpr int kBarRow = 32; // a row of the top bar with the gap under it
constexpr int kCountPoints = 14;
constexpr int kCountHeaderPoints = 16;
// The Join page's server row: places from the box's left, and the health lights' least width.
constexpr int kHealthLeft = 96;
constexpr int kHealthLeast = 100;
constexpr int kStreamerLeft = 436;
constexpr int kScriptsLeft = 612;
constexpr int kObsLeft = 710;

// Column widths of the game lists for a box width: narrower boxes drop hot-seat, then updated.
int TierFor(int width)
{
    return width >= 480 ? 2 : width >= 380 ? 1 : 0;
}

QString DesignWidths(int tier)
{
    switch (tier) {
    case 2:
        return QStringLiteral("*,60,66,46,84,52");
    case 1:
        return QStringLiteral("*,56,0,44,84,48");
    default:
        return QStringLiteral("*,52,0,44,0,46");
    }
}

// A cell's text stands this far inside its column, both sides together.
constexpr int kCellRoom = 12;

// The columns for the tier; the year and the date grow past their design widths where the list's
// font needs more to show them whole.
QString ColumnWidths(int tier, const QFont& font)
{
    QStringList widths = DesignWidths(tier).split(QLatin1Char(','));
    const std::pair<int, QString> widest[] = {{3, QStringLiteral("8888")}, {4, QStringLiteral("8888-88-88")}};
    for (const auto& [column, text] : widest) {
        const int design = widths[column].toInt();
        const int needed = static_cast<int>(std::ceil(TextMeasure::Width(font, text))) + kCellRoom;
        if (design > 0)
            widths[column] = QString::number(std::max(design, needed));
    }
    return widths.join(QLatin1Char(','));
}

Qt::Alignment SearchAlignment(const QString& align)
{
    if (align == QLatin1String("R"))
        return Qt::AlignRight;
    return align == QLatin1String("M") ? Qt::AlignHCenter : Qt::AlignLeft;
}

Qt::Alignment CountAlignment(const QString& align)
{
    if (align == QLatin1String("L"))
        return Qt::AlignLeft;
    return align == QLatin1String("M") ? Qt::AlignHCenter : Qt::AlignRight;
}

} // namespace

void PanelLayout::PlaceGames(int x, int y, int w, int h)
{
    LAST_STEP("MainController.PlaceGames");
    const bool barAtBottom = LayBlue(QStringLiteral("sr")) == QLatin1String("b");

    // The view menu shows its widest caption whole: what it needs beyond 160 comes from the search box.
    const int viewWidth = std::max(160, host.LeastWidth(Ctl::ViewMenu));
    int s = std::min(std::max(110, 206 - (viewWidth - 160)), std::max(110, w - 300));
    // The list menu shows its own items whole; a list of the user's own with a long name may end cut.
    const int presetWidth = std::clamp(host.LeastWidth(Ctl::PresetMenu), 140, 200);
    // What each item needs to show its text whole: the search box gives way first, down to its hint, to
    // the width the list menu takes (never below 140, also before its items are in) and the view menu's
    // least, so that one row holds the three wherever it can.
    const int searchLeast = host.LeastWidth(Ctl::SearchBox);
    const int presetLeast = std::min(host.LeastWidth(Ctl::PresetMenu), 200);
    const int viewLeast = host.LeastWidth(Ctl::ViewMenu);
    if (s + presetWidth + viewLeast + 12 > w)
        s = std::min(s, std::max({110, searchLeast, w - presetWidth - viewLeast - 12}));
    int p = std::min(presetWidth, std::max(100, (w - s - 12) / 2));
    int v = std::min(viewWidth, std::max(100, w - s - p - 12));
    int c = std::max(0, w - s - p - v - 22);
    // Where one row still cuts the search box's hint or a menu's caption, or leaves the count no room
    // where the header row has none either, the bar takes two rows: the search box and the count
    // above, the two menus below.
    const bool twoRows
        = s < searchLeast || p < presetLeast || v < viewLeast || (c < BarCountNeeds() && !headerHoldsCount);
    bool countRow = false;
    if (twoRows) {
        // The search box as wide as its hint, so that the count finds room beside it.
        s = std::min(w, std::max(110, searchLeast));
        c = std::max(0, w - s - kBarGap - 4);
        v = std::min(viewWidth, std::max(100, w - kBarGap - 100));
        p = std::min(presetWidth, std::max(100, w - kBarGap - v));
        // In a box too narrow for the count beside the search box, while the header row has no room
        // for it either, the count takes a row of its own between the two.
        countRow = c < BarCountNeeds() && !headerHoldsCount;
        if (countRow)
            c = w;
    }
    const int rows = countRow ? 3 : twoRows ? 2 : 1;
    const int barHeight = rows * kBarRow;
    const int barTop = barAtBottom ? y + h - 26 - (rows - 1) * kBarRow : y;
    const int listTop = barAtBottom ? y : y + barHeight;
    const int listBottom = barAtBottom ? y + h - barHeight : y + h;
    const int listHeight = std::max(60, listBottom - listTop);

    for (const Ctl list : {Ctl::ListPlay, Ctl::ListHost})
        Set(list, {x, listTop, w, listHeight});
    Set(Ctl::Grid, {x, listTop, w - 16, listHeight});
    Set(Ctl::GridScroll, {.left = x + w - 16, .top = listTop, .height = listHeight});

    Set(Ctl::SearchBox, {.top = barTop, .width = s});
    const int menuTop = barTop + (rows - 1) * kBarRow;
    Set(Ctl::PresetMenu, {.top = menuTop, .width = p});
    Set(Ctl::ViewMenu, {.top = menuTop, .width = v});
    // The menus take the height of their font: a new text size changes it without adding a row.
    for (const Ctl menu : {Ctl::PresetMenu, Ctl::ViewMenu}) {
        if (const int height = host.LeastHeight(menu); height > 0)
            Set(menu, {.height = height});
    }
    if (host.Exists(Ctl::SearchBox) && host.Exists(Ctl::PresetMenu))
        Set(Ctl::SearchBox, {.height = host.Rect(Ctl::PresetMenu).height()});

    // Each row in the saved order; with two rows the menus have the last to themselves, with three the
    // count has the middle one.
    const auto rowOf = [&](Ctl control) {
        if (control == Ctl::PresetMenu || control == Ctl::ViewMenu)
            return rows - 1;
        return control == Ctl::CountLabel && countRow ? 1 : 0;
    };
    int cursors[3] = {x, x, x};
    for (const QString& id : BarOrder()) {
        const Ctl control = BarControl(id);
        int& cursor = cursors[rowOf(control)];
        if (control == Ctl::CountLabel) {
            barCountLeft = cursor;
            barCountRight = cursor + c;
            cursor += c + kBarGap;
        } else {
            Set(control, {.left = cursor});
            cursor += (host.Exists(control) ? host.Rect(control).width() : 0) + kBarGap;
        }
    }
    barCountTop = barTop + (countRow ? kBarRow : 0);

    if (host.Exists(Ctl::SearchBox))
        host.SetAlignment(Ctl::SearchBox, SearchAlignment(BarAlign(QStringLiteral("S"))));
    if (host.Exists(Ctl::CountLabel))
        host.SetAlignment(Ctl::CountLabel, CountAlignment(BarAlign(QStringLiteral("C"))));
    PlaceCount();

    PlaceServerRow(x, y, w);
    Set(Ctl::SessionList, {x, y + 56, std::max(200, w), std::max(60, h - 56)});

    // Columns are set only when the tier or the text size changes, so a column the user dragged stays
    // until then.
    colTier = TierFor(w);
    const QString widths = ColumnWidths(colTier, host.Font(Ctl::ListPlay));
    if (widths == colWidths)
        return;
    colWidths = widths;
    for (const Ctl list : {Ctl::ListPlay, Ctl::ListHost}) {
        if (host.Exists(list))
            host.SetColumnWidths(list, widths);
    }
}

void PanelLayout::PlaceServerRow(int x, int y, int w)
{
    LAST_STEP("MainController.PlaceServerRow");
    // The row stays at the top of the box wherever the top bar is. In a box narrower than the row, its
    // check boxes and the OBS button move left to end at the box's edge, short of the health lights'
    // least width, so that they stay off the next box.
    int rowEnd = 0;
    for (const auto& [control, left] : {std::pair{Ctl::StreamerCheck, kStreamerLeft},
             std::pair{Ctl::ScriptsCheck, kScriptsLeft}, std::pair{Ctl::ObsButton, kObsLeft}}) {
        if (host.Exists(control))
            rowEnd = std::max(rowEnd, left + host.Rect(control).width());
    }
    const int shift = std::max(kHealthLeft + kHealthLeast + 4 - kStreamerLeft, std::min(0, w - rowEnd));
    Set(Ctl::RefreshButton, {.left = x, .top = y});
    Set(Ctl::ServerHealthBar, {.left = x + kHealthLeft, .top = y});
    Set(Ctl::StreamerCheck, {.left = x + kStreamerLeft + shift, .top = y + 2});
    Set(Ctl::ScriptsCheck, {.left = x + kScriptsLeft + shift, .top = y + 2});
    Set(Ctl::ObsButton, {.left = x + kObsLeft + shift, .top = y});
}

int PanelLayout::BarCountNeeds() const
{
    QFont font = host.ThemeFont();
    font.setPointSize(kCountPoints);
    font.setBold(true);
    const double needed = std::max(MeasureWidth(font, QStringLiteral("88,888 games")),
        MeasureWidth(font, QStringLiteral("888 configurations")));
    return static_cast<int>(needed + 8);
}

void PanelLayout::PlaceCount()
{
    LAST_STEP("MainController.PlaceCount");
    if (!host.Exists(Ctl::CountLabel))
        return;
    if (!IsListPage(host.Mode()) || AreaCovered()) {
        // Only the list pages show the count, and not while the lobby room or the local players setup
        // covers the list (the box then widens): the header row keeps the room the open list gives it,
        // so that the logo and the tabs stand still from page to page.
        SetVis(Ctl::CountLabel, false);
        return;
    }
    QFont font = host.ThemeFont();
    font.setBold(true);
    // At least 24 high, and as high as a line of the count's font.
    const auto heightAt = [this, &font](int points) {
        QFont sized = font;
        sized.setPointSize(points);
        return std::max(24, static_cast<int>(std::ceil(MeasureLine(sized))));
    };
    if (BarCountNeeds() <= barCountRight - barCountLeft) {
        countOnBar = true;
        host.SetFontSize(Ctl::CountLabel, kCountPoints);
        Set(Ctl::CountLabel,
            {barCountLeft, barCountTop, barCountRight - barCountLeft, heightAt(kCountPoints)});
    } else {
        // At the right end of the window's header row.
        countOnBar = false;
        host.SetAlignment(Ctl::CountLabel, Qt::AlignRight);
        host.SetFontSize(Ctl::CountLabel, kCountHeaderPoints);
        Set(Ctl::CountLabel,
            {host.WindowRect().width() - kHeaderRightMargin - kHeaderCountWidth, 15, kHeaderCountWidth,
                heightAt(kCountHeaderPoints)});
    }
    countNoRoom = !countOnBar && !countTopRoom;
    SetVis(Ctl::CountLabel, IsListPage(host.Mode()) && !countNoRoom);
}
