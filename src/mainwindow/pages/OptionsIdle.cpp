// The options page, built once when first needed or in idle time after start-up, and the warm-up of
// the pages the user is likely to open next.

#include "mainwindow/pages/PageWarmUp.h"

#include "app/App.h"
#include "mainwindow/pages/LateBuildScope.h"
#include "mainwindow/pages/PageTimes.h"
#include "mainwindow/pages/SteadyClock.h"
#include "mainwindow/shell/FreezeScope.h"
#include "mainwindow/shell/WindowShell.h"

#include <QDebug>
#include <QGuiApplication>
#include <QWidget>

PageWarmUp::PageWarmUp(WindowShell& shell, WarmUpHost& host)
    : shell(shell)
    , host(host)
{
}

void PageWarmUp::EnsureOptionsPage(bool force)
{
    LAST_STEP("PageWarmUp.EnsureOptionsPage");
    // Without a window it returns before the flag is set, so a later call can still build the
    // page.
    if (optionsBuilt || !shell.Win())
        return;
    // Set before the work starts, so a call that arrives during the build returns instead of
    // adding a second set of controls.
    optionsBuilt = true;
    const qint64 t0 = SteadyMicros();
    {
        const bool shown = force || shell.CurrentPage() == Page::Options;
        // Lasts to the end of the outer block, covering the layout and finishing steps too.
        FreezeScope freeze(shell, shown);
        {
            // The inner block ends the late build before the page is hidden and moved.
            LateBuildScope late(*this);
            host.BuildOptionsPage();
        }
        host.HideOptionsPage();
        // Undoes the parking once the page is hidden: a control at 30040 goes back to 40. The
        // pointers turn null if a control was deleted meanwhile.
        for (QWidget* control : std::as_const(lateMoved)) {
            if (control)
                control->move(control->x() - PageBuild::ParkOffset, control->y());
        }
        lateMoved.clear();
        host.LayoutOptions();
        if (shown)
            host.LayoutOptions();
        host.FinishOptionsPage();
    }
    // Adding 500 rounds to the nearest millisecond: 1499 microseconds give 1, 1500 give 2.
    const qint64 ms = (SteadyMicros() - t0 + 500) / 1000;
    qDebug().noquote() << QStringLiteral("Pelloquin: Options page built in %1 ms").arg(ms);
}

bool PageWarmUp::OptionsBuilt() const
{
    return optionsBuilt;
}

bool PageWarmUp::ProgramBusy() const
{
    return host.OverlayShown() || shell.Busy();
}

// While the program is busy it puts itself off and tries again. If the page was already built, it
// stops here and schedules no warm-up of the tabs.
void PageWarmUp::BuildOptionsIdle()
{
    LAST_STEP("PageWarmUp.BuildOptionsIdle");
    if (optionsBuilt)
        return;
    if (ProgramBusy()) {
        shell.Later(PageTimes::current.optionsIdleRetry, this, &PageWarmUp::BuildOptionsIdle);
        return;
    }
    EnsureOptionsPage(false);
    shell.Later(PageTimes::current.warmJoinTab, this, &PageWarmUp::WarmJoinTab);
    shell.Later(PageTimes::current.warmOtherTab, this, &PageWarmUp::WarmOtherTab);
}

void PageWarmUp::WarmJoinTab()
{
    LAST_STEP("PageWarmUp.WarmJoinTab");
    if (shell.CurrentPage() != Page::Join && host.SessionListEmpty() && !host.SessionsAsking())
        host.RefreshSessions();
}

void PageWarmUp::WarmOtherTab()
{
    LAST_STEP("PageWarmUp.WarmOtherTab");
    // Ends while the splash covers the window: start-up or an update is still under way.
    if (!host.SplashGone())
        return;
    if (ProgramBusy() || host.SessionsAsking()) {
        shell.Later(PageTimes::current.warmOtherBusy, this, &PageWarmUp::WarmOtherTab);
        return;
    }
    // A held button may mean a drag, which filling a list would disturb, so it waits.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        shell.Later(PageTimes::current.warmOtherMouse, this, &PageWarmUp::WarmOtherTab);
        return;
    }
    if (!host.OtherListNeedsFilling())
        return;
    FreezeScope freeze(shell);
    host.PreloadOtherTab();
}

bool PageWarmUp::LateBuild() const
{
    return lateBuild;
}

// Clears the old list first, so controls of an earlier build aren't moved back twice.
void PageWarmUp::BeginLateBuild()
{
    lateMoved.clear();
    lateBuild = true;
}

void PageWarmUp::EndLateBuild()
{
    lateBuild = false;
}

// Only notes the control; it must already be standing at the parking offset.
void PageWarmUp::ParkLate(QWidget* control)
{
    lateMoved.append(control);
}

const QList<QPointer<QWidget>>& PageWarmUp::LateMoved() const
{
    return lateMoved;
}

LateBuildScope::LateBuildScope(PageWarmUp& warmUp)
    : warmUp(warmUp)
{
    warmUp.BeginLateBuild();
}

LateBuildScope::~LateBuildScope()
{
    warmUp.EndLateBuild();
}
