/*
 * Lets the option controls place themselves, take their look and read a few facts without knowing
 * the main controller. Each answer is worked out at the time of the call, from the controller's
 * parts or the data folder.
 */
#include "mainwindow/controller/ControllerOptionHost.h"

#include "core/LocalDB.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/controller/GridParts.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/running/RunGames.h"

ControllerOptionHost::ControllerOptionHost(MainController& controller)
    : c(controller)
{
}

void ControllerOptionHost::PlaceOption(QWidget* control, const QRect& rect)
{
    // The three flags are left, right and bottom: the control keeps its distance to the left edge
    // alone.
    c.Place(control, rect.x(), rect.y(), rect.width(), rect.height(), true, false, false);
}

void ControllerOptionHost::SetRole(QWidget* control, const QString& role)
{
    c.Role(control, role);
}

QList<QLabel*> ControllerOptionHost::OtherCaptions() const
{
    return c.Ui().OtherCaptions();
}

bool ControllerOptionHost::NameTagLocked() const
{
    // Either reason is enough: being in a lobby locks the tag even with no game running.
    return c.Lobby().InLobby() || c.Running().EmuBusy();
}

bool ControllerOptionHost::BgBehind(QPainter& g, const QWidget* control)
{
    return c.Look().BgBehind(g, control);
}

QString ControllerOptionHost::ThumbCacheFile() const
{
    return LocalDB::DataFolder() + QStringLiteral("/thumbnails.sqlite");
}

int ControllerOptionHost::ThumbsAgeDays()
{
    return c.ThumbsAgeDays();
}

int ControllerOptionHost::PrefetchTotal() const
{
    return static_cast<int>(c.Cards().prefetch.Total());
}
