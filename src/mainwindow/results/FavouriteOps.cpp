/*
 * Connects the stored favourites to the window. Each access goes through Set(), which reads the
 * file the first time and then keeps the set in memory. A toggle changes that set, tells the user,
 * saves and finally emits changed(), so listeners find the new state in place.
 */
#include "mainwindow/results/FavouriteGames.h"

#include "app/App.h"
#include "core/LocalDB.h"
#include "mainwindow/shell/WindowShell.h"

FavouriteGames::FavouriteGames(WindowShell& shell)
    : shell(shell)
{
}

void FavouriteGames::LoadFavs()
{
    LAST_STEP("MainController.LoadFavs");
    favs.emplace(LocalDB::DataFolder() + QStringLiteral("/favorites.txt"));
    favs->Load();
}

void FavouriteGames::SaveFavs()
{
    LAST_STEP("MainController.SaveFavs");
    QString failure;
    // A failed save does not undo the toggle; the set in memory keeps it.
    if (favs && !favs->Save(&failure))
        shell.ShowStatus(QStringLiteral(
            "Your favorites could not be saved (%1), so this change lasts only until Pelloquin "
            "closes.")
                             .arg(failure));
}

FavouriteSet& FavouriteGames::Set()
{
    if (!favs)
        LoadFavs();
    return *favs;
}

bool FavouriteGames::IsFav(const CatGame* game)
{
    LAST_STEP("MainController.IsFav");
    return game && Set().Contains(FavKey(game));
}

const QSet<QString>& FavouriteGames::Keys()
{
    return Set().Keys();
}

bool FavouriteGames::Loaded() const
{
    return favs.has_value();
}

void FavouriteGames::Toggle(const CatGame& game)
{
    if (Set().Toggle(FavKey(&game)))
        shell.ShowStatus(QStringLiteral(
            "Added to your favorites. Choose \"\u2605 Favorites\" in the list menu to see only them."));
    else
        shell.ShowStatus(QStringLiteral("Removed from your favorites."));
    // Saved after the status message, so that a failure is the last thing the user is told.
    SaveFavs();
    emit changed();
}
