#pragma once

// The marks some systems put on downloaded files, which stop them from running: removed from the
// program's own files and from FS-UAE's programs when the program that leads each tree is marked.
// Files on this system carry no such mark, so here nothing is ever found marked.

#include <QString>

#include <functional>

namespace FSUAE {

// Clears the marks of the program's own files and of FS-UAE's; always false.
bool FixDownloadBlocks();

// Clears the marks of FS-UAE's `System` tree when its launcher is marked, and with includeOwnFiles
// those of the program's executable and its library and resource folders when the executable is.
void ClearBlocks(bool includeOwnFiles);

// True when the file exists and carries the mark.
bool IsMarked(const QString& file);

// Removes the mark of a file, or of every file at any depth below a folder; links are not followed.
void Unmark(const QString& item);

// Test seam: marks to see and remove in place of the system's; empty functions restore the system's.
void UseMarksForTest(
    std::function<bool(const QString& file)> hasMark, std::function<void(const QString& file)> removeMark);

} // namespace FSUAE
