// Installing over the program folder: what is replaced, kept and never installed; a failed swap puts
// everything back; another owner's folder is left alone; the next start's clean-up.

#include "PackageMaker.h"

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "support/AnotherUsers.h"
#include "support/FileSizeLimit.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "update/Install.h"
#include "update/UpdateAddress.h"
#include "update/UpdateRun.h"
#include "update/Updater.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sets up an installed program folder and an unpacked package whose files overlap with it, and
// lets each test install one over the other with Run. Where both sides have a file its content
// differs, so reading it afterwards shows which side won. The tests then look at the returned
// message, the files and the swap list that Updater::CleanUp reads at the next start.
class Install : public testing::Test {
protected:
    // Of the package's ten files, five are to be installed: pelloquin and lib/core.so replace old
    // files, while lib/extra.so, FS-UAE/Data/new.txt and Backgrounds/b.png are new. The others are
    // either the user's already or of a kind that is not installed. The failed-rename test counts
    // on these numbers, so a file added here can change its count.
    void SetUp() override
    {
        program.Write(QStringLiteral("pelloquin"), "old program");
        QFile(program.File(QStringLiteral("pelloquin")))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        program.Write(QStringLiteral("lib/core.so"), "old core");
        program.Write(QStringLiteral("FS-UAE/Data/mine.txt"), "mine");
        program.Write(QStringLiteral("FS-UAE/Portable.ini"), "portable");
        program.Write(QStringLiteral("Game-Settings/g.txt"), "my game");
        LocalDB::DataFolder();
        Put(QStringLiteral("pelloquin"), "new program");
        Put(QStringLiteral("lib/core.so"), "new core");
        Put(QStringLiteral("lib/extra.so"), "extra");
        Put(QStringLiteral("FS-UAE/Data/mine.txt"), "theirs");
        Put(QStringLiteral("FS-UAE/Data/new.txt"), "new data");
        Put(QStringLiteral("FS-UAE/Portable.ini"), "their portable");
        Put(QStringLiteral("FS-UAE/Save States/s.sav"), "state");
        Put(QStringLiteral("FS-UAE/Cache/c.bin"), "cache");
        Put(QStringLiteral("UserData/pelloquin-settings.ini"), "evil=1");
        Put(QStringLiteral("Backgrounds/b.png"), "picture");
    }
    // The fault outlives the test that set it, and the tests' lambdas hold references to their
    // local counters. It has to be cleared before a later test renames anything, also when an
    // ASSERT ended the test early.
    void TearDown() override { Updater::SetRenameFaultForTest({}); }

    // Writes one file of the unpacked package, below the Pelloquin folder the installer looks for.
    // The ASSERT leaves only this helper: the test is marked as failed but goes on.
    void Put(const QString& relative, const QByteArray& content) const
    {
        const QString path = tree.filePath(QStringLiteral("Pelloquin/") + relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    // Gives an empty string when the installation succeeded, otherwise the message for the user.
    QString Run() const { return Updater::InstallInto(tree.path(), program.Path()); }

    ProgramFolder program;
    QTemporaryDir tree;
};

// Follows one successful installation through its outcomes: a file replaced with its old version
// kept beside it, a file added, a user's file left as it was, and folders that are not installed
// at all.
TEST_F(Install, ReplacesKeepsAndNeverInstallsAsTheListsSay)
{
    ASSERT_EQ(Run(), QString());
    EXPECT_EQ(program.Read(QStringLiteral("pelloquin")), QByteArray("new program"));
    // The old version stays after a success; removing it is left to the clean-up of the next
    // start.
    EXPECT_EQ(program.Read(QStringLiteral("pelloquin.old-update")), QByteArray("old program"));
    EXPECT_EQ(program.Read(QStringLiteral("lib/core.so")), QByteArray("new core"));
    EXPECT_EQ(program.Read(QStringLiteral("lib/extra.so")), QByteArray("extra"));
    // The package has a file of this name too, but the one already there wins; its new neighbour
    // is still added.
    EXPECT_EQ(program.Read(QStringLiteral("FS-UAE/Data/mine.txt")), QByteArray("mine"));
    EXPECT_EQ(program.Read(QStringLiteral("FS-UAE/Data/new.txt")), QByteArray("new data"));
    EXPECT_EQ(program.Read(QStringLiteral("FS-UAE/Portable.ini")), QByteArray("portable"));
    EXPECT_EQ(program.Read(QStringLiteral("Backgrounds/b.png")), QByteArray("picture"));
    // Not even the empty folder may appear.
    EXPECT_FALSE(QFileInfo::exists(program.File(QStringLiteral("FS-UAE/Save States"))));
    EXPECT_FALSE(QFileInfo::exists(program.File(QStringLiteral("FS-UAE/Cache"))));
    // The package brought a settings file with evil=1; had it been installed, its value could be
    // read here.
    EXPECT_FALSE(Prefs::Read(QStringLiteral("evil"), QString()) == QLatin1String("1"));
    EXPECT_FALSE(QFileInfo::exists(program.File(QStringLiteral("pelloquin.new-update"))));
    // The list stands only while a swap is unfinished. Left behind, it would make the next start
    // undo a good installation.
    EXPECT_FALSE(QFileInfo::exists(Updater::SwapListFile()));
    // Asks the next CleanUp to search the program folder for ".old-update" files.
    EXPECT_EQ(Prefs::Read(QStringLiteral("update_cleanup"), QString()), QStringLiteral("1"));
}

// A swap takes seven renames here: two set the old pelloquin and lib/core.so aside, and five put
// the new files in place. The loop fails each of them once, numbers 0 to 6, and the installation
// has to undo whatever came before. An installed file more or less in SetUp changes the bound.
TEST_F(Install, AFailedRenameAtAnyStepLeavesTheFolderAsItWas)
{
    const QByteArray before = TreeHash(program.Path());
    // Every rename of the swap in turn: the old file set aside, or the new one put in place.
    for (int failAt = 0; failAt < 7; ++failAt) {
        SCOPED_TRACE(failAt);
        int renames = 0;
        // The count goes up after the comparison, so exactly one rename fails, and those that put
        // files back afterwards succeed. With failAt 2, renames 0 and 1 go through, 2 fails and 3
        // onwards work again.
        Updater::SetRenameFaultForTest([&](const QString&, const QString&) { return renames++ == failAt; });
        const QString said = Run();
        EXPECT_TRUE(said.endsWith(QStringLiteral(" could not be replaced (is it open in another program?)")))
            << said.toStdString();
        // "PARTLY:" is kept for a failure that could not be undone.
        EXPECT_FALSE(said.startsWith(QStringLiteral("PARTLY:")));
        EXPECT_EQ(TreeHash(program.Path()), before);
        EXPECT_FALSE(QFileInfo::exists(Updater::SwapListFile()));
    }
}

// Breaks the swap and its undoing as well, then lets the next start finish the work from the swap
// list.
TEST_F(Install, AFailureToPutBackIsPartly)
{
    int renames = 0;
    Updater::SetRenameFaultForTest([&](const QString& from, const QString&) {
        ++renames;
        // The fourth rename fails the swap, counted from 1 here as the counter goes up first. A
        // rename away from an ".old-update" name is the putting back of an old file, and these
        // fail too.
        return renames == 4 || from.endsWith(QLatin1String(".old-update"));
    });
    EXPECT_TRUE(Run().startsWith(QStringLiteral("PARTLY: ")));
    // The list has to stay, as it is the record from which CleanUp learns what is still to be put
    // back.
    EXPECT_TRUE(QFileInfo::exists(Updater::SwapListFile()));
    Updater::SetRenameFaultForTest({});
    // The next start puts back what it can and says so.
    const QString said = Updater::CleanUp();
    EXPECT_TRUE(said.startsWith(QStringLiteral("An update was cut short"))) << said.toStdString();
    EXPECT_EQ(program.Read(QStringLiteral("pelloquin")), QByteArray("old program"));
    EXPECT_EQ(program.Read(QStringLiteral("lib/core.so")), QByteArray("old core"));
    // This file had no earlier version, so putting back means removing it.
    EXPECT_FALSE(QFileInfo::exists(program.File(QStringLiteral("lib/extra.so"))));
    EXPECT_FALSE(QFileInfo::exists(Updater::SwapListFile()));
}

// A swap list that cannot be read or has another shape cannot say what to put back: it is set aside and
// named, and the earlier build's ".old-update" files stay, through later starts and installations,
// until it is gone.
TEST_F(Install, ASwapListThatCannotBeReadIsSetAsideAndItsOldFilesKept)
{
    const QString list = Updater::SwapListFile();
    const QString target = program.File(QStringLiteral("pelloquin"));
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath(QStringLiteral("list.json"));
    // A list that would be accepted if it were a regular file, for the link case: what is refused
    // there is the link, not the content.
    const QByteArray valid = "[{\"target\": \"" + target.toUtf8() + "\", \"existed\": true}]";
    // Each case makes its own bad list when its turn comes, and make tells whether that worked.
    // The large one holds 2 << 20 spaces, 2 MB against a limit of 1 MB. The FIFO has no writer, so
    // opening it for reading in the usual way would hang; its kind has to be found out first.
    const struct {
        const char* what;
        std::function<bool()> make;
        QString why;
    } cases[] = {
        {"broken text", [&] { return LocalDB::WriteAll(list, "[{\"target\": "); }, "it is damaged"},
        {"an object, not a list", [&] { return LocalDB::WriteAll(list, "{\"target\": \"x\"}"); },
            "it is damaged"},
        {"an entry without its target", [&] { return LocalDB::WriteAll(list, "[{\"existed\": true}]"); },
            "it is damaged"},
        {"existed as text",
            [&] {
                // The text "yes" is not taken for true: an entry whose existed is no boolean
                // spoils the list.
                return LocalDB::WriteAll(
                    list, "[{\"target\": \"" + target.toUtf8() + "\", \"existed\": \"yes\"}]");
            },
            "it is damaged"},
        {"larger than a list may be", [&] { return LocalDB::WriteAll(list, QByteArray(2 << 20, ' ')); },
            "update-swap-list.json was not read: it is larger than 1 MB"},
        {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(list).constData(), 0600) == 0; },
            "update-swap-list.json is not a regular file"},
        {"a link to a list elsewhere",
            [&] { return LocalDB::WriteAll(elsewhere, valid) && QFile::link(elsewhere, list); },
            "update-swap-list.json is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before ended with this file swept away, so it is written anew.
        program.Write(QStringLiteral("pelloquin.old-update"), "old program");
        // With this setting CleanUp would normally remove the ".old-update" file; the unreadable
        // list has to hold that back.
        ASSERT_TRUE(Prefs::Write(QStringLiteral("update_cleanup"), QStringLiteral("1")));
        ASSERT_TRUE(c.make());
        const QByteArray before = TreeHash(program.Path());
        const QString said = Updater::CleanUp();
        const QString aside = list + QStringLiteral(".unreadable");
        EXPECT_EQ(said,
            QStringLiteral(
                "An update was cut short, and its list of the files it replaced could not be read (")
                + c.why + QStringLiteral("), so it was set aside as ") + aside
                + QStringLiteral(". The earlier build's files, named \"<name>.old-update\", are kept in "
                                 "Pelloquin's folder while it stands."));
        // exists() follows links and is false for a broken one, so a link left in place is asked
        // for separately.
        EXPECT_FALSE(QFileInfo::exists(list) || QFileInfo(list).isSymLink());
        EXPECT_EQ(Updater::StandingSwapList(), aside);
        EXPECT_EQ(TreeHash(program.Path()), before);
        // The message comes once. The second start is silent but still keeps the old files, as the
        // hash further down shows.
        EXPECT_EQ(Updater::CleanUp(), QString());
        // Installing now would set files aside under the same ".old-update" names, over the
        // earlier build's, so it is refused while the list stands.
        EXPECT_TRUE(Run().startsWith(QStringLiteral("The update is not installed: the list of the files an "
                                                    "earlier update replaced stands at ")
            + aside));
        EXPECT_EQ(TreeHash(program.Path()), before);
        // Once the person removes it, the next start clears the earlier build's files.
        ASSERT_TRUE(QFile::remove(aside));
        // The setting is still "1" from before, as the starts that held back did not use it up, so
        // this start does the sweep.
        EXPECT_EQ(Updater::CleanUp(), QString());
        EXPECT_FALSE(QFileInfo::exists(program.File(QStringLiteral("pelloquin.old-update"))));
        EXPECT_EQ(program.Read(QStringLiteral("pelloquin")), QByteArray("old program"));
    }
    // The list a link led to is neither read nor moved.
    EXPECT_EQ(LocalDB::ReadAll(elsewhere, 1024), valid);
}

// The start after an installation cut short tells what it put back, and only that: replaced files put
// back, added files taken away, or nothing to say when the swap had not begun.
TEST_F(Install, TheStartSaysPutBackOnlyWhenSomethingWasPutBack)
{
    // Builds one entry of a swap list: the full path, and whether a file stood there before the
    // swap. True means its ".old-update" file goes back, false means the added file is removed.
    const auto entry = [&](const QString& relative, bool existed) {
        return nlohmann::json{{"target", program.File(relative).toStdString()}, {"existed", existed}};
    };
    const struct {
        const char* what;
        QString present; // the files the installation had already put in
        QString said;
    } cases[] = {
        {"nothing swapped yet", {}, QString()},
        {"an added file in", QStringLiteral("lib/extra.so"),
            QStringLiteral(
                "An update was cut short: the files it had added were removed, so this is the build "
                "you had before.")},
        {"a replaced file in", QStringLiteral("pelloquin"),
            QStringLiteral("An update was cut short: the files it had replaced were put back, so this is the "
                           "build you had before.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Plays the state after a replaced file's two renames: the old one set aside, the new one
        // in its place.
        if (c.present == QLatin1String("pelloquin")) {
            ASSERT_TRUE(QFile::rename(program.File(c.present), program.File(c.present + ".old-update")));
            program.Write(c.present, "new program");
        } else if (!c.present.isEmpty()) {
            program.Write(c.present, "extra");
        }
        // The list names both files in every case, as it is written before the first rename and so
        // also names files the swap had not reached.
        const nlohmann::json list
            = {entry(QStringLiteral("pelloquin"), true), entry(QStringLiteral("lib/extra.so"), false)};
        ASSERT_TRUE(LocalDB::WriteAll(Updater::SwapListFile(), QByteArray::fromStdString(list.dump())));
        // In the first case pelloquin is listed as replaced but has no ".old-update" file. It is
        // then still the old one and has to stay, and there is nothing to tell.
        EXPECT_EQ(Updater::CleanUp(), c.said);
        EXPECT_EQ(program.Read(QStringLiteral("pelloquin")), QByteArray("old program"));
        EXPECT_FALSE(QFileInfo::exists(program.File(QStringLiteral("lib/extra.so"))));
        EXPECT_EQ(Updater::StandingSwapList(), QString());
    }
}

// Ownership is looked at in two places: first for the program folder as a whole, then for a single
// file inside it, which only the installation itself comes upon.
TEST_F(Install, AFolderOfAnotherOwnerIsNotTouched)
{
    const QByteArray before = TreeHash(program.Path());
    {
        // The block ends this pretended ownership before the next one is set up for a file alone.
        const AnotherUsers others({program.Path()});
        EXPECT_FALSE(Updater::NotSelfUpdating(program.Path()).isEmpty());
        EXPECT_TRUE(Run().startsWith(QStringLiteral("This Pelloquin does not update itself")));
        EXPECT_EQ(TreeHash(program.Path()), before);
    }
    const AnotherUsers others({program.File(QStringLiteral("lib/core.so"))});
    // The question about the folder is answered without looking at the files in it, so it finds no
    // obstacle; the refusal comes from Run and names the file without its folder.
    EXPECT_EQ(Updater::NotSelfUpdating(program.Path()), QString());
    EXPECT_TRUE(Run().startsWith(QStringLiteral("core.so belongs to another user")));
    EXPECT_EQ(TreeHash(program.Path()), before);
}

// The package is unpacked and installed only when its size and digests are those of the entry; a
// missing digest or size is no check at all.
TEST(UpdateRun, ThePackageIsInstalledOnlyWhenItsSizeAndDigestsMatch)
{
    ProgramFolder program;
    program.Write(QStringLiteral("pelloquin"), "old program");
    QTemporaryDir temp;
    const QString package = temp.filePath(QStringLiteral("update-340.tgz"));
    ASSERT_TRUE(MakePackage(package, {FileEntry(QStringLiteral("Pelloquin/pelloquin"), "new program")}));
    const qint64 size = QFileInfo(package).size();
    const Updater::Digests sums = Updater::FileDigests(package);
    // MD5 is 32 hexadecimal digits and SHA-256 is 64. The changes to single digits below rely on
    // the strings not being empty.
    ASSERT_EQ(sums.md5.size(), 32);
    ASSERT_EQ(sums.sha256.size(), 64);
    QString otherSha = sums.sha256;
    // Changes one digit to another valid one: '0' becomes '1' and anything else becomes '0', so
    // the result differs whatever the digest was.
    otherSha[0] = otherSha[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    QString otherMd5 = sums.md5;
    otherMd5[5] = otherMd5[5] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');

    struct Case {
        const char* name;
        qint64 size;
        QString md5;
        QString sha256;
        bool installs;
    };
    // Each refused case has one thing wrong. An empty SHA-256 alone does not refuse a package
    // whose MD5 matches, so in the cases without one the MD5 or the size is at fault. The case
    // that installs comes last, so the refusals meet the old program.
    const QList<Case> cases = {
        {"another SHA-256", size, sums.md5, otherSha, false},
        {"another MD5", size, otherMd5, QString(), false},
        {"no MD5", size, QString(), QString(), false},
        {"no size", 0, sums.md5, QString(), false},
        {"one byte more", size + 1, sums.md5, QString(), false},
        {"upper-case digests", size, sums.md5.toUpper(), sums.sha256.toUpper(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = TreeHash(program.Path());
        const QString said = Updater::RunUpdate({package, temp.path(), 340, c.size, c.md5, c.sha256});
        if (c.installs) {
            EXPECT_EQ(said, QString());
            EXPECT_EQ(program.Read(QStringLiteral("pelloquin")), QByteArray("new program"));
            continue;
        }
        EXPECT_TRUE(said.startsWith(QStringLiteral("The download doesn't match its check-sum")))
            << said.toStdString();
        // A refused package leaves no unpacked folder behind.
        EXPECT_FALSE(QFileInfo::exists(temp.filePath(Updater::UnpackName(340))));
        EXPECT_EQ(TreeHash(program.Path()), before);
    }
}

// A program folder on a disk that fills while the new files are copied in keeps its files, and the
// message names the file and the system's reason.
TEST_F(Install, AFullProgramDiskChangesNothingAndSaysWhy)
{
    // Of the files to be copied, only this one, at 200,000 bytes, is larger than the 100,000 the
    // limit allows; the others are a few bytes long.
    Put(QStringLiteral("lib/big.so"), QByteArray(200'000, 'b'));
    const QByteArray before = TreeHash(program.Path());
    QString said;
    {
        const FileSizeLimitScope fullDisk(100'000);
        said = Run();
    }
    EXPECT_EQ(said, QStringLiteral("big.so could not be written (File too large)."));
    // Files copied before big.so failed must be gone again too, since a leftover ".new-update"
    // file would be a change to the folder.
    EXPECT_EQ(TreeHash(program.Path()), before);
}

// An unpacking cut short by a full disk installs nothing, says why and leaves no unpacked folder.
TEST(UpdateRun, AFullUnpackDiskInstallsNothingAndRemovesTheUnpackedFolder)
{
    ProgramFolder program;
    program.Write(QStringLiteral("pelloquin"), "old program");
    QTemporaryDir temp;
    const QString package = temp.filePath(QStringLiteral("update-340.tgz"));
    // The small program stands before the large file, so the unpacked folder already has content
    // when data.bin fails, and removing it means removing a full folder.
    ASSERT_TRUE(MakePackage(package,
        {FileEntry(QStringLiteral("Pelloquin/pelloquin"), "new program"),
            FileEntry(QStringLiteral("Pelloquin/data.bin"), QByteArray(200'000, 'd'))}));
    // The digests are the right ones, so the run gets past its check and fails in the unpacking.
    const Updater::Digests sums = Updater::FileDigests(package);
    const QByteArray before = TreeHash(program.Path());
    QString said;
    {
        const FileSizeLimitScope fullDisk(197'000);
        said = Updater::RunUpdate({package, temp.path(), 340, QFileInfo(package).size(), sums.md5, {}});
    }
    EXPECT_EQ(said, QStringLiteral("No room to unpack the update: File too large"));
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(Updater::UnpackName(340))));
    EXPECT_EQ(TreeHash(program.Path()), before);
}

// A start after an installation that ended while it copied the new files beside the old ones removes
// those copies; the old files stay.
TEST_F(Install, CopiesLeftByAnInstallationCutShortAreRemovedAtTheNextStart)
{
    // The installation runs in a child process that can be ended in the middle. The write fault is
    // set in the child's memory alone, so the parent has nothing to reset.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ends the installation as a kill would, once every new file is copied beside its old one.
        LocalDB::SetWriteFaultForTest([](const QString& file) {
            // The swap list is written after the copies are made and before the first rename, so
            // ending here leaves the ".new-update" files with no old file moved. _exit runs no
            // destructors; otherwise the child would delete the temporary folders the parent still
            // uses.
            if (file == Updater::SwapListFile())
                _exit(9);
            return false;
        });
        Run();
        // Reached only if the swap list was not written; status 0 then fails the parent's check
        // for 9.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
    ASSERT_TRUE(QFileInfo::exists(program.File(QStringLiteral("pelloquin.new-update"))));
    // The parent's settings were set up before the child ran, so they are reset to let CleanUp
    // begin as a new start would.
    Prefs::ResetForTest();
    Updater::CleanUp();
    for (const QString& file : {QStringLiteral("pelloquin.new-update"),
             QStringLiteral("lib/core.so.new-update"), QStringLiteral("lib/extra.so.new-update")})
        EXPECT_FALSE(QFileInfo::exists(program.File(file))) << file.toStdString();
    EXPECT_EQ(program.Read(QStringLiteral("pelloquin")), QByteArray("old program"));
    EXPECT_EQ(program.Read(QStringLiteral("lib/core.so")), QByteArray("old core"));
}

// The start's recovery of an unfinished installation touches only files of the program folder,
// whatever the swap list names.
TEST(CleanUp, TheSwapListCannotReachOutsideTheProgramFolder)
{
    // The list below has seven entries. Five name places outside the program folder or a relative
    // path and have to be passed over; the last two lie inside and have to be carried out, which
    // shows that bad entries do not stop the good ones.
    ProgramFolder program;
    QTemporaryDir outside;
    const auto put = [](const QString& path, const QByteArray& content) {
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(content) == content.size();
    };
    const QString added = outside.filePath(QStringLiteral("added.txt"));
    const QString replaced = outside.filePath(QStringLiteral("replaced.txt"));
    ASSERT_TRUE(put(added, "mine"));
    ASSERT_TRUE(put(replaced, "mine too"));
    // If the entry for replaced.txt were followed, this content would take the place of "mine
    // too".
    ASSERT_TRUE(put(replaced + QStringLiteral(".old-update"), "planted"));
    ASSERT_TRUE(put(outside.filePath(QStringLiteral("planted.txt.new-update")), "keep"));
    program.Write(QStringLiteral("pelloquin"), "new program");
    program.Write(QStringLiteral("pelloquin.old-update"), "old program");
    program.Write(QStringLiteral("extra.so"), "extra");
    // Begins with the program folder's own path but climbs out of it, to added.txt when both
    // temporary folders share a parent. Comparing only the start of the path would let it through.
    const QString climbing = program.Path() + QStringLiteral("/../") + QFileInfo(outside.path()).fileName()
        + QStringLiteral("/added.txt");
    nlohmann::json list = nlohmann::json::array();
    list.push_back({{"target", added.toStdString()}, {"existed", false}});
    list.push_back({{"target", climbing.toStdString()}, {"existed", false}});
    list.push_back({{"target", replaced.toStdString()}, {"existed", true}});
    list.push_back(
        {{"target", outside.filePath(QStringLiteral("planted.txt")).toStdString()}, {"existed", true}});
    list.push_back({{"target", "relative.txt"}, {"existed", false}});
    list.push_back({{"target", program.File(QStringLiteral("pelloquin")).toStdString()}, {"existed", true}});
    list.push_back({{"target", program.File(QStringLiteral("extra.so")).toStdString()}, {"existed", false}});
    // Write takes a path relative to the program folder, so the list's full path is turned into
    // one first.
    program.Write(QDir(program.Path()).relativeFilePath(Updater::SwapListFile()),
        QByteArray::fromStdString(list.dump()));
    EXPECT_TRUE(Updater::CleanUp().startsWith(QStringLiteral("An update was cut short")));
    QFile read(added);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), QByteArray("mine"));
    QFile readReplaced(replaced);
    ASSERT_TRUE(readReplaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(readReplaced.readAll(), QByteArray("mine too"));
    EXPECT_TRUE(QFileInfo::exists(replaced + QStringLiteral(".old-update")));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath(QStringLiteral("planted.txt.new-update"))));
    EXPECT_EQ(program.Read(QStringLiteral("pelloquin")), QByteArray("old program"));
    EXPECT_FALSE(QFileInfo::exists(program.File(QStringLiteral("extra.so"))));
}

// A system folder and a missing one each give a reason not to update, and a source without a
// Pelloquin folder is reported as an empty package.
TEST(InstallPlaces, SystemFoldersAndMissingSources)
{
    EXPECT_FALSE(Updater::NotSelfUpdating(QStringLiteral("/usr/bin")).isEmpty());
    EXPECT_FALSE(Updater::NotSelfUpdating(QStringLiteral("/no/such/folder")).isEmpty());
    ProgramFolder program;
    QTemporaryDir empty;
    EXPECT_EQ(
        Updater::InstallInto(empty.path(), program.Path()), QStringLiteral("The update package is empty."));
}

// Names count as the updater's own when they are "update-" and a number, alone or with .zip or
// .tgz, in upper or lower case. Words in place of the number, or another ending, leave a file
// alone.
TEST(CleanUp, SweepsOnlyTheUpdatersOwnNames)
{
    ProgramFolder program;
    const QString temp = LocalDB::TempFolder();
    const QStringList own
        = {QStringLiteral("update-340"), QStringLiteral("update-340.zip"), QStringLiteral("UPDATE-12.TGZ")};
    const QStringList others
        = {QStringLiteral("update-notes.txt"), QStringLiteral("update-340.exe"), QStringLiteral("game.adf")};
    for (const QString& name : own + others)
        program.Write(QDir(program.Path()).relativeFilePath(temp + QLatin1Char('/') + name), "x");
    // An unpacked folder that still has something in it, so it has to be removed with its content.
    QDir().mkpath(temp + QStringLiteral("/update-341/Pelloquin"));
    Updater::CleanUp();
    for (const QString& name : own)
        EXPECT_FALSE(QFileInfo::exists(temp + QLatin1Char('/') + name)) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("/update-341")));
    for (const QString& name : others)
        EXPECT_TRUE(QFileInfo::exists(temp + QLatin1Char('/') + name)) << name.toStdString();
}

// The sweep for old files runs once, when the setting asks for it, and its reach is bounded by
// depth and by folders that belong to the user.
TEST(CleanUp, RemovesOldUpdateFilesOnceToDepthSixOutsideUserFolders)
{
    ProgramFolder program;
    // Six folders: deep.old-update directly in the sixth is still removed, while
    // deeper.old-update, one folder further down in "g", is out of reach and stays.
    const QString six = QStringLiteral("a/b/c/d/e/f/");
    // "dir.old-update" is a folder and goes as a whole with inner.txt. "z/cache" shows that a
    // cache folder is spared below another folder and in lower case too.
    for (const QString& file : {QStringLiteral("x.old-update"), QStringLiteral("Y.OLD-UPDATE"),
             six + QStringLiteral("deep.old-update"), six + QStringLiteral("g/deeper.old-update"),
             QStringLiteral("FS-UAE/Save States/s.old-update"), QStringLiteral("z/cache/c.old-update"),
             QStringLiteral("dir.old-update/inner.txt"), QStringLiteral("keep.txt")})
        program.Write(file, "x");
    Prefs::Write(QStringLiteral("update_cleanup"), QStringLiteral("1"));
    Updater::CleanUp();
    // Set back to "0" by the sweep, which is why the second CleanUp below leaves later.old-update
    // alone.
    EXPECT_EQ(Prefs::Read(QStringLiteral("update_cleanup"), QString()), QStringLiteral("0"));
    for (const QString& gone : {QStringLiteral("x.old-update"), QStringLiteral("Y.OLD-UPDATE"),
             six + QStringLiteral("deep.old-update"), QStringLiteral("dir.old-update")})
        EXPECT_FALSE(QFileInfo::exists(program.File(gone))) << gone.toStdString();
    for (const QString& kept :
        {six + QStringLiteral("g/deeper.old-update"), QStringLiteral("FS-UAE/Save States/s.old-update"),
            QStringLiteral("z/cache/c.old-update"), QStringLiteral("keep.txt")})
        EXPECT_TRUE(QFileInfo::exists(program.File(kept))) << kept.toStdString();
    // Without the setting the program folder is not searched.
    program.Write(QStringLiteral("later.old-update"), "x");
    Updater::CleanUp();
    EXPECT_TRUE(QFileInfo::exists(program.File(QStringLiteral("later.old-update"))));
}

} // namespace
