/*
 * Gives the warm-up of the pages its view of the window: tests that tell whether a step is due,
 * and the steps themselves. The options page is built, laid out and finished through separate
 * calls, and the finishing step needs the option panel to exist. The tests change nothing and can
 * be repeated freely.
 */
#include "mainwindow/controller/ControllerWarmUpHost.h"

#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/splash/SplashScreen.h"

ControllerWarmUpHost::ControllerWarmUpHost(MainController& controller)
    : c(controller)
{
}

void ControllerWarmUpHost::BuildOptionsPage()
{
    c.BuildOptionsPage();
}

void ControllerWarmUpHost::HideOptionsPage()
{
    if (OptionsPage* options = c.OptionsPageUi())
        options->HideAll();
}

void ControllerWarmUpHost::LayoutOptions()
{
    c.LayoutOptions();
}

void ControllerWarmUpHost::FinishOptionsPage()
{
    c.Pad().HookControls(c.OptionsPanel()->Controls());
    // The overlays are made anew because a child created later lies above its older siblings, here
    // the controls of the options page. Deleting null does nothing, so missing overlays are fine.
    // The theme comes last to reach the new ones too.
    delete c.Ui().PadMenu.data();
    delete c.Ui().BigPic.data();
    c.CreateOverlays();
    c.Look().ApplyTheme();
}

bool ControllerWarmUpHost::OverlayShown() const
{
    // isHidden() looks at the overlay's own flag, so an overlay counts as shown even while the
    // window around it is not visible.
    return (c.Ui().BigPic && !c.Ui().BigPic->isHidden()) || (c.Ui().PadMenu && !c.Ui().PadMenu->isHidden());
}

bool ControllerWarmUpHost::SessionListEmpty() const
{
    // A list that is not built yet gives false, not true.
    return c.Ui().SessionList && c.Ui().SessionList->RowCount() == 0;
}

bool ControllerWarmUpHost::SessionsAsking() const
{
    return c.Servers().Asking();
}

void ControllerWarmUpHost::RefreshSessions()
{
    c.Servers().RefreshSessions();
}

bool ControllerWarmUpHost::SplashGone() const
{
    // Not covering is not enough: the catalogue and the cover must also exist, which rules out the
    // time before the splash was made.
    return c.Cat() && c.Splash().Cover() && !c.Splash().Covering();
}

bool ControllerWarmUpHost::OtherListNeedsFilling() const
{
    // Picks the list that was not used last: after the Host page that is ListPlay, after any other
    // page ListHost.
    const ListBox* other
        = c.Pages().LastCatMode() == Page::Host ? c.Ui().ListPlay.data() : c.Ui().ListHost.data();
    return c.Results().NeedsRefill(c.ListId(other));
}

void ControllerWarmUpHost::PreloadOtherTab()
{
    c.PreloadOtherTab();
}
