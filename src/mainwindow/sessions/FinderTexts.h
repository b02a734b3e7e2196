#pragma once

// The status texts of the open-game search. Pure.

#include <QString>

namespace FinderTexts {

QString NoServers();
QString Looking(qsizetype servers);
QString SoFar(qint64 found);
// The games listed, and what to do with them: none can be joined while a game runs in FS-UAE.
QString Listed(qint64 found, bool gameRunning);
// Why the list was not searched on showing it: the person is in a lobby; `listed` rows are left from
// the last search.
QString NotSearchedInLobby(qint64 listed);
// The final text: what was found, and how many servers did not answer.
QString Done(qint64 found, qsizetype notAnswering, bool gameRunning = false);

} // namespace FinderTexts
