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

QStringList ScriptEndings()
{
    return {QStringLiteral(".sh")};
}

QStringList ScriptRunner(const QString& script)
{
    return {QStringLiteral("/bin/sh"), script};
}

} // namespace Platform
