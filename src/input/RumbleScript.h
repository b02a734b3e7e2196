#pragma once

// The rumble script a game's configuration may carry in comment lines ("# rumble = <rule>"): where
// the emulated Amiga's memory lies in the emulator (find lines: bytes at an offset), which values in it
// to watch (watch lines: offset, size, condition, command) and which pad vibrates (a pad line). Pure
// text rules; nothing here reads memory or drives a pad.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Rumble {

// A script keeps at most this many find lines and this many watch lines; longer patterns are refused.
constexpr int kMaxFinds = 64;
constexpr int kMaxWatches = 64;
constexpr int kMaxPattern = 256;

// The rules of the configuration text's rumble lines, in their order: "#", a key that begins with
// "rumble" (letter case ignored), "=", the rule, and an optional trailing " # comment".
QStringList CollectLines(const QString& configText);

enum class Condition { Dec, Inc, Change, Eq, Below, Above };

struct Mark {
    qint64 offset = 0;
    QByteArray bytes;
};

struct Watch {
    qint64 offset = 0;
    int size = 1; // 1, 2 or 4 bytes, big-endian
    Condition condition = Condition::Change;
    qint64 value = 0; // for eq, below and above
    QString command;
};

struct Script {
    int pad = -1; // the pad a "pad" line names (0 to 3); -1 when none
    QList<Mark> finds;
    QList<Watch> watches;
    // Something to find and something to watch: only then does a watcher run.
    bool Runs() const { return !finds.isEmpty() && !watches.isEmpty(); }
};

// The rules read in order; lines that do not parse are passed over.
Script Parse(const QStringList& rules);

// Hexadecimal digits only, at least one.
bool IsHex(const QString& text);
// One leading "$", then "0x", may stand before the digits; anything else reads as 0.
qint64 HexValue(const QString& text);

// Whether a watch fires when its value changed from `before` to `now`.
bool Fires(Condition condition, qint64 before, qint64 now, qint64 value);

struct Command {
    enum class Kind { None, Vibrate, Stop };
    Kind kind = Kind::None;
    int left = 0; // percent
    int right = 0;
    int ms = 0;
};

// "vib <left> [right] [ms]" (levels clamped to 0..100, 1000 ms when left out or below 1) or "stop";
// anything else does nothing.
Command ParseCommand(const QString& text);

} // namespace Rumble
