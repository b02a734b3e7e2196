#pragma once

// Merging the older installation's custom setting lines into the custom settings here. Pure: the
// caller reads and writes the file and answers the questions.

#include <QString>
#include <QStringList>

#include <functional>

namespace Import {

// How files and settings that are already here are treated; the order of the window's choice.
enum class Mode { OnlyOlder = 0, All = 1, None = 2, Ask = 3 };

struct MergeInput {
    QString current; // the custom settings text here
    QStringList older; // the older lines, in file order
    Mode mode = Mode::OnlyOlder;
    QString source; // the older folder, named in the comment above the added lines
};

struct MergeResult {
    bool write = false; // false: nothing to add or replace, or stopped
    QString text; // the new custom settings text, CR LF line ends and a final line end
    int replaced = 0;
    int added = 0;
    int kept = 0; // conflicting older lines not taken
    bool stopped = false;
};

// The question for a conflicting line: (title, text) answered "skip", "overwrite" or "cancel".
using Asker = std::function<QString(const QString& title, const QString& text)>;

// Lines already here (the same normal form, ignoring case) are skipped; an older line whose key is set
// here replaces that row when the mode (or the answer in the ask mode) says so; a key that an earlier
// older line brought in is kept; the other lines go after the lines here under one comment line.
MergeResult MergeCustom(const MergeInput& input, const Asker& ask, const std::function<bool()>& stopped);

} // namespace Import
