#pragma once

// The player slots of one game on this computer: which Amiga port each slot drives and its name on
// screen, the hot-seat rules, how many slots the game gets, the controllers and mice a slot may take,
// the choice of a slot's device, and the port lines a start writes. Plain functions of the game's
// facts and the slots; entries and texts compare without regard to case.

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

struct LocalGameFacts {
    QString cfg; // the game's FS-UAE configuration text; empty when it could not be had
    bool hasGame = false; // a game and a catalogue are there
    qint64 playersMax = 0; // the catalogue's values; 0 for an own configuration
    qint64 hotseat = 0;
};

struct LocalChoice {
    QStringList shown; // the texts of the choices, used ones marked
    QSet<int> disabled;
    int preselected = 0;
};

namespace LocalPlayers {

inline constexpr int kMaxSlots = 8;

int Hotseat(const LocalGameFacts& g);
bool HotseatShared(const LocalGameFacts& g);
int PortOf(const LocalGameFacts& g, int slot);
bool IsMouse(const LocalGameFacts& g, int slot);
QString PortName(const LocalGameFacts& g, int player);
int ConfigPorts(const QString& text);
int MaxSlots(const LocalGameFacts& g);
// The number of slots a fresh setup gets.
int SlotCount(const LocalGameFacts& g);
// The slots of a fresh setup: player 1 with the chosen controller (or mouse), mouse ports "mouse".
QStringList FreshSlots(const LocalGameFacts& g, const QString& controller, const QString& mouse);

// Each joystick with its keyboard versions after it, "Keyboard", then the keyboard layouts.
QStringList Pads(const QStringList& joys, const std::function<QStringList(const QString&)>& versionsOf,
    const QStringList& layouts);

// The choice window's texts for slot `row` among `choices`: a device another slot holds is marked and
// greyed ("mouse" never, nothing in a shared hot-seat game); the slot's own entry preselected.
LocalChoice Choice(const QStringList& seats, int row, const QStringList& choices, bool shared);
// Slot `row` takes `device`; another slot that held it takes the row's old entry.
void Choose(QStringList& seats, int row, const QString& device);
// The slot a row dragged from `from` lands on: the row under the drop when there is one, else from
// the list's own new position.
int DropTarget(int from, int rowUnder, int newPosition, int count);

// "joystick_port_<p> = <device>" for ports 0 to max(3, last slot); `allEmpty` when no slot holds a
// device (then nothing is to start).
QStringList StartLines(
    const LocalGameFacts& g, const QStringList& seats, const QString& selectedController, bool& allEmpty);

// A further player's name as typed: letters, digits, "_" and blanks kept, trimmed, at most 25.
QString CleanName(const QString& typed);
// The settings key that remembers the name given to a player of this device.
QString NameKey(const QString& device);

} // namespace LocalPlayers
