// The options page, built once when first needed or in idle time after start-up, and the warm-up of
// the pages the user is likely to open next.

#include "app/App.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/BuildParts.h"
#include "mainwindow/pages/LateBuildScope.h"
#include "mainwindow/pages/SteadyClock.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/shell/FreezeScope.h"
#include "mainwindow/splash/SplashScreen.h"

#include <QDebug>
#include <QGuiApplication>
#include <QMainWindow>

namespace {

void HideShown(const QList<QPointer<QWidget>>& controls)
{
    for (QWidget* control : controls) {
        if (control && !control->isHidden())
            control->hide();
    }
}

} // namespace

void MainController::EnsureOptionsPage(bool force)
{
    LAST_STEP("MainController.EnsureOptionsPage");
    if (OptionsBuilt || !Shell.Win())
        return;
    OptionsBuilt = true;
    const qint64 t0 = SteadyMicros();
    {
        const bool shown = force || Mode() == Page::Options;
        FreezeScope freeze(Shell, shown);
        {
            LateBuildScope late(*this);
            BuildOptionsPage();
        }
        HideShown(CustomControls);
        HideShown(OptionControls);
        for (QWidget* control : std::as_const(LateMoved)) {
            if (control)
                control->move(control->x() - PageBuild::ParkOffset, control->y());
        }
        LateMoved.clear();
        LayoutOptions();
        if (shown)
            LayoutOptions();
        HookControls(OptionControls);
        delete PadMenu.data();
        delete BigPic.data();
        CreateOverlays();
        ApplyTheme();
    }
    const qint64 ms = (SteadyMicros() - t0 + 500) / 1000;
    qDebug().noquote() << QStringLiteral("Pelloquin: Options page built in %1 ms").arg(ms);
}

bool MainController::ProgramBusy() const
{
    LAST_STEP("MainController.ProgramBusy");
    return (BigPic && !BigPic->isHidden()) || (PadMenu && !PadMenu->isHidden()) || Shell.Busy();
}

void MainController::BuildOptionsIdle()
{
    LAST_STEP("MainController.BuildOptionsIdle");
    if (OptionsBuilt)
        return;
    if (ProgramBusy()) {
        Later(pageTimes.optionsIdleRetry, &MainController::BuildOptionsIdle);
        return;
    }
    EnsureOptionsPage(false);
    Later(pageTimes.warmJoinTab, &MainController::WarmJoinTab);
    Later(pageTimes.warmOtherTab, &MainController::WarmOtherTab);
}

void MainController::WarmJoinTab()
{
    LAST_STEP("MainController.WarmJoinTab");
    if (Mode() != Page::Join && SessionList && SessionList->RowCount() == 0 && !SessionsAsking)
        RefreshSessions();
}

void MainController::WarmOtherTab()
{
    LAST_STEP("MainController.WarmOtherTab");
    // Ends while the splash covers the window: start-up or an update is still under way.
    if (!Cat || !Splash().Cover() || Splash().Covering())
        return;
    if (ProgramBusy() || SessionsAsking) {
        Later(pageTimes.warmOtherBusy, &MainController::WarmOtherTab);
        return;
    }
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        Later(pageTimes.warmOtherMouse, &MainController::WarmOtherTab);
        return;
    }
    const ListBox* other = LastCatMode == Page::Host ? ListPlay.data() : ListHost.data();
    const std::optional<Page> otherId = ListId(other);
    const std::optional<QSet<Page>>& filled = Results().DirtyLists();
    const bool needsFilling = !filled || !otherId || !filled->contains(*otherId);
    if (!needsFilling)
        return;
    FreezeScope freeze(Shell);
    PreloadOtherTab();
}
