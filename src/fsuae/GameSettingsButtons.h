#pragma once

// The player buttons of the per-game settings window: the person's own action and the game's own
// action for each pad target of each Amiga port, and the FS-UAE lines that carry the person's
// actions at the end of a common settings file. Actions are FS-UAE action names ("action_key_space");
// "action_none" makes a button do nothing and the empty string means no action. Actions compare
// without regard to letter case and are stored as given. User-interface thread only.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace GameSettings {

// Map key of a port and a target: "1|south_button".
QString MapKey(int port, int target);

// The target an FS-UAE key stands for ("joystick_port_1_primary", "joystick_port_0_controller_up"),
// or the empty string; the key's port goes into `port` when there is one.
QString TargetOf(const QString& key, int& port);

// Stores a button line's value under its map key: the first line of a button counts, except that a
// line that wins (one whose key holds "_controller_") replaces what came before.
void StoreButton(QHash<QString, QString>& maps, const QString& mapKey, const QString& value, bool wins);

// The buttons a game's configuration text sets, by map key; values trimmed, possibly empty.
QHash<QString, QString> GameButtons(const QString& text);

class ButtonModel {
public:
    // The port the page shows; every operation but `Lines` works on it.
    int port = 1;
    // The person's own actions and the game's, by map key. An own entry with an empty value is no
    // action, but makes its port's block be written.
    QHash<QString, QString> maps;
    // "Buttons not set do nothing": the lines give a port's unset targets that the game does not set
    // "action_none".
    bool fillNone = false;

    QString ActionOf(int target) const;
    QString GameActionOf(int target) const;
    QString NowActionOf(int target) const;
    void SetAction(int target, const QString& action);
    // Exchanges the actions in force of two different targets; one left with nothing in force does
    // nothing, and one whose own action equals the game's follows the game again.
    void Swap(int a, int b);
    // Removes every own action of the port.
    void ClearPort();

    const QHash<QString, QString>& GameMaps() const { return gameMaps; }
    // The game's buttons, once read. An "action_none" that the file read back as filled, on a target
    // the game sets, cannot have come from the filling: it is the person's own again.
    void SetGameMaps(const QHash<QString, QString>& game);
    // The map keys whose "action_none" the common file's reading took for the filling's.
    QSet<QString> filledOnLoad;

    // The player-button lines of all ports, in file order.
    QStringList Lines() const;

private:
    QHash<QString, QString> gameMaps;
};

} // namespace GameSettings
