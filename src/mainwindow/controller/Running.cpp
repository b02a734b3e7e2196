/*
 * Sends the main action button to whatever the current page and lobby call for, and does the
 * follow-up work when the emulator starts or stops or the local games are scanned.
 */
#include "app/App.h"
#include "mainwindow/controller/GridParts.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"

void MainController::EmulatorBusyChanged(bool busy)
{
    LAST_STEP("MainController.EmulatorBusyChanged");
    UpdateTagLock();
    // The database check waits until the game has ended, and then for a further delay.
    if (!busy)
        Later(RunGames::times.dbCheckAfterGameMs, &MainController::DbCheckAfterGame);
}

void MainController::ScanLocalGames(bool forgetThumbs)
{
    LAST_STEP("MainController.ScanLocalGames");
    // The scan comes first, since the thumbnails to forget are looked up from the games it leaves
    // in LocalGames.
    running->ScanLocalGames();
    if (forgetThumbs)
        cards->thumbs.State().ForgetOwn(running->LocalGames());
}

void MainController::OnActionPressed()
{
    LAST_STEP("MainController.OnActionPressed");
    if (running->EmuBusy()) {
        ShowStatus(QStringLiteral("A game is still running in FS-UAE: close it first."));
        return;
    }
    // The lobby takes the button only on its own tab. On another page a lobby member still gets
    // that page's normal action; Options and Friends have none.
    if (lobby->InLobby() && Mode() == lobby->Tab()) {
        if (lobby->Picking())
            room->LobbyUseGame();
        else
            lobby->LobbyActionPressed();
        return;
    }
    if (Mode() == Page::Play)
        running->StartPressed();
    else if (Mode() == Page::Join)
        servers->JoinSession();
    else if (Mode() == Page::Host)
        servers->HostSession();
}
