/*
 * Builds the status lines of the open-game search from counts and flags alone, without keeping
 * state.
 */
#include "mainwindow/sessions/FinderTexts.h"

namespace FinderTexts {

QString NoServers()
{
    return QStringLiteral("No game servers in the list yet.");
}

QString Looking(qsizetype servers)
{
    return QStringLiteral("Looking for open games on %1 game server(s)...").arg(servers);
}

QString SoFar(qint64 found)
{
    return QStringLiteral("%1 open game(s) so far...").arg(found);
}

QString Listed(qint64 found, bool gameRunning)
{
    // The count is filled in before the second half is joined on, so `arg` works on the first
    // piece only.
    return QStringLiteral("%1 open game(s). ").arg(found)
        + (gameRunning ? QStringLiteral("A game is still running in FS-UAE: close it first to join one.")
                       : QStringLiteral("Pick one and press Join game."));
}

QString NotSearchedInLobby(qint64 listed)
{
    if (listed == 0)
        return QStringLiteral("No search while you are in a lobby: press Refresh to look for open games.");
    return QStringLiteral("%1 open game(s) from the last search; no new search while you are in a lobby: "
                          "press Refresh to look again.")
        .arg(listed);
}

QString Done(qint64 found, qsizetype notAnswering, bool gameRunning)
{
    // The two leading spaces set the note apart from the sentence before it; with every server
    // answering it is empty.
    const QString suffix
        = notAnswering > 0 ? QStringLiteral("  (%1 server(s) not answering)").arg(notAnswering) : QString();
    if (found != 0)
        return Listed(found, gameRunning) + suffix;
    // `gameRunning` plays no part without games: Done(0, 2, true) gives this text followed by "(2
    // server(s) not answering)".
    return QStringLiteral("No open games right now. Host one on the Host a game tab.") + suffix;
}

} // namespace FinderTexts
