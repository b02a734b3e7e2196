#pragma once

// FS-UAE's keyboard shortcuts as the shortcut window edits them. A key is a modifier prefix from
// FSUAE::ShortcutMods followed by an FS-UAE key name ("alt_f4", "ctrl_alt_escape"); it is stored as it
// is and written after "keyboard_key_" in a game's configuration. Settings: `shortcut_<id>` as
// "<on>|<key 1>|<key 2>" and the older `shortcut_<id>2` (read through FSUAE::ShortcutSaved).

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace Keys {

// The 102 key names the key pop-ups offer, in their order.
const QStringList& ShortcutKeyNames();

// The longest prefix of the list that begins the key and is shorter than it, and the rest.
void SplitKeys(const QString& keys, QString& mods, QString& key);
// "(no modifier)", "Ctrl + Shift", ...
QString ModText(const QString& mods);
// "Return / Enter", "Cursor up", "A", "F4", ...
QString KeyText(const QString& key);
// The whole key as the list shows it: "Alt + F4"; "" for no key.
QString KeysText(const QString& keys);

struct ShortcutRow {
    QString id; // empty on the rows of FS-UAE's own keys
    QString label;
    QString key1;
    QString key2;
    QString action;
    QString fsuae1; // FS-UAE's own keys for the action, as text
    QString fsuae2;
    bool on = false;
};

// The shortcut rows with their saved state, then the rows of FS-UAE's own keys; `shortcuts` receives
// the number of shortcut rows.
QList<ShortcutRow> LoadShortcuts(int* shortcuts = nullptr);

struct ShortcutRefusal {
    int row = -1; // -1: every key may be saved
    QString message;
};

// The PC keys of the saved keyboard versions of controllers, lower case, each with the controller
// entry that uses it ("Gamepad · Keyboard").
QMap<QString, QString> PadKeyUses();

// The first key of a shortcut that is on that may not be saved: FS-UAE's own key, a key two shortcuts
// (or both keys of one) share, or a plain key that a keyboard version of a controller uses.
ShortcutRefusal CheckShortcuts(const QList<ShortcutRow>& rows, const QMap<QString, QString>& padKeys);

// Writes every shortcut row in one rewrite of the settings file; true when it was written.
bool SaveShortcuts(const QList<ShortcutRow>& rows);
// Empties the settings of every shortcut row (their defaults apply again), in one rewrite.
bool ForgetShortcuts(const QList<ShortcutRow>& rows);

} // namespace Keys
