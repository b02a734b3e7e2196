#include "platform/platform.h"

#include <QStandardPaths>

namespace Platform {

QString CurlProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("curl"));
}

} // namespace Platform
