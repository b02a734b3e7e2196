#pragma once

// Every test ends what it started and removes what it made. This check fails a test that leaves a
// process of this program running or anything in the temporary folder, and then tidies up after it
// so that the next test starts clean.

#include <QByteArray>
#include <QTemporaryDir>

class LeftoverCheck {
public:
    // Before the application object: marks this program's processes and gives it a temporary
    // folder of its own (TMPDIR), with the runtime folder inside it.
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
    static Variable Keep(const char* name);
    static void Restore(const Variable& variable);

    QTemporaryDir root;
    Variable oldTemp;
    Variable oldRuntime;
};
