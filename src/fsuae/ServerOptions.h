#pragma once

// The options a game server may set in the configuration FS-UAE is given, each with the kind of value it
// may take: those of the game and its emulated Amiga, its media, and those this program reads from a
// server. Every other option is no server's to set (the rule and the table: ServerOptionRows).

#include <QString>

namespace FSUAE {

enum class ServerVerdict {
    Allowed,
    NotListed, // an option a game server may not set
    BadValue, // a value the option does not take
    Outside, // a media name outside its media folder
    Reserved, // a key line for a key FS-UAE or this program keeps (ServerKeys)
    Obsolete, // an option FS-UAE's UAE no longer takes
    Refused, // a size FS-UAE or its UAE refuses (ServerMemorySizes)
    Default, // no value, or UAE's default: a line FS-UAE is as well without
};

struct ServerOption {
    ServerVerdict verdict;
    QString value; // as written, when allowed
};

// Whether a server may give the option the value, and the value as written. The key is FS-UAE's (lower
// case, "_" for "-"), the value as FS-UAE reads it. A media name names a file or folder inside its
// media folder of the FS-UAE folder: written as that folder's absolute path and the name, which FS-UAE
// takes as it stands, never looking in its working folder or the configuration's folder ("$BASE/" and
// the folder's name without an FS-UAE folder). "internal", FS-UAE's word for its own Kickstart, names no
// file.
ServerOption JudgeServerOption(const QString& key, const QString& value, const QString& fsuaeFolder);

// The folder of the FS-UAE folder the option's media lie in ("Floppies", "CD-ROMs", "Hard Drives",
// "Kickstarts"); none when the option names no media.
QString MediaFolderOf(const QString& key);

} // namespace FSUAE
