#pragma once

// The pure parts of the context menu's actions on a game: the title search address of the outside game
// database, the chat question, the random pick and where a picked game is scrolled to.

#include "catalogue/CatGame.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

namespace GameActions {

// The title search of the outside game database for the game's title (its name when the title is
// blank): base address, "/games/list.php", "?list_title=" and the trimmed title percent-encoded.
QUrl TitleSearchAddress(const QString& base, const CatGame& game);

// "Anyone up for <name> (<facts>)? ", the facts part only when there are facts; at most 300 characters.
QString ChatQuestion(const QString& shownName, const QString& shortFacts);

// A position in shown drawn by draw(count) (uniform in 0 .. count - 1); never the current game while
// shown holds another. -1 when shown is empty.
qsizetype RandomPick(
    const QList<CatGamePtr>& shown, const CatGame* current, const std::function<int(int)>& draw);

// The grid's scroll offset that centres the card at index: its row's top less half the room around a
// card, kept within 0 .. maximum.
int GridScrollFor(qsizetype index, int columns, int cardHeight, int gridHeight, int maximum);

// The list's first visible row that shows the row five rows down, when the list is long enough.
int ListTopFor(int row);

} // namespace GameActions
