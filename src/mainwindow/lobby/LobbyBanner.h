#pragma once

// The lobby room's banner while a game is on its way: the countdown, the place in the stream queue,
// the running round of a lobby that stays, and the warning before an idle lobby closes.

#include "mainwindow/lobby/LobbyState.h"

#include <QString>

namespace LobbyBanner {

// "1st", "2nd", "3rd", "4th", ... "11th", "12th", "13th", "21st".
QString Ordinal(int n);

QString Countdown(double countdown, bool locked);
QString Queue(const LobbyQueue& queue);
QString RunningRound(int round, bool host);
// Empty unless the lobby closes within its warning time: then the text that goes before the banner.
QString IdleWarning(int idleLeft, int idleWarn, bool host);
// The warning's urgent look.
inline bool IdleHot(int idleLeft)
{
    return idleLeft <= 60;
}

} // namespace LobbyBanner
