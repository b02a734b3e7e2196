#pragma once

// A game server's configuration as this program hands it to FS-UAE and reads it itself: none of the
// server's setting lines, but its settings written anew, one plain "key = value" line each, for those
// that FS-UAE's two readers (EmulatorReading) and this program's own reading (the first "=" of a line)
// take alike and that a server may set; and the server's comment lines that neither FS-UAE reader takes
// for a setting, trimmed. No section line is written: every setting written stands where FS-UAE's own
// settings and this program's lines stand.

#include <QString>

namespace FSUAE {

// The lines of a server's configuration left out, by why. A line with more than one reason counts once,
// under the first of these that fits.
struct LeftOut {
    int outside = 0; // names a file, drive or folder outside FS-UAE's folders
    int notAllowed = 0; // sets what a server may not: FS-UAE's folders, this computer's ports, the files
                        // FS-UAE reads, this computer's network, or a UAE option not on the list
    int otherwise = 0; // read otherwise by FS-UAE than by this program, or under another section

    int Total() const { return outside + notAllowed + otherwise; }
};

// The server's settings written anew, in the order of the lines that set them last, with its comment
// lines; `left` says what was left out.
QString ServerSettings(const QString& config, LeftOut& left);

} // namespace FSUAE
