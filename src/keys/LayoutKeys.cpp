/*
 * Holds the key and action tables and the searches over them. Other code passes keys and actions
 * around as row numbers, so a row found by a name or code search is what the At functions take
 * back. The searches run from the top and answer -1 when nothing matches. InputCodeOfQtKey goes
 * through the same key table for letters, digits and function keys, and uses a second table for
 * the rest.
 */
#include "keys/LayoutKeys.h"

#include <Qt>

#include <iterator>

namespace Keys {

namespace {

// Row order carries meaning: a capture that finds several keys down takes the lowest row, Right
// Alt excepted. Names must be lower case, because LayoutKeyIndex lowers what it is given before
// comparing. Escape has no row, so it can't be assigned to an action.
const LayoutKey kKeys[] = {
    {"up", "Arrow up", 103},
    {"down", "Arrow down", 108},
    {"left", "Arrow left", 105},
    {"right", "Arrow right", 106},
    {"a", "A", 30},
    {"b", "B", 48},
    {"c", "C", 46},
    {"d", "D", 32},
    {"e", "E", 18},
    {"f", "F", 33},
    {"g", "G", 34},
    {"h", "H", 35},
    {"i", "I", 23},
    {"j", "J", 36},
    {"k", "K", 37},
    {"l", "L", 38},
    {"m", "M", 50},
    {"n", "N", 49},
    {"o", "O", 24},
    {"p", "P", 25},
    {"q", "Q", 16},
    {"r", "R", 19},
    {"s", "S", 31},
    {"t", "T", 20},
    {"u", "U", 22},
    {"v", "V", 47},
    {"w", "W", 17},
    {"x", "X", 45},
    {"y", "Y", 21},
    {"z", "Z", 44},
    {"0", "0", 11},
    {"1", "1", 2},
    {"2", "2", 3},
    {"3", "3", 4},
    {"4", "4", 5},
    {"5", "5", 6},
    {"6", "6", 7},
    {"7", "7", 8},
    {"8", "8", 9},
    {"9", "9", 10},
    {"lctrl", "Left Ctrl", 29},
    {"rctrl", "Right Ctrl", 97},
    {"lshift", "Left Shift", 42},
    {"rshift", "Right Shift", 54},
    {"lalt", "Left Alt", 56},
    {"ralt", "Right Alt / AltGr", 100},
    {"space", "Space", 57},
    {"return", "Return", 28},
    {"tab", "Tab", 15},
    {"backspace", "Backspace", 14},
    {"insert", "Insert", 110},
    {"delete", "Delete", 111},
    {"home", "Home", 102},
    {"end", "End", 107},
    {"pageup", "Page Up", 104},
    {"pagedown", "Page Down", 109},
    {"kp0", "Keypad 0", 82},
    {"kp1", "Keypad 1", 79},
    {"kp2", "Keypad 2", 80},
    {"kp3", "Keypad 3", 81},
    {"kp4", "Keypad 4", 75},
    {"kp5", "Keypad 5", 76},
    {"kp6", "Keypad 6", 77},
    {"kp7", "Keypad 7", 71},
    {"kp8", "Keypad 8", 72},
    {"kp9", "Keypad 9", 73},
    {"minus", "-", 12},
    {"equals", "=", 13},
    {"leftbracket", "[", 26},
    {"rightbracket", "]", 27},
    {"backslash", "Backslash", 43},
    {"semicolon", ";", 39},
    {"quote", "'", 40},
    {"comma", ",", 51},
    {"period", ".", 52},
    {"slash", "/", 53},
    {"backquote", "`", 41},
    {"f1", "F1", 59},
    {"f2", "F2", 60},
    {"f3", "F3", 61},
    {"f4", "F4", 62},
    {"f5", "F5", 63},
    {"f6", "F6", 64},
    {"f7", "F7", 65},
    {"f8", "F8", 66},
    {"f9", "F9", 67},
    {"f10", "F10", 68},
};

// A layout's key list has one entry per row here, in this order, so lists made with one order
// can't be read with another. The value alone doesn't identify an action: "up" stands in both
// sections, at rows 0 and 6.
const LayoutAction kActions[] = {
    {"amiga", "up", "Up", false},
    {"amiga", "down", "Down", false},
    {"amiga", "left", "Left", false},
    {"amiga", "right", "Right", false},
    {"amiga", "1", "Fire button", false},
    {"amiga", "2", "2nd button", false},
    {"cd32", "up", "Up", false},
    {"cd32", "down", "Down", false},
    {"cd32", "left", "Left", false},
    {"cd32", "right", "Right", false},
    {"cd32", "red", "Red (fire)", false},
    {"cd32", "blue", "Blue (2nd)", false},
    {"cd32", "green", "Green", false},
    {"cd32", "yellow", "Yellow", false},
    {"cd32", "play", "Play / Pause", false},
    {"cd32", "rewind", "Rewind (L)", false},
    {"cd32", "forward", "Forward (R)", false},
    {"amiga", "menu_alt", "Emulator menu", true},
    {"amiga", "toggle_autofire", "Autofire on/off", true},
    {"amiga", "autofire", "Autofire (hold)", true},
    {"amiga", "pause", "Emulator pause", true},
    {"cd32", "menu_alt", "Emulator menu", true},
    {"cd32", "toggle_autofire", "Autofire on/off", true},
    {"cd32", "autofire", "Autofire (hold)", true},
    {"cd32", "pause", "Emulator pause", true},
};

// Pairs a toolkit key with one input code. Control, Shift and Alt don't tell their side here, so
// they map to the left key's code: Key_Control gives 29, never the 97 of Right Ctrl.
struct QtKeyCode {
    int qtKey;
    int code;
};

// Keys whose toolkit code says which key it is; letters and digits are counted apart.
const QtKeyCode kQtKeys[] = {
    {Qt::Key_Up, 103},
    {Qt::Key_Down, 108},
    {Qt::Key_Left, 105},
    {Qt::Key_Right, 106},
    {Qt::Key_Control, 29},
    {Qt::Key_Shift, 42},
    {Qt::Key_Alt, 56},
    {Qt::Key_AltGr, 100},
    {Qt::Key_Space, 57},
    {Qt::Key_Return, 28},
    {Qt::Key_Tab, 15},
    {Qt::Key_Backspace, 14},
    {Qt::Key_Insert, 110},
    {Qt::Key_Delete, 111},
    {Qt::Key_Home, 102},
    {Qt::Key_End, 107},
    {Qt::Key_PageUp, 104},
    {Qt::Key_PageDown, 109},
    {Qt::Key_Minus, 12},
    {Qt::Key_Equal, 13},
    {Qt::Key_BracketLeft, 26},
    {Qt::Key_BracketRight, 27},
    {Qt::Key_Backslash, 43},
    {Qt::Key_Semicolon, 39},
    {Qt::Key_Apostrophe, 40},
    {Qt::Key_Comma, 51},
    {Qt::Key_Period, 52},
    {Qt::Key_Slash, 53},
    {Qt::Key_QuoteLeft, 41},
    {Qt::Key_Escape, kEscapeCode},
};

} // namespace

int LayoutKeyCount()
{
    return int(std::size(kKeys));
}

// The index isn't checked: it must be from 0 to LayoutKeyCount() - 1, so a caller holding -1 for
// "no key" has to test for it first.
const LayoutKey& LayoutKeyAt(int index)
{
    return kKeys[index];
}

int LayoutKeyIndex(const QString& name)
{
    // Lowering the name makes letter case irrelevant: "RCtrl" finds "rctrl". An empty name matches
    // no row.
    const QString lower = name.toLower();
    for (int i = 0; i < LayoutKeyCount(); ++i) {
        if (lower == QLatin1String(kKeys[i].name))
            return i;
    }
    return -1;
}

// Escape's code gives -1 here, as it does for any code outside the table.
int LayoutKeyOfCode(int code)
{
    for (int i = 0; i < LayoutKeyCount(); ++i) {
        if (kKeys[i].code == code)
            return i;
    }
    return -1;
}

int LayoutActionCount()
{
    return int(std::size(kActions));
}

// As with keys, the row must be valid; a failed search's -1 must not reach this.
const LayoutAction& LayoutActionAt(int index)
{
    return kActions[index];
}

int LayoutActionIndex(const QString& section, const QString& value)
{
    // Both parts must match, so "red" is found under "cd32" but gives -1 under "amiga".
    for (int i = 0; i < LayoutActionCount(); ++i) {
        if (section.compare(QLatin1String(kActions[i].section), Qt::CaseInsensitive) == 0
            && value.compare(QLatin1String(kActions[i].value), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int InputCodeOfQtKey(int qtKey, bool keypad)
{
    // Qt's codes for A to Z and 0 to 9 are the characters themselves, so the code turns straight
    // into a key name: Key_Q becomes "Q", is lowered to "q" and gives 16. The searches here and
    // below aren't tested for -1, so the key table must keep every letter, digit, keypad digit and
    // F1 to F10.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return kKeys[LayoutKeyIndex(QString(QChar(qtKey)))].code;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        // The keypad flag parts two keys with the same toolkit code: 7 gives "7" and code 8, but
        // on the keypad "kp7" and code 71.
        const QString digit = QChar(qtKey);
        return kKeys[LayoutKeyIndex(keypad ? QStringLiteral("kp") + digit : digit)].code;
    }
    // The + 1 is there because the names count from 1: Key_F3 is 2 above Key_F1 and becomes "f3",
    // code 61. F11 and up fall through to -1.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F10)
        return kKeys[LayoutKeyIndex(QStringLiteral("f") + QString::number(qtKey - Qt::Key_F1 + 1))].code;
    // This has to come before the search below, whose codes belong to the main block: a keypad
    // minus would otherwise pass for the main one, code 12.
    if (keypad)
        return -1; // the keypad's other keys are not in the table
    for (const QtKeyCode& key : kQtKeys) {
        if (key.qtKey == qtKey)
            return key.code;
    }
    return -1;
}

} // namespace Keys
