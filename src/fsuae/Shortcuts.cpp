/*
 * Turns the shortcut table and the user's saved choices into the configuration lines that bind
 * keys in FS-UAE. Table rows are kept as text and split on "|" at each use. ShortcutSaved lays the
 * saved settings over a row's defaults, and ForEachKeyInForce runs it on each row and hands on the
 * resulting keys. ShortcutKeysInForce lists those keys, while ShortcutLines drops the ones already
 * bound elsewhere. Nothing is cached between calls, so a changed setting counts at the next call.
 */
#include "fsuae/Shortcuts.h"

#include "core/Prefs.h"
#include "fsuae/EmulatorReading.h"

#include <QSet>

namespace FSUAE {

namespace {

// Row order is priority: when two rows hold the same key, ShortcutLines gives it to the earlier
// one. The id is part of the setting's name, so renaming one loses the user's saved choice, and no
// id may equal another id with "2" added, as both would then share a setting. No field may contain
// "|".
const char* const kShortcuts[] = {
    "quit|Quit FS-UAE|alt_f4||action_quit|1|F12 + Q|F12 + F4",
    "whdquit|WHDLoad quit key|ctrl_alt_escape||action_key_0e|1||",
    "softreset|Soft reset|alt_r||action_soft_reset|0|F12 + R|",
    "hardreset|Hard reset|alt_t||action_hard_reset|0|F12 + T|",
    "fullscreen|Full screen on / off|alt_return|alt_f|action_fullscreen|1|F12 + Return|F12 + F",
    "zoom|Zoom|alt_z||action_zoom|1|F12 + Z|F11",
    "border|Zoom: with / without border|alt_b||action_zoom_border|1|F12 + B|",
    "stretch|Stretch mode|alt_a||action_cycle_stretch_mode|1||",
    "screenshot|Screenshot|alt_s||action_screenshot|1|F12 + S|Print Scrn",
    "voldown|Volume down|alt_comma||action_volume_down|1|F12 + ,|",
    "volup|Volume up|alt_period||action_volume_up|1|F12 + .|",
    "mute|Sound on / off|alt_m||action_volume_mute|1|F12 + M|",
    "floppymute|Floppy drive sounds on / off|alt_n||action_mute_floppy_sounds|1|F12 + N|",
    "mastervoldown|Master volume down|ctrl_alt_comma||action_master_volume_down|0||",
    "mastervolup|Master volume up|ctrl_alt_period||action_master_volume_up|0||",
    "mastermute|Master volume on / off|ctrl_alt_m||action_master_volume_mute|0||",
    "interpol|Sound interpolation: next mode|alt_i||action_switch_interpol|0||",
    "alttab|Send Alt+Tab only to host|alt_tab||action_none|1||",
    "tab|Amiga Tab key|backquote||action_key_tab|1||",
    "backquote|Amiga ` key|ctrl_backquote||action_key_backquote|1||",
    "warp|Warp mode (fast forward)|alt_w||action_warp|1|F12 + W|",
    "pause|Pause|alt_p||action_pause|1|F12 + P|Pause",
    "statecapture|Save a rewind point|alt_1||action_state_capture|0||",
    "staterewind|Rewind to the last rewind point|alt_2||action_state_rewind|0||",
    "statecurrent|Back to now (after rewinding)|alt_3||action_state_current|0||",
    "grab|Mouse / keyboard grab on / off|alt_g||action_grab_input|1|F12 + G|Middle mouse button",
    "fullkb|Full keyboard on / off|alt_k||action_full_keyboard|1|F12 + K|",
    "up|Amiga cursor up|alt_up||action_key_cursor_up|1|F12 + Up|",
    "down|Amiga cursor down|alt_down||action_key_cursor_down|1|F12 + Down|",
    "left|Amiga cursor left|alt_left||action_key_cursor_left|1|F12 + Left|",
    "right|Amiga cursor right|alt_right||action_key_cursor_right|1|F12 + Right|",
    "debugger|Debugger|alt_d||action_enter_debugger|0|F12 + D|",
    "cartridge|Action Replay cartridge|alt_c||action_activate_cartridge|0|F12 + C|",
    "ripper|Module ripper|ctrl_m||action_module_ripper|0||",
};

const char* const kBuiltIns[] = {
    "FS-UAE menu|F12|",
    "Chat (online games)|Tab|",
    "Floppy drives|Ctrl + F1 ... F4|",
};

struct Reserved {
    const char* key;
    const char* use;
};

// Key names here are whole names, modifiers included: "tab" is reserved while "alt_tab" stays free
// for its row, and "ctrl_f1" to "ctrl_f4" are reserved while "ctrl_f5" is not.
const Reserved kReserved[] = {
    {"f12", "the FS-UAE menu"},
    {"f11", "zoom"},
    {"tab", "the chat"},
    {"print", "screenshots"},
    {"pause", "pause"},
    {"ctrl_f1", "the floppy drives"},
    {"ctrl_f2", "the floppy drives"},
    {"ctrl_f3", "the floppy drives"},
    {"ctrl_f4", "the floppy drives"},
};

// Combined modifiers have one fixed order, ctrl then shift then alt, which the table's keys
// follow, as in "ctrl_alt_escape".
const char* const kMods[]
    = {"", "ctrl_", "ctrl_shift_", "ctrl_shift_alt_", "ctrl_alt_", "shift_", "shift_alt_", "alt_"};

template <std::size_t N> QStringList ListOf(const char* const (&texts)[N])
{
    QStringList list;
    list.reserve(qsizetype(N));
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// The row's fields used for lines: id, default key, alternative key, action, on by default.
enum Field {
    Id = 0,
    Label = 1,
    DefaultKey = 2,
    AlternativeKey = 3,
    Action = 4,
    OnByDefault = 5,
    // The least number of fields a row needs to be used; the two texts after them are not read
    // here.
    RowFields = 6
};

// The keys the text binds as FS-UAE reads it: its comments, sections and continued lines as FS-UAE
// takes them, an empty value as none.
QSet<QString> GameBoundKeys(const QString& configText)
{
    static const QLatin1String binding("keyboard_key_");
    QSet<QString> keys;
    // The prefix test is case-sensitive and ShortcutLines looks keys up in lower case, so this
    // relies on the reader giving setting names in lower case.
    for (const EmulatorSetting& setting : ReadAsEmulator(configText).settings) {
        if (setting.key.startsWith(binding) && !setting.value.isEmpty())
            keys.insert(setting.key.mid(binding.size()));
    }
    return keys;
}

// Calls `each` with the row's fields and the key, for key 1 then key 2 of every row that is on, in
// table order; empty keys are passed over.
template <typename Each> void ForEachKeyInForce(Each each)
{
    for (const QString& row : ShortcutDefs()) {
        const QStringList fields = row.split(QLatin1Char('|'));
        QString key1;
        QString key2;
        if (fields.size() < RowFields
            || !ShortcutSaved(
                fields[Id], fields[DefaultKey], fields[AlternativeKey], fields[OnByDefault], key1, key2))
            continue;
        // The field count is tested before ShortcutSaved is called, since its arguments index up
        // to OnByDefault. Key 1 goes first, so it wins when both keys are the same.
        for (const QString& key : {key1, key2}) {
            if (!key.isEmpty())
                each(fields, key);
        }
    }
}

} // namespace

QStringList ShortcutDefs()
{
    return ListOf(kShortcuts);
}

QStringList ShortcutBuiltIns()
{
    return ListOf(kBuiltIns);
}

QString ShortcutReserved(const QString& key)
{
    for (const Reserved& reserved : kReserved) {
        if (key.compare(QLatin1String(reserved.key), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(reserved.use);
    }
    return {};
}

QStringList ShortcutMods()
{
    return ListOf(kMods);
}

QStringList ShortcutDefaultKeys()
{
    QStringList keys;
    for (const QString& row : ShortcutDefs()) {
        const QStringList fields = row.split(QLatin1Char('|'));
        for (const int field : {DefaultKey, AlternativeKey}) {
            if (field < fields.size() && !fields[field].isEmpty())
                keys.append(fields[field]);
        }
    }
    return keys;
}

bool ShortcutSaved(const QString& id, const QString& defaultKey, const QString& alternativeKey,
    const QString& onByDefault, QString& key1, QString& key2)
{
    // Both keys are filled in even when the shortcut turns out to be off.
    key1 = defaultKey;
    key2 = alternativeKey;
    // The earlier setting is "<switch>|<key>": "1|alt_x" makes key 2 "alt_x" and "0|alt_x" leaves
    // it empty. Without text before a "|", the table's alternative key stays.
    const QString old = Prefs::Read(QStringLiteral("shortcut_") + id + QLatin1Char('2'), QString());
    if (old.indexOf(QLatin1Char('|')) > 0)
        key2 = old.startsWith(QLatin1Char('1')) ? old.mid(old.indexOf(QLatin1Char('|')) + 1) : QString();
    const QString value = Prefs::Read(QStringLiteral("shortcut_") + id, QString());
    if (value.isEmpty())
        return onByDefault == QLatin1String("1");
    // Read after the earlier setting so that a third field overrides it. "1|alt_q|" gives key 1
    // "alt_q" and no key 2, while "1|alt_q" keeps key 2 as found so far, and "0" alone turns the
    // shortcut off with its keys unchanged.
    const QStringList fields = value.split(QLatin1Char('|'));
    if (fields.size() >= 2)
        key1 = fields[1];
    if (fields.size() >= 3)
        key2 = fields[2];
    return fields[0] == QLatin1String("1");
}

QStringList ShortcutKeysInForce()
{
    QStringList keys;
    // A key held by two rows is listed twice.
    ForEachKeyInForce([&keys](const QStringList&, const QString& key) { keys.append(key.toLower()); });
    return keys;
}

QStringList ShortcutLines(const QString& configText, const QStringList& takenKeys, QStringList* gaveWay)
{
    QStringList lines{QStringLiteral("full_keyboard = 1")};
    const QSet<QString> gameBinds = GameBoundKeys(configText);
    QSet<QString> used;
    ForEachKeyInForce([&](const QStringList& fields, const QString& key) {
        const QString lower = key.toLower();
        // These keys are dropped without a word in `gaveWay`, so this test has to come before the
        // one for taken keys.
        if (used.contains(lower) || !ShortcutReserved(key).isEmpty() || gameBinds.contains(lower))
            return;
        // The key is not added to `used`, so a later row with the same key is reported as well.
        // `gaveWay` is only appended to; what it held before stays.
        if (takenKeys.contains(lower)) {
            if (gaveWay)
                gaveWay->append(fields[Label] + QStringLiteral(" (") + key + QLatin1Char(')'));
            return;
        }
        used.insert(lower);
        // Comparisons use the lower-case form, but the line carries the key as it was saved. With
        // the defaults, the full screen row gives "keyboard_key_alt_return = action_fullscreen"
        // and then the same action for "alt_f".
        lines.append(QStringLiteral("keyboard_key_") + key + QStringLiteral(" = ") + fields[Action]);
    });
    return lines;
}

} // namespace FSUAE
