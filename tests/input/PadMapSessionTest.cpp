/*
 * Drives a mapping session with made-up pad records, so no device is needed. A session gets a pad,
 * is reset and begun, and takes its resting position from the first records; after that, inputs,
 * clicks and button presses move it on. Three fields tell its modes apart: mapping is true in a
 * run through the targets, redoOne is true while a single target is being changed, and both are
 * false in testing. Time is passed in as a number, so long waits are tested at once.
 */
#include "input/padmap/MapSession.h"
#include "input/padmap/PadTargets.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace PadMap;

namespace pad_map_session_test {

// Looks a target up by name, so that most tests don't depend on the order of the table. Plain
// numbers are used where the order itself matters: 0 is D-pad up and 24 is the last of the 25
// targets.
int T(const char* name)
{
    return TargetIndex(QLatin1String(name));
}

PadRecord Rest()
{
    // Four buttons up, one centred hat and four axes at zero, in the order in which a record holds
    // them.
    return {{0, 0, 0, 0}, {0}, {0, 0, 0, 0}};
}

// A session on a chosen pad, with its resting position taken.
MapSession Ready(bool loaded = false)
{
    MapSession s;
    s.padChosen = true;
    s.ResetForPad();
    // With true the session starts in testing, as for a mapping that already exists; with false it
    // starts a run at the first target.
    s.BeginPad(loaded);
    // Inputs don't count until the resting position is known, so the full number of records is fed
    // here.
    for (int i = 0; i < kRestRecord; ++i)
        s.Snapshot(Rest(), 0);
    return s;
}

struct Step {
    const char* what;
    std::function<void(MapSession&)> setUp; // the state before
    std::function<void(MapSession&)> event;
    bool mapping; // the state after
    // -1 when no target is selected, otherwise 0 to 24.
    int step;
    bool redoOne;
};

TEST(PadMapSession, StepMachine)
{
    const auto run = [](MapSession& s) { s.BeginPad(false); };
    const auto testing = [](MapSession& s) { s.BeginPad(true); };
    // Reaches the changing mode by a click on target k in testing, the way a user gets there, so
    // redoOne is set by the session itself.
    const auto changing = [](int k) {
        return [k](MapSession& s) {
            s.BeginPad(true);
            s.GoToStep(k);
        };
    };
    // Puts a run at target k directly, without giving inputs to the targets before it.
    const auto at = [](int k) {
        return [k](MapSession& s) {
            s.BeginPad(false);
            s.step = k;
        };
    };
    // The same event means different things in each mode. An input moves a run to the next empty
    // target, so with maps[1] filled it goes from 0 to 2, but it ends the changing of a single
    // target with -1. Next and Back wrap around the 25 targets: Back from 0 gives 24, and Next
    // from 24 gives 0. BeginPad keeps the maps, which is why rows can fill them before calling it.
    const Step steps[] = {
        {"run: input goes to the next empty", run, [](MapSession& s) { s.Assign(0, "hat_0_up", 0); }, true, 1,
            false},
        {"run: input skips mapped ones", [](MapSession& s) { s.maps[1] = "button_9", s.BeginPad(false); },
            [](MapSession& s) { s.Assign(0, "hat_0_up", 0); }, true, 2, false},
        {"run: duplicate refused", [](MapSession& s) { s.maps[5] = "button_1", s.BeginPad(false); },
            [](MapSession& s) { s.Assign(0, "button_1", 0); }, true, 0, false},
        {"run: last one ends the run", at(24), [](MapSession& s) { s.Assign(24, "button_9", 0); }, false, -1,
            false},
        {"run: Next", run, [](MapSession& s) { s.Skip(); }, true, 1, false},
        {"run: Back before the first wraps", run, [](MapSession& s) { s.Back(); }, true, 24, false},
        {"run: Stop", run, [](MapSession& s) { s.MapPressed(); }, false, -1, false},
        {"run: list click", run, [](MapSession& s) { s.GoToStep(7); }, true, 7, false},
        {"run: click away", run, [](MapSession& s) { s.Deselect(); }, false, -1, false},
        {"run: clear this one stays", at(3), [](MapSession& s) { s.ClearOne(); }, true, 3, false},
        {"run: clear all", run, [](MapSession& s) { s.StartOver(); }, false, -1, false},
        {"testing: Next", testing, [](MapSession& s) { s.Skip(); }, false, 0, true},
        {"testing: Back", testing, [](MapSession& s) { s.Back(); }, false, 24, true},
        {"testing: click", testing, [](MapSession& s) { s.GoToStep(9); }, false, 9, true},
        {"testing: click away", testing, [](MapSession& s) { s.Deselect(); }, false, -1, false},
        {"testing: Start", testing, [](MapSession& s) { s.MapPressed(); }, true, 0, false},
        {"changing: input", changing(4), [](MapSession& s) { s.Assign(4, "button_0", 0); }, false, -1, false},
        {"changing: Next after the last", changing(24), [](MapSession& s) { s.Skip(); }, false, 0, true},
        {"changing: Back", changing(4), [](MapSession& s) { s.Back(); }, false, 3, true},
        {"changing: Start", changing(4), [](MapSession& s) { s.MapPressed(); }, true, 0, false},
        {"changing: clear all", changing(4), [](MapSession& s) { s.StartOver(); }, false, -1, false},
    };
    for (const Step& step : steps) {
        // A new session for each row keeps maps and waits from leaking into the next one.
        MapSession s = Ready(true);
        step.setUp(s);
        step.event(s);
        EXPECT_EQ(s.mapping, step.mapping) << step.what;
        EXPECT_EQ(s.step, step.step) << step.what;
        EXPECT_EQ(s.redoOne, step.redoOne) << step.what;
    }
}

TEST(PadMapSession, RefusalAndMovingOfAnInputAlreadyGiven)
{
    MapSession run = Ready();
    run.maps[T("west_button")] = "button_1";
    // A run refuses an input that another target holds: its own target stays empty and the note
    // names the holder. The wait for release starts all the same, at the time passed in, so the
    // button still held down isn't offered again with the next record.
    run.Assign(0, "button_1", 5);
    EXPECT_EQ(run.note, "That one is already X (left face button). Press another, or Next.");
    EXPECT_EQ(run.maps[0], "");
    EXPECT_TRUE(run.waitRelease);
    EXPECT_EQ(run.waitSince, 5);

    MapSession one = Ready(true);
    one.maps[T("west_button")] = "button_1";
    one.GoToStep(T("south_button"));
    // When a single target is changed, the user's choice wins: the input moves here and the old
    // target is emptied, so no input serves two targets.
    one.Assign(one.step, "button_1", 0);
    EXPECT_EQ(one.maps[T("south_button")], "button_1");
    EXPECT_EQ(one.maps[T("west_button")], "");
    EXPECT_EQ(one.prompt, "Done: press Save (or click one to change it).");
}

TEST(PadMapSession, ChangingOneDirectionFillsTheRestOfItsGroup)
{
    MapSession hat = Ready(true);
    hat.maps[T("dpad_left")] = "button_7";
    hat.maps[T("rstick_right")] = "hat_0_right";
    hat.GoToStep(T("dpad_up"));
    // One hat direction implies the other three, but a target is filled only if it is empty and
    // the input is free. Down gets hat_0_down, while left keeps the button it already had.
    hat.Assign(hat.step, "hat_0_up", 0);
    EXPECT_EQ(hat.maps[T("dpad_down")], "hat_0_down");
    EXPECT_EQ(hat.maps[T("dpad_left")], "button_7");
    EXPECT_EQ(hat.maps[T("dpad_right")], ""); // used elsewhere

    MapSession axis = Ready(true);
    axis.GoToStep(T("lstick_up"));
    // An axis has just two ends, so the negative one fills the opposite direction and says nothing
    // about left and right, which belong to another axis.
    axis.Assign(axis.step, "axis_1_neg", 0);
    EXPECT_EQ(axis.maps[T("lstick_down")], "axis_1_pos");
    EXPECT_EQ(axis.maps[T("lstick_left")], "");

    MapSession run = Ready();
    run.Assign(0, "hat_0_up", 0);
    EXPECT_EQ(run.maps[T("dpad_down")], ""); // a run asks every direction itself
}

TEST(PadMapSession, PromptsNotesAndCaptions)
{
    MapSession s;
    s.padChosen = true;
    s.ResetForPad();
    s.BeginPad(false);
    // No record has come in yet, so the prompt has to be brought up to date by hand; later the
    // last resting record does it.
    s.Refresh();
    EXPECT_EQ(s.prompt, "Don't touch the controller for a moment...");
    for (int i = 0; i < kRestRecord; ++i)
        s.Snapshot(Rest(), 0);
    EXPECT_EQ(s.prompt, "Press: D-pad up");
    EXPECT_EQ(s.note, "1 of 25. Next for the ones your controller doesn't have, or Stop mapping.");
    EXPECT_EQ(s.MapCaption(), "Stop mapping");

    // The target named by buttonTwo gets the "(button 2)" mark, so the same west button is shown
    // with it or without it. Stick directions say "Push", while a stick's click is a button and
    // says "Press".
    const struct {
        const char* buttonTwo;
        const char* target;
        const char* prompt;
    } prompts[] = {
        {"west_button", "south_button", "Press: A (bottom face button)  (fire)"},
        {"west_button", "west_button", "Press: X (left face button)  (button 2)"},
        {"east_button", "east_button", "Press: B (right face button)  (button 2)"},
        {"east_button", "west_button", "Press: X (left face button)"},
        {"west_button", "lstick_left", "Push: Left stick left"},
        {"west_button", "lstick_button", "Press: Left stick click (LS)"},
    };
    for (const auto& p : prompts) {
        s.buttonTwo = QLatin1String(p.buttonTwo);
        s.GoToStep(T(p.target));
        EXPECT_EQ(s.prompt, p.prompt) << p.target;
    }

    // The run is still going after the clicks above, so this press stops it.
    s.MapPressed();
    EXPECT_EQ(s.prompt, "Stopped: press Save, or click one to change it.");
    EXPECT_EQ(s.MapCaption(), "Start mapping");
    // The caption changes from Start to Continue once inputs are mapped. With every target filled,
    // a run would have nothing left to ask, so the button is disabled.
    s.maps.fill("x");
    s.maps[0] = "button_0";
    EXPECT_EQ(s.MapCaption(), "Continue mapping");
    EXPECT_FALSE(s.MapEnabled());
}

TEST(PadMapSession, ButtonTwoKeyNoteFollowsFsuaesTarget)
{
    MapSession s = Ready(true);
    s.buttonTwo = "east_button";
    // Filling the west button doesn't count, because button 2 is looked for only at the target
    // that buttonTwo names, here the east one.
    s.maps[T("west_button")] = "button_1";
    EXPECT_FALSE(s.ButtonTwoOnPad());
    EXPECT_EQ(s.KeyNote(), "For one-button controllers: a key on the keyboard as button 2.");
    s.keyLabel = "Space";
    EXPECT_EQ(
        s.KeyNote(), "Warning: Space can't be pressed as a normal key while this controller is in a port.");
    // The label "Space" is still set, but a button 2 on the controller takes precedence over the
    // key in the note.
    s.maps[T("east_button")] = "button_2";
    EXPECT_TRUE(s.ButtonTwoOnPad());
    EXPECT_EQ(s.KeyNote(), "Button 2 is on the controller (clear it to use a key instead).");
}

// Detection: records after the rest and what each gives.
TEST(PadMapSession, DetectionThresholds)
{
    // Buttons come before hats and hats before axes; among buttons the lowest number wins. With
    // axes resting at 0, a value beyond 16000 is shown as active and one beyond 20000 is also
    // taken. Hat values are bits: 1 up, 2 right, 4 down, 8 left, so 3 is a diagonal, which names
    // no single direction. The signature lists all active inputs in alphabetical order, and a
    // record with fewer entries than the rest is still read.
    const struct {
        const char* what;
        PadRecord record;
        const char* assigned; // "" for none
        const char* active; // the active signature
    } cases[] = {
        {"two buttons: the lower", {{0, 1, 1, 0}, {0}, {0, 0, 0, 0}}, "button_1", "button_1,button_2"},
        {"button before axis", {{0, 0, 0, 1}, {0}, {30000, 0, 0, 0}}, "button_3", "axis_0_pos,button_3"},
        {"hat before axis", {{0, 0, 0, 0}, {4}, {0, -30000, 0, 0}}, "hat_0_down", "axis_1_neg,hat_0_down"},
        {"diagonal hat shown, not taken", {{0, 0, 0, 0}, {3}, {0, 0, 0, 0}}, "", "hat_0_right,hat_0_up"},
        {"axis 20000: shown, not taken", {{0, 0, 0, 0}, {0}, {0, 0, 20000, 0}}, "", "axis_2_pos"},
        {"axis 20001", {{0, 0, 0, 0}, {0}, {0, 0, 20001, 0}}, "axis_2_pos", "axis_2_pos"},
        {"axis 16000: nothing", {{0, 0, 0, 0}, {0}, {0, 0, 0, -16000}}, "", ""},
        {"axis 16001 shown", {{0, 0, 0, 0}, {0}, {0, 0, 0, -16001}}, "", "axis_3_neg"},
        {"shorter record", {{1}, {}, {}}, "button_0", "button_0"},
    };
    for (const auto& c : cases) {
        // An assignment starts a wait for release, which would block the next row if the session
        // were shared.
        MapSession s = Ready();
        const MapSession::Change change = s.Snapshot(c.record, 0);
        EXPECT_EQ(s.maps[0], QLatin1String(c.assigned)) << c.what;
        EXPECT_EQ(s.activeSig, QLatin1String(c.active)) << c.what;
        // The signature starts empty, so a repaint is due exactly when the record leaves it
        // non-empty.
        EXPECT_EQ(change.repaint, *c.active != 0) << c.what;
    }
}

TEST(PadMapSession, RestIsTakenAtTheFourthRecordAndAfterEachRelease)
{
    MapSession s;
    s.padChosen = true;
    s.ResetForPad();
    s.BeginPad(false);
    const PadRecord held = {{1, 0, 0, 0}, {0}, {0, 0, 0, 0}};
    // Runs for the records before the last one needed; the call after the loop completes the rest
    // and asks for the refresh.
    for (int i = 1; i < kRestRecord; ++i) {
        EXPECT_FALSE(s.Snapshot(held, 0).refresh);
        EXPECT_FALSE(s.hasRest);
    }
    EXPECT_TRUE(s.Snapshot(held, 0).refresh);
    EXPECT_TRUE(s.hasRest);
    s.Snapshot(held, 0);
    EXPECT_EQ(s.maps[0], ""); // pressed at rest: never counts

    s.Snapshot(Rest(), 0); // the rest is not taken again without an assignment
    // Assigned at 1000, which is where the wait for release is counted from.
    s.Snapshot({{0, 1, 0, 0}, {0}, {0, 0, 0, 0}}, 1000);
    EXPECT_EQ(s.maps[0], "button_1");
    s.Snapshot({{0, 1, 1, 0}, {0}, {0, 0, 0, 0}}, 2000); // waiting: nothing else is taken
    EXPECT_EQ(s.maps[1], "");
    s.Snapshot({{0, 1, 0, 0}, {0}, {0, 0, 0, 0}}, 1000 + kReleaseWaitUs);
    EXPECT_TRUE(s.waitRelease) << "exactly 3 s: still waiting";
    // One microsecond past the limit ends the wait. The record with the button still down becomes
    // the new rest, so a stuck button can't go on to fill the following targets.
    s.Snapshot({{0, 1, 0, 0}, {0}, {0, 0, 0, 0}}, 1001 + kReleaseWaitUs);
    EXPECT_FALSE(s.waitRelease);
    EXPECT_EQ(s.note, "Button 1 still reads as pressed: taken as its resting position.");
    EXPECT_EQ(s.rest.buttons[1], 1);
}

TEST(PadMapSession, AnAxisCountsAsReleasedWithin8000)
{
    MapSession s = Ready();
    s.Snapshot({{0, 0, 0, 0}, {0}, {0, 25000, 0, 0}}, 0);
    ASSERT_EQ(s.maps[0], "axis_1_pos");
    // The limit for release is far lower than the one for taking an axis, so a stick on its way
    // back to the middle isn't taken for a new push.
    s.Snapshot({{0, 0, 0, 0}, {0}, {0, 8001, 0, 0}}, 1);
    EXPECT_TRUE(s.waitRelease);
    s.Snapshot({{0, 0, 0, 0}, {0}, {0, 8000, 0, 0}}, 2);
    EXPECT_FALSE(s.waitRelease);
    // The record that ends the wait is stored as the new rest, with the leftover 8000 in it.
    EXPECT_EQ(s.rest.axes[1], 8000);

    MapSession hat = Ready();
    hat.Snapshot({{0, 0, 0, 0}, {1}, {0, 0, 0, 0}}, 0);
    ASSERT_EQ(hat.maps[0], "hat_0_up");
    // The hat went from up to right without passing the centre, so it still counts as held.
    hat.Snapshot({{0, 0, 0, 0}, {2}, {0, 0, 0, 0}}, 1);
    EXPECT_TRUE(hat.waitRelease) << "any direction holds a hat";
}

} // namespace pad_map_session_test
