/*
 * Turns a game into the texts of its result row. Cells fills the columns and takes the first from
 * ListName, which gathers the version count, favourite mark and shortened names for DisplayNames
 * to join.
 */
#include "mainwindow/results/CellSource.h"

#include "catalogue/Catalog.h"
#include "mainwindow/results/CountText.h"
#include "mainwindow/results/DisplayNames.h"
#include "mainwindow/results/Favourites.h"

QString CellSource::ListName(const CatGame& game) const
{
    DisplayNames::ListNameParts parts;
    // Counts as a single version when grouping is off or the title has no group; only from two
    // versions on is the title's name passed along.
    parts.versionCount = grouped && versions.Has(game.TitleID) ? versions.CountOf(game.TitleID) : 1;
    parts.favourite = favourites.contains(FavKey(&game));
    parts.nameShown = DisplayNames::StripTags(game.Name);
    if (parts.versionCount >= 2 && !game.TitleName.isEmpty())
        parts.titleShown = DisplayNames::StripTags(game.TitleName);
    parts.sameShown = shortNames ? shortNames->Of(game, parts.nameShown) : 0;
    return DisplayNames::ListName(game, parts);
}

QStringList CellSource::Cells(const CatGame& game, qint64 plays) const
{
    const qint64 players = cat ? cat->MaxOf(game, QStringLiteral("players_max")) : 0;
    const qint64 hotSeat = cat ? cat->MaxOf(game, QStringLiteral("hotseat")) : 0;
    // The order is that of the columns, with the plays last at index 5, as kPlaysColumn expects.
    // Zero counts stay blank, and so does a hot-seat count of 1.
    return {ListName(game), players > 0 ? QString::number(players) : QString(),
        hotSeat > 1 ? QString::number(hotSeat) : QString(),
        cat ? DisplayNames::YearText(*cat, game) : QString(), game.Modified.left(10),
        plays > 0 ? GroupedNumber(plays) : QString()};
}
