/*
 * Answers four events of the main window around a running game: a change in whether the emulator
 * is busy, the scripts check box, a rescan of the local games and the start button. The game work
 * itself is handed to `running`; here it is only tied to the page shown, the saved settings and
 * the card thumbnails.
 */
#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/cardgrid/GridParts.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/running/RunGames.h"

void MainController::EmulatorBusyChanged(bool busy)
{
    LAST_STEP("MainController.EmulatorBusyChanged");
    UpdateTagLock();
    // The tag lock follows both changes, but only the end of a game leads to the later check.
    if (!busy)
        Later(RunGames::times.dbCheckAfterGameMs, &MainController::DbCheckAfterGame);
}

void MainController::OnScriptsCheckChanged()
{
    LAST_STEP("MainController.OnScriptsCheckChanged");
    if (!Ui().ScriptsCheck)
        return;
    const bool hidden = Ui().ScriptsCheck->Value();
    Prefs::Write(QStringLiteral("scripts_background"), hidden ? QStringLiteral("1") : QStringLiteral("0"));
    ShowStatus(hidden ? QStringLiteral("Scripts now run hidden, without their windows.")
                      : QStringLiteral("Scripts now open in their own window."));
}

void MainController::ScanLocalGames(bool forgetThumbs)
{
    LAST_STEP("MainController.ScanLocalGames");
    running->ScanLocalGames();
    // The scan has to come first: the thumbnails forgotten are those of the games `running` lists
    // at this moment.
    if (forgetThumbs)
        cards->thumbs.State().ForgetOwn(running->LocalGames());
}

// Completed with the game servers: the start button of the Join and Host pages.
void MainController::OnActionPressed()
{
    LAST_STEP("MainController.OnActionPressed");
    if (Mode() == Page::Play)
        running->StartPressed();
}
