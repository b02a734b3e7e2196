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

QString Done(qint64 found, qsizetype notAnswering)
{
    const QString suffix
        = notAnswering > 0 ? QStringLiteral("  (%1 server(s) not answering)").arg(notAnswering) : QString();
    if (found != 0)
        return QStringLiteral("%1 open game(s). Pick one and press Join game.").arg(found) + suffix;
    return QStringLiteral("No open games right now. Host one on the Host a game tab.") + suffix;
}

} // namespace FinderTexts
