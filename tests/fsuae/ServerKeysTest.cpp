/*
 * Checks which keys a server's settings may not remap. One test asks ServerKeyReserved with no
 * shortcut written first; the other stores shortcuts through Prefs, then expects the answers, and
 * the lines ServerSettings keeps, to follow them.
 */
#include "fsuae/ServerKeys.h"
#include "core/Prefs.h"
#include "fsuae/ServerConfig.h"
#include "support/FsuaeFolder.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

class ServerKeys : public testing::Test {
protected:
    FsuaeFolder folder;
};

TEST_F(ServerKeys, FsuaesOwnKeysUnderEveryModifierAreKept)
{
    struct Case {
        const char* key;
        bool kept;
    };
    // Names must match whole but in any case: VolumeDown is kept, volumeupx is not. A modifier can
    // change the answer: tab is kept and ctrl_tab is not, while mute is kept with or without ctrl.
    const Case cases[] = {
        {"f12", true},
        {"alt_f11", true},
        {"mod_q", true},
        {"pause", true},
        {"ctrl_pause", true},
        {"print", true},
        {"shift_alt_print", true},
        {"volumeup", true},
        {"VolumeDown", true},
        {"mute", true},
        {"ctrl_mute", true},
        {"audioplay", true},
        {"audionext", true},
        {"shift_audioprev", true},
        {"tab", true},
        {"ctrl_f1", true},
        {"alt_f4", true},
        {"ctrl_alt_escape", true},
        {"alt_r", true}, // a default of a shortcut that is off
        {"f10", false},
        {"ctrl_q", false},
        {"q", false},
        {"ctrl_tab", false},
        {"muted", false},
        {"volumeupx", false},
        {"audiostop", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::ServerKeyReserved(c.key), c.kept) << c.key;
}

TEST_F(ServerKeys, ThePersonsShortcutKeysAsSetAreKept)
{
    // The first test expects ctrl_q and f10 to be free, so only these stored values can reserve
    // them.
    Prefs::Write("shortcut_quit", "1|ctrl_q|");
    Prefs::Write("shortcut_pause", "1|F10|");
    EXPECT_TRUE(FSUAE::ServerKeyReserved("ctrl_q"));
    EXPECT_TRUE(FSUAE::ServerKeyReserved("f10"));
    EXPECT_TRUE(FSUAE::ServerKeyReserved("alt_f4"));
    FSUAE::LeftOut left;
    const QString written = FSUAE::ServerSettings(
        "keyboard_key_ctrl_q = action_none\nkeyboard_key_f10 = action_none\nkeyboard_key_volumeup = "
        "action_none\nkeyboard_key_f9 = action_key_a\n",
        left);
    // Of four lines, ctrl_q and f10 fall to the stored shortcuts and volumeup to FS-UAE's own
    // keys, which makes the three counted below.
    EXPECT_EQ(written, "keyboard_key_f9 = action_key_a");
    EXPECT_EQ(left.Count(FSUAE::LeftWhy::Reserved), 3);

    // A leading 0 turns the shortcut off, which frees its key again.
    Prefs::Write("shortcut_quit", "0|ctrl_q|");
    EXPECT_FALSE(FSUAE::ServerKeyReserved("ctrl_q"));
}

} // namespace
