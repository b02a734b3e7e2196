/*
 * Turns action names into words for the user, sorts them into menu groups, and turns pressed keys
 * into the names that key actions end with. The functions keep no state and work by testing
 * prefixes in order, where the first match decides. Narrow prefixes must therefore stay ahead of
 * the wider ones that include them.
 */
#include "fsuae/GameSettingsWords.h"

namespace GameSettings {

namespace {

QString Blanked(QStringView text)
{
    return text.toString().replace(QLatin1Char('_'), QLatin1Char(' '));
}

struct NamedKey {
    int key;
    const char* name;
};

// Each name, put after "action_key_", must spell an entry of `Actions()`. Enter and Return are
// separate Qt keys and keep separate names.
const NamedKey kNamedKeys[] = {
    {Qt::Key_Enter, "enter"},
    {Qt::Key_Backspace, "backspace"},
    {Qt::Key_Tab, "tab"},
    {Qt::Key_Return, "return"},
    {Qt::Key_Escape, "esc"},
    {Qt::Key_Left, "cursor_left"},
    {Qt::Key_Right, "cursor_right"},
    {Qt::Key_Up, "cursor_up"},
    {Qt::Key_Down, "cursor_down"},
    {Qt::Key_Space, "space"},
    {Qt::Key_Apostrophe, "singlequote"},
    {Qt::Key_Comma, "comma"},
    {Qt::Key_Minus, "sub"},
    {Qt::Key_Period, "period"},
    {Qt::Key_Slash, "div"},
    {Qt::Key_Semicolon, "semicolon"},
    {Qt::Key_Equal, "equals"},
    {Qt::Key_BracketLeft, "leftbracket"},
    {Qt::Key_Backslash, "backslash"},
    {Qt::Key_BracketRight, "rightbracket"},
    {Qt::Key_QuoteLeft, "backquote"},
    {Qt::Key_Delete, "del"},
};

bool Starts(QStringView text, const char* prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

bool Holds(QStringView text, const char* part)
{
    return text.contains(QLatin1String(part), Qt::CaseInsensitive);
}

} // namespace

QString Friendly(const QString& action)
{
    if (action.isEmpty())
        return QStringLiteral("(not set)");
    if (action.compare(QLatin1String("action_none"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Does nothing");
    // A name without the prefix is used whole. The views point into `action`, which outlives them
    // here.
    const QStringView r = Starts(action, "action_") ? QStringView(action).mid(7) : QStringView(action);
    if (Starts(r, "key_")) {
        const QStringView rest = r.mid(4);
        return QStringLiteral("Key ") + (rest.size() == 1 ? rest.toString().toUpper() : Blanked(rest));
    }
    if (Starts(r, "joy_0_"))
        return QStringLiteral("Port 0: ") + Blanked(r.mid(6));
    if (Starts(r, "joy_1_"))
        return QStringLiteral("Port 1: ") + Blanked(r.mid(6));
    // After "par_joy_" the port digit is at 8 and the rest begins at 10, past the underscore:
    // "par_joy_0_2nd_button" gives "Parallel 0: 2nd button".
    if (Starts(r, "par_joy_"))
        return QStringLiteral("Parallel ") + r.mid(8, 1).toString() + QStringLiteral(": ")
            + Blanked(r.mid(10));
    if (Starts(r, "mouse_"))
        return QStringLiteral("Mouse: ") + Blanked(r.mid(6));
    return Blanked(r);
}

const QStringList& GroupTitles()
{
    static const QStringList titles = {
        QStringLiteral("Keyboard: letters and numbers"),
        QStringLiteral("Keyboard: other keys"),
        QStringLiteral("Keyboard: numeric keypad"),
        QStringLiteral("Joystick port 1"),
        QStringLiteral("Joystick port 0"),
        QStringLiteral("Mouse"),
        QStringLiteral("Parallel port joysticks"),
        QStringLiteral("Emulator (pause, warp, reset...)"),
        QStringLiteral("Other"),
    };
    return titles;
}

// Returns an index into `GroupTitles()`, so the two must change together. Seven characters are cut
// off without a check: the argument must begin with "action_".
int GroupOf(const QString& action)
{
    const QStringView n = QStringView(action).mid(7);
    // "key_" and one character make 5, so "key_a" and "key_7" match but "key_f1" does not. The
    // keypad and CDTV tests must come before the plain "key_" test, which would take them too.
    if (Starts(n, "key_") && n.size() == 5)
        return 0;
    if (Starts(n, "key_np_"))
        return 2;
    if (Starts(n, "key_cdtv_"))
        return 8;
    if (Starts(n, "key_"))
        return 1;
    if (Starts(n, "joy_1_"))
        return 3;
    if (Starts(n, "joy_0_"))
        return 4;
    if (Starts(n, "mouse_"))
        return 5;
    if (Starts(n, "par_joy_"))
        return 6;
    if (n.compare(QLatin1String("pause"), Qt::CaseInsensitive) == 0 || Starts(n, "warp") || Holds(n, "reset")
        || Starts(n, "quit") || Holds(n, "volume") || Starts(n, "state_") || Starts(n, "eject_")
        || Starts(n, "activate"))
        return 7;
    // Takes what no test claimed, such as "lightpen_up", "irq_7" and "joy_debug".
    return 8;
}

QString KeyName(int key, Qt::KeyboardModifiers modifiers)
{
    // Qt's codes for these keys equal their ASCII characters. Modifiers are not looked at yet, so
    // Shift with A still gives "a".
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QString(QChar(key)).toLower();
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key)
            return QLatin1String(named.name);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F10)
        return QStringLiteral("f") + QString::number(key - Qt::Key_F1 + 1);
    // Reached only by keys without a name of their own, such as F11. The side of the modifier is
    // unknown, so the left one stands for both.
    if (modifiers & Qt::ShiftModifier)
        return QStringLiteral("shift_left");
    if (modifiers & Qt::ControlModifier)
        return QStringLiteral("ctrl");
    if (modifiers & Qt::AltModifier)
        return QStringLiteral("alt_left");
    return {};
}

} // namespace GameSettings
