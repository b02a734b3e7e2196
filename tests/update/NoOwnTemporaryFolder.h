#pragma once

#include "support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

// While it stands, the person has no temporary folder of their own: a file holds the launch folder's
// name, and another the private folder's in the runtime folder (both in the user data folder, which
// the program folder's hash leaves out). The working folder is an empty one of its own, which an
// empty folder name would lead into.
class NoOwnTemporaryFolder {
public:
    explicit NoOwnTemporaryFolder(const ProgramFolder& program)
        : oldRuntime(qgetenv("XDG_RUNTIME_DIR"))
        , oldWork(QDir::currentPath())
    {
        program.Write(QStringLiteral("UserData/Launch"), "a file where the folder should be");
        program.Write(QStringLiteral("UserData/runtime/pelloquin-%1").arg(getuid()),
            "a file where the folder should be");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(program.File(QStringLiteral("UserData/runtime"))));
        QDir::setCurrent(work.path());
    }
    ~NoOwnTemporaryFolder()
    {
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        QDir::setCurrent(oldWork);
    }
    NoOwnTemporaryFolder(const NoOwnTemporaryFolder&) = delete;
    NoOwnTemporaryFolder& operator=(const NoOwnTemporaryFolder&) = delete;

    // What the working folder holds.
    QStringList WorkEntries() const
    {
        return QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QString Work(const QString& name) const { return work.filePath(name); }

private:
    QByteArray oldRuntime;
    QString oldWork;
    QTemporaryDir work;
};
