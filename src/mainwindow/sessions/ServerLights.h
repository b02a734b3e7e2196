#pragma once

// What the Join page's bar of server lights and the lobby room's one light share: a light's colour
// and its drawing, and the room's words for its server.

#include <QColor>
#include <QString>

#include <optional>

class QPainter;

namespace ServerLights {

// Green when the server answered its last request, red when it did not, grey while nothing is known.
QColor Colour(std::optional<bool> answered);
// A filled circle 10 px across whose bounding box starts at (x, y).
void Draw(QPainter& g, int x, int y, const QColor& colour);
// "Game server: " and what is known of the lobby's server.
QString LobbyText(std::optional<bool> answered);

} // namespace ServerLights
