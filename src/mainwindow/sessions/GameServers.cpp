/*
 * Sets up the object behind the server pages with its two parts, and passes the calls about saved
 * states on to the first of them.
 */
#include "mainwindow/sessions/GameServers.h"

#include "app/App.h"
#include "core/HttpJob.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/sessions/ServersHost.h"
#include "mainwindow/states/HostWatch.h"
#include "mainwindow/states/SavedStates.h"

GameServers::Times GameServers::times;

// Both parts are made here and owned for the object's whole life, so the accessors can dereference
// them without a test.
GameServers::GameServers(PageControls& controls, ServersHost& serversHost)
    : ui(controls)
    , host(serversHost)
    , states(std::make_unique<SavedStates>(controls, serversHost.States()))
    , watch(std::make_unique<HostWatch>(serversHost.Shell()))
{
}

// Defined here because the header only declares SavedStates and HostWatch, and unique_ptr needs
// the full types to delete them.
GameServers::~GameServers() = default;

void GameServers::FillStates()
{
    states->FillStates();
}

void GameServers::OnStateChanged()
{
    states->OnStateChanged();
}

QStringList GameServers::DiskChangeFiles(const CatGamePtr& game)
{
    return states->DiskChangeFiles(game);
}

void GameServers::DeleteDiskChanges(const CatGamePtr& game)
{
    states->DeleteDiskChanges(game);
}
