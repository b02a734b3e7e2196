/*
 * Asks Qt for the desktop folder, which need not exist.
 */
#include "platform/platform.h"

#include <QStandardPaths>

namespace Platform {

QString DesktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace Platform
