#pragma once

// Why FS-UAE's launcher did not start: the loader error in its captured output, and the system
// package that provides the missing library.

#include <QString>

namespace FSUAE {

// `launcher-start.txt` in the user data folder, whether it exists or not; none when there is no
// data folder.
QString LauncherStartLog();

// The first line of `launcher-start.txt` that shows a loader error, trimmed; "" when none does or
// the file cannot be read.
QString LauncherStartProblem();

// The package that provides the library a loader error names; "" when no known library is named.
QString PackageFor(const QString& loaderError);

} // namespace FSUAE
