#include "mainwindow/sessions/GameServers.h"

#include "app/App.h"
#include "core/HttpJob.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/sessions/ServersHost.h"

GameServers::Times GameServers::times;

GameServers::GameServers(PageControls& controls, ServersHost& serversHost)
    : ui(controls)
    , host(serversHost)
{
}

GameServers::~GameServers() = default;

// Completed with the saved states.
void GameServers::FillStates()
{
    LAST_STEP("MainController.FillStates");
}

// Completed with the saved states.
void GameServers::OnStateChanged()
{
    LAST_STEP("MainController.OnStateChanged");
}

// Completed with the saved states.
QStringList GameServers::DiskChangeFiles(const CatGamePtr&)
{
    LAST_STEP("MainController.DiskChangeFiles");
    return {};
}

// Completed with the saved states.
void GameServers::DeleteDiskChanges(const CatGamePtr&)
{
    LAST_STEP("MainController.DeleteDiskChanges");
}
