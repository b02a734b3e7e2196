/*
 * Stops FS-UAE or the game server on this PC, and draws and works the stop button that lies over
 * the start button. A press sets `stopPressed`, which painting reads for the darker face; a
 * release inside the button asks the user, ends the programs and reports the result from their
 * counts. `emuBusy` decides whether the button is shown at all.
 */
#include "app/App.h"
#include "appearance/Theme.h"
#include "fsuae/Census.h"
#include "fsuae/Folders.h"
#include "fsuae/LocalHost.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/running/RunHost.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>

namespace {

const QColor kStopFace(0xC0, 0x39, 0x2B);
const QColor kStopFacePressed(0x8E, 0x1F, 0x17);

QFont StopCaptionFont(const QFont& base)
{
    QFont font = Theme::FamilyOn(base);
    font.setPointSize(15);
    font.setBold(true);
    return font;
}

} // namespace

void RunGames::StopPrograms(bool server)
{
    LAST_STEP("RunGames.StopPrograms");
    const QStringList places = FSUAE::EmulatorPlaces();
    // The child is an FS-UAE, so it counts only when FS-UAE is to be stopped. With nothing to look
    // for, the user gets a status line and no question.
    if (places.isEmpty() && (server || !emulatorChild.Running())) {
        if (FSUAE::Emulator().isEmpty())
            host.ShowStatus(QStringLiteral(
                "FS-UAE was not found: install fs-uae, or choose its folder on the Options tab."));
        else
            host.ShowStatus(server ? QStringLiteral("No game server is running on this PC.")
                                   : QStringLiteral("FS-UAE is not running."));
        return;
    }
    const bool confirmed = server
        ? host.Ask(QStringLiteral("Stop the game server running on this PC?"),
            QStringLiteral("Everyone playing on it is disconnected."), QStringLiteral("Stop"), QString())
        : host.Ask(QStringLiteral("Stop FS-UAE?"),
            QStringLiteral("Every FS-UAE window started from this Pelloquin closes straight away, without "
                           "saving. A game server hosted on this PC keeps running."),
            QStringLiteral("Stop"), QString());
    if (!confirmed)
        return;
    // Only what this program started: its child, and the FS-UAE folder's own programs.
    FSUAE::CensusCount count;
    if (!places.isEmpty())
        count = FSUAE::SystemProcesses(places, server, true);
    // The child is added to what the census counted: 2 from the folder and the child make 3. It is
    // left alone when only the server is to stop.
    if (!server && emulatorChild.Stop())
        ++count.count;
    StopFinished(server, count);
}

void RunGames::StopFinished(bool server, const FSUAE::CensusCount& count)
{
    LAST_STEP("RunGames.StopFinished");
    if (server) {
        // Readability is tested first, because a count of 0 means "not running" only if the
        // programs could be listed.
        if (!count.readable)
            host.ShowStatus(QStringLiteral("Could not check for a game server on this PC."));
        else if (count.count == 0)
            host.ShowStatus(QStringLiteral("No game server is running on this PC."));
        else if (count.notEnded > 0)
            host.ShowStatus(QStringLiteral("The game server on this PC could not be stopped."));
        else {
            // Reached only when at least one server was found and none was left running.
            FSUAE::ClearLocalHostShell();
            host.ShowStatus(QStringLiteral("The game server on this PC was stopped."));
        }
        return;
    }
    if (!count.readable) {
        host.ShowStatus(QStringLiteral("Could not check whether FS-UAE is running."));
        return;
    }
    if (count.count == 0) {
        host.ShowStatus(QStringLiteral("FS-UAE is not running."));
        return;
    }
    // One program left is enough for the failure text, even if others ended.
    host.ShowStatus(count.notEnded > 0 ? QStringLiteral("FS-UAE could not be stopped.")
                                       : QStringLiteral("FS-UAE was stopped."));
    // If 2 of 2 are left, nothing has changed and there is nothing to watch for. If 1 of 3 is
    // left, some ended, so the watch below follows.
    if (count.notEnded >= count.count)
        return;
    emuGraceUntil = 0;
    // A watch already scheduled is kept, so that a second one is not added to it.
    if (!emuScheduled)
        ScheduleWatch(times.stopWatchMs);
}

void RunGames::SyncStopButton()
{
    QWidget* stop = host.StopButton();
    QWidget* start = host.StartButton();
    if (!stop || !start)
        return;
    // isHidden tells whether the start button itself was hidden, not whether its page is out of
    // sight.
    const bool show = emuBusy && host.Mode() != Page::Options && !start->isHidden();
    // Geometry is relative to the parent widget, so both buttons need the same parent for one to
    // cover the other.
    if (show && stop->geometry() != start->geometry())
        stop->setGeometry(start->geometry());
    if (show) {
        stop->raise();
    }
    // True when the state differs from the wanted one, so setVisible is called only for a real
    // change.
    if (stop->isHidden() == show)
        stop->setVisible(show);
}

void RunGames::PaintStop(QWidget* button, QPainter& g)
{
    g.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath face;
    face.addRoundedRect(QRectF(button->rect()), 4, 4);
    g.fillPath(face, stopPressed ? kStopFacePressed : kStopFace);
    const QFont font = StopCaptionFont(button->font());
    const QFontMetrics metrics(font);
    const QString caption = QStringLiteral("Stop FS-UAE");
    g.setFont(font);
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    const int x = (button->width() - metrics.horizontalAdvance(caption)) / 2;
    // drawText takes the baseline, not the top: with a height of 40 and an ascent of 20 it is 60 /
    // 2 - 2 = 28.
    const int baseline = (metrics.ascent() + button->height()) / 2 - 2;
    g.drawText(x, baseline, caption);
}

bool RunGames::StopDown(QWidget* button)
{
    stopPressed = true;
    button->update();
    return true;
}

void RunGames::StopUp(QWidget* button, int x, int y)
{
    // The far edges are outside: a button 100 wide takes x from 0 to 99. A release without a press
    // before it does not count.
    const bool counts = stopPressed && x >= 0 && x < button->width() && y >= 0 && y < button->height();
    // Cleared before StopPrograms, whose question would otherwise come up with the button still
    // marked as pressed.
    stopPressed = false;
    button->update();
    if (counts)
        StopPrograms(false);
}

void RunGames::StopExit(QWidget* button)
{
    if (!stopPressed)
        return;
    // Leaving the button drops the press, so a later release does not stop anything.
    stopPressed = false;
    button->update();
}
