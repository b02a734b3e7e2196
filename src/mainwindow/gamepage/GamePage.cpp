#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultRows.h"

#include <QLabel>
#include <QPushButton>

// Completed with the game page.
bool MainController::CloseOverlay(bool)
{
    LAST_STEP("MainController.CloseOverlay");
    return false;
}

// Completed with the game page.
void MainController::ShowGame(const CatGamePtr& game)
{
    LAST_STEP("MainController.ShowGame");
    CurrentGame = game;
    PanelGame = game;
    if (Mode() == Page::Host)
        SuggestPlayers(game);
    Pics.clear();
    FillVersionMenu(game);
    UpdateFavButton();
    FillStates();
}

// Completed with the game page.
void MainController::UpdateShotNav()
{
    LAST_STEP("MainController.UpdateShotNav");
    const bool several = Pics.size() > 1;
    if (PrevButton)
        PrevButton->setEnabled(several);
    if (NextButton)
        NextButton->setEnabled(several);
    if (ShotLabel && Pics.isEmpty())
        ShotLabel->clear();
}

// Completed with the game page.
void MainController::OnGameSelected(ListBox* list)
{
    LAST_STEP("MainController.OnGameSelected");
    if (Shell.Busy() || !list)
        return;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    const CatGamePtr game = ResultRows::GameAt(list, list->indexOfTopLevelItem(selected.first()));
    if (!game)
        return;
    // With the versions grouped, the row of the title shown keeps the version shown.
    if (Grouped && CurrentGame && game != CurrentGame && game->TitleID == CurrentGame->TitleID)
        return;
    ShowGame(game);
}

// Completed with the game page.
void MainController::OnShotPaint(Canvas*, QPainter&)
{
    LAST_STEP("MainController.OnShotPaint");
}

// Completed with the game page.
bool MainController::OnShotMouseDown(Canvas*, int, int)
{
    LAST_STEP("MainController.OnShotMouseDown");
    return true;
}

// Completed with the game page.
void MainController::OnPrevPressed()
{
    LAST_STEP("MainController.OnPrevPressed");
}

// Completed with the game page.
void MainController::OnNextPressed()
{
    LAST_STEP("MainController.OnNextPressed");
}

// Completed with the game page.
bool MainController::OnNotesMouseDown(int, int)
{
    LAST_STEP("MainController.OnNotesMouseDown");
    return false;
}

// Completed with the game page.
void MainController::OnNotesMouseMove(int, int)
{
    LAST_STEP("MainController.OnNotesMouseMove");
}

// Completed with the game page.
void MainController::ShowBigPicture()
{
    LAST_STEP("MainController.ShowBigPicture");
}

// Completed with the suggestion window.
void MainController::SuggestChanges(const CatGamePtr&)
{
    LAST_STEP("MainController.SuggestChanges");
}
