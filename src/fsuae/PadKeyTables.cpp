/*
 * Holds the fixed lists of PC key names and controller jobs, and finds an entry in them in any
 * letter case. Each list is built at its first use and then shared by reference for the rest of
 * the run. The lookups go through the same lists that are handed out, so a name that is offered is
 * also a name that is accepted.
 */
#include "fsuae/PadKeyTables.h"

namespace FSUAE {

namespace {

QStringList Letters()
{
    QStringList keys;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        keys.append(QString(QLatin1Char(letter)));
    return keys;
}

// Both ends are included: "kp", 0 and 9 give "kp0" to "kp9", and an empty prefix gives bare
// digits.
QStringList Numbered(const char* prefix, int first, int last)
{
    QStringList keys;
    for (int n = first; n <= last; ++n)
        keys.append(QLatin1String(prefix) + QString::number(n));
    return keys;
}

QStringList MakeKeys()
{
    // The parts add up to 132 names: 31 here, 10 digits, 13 signs, 26 letters, "delete", 10 keypad
    // digits, 12 more keys, 15 function keys and the last 14. A name added or removed changes the
    // count stated in the header.
    QStringList keys{"space", "return", "lctrl", "rctrl", "lshift", "rshift", "lalt", "ralt", "up", "down",
        "left", "right", "tab", "backspace", "escape", "clear", "pause", "exclaim", "quotedbl", "hash",
        "dollar", "ampersand", "quote", "leftparen", "rightparen", "asterisk", "plus", "comma", "minus",
        "period", "slash"};
    keys += Numbered("", 0, 9);
    keys += QStringList{"colon", "semicolon", "less", "equals", "greater", "question", "at", "leftbracket",
        "backslash", "rightbracket", "caret", "underscore", "backquote"};
    keys += Letters();
    keys.append(QStringLiteral("delete"));
    keys += Numbered("kp", 0, 9);
    keys += QStringList{"kp_period", "kp_divide", "kp_multiply", "kp_minus", "kp_plus", "kp_enter",
        "kp_equals", "insert", "home", "end", "pageup", "pagedown"};
    keys += Numbered("f", 1, 15);
    keys += QStringList{"numlock", "capslock", "scrollock", "rmeta", "lmeta", "lsuper", "rsuper", "mode",
        "compose", "help", "print", "sysreq", "break", "menu"};
    return keys;
}

struct Job {
    const char* id;
    const char* label;
};

// Ids and labels are both read from these rows, so the same index in the two lists means the same
// job. A new row extends both at once.
const Job kJobs[] = {
    {"fire_button", "Fire button"},
    {"2nd_button", "2nd button"},
    {"3rd_button", "3rd button"},
    {"autofire_button", "Autofire"},
    {"up", "Up"},
    {"down", "Down"},
    {"left", "Left"},
    {"right", "Right"},
    {"cd32_red", "CD32 pad: red"},
    {"cd32_blue", "CD32 pad: blue"},
    {"cd32_green", "CD32 pad: green"},
    {"cd32_yellow", "CD32 pad: yellow"},
    {"cd32_play", "CD32 pad: play"},
    {"cd32_rwd", "CD32 pad: rewind"},
    {"cd32_ffw", "CD32 pad: forward"},
};

QStringList JobColumn(bool labels)
{
    QStringList column;
    for (const Job& job : kJobs)
        column.append(QString::fromUtf8(labels ? job.label : job.id));
    return column;
}

// Returns the table's entry, not the caller's text: "F5" gives "f5". Empty text matches nothing,
// as no entry is empty.
QString TableSpelling(const QStringList& table, const QString& text)
{
    for (const QString& entry : table) {
        if (entry.compare(text, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

const QStringList& PadKeyNames()
{
    // Built once, even when several threads make the first call together; the reference stays
    // valid while the program runs.
    static const QStringList keys = MakeKeys();
    return keys;
}

const QStringList& PadJobIds()
{
    static const QStringList ids = JobColumn(false);
    return ids;
}

const QStringList& PadJobLabels()
{
    static const QStringList labels = JobColumn(true);
    return labels;
}

QString PadKeyOf(const QString& name)
{
    return TableSpelling(PadKeyNames(), name);
}

QString PadJobOf(const QString& id)
{
    return TableSpelling(PadJobIds(), id);
}

} // namespace FSUAE
