/*
 * Turns a player's number and device into the joystick port lines of a start. The number is
 * wrapped into the players maximum, a shared hot-seat makes it player 1, and the port this gives
 * is then matched with the mouse modes set in the game's text.
 */
#include "fsuae/PortLines.h"

#include "fsuae/ConfigText.h"
#include "fsuae/TextRules.h"

namespace FSUAE {

namespace {

constexpr int kPorts = 8;

QString PortLine(qint64 port, const QString& device)
{
    return QStringLiteral("joystick_port_%1 = ").arg(port) + device;
}

QStringList AllPorts(qint64 playerPort, const QString& device)
{
    QStringList lines;
    for (int port = 0; port < kPorts; ++port)
        lines.append(PortLine(port, port == playerPort ? device : QStringLiteral("none")));
    return lines;
}

// Player 1 (and anything below) plays on port 1, player 2 on port 0, player n on port n - 1.
qint64 PortOfPlayer(qint64 player)
{
    if (player <= 1)
        return 1;
    return player == 2 ? 0 : player - 1;
}

} // namespace

QStringList PortLines(const QString& text, const QString& controller, const QString& player,
    const QString& mouse, qint64 playersMax, qint64 hotseatCount)
{
    const QString mouseMode = QStringLiteral("mouse");
    const bool mouse0 = ConfigHas(text, QStringLiteral("joystick_port_0_mode"), mouseMode);
    const bool mouse1 = ConfigHas(text, QStringLiteral("joystick_port_1_mode"), mouseMode);
    const QString device = controller.isEmpty() ? QStringLiteral("Keyboard") : controller;
    const QString none = QStringLiteral("none");

    // A spectator gets all eight ports as "none"; -1 matches no port.
    if (player.compare(QLatin1String("s"), Qt::CaseInsensitive) == 0)
        return AllPorts(-1, none);

    qint64 n = Rules::LeadingWhole(player);
    // Numbers over the maximum wrap round: with a maximum of 4, player 5 becomes ((5 - 1) % 4) + 1
    // = 1.
    if (playersMax > 0 && playersMax < n)
        n = ((n - 1) % playersMax) + 1;
    if (HotseatShared(text, playersMax, hotseatCount))
        n = 1;
    const qint64 port = PortOfPlayer(n);

    // With mice in both ports, player 2 takes port 0 and everyone else port 1.
    if (mouse0 && mouse1) {
        if (port == 0)
            return {PortLine(0, mouse), PortLine(1, none)};
        return {PortLine(0, none), PortLine(1, mouse)};
    }
    // Players 1 and 2 get the same two lines here. Later players, and games with a mouse in port 1
    // alone, go on to the eight lines.
    if (mouse0 && (port == 0 || port == 1))
        return {PortLine(0, mouse), PortLine(1, PortOff(text, 1) ? none : device)};
    return AllPorts(port, device);
}

} // namespace FSUAE
