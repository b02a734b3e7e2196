#include "support/LeftoverCheck.h"

#include "support/TestProcesses.h"

#include <QDir>
#include <QFile>
#include <QPair>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The runtime folder, made once for the whole program: the program keeps its private temporary
// folder there by design.
const QString kRuntime = QStringLiteral("runtime");

// What ran and what lay in the temporary folder at one moment.
struct Snapshot {
    QSet<QPair<qint64, quint64>> processes;
    QStringList entries;
};

class Listener : public testing::EmptyTestEventListener {
public:
    explicit Listener(const QString& root)
        : temp(root)
    {
    }

    // A test suite's own set-up may make what its tests share; the suite's tear-down removes it.
    void OnTestSuiteStart(const testing::TestSuite&) override { suiteStart = Take(); }
    void OnTestSuiteEnd(const testing::TestSuite&) override { Check(suiteStart, "test suite"); }
    void OnTestStart(const testing::TestInfo&) override { testStart = Take(); }
    void OnTestEnd(const testing::TestInfo&) override { Check(testStart, "test"); }

private:
    Snapshot Take() const
    {
        Snapshot now;
        for (const Platform::ProcessHandle& process : TestProcesses::Marked())
            now.processes.insert({process.id, process.started});
        now.entries = temp.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        return now;
    }

    void Check(const Snapshot& before, const char* what) const
    {
        QList<Platform::ProcessHandle> started;
        for (const Platform::ProcessHandle& process : TestProcesses::Marked()) {
            if (!before.processes.contains({process.id, process.started}))
                started.append(process);
        }
        if (!started.isEmpty()) {
            ADD_FAILURE() << "the " << what << " left processes running:\n"
                          << TestProcesses::Describe(started).toStdString();
            TestProcesses::End(started);
        }
        QStringList made = Take().entries;
        for (const QString& entry : before.entries)
            made.removeOne(entry);
        if (!made.isEmpty()) {
            ADD_FAILURE() << "the " << what << " left in the temporary folder: "
                          << made.join(QStringLiteral(", ")).toStdString();
            for (const QString& name : made) {
                if (!QDir(temp.filePath(name)).removeRecursively())
                    QFile::remove(temp.filePath(name));
            }
        }
    }

    QDir temp;
    Snapshot suiteStart;
    Snapshot testStart;
};

} // namespace

LeftoverCheck::LeftoverCheck()
    : root(QDir::tempPath() + QStringLiteral("/pelloquin-tests-XXXXXX"))
    , oldTemp(Keep("TMPDIR"))
    , oldRuntime(Keep("XDG_RUNTIME_DIR"))
{
    TestProcesses::MarkThisProgram();
    const QString runtime = root.filePath(kRuntime);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("TMPDIR", QFile::encodeName(root.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

LeftoverCheck::~LeftoverCheck()
{
    TestProcesses::End(TestProcesses::Marked());
    Restore(oldTemp);
    Restore(oldRuntime);
}

LeftoverCheck::Variable LeftoverCheck::Keep(const char* name)
{
    return {name, qgetenv(name), qEnvironmentVariableIsSet(name)};
}

void LeftoverCheck::Restore(const Variable& variable)
{
    if (variable.set)
        qputenv(variable.name, variable.value);
    else
        qunsetenv(variable.name);
}

void LeftoverCheck::Watch() const
{
    testing::UnitTest::GetInstance()->listeners().Append(new Listener(root.path()));
}
