/*
 * Turns the facts of a game and a list of slot entries into ports, labels, device choices and
 * configuration lines, keeping no state of its own. A slot list is indexed from 0, and an empty
 * string in it means nobody plays there. FreshSlots makes the list, Choice and Choose work out a
 * change to it, and StartLines writes the ports from it at the end. Names, mouse slots and start
 * lines all go through PortOf, so they agree on the port a slot drives.
 */
#include "mainwindow/lobbyroom/LocalPlayers.h"

#include "fsuae/ConfigText.h"

#include <algorithm>

namespace LocalPlayers {

namespace {

bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString ModeKey(int port)
{
    return QStringLiteral("joystick_port_%1_mode").arg(port);
}

bool PortIsMouse(const QString& cfg, int port)
{
    return !cfg.isEmpty() && FSUAE::ConfigHas(cfg, ModeKey(port), QStringLiteral("mouse"));
}

// A mouse in port 0 and none or a mouse in port 1 (a mouse-only game).
bool MouseOnly(const QString& cfg)
{
    return PortIsMouse(cfg, 0) && FSUAE::PortOff(cfg, 1);
}

} // namespace

int Hotseat(const LocalGameFacts& g)
{
    return int(std::max(FSUAE::HotseatOf(g.cfg), g.hasGame ? g.hotseat : 0));
}

bool HotseatShared(const LocalGameFacts& g)
{
    return g.hasGame && FSUAE::HotseatShared(g.cfg, g.playersMax, g.hotseat);
}

// Slots 0 and 1 are crossed by default: with a mouse in port 0 and a joystick in port 1, slot 0
// drives port 1 and slot 1 the mouse port. They run straight when port 0 has a mouse and port 1
// has one too or is off, so player 1 gets the mouse. An empty configuration gives the crossed
// order.
int PortOf(const LocalGameFacts& g, int slot)
{
    if (slot > 0 && HotseatShared(g))
        slot = 0;
    if (slot >= 2)
        return slot;
    const bool keep = PortIsMouse(g.cfg, 0) && (PortIsMouse(g.cfg, 1) || FSUAE::PortOff(g.cfg, 1));
    return keep ? slot : 1 - slot;
}

bool IsMouse(const LocalGameFacts& g, int slot)
{
    return PortIsMouse(g.cfg, PortOf(g, slot));
}

QString PortName(const LocalGameFacts& g, int player)
{
    const int p = PortOf(g, player - 1);
    if (IsMouse(g, player - 1))
        return QStringLiteral("Mouse - port %1").arg(p);
    if (p >= 4)
        return QStringLiteral("Joystick - extra port %1 (the game's own keys)").arg(p);
    if (p >= 2)
        return QStringLiteral("Joystick - adapter port %1").arg(p);
    return QStringLiteral("Joystick - port %1").arg(p);
}

int ConfigPorts(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Counts down so that the highest used port decides and gaps below it still count: a device in
    // port 3 alone gives 4.
    for (int n = 7; n >= 0; --n) {
        for (const QString& value : FSUAE::ConfigValues(text, ModeKey(n))) {
            if (!value.isEmpty() && !Same(value, QStringLiteral("nothing"))
                && !Same(value, QStringLiteral("none")))
                return n + 1;
        }
    }
    return 0;
}

int MaxSlots(const LocalGameFacts& g)
{
    return HotseatShared(g) ? 1 : kMaxSlots;
}

int SlotCount(const LocalGameFacts& g)
{
    const int ports = ConfigPorts(g.cfg);
    // The minimum is taken in 64 bits before the cast, so a huge player count ends at 8. With 4
    // players and 2 configured ports this gives 4.
    int n = std::max<int>(2, int(std::min<qint64>(kMaxSlots, g.hasGame ? g.playersMax : 0)));
    n = std::max(n, ports);
    if (HotseatShared(g))
        n = MouseOnly(g.cfg) ? 1 : std::max(1, std::min(2, ports));
    if (n <= 2 && MouseOnly(g.cfg))
        n = 1;
    return std::clamp(n, 1, kMaxSlots);
}

QStringList FreshSlots(const LocalGameFacts& g, const QString& controller, const QString& mouse)
{
    QStringList seats;
    const int n = SlotCount(g);
    for (int j = 0; j < n; ++j)
        seats.append(j > 0 && IsMouse(g, j) ? QStringLiteral("mouse") : QString());
    seats[0] = IsMouse(g, 0) ? mouse : controller;
    return seats;
}

QStringList Pads(const QStringList& joys, const std::function<QStringList(const QString&)>& versionsOf,
    const QStringList& layouts)
{
    QStringList pads;
    for (const QString& joy : joys) {
        pads.append(joy);
        QStringList versions = versionsOf ? versionsOf(joy) : QStringList();
        versions.sort(Qt::CaseInsensitive);
        for (const QString& version : versions)
            pads.append(joy + QStringLiteral(" \u00B7 ") + version);
    }
    pads.append(QStringLiteral("Keyboard"));
    QStringList sorted = layouts;
    sorted.sort(Qt::CaseInsensitive);
    pads += sorted;
    return pads;
}

LocalChoice Choice(const QStringList& seats, int row, const QStringList& choices, bool shared)
{
    LocalChoice choice;
    choice.preselected = 0;
    // The texts keep the order of the choices, so a picked index fits both lists.
    for (int i = 0; i < choices.size(); ++i) {
        QString text
            = Same(choices[i], QStringLiteral("mouse")) ? QStringLiteral("Mouse (any mouse)") : choices[i];
        if (!shared && !Same(choices[i], QStringLiteral("mouse"))) {
            for (int s = 0; s < seats.size(); ++s) {
                if (s != row && Same(seats[s], choices[i])) {
                    text += QStringLiteral("  (used in slot %1)").arg(s + 1);
                    choice.disabled.insert(i);
                    break;
                }
            }
        }
        // An empty slot matches nothing here and leaves the first choice preselected.
        if (row >= 0 && row < seats.size() && Same(seats[row], choices[i]) && !seats[row].isEmpty())
            choice.preselected = i;
        choice.shown.append(text);
    }
    return choice;
}

// Swaps instead of duplicating: in {Pad A, Pad B}, row 0 taking Pad B gives {Pad B, Pad A}.
void Choose(QStringList& seats, int row, const QString& device)
{
    if (row < 0 || row >= seats.size())
        return;
    const QString before = seats[row];
    for (int s = 0; s < seats.size(); ++s) {
        if (s != row && Same(seats[s], device))
            seats[s] = before;
    }
    seats[row] = device;
}

int DropTarget(int from, int rowUnder, int newPosition, int count)
{
    if (rowUnder >= 0 && rowUnder < count)
        return rowUnder;
    const int last = count - 1;
    if (from >= newPosition)
        return std::clamp(newPosition, 0, std::max(0, last));
    // An insert position below the dragged row counts that row itself, hence the minus 1: row 0
    // dropped at position 3 of 3 lands on row 2.
    return std::min(last, newPosition - 1);
}

QStringList StartLines(
    const LocalGameFacts& g, const QStringList& seats, const QString& selectedController, bool& allEmpty)
{
    allEmpty = std::all_of(seats.cbegin(), seats.cend(), [](const QString& s) { return s.isEmpty(); });
    QStringList lines;
    if (allEmpty)
        return lines;
    // Slots from 2 on drive the port of their own number, so the last slot's index is the highest
    // port they can need.
    const int lastPort = std::max(3, int(seats.size()) - 1);
    const bool held = std::any_of(
        seats.cbegin(), seats.cend(), [&](const QString& s) { return Same(s, selectedController); });
    for (int p = 0; p <= lastPort; ++p) {
        QString device;
        for (int s = 0; s < seats.size() && device.isEmpty(); ++s) {
            if (!seats[s].isEmpty() && PortOf(g, s) == p)
                device = seats[s];
        }
        if (device.isEmpty() && PortIsMouse(g.cfg, p))
            device = QStringLiteral("mouse");
        // Port 1 falls back to the selected controller when port 0 has the mouse and port 1 is
        // neither a mouse nor off. It does not when a slot already holds that controller, which
        // would then be written to two ports.
        if (device.isEmpty() && p == 1 && PortIsMouse(g.cfg, 0) && !PortIsMouse(g.cfg, 1)
            && !FSUAE::PortOff(g.cfg, 1) && !held)
            device = selectedController;
        if (device.isEmpty())
            device = QStringLiteral("none");
        // A device name never carries a line of its own into the configuration.
        device.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines.append(QStringLiteral("joystick_port_%1 = %2").arg(p).arg(device));
    }
    return lines;
}

QString CleanName(const QString& typed)
{
    QString kept;
    for (const QChar ch : typed) {
        const char16_t u = ch.unicode();
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
            || u == '_' || u == ' ';
        if (plain)
            kept.append(ch);
    }
    return kept.trimmed().left(25);
}

QString NameKey(const QString& device)
{
    QString key = device;
    // These characters would break a "key = value" line, so devices that differ just in them share
    // one key.
    for (const QChar bad : {QLatin1Char('='), QLatin1Char('\r'), QLatin1Char('\n')})
        key.replace(bad, QLatin1Char('_'));
    return QStringLiteral("local_name_") + key;
}

} // namespace LocalPlayers
