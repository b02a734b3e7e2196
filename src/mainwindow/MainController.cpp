/*
 * Builds the parts of the main window that exist from the start and winds down background work at
 * the end. The constructor makes the game page, card grid, save sync and play statistics, then the
 * options parts; the destructor settles the download and the catalogue work before any member
 * goes.
 */
#include "mainwindow/MainController.h"

#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/cardgrid/GridParts.h"
#include "mainwindow/gamepage/ControllerGameViewHost.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/layoutedit/LayoutEditor.h"
#include "mainwindow/menus/ControllerMenuHost.h"
#include "mainwindow/menus/MainMenus.h"
#include "mainwindow/options/ControllerOptionHost.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/optionspage/ControllerOptionsPageHost.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/savesync/SaveSync.h"
#include "mainwindow/stats/PlayStatistics.h"

#include <SQLiteCpp/Database.h>

MainController::Times MainController::times;

const QString MainController::ServiceName = QStringLiteral("Pelloquin Online");

// The save sync receives a function instead of a catalogue pointer, so it asks for the current
// catalogue at each call.
MainController::MainController()
    : GamePageBridge(std::make_unique<ControllerGameViewHost>(*this))
    , GamePageView(std::make_unique<GameView>(*GamePageBridge))
    , Cards(std::make_unique<GridParts>(*this))
    , SyncView(std::make_unique<WindowSyncProgress>(ProgBar, Shell))
    , Sync(std::make_unique<SaveSync>(*SyncView, [this] { return Cat.data(); }))
    , Plays(std::make_unique<PlayStatistics>())
{
    connect(Plays.get(), &PlayStatistics::countsChanged, this, &MainController::StatsLoaded);
    MakeOptions();
    MakeOptionsPage();
}

MainController::~MainController()
{
    if (Downloader)
        Downloader->Owner.clear();
    // Blocks until the catalogue work has finished, since members are destroyed right after this
    // body.
    if (CatalogThread)
        CatalogThread->waitForFinished();
}
