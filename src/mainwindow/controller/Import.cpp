// The two ways into the import from an older installation, and the restart an import may ask for.

#include "app/App.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/running/RunGames.h"
#include "update/Updater.h"
#include "windows/ImportWindow.h"

#include <QMainWindow>

void MainController::OnImportPressed()
{
    LAST_STEP("MainController.OnImportPressed");
    OpenImport();
}

void MainController::OpenImport()
{
    LAST_STEP("MainController.OpenImport");
    if (running->EmuBusy()) {
        App::TellUser(QStringLiteral("Close the game (FS-UAE) first: its files are in use."));
        return;
    }
    ImportWindow::restartAfterImport = [](MainController* controller) { controller->RestartAfterImport(); };
    ImportWindow::Edit(shell.Win(), this);
}

void MainController::RestartAfterImport()
{
    LAST_STEP("MainController.RestartAfterImport");
    // The restart ends the program without closing the window, and the next copy reads the settings
    // as it starts: what the window keeps on closing is kept now.
    pages->OnWinClosing();
    Updater::Restart();
    App::TellUser(QStringLiteral("Imported. Please close Pelloquin and open it again."));
}
