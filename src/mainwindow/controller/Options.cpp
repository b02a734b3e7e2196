// The controller's options subsystem: made with the controller, wired to its neighbours, and the
// operations other parts of the window call by their old names.

#include "app/App.h"
#include "mainwindow/controller/ControllerOptionHost.h"
#include "mainwindow/controller/GridParts.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "mainwindow/updates/SelfUpdate.h"

#include <QWidget>

void MainController::MakeOptions()
{
    optionBridge = std::make_unique<ControllerOptionHost>(*this);
    optionsPanel = std::make_unique<OptionPanel>(shell, *optionBridge);
    OptionPanel* panel = optionsPanel.get();
    connect(panel, &OptionPanel::hiddenContentChanged, this, [this] {
        if (cat) {
            Filters().FillFilters();
            ListDirtyAll();
        }
    });
    connect(panel, &OptionPanel::controllerListStale, this, [this] { pad->ForgetControllerCheck(); });
    connect(panel, &OptionPanel::recheckControllers, pad.get(), &PadInput::RecheckControllers);
    connect(panel, &OptionPanel::fsuaeFolderChanged, pad.get(), &PadInput::FillControllers);
    connect(panel, &OptionPanel::betaOptionChanged, updates.get(), &SelfUpdate::BetaOptionChanged);
    connect(panel, &OptionPanel::lobbyGeoChanged, lobby.get(), &LobbyClient::SendLobbyGeo);
    // The thumbnail buttons follow a run's start, stop and end: the cache's size and the button's caption.
    connect(&cards->prefetch, &ThumbPrefetch::RunChanged, panel, &OptionPanel::UpdateExtraOptionsUI);
    connect(panel, &OptionPanel::setupTodoChanged, this, [this] {
        if (Ui().TabBar)
            Ui().TabBar->update();
    });
}

void MainController::SyncOptions()
{
    LAST_STEP("MainController.SyncOptions");
    if (WarmUp().OptionsBuilt())
        optionsPanel->SyncOptions();
}

void MainController::UpdateTagLock()
{
    LAST_STEP("MainController.UpdateTagLock");
    optionsPanel->UpdateTagLock();
}
