#pragma once

// Every test ends what it started and removes what it made. This check fails a test that leaves a
// process of this program running, anything in the temporary folder or anything in the home folder,
// and then tidies up after it so that the next test starts clean.

#include "support/ShortFolder.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

class LeftoverCheck {
public:
    // Before the application object: marks this program's processes and gives it a temporary
    // folder of its own (TMPDIR) with an empty home folder (HOME) inside it, and a runtime folder of
    // its own, made once for the whole program: the program keeps its private temporary folder there
    // by design, its raise socket included, which fits there whatever TMPDIR the machine sets.
    LeftoverCheck();
    ~LeftoverCheck();

    // After the test framework is set up: checks after every test.
    void Watch() const;

private:
    struct Variable {
        const char* name;
        QByteArray value;
        bool set;
    };
    // Keeps the variable's value for the end, then sets it, or unsets it when `value` is null.
    void Set(const char* name, const QByteArray& value);

    QTemporaryDir root;
    ShortFolder runtime;
    QList<Variable> kept;
};
