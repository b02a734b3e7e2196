/*
 * Drives the custom colours window through its methods, without showing it, and checks what it
 * keeps as overrides, loads as the theme and writes to the settings. The fixture's Open stores the
 * colours and loads a theme before it makes the window, because the window takes its starting
 * state from both. Picks by palette, typed text or direct call go to the chosen role and show in
 * the theme at once; the look becomes the stored one on saving.
 */
#include "windows/CustomColoursWindow.h"

#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "support/FileSizeLimit.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class ColourWindow : public testing::Test {
protected:
    // The theme and the settings are shared by the whole process, so a custom look left from one
    // test would be the starting look of the next.
    void TearDown() override
    {
        Theme::Load(QStringLiteral("wb2"));
        Prefs::ResetForTest();
    }
    // Opens the window on these settings with this theme loaded, its first role chosen.
    std::unique_ptr<CustomColoursWindow> Open(const QString& colours, const QString& theme)
    {
        Prefs::Write(QStringLiteral("custom_colors"), colours);
        Theme::Load(theme);
        auto window = std::make_unique<CustomColoursWindow>(nullptr);
        // Messages are collected here instead of being shown, so that a test can compare them.
        window->Tell = [this](const QString& message) { told.append(message); };
        // Role 0 is the background, written as "Bg"; tests that name no role of their own change
        // that one.
        window->SelectRole(0);
        return window;
    }

    ProgramFolder folder;
    QStringList told;
};

TEST_F(ColourWindow, StoredOverridesAreReadAndWrittenBackInRoleOrder)
{
    Prefs::Write(QStringLiteral("custom_base"), QStringLiteral("magicwb"));
    // Names match in any case and come back in the standard spelling, so "bg" is written as "Bg".
    // The piece without an equals sign and the one without a name are dropped. The stored base
    // wins over the wb2 theme loaded here.
    auto window = Open(QStringLiteral("bg=05A;Ink=FFFFFF;x;=00FF00"), QStringLiteral("wb2"));
    EXPECT_EQ(window->Base(), QStringLiteral("magicwb"));
    EXPECT_EQ(window->OverText(), QStringLiteral("Bg=05A;Ink=FFFFFF"));
    window->Save();
    EXPECT_EQ(Prefs::Read(QStringLiteral("custom_colors"), QString()), QStringLiteral("Bg=05A;Ink=FFFFFF"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("custom_base"), QString()), QStringLiteral("magicwb"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("appearance"), QString()), QStringLiteral("custom"));
}

// A full disk: the Save button says the colours were not kept; the custom look still holds this session.
TEST_F(ColourWindow, SaveOnAFullDiskSaysTheColoursWereNotSaved)
{
    auto window = Open(QString(), QStringLiteral("wb2"));
    window->SetColor(QColor(0x12, 0x34, 0x56));
    QPushButton* save = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Save"))
            save = button;
    ASSERT_TRUE(save);
    {
        // The limit holds for the click alone, so that just this save fails and the later steps
        // are not disturbed.
        const FileSizeLimitScope fullDisk(16);
        save->click();
    }
    EXPECT_EQ(told,
        QStringList{"The custom colours could not be saved: " + QDir::toNativeSeparators(Prefs::FileFor())});
    EXPECT_EQ(Prefs::Read(QStringLiteral("custom_colors"), QString()), QStringLiteral("Bg=123456"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("appearance"), QString()), QStringLiteral("custom"));
    // A failed save still closes the window as accepted.
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(ColourWindow, WithoutStoredColoursItStartsFromTheLookInUse)
{
    auto window = Open(QString(), QStringLiteral("magicwb"));
    EXPECT_EQ(window->Base(), QStringLiteral("magicwb"));
    EXPECT_EQ(window->RoleText(), QStringLiteral("Window background  (as it started)"));
    // Role 4 is picked before role 0, yet the text below lists Bg first: the order is that of the
    // roles, not of the picks.
    window->SelectRole(4);
    window->SetColor(Qt::black);
    window->SelectRole(0);
    window->SetColor(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(window->OverText(), QStringLiteral("Bg=123456;Ink=000000"));
    EXPECT_EQ(window->RoleText(), QStringLiteral("Window background"));
    // The theme in use is already the custom one while the stored appearance is still empty, since
    // nothing has been saved.
    EXPECT_EQ(Theme::ID(), QStringLiteral("custom"));
    EXPECT_EQ(Theme::Bg(), QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(Prefs::Read(QStringLiteral("appearance"), QString()).isEmpty());
}

TEST_F(ColourWindow, AnotherBaseKeepsThePickedColours)
{
    Theme::Load(QStringLiteral("midnight"));
    // Read before the window opens, because Open loads wb2 over the same shared theme.
    const QColor midnightInk = Theme::Ink();
    auto window = Open(QString(), QStringLiteral("wb2"));
    window->SetColor(QColor(0x12, 0x34, 0x56));
    // If both themes had the same ink, the check after the change of base would prove nothing.
    ASSERT_NE(Theme::Ink(), midnightInk);
    window->PickBase(QStringLiteral("midnight"));
    EXPECT_EQ(Theme::Bg(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(Theme::Ink(), midnightInk);
    // Takes back the chosen role's colour, here the only one picked.
    window->BackOne();
    EXPECT_TRUE(window->OverText().isEmpty());
}

TEST_F(ColourWindow, TypedColours)
{
    auto window = Open(QString(), QStringLiteral("wb2"));
    for (const char* good : {"05a", "#0055aa", " 0055AA"}) {
        // Without this the colour left by the text before would let a refused text pass.
        window->BackAll();
        window->UseHex(QLatin1String(good));
        EXPECT_EQ(window->OverText(), QStringLiteral("Bg=0055AA")) << good;
        EXPECT_EQ(window->HexText(), QStringLiteral("0055AA")) << good;
    }
    // Five digits, seven digits and letters that are not hexadecimal: each keeps the last good
    // colour and gives one message, hence three in all.
    for (const char* bad : {"0055A", "0055AAB", "GG0000"}) {
        window->UseHex(QLatin1String(bad));
        EXPECT_EQ(window->OverText(), QStringLiteral("Bg=0055AA")) << bad;
    }
    EXPECT_EQ(told.size(), 3);
    // With no role chosen, even a well-formed colour changes nothing and the text field stays
    // empty.
    window->SelectRole(-1);
    window->UseHex(QStringLiteral("FF0000"));
    EXPECT_EQ(window->OverText(), QStringLiteral("Bg=0055AA"));
    EXPECT_TRUE(window->HexText().isEmpty());
}

TEST_F(ColourWindow, PaletteClickPicksAndHoverNamesTheSwatch)
{
    auto window = Open(QString(), QStringLiteral("wb2"));
    // Lands 5 pixels inside the third swatch, whose column starts at 21 * 2; the press at 20, 20
    // falls in the gap between two and must change nothing.
    window->PalettePress(21 * 2 + 5, 16 + 5);
    EXPECT_EQ(window->OverText(), QStringLiteral("Bg=000022"));
    window->PalettePress(20, 20);
    EXPECT_EQ(window->OverText(), QStringLiteral("Bg=000022"));
    window->PaletteMove(3, 20);
    EXPECT_EQ(window->PaletteTip(), QStringLiteral("#0055AA  (Amiga 05A)"));
    window->PaletteMove(20, 20);
    EXPECT_TRUE(window->PaletteTip().isEmpty());
}

} // namespace
