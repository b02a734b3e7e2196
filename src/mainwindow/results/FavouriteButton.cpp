// The star button and the list's favourite toggle.

#include "app/App.h"
#include "mainwindow/results/FavouriteGames.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultsHost.h"

#include <QPushButton>

// Only toggles; Toggle announces the change itself, so nothing is redrawn here.
void ResultList::OnFavPressed()
{
    LAST_STEP("ResultList.OnFavPressed");
    if (const CatGamePtr game = host.CurrentGame())
        favourites.Toggle(*game);
}

// Brings each view of the favourites up to date: the star, the list rows, the results and the
// grid.
void ResultList::ShowFavouriteChange()
{
    UpdateFavButton();
    RefillAll();
    RefreshResults();
    UpdateGrid();
}

void ResultList::UpdateFavButton()
{
    LAST_STEP("ResultList.UpdateFavButton");
    auto* button = ControlOf<QPushButton>(Ctl::FavButton);
    if (!button)
        return;
    const CatGamePtr game = host.CurrentGame();
    // Without a current game the button shows the hollow star.
    button->setText(
        game && favourites.IsFav(game.data()) ? QStringLiteral("\u2605") : QStringLiteral("\u2606"));
}

void ResultList::UpdateGrid()
{
    if (!host.ThumbView())
        return;
    // Just schedules a repaint, as the grid keeps no star of its own to change here.
    if (QWidget* grid = shell.Control(Ctl::Grid))
        grid->update();
}
