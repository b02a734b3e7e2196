// Keeping the main window laid out: after a resize, at start-up on the first display, and on every
// change of page, font, layout or hidden boxes.

#include "mainwindow/layout/PanelLayout.h"

#include "app/App.h"
#include "mainwindow/pages/TabGeometry.h"
#include "mainwindow/shell/FreezeScope.h"

#include <algorithm>

namespace {

constexpr int kLogoWidest = 204;
constexpr int kLogoLeast = 110;
constexpr int kLogoToTabs = 30;
constexpr int kTabBarLeast = 300;
// Title bar room kept above a window that the window system has not framed yet.
constexpr int kTopRoom = 30;

} // namespace

void PanelLayout::OnWindowResized()
{
    LAST_STEP("MainController.OnWindowResized");
    // Lay out once the size has stayed still: a desktop does not say when its edge is let go.
    resizeWaiting = true;
    resizeTimer.start();
}

void PanelLayout::ResizeWhenLetGo()
{
    LAST_STEP("MainController.ResizeWhenLetGo");
    resizeWaiting = false;
    LayoutForSize();
}

void PanelLayout::LayoutForSize()
{
    LAST_STEP("MainController.LayoutForSize");
    host.ClearBgCache();
    {
        FreezeScope frozen(host);
        Relayout();
        if (host.Mode() == Page::Options)
            host.LayoutOptions();
        if (host.Mode() == Page::Friends)
            host.LayoutFriends();
        host.SizeHealthBar();
        if (host.Exists(Ctl::BigPic) && host.Visible(Ctl::BigPic))
            host.ShowBigPicture();
    }
    if (host.HasBgPicture())
        host.RepaintWindow();
}

void PanelLayout::FitToScreen()
{
    LAST_STEP("MainController.FitToScreen");
    const std::optional<QRect> display = host.FirstDisplayArea();
    if (!display)
        return;
    QMargins frame = host.WindowFrame();
    if (host.WindowFramed())
        fittedByFrame = true;
    else
        frame.setTop(frame.top() + kTopRoom);
    // The area the window's own rectangle may take so that its whole frame lies on the display.
    const QRect room = display->marginsRemoved(frame);
    const QRect old = host.WindowRect();
    const QSize least = host.WindowMinSize();
    QRect window = old;
    if (room.width() < window.width()) {
        window.moveLeft(room.left());
        window.setWidth(std::max(least.width(), room.width()));
    }
    if (room.height() < window.height()) {
        window.moveTop(room.top());
        window.setHeight(std::max(least.height(), room.height()));
    }
    if (window != old)
        host.SetWindowRect(window);
}

void PanelLayout::FitOnceFramed()
{
    if (fittedByFrame || !host.WindowFramed())
        return;
    fittedByFrame = true;
    FitToScreen();
    const std::optional<QRect> display = host.FirstDisplayArea();
    const QMargins frame = host.WindowFrame();
    const QRect old = host.WindowRect();
    const QRect outer = old.marginsAdded(frame);
    if (!display || !display->intersects(outer))
        return;
    // The guess at start-up may have left an edge of the frame past the display: move it back, the
    // title bar first when the frame is larger than the display.
    QRect moved = outer;
    if (moved.right() > display->right())
        moved.moveRight(display->right());
    if (moved.bottom() > display->bottom())
        moved.moveBottom(display->bottom());
    if (moved.left() < display->left())
        moved.moveLeft(display->left());
    if (moved.top() < display->top())
        moved.moveTop(display->top());
    if (moved != outer)
        host.SetWindowRect(old.translated(moved.topLeft() - outer.topLeft()));
}

int PanelLayout::TabWidth() const
{
    const QFont font = TabGeometry::CaptionFont(host.ThemeFont());
    return TabGeometry::Roomy(
        host.TabNames(), [this, &font](const QString& caption) { return MeasureWidth(font, caption); });
}

void PanelLayout::LayHeaderRow(int windowWidth, bool countWasOnBar)
{
    const int n = static_cast<int>(host.TabNames().size());
    const int tabs = n * TabWidth() + std::max(0, n - 1) * TabGeometry::Gap;
    const int w = windowWidth;
    int count = countWasOnBar ? 0 : kHeaderCountWidth;
    int logo = kLogoWidest;
    if (w < tabs + count + 250)
        logo = std::max(kLogoLeast, w - count - tabs - 46);
    // When even the least logo leaves no room for the count, the count gives its room to the logo.
    if (w < logo + tabs + count + 46) {
        count = 0;
        logo = std::min(kLogoWidest, std::max(kLogoLeast, w - tabs - 46));
    }
    countTopRoom = count > 0;
    headerHoldsCount = w >= kLogoLeast + tabs + kHeaderCountWidth + 46;
    Set(Ctl::LogoCanvas, {.width = logo});
    host.Repaint(Ctl::LogoCanvas);
    const int tabLeft = logo + kLogoToTabs;
    Set(Ctl::TabBar,
        {.left = tabLeft, .width = std::max(kTabBarLeast, w - tabLeft - kHeaderRightMargin - count)});
    host.Repaint(Ctl::TabBar);
}

void PanelLayout::Relayout()
{
    LAST_STEP("MainController.Relayout");
    if (!host.Exists(Ctl::GameList) || !host.Exists(Ctl::Shot))
        return;
    LayInit();
    const QRect window = host.WindowRect();
    const bool before = countOnBar;
    LayHeaderRow(window.width(), before);
    // The invitation notice is sized (and placed for a page without columns) before the page makes room
    // for it.
    const bool notice = host.Exists(Ctl::ToastBg) && host.Visible(Ctl::ToastBg);
    if (notice)
        host.LayoutToast();
    LayPage(QStringLiteral("p"), 16, 52, window.width() - 16, window.height() - 32,
        notice ? host.Rect(Ctl::ToastBg) : QRect());
    laidFAway = BoxAway(QStringLiteral("F"));
    host.SyncStopButton();
    host.LayoutLobby();
    if (host.LocalOpen())
        host.LayoutLocal();
    host.PlaceBoxGrips(QStringLiteral("p"));
    ApplyBoxHiding();
    if (host.ThumbView()) {
        host.UpdateGridScroll();
        host.Repaint(Ctl::Grid);
    }
    // The header row and the top bar share the count label: when the bar changed its mind, the header
    // is laid out once more with the new answer, and no more than once.
    if (countOnBar != before && !relayoutAgain) {
        relayoutAgain = true;
        Relayout();
        relayoutAgain = false;
    }
}

void PanelLayout::CheckFAway()
{
    LAST_STEP("MainController.CheckFAway");
    if (!host.Exists(Ctl::GameList))
        return;
    if (BoxAway(QStringLiteral("F")) != laidFAway)
        Relayout();
}

void PanelLayout::LayoutChanged()
{
    LAST_STEP("MainController.LayoutChanged");
    {
        FreezeScope frozen(host);
        Relayout();
        if (host.FriendsBuilt())
            host.LayoutFriends();
    }
    host.RepaintGrips();
}
