// The controller's Options page: made with the controller, its buttons wired to their neighbours, and
// the operations other parts of the window call by their old names.

#include "app/App.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/controller/ControllerOptionHost.h"
#include "mainwindow/controller/ControllerOptionsPageHost.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/pages/PageWarmUp.h"

// Sets up the Options page and its signals. optionsPanel, optionBridge, pad and twitch must exist
// before this runs: the first two are dereferenced for the constructor, and the last two are
// handed to connect as raw pointers.
void MainController::MakeOptionsPage()
{
    // The page is constructed with a reference to this host, so the host has to be made first.
    optionsPageBridge = std::make_unique<ControllerOptionsPageHost>(*this);
    optionsPageUi = std::make_unique<OptionsPage>(*optionsPanel, *optionBridge, *optionsPageBridge);
    OptionsPage* page = optionsPageUi.get();
    connect(page, &OptionsPage::mapPadPressed, pad.get(), &PadInput::OpenPadMapper);
    connect(page, &OptionsPage::mapKeysPressed, pad.get(), &PadInput::OpenLayoutEditor);
    connect(page, &OptionsPage::shortcutsPressed, pad.get(), &PadInput::OnShortcutsPressed);
    connect(page, &OptionsPage::twitchPressed, twitch.get(), &Broadcast::OnTwitchPressed);
    connect(page, &OptionsPage::launcherPressed, this, &MainController::OnLauncherPressed);
    connect(page, &OptionsPage::importPressed, this, &MainController::OnImportPressed);
    connect(page, &OptionsPage::clearThumbsPressed, this, &MainController::OnClearThumbsPressed);
    connect(page, &OptionsPage::allThumbsPressed, this, &MainController::OnAllThumbsPressed);
}

// MakeOptionsPage must have run, as optionsPageUi is used without a test. The page is told whether
// it is being built late.
void MainController::BuildOptionsPage()
{
    LAST_STEP("MainController.BuildOptionsPage");
    optionsPageUi->Build(WarmUp().LateBuild());
}

void MainController::LayoutOptions()
{
    LAST_STEP("MainController.LayoutOptions");
    // A relayout can come before the page is built; the page is then passed over.
    if (WarmUp().OptionsBuilt())
        optionsPageUi->Layout();
}
