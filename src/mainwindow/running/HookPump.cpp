/*
 * Queues the user's event scripts and starts them in turn. RunHook makes an entry, HookPump takes
 * entries from the front, and StartScript launches each as a detached process. A script the queue
 * waits for is remembered in hookShell and polled by HookPumpLater until it ends or reaches its
 * limit; after any other script the pump goes straight on. The start road polls HooksBusy before
 * it launches the next game.
 */
#include "app/App.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "fsuae/HookScripts.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/running/RunHost.h"
#include "mainwindow/shell/SaveNotice.h"

#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace {

bool HookWaitedRunning(const Platform::ProcessHandle& shell)
{
    return shell.id != 0 && Platform::ProcessRunning(shell);
}

} // namespace

bool RunGames::ScriptOptionsOn()
{
    return host.IsStreamerClient()
        || Prefs::Read(QStringLiteral("run_scripts"), QString()) == QLatin1String("1");
}

void RunGames::SetScriptsHidden(bool hidden)
{
    LAST_STEP("MainController.OnScriptsCheckChanged");
    const bool saved = Prefs::Write(
        QStringLiteral("scripts_background"), hidden ? QStringLiteral("1") : QStringLiteral("0"));
    host.ShowStatus(hidden ? QStringLiteral("Scripts now run hidden, without their windows.")
                           : QStringLiteral("Scripts now open in their own window."));
    SayIfNotSaved(host, saved, QStringLiteral("The script setting could not be saved"));
}

bool RunGames::HooksBusy() const
{
    // afterGamePending covers the time between a game's end and its "game-uploaded" script, when
    // the queue may still be empty.
    if (afterGamePending || !hookQueue.isEmpty())
        return true;
    // Past the limit, 900,000,000 microseconds or 15 minutes by default, a script that still runs
    // no longer counts, so a hanging one cannot hold back the next start for good.
    return HookWaitedRunning(hookShell) && Platform::MicrosecondClock() - hookStartedAt < times.hookLimitUs;
}

bool RunGames::RunHook(const QString& event)
{
    LAST_STEP("RunGames.RunHook");
    if (FSUAE::HookFile(event).isEmpty())
        return false;
    // The names are put in at queueing time: GameOver clears hookGame right after it queues
    // "game-stopped".
    const FSUAE::HookEntry entry{event, hookConfig, hookGame, hookMode};
    // The core's end is told at once, ahead of everything queued.
    const bool now = event.compare(QLatin1String("game-closed"), Qt::CaseInsensitive) == 0;
    if (now)
        hookQueue.prepend(entry);
    else
        hookQueue.append(entry);
    HookPump(now);
    return true;
}

void RunGames::HookPump(bool now)
{
    LAST_STEP("RunGames.HookPump");
    if (hookShell.id != 0 && !now) {
        if (HookWaitedRunning(hookShell)
            && Platform::MicrosecondClock() - hookStartedAt < times.hookLimitUs) {
            // One timer chain serves the queue, however many events arrive meanwhile.
            if (!hookPumpScheduled) {
                hookPumpScheduled = true;
                QTimer::singleShot(times.hookPollMs, this, &RunGames::HookPumpLater);
            }
            return;
        }
        // The script has ended or used up its time; in the second case it is left running and
        // merely no longer waited for.
        hookShell = {};
    }
    // With A not waited for, B waited for and C behind them, A and B start now and C stays queued
    // until B is done. An urgent call takes just the entry put in front.
    for (int taken = 0; !hookQueue.isEmpty() && !(now && taken >= 1); ++taken) {
        if (StartScript(hookQueue.takeFirst()))
            return;
    }
}

void RunGames::HookPumpLater()
{
    hookPumpScheduled = false;
    HookPump(false);
}

// Starts the entry's script; true when it is one the queue now waits for.
bool RunGames::StartScript(const FSUAE::HookEntry& entry)
{
    const QString script = FSUAE::HookFile(entry.event);
    if (script.isEmpty())
        return false;
    const QString fileName = QFileInfo(script).fileName();
    const bool waits = FSUAE::ScriptWaits(entry.event, ScriptOptionsOn());
    QProcess process;
    FSUAE::HookCommand(script, entry, FSUAE::Home()).ApplyTo(process);
    qint64 processId = 0;
    // Detached, the script outlives the local QProcess. A failed start returns false, so the pump
    // moves on to the next entry.
    if (!process.startDetached(&processId)) {
        host.ShowStatus(QStringLiteral("Scripts/") + fileName + QStringLiteral(" could not run: ")
            + process.errorString());
        return false;
    }
    if (!waits)
        return false;
    hookShell = Platform::ProcessHandleOf(processId);
    hookStartedAt = Platform::MicrosecondClock();
    host.ShowStatus(QStringLiteral("Running Scripts/") + fileName + QStringLiteral("..."));
    if (!hookPumpScheduled) {
        hookPumpScheduled = true;
        QTimer::singleShot(times.hookPollMs, this, &RunGames::HookPumpLater);
    }
    return true;
}
