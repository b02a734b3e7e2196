/*
 * Holds the fixed data of the per-game settings window and hands it out by reference. Each table
 * getter keeps its table in a local static that a builder fills on the first call, so later calls
 * return the same object. Pad targets and actions are written in the order callers see, while the
 * known settings are derived from one row table whose tail is repeated for the common and online
 * pages. Order is part of the data: a target's position is its identity, and one constant marks
 * where the online rows begin.
 */
#include "fsuae/GameSettingsTables.h"

namespace GameSettings {

namespace {

// Position and fields must agree: the left column fills indexes 0 to 11 and the right one 12 to
// 23, so an index is the row, plus 12 on the right. `kTargetCount` repeats the total by hand and
// does not follow this table.
std::vector<Target> MakeTargets()
{
    // The points mirror each other around x = 440: the D-pad's centre at 330 and the button
    // group's at 550 both lie 110 away. Directions stand 28 pixels from their centre there and 24
    // on the sticks, where the click takes the centre itself.
    return {
        {QStringLiteral("left_trigger"), QStringLiteral("Left trigger (toggle autofire)"), true, 0, 330, 150},
        {QStringLiteral("left_shoulder"), QStringLiteral("Left shoulder (CD32 rewind)"), true, 1, 330, 176},
        {QStringLiteral("dpad_up"), QStringLiteral("D-pad up"), true, 2, 330, 222},
        {QStringLiteral("dpad_left"), QStringLiteral("D-pad left"), true, 3, 302, 250},
        {QStringLiteral("dpad_right"), QStringLiteral("D-pad right"), true, 4, 358, 250},
        {QStringLiteral("dpad_down"), QStringLiteral("D-pad down"), true, 5, 330, 278},
        {QStringLiteral("select_button"), QStringLiteral("Select / Back"), true, 6, 412, 252},
        {QStringLiteral("lstick_up"), QStringLiteral("Left stick up"), true, 7, 386, 300},
        {QStringLiteral("lstick_left"), QStringLiteral("Left stick left"), true, 8, 362, 324},
        {QStringLiteral("lstick_right"), QStringLiteral("Left stick right"), true, 9, 410, 324},
        {QStringLiteral("lstick_down"), QStringLiteral("Left stick down"), true, 10, 386, 348},
        {QStringLiteral("lstick_button"), QStringLiteral("Left stick click"), true, 11, 386, 324},
        {QStringLiteral("right_trigger"), QStringLiteral("Right trigger (autofire)"), false, 0, 550, 150},
        {QStringLiteral("right_shoulder"), QStringLiteral("Right shoulder (CD32 forward)"), false, 1, 550,
            176},
        {QStringLiteral("north_button"), QStringLiteral("Top button (CD32 yellow)"), false, 2, 550, 222},
        {QStringLiteral("west_button"), QStringLiteral("Left button (CD32 green)"), false, 3, 522, 250},
        {QStringLiteral("east_button"), QStringLiteral("Right button (CD32 blue)"), false, 4, 578, 250},
        {QStringLiteral("south_button"), QStringLiteral("Bottom button (CD32 red / fire)"), false, 5, 550,
            278},
        {QStringLiteral("start_button"), QStringLiteral("Start (CD32 play)"), false, 6, 468, 252},
        {QStringLiteral("rstick_up"), QStringLiteral("Right stick up"), false, 7, 494, 300},
        {QStringLiteral("rstick_left"), QStringLiteral("Right stick left"), false, 8, 470, 324},
        {QStringLiteral("rstick_right"), QStringLiteral("Right stick right"), false, 9, 518, 324},
        {QStringLiteral("rstick_down"), QStringLiteral("Right stick down"), false, 10, 494, 348},
        {QStringLiteral("rstick_button"), QStringLiteral("Right stick click"), false, 11, 494, 324},
    };
}

// The alone page's rows; from `fullscreen` on they are the keys that are safe online.
const char* const kAloneRows[][3] = {
    {"amiga_model", "Amiga model: A500, A500+, A600, A1200, A1200/020, A3000, A4000/040, CD32, CDTV",
        "A1200"},
    {"chip_memory", "Chip memory in KB (512, 1024, 2048)", "2048"},
    {"slow_memory", "Slow memory in KB (0, 512, 1024, 1792)", "0"},
    {"fast_memory", "Fast memory in KB (0 to 8192)", "8192"},
    {"zorro_iii_memory", "Zorro III memory in KB", "65536"},
    {"cpu", "CPU: 68000, 68010, 68020, 68030, 68040, 68060", "68020"},
    {"accuracy", "Emulation accuracy: 1 (best), 0, -1 (fastest)", "1"},
    {"jit_compiler", "JIT compiler: 1 = on (68020 and up)", "1"},
    {"floppy_drive_speed", "Floppy speed: 100 (real), 0 (turbo), 200, 400, 800", "0"},
    {"floppy_drive_volume", "Floppy drive sounds (0 to 100)", "0"},
    {"floppy_drive_count", "Floppy drives (1 to 4)", "2"},
    {"video_sync", "Smooth scrolling: 1 = on", "1"},
    {"joystick_port_1_mode", "Port 1: joystick, mouse, cd32 gamepad, nothing", "cd32 gamepad"},
    {"joystick_port_0_mode", "Port 0: mouse, joystick, cd32 gamepad, nothing", "mouse"},
    {"joystick_port_1_autofire", "1 = autofire on port 1", "1"},
    {"ntsc_mode", "1 = NTSC instead of PAL", "1"},
    {"bsdsocket_library", "1 = internet for Amiga programs", "1"},
    {"kickstart_file", "A Kickstart ROM file to use", ""},
    {"whdload_quit_key", "WHDLoad quit key (raw key code, e.g. 0x59 = F10)", "0x59"},
    {"fullscreen", "1 = full screen, 0 = window", "1"},
    {"fullscreen_mode", "fullscreen, window or desktop", "desktop"},
    {"window_width", "Window width", "1280"},
    {"window_height", "Window height", "1024"},
    {"window_resizable", "1 = the window can be resized", "1"},
    {"zoom", "Zoom: auto, full, 640x400, 640x480, 640x512, 704x540, 724x568", "auto"},
    {"scale", "Scaling: 1 (max), 0 (none), integer", "1"},
    {"keep_aspect", "1 = keep the aspect ratio", "1"},
    {"scanlines", "1 = scanlines", "1"},
    {"shader", "Shader name (e.g. curvature, crt)", "curvature"},
    {"texture_filter", "Picture: linear (smooth) or nearest (sharp)", "nearest"},
    {"line_doubling", "0 = no line doubling", "0"},
    {"low_resolution", "1 = low-res pixels", "1"},
    {"bezel", "1 = a frame around the picture", "1"},
    {"theme", "FS-UAE theme", ""},
    {"monitor", "Which screen: left, middle-left, middle-right, right", "left"},
    {"volume", "Volume (0 to 100)", "100"},
    {"stereo_separation", "Stereo separation (0 to 100)", "70"},
    {"audio_buffer_target_size", "Sound buffer in ms (lower = less delay)", "40"},
    {"mouse_speed", "Mouse speed (10 to 200)", "100"},
    {"automatic_input_grab", "1 = the mouse is caught by the window", "0"},
};
// The index of `fullscreen` in `kAloneRows`, counted by hand: rows 0 to 18 stand before it. Adding
// or removing a row above it must change this number too, or the common and online pages gain a
// setting not meant for them or lose one that is.
constexpr int kFirstSafeRow = 19;

// Turns the 40 rows into 82 entries: the alone page takes 0 to 39, then common and online
// alternate, so `fullscreen` stands at 40 and 41 and `automatic_input_grab` at 80 and 81.
std::vector<Known> MakeKnown()
{
    std::vector<Known> rows;
    // The array parameter is really a pointer, so the compiler does not check that a row has three
    // strings. Only the description is read as UTF-8; page, key and value are taken as Latin-1 and
    // should stay plain ASCII.
    auto add = [&rows](const char* page, const char* const row[3]) {
        rows.push_back(
            {QLatin1String(page), QLatin1String(row[0]), QString::fromUtf8(row[1]), QLatin1String(row[2])});
    };
    for (const auto& row : kAloneRows)
        add("alone", row);
    // Both pages take the same row, so a changed description or starting value shows on all three
    // pages at once.
    for (int i = kFirstSafeRow; i < int(std::size(kAloneRows)); ++i) {
        add("common", kAloneRows[i]);
        add("online", kAloneRows[i]);
    }
    return rows;
}

// Joins prefix and ending with nothing between them, so the prefix must bring its own last
// underscore: "action_key_" and "f1" give "action_key_f1". Duplicates are not looked for.
void AddAll(QStringList& actions, const char* prefix, std::initializer_list<const char*> endings)
{
    for (const char* ending : endings)
        actions.append(QLatin1String(prefix) + QLatin1String(ending));
}

// Every step appends, so moving or lengthening one shifts the index of all actions after it. The
// steps with the same prefix therefore stay apart instead of being merged.
QStringList MakeActions()
{
    QStringList actions{QStringLiteral("action_none")};
    AddAll(actions, "action_key_",
        {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "esc", "tab", "ctrl", "ctrl_right",
            "caps_lock", "shift_left", "shift_right", "alt_left", "alt_right", "amiga_left", "amiga_right",
            "space", "cursor_up", "cursor_down", "cursor_left", "cursor_right", "help", "del", "backspace",
            "return", "enter"});
    // Follows 32 entries, so "action_key_a" gets index 32 and "action_key_z" 57. The loop relies
    // on the letters having consecutive character codes.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        actions.append(QStringLiteral("action_key_") + QLatin1Char(letter));
    for (char digit = '0'; digit <= '9'; ++digit)
        actions.append(QStringLiteral("action_key_np_") + QLatin1Char(digit));
    // The keypad's signs keep "np_" in their names, which sets "action_key_np_sub" apart from the
    // main keyboard's "action_key_sub" added next.
    AddAll(actions, "action_key_np_", {"period", "add", "sub", "mul", "div", "lparen", "rparen"});
    AddAll(actions, "action_key_",
        {"2b", "30", "backquote", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "sub", "equals",
            "backslash", "leftbracket", "rightbracket", "semicolon", "singlequote", "comma", "period",
            "div"});
    AddAll(actions, "action_mouse_0_",
        {"horiz", "vert", "horiz_inv", "vert_inv", "up", "down", "left", "right", "wheel"});
    AddAll(actions, "action_mouse_cdtv_", {"horiz", "vert", "up", "down", "left", "right"});
    // One named list serves both ports, which keeps them alike: port 0 takes indexes 113 to 136
    // and port 1 the 24 after it, in the same order.
    const std::initializer_list<const char*> joystick = {"horiz", "vert", "horiz_pot", "vert_pot",
        "horiz_pot_inv", "vert_pot_inv", "left", "right", "up", "down", "left_up", "left_down", "right_up",
        "right_down", "fire_button", "2nd_button", "3rd_button", "cd32_play", "cd32_rwd", "cd32_ffw",
        "cd32_green", "cd32_yellow", "cd32_red", "cd32_blue"};
    AddAll(actions, "action_joy_0_", joystick);
    AddAll(actions, "action_joy_1_", joystick);
    AddAll(actions, "action_lightpen_", {"horiz", "vert", "left", "right", "up", "down"});
    // The parallel port joysticks have a shorter list of 12, without the pot, third button and
    // CD32 endings.
    const std::initializer_list<const char*> parallel = {"horiz", "vert", "left", "right", "up", "down",
        "left_up", "left_down", "right_up", "right_down", "fire_button", "2nd_button"};
    AddAll(actions, "action_par_joy_0_", parallel);
    AddAll(actions, "action_par_joy_1_", parallel);
    AddAll(actions, "action_key_cdtv_", {"stop", "playpause", "prev", "next", "rew", "ff"});
    // These endings have two characters, so `GroupOf` files them under the other keys and not with
    // the letters and numbers.
    AddAll(actions, "action_key_",
        {"0e", "1c", "2c", "3b", "47", "48", "49", "4b", "68", "69", "6a", "6b", "6c", "6d", "6e", "6f", "70",
            "71", "78", "79", "7a", "7b", "7c", "7d", "7e", "7f"});
    // The bare prefix is enough here, as these actions have no common device part. They close the
    // list at indexes 223 to 248.
    AddAll(actions, "action_",
        {"activate_cartridge", "eject_floppy_0", "eject_floppy_1", "eject_floppy_2", "eject_floppy_3",
            "pause", "warp", "irq_7", "state_rewind", "state_current", "state_capture", "volume_down",
            "volume_up", "volume_mute", "master_volume_down", "master_volume_up", "master_volume_mute",
            "quit", "soft_reset", "hard_reset", "switch_interpol", "add_raster_interrupt", "joy_debug",
            "joy_debug_end", "custom", "custom_interruption"});
    return actions;
}

} // namespace

const std::vector<Target>& Targets()
{
    // The language runs this initialisation once even when several threads arrive together, and
    // the returned reference stays good until the program ends.
    static const std::vector<Target> targets = MakeTargets();
    return targets;
}

// Compares whole names in table order: "South_Button" gives 17, while an empty or partial name
// gives -1. Callers must check for -1 before using the result as an index.
int TargetIndex(QStringView name)
{
    const std::vector<Target>& targets = Targets();
    for (int i = 0; i < int(targets.size()); ++i) {
        if (name.compare(targets[i].name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const std::vector<Known>& KnownSettings()
{
    static const std::vector<Known> known = MakeKnown();
    return known;
}

const QStringList& Actions()
{
    static const QStringList actions = MakeActions();
    return actions;
}

} // namespace GameSettings
