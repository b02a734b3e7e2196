#pragma once

// A copy of the running test program that runs some of its cases in a process set up apart from this
// one (another platform, a user namespace of its own): the copy's run gives those cases' result.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace TestCopy {

struct Run {
    int exitCode = -1;
    QString output;
    // The copy passed at least one case and skipped none.
    bool Passed() const;
};

// Runs the cases that match the filter in a copy of this test program with the environment, whatever
// filter and shard this run was given. `before` is a program with its arguments that starts the copy
// (none: the copy starts itself). A copy that has not ended within `ms` is ended.
Run Start(const QString& filter, QProcessEnvironment environment, const QStringList& before, int ms);

} // namespace TestCopy
