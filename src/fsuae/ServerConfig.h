#pragma once

// A game server's configuration as this program hands it to FS-UAE and reads it itself: none of the
// server's setting lines, but its settings written anew, one plain "key = value" line each, for those
// that a server may set (ServerOptions: an option on the list, with a value of its kind, media inside
// their media folders) and that FS-UAE's two readers (EmulatorReading) and this program's own reading
// (the first "=" of a line, up to the comment FS-UAE leaves out) take alike; and the server's comment
// lines that neither FS-UAE reader takes for a setting, trimmed. No section line is written: every
// setting written stands where FS-UAE's own settings and this program's lines stand.

#include <QList>
#include <QString>

#include <algorithm>

namespace FSUAE {

// Why a line of a server's configuration was left out, the weightiest last.
enum class LeftWhy {
    None, // not left out
    Default, // not written, FS-UAE being as well without it: no value, or UAE's default; not counted
    Obsolete, // sets an option FS-UAE's UAE no longer takes
    Otherwise, // read otherwise by FS-UAE than by this program
    Together, // would make FS-UAE end at start beside the configuration's other settings (ServerTogether)
    Refused, // gives a memory size FS-UAE or its UAE refuses
    BadValue, // gives an option on the list a value it does not take
    Reserved, // binds a key FS-UAE or this program keeps for itself
    NotAllowed, // sets an option that is not on the list
    Outside, // names a file, drive or folder outside its media folder in FS-UAE's folder
};

struct LeftLine {
    LeftWhy why;
    QString text; // the line as the server wrote it, trimmed
};

// The lines of a server's configuration left out, by why. A line with more than one reason counts once,
// under the weightiest; "read otherwise" covers two spellings or sections giving its key, or a character
// or length that FS-UAE reads otherwise.
struct LeftOut {
    QList<LeftLine> lines; // the lines left out, in their order

    int Count(LeftWhy why) const
    {
        return int(std::count_if(
            lines.cbegin(), lines.cend(), [why](const LeftLine& line) { return line.why == why; }));
    }
    int Total() const { return int(lines.size()); }
};

// The server's settings written anew, in the order of the lines that set them last, with its comment
// lines; `left` says what was left out. Media are written inside the FS-UAE folder (FSUAE::Folder).
QString ServerSettings(const QString& config, LeftOut& left);
// The same with media written inside the FS-UAE folder given ("$BASE", FS-UAE's own, for none).
QString ServerSettings(const QString& config, const QString& fsuaeFolder, LeftOut& left);

} // namespace FSUAE
