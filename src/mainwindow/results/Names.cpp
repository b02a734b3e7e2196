// The display names of games, the versions of a title, and the catalogue facts the result list orders by.

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/results/CellSource.h"
#include "mainwindow/results/DisplayNames.h"

QString MainController::ShowName(const QString& name)
{
    LAST_STEP("MainController.ShowName");
    return DisplayNames::ShowName(NameCache, name);
}

QString MainController::ListName(const CatGamePtr& game)
{
    LAST_STEP("MainController.ListName");
    return game ? CellSourceOf(*this).ListName(*game) : QString();
}

QString MainController::VersionLabelOf(const CatGame& game) const
{
    LAST_STEP("MainController.VersionLabelOf");
    return DisplayNames::VersionLabel(game, Cat.data());
}

QString MainController::YearText(const CatGame& game) const
{
    LAST_STEP("MainController.YearText");
    return Cat ? DisplayNames::YearText(*Cat, game) : QString();
}

QList<CatGamePtr> MainController::VersionsOf(const CatGamePtr& game) const
{
    LAST_STEP("MainController.VersionsOf");
    return ::VersionsOf(game, Pages().Grouped(), &Versions);
}

QSharedPointer<const GameFacts> MainController::CatalogFacts()
{
    LAST_STEP("MainController.CatalogFacts");
    if (!Cat)
        return {};
    if (!Facts || FactsCatalog.toStrongRef() != Cat) {
        Facts = QSharedPointer<const GameFacts>::create(
            *Cat, [this](const QString& name) { return ShowName(name); });
        FactsCatalog = Cat;
    }
    return Facts;
}
