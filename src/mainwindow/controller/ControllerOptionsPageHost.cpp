/*
 * Gives the Options page what it needs from the main window: its controls and size, placing and
 * anchoring, bars and status text, and the settings window for all games. Calls go straight to the
 * controller or one of its parts. The one method with steps of its own is the bottom placement,
 * which replaces the anchors just set and may then shift the control.
 */
#include "mainwindow/controller/ControllerOptionsPageHost.h"

#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "mainwindow/pages/widgets/Anchors.h"
#include "windows/gamesettings/GameSettingsWindow.h"

#include <QMainWindow>

ControllerOptionsPageHost::ControllerOptionsPageHost(MainController& controller)
    : c(controller)
{
}

const QList<QPointer<QWidget>>& ControllerOptionsPageHost::OptionControls() const
{
    return c.OptionsPanel()->Controls();
}

QWidget* ControllerOptionsPageHost::Content() const
{
    return c.Ui().Content;
}

QSize ControllerOptionsPageHost::WindowSize() const
{
    // Without a content widget this gives QSize(), which is invalid (-1 by -1) and not 0 by 0, so
    // callers can test isValid().
    return c.Ui().Content ? c.Ui().Content->size() : QSize();
}

bool ControllerOptionsPageHost::OptionsShown() const
{
    return c.Mode() == Page::Options;
}

bool ControllerOptionsPageHost::LayoutUnlocked() const
{
    return c.LayoutUnlocked();
}

void ControllerOptionsPageHost::Place(
    QWidget* control, const QRect& rect, bool lockLeft, bool lockRight, bool lockBottom)
{
    c.Place(control, rect.x(), rect.y(), rect.width(), rect.height(), lockLeft, lockRight, lockBottom);
}

void ControllerOptionsPageHost::PlaceBottom(QWidget* control, const QRect& rect)
{
    // PlaceBottom has to come first: the Set below replaces the anchors with left and bottom, and
    // the move corrects the position that PlaceBottom gave.
    c.PlaceBottom(control, rect.x(), rect.y(), rect.width(), rect.height());
    // The custom page's menu and button stay at the bottom left as the window grows. Built late, they
    // were kept at their distance to the right edge: they go back to theirs to the left edge.
    c.Ui().ControlAnchors->Set(control, {true, false, false, true});
    // The shift is the window's growth beyond the design width. With the anchors' width 150 above
    // DesignWidth, the control moves 150 to the left; at exactly DesignWidth it stays. The height
    // needs no correction, so y is kept.
    if (c.WarmUp().LateBuild())
        control->move(control->x() - (c.Ui().ControlAnchors->Size().width() - MainController::DesignWidth),
            control->y());
}

void ControllerOptionsPageHost::SetRole(QWidget* control, const QString& role)
{
    c.Role(control, role);
}

void ControllerOptionsPageHost::SetBar(QWidget* bar, bool wanted)
{
    c.Look().SetBar(bar, wanted);
}

void ControllerOptionsPageHost::FreezeDrawing(bool freeze)
{
    c.Shell().FreezeDrawing(freeze);
}

void ControllerOptionsPageHost::ShowStatus(const QString& text)
{
    c.Shell().ShowStatusOn(Page::Options, text);
}

bool ControllerOptionsPageHost::EditEveryGameSettings()
{
    GameSettingsWindow window(c.Shell().Win());
    // The answer is read from the window after Edit, so the window must still exist at that point.
    window.Edit(c.Shell().Win(), QString(), QString(), QString());
    return window.TextWanted();
}

QString ControllerOptionsPageHost::TwitchName() const
{
    // Signed out gives an empty name, even if the broadcast part still holds one.
    return c.Twitch().TwitchSignedIn() ? c.Twitch().TwitchName() : QString();
}

bool ControllerOptionsPageHost::IsBetaBuild() const
{
    return MainController::IsBetaBuild();
}
