#pragma once

// The status texts of the open-game search. Pure.

#include <QString>

namespace FinderTexts {

QString NoServers();
QString Looking(qsizetype servers);
QString SoFar(qint64 found);
// The final text: what was found, and how many servers did not answer.
QString Done(qint64 found, qsizetype notAnswering);

} // namespace FinderTexts
