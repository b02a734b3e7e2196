#pragma once

// The version of the installed FS-UAE emulator core, and what it decides.

#include <QString>

namespace FSUAE {

// The core's version text from `System/FS-UAE/Plugin.ini`, else from
// `System/FS-UAE.app/Contents/Info.plist`; "" when it cannot be found.
QString CoreVersion();

// True when the core's version is at least major.minor.patch; false when it cannot be found.
bool VersionAtLeast(qint64 major, qint64 minor, qint64 patch);

// The FS-UAE button target of a pad's second button: "east_button" from core 3.2.35 on, else
// "west_button".
QString ButtonTwoTarget();

} // namespace FSUAE
