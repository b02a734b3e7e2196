#include "support/LeftoverCheck.h"

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "support/TestProcesses.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPair>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The home folder every test finds empty and leaves empty.
const QString kHome = QStringLiteral("home");
// The libraries' caches (fontconfig's, Mesa's): no test's doing, so kept out of the home folder.
const QString kCache = QStringLiteral("cache");

constexpr QDir::Filters kEverything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// What ran, what lay in the temporary folder and what lay anywhere in the home folder at one moment.
struct Snapshot {
    QSet<QPair<qint64, quint64>> processes;
    QStringList entries;
    QStringList homeEntries;
};

QStringList Added(QStringList now, const QStringList& before)
{
    for (const QString& entry : before)
        now.removeOne(entry);
    return now;
}

// Removes the entries, parents before what lies in them.
void RemoveAll(const QDir& folder, QStringList entries)
{
    entries.sort();
    for (const QString& name : std::as_const(entries)) {
        if (!QDir(folder.filePath(name)).removeRecursively())
            QFile::remove(folder.filePath(name));
    }
}

class Listener : public testing::EmptyTestEventListener {
public:
    explicit Listener(const QString& root)
        : temp(root)
        , home(temp.filePath(kHome))
    {
    }

    // A test suite's own set-up may make what its tests share; the suite's tear-down removes it.
    void OnTestSuiteStart(const testing::TestSuite&) override { suiteStart = Take(); }
    void OnTestSuiteEnd(const testing::TestSuite&) override { Check(suiteStart, "test suite"); }
    // Each test starts with the settings unread and no data folder settled, so that one that reaches
    // them without a program folder of its own settles it in the home folder, whatever ran before.
    void OnTestStart(const testing::TestInfo&) override
    {
        Prefs::ResetForTest();
        LocalDB::UseProgramFolderForTest(QString());
        testStart = Take();
    }
    void OnTestEnd(const testing::TestInfo&) override { Check(testStart, "test"); }

private:
    Snapshot Take() const
    {
        Snapshot now;
        for (const Platform::ProcessHandle& process : TestProcesses::Marked())
            now.processes.insert({process.id, process.started});
        now.entries = temp.entryList(kEverything);
        QDirIterator walk(home.path(), kEverything, QDirIterator::Subdirectories);
        while (walk.hasNext())
            now.homeEntries.append(home.relativeFilePath(walk.next()));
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
        const Snapshot after = Take();
        const QStringList made = Added(after.entries, before.entries);
        if (!made.isEmpty()) {
            ADD_FAILURE() << "the " << what << " left in the temporary folder: "
                          << made.join(QStringLiteral(", ")).toStdString();
            RemoveAll(temp, made);
        }
        const QStringList madeAtHome = Added(after.homeEntries, before.homeEntries);
        if (!madeAtHome.isEmpty()) {
            ADD_FAILURE() << "the " << what << " left in the home folder: "
                          << madeAtHome.join(QStringLiteral(", ")).toStdString();
            RemoveAll(home, madeAtHome);
        }
    }

    QDir temp;
    QDir home;
    Snapshot suiteStart;
    Snapshot testStart;
};

} // namespace

LeftoverCheck::LeftoverCheck()
    : root(QDir::tempPath() + QStringLiteral("/pelloquin-tests-XXXXXX"))
{
    TestProcesses::MarkThisProgram();
    QDir().mkpath(root.filePath(kHome));
    QDir().mkpath(root.filePath(kCache));
    Set("TMPDIR", QFile::encodeName(root.path()));
    Set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // The user's folders all lie in the home folder, where the check sees what a test leaves.
    Set("HOME", QFile::encodeName(root.filePath(kHome)));
    Set("XDG_CONFIG_HOME", {});
    Set("XDG_DATA_HOME", {});
    Set("XDG_STATE_HOME", {});
    Set("XDG_CACHE_HOME", QFile::encodeName(root.filePath(kCache)));
}

LeftoverCheck::~LeftoverCheck()
{
    TestProcesses::End(TestProcesses::Marked());
    for (const Variable& variable : std::as_const(kept)) {
        if (variable.set)
            qputenv(variable.name, variable.value);
        else
            qunsetenv(variable.name);
    }
}

void LeftoverCheck::Set(const char* name, const QByteArray& value)
{
    kept.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

void LeftoverCheck::Watch() const
{
    testing::UnitTest::GetInstance()->listeners().Append(new Listener(root.path()));
}
