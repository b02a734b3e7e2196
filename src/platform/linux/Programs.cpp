#include "platform/platform.h"

namespace Platform {

QStringList ProgramPlatformLevels()
{
    return {QStringLiteral("Linux"), QStringLiteral("x86-64")};
}

QString ProgramFileName(const QString& baseName)
{
    return baseName;
}

} // namespace Platform
