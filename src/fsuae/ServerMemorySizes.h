#pragma once

// The memory sizes FS-UAE 3.1.66 and its UAE core take for each memory option; any other size they
// refuse with a warning on screen and set up another memory than the one asked for.

#include <QString>

namespace FSUAE {

// Whether FS-UAE takes the size (value as written) for the option; true for an option of no memory size.
bool MemorySizeTaken(const QString& key, const QString& value);

} // namespace FSUAE
