#pragma once

// One file of the import: whether it is copied, and the copy itself, which never loses the file here.

#include "import/CustomMerge.h"

#include <QString>

namespace Import {

// A file's length and modification time (seconds since 1970; 0 when it has none).
struct FileFacts {
    bool exists = false;
    qint64 length = 0;
    double time = 0;

    static FileFacts Of(const QString& path);
};

enum class FileChoice { Copy, Identical, Keep, Ask };

// What becomes of the older file when a file of its name may be here: copied when there is none here;
// identical (left alone, counted nowhere) with the same length and times less than 2 s apart; otherwise
// as the mode says: only older ones replaces the file here when the older one is more than 1 s newer.
FileChoice DecideFile(Mode mode, const FileFacts& source, const FileFacts& target);

// Copies the file over the target: the bytes go to a temporary file in the target's folder, which
// takes the source's modification time and is then renamed over the target. On failure the file here
// stays as it was, the temporary is removed, and `failure` says why.
bool CopyOver(const QString& source, const QString& target, QString* failure = nullptr);

} // namespace Import
