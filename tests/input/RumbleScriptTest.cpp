/*
 * Checks the way from text in a config to a rumble action. Lines are collected from the config and
 * parsed into a script with a pad number, patterns to find and rules to watch; a rule's condition
 * is then tested on two successive values, and its command text is parsed into strengths and a
 * time. Parsing has no error result: a line that doesn't fit is dropped, and the tests show this
 * by counting what is left.
 */
#include "input/RumbleScript.h"

#include <gtest/gtest.h>

using namespace Rumble;

namespace {

TEST(RumbleLines, CollectsCommentLinesWithTheRumbleKey)
{
    // Mixes the three line endings, and blanks and case around the key don't matter. A key without
    // a value gives nothing. In a value, a # followed by a blank starts a remark and is cut off,
    // as in "# heavy hit", but "#not a comment" is kept because text follows the # directly.
    const QString config = QStringLiteral("[fs-uae]\r\n"
                                          "  # RUMBLE=pad 2\r"
                                          "#rumble = watch 100 b dec vib 100 # heavy hit\n"
                                          "#rumble\n"
                                          "#rumble_extra = find 10 4e75\n"
                                          "rumble = find 10 4e75\n"
                                          "# rumble =   \n"
                                          "#  Rumble= stop #not a comment\n");
    EXPECT_EQ(CollectLines(config),
        QStringList({QStringLiteral("pad 2"), QStringLiteral("watch 100 b dec vib 100"),
            QStringLiteral("find 10 4e75"), QStringLiteral("stop #not a comment")}));
    EXPECT_TRUE(CollectLines(QStringLiteral("# rumble = find 10 4e75")).size() == 1);
}

TEST(RumbleScript, ParsesPadFindAndWatchLines)
{
    // The pad number is held to 3 at most. A pattern needs whole bytes and more than one: "4e7"
    // and "4e" are dropped, while "4E 75" is joined to two bytes. An offset that isn't hex becomes
    // 0, but the line stays. A watch with an unknown size letter, or with no command after its
    // value, is dropped.
    const Script script = Parse({QStringLiteral("pad 7"), QStringLiteral("pad"),
        QStringLiteral("find 1000 4e7"), QStringLiteral("find 1000 4e"), QStringLiteral("find 1000 4E 75"),
        QStringLiteral("find xyz 4e75"), QStringLiteral("find 10 4e7g"),
        QStringLiteral("watch 1000 x dec vib 50"), QStringLiteral("watch 1000 b eq 5"),
        QStringLiteral("watch 1000 b eq $ff vib 50"), QStringLiteral("watch $dff006 W change stop"),
        QStringLiteral("watch\t0x10   l above 1000 vib 40 60 500"), QStringLiteral("other 1 2 3")});
    EXPECT_EQ(script.pad, 3);
    ASSERT_EQ(script.finds.size(), 2);
    // Offsets are read as hex even without a prefix, whereas a watch value is decimal unless it
    // starts with $: 1000 stays 1000 and $ff is 255.
    EXPECT_EQ(script.finds[0].offset, 0x1000);
    EXPECT_EQ(script.finds[0].bytes, QByteArray("\x4e\x75"));
    EXPECT_EQ(script.finds[1].offset, 0);
    ASSERT_EQ(script.watches.size(), 3);
    EXPECT_EQ(script.watches[0].value, 255);
    EXPECT_EQ(script.watches[0].condition, Condition::Eq);
    // The command is kept as text here and is not yet checked.
    EXPECT_EQ(script.watches[0].command, QStringLiteral("vib 50"));
    EXPECT_EQ(script.watches[1].offset, 0xdff006);
    EXPECT_EQ(script.watches[1].size, 2);
    EXPECT_EQ(script.watches[1].condition, Condition::Change);
    EXPECT_EQ(script.watches[2].offset, 16);
    EXPECT_EQ(script.watches[2].size, 4);
    EXPECT_EQ(script.watches[2].value, 1000);
    EXPECT_EQ(script.watches[2].command, QStringLiteral("vib 40 60 500"));
    EXPECT_TRUE(script.Runs());
    EXPECT_EQ(Parse({QStringLiteral("pad -2")}).pad, 0);
    // A watch without any find gives the script nothing to run on.
    EXPECT_FALSE(Parse({QStringLiteral("watch 10 b change stop")}).Runs());
}

TEST(RumbleScript, KeepsAtMostSixtyFourLinesOfEachKindAndPatternsUpTo256Bytes)
{
    QStringList rules;
    // Both kinds alternate past the limit, which shows that each is counted by itself and that the
    // extra lines are dropped.
    for (int i = 0; i < 70; ++i) {
        rules.append(QStringLiteral("find %1 4e75").arg(i));
        rules.append(QStringLiteral("watch %1 b change stop").arg(i));
    }
    // Two hex digits make a byte, so this is 257 bytes, one too many. A pattern that is too long
    // is refused whole, not cut.
    rules.append(QStringLiteral("find 0 ") + QString(2 * 257, QLatin1Char('a')));
    const Script script = Parse(rules);
    EXPECT_EQ(script.finds.size(), kMaxFinds);
    EXPECT_EQ(script.watches.size(), kMaxWatches);
    EXPECT_EQ(Parse({QStringLiteral("find 0 ") + QString(2 * 256, QLatin1Char('a'))}).finds.size(), 1);
    EXPECT_TRUE(Parse({QStringLiteral("find 0 ") + QString(2 * 257, QLatin1Char('a'))}).finds.isEmpty());
}

TEST(RumbleScript, HexValues)
{
    // Both prefixes may stand together and are removed in turn, leaving 1F, which is 31.
    EXPECT_EQ(HexValue(QStringLiteral("$0x1F")), 31);
    EXPECT_EQ(HexValue(QStringLiteral(" ff ")), 255);
    EXPECT_EQ(HexValue(QStringLiteral("$")), 0);
    // One wrong digit makes the whole value 0, so a 0 doesn't tell whether the text was valid;
    // IsHex does.
    EXPECT_EQ(HexValue(QStringLiteral("12g")), 0);
    EXPECT_FALSE(IsHex(QString()));
    EXPECT_TRUE(IsHex(QStringLiteral("aBc9")));
}

struct FireCase {
    Condition condition;
    qint64 before;
    qint64 now;
    // What Eq, Below and Above compare with; the rows for Dec, Inc and Change leave it at 0.
    qint64 value;
    bool fires;
};

TEST(RumbleScript, Conditions)
{
    // Eq, Below and Above fire on reaching the state, not while it lasts. With 10 as the limit, 12
    // to 9 fires Below but 9 to 8 doesn't, since it was below already; 10 to 9 fires because 10
    // itself isn't below. Values are compared as plain numbers, so a byte that wraps from 0 to 255
    // is an increase.
    const FireCase cases[] = {
        {Condition::Dec, 3, 2, 0, true},
        {Condition::Dec, 0, 255, 0, false},
        {Condition::Inc, 0, 255, 0, true},
        {Condition::Change, 1, 2, 0, true},
        {Condition::Eq, 4, 5, 5, true},
        {Condition::Eq, 6, 5, 5, true},
        {Condition::Eq, 5, 6, 5, false},
        {Condition::Below, 12, 9, 10, true},
        {Condition::Below, 9, 8, 10, false},
        {Condition::Below, 10, 9, 10, true},
        {Condition::Above, 10, 11, 10, true},
        {Condition::Above, 9, 10, 10, false},
        {Condition::Above, 11, 12, 10, false},
    };
    for (const FireCase& c : cases)
        EXPECT_EQ(Fires(c.condition, c.before, c.now, c.value), c.fires)
            << int(c.condition) << " " << c.before << "->" << c.now;
}

TEST(RumbleScript, Commands)
{
    struct Case {
        const char* text;
        Command::Kind kind;
        int left, right, ms;
    };
    // One strength serves both motors, and a missing or zero time becomes 1000 ms. Strengths are
    // held to 0 to 100, and a fourth number is ignored. Without a strength, "vib" is no command at
    // all, and kinds other than Vibrate leave the numbers at 0.
    const Case cases[] = {
        {"vib 40", Command::Kind::Vibrate, 40, 40, 1000},
        {"VIB 40 70", Command::Kind::Vibrate, 40, 70, 1000},
        {"vib 40 70 250", Command::Kind::Vibrate, 40, 70, 250},
        {"vib 40 70 0", Command::Kind::Vibrate, 40, 70, 1000},
        {"vib 150 -5 300 9", Command::Kind::Vibrate, 100, 0, 300},
        {"vib", Command::Kind::None, 0, 0, 0},
        {" stop ", Command::Kind::Stop, 0, 0, 0},
        {"shake 50", Command::Kind::None, 0, 0, 0},
        {"", Command::Kind::None, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Command command = ParseCommand(QString::fromLatin1(c.text));
        EXPECT_EQ(command.kind, c.kind) << c.text;
        EXPECT_EQ(command.left, c.left) << c.text;
        EXPECT_EQ(command.right, c.right) << c.text;
        EXPECT_EQ(command.ms, c.ms) << c.text;
    }
}

} // namespace
