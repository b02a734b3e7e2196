/*
 * Ends the splash through a chain of delayed calls, so the event loop runs between the steps.
 * SplashTimeout polls until Cat is there, FinishSplash starts the rest, FinishSplash2 prepares the
 * list page not on show, and HideSplash uncovers the window and asks for the front. SplashWaiting
 * guards the first two steps, and SplashStep moves the progress from 0.8 to 1.0.
 */
#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/FreezeScope.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include <QApplication>
#include <QMainWindow>

void MainController::SplashTimeout()
{
    LAST_STEP("MainController.SplashTimeout");
    if (!SplashWaiting)
        return;
    if (!Cat) {
        Later(times.splashRetry, &MainController::SplashTimeout);
        return;
    }
    FinishSplash();
}

void MainController::FinishSplash()
{
    LAST_STEP("MainController.FinishSplash");
    if (!SplashWaiting)
        return;
    // Cleared before the next step is scheduled, so a late timer or a second call returns above
    // and the chain runs once.
    SplashWaiting = false;
    SplashStep(0.8, QStringLiteral("Preparing the game lists..."));
    StartMark(QStringLiteral("game list checked"));
    Later(times.finishSplash2, &MainController::FinishSplash2);
}

void MainController::FinishSplash2()
{
    LAST_STEP("MainController.FinishSplash2");
    PreloadOtherTab();
    StartMark(QStringLiteral("other tab ready"));
    SplashStep(0.9, QStringLiteral("Getting ready..."));
    Later(times.hideSplash, &MainController::HideSplash);
}

void MainController::HideSplash()
{
    LAST_STEP("MainController.HideSplash");
    StartMark(QStringLiteral("splash closes"));
    WriteStartTimes();
    SplashStep(1.0, QStringLiteral("Ready"));
    if (!OptionsBuilt)
        Later(times.buildOptionsIdle, &MainController::BuildOptionsIdle);
    {
        // The inner block destroys the FreezeScope before the repaint below.
        FreezeScope freeze(*this);
        RefreshListChrome();
        if (Splash)
            Splash->hide();
        SplashFrac = -1.0;
        Relayout();
        HideMainGrips();
    }
    if (Win)
        Win->repaint();
    BringToFront();
}

void MainController::PreloadOtherTab()
{
    LAST_STEP("MainController.PreloadOtherTab");
    if (!Cat)
        return;
    const Page current = LastCatMode;
    // With LastCatMode at Play, Play's state is saved, Host's is restored and saved, and then
    // Play's is restored.
    const Page other = current == Page::Host ? Page::Play : Page::Host;
    const Page saved = Mode;
    try {
        SaveModeState(current);
        Mode = other;
        RestoreModeState(other);
        SaveModeState(other);
        Mode = saved;
        RestoreModeState(current);
        // Held only around SetMode; the catch clears it too, since SetMode may throw.
        SkipAutoRefresh = true;
        SetMode(Mode);
        SkipAutoRefresh = false;
    } catch (const std::exception&) {
        // The page shown stays, and the shared controls stay with the list page they hold; every list
        // refills when next shown.
        Mode = saved;
        GameList = LastCatMode == Page::Host ? ListHost : ListPlay;
        SkipAutoRefresh = false;
        ListDirtyAll();
    }
}

void MainController::ListDirtyAll()
{
    LAST_STEP("MainController.ListDirtyAll");
    DirtyLists.reset();
    ResultKeys.clear();
}

void MainController::BringToFront()
{
    LAST_STEP("MainController.BringToFront");
    if (Prefs::Read(QStringLiteral("update_front"), QString()) != QLatin1String("1"))
        return;
    // Resets the request before Win is looked at, so it is used up even without a window.
    Prefs::Write(QStringLiteral("update_front"), QStringLiteral("0"));
    if (!Win)
        return;
    if (Win->isMinimized())
        Win->showNormal();
    Win->raise();
    Win->activateWindow();
    // The window system may refuse the activation; the alert then lasts one second.
    if (!Win->isActiveWindow())
        QApplication::alert(Win, 1000);
}

void MainController::AlertUser()
{
    LAST_STEP("MainController.AlertUser");
    if (!Win || !Prefs::IsOn(QStringLiteral("notify_alert"), true))
        return;
    if (Win->isActiveWindow())
        return;
    // Without a duration the alert goes on until the window becomes active.
    QApplication::alert(Win);
    if (!EmuBusy)
        QApplication::beep();
}
