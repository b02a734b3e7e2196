/*
 * Checks the example blocks offered for the custom settings text and the text operations that go
 * with them: commenting lines out, using them again, appending a block, choosing the scroll
 * position and wording the saved message. The checks are plain calls on strings, with no window
 * and no state carried from one to the next. A row number selects either a block or a line
 * operation, so the order of the rows is part of what is tested.
 */
#include "mainwindow/optionspage/CustomExamples.h"

#include <gtest/gtest.h>

namespace {

using namespace CustomExamples;

TEST(CustomSettingsExamples, RowsAndBlocks)
{
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows[0], "Add an example...");
    EXPECT_EQ(rows[9], "Use every line (remove #)");
    // Sums such as 8 + 24 + 13 = 45 add up the parts of one block, so a line added to one part
    // changes one term here. The three heading lines are left out and added back in the size
    // check.
    const struct {
        int row;
        int lines; // the block's own lines
        const char* first;
        const char* last;
    } cases[] = {
        {1, 6,
            "; Your own server, port and password for netplay sessions; they override the ones from the game "
            "list.",
            "#netplay_password = tulip"},
        {2, 19, "; 2 players on 1 keyboard: player 2 uses WASD and Left Ctrl for fire",
            "#swap_ctrl_keys = 1"},
        {3, 18, "; Move the mouse on port 0 with the joystick on port 2",
            "#uae_input.joymouse_speed_digital = 1"},
        {4, 8 + 24 + 13, "; Keep the window on top of other windows (may only work on Linux)",
            "#SDL_HINT_VIDEO_MAC_FULLSCREEN_SPACES = 1"},
        {5, 13 + 15, "; Useful for streamers", ""},
        {6, 24, "; Save / load state 9 with Ctrl+S / Ctrl+L, module ripper on Ctrl+M",
            "#notification_duration = 0"},
        {7, 5 + 8 + 2 + 6 + 2 + 4, "; OpenGL: picture filtering", "#fsaa = 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const QStringList lines = Block(c.row);
        // The size is asserted before anything is indexed, because lines[3] exists only when the
        // block has lines of its own.
        ASSERT_EQ(lines.size(), 3 + c.lines);
        EXPECT_EQ(lines[0], "; You can un-comment (remove the #) the options you want to use");
        EXPECT_TRUE(lines[1].startsWith("; More options: https://"));
        EXPECT_TRUE(lines[1].endsWith("/docs/options/"));
        EXPECT_EQ(lines[2], "");
        EXPECT_EQ(lines[3], QString::fromUtf8(c.first));
        EXPECT_EQ(lines.last(), QString::fromUtf8(c.last));
        for (const QString& line : lines) {
            const QString t = line.trimmed();
            EXPECT_TRUE(t.isEmpty() || t.startsWith('#') || t.startsWith(';'))
                << "nothing is active: " << line.toStdString();
        }
    }
    const QStringList window = Block(4);
    // Index 3 + 8 skips the heading lines and the first part of 8 lines, so the window size opens
    // the second part.
    EXPECT_EQ(window[3 + 8], "#window_width = 1664");
    EXPECT_EQ(window[3 + 9], "#window_height = 936");
    EXPECT_EQ(Block(3)[3 + 10], "#joystick_port_3_down = action_mouse_1_down");
    // Rows without a block give an empty list, not the three heading lines.
    EXPECT_TRUE(Block(0).isEmpty());
    EXPECT_TRUE(Block(8).isEmpty());
}

TEST(CustomSettingsExamples, LineOperations)
{
    // Commenting out trims an active line before it gets its "#", and leaves comments and blank
    // lines as they are. Using a line takes off one "#" and the spaces around it, so "##c = 3" is
    // still a comment afterwards. Commenting out also turns "\r\n" and a lone "\r" into "\n",
    // while Resting returns the text untouched, line ends included.
    const struct {
        int row;
        const char* text;
        const char* expected;
    } cases[] = {
        {CommentOut, "a = 1\n  b = 2  \n# c\n; d\n\n   \n", "#a = 1\n#b = 2\n# c\n; d\n\n   \n"},
        {CommentOut, "# only\n; comments\n\n", "# only\n; comments\n\n"},
        {UseAll, "#a = 1\n  # b = 2\n##c = 3\n; d\n\n#!own line\n  #! indented\n",
            "a = 1\nb = 2\n#c = 3\n; d\n\n!own line\n! indented\n"},
        {UseAll, "x = 1", "x = 1"},
        {ClearAll, "a = 1\nb = 2\n", ""},
        {CommentOut, "a = 1\r\nb = 2\rc = 3", "#a = 1\n#b = 2\n#c = 3"},
        {Resting, "a = 1\r\n", "a = 1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ApplyLineRow(QString::fromUtf8(c.text), c.row), QString::fromUtf8(c.expected));
    }
    // Commenting out and using again gives the active lines back, trimmed; old comments lose a "#".
    const QString text = "  a = 1\n#b = 2\n";
    EXPECT_EQ(ApplyLineRow(ApplyLineRow(text, CommentOut), UseAll), "a = 1\nb = 2\n");
}

TEST(CustomSettingsExamples, BlocksGoAtTheEndWithOneBlankLineBetween)
{
    const QString block = Block(1).join('\n') + '\n';
    const struct {
        const char* text;
        const char* before;
    } cases[] = {
        {"", ""},
        {"a = 1", "a = 1\n\n"},
        {"a = 1\n", "a = 1\n\n"},
        {"a = 1\r\n", "a = 1\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AppendBlock(QString::fromUtf8(c.text), 1), QString::fromUtf8(c.before) + block);
    }
    // The first block already ends its last line, so a single "\n" makes the blank line before the
    // second one. Appending the same block twice is allowed and gives two copies.
    const QString twice = AppendBlock(AppendBlock("", 1), 1);
    EXPECT_EQ(twice.count("; You can un-comment"), 2);
    EXPECT_EQ(twice, block + '\n' + block);
}

TEST(CustomSettingsExamples, ScrollPositionAndSavedMessage)
{
    // The result is the number of line ends less 19, held at 0: 60 gives 41, 20 gives 1, and 19 or
    // fewer give 0.
    EXPECT_EQ(FirstVisibleLine(QString("x\n").repeated(60)), 41);
    EXPECT_EQ(FirstVisibleLine(QString("x\n").repeated(15)), 0);
    EXPECT_EQ(FirstVisibleLine(QString("x\n").repeated(19)), 0);
    EXPECT_EQ(FirstVisibleLine(QString("x\n").repeated(20)), 1);
    EXPECT_EQ(SavedMessage(0), "No custom settings in use.");
    EXPECT_EQ(SavedMessage(1), "1 custom setting(s) will be added to every game.");
    EXPECT_EQ(SavedMessage(3), "3 custom setting(s) will be added to every game.");
}

} // namespace
