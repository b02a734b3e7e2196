/*
 * Exercises the model of a player's own button actions: how setting names map to a port and a
 * target, how the model turns its entries into lines, and how it reads the buttons a game sets.
 * Entries are keyed "port|target", and SetAction files an action under the port the model is on at
 * that moment, so tests change `port` before they set an action for another player. The game's own
 * map is kept beside the player's entries; it limits what filling adds and decides when a swapped
 * entry is no longer needed.
 */
#include "fsuae/GameSettingsButtons.h"
#include "fsuae/GameSettingsTables.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace GameSettings;

// SetAction, ActionOf and Swap take a target's index, so the tests look it up by name and don't
// depend on the order of the table.
int T(const char* name)
{
    return TargetIndex(QString::fromLatin1(name));
}

TEST(OwnButtons, TargetOfNamesAPortAndATarget)
{
    struct Case {
        const char* key;
        const char* target;
        int port;
    };
    // Several names lead to one target: primary, red and controller_red all mean south_button.
    // Outer spaces and letter case are ignored. Ports run from 0 to 7, so 8 and 10 give no target,
    // and neither do "mode" or a name that ends before its button.
    const Case cases[] = {
        {"joystick_port_1_primary", "south_button", 1},
        {"  JOYSTICK_PORT_1_RED  ", "south_button", 1},
        {"joystick_port_1_controller_red", "south_button", 1},
        {"joystick_port_0_controller_lstick_up", "lstick_up", 0},
        {"joystick_port_1_autofire", "right_trigger", 1},
        {"joystick_port_7_secondary", "east_button", 7},
        {"joystick_port_2_play", "start_button", 2},
        {"joystick_port_3_controller_select_button", "select_button", 3},
        {"joystick_port_8_up", "", -1},
        {"joystick_port_10_up", "", -1},
        {"joystick_port_1_mode", "", -1},
        {"joystick_port_1_controller_menu_button", "", -1},
        {"joystick_port_1_", "", -1},
        {"joystick_port_1", "", -1},
        {"keyboard_key_a", "", -1},
    };
    for (const Case& c : cases) {
        int port = -1;
        EXPECT_EQ(TargetOf(QLatin1String(c.key), port), QLatin1String(c.target)) << c.key;
        // For a refused name only the empty target is checked, not what happened to `port`.
        if (c.port >= 0) {
            EXPECT_EQ(port, c.port) << c.key;
        }
    }
}

TEST(OwnButtons, LinesOfOnePortFollowTheJoystickControllerAndCd32Order)
{
    ButtonModel model;
    model.SetAction(T("south_button"), QStringLiteral("action_key_space"));
    model.SetAction(T("start_button"), QStringLiteral("action_key_p"));
    // One action is written once for each kind of line that has the target: south_button gives
    // primary, controller_south_button and red, while start_button has no plain joystick line and
    // gives two.
    EXPECT_EQ(model.Lines(),
        QStringList({"", "#! Player buttons, port 1", "joystick_port_1_primary = action_key_space",
            "joystick_port_1_controller_south_button = action_key_space",
            "joystick_port_1_controller_start_button = action_key_p",
            "joystick_port_1_red = action_key_space", "joystick_port_1_play = action_key_p"}));

    model.fillNone = true;
    // The count includes the blank line and the head.
    EXPECT_EQ(model.Lines().size(), 41);
    model.port = 4;
    model.SetAction(T("right_trigger"), QStringLiteral("action_key_x"));
    // Filling has to be off again before the lines are taken: port 1 is then back to its 7 lines,
    // and port 4 starts at index 7.
    model.fillNone = false;
    const QStringList lines = model.Lines();
    // Port 4 comes after port 1 and has no CD32 lines.
    EXPECT_EQ(lines.mid(7),
        QStringList(
            {"", "#! Player buttons, port 4", "joystick_port_4_controller_right_trigger = action_key_x"}));
}

TEST(OwnButtons, FillingSparesWhatTheGameSetsAndPortsWithoutOwnActions)
{
    ButtonModel model;
    model.fillNone = true;
    // Filling alone writes nothing, because no port has an action of its own yet.
    EXPECT_TRUE(model.Lines().isEmpty());
    model.port = 0; // player 2
    model.SetAction(T("dpad_up"), QStringLiteral("action_key_w"));
    // An empty action from the game counts as set too, so south_button is spared just like
    // east_button.
    model.SetGameMaps({{"0|south_button", ""}, {"0|east_button", "action_joy_0_2nd_button"}});
    const QStringList lines = model.Lines();
    EXPECT_EQ(lines.at(1), "#! Player buttons, port 0");
    EXPECT_TRUE(lines.contains("joystick_port_0_controller_north_button = action_none"));
    EXPECT_FALSE(lines.join('\n').contains("south_button"));
    EXPECT_FALSE(lines.join('\n').contains("east_button"));
    EXPECT_FALSE(lines.join('\n').contains("port_1"));
    // Every target of port 0 but the two the game sets, in its controller line.
    EXPECT_EQ(lines.filter("_controller_").size(), kTargetCount - 2);
}

TEST(OwnButtons, AnEmptyEntryWritesItsPortsHeadOnly)
{
    ButtonModel model;
    // Put straight into the map, because this is about an entry whose action is empty: it brings
    // out the head of port 3 but no button line.
    model.maps.insert("3|dpad_up", "");
    EXPECT_EQ(model.Lines(), QStringList({"", "#! Player buttons, port 3"}));
    EXPECT_EQ(model.ActionOf(T("dpad_up")), "");
}

TEST(OwnButtons, SwapExchangesWhatIsInForceAndFollowsTheGameAgain)
{
    ButtonModel model;
    const int a = T("south_button"), b = T("east_button");
    // Neither button has an action from the player or the game, so each receives the other's
    // nothing, written out as action_none.
    model.Swap(a, b);
    EXPECT_EQ(model.ActionOf(a), "action_none");
    EXPECT_EQ(model.ActionOf(b), "action_none");

    model.maps.clear();
    model.SetGameMaps({{"1|south_button", "G"}, {"1|east_button", "H"}});
    // X hides the game's G, so X and H are in force and the first swap gives H and X. The second
    // gives south_button X again and east_button H, which is what the game sets there anyway, so
    // that entry goes.
    model.SetAction(a, "X");
    model.Swap(a, b);
    EXPECT_EQ(model.ActionOf(a), "H");
    EXPECT_EQ(model.ActionOf(b), "X");
    model.Swap(a, b);
    EXPECT_EQ(model.ActionOf(a), "X");
    EXPECT_EQ(model.ActionOf(b), "") << "equal to the game's: B follows the game";

    // Letter case does not matter in the clean-up.
    model.maps.clear();
    model.SetGameMaps({{"1|south_button", "action_key_space"}, {"1|east_button", "ACTION_KEY_SPACE"}});
    model.SetAction(b, "ACTION_KEY_SPACE");
    model.Swap(a, b);
    EXPECT_EQ(model.ActionOf(a), "");
}

TEST(OwnButtons, ClearingAPortLeavesTheOthers)
{
    ButtonModel model;
    model.SetAction(0, "action_key_a");
    model.port = 0;
    model.SetAction(0, "action_key_b");
    // Index 0 is left_trigger. The model is on port 0 here, so only that port's entry goes and the
    // one made on port 1 stays.
    model.ClearPort();
    EXPECT_EQ(model.maps, (QHash<QString, QString>{{"1|left_trigger", "action_key_a"}}));
}

TEST(OwnButtons, GameButtonsLetControllerLinesWin)
{
    // All three line endings occur, a lone carriage return among them. A controller line beats a
    // plain one, and of two controller lines the later wins, hence "c" for port 0. For port 2,
    // primary holds against the red line after it. Keys lose their letter case but values keep
    // theirs, and an empty value still makes an entry. Comments, a line without a key and port 8
    // are passed over.
    const QHash<QString, QString> game = GameButtons(QStringLiteral(
        "joystick_port_1_primary = action_key_x\r\njoystick_port_1_controller_south_button = "
        "action_key_space\n"
        "joystick_port_0_up = a\rjoystick_port_0_controller_up = b\njoystick_port_0_controller_up = c\n"
        "joystick_port_2_primary = first\njoystick_port_2_red = second\n"
        "  # joystick_port_3_primary = no\n;joystick_port_3_red = no\n= joystick_port_3_blue\n"
        "JOYSTICK_PORT_4_UP = Action_Key_W\njoystick_port_5_left =\njoystick_port_8_up = no\nchip_memory = "
        "2048"));
    EXPECT_EQ(game,
        (QHash<QString, QString>{{"1|south_button", "action_key_space"}, {"0|dpad_up", "c"},
            {"2|south_button", "first"}, {"4|dpad_up", "Action_Key_W"}, {"5|dpad_left", ""}}));
    EXPECT_TRUE(GameButtons("chip_memory = 2048").isEmpty());
}

} // namespace
