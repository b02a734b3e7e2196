/*
 * Covers the custom shortcuts from their stored text to the checks made before saving.
 * LoadShortcuts turns the "shortcut_" settings into rows, CheckShortcuts looks for clashes among
 * those rows and with the controller keys that PadKeyUses collects, and SaveShortcuts writes the
 * rows back. SplitKeys and KeysText give the parts and the shown form of one key text. The
 * fixture's tests share the settings behind Prefs, so a test that depends on a setting being
 * absent has to clear them first.
 */
#include "keys/ShortcutKeys.h"
#include "core/Prefs.h"
#include "support/ProgramFolder.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Keys;

TEST(ShortcutKeys, SplittingAndShownTexts)
{
    struct Case {
        const char* keys;
        const char* mods;
        const char* key;
        const char* shown;
    };
    // Modifiers are taken from the front in the fixed order ctrl, shift, alt, and only while
    // something is left for the key. So "alt_ctrl_x" gives "alt_" and the key "ctrl_x", and "alt_"
    // alone is a key. Modifiers come out in lower case, while the key keeps its case, as "ALT_F4"
    // shows.
    const Case cases[] = {
        {"alt_f4", "alt_", "f4", "Alt + F4"},
        {"ctrl_alt_escape", "ctrl_alt_", "escape", "Ctrl + Alt + Escape"},
        {"ctrl_shift_alt_f1", "ctrl_shift_alt_", "f1", "Ctrl + Shift + Alt + F1"},
        {"alt_return", "alt_", "return", "Alt + Return / Enter"},
        {"ctrl_backquote", "ctrl_", "backquote", "Ctrl + ` (left of 1)"},
        {"alt_comma", "alt_", "comma", "Alt + , (comma)"},
        {"alt_up", "alt_", "up", "Alt + Cursor up"},
        {"ctrl_kp_enter", "ctrl_", "kp_enter", "Ctrl + Kp_enter"},
        {"kp_enter", "", "kp_enter", "Kp_enter"},
        {"shift_kp_plus", "shift_", "kp_plus", "Shift + Kp_plus"},
        {"alt_", "", "alt_", "Alt_"},
        {"ctrl_alt_", "ctrl_", "alt_", "Ctrl + Alt_"},
        {"alt_ctrl_x", "alt_", "ctrl_x", "Alt + Ctrl_x"},
        {"ALT_F4", "alt_", "F4", "Alt + F4"},
        {"q", "", "q", "Q"},
        {"up", "", "up", "Cursor up"},
        {"scrollock", "", "scrollock", "Scrollock"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        QString mods;
        QString key;
        SplitKeys(QString::fromUtf8(c.keys), mods, key);
        EXPECT_EQ(mods, QString::fromUtf8(c.mods)) << c.keys;
        EXPECT_EQ(key, QString::fromUtf8(c.key)) << c.keys;
        EXPECT_EQ(KeysText(QString::fromUtf8(c.keys)), QString::fromUtf8(c.shown)) << c.keys;
    }
    EXPECT_EQ(ModText(""), "(no modifier)");
    EXPECT_EQ(ModText("ctrl_shift_"), "Ctrl + Shift");
    // The size and both ends are fixed here, so a name added to or dropped from the list shows up
    // as a failure.
    EXPECT_EQ(ShortcutKeyNames().size(), 102);
    EXPECT_EQ(ShortcutKeyNames().first(), "return");
    EXPECT_EQ(ShortcutKeyNames().last(), "break");
}

class Shortcuts : public testing::Test {
protected:
    static ShortcutRow Row(const QList<ShortcutRow>& rows, const char* id)
    {
        for (const ShortcutRow& row : rows) {
            if (row.id == QLatin1String(id))
                return row;
        }
        // ADD_FAILURE is used because the ASSERT macros return without a value and do not compile
        // in a function that returns a row. The caller carries on with an empty row.
        ADD_FAILURE() << "no row " << id;
        return {};
    }
    ProgramFolder folder;
};

TEST_F(Shortcuts, ReadingSavedState)
{
    struct Case {
        const char* id;
        // The text of "shortcut_" plus the id; null leaves the setting unwritten, which is
        // different from writing an empty one.
        const char* value;
        // The text of the same setting with "2" after the id, a separate place for the second key
        // in the form flag, key.
        const char* old;
        bool on;
        const char* key1;
        const char* key2;
    };
    // Only the flag "1" switches a shortcut on, so "yes" means off. Missing parts take the
    // defaults ("1" keeps alt_f4), while empty parts mean no key ("1||"), and a fourth part is
    // ignored. The separate second key counts only when the main setting is absent here:
    // "1|ctrl_f5" supplies it, "0|ctrl_f5" leaves it empty, and a text without a 0 or 1 in front
    // falls back to the default alt_f.
    const Case cases[] = {
        {"quit", nullptr, nullptr, true, "alt_f4", ""},
        {"quit", "0|alt_f4|", nullptr, false, "alt_f4", ""},
        {"quit", "1|ctrl_alt_q|f10", nullptr, true, "ctrl_alt_q", "f10"},
        {"quit", "1||", nullptr, true, "", ""},
        {"softreset", nullptr, nullptr, false, "alt_r", ""},
        {"quit", "1", nullptr, true, "alt_f4", ""},
        {"quit", "yes|alt_r|", nullptr, false, "alt_r", ""},
        {"quit", "1|a|b|c", nullptr, true, "a", "b"},
        {"quit", nullptr, "1|ctrl_f5", true, "alt_f4", "ctrl_f5"},
        {"fullscreen", nullptr, "0|ctrl_f5", true, "alt_return", ""},
        {"fullscreen", nullptr, "ctrl_f5", true, "alt_return", "alt_f"},
        {"fullscreen", nullptr, "|ctrl_f5", true, "alt_return", "alt_f"},
        {"quit", "1|alt_f4|alt_x", "1|ctrl_f5", true, "alt_f4", "alt_x"},
    };
    for (const Case& c : cases) {
        // Without this, a setting written by an earlier case would still be there for a case whose
        // null means "not set".
        Prefs::Clear();
        const QString id = QString::fromLatin1(c.id);
        if (c.value)
            Prefs::Write("shortcut_" + id, QString::fromUtf8(c.value));
        if (c.old)
            Prefs::Write("shortcut_" + id + "2", QString::fromUtf8(c.old));
        const ShortcutRow row = Row(LoadShortcuts(), c.id);
        EXPECT_EQ(row.on, c.on) << c.id << " " << (c.value ? c.value : "-");
        EXPECT_EQ(row.key1, QString::fromUtf8(c.key1)) << c.id << " " << (c.value ? c.value : "-");
        EXPECT_EQ(row.key2, QString::fromUtf8(c.key2)) << c.id << " " << (c.value ? c.value : "-");
    }
}

TEST_F(Shortcuts, TableRowsThenFsuaeOwnKeys)
{
    int count = 0;
    const QList<ShortcutRow> rows = LoadShortcuts(&count);
    // The count covers the 34 configurable rows only. The list has 37, because three rows with
    // FS-UAE's own keys follow from index 34 on; the first of them has an empty id.
    EXPECT_EQ(count, 34);
    ASSERT_EQ(rows.size(), 37);
    EXPECT_EQ(rows[0].label, "Quit FS-UAE");
    EXPECT_EQ(rows[0].fsuae1, "F12 + Q");
    EXPECT_EQ(rows[0].fsuae2, "F12 + F4");
    EXPECT_EQ(rows[34].label, "FS-UAE menu");
    EXPECT_EQ(rows[34].id, "");
    EXPECT_EQ(rows[36].fsuae1, "Ctrl + F1 ... F4");
}

TEST_F(Shortcuts, KeyChecks)
{
    const QList<ShortcutRow> defaults = LoadShortcuts();
    // Row -1 means that nothing was refused.
    EXPECT_EQ(CheckShortcuts(defaults, {}).row, -1) << "the table's defaults pass";
    // These are positions in the table, so they must follow any change of its order. They have to
    // stay const with constant values, because the lambdas below use them without capturing them.
    const int quit = 0;
    const int zoom = 5;
    const int softreset = 2;
    struct Case {
        const char* name;
        std::function<void(QList<ShortcutRow>&)> edit;
        int row;
        const char* message;
    };
    // Shortcuts that are off are skipped, both for reserved keys and for duplicates. When two rows
    // share a key the later one is reported: Zoom at 5 is refused, not Quit at 0, though the
    // message names both. Letter case does not matter, as "ALT_F4" against alt_f4 shows. A
    // controller key clashes only without a modifier, so alt_space passes where space does not.
    const Case cases[] = {
        {"reserved", [](QList<ShortcutRow>& r) { r[quit].key2 = "ctrl_f1"; }, quit,
            "Ctrl + F1 is FS-UAE's own key for the floppy drives: pick another key for Quit FS-UAE."},
        {"reserved on a shortcut that is off", [](QList<ShortcutRow>& r) { r[softreset].key1 = "f12"; }, -1,
            ""},
        {"a modifier frees F12", [](QList<ShortcutRow>& r) { r[quit].key1 = "alt_f12"; }, -1, ""},
        {"both keys of one", [](QList<ShortcutRow>& r) { r[quit].key2 = "ALT_F4"; }, quit,
            "Alt + F4 is both custom 1 and custom 2 of Quit FS-UAE."},
        {"two shortcuts", [](QList<ShortcutRow>& r) { r[zoom].key1 = "alt_f4"; }, zoom,
            "Alt + F4 is used twice: Quit FS-UAE and Zoom."},
        {"the same key on one that is off", [](QList<ShortcutRow>& r) { r[softreset].key1 = "alt_f4"; }, -1,
            ""},
        {"a pad key", [](QList<ShortcutRow>& r) { r[zoom].key1 = "space"; }, zoom,
            "Space is a key of the controller version Pad \u00B7 Keyboard (Controller + keyboard keys): pick "
            "another key for Zoom."},
        {"with a modifier it is no pad key", [](QList<ShortcutRow>& r) { r[zoom].key1 = "alt_space"; }, -1,
            ""},
        {"on with no keys", [](QList<ShortcutRow>& r) { r[quit].key1.clear(); }, -1, ""},
    };
    const QMap<QString, QString> padKeys{{"space", "Pad \u00B7 Keyboard"}};
    for (const Case& c : cases) {
        // Each case edits its own copy of the defaults, so one clash cannot show up in the next
        // case.
        QList<ShortcutRow> rows = defaults;
        c.edit(rows);
        const ShortcutRefusal refusal = CheckShortcuts(rows, padKeys);
        EXPECT_EQ(refusal.row, c.row) << c.name;
        EXPECT_EQ(refusal.message, QString::fromUtf8(c.message)) << c.name;
    }
}

TEST_F(Shortcuts, PadKeysOfSavedVersions)
{
    // "SPACE" is put in lower case and "zz" is left out as it is no known key. Both controllers
    // use space; the entry of the first one, "Pad", is kept.
    Prefs::Write("pad_keys",
        R"({"Pad":{"Keyboard":{"SPACE":"fire_button","zz":"up"}},"Stick":{"A":{"space":"up","x":"up"}}})");
    EXPECT_EQ(
        PadKeyUses(), (QMap<QString, QString>{{"space", "Pad \u00B7 Keyboard"}, {"x", "Stick \u00B7 A"}}));
}

TEST_F(Shortcuts, SavingAndForgettingWriteEveryShortcut)
{
    QList<ShortcutRow> rows = LoadShortcuts();
    rows[0].on = false;
    rows[1].key1.clear();
    rows[1].key2 = "f10";
    // A leftover separate second key. Saving has to empty it, since the main setting now holds
    // both keys.
    Prefs::Write("shortcut_quit2", "1|x");
    ASSERT_TRUE(SaveShortcuts(rows));
    EXPECT_EQ(Prefs::Read("shortcut_quit", "-"), "0|alt_f4|");
    EXPECT_EQ(Prefs::Read("shortcut_quit2", "-"), "");
    // The cleared first key leaves an empty part, so f10 stays the second key and does not move
    // up.
    EXPECT_EQ(Prefs::Read("shortcut_whdquit", "-"), "1||f10");
    EXPECT_EQ(Prefs::Read("shortcut_ripper", "-"), "0|ctrl_m|");
    // 34 shortcuts with two settings each, the main one and the one ending in "2". The rows of
    // FS-UAE's own keys add none.
    EXPECT_EQ(Prefs::ReadPrefixed("shortcut_").size(), 68);
    EXPECT_EQ(LoadShortcuts()[1].key2, "f10");

    ASSERT_TRUE(ForgetShortcuts(rows));
    // Forgetting writes an empty value and does not remove the setting, otherwise the fallback "-"
    // would come back. Loading treats the empty value as not set and gives the defaults.
    EXPECT_EQ(Prefs::Read("shortcut_quit", "-"), "");
    EXPECT_EQ(LoadShortcuts()[0].on, true);
    EXPECT_EQ(LoadShortcuts()[1].key1, "ctrl_alt_escape");
}

} // namespace
