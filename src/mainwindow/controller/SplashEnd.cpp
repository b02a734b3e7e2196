/*
 * Takes the window from the splash screen to normal use in timed steps, and brings it forward or
 * alerts the user when needed. SplashTimeout waits for the catalogue, FinishSplash runs once by
 * way of splashWaiting, FinishSplash2 fills the list page not in use, and HideSplash uncovers the
 * window. The timers between the steps let the event loop run, so the progress text can be
 * painted.
 */
#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/shell/FreezeScope.h"
#include "mainwindow/splash/SplashScreen.h"
#include "mainwindow/startup/StartTimes.h"

#include <QApplication>
#include <QMainWindow>

void MainController::SplashTimeout()
{
    LAST_STEP("MainController.SplashTimeout");
    if (!splashWaiting)
        return;
    // Without a catalogue there are no lists to prepare, so the step puts itself off and tries
    // again until cat is set.
    if (!cat) {
        Later(times.splashRetry, &MainController::SplashTimeout);
        return;
    }
    FinishSplash();
}

void MainController::FinishSplash()
{
    LAST_STEP("MainController.FinishSplash");
    if (!splashWaiting)
        return;
    // Cleared before the next step is scheduled, so a second call, such as a timeout that arrives
    // late, returns at the test above.
    splashWaiting = false;
    Splash().Step(0.8, QStringLiteral("Preparing the game lists..."));
    StartMark(QStringLiteral("game list checked"));
    Later(times.finishSplash2, &MainController::FinishSplash2);
}

void MainController::FinishSplash2()
{
    LAST_STEP("MainController.FinishSplash2");
    PreloadOtherTab();
    StartMark(QStringLiteral("other tab ready"));
    Splash().Step(0.9, QStringLiteral("Getting ready..."));
    Later(times.hideSplash, &MainController::HideSplash);
}

void MainController::HideSplash()
{
    LAST_STEP("MainController.HideSplash");
    StartMark(QStringLiteral("splash closes"));
    startTimes->Write();
    Splash().Step(1.0, QStringLiteral("Ready"));
    // If the Options page is not built yet, its building is left for after the splash has gone.
    if (!warmUp->OptionsBuilt())
        shell.Later(times.buildOptionsIdle, warmUp.get(), &PageWarmUp::BuildOptionsIdle);
    {
        FreezeScope freeze(shell);
        RefreshListChrome();
        Splash().End();
        Relayout();
        HideMainGrips();
    }
    // The block above has ended the freeze by now, so the finished window is painted in one go.
    if (shell.Win())
        shell.Win()->repaint();
    BringToFront();
}

// Fills the other list page while the splash still covers the window. With Join shown and Host as
// the last list page, Host's state is saved, Play is filled and saved, and then Join is current
// again with Host's state back in the shared controls.
void MainController::PreloadOtherTab()
{
    LAST_STEP("MainController.PreloadOtherTab");
    if (!cat)
        return;
    const Page current = pages->LastCatMode();
    const Page other = current == Page::Host ? Page::Play : Page::Host;
    const Page saved = Mode();
    // The other page is filled out of sight: what its filling says belongs to that page, not this one.
    const QString status = shell.StatusText();
    try {
        pages->SaveModeState(current);
        shell.SetCurrentPage(other);
        pages->RestoreModeState(other);
        pages->SaveModeState(other);
        shell.SetCurrentPage(saved);
        pages->RestoreModeState(current);
        shell.ShowStatus(status);
        // SetMode would otherwise refresh the list that has just been restored. The catch clears
        // the flag too, or later page changes would go on skipping their refresh.
        skipAutoRefresh = true;
        SetMode(Mode());
        skipAutoRefresh = false;
    } catch (const std::exception&) {
        // The page shown stays, and the shared controls stay with the list page they hold; every list
        // refills when next shown.
        shell.SetCurrentPage(saved);
        Ui().GameList = pages->LastCatMode() == Page::Host ? Ui().ListHost : Ui().ListPlay;
        skipAutoRefresh = false;
        ListDirtyAll();
    }
}

void MainController::ListDirtyAll()
{
    LAST_STEP("MainController.ListDirtyAll");
    results->ListDirtyAll();
}

void MainController::BringToFront()
{
    LAST_STEP("MainController.BringToFront");
    if (Prefs::Read(QStringLiteral("update_front"), QString()) != QLatin1String("1"))
        return;
    // The request is used up before the window is looked at, so the window is brought forward once
    // and not at each start.
    Prefs::Write(QStringLiteral("update_front"), QStringLiteral("0"));
    if (!shell.Win())
        return;
    if (shell.Win()->isMinimized())
        shell.Win()->showNormal();
    shell.Win()->raise();
    shell.Win()->activateWindow();
    // The system may refuse to give the window focus; the user then gets an alert for one second
    // instead.
    if (!shell.Win()->isActiveWindow())
        QApplication::alert(shell.Win(), 1000);
}

void MainController::AlertUser()
{
    LAST_STEP("MainController.AlertUser");
    if (!shell.Win() || !Prefs::IsOn(QStringLiteral("notify_alert"), true))
        return;
    if (shell.Win()->isActiveWindow())
        return;
    QApplication::alert(shell.Win());
    // No beep while a game is running in the emulator.
    if (!running->EmuBusy())
        QApplication::beep();
}
