#pragma once

// The pictures of one game on the newcomer's site, drawn here: a title card with the game's name,
// year and maker on a coloured background with a simple motif, and a "screen" card. Each game gets
// its own colours and motif from its name, so that cards tell games apart.

#include <QImage>
#include <QString>

namespace Cards {

struct Game {
    QString name;
    QString year; // empty when unknown
    QString maker; // empty when unknown
};

// Both cards are 640 x 512, the shape of an Amiga screen.
QImage TitleCard(const Game& game);
QImage ScreenCard(const Game& game);

} // namespace Cards
