/*
 * Checks how readings from several devices are merged into one button mask and one stick position.
 * A table of made-up readings goes through Join, and a separate test gives it a reading with no
 * device. The last test runs SDL itself: start the pads, attach a virtual one, read once so that
 * it is opened, set its state through the open handle, then read again. That order matters, since
 * the handle exists only after the first reading.
 */
#include "input/GamePad.h"
#include "input/Pads.h"
#include "input/VirtualPads.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <optional>

namespace game_pad_test {

using namespace GamePad;

constexpr quint32 Bit(SDL_GameControllerButton button)
{
    // SDL numbers controller buttons from 0, so A gives 1 and B gives 2.
    return quint32(1) << button;
}

constexpr quint64 JoyButton(int n)
{
    // Joystick buttons count from 1 here: button 1 is bit 0 and button 10 is bit 9. An n of 0
    // would shift by -1, which is undefined.
    return quint64(1) << (n - 1);
}

struct JoinCase {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    Reading reading;
    qint64 buttons;
    int stickX;
    int stickY;
};

class GamePadJoin : public testing::TestWithParam<JoinCase> { };

TEST_P(GamePadJoin, GivesTheMaskAndStickInXInputTerms)
{
    const JoinCase& c = GetParam();
    State state;
    EXPECT_TRUE(Join(c.reading, state));
    EXPECT_EQ(state.buttons, c.buttons);
    EXPECT_EQ(state.stickX, c.stickX);
    EXPECT_EQ(state.stickY, c.stickY);
}

// SDL's Y axis grows downwards while the result has up positive, so -20000 becomes 20000. Full
// deflection is held to 32767 either way, as -32768 has no positive 16-bit counterpart. Buttons of
// several devices are ORed; for the stick the larger deflection wins, so 10000 against -20000
// gives -20000.
INSTANTIATE_TEST_SUITE_P(States, GamePadJoin,
    testing::Values(JoinCase{"TriggersPastTheirMark",
                        {{{0, 0, 0, kTriggerPressed + 1, kTriggerPressed + 1}}, {}}, kLT | kRT, 0, 0},
        JoinCase{"TriggersAtTheirMark", {{{0, 0, 0, kTriggerPressed, kTriggerPressed}}, {}}, 0, 0, 0},
        JoinCase{"StickUpIsPositive", {{{0, 1200, -20000, 0, 0}}, {}}, 0, 1200, 20000},
        JoinCase{"StickFullyDownAndLeftStayInRange", {{{0, -32768, 32767, 0, 0}}, {}}, 0, -32767, -32767},
        JoinCase{"ButtonsByName",
            {{{Bit(SDL_CONTROLLER_BUTTON_A) | Bit(SDL_CONTROLLER_BUTTON_X) | Bit(SDL_CONTROLLER_BUTTON_START)
                     | Bit(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) | Bit(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                 0, 0, 0, 0}},
                {}},
            kA | kX | kStart | kLB | kRight, 0, 0},
        JoinCase{"TwoPadsJoined",
            {{{Bit(SDL_CONTROLLER_BUTTON_A), 10000, 0, 0, 0},
                 {Bit(SDL_CONTROLLER_BUTTON_B), -20000, 0, 0, 0}},
                {}},
            kA | kB, -20000, 0},
        JoinCase{"EqualDeflectionKeepsTheFirst", {{{0, 5000, 0, 0, 0}, {0, -5000, 0, 0, 0}}, {}}, 0, 5000, 0},
        JoinCase{"PlainJoystickButtons",
            {{},
                {{JoyButton(1) | JoyButton(2) | JoyButton(3) | JoyButton(5) | JoyButton(6) | JoyButton(7)
                        | JoyButton(8) | JoyButton(10),
                    0, 0, 0}}},
            kA | kB | kLB | kRB | kLT | kRT | kStart, 0, 0},
        JoinCase{"PlainJoystickHatDiagonal", {{}, {{0, SDL_HAT_RIGHTUP, 0, 0}}}, kUp | kRight, 0, 0},
        JoinCase{"PlainJoystickAxes", {{}, {{0, SDL_HAT_CENTERED, -32768, -32768}}}, 0, -32767, 32767},
        JoinCase{"ControllerAndJoystickJoined",
            {{{Bit(SDL_CONTROLLER_BUTTON_DPAD_DOWN), 0, 3000, 0, 0}},
                {{JoyButton(2), SDL_HAT_LEFT, 0, -9000}}},
            kDown | kB | kLeft, 0, 9000}),
    [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

TEST(GamePadJoin, NoDeviceAnswersFalseWithEverythingZero)
{
    // Starts with non-zero values to show that Join clears the state even when it answers false.
    State state{kA, 5, 6};
    EXPECT_FALSE(Join(Reading(), state));
    EXPECT_EQ(state.buttons, 0);
    EXPECT_EQ(state.stickX, 0);
    EXPECT_EQ(state.stickY, 0);
}

// SDL's own reading: a pad plugged in is read at the next poll, and gone at the one after its removal.
TEST(GamePadSdl, ReadsVirtualPadsPluggedInAndOut)
{
    ASSERT_TRUE(Pads::Start());
    State state;
    EXPECT_FALSE(Join(SdlSource().Read(), state));
    {
        // The block's end destroys the virtual pads, which unplugs them before the next reading
        // while SDL is still running.
        VirtualPads pads;
        VirtualPad& pad = pads.Attach(QStringLiteral("Couch Pad"));
        const Reading first = SdlSource().Read();
        // The reading opened the pad; its virtual state is set through that handle.
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad.index));
        ASSERT_TRUE(joystick);
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -30000);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        ASSERT_TRUE(Join(SdlSource().Read(), state));
        EXPECT_EQ(first.controllers.size(), 1);
        EXPECT_EQ(state.buttons, kB | kRT);
        EXPECT_EQ(state.stickY, 30000);
    }
    EXPECT_FALSE(Join(SdlSource().Read(), state));
    Pads::Shutdown();
}

} // namespace game_pad_test
