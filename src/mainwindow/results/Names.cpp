// The display names of games, the versions of a title, and the catalogue facts the result list orders by.

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "mainwindow/results/CellSource.h"
#include "mainwindow/results/DisplayNames.h"
#include "mainwindow/results/FavouriteGames.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultsHost.h"

QString ResultList::ShowName(const QString& name)
{
    LAST_STEP("ResultList.ShowName");
    return DisplayNames::ShowName(nameCache, name);
}

void ResultList::ForgetNames()
{
    nameCache.reset();
}

// Makes a fresh source for each call, so the name follows the present state and not the one the
// rows were filled with. A null game gives an empty text.
QString ResultList::ListName(const CatGamePtr& game)
{
    LAST_STEP("ResultList.ListName");
    return game ? CellsNow().ListName(*game) : QString();
}

QString ResultList::VersionLabelOf(const CatGame& game) const
{
    LAST_STEP("ResultList.VersionLabelOf");
    return DisplayNames::VersionLabel(game, host.ShownCatalog().data());
}

QString ResultList::YearText(const CatGame& game) const
{
    LAST_STEP("ResultList.YearText");
    const QSharedPointer<Catalog> cat = host.ShownCatalog();
    return cat ? DisplayNames::YearText(*cat, game) : QString();
}

QList<CatGamePtr> ResultList::VersionsOf(const CatGamePtr& game) const
{
    LAST_STEP("ResultList.VersionsOf");
    // The leading :: is needed: without it the name would find this member, which takes one
    // argument only.
    return ::VersionsOf(game, host.Grouped(), &versions);
}

// Hands out the same object until the catalogue changes. The kept set in NotAdultGames relies on
// that, as it compares the pointers.
QSharedPointer<const GameFacts> ResultList::CatalogFacts()
{
    LAST_STEP("ResultList.CatalogFacts");
    const QSharedPointer<Catalog> cat = host.ShownCatalog();
    if (!cat)
        return {};
    // The catalogue is remembered weakly, so the facts do not keep it alive; one that is gone
    // gives null and never equals cat.
    if (!facts || factsCatalog.toStrongRef() != cat) {
        facts = QSharedPointer<const GameFacts>::create(
            *cat, [this](const QString& name) { return ShowName(name); });
        factsCatalog = cat;
    }
    return facts;
}

// The source as the list stands now.
CellSource ResultList::CellsNow()
{
    // The versions and shortNames are those of the last refresh, while the rest is read now.
    // RefreshResults must therefore set both before Refill asks for a source.
    CellSource source;
    source.cat = host.ShownCatalog();
    source.grouped = host.Grouped();
    source.versions = versions;
    source.favourites = favourites.Keys();
    source.shortNames = shortNames;
    return source;
}
