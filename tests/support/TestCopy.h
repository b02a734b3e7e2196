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
    // Why the copy's run does not pass as a test entry's run would (the entry's own checks): it ended
    // with another status than 0, printed no summary with a passed case, counted there other cases than
    // it set out to run, began and ended, skipped a case or has a disabled one. Empty when it passes.
    QStringList Faults() const;
    bool Passed() const;
};

// Runs the cases that match the filter in a copy of this test program with the environment, whatever
// filter and shard this run was given. `before` is a program with its arguments that starts the copy
// (none: the copy starts itself). A copy that has not ended within `ms` is ended.
Run Start(const QString& filter, QProcessEnvironment environment, const QStringList& before, int ms);

} // namespace TestCopy
