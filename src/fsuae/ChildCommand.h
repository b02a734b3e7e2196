#pragma once

// How one of FS-UAE's programs is started: the program, its arguments as a list (never through a
// shell), the environment it alone gets, and its working folder.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;

namespace FSUAE {

struct ChildCommand {
    ChildCommand(const QString& program, const QStringList& arguments)
        : program(program)
        , arguments(arguments)
    {
    }

    QString program;
    QStringList arguments;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString workingFolder; // empty: the program's own current folder

    // The command as one line for people to read: the program's native path in double quotes, a
    // blank, then the arguments joined by blanks.
    QString Line() const;

    // Gives the process the program, arguments, environment and working folder.
    void ApplyTo(QProcess& process) const;
};

} // namespace FSUAE
