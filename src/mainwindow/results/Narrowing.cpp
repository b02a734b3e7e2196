#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/menus/PlayStats.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/results/FavouriteGames.h"

ListNarrowing MainController::NarrowingNow()
{
    LAST_STEP("MainController.NarrowingNow");
    ListNarrowing narrowing;
    narrowing.facts = CatalogFacts();
    narrowing.showAdult = Prefs::IsOn(QStringLiteral("show_adult"), false);
    narrowing.list = Pages().List();
    narrowing.isFav = [this](const CatGame& game) { return favourites->IsFav(&game); };
    narrowing.statsLoaded = Stats::Loaded();
    narrowing.plays = [this](const CatGame& game) { return PlaysFor(game); };
    narrowing.grouped = Pages().Grouped();
    return narrowing;
}
