/*
 * Picks the new lines of a chat batch; the caller keeps the returned number and passes it in with
 * the next batch.
 */
#include "mainwindow/lobby/LobbyChat.h"

namespace LobbyChat {

LobbyChatStep Step(const QList<LobbyChatLine>& lines, qint64 shownSeq, const QString& nameTag)
{
    LobbyChatStep step;
    // Read before the loop raises shownSeq; otherwise the second line of a first batch would
    // already alert.
    const bool shownBefore = shownSeq > 0;
    const QString me = nameTag.trimmed();
    for (const LobbyChatLine& line : lines) {
        if (line.seq > 0 && line.seq <= shownSeq)
            continue;
        shownSeq = qMax(shownSeq, line.seq);
        LobbyChatLine shown = line;
        if (line.inGame)
            shown.who += QStringLiteral(" (in game)");
        step.shown.append(shown);
        const QString who = line.who.trimmed();
        if (shownBefore && !line.sys && !who.isEmpty() && who.compare(me, Qt::CaseInsensitive) != 0)
            step.alert = true;
    }
    step.shownSeq = shownSeq;
    return step;
}

} // namespace LobbyChat
