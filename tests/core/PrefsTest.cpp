#include "core/Prefs.h"
#include "core/LocalDB.h"
#include "support/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

const QString kSettings = QStringLiteral("UserData/pelloquin-settings.ini");

struct ReadCase {
    const char* key;
    const char* expected;
};

class PrefsTest : public testing::Test {
protected:
    ProgramFolder folder;
};

TEST_F(PrefsTest, ReadsLinesOfTheFile)
{
    folder.Write(kSettings,
        " spaced key =  value with blanks \r\n"
        "eq=a=b==c\n"
        "no equals sign here\n"
        "=starts with equals\n"
        "twice=first\n"
        "twice=second\n"
        "empty=\n"
        "last=no line end");
    const ReadCase cases[] = {
        {"spaced key", "  value with blanks "},
        {"eq", "a=b==c"},
        {"no equals sign here", "<unset>"},
        {"", "<unset>"},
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
    EXPECT_EQ(folder.Read(kSettings), QByteArray("new=x = y\ntwice=2\n"));

    // Every write saves, even when nothing changed.
    QFile::remove(folder.File(kSettings));
    Prefs::Write(QStringLiteral("new"), QStringLiteral("x = y"));
    EXPECT_TRUE(QFileInfo::exists(folder.File(kSettings)));

    Prefs::ResetForTest();
    EXPECT_EQ(Prefs::Read(QStringLiteral("new"), {}), QStringLiteral("x = y"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("twice"), {}), QStringLiteral("2"));
}

TEST_F(PrefsTest, EmptyValueCountsAsSet)
{
    EXPECT_EQ(Prefs::Read(QStringLiteral("k"), QStringLiteral("dflt")), QStringLiteral("dflt"));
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
    Prefs::Write(QStringLiteral("name"), QStringLiteral("Amy\nupdate_front=1\r\nx=2\rend"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("name"), {}), QStringLiteral("Amy update_front=1 x=2 end"));
    Prefs::ResetForTest();
    EXPECT_EQ(Prefs::Read(QStringLiteral("name"), {}), QStringLiteral("Amy update_front=1 x=2 end"));
    EXPECT_EQ(
        Prefs::Read(QStringLiteral("update_front"), QStringLiteral("<unset>")), QStringLiteral("<unset>"));
    EXPECT_EQ(folder.Read(kSettings).count('\n'), 1);
}

TEST_F(PrefsTest, FailedSaveLeavesTheOldFileAndKeepsTheValue)
{
    folder.Write(kSettings, "a=old\n");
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
        threads.emplace_back([t] {
            for (int i = 0; i < 25; ++i)
                Prefs::Write(QStringLiteral("k%1_%2").arg(t).arg(i), QString::number(i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    Prefs::ResetForTest();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i)
            ASSERT_EQ(Prefs::Read(QStringLiteral("k%1_%2").arg(t).arg(i), {}), QString::number(i));
}

} // namespace
