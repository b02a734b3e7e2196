/*
 * Renders a start command as text, or loads it into a QProcess, which must happen before that
 * process is started.
 */
#include "fsuae/ChildCommand.h"

#include <QDir>
#include <QProcess>

namespace FSUAE {

QString ChildCommand::Line() const
{
    // Arguments stay unquoted, so one with a blank looks like two.
    return QLatin1Char('"') + QDir::toNativeSeparators(program) + QStringLiteral("\" ")
        + arguments.join(QLatin1Char(' '));
}

void ChildCommand::ApplyTo(QProcess& process) const
{
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingFolder);
}

} // namespace FSUAE
