// The favourites set of the controller: read on first need, toggled by the star, written whole.

#include "app/App.h"
#include "core/LocalDB.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/Canvas.h"

#include <QPushButton>

void MainController::LoadFavs()
{
    LAST_STEP("MainController.LoadFavs");
    Favs.emplace(LocalDB::DataFolder() + QStringLiteral("/favorites.txt"));
    Favs->Load();
}

void MainController::SaveFavs()
{
    LAST_STEP("MainController.SaveFavs");
    QString failure;
    if (Favs && !Favs->Save(&failure))
        ShowStatus(QStringLiteral(
            "Your favorites could not be saved (%1), so this change lasts only until Pelloquin "
            "closes.")
                       .arg(failure));
}

bool MainController::IsFav(const CatGame* game)
{
    LAST_STEP("MainController.IsFav");
    if (!Favs)
        LoadFavs();
    return game && Favs->Contains(FavKey(game));
}

void MainController::OnFavPressed()
{
    LAST_STEP("MainController.OnFavPressed");
    if (!CurrentGame)
        return;
    if (!Favs)
        LoadFavs();
    if (Favs->Toggle(FavKey(CurrentGame.data())))
        ShowStatus(QStringLiteral(
            "Added to your favorites. Choose \"\u2605 Favorites\" in the list menu to see only them."));
    else
        ShowStatus(QStringLiteral("Removed from your favorites."));
    SaveFavs();
    UpdateFavButton();
    DirtyLists.reset();
    RefreshResults();
    if (ThumbView && Grid)
        Grid->update();
}

void MainController::UpdateFavButton()
{
    LAST_STEP("MainController.UpdateFavButton");
    if (!FavButton)
        return;
    FavButton->setText(
        CurrentGame && IsFav(CurrentGame.data()) ? QStringLiteral("\u2605") : QStringLiteral("\u2606"));
}
