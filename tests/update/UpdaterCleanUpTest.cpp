// The updater's clean-up walks: never led out of the program's tree by a folder swapped for a link, and
// never into the shared or the working folder when the person has no temporary folder of their own.

#include "NoOwnTemporaryFolder.h"
#include "PackageMaker.h"

#include "core/LocalDB.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "update/UpdateRun.h"
#include "update/Updater.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace {

// Swaps the two names, a folder and a link, over and over until it goes.
class Exchanger {
public:
    Exchanger(const QString& one, const QString& other)
        : swapper([this, one = QFile::encodeName(one), other = QFile::encodeName(other)] {
            while (!stop)
                swaps += ::renameat2(AT_FDCWD, one.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE)
                    == 0;
        })
    {
    }
    ~Exchanger()
    {
        stop = true;
        swapper.join();
    }
    int Swaps() const { return swaps; }

private:
    std::atomic<bool> stop = false;
    std::atomic<int> swaps = 0;
    std::thread swapper;
};

// A folder of the tree that keeps swapping names with a link to the person's files: the ".old-update"
// files there stay through every walk, while the tree's own go whenever the walk finds their folder.
TEST(UpdaterCleanUp, OldFilesAreNeverSoughtThroughAFolderSwappedForALink)
{
    ProgramFolder program;
    const QStringList mine = {"outside/thesis.old-update", "outside/Documents/notes.old-update"};
    for (const QString& file : mine)
        program.Write(file, "mine");
    program.Write("tree/a/placeholder", "x");
    ASSERT_TRUE(QFile::link(program.File("outside"), program.File("tree/b")));
    // The tree's own folder, whatever name it has at the moment.
    const int own = ::open(QFile::encodeName(program.File("tree/a")).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(own, 0);
    const auto closeOwn = qScopeGuard([own] { ::close(own); });
    constexpr int kRounds = 300;
    int cleared = 0;
    {
        const Exchanger swapping(program.File("tree/a"), program.File("tree/b"));
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(round);
            ::close(::openat(own, "x.old-update", O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
            Updater::RemoveOld(program.File("tree"), 0);
            cleared += ::faccessat(own, "x.old-update", F_OK, 0) != 0 ? 1 : 0;
            for (const QString& file : mine)
                ASSERT_EQ(program.Read(file), QByteArray("mine")) << file.toStdString();
        }
        EXPECT_GT(swapping.Swaps(), 0);
    }
    EXPECT_GT(cleared, 0) << "the tree's own leftover was never removed";
}

// With no temporary folder of the person's own, the updater neither sweeps nor unpacks anywhere: not in
// the working folder, which an empty folder name would lead to.
TEST(UpdaterCleanUp, NoTemporaryFolderOfTheirOwnSweepsAndUnpacksNothing)
{
    ProgramFolder program;
    program.Write("pelloquin", "old program");
    const NoOwnTemporaryFolder none(program);
    ASSERT_EQ(LocalDB::TempFolder(), QString());
    QFile earlier(none.Work("update-339"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();

    Updater::CleanUp();
    EXPECT_EQ(none.WorkEntries(), QStringList({"update-339"}));

    QTemporaryDir downloads;
    const QString package = downloads.filePath("update-340.tgz");
    ASSERT_TRUE(MakePackage(package, {FileEntry("Pelloquin/pelloquin", "new program")}));
    const Updater::Digests sums = Updater::FileDigests(package);
    const QString said
        = Updater::RunUpdate({package, LocalDB::TempFolder(), 340, QFileInfo(package).size(), sums.md5, {}});
    EXPECT_EQ(said, QStringLiteral("No folder of your own was found to unpack the update in"));
    EXPECT_EQ(program.Read("pelloquin"), QByteArray("old program"));
    EXPECT_EQ(none.WorkEntries(), QStringList({"update-339"}));
}

} // namespace
