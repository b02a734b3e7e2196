/*
 * Builds the rows of a game's context menu in two steps. Collect adds the rows that the given
 * facts call for and puts a separator row at each place where one may go, without looking at its
 * neighbours. Items then reduces that list to what the menu shows. Neither keeps state between
 * calls.
 */
#include "mainwindow/results/GameMenuRows.h"

namespace GameMenuRows {

namespace {

const Row kSeparator{QStringLiteral("-"), QString()};

} // namespace

QList<Row> Collect(const Facts& facts)
{
    QList<Row> rows;
    if (facts.showAll)
        rows.append({QStringLiteral("Show all games"), QStringLiteral("all")});
    rows.append(kSeparator);
    if (facts.hasGame)
        rows.append(
            {facts.favourite ? QStringLiteral("Remove from favorites") : QStringLiteral("Add to favorites"),
                QStringLiteral("fav")});
    rows.append(kSeparator);
    if (facts.shownCount >= 2)
        rows.append({QStringLiteral("Pick a random game from these"), QStringLiteral("random")});
    // Without a game the list ends here, so neither callback is asked.
    if (!facts.hasGame)
        return rows;
    rows.append(kSeparator);
    rows.append({QStringLiteral("Show similar games"), QStringLiteral("similar")});
    rows.append(kSeparator);
    rows.append({QStringLiteral("Find title on Lemon Amiga website"), QStringLiteral("lemon")});
    rows.append(kSeparator);
    rows.append({QStringLiteral("My own settings for this game..."), QStringLiteral("gamesettings")});
    // The tests run from left to right: the callback is called only on the Play page and only when
    // it is set, as calling an empty std::function throws.
    if (facts.mode == Page::Play && facts.hasDiskChanges && facts.hasDiskChanges())
        rows.append({QStringLiteral("Delete the saved disk changes (.sdf)..."), QStringLiteral("deletesdf")});
    rows.append(kSeparator);
    if (facts.mode == Page::Play)
        rows.append({QStringLiteral("Play this game with others"), QStringLiteral("withothers")});
    const bool signedIn = facts.signedIn && facts.signedIn();
    if (signedIn) {
        rows.append(
            {QStringLiteral("Ask in the Friends chat who wants to play this..."), QStringLiteral("chatask")});
        rows.append(kSeparator);
        rows.append({QStringLiteral("Suggest changes..."), QStringLiteral("suggest")});
    }
    rows.append({QStringLiteral("Report a problem with this game..."), QStringLiteral("report")});
    return rows;
}

QList<Row> Items(const QList<Row>& collected)
{
    QList<Row> items;
    bool pending = false;
    for (const Row& row : collected) {
        // A separator is only noted here and written once a further row follows, so a trailing one
        // is lost and a run becomes one. Before the first item it is not even noted: "-", "fav",
        // "-", "-", "similar" gives "fav", "-", "similar".
        if (row.label == QLatin1StringView("-") && row.tag.isEmpty()) {
            pending = !items.isEmpty();
            continue;
        }
        if (pending)
            items.append(kSeparator);
        items.append(row);
        pending = false;
    }
    return items;
}

} // namespace GameMenuRows
