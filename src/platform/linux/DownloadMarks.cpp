#include "platform/platform.h"

// Files here carry no mark of where they came from that would stop them from running.

namespace Platform {

bool HasDownloadMark(const QString&)
{
    return false;
}

void RemoveDownloadMark(const QString&)
{
}

} // namespace Platform
