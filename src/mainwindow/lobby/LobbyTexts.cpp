/*
 * Turns a checked lobby state into the wording of the lobby room. The counts and names that Tally
 * gathers from the entries feed the info line, the banner, the action caption and the status line,
 * so these agree with each other. Nothing is kept between calls: the caller passes the countdown
 * and the host and spectator roles each time. A negative countdown means that none runs; zero
 * already counts as running.
 */
#include "mainwindow/lobby/LobbyTexts.h"

#include <QSet>

#include <cmath>

namespace LobbyTexts {

namespace {

const QString kLobbySep = QStringLiteral("  \u00b7  ");
const QString kLobbyCheck = QStringLiteral("\u2713");

// Letter case doesn't matter. A word that no caller tests for adds nothing to the info line, and
// as the start rule it gets the ordinary Ready wording.
bool SameLobbyWord(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

QString Names(const LobbyTally& tally)
{
    return tally.waiting.join(QStringLiteral(", "));
}

// For lobbies where only the host starts the game. Ready marks start nothing here, so the names
// still waited for are told to the host alone.
QString HostRuleBanner(const LobbyTally& tally, bool host, bool spectating)
{
    if (host && tally.waiting.isEmpty())
        return QStringLiteral("Everyone is Ready: press Start now.");
    if (host)
        return QStringLiteral("Waiting for: ") + Names(tally)
            + QStringLiteral(". Only you start the game: press Start now.");
    if (spectating)
        return QStringLiteral("You are spectating. The host starts the game.");
    if (tally.myReady)
        return QStringLiteral("You are Ready. The host starts the game.");
    return QStringLiteral("Press Ready when you are set. The host starts the game.");
}

} // namespace

// Several entries can share one member. Example: A Ready in seat 1, a further local player of A,
// and B not Ready in slot 0 give 2 members, 1 Ready, "B" waiting and 1 spectator. Spectators are
// counted per entry and by slot 0, before the skip below.
LobbyTally Tally(const LobbyStateData& s)
{
    LobbyTally tally;
    QSet<QString> counted;
    for (const LobbyMemberEntry& e : s.entries) {
        if (e.slot == 0)
            ++tally.spectators;
        // A further player on this computer must not overwrite the person's own Ready mark.
        if (e.you && !e.local) {
            tally.myReady = e.ready;
            tally.myConfirmed = e.confirmed;
        }
        // A local entry isn't put into the set, so it can't hide its member's main entry even when
        // it comes first.
        if (e.local || counted.contains(e.member))
            continue;
        counted.insert(e.member);
        ++tally.members;
        if (e.ready)
            ++tally.ready;
        else
            tally.waiting.append(e.name);
    }
    return tally;
}

QString Title(const LobbyStateData& s)
{
    return QStringLiteral("Lobby: ") + (s.title.isEmpty() ? s.game : s.title);
}

// The player number is the state's own, the connected number the tally's, so they may differ: "4
// players", then "3 connected (1 spectator)".
QString Info(const LobbyStateData& s, const LobbyTally& tally, bool hostedHere)
{
    QString line
        = (hostedHere ? QStringLiteral("Server on this PC") : QStringLiteral("Server ") + s.serverName)
        + kLobbySep + QString::number(s.players) + QStringLiteral(" players") + kLobbySep
        + QString::number(tally.members) + QStringLiteral(" connected");
    if (tally.spectators > 0)
        line += QStringLiteral(" (") + QString::number(tally.spectators)
            + (tally.spectators == 1 ? QStringLiteral(" spectator)") : QStringLiteral(" spectators)"));
    if (s.broadcast)
        line += kLobbySep + QStringLiteral("broadcast to Twitch");
    if (SameLobbyWord(s.visibility, "friends"))
        line += kLobbySep + QStringLiteral("friends only");
    else if (SameLobbyWord(s.visibility, "invite"))
        line += kLobbySep + QStringLiteral("invite only");
    return line;
}

QString LeaveCaption(bool host)
{
    return host ? QStringLiteral("Close lobby") : QStringLiteral("Leave lobby");
}

// The order of the tests decides: the host rule first, then the cases where nobody is waited for,
// then the wording for host, spectator and player.
QString StatusBanner(const LobbyStateData& s, const LobbyTally& tally, bool host, bool spectating)
{
    if (SameLobbyWord(s.autostart, "host"))
        return HostRuleBanner(tally, host, spectating);
    const int seats = s.playerSeats;
    const int filled = s.filled;
    const bool waitingForSeats = SameLobbyWord(s.autostart, "full") && filled < seats;
    // Must come before the plain "Everyone is Ready." With 3 of 4 seats filled and all present
    // Ready, the game still waits for the fourth.
    if (tally.waiting.isEmpty() && waitingForSeats)
        return QStringLiteral("Everyone here is Ready. Waiting for all ") + QString::number(seats)
            + QStringLiteral(" players (") + QString::number(filled) + QStringLiteral(" of ")
            + QString::number(seats) + QLatin1Char(')')
            + (host ? QStringLiteral(". Start now starts anyway.") : QStringLiteral("."));
    if (tally.waiting.isEmpty())
        return QStringLiteral("Everyone is Ready.");
    if (host)
        return QStringLiteral("Waiting for: ") + Names(tally) + QStringLiteral(". Start now starts anyway.");
    if (spectating)
        return QStringLiteral("You are spectating. Waiting for: ") + Names(tally);
    if (tally.myReady)
        return QStringLiteral("You are Ready. Waiting for: ") + Names(tally);
    return QStringLiteral("Press Ready when you are set (controller, player).");
}

// 2.1 gives 3 and 0.4 gives 1, so zero is shown only once the countdown has reached it.
qint64 SecondsUp(double countdown)
{
    return qint64(std::ceil(countdown));
}

// A running countdown replaces the host's "Starting...". Spectators and players keep their
// captions whatever the countdown does, and spectating wins over a Ready mark.
QString ActionCaption(double countdown, const LobbyTally& tally, bool host, bool spectating, bool starting)
{
    if (host && starting && countdown < 0)
        return QStringLiteral("Starting...");
    if (host && countdown >= 0)
        return QStringLiteral("Starting in ") + QString::number(SecondsUp(countdown)) + QStringLiteral("...");
    if (host)
        return QStringLiteral("Start now (") + QString::number(tally.ready) + QStringLiteral(" of ")
            + QString::number(tally.members) + QStringLiteral(" Ready)");
    if (spectating)
        return QStringLiteral("Spectating ") + kLobbyCheck;
    if (tally.myReady)
        return QStringLiteral("Ready ") + kLobbyCheck + QStringLiteral("  (click to undo)");
    return QStringLiteral("Ready");
}

QString StatusLine(double countdown, const LobbyTally& tally)
{
    QString line = QString::number(tally.ready) + QStringLiteral(" of ") + QString::number(tally.members)
        + QStringLiteral(" Ready");
    if (countdown >= 0)
        line += kLobbySep + QStringLiteral("starting in ") + QString::number(SecondsUp(countdown));
    return line;
}

QString ChatLine(const QDateTime& when, const QString& who, const QString& text, bool sys)
{
    const QString time = when.toString(QStringLiteral("HH:mm")) + QStringLiteral("  ");
    if (sys || who.isEmpty())
        return time + QStringLiteral("\u00b7 ") + text;
    return time + who + QStringLiteral(":  ") + text;
}

} // namespace LobbyTexts
