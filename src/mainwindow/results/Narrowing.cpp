/*
 * Gathers what narrows the shown list at the moment of the call; the settings are fixed in the
 * result, but the two lambdas ask through this object whenever they are called, so the result must
 * not outlive it.
 */
#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/menus/PlayStats.h"
#include "mainwindow/results/FavouriteGames.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultsHost.h"

ListNarrowing ResultList::NarrowingNow()
{
    LAST_STEP("ResultList.NarrowingNow");
    ListNarrowing narrowing;
    // May build the facts first, when there are none yet for this catalogue.
    narrowing.facts = CatalogFacts();
    narrowing.showAdult = Prefs::IsOn(QStringLiteral("show_adult"), false);
    narrowing.list = host.List();
    narrowing.isFav = [this](const CatGame& game) { return favourites.IsFav(&game); };
    narrowing.statsLoaded = Stats::Loaded();
    narrowing.plays = [this](const CatGame& game) { return host.PlaysFor(game); };
    narrowing.grouped = host.Grouped();
    return narrowing;
}
