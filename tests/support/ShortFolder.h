#pragma once

#include <QTemporaryDir>

// A temporary folder of the test's own whose path is short on every machine, as a runtime folder's
// (/run/user/<uid>) is: in /tmp, whatever TMPDIR the machine sets, so that a local socket's path below
// it fits a socket address. Only its owner may enter it, as Qt wants of a runtime folder.
class ShortFolder : public QTemporaryDir {
public:
    ShortFolder()
        : QTemporaryDir(QStringLiteral("/tmp/rt-XXXXXX"))
    {
    }
};
