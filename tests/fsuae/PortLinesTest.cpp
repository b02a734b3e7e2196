/*
 * Checks the joystick_port lines made from a game's configuration text, the chosen controller, the
 * player and the limits on players. A table row names its inputs and the complete list expected,
 * so a missing, extra or reordered line fails. The result takes one of two shapes: eight lines
 * with at most one device, or two lines for a game with a mouse on port 0. The helpers Eight and
 * Two build these shapes.
 */
#include "fsuae/PortLines.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

const char* const kJoystickGame = "amiga_model = A500\n";
const char* const kMouseGame = "joystick_port_0_mode = mouse\n";
const char* const kMouseOnlyGame = "joystick_port_0_mode = mouse\njoystick_port_1_mode = none\n";
const char* const kTwoMiceGame = "joystick_port_0_mode = mouse\njoystick_port_1_mode = mouse\n";

// The eight-line form with the device on one port ("-" for none).
QStringList Eight(int port, const QString& device)
{
    // A port outside 0 to 7 matches no line, so Eight(-1, "") gives eight lines of "none".
    QStringList lines;
    for (int n = 0; n < 8; ++n)
        lines.append(
            QStringLiteral("joystick_port_%1 = ").arg(n) + (n == port ? device : QStringLiteral("none")));
    return lines;
}

QStringList Two(const QString& port0, const QString& port1)
{
    return {"joystick_port_0 = " + port0, "joystick_port_1 = " + port1};
}

TEST(PortLines, PlayersOnTheirPorts)
{
    struct Case {
        const char* text;
        const char* controller;
        const char* player;
        qint64 playersMax;
        qint64 hotseat;
        QStringList expected;
    };
    // Players 1, 2, 3 and 4 go to ports 1, 0, 2 and 3. A limit of 2 wraps the number, so player 3
    // counts as player 1 and gets port 1, while a limit of 0 does not wrap. Text that is no
    // number, or a negative one, counts as player 1, and "2.7" is cut to 2. With one mouse,
    // players 1 and 2 get the same lines, but player 3 gets the eight-line form without a mouse.
    const Case cases[] = {
        {kJoystickGame, "Pad A", "1", 0, 0, Eight(1, "Pad A")},
        {kJoystickGame, "", "1", 0, 0, Eight(1, "Keyboard")},
        {kJoystickGame, "Pad A", "2", 0, 0, Eight(0, "Pad A")},
        {kJoystickGame, "Pad A", "3", 0, 0, Eight(2, "Pad A")},
        {kJoystickGame, "Pad A", "4", 0, 0, Eight(3, "Pad A")},
        {kJoystickGame, "Pad A", "3", 2, 0, Eight(1, "Pad A")},
        {kJoystickGame, "Pad A", "4", 2, 0, Eight(0, "Pad A")},
        {kJoystickGame, "Pad A", "3", 4, 0, Eight(2, "Pad A")},
        {kJoystickGame, "Pad A", "9", 0, 0, Eight(-1, "")},
        {kJoystickGame, "Pad A", "", 0, 0, Eight(1, "Pad A")},
        {kJoystickGame, "Pad A", "abc", 0, 0, Eight(1, "Pad A")},
        {kJoystickGame, "Pad A", "-3", 0, 0, Eight(1, "Pad A")},
        {kJoystickGame, "Pad A", "2.7", 0, 0, Eight(0, "Pad A")},
        {kJoystickGame, "Pad A", "s", 0, 0, Eight(-1, "")},
        {kMouseGame, "Pad A", "S", 0, 0, Eight(-1, "")},
        {kMouseGame, "Pad A", "1", 0, 0, Two("Mouse X", "Pad A")},
        {kMouseGame, "Pad A", "2", 0, 0, Two("Mouse X", "Pad A")},
        {kMouseGame, "Pad A", "3", 0, 0, Eight(2, "Pad A")},
        {kMouseOnlyGame, "Pad A", "1", 0, 0, Two("Mouse X", "none")},
        {kTwoMiceGame, "Pad A", "1", 0, 0, Two("none", "Mouse X")},
        {kTwoMiceGame, "Pad A", "2", 0, 0, Two("Mouse X", "none")},
        {kTwoMiceGame, "Pad A", "5", 0, 0, Two("none", "Mouse X")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            FSUAE::PortLines(c.text, c.controller, c.player, "Mouse X", c.playersMax, c.hotseat), c.expected)
            << c.text << " player " << c.player << " max " << c.playersMax;
}

TEST(PortLines, SharedHotSeatPutsEveryPlayerOnTheFirstPlayersPort)
{
    struct Case {
        const char* text;
        qint64 playersMax;
        qint64 hotseat;
        QStringList expected;
    };
    // The player is 2 in each row, whose usual port is 0. A hot seat of 2 with no limit on players
    // moves the device to port 1, whether the 2 comes from the argument or from the "#hotseat"
    // line. With a limit of 4, or a hot seat of 1, it stays on port 0.
    const Case cases[] = {
        {kJoystickGame, 0, 2, Eight(1, "Pad B")},
        {"#hotseat = 2\n", 0, 0, Eight(1, "Pad B")},
        {kJoystickGame, 4, 2, Eight(0, "Pad B")},
        {kMouseOnlyGame, 4, 2, Two("mouse", "none")},
        {kJoystickGame, 0, 1, Eight(0, "Pad B")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::PortLines(c.text, "Pad B", "2", "mouse", c.playersMax, c.hotseat), c.expected)
            << c.text << " max " << c.playersMax << " hotseat " << c.hotseat;
}

} // namespace
