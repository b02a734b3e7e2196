#pragma once

// FS-UAE keyboard shortcuts: the table the program offers, the user's choices (settings
// `shortcut_<id>`, and the earlier `shortcut_<id>2` for the second key) and the lines they give.

#include <QString>
#include <QStringList>

namespace FSUAE {

// The 34 shortcut rows in order, each "id|label|default key|alternative key|action|on by default|
// FS-UAE menu key|other built-in key".
QStringList ShortcutDefs();

// The keys FS-UAE keeps for itself, as "label|key text|".
QStringList ShortcutBuiltIns();

// What FS-UAE uses the key for ("the FS-UAE menu", ...); empty when the key is free.
QString ShortcutReserved(const QString& key);

// The modifier prefixes of key names, the empty one first.
QStringList ShortcutMods();

// Every row's default and alternative keys, as the table gives them.
QStringList ShortcutDefaultKeys();

// Whether the shortcut is on; key1 and key2 receive the keys in force.
bool ShortcutSaved(const QString& id, const QString& defaultKey, const QString& alternativeKey,
    const QString& onByDefault, QString& key1, QString& key2);

// The keys, in lower case, of every shortcut that is on, as the settings hold them now.
QStringList ShortcutKeysInForce();

// "full_keyboard = 1", then one "keyboard_key_<key> = <action>" line per key in force that neither
// an earlier row, FS-UAE itself, the game's own text (as FS-UAE reads it) nor a chosen keyboard version of a
// controller
// (`takenKeys`, lower case) binds. `gaveWay` receives "<label> (<key>)" of each shortcut key that a
// keyboard version took.
QStringList ShortcutLines(
    const QString& configText, const QStringList& takenKeys = {}, QStringList* gaveWay = nullptr);

} // namespace FSUAE
