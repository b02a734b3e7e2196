/*
 * Pins down how a key=value settings store loads, answers and rewrites its one text file, by
 * comparing Prefs calls with the raw bytes on disk. A test that needs existing content puts it in
 * the file before its first Prefs read or write, because the store answers from memory once it has
 * loaded. Prefs::ResetForTest drops that memory, so a read after it shows what reached the disk.
 * Failures are forced through fault hooks in LocalDB, a file size limit, or content that is too
 * large or not UTF-8.
 */
#include "core/Prefs.h"
#include "core/LocalDB.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFolder.h"
#include "support/ThreadCpuClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Relative to the program folder and must name the file Prefs itself uses. The fault hooks below
// match on the bare file name as a literal, so a rename has to change those too.
const QString kSettings = QStringLiteral("UserData/pelloquin-settings.ini");

// One lookup and its result. An expected "<unset>" is the default passed to Read, which tells an
// absent key apart from one stored with an empty value.
struct ReadCase {
    const char* key;
    const char* expected;
};

class PrefsTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each one starts with its own
    // ProgramFolder.
    ProgramFolder folder;
};

TEST_F(PrefsTest, ReadsLinesOfTheFile)
{
    // Blanks around a key are dropped, even the no-break space \xc2\xa0, but blanks in a value
    // stay. The first '=' splits the line, so "eq=a=b==c" gives "a=b==c". Carriage returns at the
    // line end go, however many there are, and the last line needs no newline.
    folder.Write(kSettings,
        " spaced key =  value with blanks \r\n"
        "eq=a=b==c\n"
        "no equals sign here\n"
        "=starts with equals\n"
        " \xc2\xa0 =blank key\n"
        "crs=x\r\r\n"
        "twice=first\n"
        "twice=second\n"
        "empty=\n"
        "last=no line end");
    const ReadCase cases[] = {
        {"spaced key", "  value with blanks "},
        {"eq", "a=b==c"},
        {"no equals sign here", "<unset>"},
        {"", "<unset>"},
        {"crs", "x"},
        {"twice", "second"},
        {"empty", ""},
        {"last", "no line end"},
        {"absent", "<unset>"},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(
            Prefs::Read(QString::fromUtf8(c.key), QStringLiteral("<unset>")), QString::fromUtf8(c.expected))
            << c.key;
}

TEST_F(PrefsTest, WriteRewritesTheWholeFileWithOneLinePerKey)
{
    folder.Write(kSettings, "junk line\n=odd\ntwice=1\ntwice=2\n");
    Prefs::Write(QStringLiteral("new"), QStringLiteral("x = y"));
    // The saved file is in key order, not in order of writing, and a repeated key keeps its last
    // value. Lines without '=' or with an empty key are lost in the rewrite.
    EXPECT_EQ(folder.Read(kSettings), QByteArray("new=x = y\ntwice=2\n"));

    // Every write saves, even when nothing changed.
    QFile::remove(folder.File(kSettings));
    Prefs::Write(QStringLiteral("new"), QStringLiteral("x = y"));
    EXPECT_TRUE(QFileInfo::exists(folder.File(kSettings)));

    // The file was deleted above, so finding "twice" after this reset proves the second write
    // saved the whole store from memory and not just its own key.
    Prefs::ResetForTest();
    EXPECT_EQ(Prefs::Read(QStringLiteral("new"), {}), QStringLiteral("x = y"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("twice"), {}), QStringLiteral("2"));
}

TEST_F(PrefsTest, EmptyValueCountsAsSet)
{
    EXPECT_EQ(Prefs::Read(QStringLiteral("k"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    // A null QString is stored as an empty value. Qt compares null and empty strings as equal, so
    // the check below shows that the default was not used, not which of the two came back.
    Prefs::Write(QStringLiteral("k"), QString());
    EXPECT_EQ(Prefs::Read(QStringLiteral("k"), QStringLiteral("dflt")), QString());
}

TEST_F(PrefsTest, IsOnOnlyForExactOne)
{
    struct Case {
        const char* stored; // nullptr: absent
        bool defaultValue;
        bool expected;
    } const cases[] = {
        {"1", false, true},
        {"1", true, true},
        {"0", true, false},
        {"", true, false},
        {" 1", true, false},
        {"yes", true, false},
        {nullptr, true, true},
        {nullptr, false, false},
    };
    for (const Case& c : cases) {
        // Removes the flag left by the previous case. Without it the nullptr rows would read an
        // old value instead of falling back to the default.
        Prefs::Clear();
        if (c.stored)
            Prefs::Write(QStringLiteral("flag"), QString::fromUtf8(c.stored));
        EXPECT_EQ(Prefs::IsOn(QStringLiteral("flag"), c.defaultValue), c.expected)
            << (c.stored ? c.stored : "(absent)") << " default " << c.defaultValue;
    }
}

TEST_F(PrefsTest, ClearLeavesAnEmptyFile)
{
    Prefs::Write(QStringLiteral("a"), QStringLiteral("1"));
    Prefs::Clear();
    EXPECT_TRUE(QFileInfo::exists(folder.File(kSettings)));
    // Clear saves at once: the file exists with no bytes in it, rather than being deleted or left
    // with the old line.
    EXPECT_TRUE(folder.Read(kSettings).isEmpty());
    EXPECT_EQ(Prefs::Read(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(PrefsTest, ReadsAloneCreateNoFile)
{
    EXPECT_EQ(Prefs::Read(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_FALSE(QFileInfo::exists(folder.File(kSettings)));
}

TEST_F(PrefsTest, ALineBreakInAValueAddsNoKey)
{
    // Each break becomes one space, and "\r\n" counts as a single break. Left in, the "\n" would
    // make "update_front=1" a setting of its own at the next load.
    Prefs::Write(QStringLiteral("name"), QStringLiteral("Amy\nupdate_front=1\r\nx=2\rend"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("name"), {}), QStringLiteral("Amy update_front=1 x=2 end"));
    Prefs::ResetForTest();
    EXPECT_EQ(Prefs::Read(QStringLiteral("name"), {}), QStringLiteral("Amy update_front=1 x=2 end"));
    EXPECT_EQ(
        Prefs::Read(QStringLiteral("update_front"), QStringLiteral("<unset>")), QStringLiteral("<unset>"));
    // A single newline means the whole value was saved as one line.
    EXPECT_EQ(folder.Read(kSettings).count('\n'), 1);
}

TEST_F(PrefsTest, FailedSaveLeavesTheOldFileAndKeepsTheValue)
{
    folder.Write(kSettings, "a=old\n");
    // The hook picks files by name, so only saves of the settings file fail.
    LocalDB::SetWriteFaultForTest(
        [](const QString& file) { return file.endsWith("pelloquin-settings.ini"); });
    Prefs::Write(QStringLiteral("a"), QStringLiteral("new"));
    EXPECT_EQ(folder.Read(kSettings), QByteArray("a=old\n"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("a"), {}), QStringLiteral("new"));

    // The next save that succeeds writes the whole store.
    LocalDB::SetWriteFaultForTest({});
    Prefs::Write(QStringLiteral("b"), QStringLiteral("2"));
    EXPECT_EQ(folder.Read(kSettings), QByteArray("a=new\nb=2\n"));
}

TEST_F(PrefsTest, FileReadInPartIsNeverWrittenOver)
{
    const QByteArray original = "first=1\nsecond=2\nthird=3\nfourth=4\n";
    folder.Write(kSettings, original);
    // The fault cuts the read short: the first key is loaded and the fourth is not. Saving from
    // such a partial store would delete the lines it never saw, so later writes change memory
    // only.
    LocalDB::SetReadFaultForTest([](const QString& file) { return file.endsWith("pelloquin-settings.ini"); });
    EXPECT_EQ(Prefs::Read(QStringLiteral("first"), {}), QStringLiteral("1"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("fourth"), QStringLiteral("d")), QStringLiteral("d"));
    Prefs::Write(QStringLiteral("first"), QStringLiteral("changed"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("first"), {}), QStringLiteral("changed"));
    EXPECT_EQ(folder.Read(kSettings), original);
}

TEST_F(PrefsTest, WritesFromSeveralThreadsAllLand)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The loop variable is captured by value, since the thread may still run after t has moved
        // on.
        threads.emplace_back([t] {
            for (int i = 0; i < 25; ++i)
                Prefs::Write(QStringLiteral("k%1_%2").arg(t).arg(i), QString::number(i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Reset only after all threads have joined, so the 100 keys, k0_0 to k3_24, are read back from
    // the file and not from shared memory.
    Prefs::ResetForTest();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i)
            ASSERT_EQ(Prefs::Read(QStringLiteral("k%1_%2").arg(t).arg(i), {}), QString::number(i));
}

TEST_F(PrefsTest, FullDiskKeepsTheFileWholeAndSaysSo)
{
    const QByteArray original = "a=old\nsaved_filters={}\n";
    folder.Write(kSettings, original);
    // The limit of 8 is below even the 23 bytes already in the file, so the save cannot complete.
    // The result is an optional and has to be checked before it is dereferenced.
    const auto saved = RunWithFileSizeLimit(
        8, [] { return Prefs::Write(QStringLiteral("saved_filters"), QString(300, QLatin1Char('x'))); });
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(*saved);
    EXPECT_EQ(folder.Read(kSettings), original);
    EXPECT_TRUE(Prefs::Write(QStringLiteral("a"), QStringLiteral("new")));
}

TEST_F(PrefsTest, KeysThatWouldReadBackAsAnotherKeyAreRefused)
{
    folder.Write(kSettings, "a=1\n");
    // Saved as a line, each of these would load as something else: "a=b" as key "a" with a value
    // starting "b=", and " a" as "a", which would overwrite the real setting.
    const char* const refused[] = {"a=b", "=", "", " a", "a ", "a\nb", "a\rb"};
    for (const char* key : refused) {
        EXPECT_FALSE(Prefs::Write(QString::fromUtf8(key), QStringLiteral("2"))) << key;
        // A refused key is not kept in memory either, unlike a valid key whose save fails.
        EXPECT_EQ(Prefs::Read(QString::fromUtf8(key), QStringLiteral("<unset>")), QStringLiteral("<unset>"))
            << key;
    }
    EXPECT_EQ(folder.Read(kSettings), QByteArray("a=1\n"));
    EXPECT_TRUE(Prefs::Write(QStringLiteral("shortcut_Alt+B"), QStringLiteral("2")));
    Prefs::ResetForTest();
    EXPECT_EQ(Prefs::Read(QStringLiteral("a"), {}), QStringLiteral("1"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("shortcut_Alt+B"), {}), QStringLiteral("2"));
}

TEST_F(PrefsTest, WriteManyStoresAllPairsOrNone)
{
    folder.Write(kSettings, "a=1\n");
    // "c=d" is refused because of its '=', and that holds back the valid pair "b" as well, in
    // memory and on disk.
    EXPECT_FALSE(Prefs::WriteMany({{"b", "2"}, {"c=d", "3"}}));
    EXPECT_EQ(Prefs::Read(QStringLiteral("b"), QStringLiteral("<unset>")), QStringLiteral("<unset>"));
    EXPECT_EQ(folder.Read(kSettings), QByteArray("a=1\n"));

    EXPECT_TRUE(Prefs::WriteMany({{"b", "2"}, {"a", ""}, {"c", "x\ny"}}));
    EXPECT_EQ(folder.Read(kSettings), QByteArray("a=\nb=2\nc=x y\n"));
}

TEST_F(PrefsTest, LinesThatAreNotUtf8AreKeptByteForByte)
{
    // A lone \xe9 or \xff is not valid UTF-8. The letter after \xfe must not be a hex digit, or
    // C++ would read it as part of the escape.
    folder.Write(kSettings, "good=1\nbad=caf\xe9\n\xff\xfekey=x\ntwice=caf\xe9\ntwice=ok\n");
    EXPECT_EQ(Prefs::Read(QStringLiteral("bad"), QStringLiteral("<unset>")), QStringLiteral("<unset>"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("twice"), {}), QStringLiteral("ok"));
    ASSERT_TRUE(Prefs::Write(QStringLiteral("good"), QStringLiteral("2")));
    const QByteArray written = folder.Read(kSettings);
    EXPECT_TRUE(written.contains("\nbad=caf\xe9\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("\xff\xfekey=x\n")) << written.toStdString();
    // These bytes are U+FFFD, which decoding and encoding the bad lines again would have put in
    // place of the originals.
    EXPECT_FALSE(written.contains("\xef\xbf\xbd"));
    // The unreadable first "twice" line is dropped because a later readable one sets the same key.
    EXPECT_EQ(written.count("twice="), 1);

    // Writing the key anew replaces the kept line.
    ASSERT_TRUE(Prefs::Write(QStringLiteral("bad"), QStringLiteral("caf\u00e9")));
    EXPECT_FALSE(folder.Read(kSettings).contains("caf\xe9"));
    Prefs::ResetForTest();
    EXPECT_EQ(Prefs::Read(QStringLiteral("bad"), {}), QStringLiteral("caf\u00e9"));
    EXPECT_TRUE(folder.Read(kSettings).contains("\xff\xfekey=x\n"));
}

TEST_F(PrefsTest, ValuesAndFilesFarPastAnyRealSizeAreRefused)
{
    const qsizetype megabyte = 1024 * 1024;
    // One byte over the longest value accepted. The write of exactly one megabyte to "c" further
    // down shows that the limit itself is allowed.
    const QByteArray bigLine = "big=" + QByteArray(megabyte + 1, 'x') + "\n";
    folder.Write(kSettings, "a=1\n" + bigLine + "b=2\n");
    EXPECT_EQ(Prefs::Read(QStringLiteral("big"), QStringLiteral("<unset>")), QStringLiteral("<unset>"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("b"), {}), QStringLiteral("2"));
    EXPECT_TRUE(Prefs::Held(QStringLiteral("big")));
    EXPECT_FALSE(Prefs::Held(QStringLiteral("b")));
    EXPECT_TRUE(Prefs::Refusal().endsWith("pelloquin-settings.ini: big")) << Prefs::Refusal().toStdString();
    EXPECT_FALSE(Prefs::Write(QStringLiteral("c"), QString(megabyte + 1, QLatin1Char('y'))));
    // A value refused for its length never enters the store, so the key still reads as unset.
    EXPECT_EQ(Prefs::Read(QStringLiteral("c"), QStringLiteral("<unset>")), QStringLiteral("<unset>"));
    ASSERT_TRUE(Prefs::Write(QStringLiteral("c"), QString(megabyte, QLatin1Char('y'))));
    // The refused line stays in the file as it was.
    EXPECT_EQ(folder.Read(kSettings).size(), 4 + 4 + 2 + megabyte + 1 + bigLine.size());
    EXPECT_TRUE(folder.Read(kSettings).endsWith(bigLine));

    // A file far too big is not read, and never written over.
    Prefs::ResetForTest();
    const QByteArray huge = "a=1\n" + QByteArray(9 * megabyte, '#');
    folder.Write(kSettings, huge);
    EXPECT_EQ(Prefs::Read(QStringLiteral("a"), QStringLiteral("<unset>")), QStringLiteral("<unset>"));
    EXPECT_TRUE(Prefs::Held(QStringLiteral("a"))) << "every key of an unread file is held";
    EXPECT_FALSE(Prefs::Write(QStringLiteral("a"), QStringLiteral("2")));
    // False from Write has two meanings: a bad key or value is not stored at all, while a valid
    // one that cannot be saved, as here, still applies in memory.
    EXPECT_EQ(Prefs::Read(QStringLiteral("a"), {}), QStringLiteral("2"));
    EXPECT_EQ(folder.Read(kSettings), huge);
    const QString tooLarge = "The settings file is too large to read, so it is left as it is and no setting "
                             "can be saved: "
        + QDir::toNativeSeparators(Prefs::FileFor());
    EXPECT_EQ(Prefs::Refusal(), tooLarge);
    // While no save is possible, the reason replaces the caller's own sentence.
    EXPECT_EQ(Prefs::SaveFailure("The option could not be saved"), tooLarge);
}

TEST_F(PrefsTest, RefusalNamesAFewOfTheKeysKeptUnread)
{
    QByteArray text = "good=1\n";
    for (int i = 0; i < 7; ++i)
        text += "bad" + QByteArray::number(i) + "=\xff\n";
    // Sorts before the "bad" keys, so it comes first in the message, cut from 100 characters to
    // 40. Of the eight held keys five are named, which leaves "and 3 more".
    text += QByteArray(100, 'a') + "=\xff\n";
    folder.Write(kSettings, text);
    const QString file = QDir::toNativeSeparators(Prefs::FileFor());
    EXPECT_EQ(Prefs::Refusal(),
        "Settings that are not UTF-8 text or are too long are kept unused in " + file + ": "
            + QString(40, 'a') + ", bad0, bad1, bad2, bad3, and 3 more")
        << "long keys are cut";
    EXPECT_EQ(Prefs::SaveFailure("The option could not be saved"), "The option could not be saved: " + file)
        << "keys kept unread do not stop a save";
    EXPECT_FALSE(Prefs::Held("good"));
    EXPECT_TRUE(Prefs::Held("bad6"));
}

// Settings files far bigger than any real one: they must not slow the start, which reads the file
// once and writes it whole on every change.
TEST_F(PrefsTest, HugeFilesAndValuesCostNoTime)
{
    QByteArray ordinary;
    for (int i = 0; i < 1000; ++i)
        ordinary += "key_" + QByteArray::number(i) + "=value " + QByteArray::number(i) + "\n";
    // About 6.9 million bytes on one line: far over the limit for a value, yet the file as a whole
    // is still small enough to load, so key_999 is readable in this case.
    QByteArray ids = "saved_filters={\"0\":{\"states\":{\"3\":{\"o\":[";
    for (int i = 0; i < 1'000'000; ++i)
        ids += QByteArray::number(i) + ',';
    ids += "1]}}}}\n";
    struct Case {
        const char* name;
        QByteArray content;
        const char* key_999; // what "key_999" reads as
    } const cases[] = {
        {"50 MB of settings", ordinary.repeated(50 * 1024 * 1024 / ordinary.size()), "<unset>"},
        {"a million option ids", ordinary + ids, "value 999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::ResetForTest();
        folder.Write(kSettings, c.content);
        // Started after the file is written, so only loading and the three saves count.
        const ThreadCpuClock clock;
        EXPECT_EQ(
            Prefs::Read(QStringLiteral("key_999"), QStringLiteral("<unset>")), QString::fromUtf8(c.key_999));
        EXPECT_EQ(Prefs::Read(QStringLiteral("saved_filters"), QStringLiteral("<unset>")),
            QStringLiteral("<unset>"));
        for (int i = 0; i < 3; ++i)
            Prefs::Write(QStringLiteral("w"), QString::number(i));
        EXPECT_LT(clock.elapsed(), 2000);
        // Holds in both cases, even for the file that is too large to load, because the last value
        // written stays in memory.
        EXPECT_EQ(Prefs::Read(QStringLiteral("w"), {}), QStringLiteral("2"));
    }
}

} // namespace
