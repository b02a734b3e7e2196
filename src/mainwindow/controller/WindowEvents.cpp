/*
 * Handles the main window being activated, its menu bar being used and the launcher being opened.
 * On activation an open modal window comes first; otherwise the controllers are rechecked and
 * settings are read in again, since they may have changed while the user was in another program.
 */
#include "app/App.h"
#include "fsuae/Launch.h"
#include "fsuae/OptionSync.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/menus/MainMenus.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/splash/SplashScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMainWindow>

void MainController::OnMenuBarSelected()
{
    LAST_STEP("MainController.OnMenuBarSelected");
    if (menus)
        menus->EnableAll();
}

void MainController::OnWindowActivated()
{
    LAST_STEP("MainController.OnWindowActivated");
    // A modal window hidden behind the main one would leave it looking dead to clicks, so it is
    // brought up and nothing else is done.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != shell.Win() && window->isVisible() && window->isModal()) {
            window->show();
            window->raise();
            window->activateWindow();
            return;
        }
    }
    // Nothing is read in while the splash still covers the window or before the catalogue is
    // there.
    if (!Splash().Cover() || Splash().Cover()->isVisible() || !cat)
        return;
    pad->RecheckControllers();
    if (Mode() == Page::Options) {
        if (!OptionsPageUi() || !OptionsPageUi()->CustomShown())
            SyncOptions();
        return;
    }
    const QString unread = FSUAE::ImportSettings();
    if (!unread.isEmpty())
        shell.ShowStatus(unread);
    if (!Ui().StateMenu || !currentGame)
        return;
    const int row = Ui().StateMenu->currentIndex();
    // The chosen state is remembered by its tag, not its row, because FillStates may change the
    // order or number of rows. A tag of 0 or less means there is nothing to put back.
    const int tag = row < 0 ? 0 : Ui().StateMenu->itemData(row).toInt();
    servers->FillStates();
    if (tag <= 0)
        return;
    // Putting the choice back is not a choice by the user, so the shell is marked busy meanwhile.
    const WindowShell::BusyScope busy(shell);
    for (int i = 0; i < Ui().StateMenu->count(); ++i) {
        if (Ui().StateMenu->itemData(i).toInt() == tag)
            Ui().StateMenu->setCurrentIndex(i);
    }
}

void MainController::OpenLauncherNow()
{
    LAST_STEP("MainController.OpenLauncherNow");
    const QString problem = FSUAE::OpenLauncher();
    if (!problem.isEmpty() && App::Instance())
        App::Instance()->Tell(problem);
}

void MainController::OnLauncherPressed()
{
    LAST_STEP("MainController.OnLauncherPressed");
    OpenLauncherNow();
}
