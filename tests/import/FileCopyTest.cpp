/*
 * Tests how the import copies files, in three stages: the choice made from the facts of both
 * files, the copy itself, and the check for free space before it. The choice and the space check
 * work on values passed in, while the copy runs on real folders, one for the older installation
 * and one for the files here. A copy that fails must leave the target as it was and no other file
 * beside it.
 */
#include "OlderFolder.h"

#include "import/FileCopy.h"
#include "import/Space.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

namespace {

using namespace Import;

TEST(ImportFileCopy, TheDecisionInEachMode)
{
    const FileFacts none;
    // Only differences in time matter to these rows. With equal lengths, 1.5 s apart still counts
    // as identical but 3 s does not; with different lengths, a source newer by exactly 1 s is not
    // yet newer enough to copy in the first mode.
    const auto file = [](qint64 length, double time) { return FileFacts{true, length, time}; };
    struct Case {
        const char* what;
        FileFacts source, target;
        // The index is cast to Mode below, so this order must follow the enum's values.
        FileChoice choice[4]; // only older, all, none, ask
    } const cases[] = {
        {"nothing here", file(5, 100), none,
            {FileChoice::Copy, FileChoice::Copy, FileChoice::Copy, FileChoice::Copy}},
        {"same length, 1.5 s apart", file(5, 101.5), file(5, 100),
            {FileChoice::Identical, FileChoice::Identical, FileChoice::Identical, FileChoice::Identical}},
        {"same length, older one 3 s newer", file(5, 103), file(5, 100),
            {FileChoice::Copy, FileChoice::Copy, FileChoice::Keep, FileChoice::Ask}},
        {"older one exactly 1 s newer", file(6, 101), file(5, 100),
            {FileChoice::Keep, FileChoice::Copy, FileChoice::Keep, FileChoice::Ask}},
        {"the file here is newer", file(6, 100), file(5, 200),
            {FileChoice::Keep, FileChoice::Copy, FileChoice::Keep, FileChoice::Ask}},
        {"neither has a time", file(6, 0), file(5, 0),
            {FileChoice::Keep, FileChoice::Copy, FileChoice::Keep, FileChoice::Ask}},
    };
    for (const Case& c : cases) {
        for (int mode = 0; mode < 4; ++mode)
            EXPECT_EQ(DecideFile(Mode(mode), c.source, c.target), c.choice[mode])
                << c.what << ", mode " << mode;
    }
}

TEST(ImportFileCopy, TheCopyTakesTheSourceTimeAndReplacesInOneStep)
{
    OlderFolder older;
    OlderFolder here;
    older.Write("a.adf", "older content", 1'600'000'000);
    here.Write("a.adf", "here", 1'700'000'000);
    ASSERT_TRUE(CopyOver(older.File("a.adf"), here.File("a.adf")));
    EXPECT_EQ(here.Read("a.adf"), "older content");
    EXPECT_EQ(here.Time("a.adf"), 1'600'000'000);
    // Hidden entries are listed too, so a temporary file left by the copy would show up.
    EXPECT_EQ(QDir(here.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({"a.adf"}));
    ASSERT_TRUE(CopyOver(older.File("a.adf"), here.File("new.adf")));
    EXPECT_EQ(here.Read("new.adf"), "older content");
}

TEST(ImportFileCopy, AFailedCopyLeavesTheFileHereWhole)
{
    OlderFolder older;
    OlderFolder here;
    older.Write("big.hdf", QByteArray(64 * 1024, 'o'));
    here.Write("big.hdf", "mine");
    // Starts as true, so that the false expected below can only come from CopyOver.
    bool copied = true;
    QString failure;
    {
        // The 64 KB source cannot fit under 4096 bytes, so the write fails partway. The inner
        // block ends the limit before the checks run.
        const FileSizeLimitScope limit(4096);
        copied = CopyOver(older.File("big.hdf"), here.File("big.hdf"), &failure);
    }
    EXPECT_FALSE(copied);
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(here.Read("big.hdf"), "mine");
    EXPECT_EQ(QDir(here.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({"big.hdf"}));
    EXPECT_FALSE(CopyOver(older.File("missing"), here.File("big.hdf")));
    EXPECT_FALSE(CopyOver(older.File("big.hdf"), here.File("no/such/folder/big.hdf")));
    EXPECT_EQ(here.Read("big.hdf"), "mine");
}

TEST(ImportFileCopy, TheCopyStartsOnlyWhenEveryDiskHasRoom)
{
    OlderFolder here;
    here.Folder("FS-UAE");
    const auto free = [](qint64 bytes) { return [bytes](const QString&) { return bytes; }; };
    // Both destinations lie in one temporary folder and so share a disk: their needs add up to
    // 5000 bytes, though neither folder has been made yet.
    const QList<Destination> going{{here.File("FS-UAE/Floppies"), 3000}, {here.File("Backgrounds"), 2000}};
    EXPECT_EQ(SpaceShortfall(going, free(5000)), QString());
    // A negative figure means that the free space is not known, which does not stop the import.
    EXPECT_EQ(SpaceShortfall(going, free(-1)), QString());
    // One byte short is enough to refuse. Both 5000 and 4999 divided by 1024 round to 4.9, so the
    // message shows the same figure twice.
    const QString message = SpaceShortfall(going, free(4999));
    EXPECT_TRUE(message.startsWith("There is not enough room here: the import needs 4.9 KB on "))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(", which has 4.9 KB free.")) << message.toStdString();
    EXPECT_TRUE(SpaceShortfall(going, free(1000)).endsWith("which has 1000 bytes free."));
}

} // namespace
