#pragma once

// What the panel layout needs of the main window: its controls by name (rectangles, visibility and a
// few looks), the window itself, the page state, and the passes of the neighbouring subsystems that
// a layout pass runs. The main controller implements it; tests implement it with plain data.

#include "mainwindow/layout/LayoutControls.h"
#include "mainwindow/shell/Page.h"

#include <QFont>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class LayoutHost {
public:
    virtual ~LayoutHost() = default;

    // Controls. Every call on a control that does not exist does nothing or answers empty.
    virtual bool Exists(Ctl control) const = 0;
    virtual QRect Rect(Ctl control) const = 0;
    virtual void SetRect(Ctl control, const QRect& rect) = 0;
    // Whether the control is set to show (not whether its window is on screen).
    virtual bool Visible(Ctl control) const = 0;
    virtual void SetVisible(Ctl control, bool visible) = 0;
    // Horizontal text alignment of a label or text field.
    virtual void SetAlignment(Ctl control, Qt::Alignment alignment) = 0;
    // Font size in points; 0 when the control uses the default size.
    virtual double FontSize(Ctl control) const = 0;
    virtual void SetFontSize(Ctl control, double points) = 0;
    virtual QFont Font(Ctl control) const = 0;
    virtual QString Text(Ctl control) const = 0;
    // Of a pop-up menu: the width that shows its widest row whole in its font and style; of a text field
    // with a hint: the width that shows the hint whole; of a push button: the width that shows its caption
    // whole; 0 for others.
    virtual int LeastWidth(Ctl control) const = 0;
    // Of a pop-up menu: the height its font and style give it; 0 for others.
    virtual int LeastHeight(Ctl control) const = 0;
    // Of a list box: its default row height (0 or less: rows size themselves) and its header row.
    virtual int ListRowHeight(Ctl control) const = 0;
    virtual bool ListHasHeader(Ctl control) const = 0;
    // Of a game list: column widths such as "*,60,66,46,84,52" (0 hides a column).
    virtual void SetColumnWidths(Ctl control, const QString& widths) = 0;
    // Asks the control to repaint soon.
    virtual void Repaint(Ctl control) = 0;

    // The main window.
    virtual QRect WindowRect() const = 0;
    virtual QSize WindowMinSize() const = 0;
    virtual void SetWindowRect(const QRect& rect) = 0;
    // The room the window takes on screen around its rectangle: its menu bar and, once the window
    // system has framed the window, its title bar and edges.
    virtual QMargins WindowFrame() const = 0;
    // Whether the window system has framed the window, so that WindowFrame holds its title bar and edges.
    virtual bool WindowFramed() const = 0;
    // The first display's available area (screen less task bar); nothing when it cannot be read.
    virtual std::optional<QRect> FirstDisplayArea() const = 0;
    virtual void RepaintWindow() = 0;
    virtual void FreezeDrawing(bool freeze) = 0;
    virtual void ClearBgCache() = 0;
    virtual bool HasBgPicture() const = 0;
    virtual void ShowStatus(const QString& text) = 0;

    // Looks.
    // The theme's user-interface font at its default size ("System": the system font).
    virtual QFont ThemeFont() const = 0;
    // The font scale of the start area, 1 to 2.
    virtual double OptScale() const = 0;
    virtual QStringList TabNames() const = 0;

    // Page state.
    virtual Page Mode() const = 0;
    virtual bool LayoutUnlocked() const = 0;
    virtual bool ThumbView() const = 0;
    virtual bool InLobby() const = 0;
    virtual Page LobbyTab() const = 0;
    virtual bool LobbyPicking() const = 0;
    virtual bool LobbyBuilt() const = 0;
    virtual bool LocalOpen() const = 0;
    virtual bool FriendsBuilt() const = 0;
    virtual bool TwitchIsSignedIn() const = 0;

    // Split bars, by name (made on first use).
    virtual void PlaceSplitBar(const QString& name, const QRect& rect, bool visible) = 0;
    virtual void HideSplitBar(const QString& name) = 0;

    // Passes of neighbouring subsystems that a layout pass runs.
    virtual void SyncStopButton() = 0;
    virtual void LayoutLobby() = 0;
    virtual void LayoutLocal() = 0;
    virtual void PlaceBoxGrips(const QString& area) = 0;
    virtual void RepaintGrips() = 0;
    virtual void UpdateGridScroll() = 0;
    virtual void LayoutOptions() = 0;
    virtual void LayoutFriends() = 0;
    virtual void LayoutToast() = 0;
    virtual void SizeHealthBar() = 0;
    virtual void ShowBigPicture() = 0;
    virtual void SyncCovered() = 0;
    virtual void SyncFriendsArea() = 0;
};
