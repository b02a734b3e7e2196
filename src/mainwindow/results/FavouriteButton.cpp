// The star button and the controller's favourite toggle.

#include "app/App.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/results/FavouriteGames.h"
#include "mainwindow/results/ResultList.h"

#include <QPushButton>

void MainController::OnFavPressed()
{
    LAST_STEP("MainController.OnFavPressed");
    if (CurrentGame)
        favourites->Toggle(*CurrentGame);
}

void MainController::ShowFavouriteChange()
{
    UpdateFavButton();
    results->RefillAll();
    RefreshResults();
    if (ThumbView && Grid)
        Grid->update();
}

void MainController::UpdateFavButton()
{
    LAST_STEP("MainController.UpdateFavButton");
    if (!FavButton)
        return;
    FavButton->setText(CurrentGame && favourites->IsFav(CurrentGame.data()) ? QStringLiteral("\u2605")
                                                                            : QStringLiteral("\u2606"));
}
