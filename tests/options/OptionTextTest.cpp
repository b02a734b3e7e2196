/*
 * Checks the small text helpers of the options: caption alignment, symbols, the shown form of a
 * value, line breaks in long paths and the filtering of digits. Alignment and symbols depend on
 * stored settings, so their tests set up a program folder first. The others work from their
 * arguments alone. For shown values, a small record describes the control, and its kind and rows
 * decide how the raw value reads.
 */
#include "options/OptionText.h"

#include "core/Prefs.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/TestFont.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

using Options::OptionKind;

TEST(OptionText, CaptionAlignIsRightOnlyForR)
{
    ProgramFolder folder;
    // Just the single letter R counts, in either case; the word "right" falls back to left.
    const struct {
        const char* stored;
        const char* align;
    } cases[] = {{nullptr, "L"}, {"R", "R"}, {"r", "R"}, {"L", "L"}, {"right", "L"}, {"", "L"}};
    for (const auto& c : cases) {
        Prefs::Clear();
        if (c.stored)
            Prefs::Write("caption_align", c.stored);
        EXPECT_EQ(Options::CaptionAlign(), c.align) << (c.stored ? c.stored : "absent");
    }
}

TEST(OptionText, IconsFollowTheSettingAndIgnoreCase)
{
    ProgramFolder folder;
    // The spaces after a symbol are part of the result and differ: one after undo, two after
    // reset.
    EXPECT_EQ(Options::OptIcon("undo"), QString::fromUtf16(u"\u21B6 "));
    EXPECT_EQ(Options::OptIcon("UNDO"), Options::OptIcon("undo"));
    EXPECT_EQ(Options::OptIcon("reset"), QString::fromUtf16(u"\u21BA  "));
    EXPECT_EQ(Options::OptIcon("Pictures"), QString::fromUtf16(u"\u25A3  "));
    EXPECT_EQ(Options::OptIcon("nothing"), "");
    // A value other than "0" leaves the symbols on, even one that is no number.
    Prefs::Write("option_icons", "yes");
    EXPECT_FALSE(Options::OptIcon("redo").isEmpty());
    Prefs::Write("option_icons", "0");
    for (const char* name : {"Pictures", "Downloads", "Desktop", "folder", "reset", "undo", "redo"})
        EXPECT_EQ(Options::OptIcon(name), "") << name;
}

// Each symbol is drawn from the desktop's usual font itself, not shown as a box for a missing glyph.
TEST(OptionText, IconsAreInTheUsualDesktopFont)
{
    ProgramFolder folder;
    const QFontMetrics metrics(PinnedTestFont(11));
    for (const char* name : {"Pictures", "Downloads", "Desktop", "folder", "reset", "undo", "redo"}) {
        const QString icon = Options::OptIcon(name).trimmed();
        // An empty icon would pass the loop below without a single check.
        ASSERT_FALSE(icon.isEmpty()) << name;
        // Goes by whole code points, so a symbol that takes two QChars is looked up as one.
        for (const char32_t code : icon.toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(code)) << name << " U+" << std::hex << unsigned(code);
    }
}

TEST(OptionText, ShownValuesByControl)
{
    // Describes a control by its kind and its rows; no kind stands for a key without a control.
    const auto of = [](std::optional<OptionKind> kind, QStringList texts = {}, QStringList values = {}) {
        Options::ShownInputs inputs;
        inputs.kind = kind;
        inputs.rowTexts = texts;
        inputs.rowValues = values;
        return inputs;
    };
    const Options::ShownInputs check = of(OptionKind::Check);
    // There are deliberately more values than texts. "FULL" matches the second value and shows its
    // text, "Full", while "b" is the fourth value with no text, so it is shown in quotes.
    const Options::ShownInputs popup
        = of(OptionKind::Popup, {"Auto", "Full", "Short"}, {"auto", "full", "a", "b"});
    const Options::ShownInputs slider = of(OptionKind::Slider);
    const Options::ShownInputs text = of(OptionKind::Text);
    Options::ShownInputs shots = of(std::nullopt);
    // For this menu an empty value reads as the desktop and a path as its last folder name. The
    // root has no such name and is shown whole, in quotes.
    shots.shotDirMenu = true;
    const Options::ShownInputs none = of(std::nullopt);
    const struct {
        const char* what;
        // A reference to one of the records above, which must outlive the table.
        const Options::ShownInputs& control;
        QString value;
        QString shown;
    } cases[] = {
        {"ticked box", check, "1", "on"},
        {"unticked box", check, "0", "off"},
        {"odd box value", check, "yes", "off"},
        {"a row's value", popup, "FULL", "Full"},
        {"a value past the rows", popup, "b", "\"b\""},
        {"a value of no row", popup, "640x400", "\"640x400\""},
        {"an empty value of no row", popup, "", "(empty)"},
        {"slider", slider, "35", "35%"},
        {"text", text, "abc", "\"abc\""},
        {"empty text", text, "", "(empty)"},
        {"desktop", shots, "", "Desktop"},
        {"a folder", shots, "/home/me/Shots", "Shots"},
        {"the root", shots, "/", "\"/\""},
        {"no control", none, "x", "\"x\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Options::ShownValue(c.control, c.value), c.shown) << c.what;
}

TEST(OptionText, BreakablePathBreaksBeforeSeparators)
{
    // At 46 characters the path still fits on one line.
    const QString short46 = "/" + QString(45, 'a');
    EXPECT_EQ(Options::BreakablePath(short46, '/'), short46);
    EXPECT_EQ(Options::BreakablePath("", '/'), "");

    // Six parts of ten characters each. The first line takes four, 40 characters, as a fifth would
    // make 50; the separator opens the second line.
    const QString sixty = "/aaaaaaaaa/bbbbbbbbb/ccccccccc/ddddddddd/eeeeeeeee/fffffffff";
    ASSERT_EQ(sixty.size(), 60);
    const QStringList lines = Options::BreakablePath(sixty, '/').split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "/aaaaaaaaa/bbbbbbbbb/ccccccccc/ddddddddd");
    EXPECT_EQ(lines[1], "/eeeeeeeee/fffffffff");

    // A part too long for a line is not cut. It gets a line of its own, 51 characters with its
    // separator, and the parts around it go on other lines. The backslash path follows the same
    // rule.
    const QString longPart = QString(50, 'x');
    EXPECT_EQ(
        Options::BreakablePath("/home/" + longPart + "/FS-UAE", '/'), "/home\n/" + longPart + "\n/FS-UAE");
    EXPECT_EQ(Options::BreakablePath("C:\\Games\\" + longPart, '\\'), "C:\\Games\n\\" + longPart);
}

TEST(OptionText, DigitsOnlyKeepsDigitsInOrder)
{
    // Reading goes on past the letter, so the result is 124 and not 12.
    EXPECT_EQ(Options::DigitsOnly("12x4"), "124");
    EXPECT_EQ(Options::DigitsOnly("abc"), "");
}

} // namespace
