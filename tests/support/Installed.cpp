/*
 * Looks up each name on the search path and gathers the misses before answering, so one failure
 * message lists them all in the caller's order.
 */
#include "support/Installed.h"

#include <QStandardPaths>
#include <QStringList>

std::string NotInstalled(std::initializer_list<const char*> programs)
{
    QStringList missing;
    for (const char* program : programs) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            missing << QString::fromLatin1(program);
    }
    if (missing.isEmpty())
        return {};
    return "not installed: " + missing.join(QStringLiteral(", ")).toStdString()
        + "; scripts/setup installs what tests need";
}
