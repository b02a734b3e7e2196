/*
 * Pins down how the default shortcut table, the person's saved choices and a game's own
 * configuration text combine into the keyboard lines handed to FS-UAE. The table is checked first,
 * since the later tests compare whole line lists against its defaults. Saved choices go in through
 * the preferences, and ShortcutLines then merges them with the text and with keys that must give
 * way. A row contributes its lines in table order, so the comparisons catch wrong order as well as
 * missing or extra keys.
 */
#include "fsuae/Shortcuts.h"
#include "core/Prefs.h"
#include "support/FsuaeFolder.h"

#include <QSet>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Exact expected output with nothing saved: full_keyboard first, then 23 key lines, the same
// number as the keys ShortcutKeysInForce gives by default. Order matters, because the lists are
// compared element by element.
const QStringList kDefaultLines{
    "full_keyboard = 1",
    "keyboard_key_alt_f4 = action_quit",
    "keyboard_key_ctrl_alt_escape = action_key_0e",
    "keyboard_key_alt_return = action_fullscreen",
    "keyboard_key_alt_f = action_fullscreen",
    "keyboard_key_alt_z = action_zoom",
    "keyboard_key_alt_b = action_zoom_border",
    "keyboard_key_alt_a = action_cycle_stretch_mode",
    "keyboard_key_alt_s = action_screenshot",
    "keyboard_key_alt_comma = action_volume_down",
    "keyboard_key_alt_period = action_volume_up",
    "keyboard_key_alt_m = action_volume_mute",
    "keyboard_key_alt_n = action_mute_floppy_sounds",
    "keyboard_key_alt_tab = action_none",
    "keyboard_key_backquote = action_key_tab",
    "keyboard_key_ctrl_backquote = action_key_backquote",
    "keyboard_key_alt_w = action_warp",
    "keyboard_key_alt_p = action_pause",
    "keyboard_key_alt_g = action_grab_input",
    "keyboard_key_alt_k = action_full_keyboard",
    "keyboard_key_alt_up = action_key_cursor_up",
    "keyboard_key_alt_down = action_key_cursor_down",
    "keyboard_key_alt_left = action_key_cursor_left",
    "keyboard_key_alt_right = action_key_cursor_right",
};

// Takes the list by value, so the shared defaults stay untouched. removeAll matches whole strings
// and changes nothing when there is no match, so a misspelt line leaves the full defaults as the
// expectation.
QStringList Without(QStringList lines, const QString& line)
{
    lines.removeAll(line);
    return lines;
}

// GoogleTest builds a new fixture for each test, so the folder lives for one test body. Set writes
// through the static Prefs, which a loop inside one test has to clear by itself.
class Shortcuts : public testing::Test {
protected:
    void Set(const QString& key, const QString& value) const { Prefs::Write(key, value); }
    FsuaeFolder folder;
};

TEST_F(Shortcuts, TableIsWhole)
{
    const QStringList rows = FSUAE::ShortcutDefs();
    ASSERT_EQ(rows.size(), 34);
    EXPECT_EQ(rows.first(), "quit|Quit FS-UAE|alt_f4||action_quit|1|F12 + Q|F12 + F4");
    EXPECT_EQ(rows.last(), "ripper|Module ripper|ctrl_m||action_module_ripper|0||");
    EXPECT_EQ(rows[19], "backquote|Amiga ` key|ctrl_backquote||action_key_backquote|1||");
    QSet<QString> ids;
    QSet<QString> keys;
    int onByDefault = 0;
    for (const QString& row : rows) {
        const QStringList fields = row.split('|');
        ASSERT_EQ(fields.size(), 8) << row.toStdString();
        ids.insert(fields[0]);
        // Both key columns feed one set, so a key used twice fails whether the repeat is in
        // another row or in the same one. No default may be a key that FS-UAE reserves.
        for (const QString& key : {fields[2], fields[3]}) {
            if (key.isEmpty())
                continue;
            EXPECT_FALSE(keys.contains(key)) << key.toStdString();
            EXPECT_EQ(FSUAE::ShortcutReserved(key), QString()) << key.toStdString();
            keys.insert(key);
        }
        onByDefault += fields[5] == "1";
    }
    EXPECT_EQ(ids.size(), 34);
    EXPECT_EQ(keys.size(), 35);
    EXPECT_EQ(onByDefault, 22);
    EXPECT_EQ(FSUAE::ShortcutBuiltIns(),
        QStringList({"FS-UAE menu|F12|", "Chat (online games)|Tab|", "Floppy drives|Ctrl + F1 ... F4|"}));
    EXPECT_EQ(FSUAE::ShortcutMods(),
        QStringList(
            {"", "ctrl_", "ctrl_shift_", "ctrl_shift_alt_", "ctrl_alt_", "shift_", "shift_alt_", "alt_"}));
}

// Letter case is ignored, but modifiers count: F12 is reserved while alt_f12 is free, and Ctrl is
// taken with F1 and F4 but not with F5. An empty answer means the key may be used.
TEST_F(Shortcuts, ReservedKeys)
{
    struct Case {
        const char* key;
        const char* use;
    };
    const Case cases[] = {
        {"F12", "the FS-UAE menu"},
        {"f11", "zoom"},
        {"tab", "the chat"},
        {"print", "screenshots"},
        {"Pause", "pause"},
        {"ctrl_f1", "the floppy drives"},
        {"CTRL_F4", "the floppy drives"},
        {"alt_f12", ""},
        {"ctrl_f5", ""},
        {"alt_tab", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::ShortcutReserved(c.key), QString::fromUtf8(c.use)) << c.key;
}

TEST_F(Shortcuts, DefaultsGiveTheOnRowsInTableOrder)
{
    EXPECT_EQ(FSUAE::ShortcutLines("amiga_model = A1200\r\nkeyboard_key_x = action_none\r\n"), kDefaultLines);
    EXPECT_EQ(FSUAE::ShortcutLines(QString()), kDefaultLines);
}

TEST_F(Shortcuts, GameBindingsWinAsFsuaeReadsThem)
{
    // A game that binds Alt+F4 itself makes the default line for that key disappear, whatever
    // action it names; even the value x counts. An empty value does not bind, and neither does a
    // line in another section such as [theme].
    const QStringList withoutQuit = Without(kDefaultLines, "keyboard_key_alt_f4 = action_quit");
    struct Case {
        const char* text;
        bool binds; // whether FS-UAE takes the text to bind Alt+F4
    };
    const Case cases[] = {
        {"keyboard_key_alt_f4 = action_none", true},
        {"KEYBOARD_KEY_ALT_F4=x", true},
        {"keyboard-key-alt-f4 = action_none", true},
        {"[fs-uae]\nkeyboard_key_alt_f4 = action_none", true},
        {"  keyboard_key_alt_f4 = action_none", true},
        {"keyboard_key_alt_f4: action_none", true},
        {"# keyboard_key_alt_f4 = x", false},
        {";keyboard_key_alt_f4=", false},
        {"  ; keyboard_key_alt_f4 = action_none", false},
        {"keyboard_key_alt_f44 = x", false},
        {"keyboard_key_alt_f4 =", false},
        {"[theme]\nkeyboard_key_alt_f4 = action_none", false},
        // An indented line after a setting gives that setting more of its value.
        {"amiga_model = A500\n  keyboard_key_alt_f4 = action_none", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::ShortcutLines(c.text), c.binds ? withoutQuit : kDefaultLines) << c.text;
}

TEST_F(Shortcuts, ThePersonsKeysInForce)
{
    EXPECT_EQ(FSUAE::ShortcutKeysInForce().size(), 23);
    EXPECT_TRUE(FSUAE::ShortcutKeysInForce().contains("alt_f"));
    // Saved keys come back in lower case, and a saved pair replaces the row's defaults, so alt_f4
    // goes once quit moves to Ctrl_Q. A row switched off gives up its key as well.
    Set("shortcut_quit", "1|Ctrl_Q|");
    Set("shortcut_pause", "1|f10|alt_p");
    Set("shortcut_zoom", "0|alt_z|");
    const QStringList keys = FSUAE::ShortcutKeysInForce();
    EXPECT_TRUE(keys.contains("ctrl_q"));
    EXPECT_TRUE(keys.contains("f10"));
    EXPECT_TRUE(keys.contains("alt_p"));
    EXPECT_FALSE(keys.contains("alt_f4"));
    EXPECT_FALSE(keys.contains("alt_z"));
}

TEST_F(Shortcuts, KeysOfAChosenKeyboardVersionWin)
{
    Set("shortcut_tab", "1|space|");
    QStringList gaveWay;
    // Keys in the second argument beat defaults and saved choices alike. The rows that lost a key
    // are reported as label and key in table order, so Quit comes before Tab although space was
    // passed first.
    const QStringList lines = FSUAE::ShortcutLines(QString(), {"space", "alt_f4"}, &gaveWay);
    EXPECT_FALSE(lines.contains("keyboard_key_space = action_key_tab"));
    EXPECT_FALSE(lines.contains("keyboard_key_alt_f4 = action_quit"));
    EXPECT_TRUE(lines.contains("keyboard_key_alt_z = action_zoom"));
    EXPECT_EQ(gaveWay, QStringList({"Quit FS-UAE (alt_f4)", "Amiga Tab key (space)"}));
}

TEST_F(Shortcuts, SavedChoices)
{
    struct Case {
        const char* key;
        const char* value;
        QStringList expected;
    };
    const QString quit = "keyboard_key_alt_f4 = action_quit";
    // A value reads as on|key1|key2, with later fields ignored. A bare 1 or an empty value keeps
    // the defaults, while "1||" is on with no key and gives no line. A first field of yes counts
    // as off. Zoom loses its line when its key is reserved (f12) or already held by quit (alt_f4).
    // The id with a 2 appended holds the second key alone: "0|x" drops alt_f and leaves
    // alt_return.
    const Case cases[] = {
        {"shortcut_quit", "0|alt_f4|", Without(kDefaultLines, quit)},
        {"shortcut_quit", "1||", Without(kDefaultLines, quit)},
        {"shortcut_quit", "1", kDefaultLines},
        {"shortcut_quit", "", kDefaultLines},
        {"shortcut_quit", "1|ctrl_q|alt_f4|ignored",
            QStringList(kDefaultLines).replaceInStrings(quit, "keyboard_key_ctrl_q = action_quit\n" + quit)},
        {"shortcut_quit", "1|alt_f4|alt_f4", kDefaultLines},
        {"shortcut_quit", "yes|alt_f4|", Without(kDefaultLines, quit)},
        {"shortcut_zoom", "1|f12|", Without(kDefaultLines, "keyboard_key_alt_z = action_zoom")},
        {"shortcut_zoom", "1|alt_f4|", Without(kDefaultLines, "keyboard_key_alt_z = action_zoom")},
        {"shortcut_fullscreen", "1|alt_return|",
            Without(kDefaultLines, "keyboard_key_alt_f = action_fullscreen")},
        {"shortcut_fullscreen2", "0|x", Without(kDefaultLines, "keyboard_key_alt_f = action_fullscreen")},
        {"shortcut_fullscreen2", "|x", kDefaultLines},
        {"shortcut_fullscreen2", "x", kDefaultLines},
        {"shortcut_softreset", "1|alt_r|",
            QStringList(kDefaultLines)
                .replaceInStrings("keyboard_key_alt_return = action_fullscreen",
                    "keyboard_key_alt_r = action_soft_reset\nkeyboard_key_alt_return = action_fullscreen")},
    };
    for (const Case& c : cases) {
        // Without this, a choice saved by one case would still apply in the next, since they all
        // write to the same preferences.
        Prefs::Clear();
        Set(c.key, c.value);
        // Some expectations put two lines into one element with a newline between them. Joining
        // and splitting again makes them separate elements: the ctrl_q case goes from 24 elements
        // to 25.
        const QStringList expected = c.expected.join('\n').split('\n');
        EXPECT_EQ(FSUAE::ShortcutLines(QString()), expected) << c.key << " = " << c.value;
    }
}

TEST_F(Shortcuts, SavedStateOfOneShortcut)
{
    QString key1 = "stale";
    QString key2 = "stale";
    EXPECT_TRUE(FSUAE::ShortcutSaved("quit", "alt_f4", "", "1", key1, key2));
    EXPECT_EQ(key1, "alt_f4");
    EXPECT_EQ(key2, "");

    // The earlier form adds a second key and leaves the first at its default.
    Set("shortcut_quit2", "1|ctrl_q");
    EXPECT_TRUE(FSUAE::ShortcutSaved("quit", "alt_f4", "", "1", key1, key2));
    EXPECT_EQ(key1, "alt_f4");
    EXPECT_EQ(key2, "ctrl_q");

    // The current form wins over the earlier one once it names a second key.
    Set("shortcut_quit", "1|alt_q|");
    EXPECT_TRUE(FSUAE::ShortcutSaved("quit", "alt_f4", "", "1", key1, key2));
    EXPECT_EQ(key1, "alt_q");
    EXPECT_EQ(key2, "");

    // With two fields only, this value names no second key, so ctrl_q from shortcut_quit2 shows
    // again. Keys are filled in even when the result is false.
    Set("shortcut_quit", "0|alt_q");
    EXPECT_FALSE(FSUAE::ShortcutSaved("quit", "alt_f4", "", "1", key1, key2));
    EXPECT_EQ(key1, "alt_q");
    EXPECT_EQ(key2, "ctrl_q");

    EXPECT_FALSE(FSUAE::ShortcutSaved("softreset", "alt_r", "", "0", key1, key2));
    EXPECT_EQ(key1, "alt_r");
}

} // namespace
