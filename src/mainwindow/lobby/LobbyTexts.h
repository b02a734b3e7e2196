#pragma once

// The lobby room's texts from a checked lobby state: the title, the info line, the Leave button, the
// status banner, the action button's caption, the status line, and the chat area's lines.

#include "mainwindow/lobby/LobbyState.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The Ready tally and this computer's place, worked out once per state.
struct LobbyTally {
    int members = 0; // distinct members (not further players)
    int ready = 0; // of them, Ready (the first entry of each decides)
    QStringList waiting; // names of the members not Ready, in order
    int spectators = 0;
    bool myReady = false;
    bool myConfirmed = false;
};

namespace LobbyTexts {

LobbyTally Tally(const LobbyStateData& s);

QString Title(const LobbyStateData& s);
// `hostedHere`: this computer hosts the lobby and runs its game's netplay server, which the heading
// names in place of the server that only lists the game.
QString Info(const LobbyStateData& s, const LobbyTally& tally, bool hostedHere = false);
QString LeaveCaption(bool host);
// The banner while no countdown runs.
QString StatusBanner(const LobbyStateData& s, const LobbyTally& tally, bool host, bool spectating);
// `starting`: the host's Start press still counts.
QString ActionCaption(double countdown, const LobbyTally& tally, bool host, bool spectating, bool starting);
QString StatusLine(double countdown, const LobbyTally& tally);
// Whole seconds, rounded up.
qint64 SecondsUp(double countdown);

// One line of the chat area: "HH:mm", two blanks, then "· text" for the program's or the service's
// own lines (or without a writer), else "who:  text".
QString ChatLine(const QDateTime& when, const QString& who, const QString& text, bool sys);

} // namespace LobbyTexts
