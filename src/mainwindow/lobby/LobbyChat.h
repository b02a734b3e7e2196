#pragma once

// The chat lines of one lobby state: which are new (a line with a sequence number is shown once per
// lobby, one without each time it comes) and whether somebody else's line asks for the user's
// attention (never for the first batch, the user's own lines or the service's).

#include "mainwindow/lobby/LobbyState.h"

#include <QList>

struct LobbyChatStep {
    QList<LobbyChatLine> shown; // "who" already carries " (in game)"
    qint64 shownSeq = 0;
    bool alert = false;
};

namespace LobbyChat {

LobbyChatStep Step(const QList<LobbyChatLine>& lines, qint64 shownSeq, const QString& nameTag);

} // namespace LobbyChat
