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
void MainController::UpdateNewThumbs()
{
    LAST_STEP("MainController.UpdateNewThumbs");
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
void MainController::OnGameDoublePressed(ListBox* list)
{
    LAST_STEP("MainController.OnGameDoublePressed");
    OnGameSelected(list);
    OnActionPressed();
}

// Completed with the game page.
void MainController::OnGridPaint(Canvas*, QPainter&)
{
    LAST_STEP("MainController.OnGridPaint");
}

// Completed with the game page.
bool MainController::OnGridMouseDown(Canvas*, int, int)
{
    LAST_STEP("MainController.OnGridMouseDown");
    return false;
}

// Completed with the game page.
void MainController::OnGridDoublePressed(Canvas*, int, int)
{
    LAST_STEP("MainController.OnGridDoublePressed");
}

// Completed with the game page.
bool MainController::OnGridMouseWheel(Canvas*, int, int, int, int)
{
    LAST_STEP("MainController.OnGridMouseWheel");
    return true;
}

// Completed with the game page.
void MainController::OnGridScrolled()
{
    LAST_STEP("MainController.OnGridScrolled");
}

// Completed with the game page.
void MainController::UpdateGridScroll()
{
    LAST_STEP("MainController.UpdateGridScroll");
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

// Completed with the card grid.
void MainController::GridMetrics(
    int width, int& columns, int& cardWidth, int& cardHeight, int& imageHeight) const
{
    LAST_STEP("MainController.GridMetrics");
    const QString size = Prefs::Read(QStringLiteral("thumb_size"), QStringLiteral("m"));
    const int base = size == QLatin1String("s") ? 120
        : size == QLatin1String("l")            ? 200
        : size == QLatin1String("xl")           ? 260
                                                : 150;
    columns = std::max(1, (width - 10) / (base + 10));
    cardWidth = (width - 10 * columns - 10) / columns;
    imageHeight = cardWidth * 3 / 4;
    cardHeight = imageHeight + 46;
}
