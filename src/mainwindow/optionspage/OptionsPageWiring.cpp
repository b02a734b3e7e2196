// The controller's Options page: made with the controller, its buttons wired to their neighbours, and
// the operations other parts of the window call by their old names.

#include "app/App.h"
#include "mainwindow/MainController.h"
#include "mainwindow/options/ControllerOptionHost.h"
#include "mainwindow/optionspage/ControllerOptionsPageHost.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/pages/PageWarmUp.h"

// Creates the Options page together with its bridge to the window, routes the page's button
// signals to the controller's handlers, and passes build, layout and scale requests on.
// MakeOptionsPage has to run first, because building and layout go through OptionsPageUi without a
// null check. The bridge is made before the page, whose constructor takes a reference to it.
void MainController::MakeOptionsPage()
{
    OptionsPageBridge = std::make_unique<ControllerOptionsPageHost>(*this);
    OptionsPageUi = std::make_unique<OptionsPage>(*OptionsPanel, *OptionBridge, *OptionsPageBridge);
    OptionsPage* page = OptionsPageUi.get();
    connect(page, &OptionsPage::mapPadPressed, this, &MainController::OpenPadMapper);
    connect(page, &OptionsPage::mapKeysPressed, this, &MainController::OpenLayoutEditor);
    connect(page, &OptionsPage::shortcutsPressed, this, &MainController::OnShortcutsPressed);
    connect(page, &OptionsPage::twitchPressed, this, &MainController::OnTwitchPressed);
    connect(page, &OptionsPage::launcherPressed, this, &MainController::OnLauncherPressed);
    connect(page, &OptionsPage::importPressed, this, &MainController::OnImportPressed);
    connect(page, &OptionsPage::clearThumbsPressed, this, &MainController::OnClearThumbsPressed);
    connect(page, &OptionsPage::allThumbsPressed, this, &MainController::OnAllThumbsPressed);
}

void MainController::BuildOptionsPage()
{
    LAST_STEP("MainController.BuildOptionsPage");
    OptionsPageUi->Build(WarmUp().LateBuild());
    // Fetched after Build, so that OptScroll and OptDropMark hold what the page has once its
    // controls are made.
    OptScroll = OptionsPageUi->ScrollBar();
    OptDropMark = OptionsPageUi->DropMark();
}

void MainController::LayoutOptions()
{
    LAST_STEP("MainController.LayoutOptions");
    // A layout request that comes before the controls are built is dropped here, not queued.
    if (WarmUp().OptionsBuilt())
        OptionsPageUi->Layout();
}

double MainController::OptScale()
{
    LAST_STEP("MainController.OptScale");
    return OptionsPage::BaseScale();
}
