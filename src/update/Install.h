#pragma once

// Installing an unpacked update over the program folder. Every new file is first written beside its
// target as "<name>.new-update" and flushed; then, with a swap list in the data folder, each target is
// renamed to "<name>.old-update" and the new file to its name (safe for a running executable). A failure
// puts every swapped file back, so the old program stays whole; only a failure to put back is partial.
// Runs on the update thread.

#include <QString>

#include <functional>

namespace Updater {

// Why the program folder cannot replace its own files (not this user's, not writable, or the
// system's); empty when it can: only a portable installation updates itself.
QString NotSelfUpdating(const QString& folder);

// Installs the unpacked tree's top folder into the program folder. "" on success; "PARTLY: ..." when
// the folder was left changed; any other text when nothing was changed.
QString Install(const QString& unpackedTree);
QString InstallInto(const QString& unpackedTree, const QString& programFolder);

// Puts back what an unfinished installation swapped (its swap list is still in the data folder); the
// message for the person, or "" when nothing was put back. A list that cannot be read or has another
// shape is set aside and named in the message; nothing it names is touched.
QString RecoverSwap();

// The swap list, or one set aside as unreadable, that still stands; empty when none does. While one
// stands, the ".old-update" files it may name are the earlier build's only copies: nothing removes them.
QString StandingSwapList();

// The swap list's path.
QString SwapListFile();

// Test seam: a rename the fault refuses (true) fails.
void SetRenameFaultForTest(std::function<bool(const QString& from, const QString& to)> fault);

} // namespace Updater
