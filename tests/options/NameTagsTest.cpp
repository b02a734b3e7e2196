/*
 * Checks how a name tag is cleaned, padded and made up, and how the list of open setup marks is
 * counted and shortened. Cleaning and padding work on the text passed in, while reading the tag
 * and closing marks go through the settings. Tests that touch the settings therefore set up a
 * program folder before their first write.
 */
#include "options/NameTags.h"

#include "core/Prefs.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QRegularExpression kRandomTag(QStringLiteral("^[A-Z][0-9][0-9]$"));

TEST(NameTags, CleanKeepsAllowedCharactersInOrderUpToThree)
{
    // Characters are dropped before the cut to three: "ab-c d" gives "abc", not "ab". Letters
    // outside ASCII go too, which leaves "n1" of the third case.
    const struct {
        QString text;
        QString clean;
    } cases[] = {
        {"ab-c d", "abc"},
        {"x y", "xy"},
        {QString::fromUtf16(u"\u00DCn\u00F61"), "n1"},
        {"abcdef", "abc"},
        {"a_Z9", "a_Z"},
        {"", ""},
        {"--!", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Options::CleanTag(c.text), c.clean) << c.text.toStdString();
}

TEST(NameTags, PadFillsWithUnderscores)
{
    EXPECT_EQ(Options::PadTag("x"), "x__");
    EXPECT_EQ(Options::PadTag("xy"), "xy_");
    EXPECT_EQ(Options::PadTag("abc"), "abc");
    // Empty text stays empty and does not become "___", so a missing tag can still be told from a
    // short one.
    EXPECT_EQ(Options::PadTag(""), "");
}

TEST(NameTags, RandomTagsAreALetterAndTwoDigits)
{
    // The result is random, so one draw could miss a malformed tag.
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(kRandomTag.match(Options::RandomTag()).hasMatch());
}

TEST(NameTags, NameTagRepairsOnReadAndStoresOnlyAMadeUpTag)
{
    ProgramFolder folder;
    Prefs::Write("nametag", "a b");
    EXPECT_EQ(Options::NameTag(), "ab_");
    // The repair happens on reading only; the stored text keeps its space.
    EXPECT_EQ(Prefs::Read("nametag", "?"), "a b");

    Prefs::Write("nametag", "abc");
    EXPECT_EQ(Options::NameTag(), "abc");

    // Cleaning leaves nothing here, so a tag is made up. It has to be stored, or the next read
    // could give a different one.
    Prefs::Write("nametag", "--");
    const QString made = Options::NameTag();
    EXPECT_TRUE(kRandomTag.match(made).hasMatch()) << made.toStdString();
    EXPECT_EQ(Prefs::Read("nametag", "?"), made);
}

TEST(NameTags, SetupMarksOpenAndClose)
{
    ProgramFolder folder;
    Prefs::Write("setup_todo", "tag map");
    EXPECT_EQ(Options::SetupTodoCount(), 2);
    // Case is ignored, and the result tells whether the mark was open. Closing it a second time
    // returns false and leaves the list alone.
    EXPECT_TRUE(Options::SetupDone("TAG"));
    EXPECT_EQ(Prefs::Read("setup_todo", "?"), "map");
    EXPECT_EQ(Options::SetupTodoCount(), 1);
    EXPECT_FALSE(Options::SetupDone("tag"));
    EXPECT_EQ(Prefs::Read("setup_todo", "?"), "map");
    EXPECT_TRUE(Options::SetupDone("map"));
    EXPECT_EQ(Prefs::Read("setup_todo", "?"), "");
    EXPECT_EQ(Options::SetupTodoCount(), 0);
}

TEST(NameTags, WordsWrittenTogetherOpenNoMark)
{
    ProgramFolder folder;
    // Marks are whole words separated by spaces, so a name inside a longer word does not count.
    Prefs::Write("setup_todo", "tagmap");
    EXPECT_FALSE(Options::SetupTodo("tag"));
    EXPECT_FALSE(Options::SetupTodo("map"));
    EXPECT_EQ(Options::SetupTodoCount(), 0);
}

} // namespace
