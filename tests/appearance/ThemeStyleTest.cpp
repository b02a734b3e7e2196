/*
 * Checks what the theme does to real widgets and pixels: scroll bar colours and policies, bevel
 * edges and list rows. Each test loads a theme, lets Theme style or paint something, and then
 * reads back a palette, a policy or single pixels of an image. Expected colours are taken from
 * Theme's own getters, so these tests depend on how roles are used and not on their values.
 */
#include "appearance/ThemeStyle.h"
#include "appearance/Theme.h"

#include "Pixels.h"
#include "core/Prefs.h"
#include "support/ProgramFolder.h"
#include "support/TestFont.h"

#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class ThemeStyleTest : public testing::Test {
protected:
    ProgramFolder folder;
};

// Lightness runs from 0 to 255, and both bars must lie below 100 for the answer to be true.
bool BarLooksDark(QAbstractScrollArea& area)
{
    return area.verticalScrollBar()->palette().color(QPalette::Window).lightness() < 100
        && area.horizontalScrollBar()->palette().color(QPalette::Window).lightness() < 100;
}

TEST_F(ThemeStyleTest, ScrollbarColourFollowsTheSettingOrTheThemesDarkness)
{
    // Where dark bars are not supported the palette checks below would mean nothing, so the test
    // stops here.
    ASSERT_TRUE(Theme::DarkScrollbarsWork());
    struct Case {
        const char* setting;
        const char* theme;
        bool dark;
    };
    // "dark" and "light" override the theme, while an empty or unknown setting follows it:
    // "something" gives dark bars on wb13 and light ones on boing.
    const Case cases[] = {
        {"dark", "wb2", true},
        {"DARK", "magicwb", true},
        {"light", "ks2", false},
        {"", "magicwb", false},
        {"", "ks2", true},
        {"", "midnight", true},
        {"something", "wb13", true},
        {"something", "boing", false},
    };
    for (const Case& c : cases) {
        Prefs::Write(QStringLiteral("scrollbars"), QString::fromUtf8(c.setting));
        Theme::Load(QString::fromUtf8(c.theme));
        EXPECT_EQ(Theme::ScrollbarsDark(), c.dark) << c.setting << " " << c.theme;
        // A new list for each row keeps the bar palette of the row before from being read again.
        QListWidget list;
        Theme::Scrollbars(&list);
        EXPECT_EQ(BarLooksDark(list), c.dark) << c.setting << " " << c.theme;
    }
}

TEST_F(ThemeStyleTest, TextBarSetsTheAreasVerticalBar)
{
    QPlainTextEdit area;
    area.resize(200, 60);
    area.setPlainText(QStringLiteral("line\n").repeated(50));
    // Qt counts a scroll bar as visible only once its window is shown. Fifty lines in an area 60
    // pixels high are sure to overflow.
    area.show();

    Theme::TextBar(&area, true, true);
    EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_TRUE(Theme::TextBarVisible(&area));

    Theme::TextBar(&area, false, true);
    EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(Theme::TextBarVisible(&area));

    area.setPlainText(QStringLiteral("short"));
    // With the third argument false the bar stays even though the short text leaves nothing to
    // scroll.
    Theme::TextBar(&area, true, false);
    EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(Theme::TextBarVisible(&area));
    Theme::TextBar(&area, true, true);
    EXPECT_FALSE(Theme::TextBarVisible(&area)); // nothing to scroll

    // A null area is accepted: setting its bar does nothing and asking about it gives false.
    Theme::TextBar(nullptr, true, true);
    EXPECT_FALSE(Theme::TextBarVisible(nullptr));
}

TEST_F(ThemeStyleTest, BevelDrawsTheLightAndDarkSidesInOrder)
{
    Theme::Load(QStringLiteral("ks2"));
    const QColor shine = Theme::Shine();
    const QColor shadow = Theme::Shadow();
    const QColor ground(0x40, 0x80, 0x40);
    struct Sample {
        int x, y;
        bool lightWhenRaised; // false: the dark side when raised
    };
    // The box covers pixels 0 to 9. The light side stops at 8 along the top and left, so the
    // corners (9,0) and (0,9) belong to the dark side.
    const Sample edges[] = {{0, 0, true}, {5, 0, true}, {8, 0, true}, {0, 5, true}, {0, 8, true},
        {9, 0, false}, {0, 9, false}, {9, 9, false}, {5, 9, false}, {9, 5, false}};
    for (bool raised : {true, false}) {
        // The image is larger than the bevel, so pixels at 10 can show that nothing is painted
        // outside it.
        QImage image(14, 14, QImage::Format_RGB32);
        image.fill(ground);
        QPainter g(&image);
        Theme::Bevel(g, 0, 0, 10, 10, raised);
        g.end();
        for (const Sample& s : edges) {
            // A sunken bevel swaps the sides: (0,0) is light when raised and dark when not.
            const QColor expected = (s.lightWhenRaised == raised) ? shine : shadow;
            EXPECT_EQ(PixelAt(image, s.x, s.y), expected) << s.x << "," << s.y << " raised " << raised;
        }
        EXPECT_EQ(PixelAt(image, 5, 5), ground);
        EXPECT_EQ(PixelAt(image, 10, 0), ground);
        EXPECT_EQ(PixelAt(image, 0, 10), ground);
    }
}

TEST_F(ThemeStyleTest, ListCellsPaintSelectedRowsAndTheEmptySpace)
{
    Theme::Load(QStringLiteral("boing"));
    QListWidget list;
    list.addItems({"one", "two", "three"});
    list.item(1)->setSelected(true);

    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter g(&image);
    EXPECT_TRUE(Theme::ListBg(&list, g, QRect(0, 0, 40, 10), 1));
    // Row 7 lies beyond the three items and stands for the empty space, which gets the panel
    // colour.
    EXPECT_TRUE(Theme::ListBg(&list, g, QRect(0, 10, 40, 10), 7));
    g.end();
    EXPECT_EQ(PixelAt(image, 20, 5), Theme::Sel());
    EXPECT_EQ(PixelAt(image, 20, 15), Theme::Panel());

    const QColor cases[] = {Theme::Ink(), Theme::SelInk(), Theme::Ink(), Theme::Ink(), Theme::Ink()};
    // Row 3 is just past the end and -1 is no row at all; both must be answered with the plain
    // ink.
    const int rows[] = {0, 1, 2, 3, -1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Theme::ListText(&list, rows[i]), cases[i]) << rows[i];
}

TEST_F(ThemeStyleTest, HookedListPaintsItsRowsInTheThemeColours)
{
    Theme::Load(QStringLiteral("ks2"));
    QListWidget list;
    list.setAlternatingRowColors(true);
    list.resize(160, 120);
    list.setFont(PinnedTestFont(16));
    list.addItems({"one", "two", "three"});
    Theme::HookList(&list);
    list.setCurrentRow(1);
    list.show();
    const QImage image = list.viewport()->grab().toImage();
    const int rowH = list.visualItemRect(list.item(0)).height();
    ASSERT_GT(rowH, 0);
    // Sampling at x 150 of 160 keeps clear of the short texts at the left, so the pixel shows the
    // row's background.
    EXPECT_EQ(PixelAt(image, 150, rowH / 2), Theme::Panel());
    EXPECT_EQ(PixelAt(image, 150, rowH + rowH / 2), Theme::Sel());
    EXPECT_EQ(PixelAt(image, 150, 2 * rowH + rowH / 2), Theme::Panel()); // no alternating colour
    EXPECT_EQ(PixelAt(image, 150, 3 * rowH + 10), Theme::Panel()); // below the last row
    EXPECT_TRUE(HasColour(image, QRect(0, rowH, 150, rowH), Theme::SelInk()));
}

} // namespace
