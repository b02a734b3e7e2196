#pragma once

// The table of options a game server may set, each with the kind of value it takes (ServerOptions
// judges by it). The rule that classes an option is written beside the table.

#include <QtGlobal>

#include <span>

namespace FSUAE {

enum class ServerKind {
    Number, // a whole number from low to high
    UaeNumber, // a whole number from low to high, or "0x" and hex digits, as UAE reads it
    Memory, // a size in KB, or with "K" or "M" behind it
    Word, // one of the words, "|" between them, as FS-UAE compares them (case and marks aside)
    YesNo, // UAE's yes or no, in any of the forms UAE reads
    Pattern, // text the pattern matches whole
    Action, // an action of the game, by the pattern, in any letter case
    Slot, // a saved-state slot from low to high: the leading whole number, what follows it cut off
    Media, // a name inside the media folder given
    Viewport, // FS-UAE's viewport groups (ViewportValue)
    RtgViewport, // the same, each crop within the RTG frame
    RawKey, // an Amiga raw key in hex, "0x" before it or not, written as the two digits FS-UAE reads
    UaeIndex, // a word of UAE's table, or its place in it up to high, written as that place
    Obsolete, // an option FS-UAE's UAE no longer takes: left out whatever its value
};

struct ServerRow {
    const char* keys; // a pattern that matches the whole key
    ServerKind kind;
    const char* values = "";
    qint64 low = 0;
    qint64 high = 0;
};

// The first row whose keys match the whole key decides; a key no row matches is no server's to set.
std::span<const ServerRow> ServerRows();

} // namespace FSUAE
