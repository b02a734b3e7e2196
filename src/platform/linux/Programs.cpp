#include "platform/platform.h"

#include <QProcess>
#include <QStandardPaths>

#include <csignal>

namespace Platform {

namespace {

std::optional<QStringList> systemFoldersForTest;

} // namespace

QString SystemProgram(const QString& fileName)
{
    if (!systemFoldersForTest)
        return QStandardPaths::findExecutable(fileName);
    if (systemFoldersForTest->isEmpty())
        return {};
    return QStandardPaths::findExecutable(fileName, *systemFoldersForTest);
}

void UseSystemFoldersForTest(const std::optional<QStringList>& folders)
{
    systemFoldersForTest = folders;
}

std::optional<QStringList> SystemFoldersForTest()
{
    return systemFoldersForTest;
}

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

void SurviveClosedPipes(QProcess& child)
{
    // An ignored signal stays ignored across exec: the write fails with EPIPE instead.
    child.setChildProcessModifier([] { std::signal(SIGPIPE, SIG_IGN); });
}

} // namespace Platform
