/*
 * Names differing only in letter case count as different files here.
 */
#include "platform/platform.h"

namespace Platform {

Qt::CaseSensitivity FileNameCase()
{
    return Qt::CaseSensitive;
}

} // namespace Platform
