/*
 * Writes the three font settings to the preferences, has Theme load them, and checks what comes
 * out: Theme's own values, the family list offered to the user, and the fonts that end up on
 * widgets. Theme and Prefs are reached through static calls, so one test body can switch fonts
 * several times, and each switch must go through a write followed by a load. ControlFonts adds a
 * second layer, shifting each control's built size by the chosen one while keeping that built size
 * for later passes.
 */
#include "appearance/ControlFonts.h"
#include "appearance/Theme.h"

#include "core/Prefs.h"
#include "support/ProgramFolder.h"
#include "support/TestFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class ThemeFontTest : public testing::Test {
protected:
    // A null argument skips its write, so a value written earlier stays in force unless
    // Prefs::Clear ran first. The load comes last because it is what carries the written values
    // into Theme.
    void SetFont(const char* name, const char* size, const char* bold)
    {
        const auto put = [](const char* key, const char* value) {
            if (value)
                Prefs::Write(QString::fromUtf8(key), QString::fromUtf8(value));
        };
        put("ui_font", name);
        put("ui_font_size", size);
        put("ui_font_bold", bold);
        Theme::LoadFont();
    }

    ProgramFolder folder;
};

TEST_F(ThemeFontTest, LoadFontReadsTheThreeSettings)
{
    struct Case {
        const char* name; // nullptr: absent
        const char* size;
        const char* bold;
        const char* fontName;
        int fontSize;
        bool fontBold;
    };
    // Names are trimmed, and "system" in any case becomes "System", while other names keep their
    // spelling. A size is read from its leading number, cut to a whole one and held within 0 to
    // 24: "11.9" gives 11, " 12pt" gives 12, "30" gives 24 and "-3" gives 0. Bold needs exactly
    // "1", so "true" and "1 " both mean off.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "System", 0, false},
        {"  SYSTEM ", "11.9", "1", "System", 11, true},
        {" Tahoma\t", "30", "true", "Tahoma", 24, false},
        {"", "-3", " 1", "System", 0, false},
        {"topaz", "no digits", "0", "topaz", 0, false},
        {"Topaz", "24.5", "1 ", "Topaz", 24, false},
        {"Topaz", " 12pt", "1", "Topaz", 12, true},
        {"Topaz", ".5", "1", "Topaz", 0, true},
    };
    for (const Case& c : cases) {
        // Clearing first makes a null field mean an absent key, whatever the row before it wrote.
        Prefs::Clear();
        SetFont(c.name, c.size, c.bold);
        EXPECT_EQ(Theme::FontName(), QString::fromUtf8(c.fontName)) << c.name << "|" << c.size;
        EXPECT_EQ(Theme::FontSize(), c.fontSize) << c.size;
        EXPECT_EQ(Theme::FontBold(), c.fontBold) << c.bold;
    }
}

TEST_F(ThemeFontTest, ChoicesKeepInstalledCandidatesThenTheCurrentFamily)
{
    const QStringList installed = {"DejaVu Sans", "topaz", "tahoma", "Noto Serif"};
    SetFont("My Family", nullptr, nullptr);
    // The result follows the candidates' order and spelling, not the installed list's. The current
    // family is appended even though it is not installed.
    EXPECT_EQ(Theme::FontChoices(installed), QStringList({"Tahoma", "Topaz", "My Family"}));
    SetFont("tahoma", nullptr, nullptr);
    // The current "tahoma" matches the candidate without regard to case, so it is not added a
    // second time.
    EXPECT_EQ(Theme::FontChoices(installed), QStringList({"Tahoma", "Topaz"}));
    SetFont("system", nullptr, nullptr);
    EXPECT_EQ(Theme::FontChoices({"DejaVu Sans"}), QStringList());
    // Matching takes the whole name: the longer Topaz variant does not count as Topaz and is
    // dropped.
    EXPECT_EQ(Theme::FontChoices({"mo'soul", "MICROKNIGHT", "Topaz a600a1200a4000", "Segoe UI"}),
        QStringList({"Segoe UI", "MicroKnight", "mO'sOul"}));
}

TEST_F(ThemeFontTest, ChosenSizeMovesEveryBaseFromTwelvePoints)
{
    struct Case {
        double base;
        int chosen;
        double size;
    };
    // The chosen size shifts a base by its distance from 12, so 11 at 16 gives 11 + 4 = 15. A
    // shifted result stops at 7: 11 at 3 would be 2. A base of 0 takes the chosen size as it is,
    // even 3, and a chosen size of 0 returns the base.
    const Case cases[] = {
        {11, 0, 11},
        {0, 0, 0},
        {11, 12, 11},
        {11, 16, 15},
        {11, 9, 8},
        {9, 8, 7},
        {0, 14, 14},
        {18, 16, 22},
        {0, 3, 3},
        {11, 3, 7},
        {20, 3, 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlFonts::SizeFor(c.base, c.chosen), c.size) << c.base << " at " << c.chosen;
}

TEST_F(ThemeFontTest, ApplyFontKeepsEachControlsBuiltSizeAndWeightAsItsBase)
{
    QWidget window;
    auto* small = new QLabel(&window);
    small->setFont(PinnedTestFont(9));
    auto* plain = new QLabel(&window);
    auto* heading = new QLabel(&window);
    QFont boldFont = PinnedTestFont(20);
    boldFont.setBold(true);
    heading->setFont(boldFont);
    auto* button = new QPushButton(&window);
    button->setFont(PinnedTestFont(11));
    const double platform = QApplication::font(plain).pointSizeF();

    ControlFonts fonts;
    const auto applyAll = [&] {
        // The casts give the braced list a single element type, without which the loop would not
        // compile.
        for (QWidget* w : {static_cast<QWidget*>(small), static_cast<QWidget*>(plain),
                 static_cast<QWidget*>(heading), static_cast<QWidget*>(button)})
            fonts.ApplyFont(w);
    };

    SetFont("DejaVu Sans", "8", "0");
    applyAll();
    // The base must be the built size, not the current one: otherwise the heading would go from 16
    // to 12 here.
    applyAll(); // a second pass changes nothing
    EXPECT_EQ(small->font().pointSizeF(), 7);
    EXPECT_EQ(plain->font().pointSizeF(), 8);
    EXPECT_EQ(heading->font().pointSizeF(), 16);
    EXPECT_EQ(button->font().pointSizeF(), 7);
    // A bold setting of 0 does not take away the weight a control was built with.
    EXPECT_TRUE(heading->font().bold());
    EXPECT_FALSE(small->font().bold());
    EXPECT_EQ(small->font().family(), QStringLiteral("DejaVu Sans"));

    SetFont("DejaVu Sans", "3", "1");
    applyAll();
    EXPECT_EQ(plain->font().pointSizeF(), 3);
    EXPECT_EQ(button->font().pointSizeF(), 7);
    EXPECT_EQ(heading->font().pointSizeF(), 11);
    EXPECT_TRUE(small->font().bold());
    EXPECT_TRUE(plain->font().bold());

    // Going back to the system font without a size must restore the built values, which by now can
    // only come from what was kept on the first pass.
    SetFont("system", "0", "0");
    applyAll();
    EXPECT_EQ(small->font().pointSizeF(), 9);
    EXPECT_EQ(plain->font().pointSizeF(), platform);
    EXPECT_EQ(heading->font().pointSizeF(), 20);
    EXPECT_EQ(button->font().pointSizeF(), 11);
    EXPECT_TRUE(heading->font().bold());
    EXPECT_FALSE(button->font().bold());
    EXPECT_EQ(plain->font().family(), QApplication::font(plain).family());
}

TEST_F(ThemeFontTest, ApplyFontLeavesOtherKindsAndTheKeptAsideAreaAlone)
{
    QWidget window;
    auto* custom = new QTextEdit(&window);
    QFont fixed(QStringLiteral("Courier New"), 10);
    custom->setFont(fixed);
    auto* box = new QCheckBox(&window);
    box->setFont(PinnedTestFont(9));
    auto* bar = new QScrollBar(&window);
    bar->setFont(PinnedTestFont(9));
    auto* field = new QLineEdit(&window);
    auto* list = new QListWidget(&window);

    SetFont("DejaVu Sans", "16", "1");
    ControlFonts fonts;
    // The list also holds an object that is no widget, the ControlFonts itself, which ApplyFont
    // has to tolerate. The second argument names the area to leave alone.
    for (QObject* o : {static_cast<QObject*>(custom), static_cast<QObject*>(box), static_cast<QObject*>(bar),
             static_cast<QObject*>(field), static_cast<QObject*>(list), static_cast<QObject*>(&fonts)})
        fonts.ApplyFont(o, custom);
    EXPECT_EQ(custom->font(), fixed);
    EXPECT_EQ(box->font(), PinnedTestFont(9));
    EXPECT_EQ(bar->font(), PinnedTestFont(9));
    // The field was given no font of its own, so it takes 16 directly instead of a shifted size.
    EXPECT_EQ(field->font().pointSizeF(), 16);
    EXPECT_TRUE(list->font().bold());
}

TEST_F(ThemeFontTest, FontOnSetsFamilyAndAChosenSizeOnly)
{
    QFont base = PinnedTestFont(9);
    base.setBold(true);
    SetFont("system", "0", "1");
    EXPECT_EQ(Theme::FontOn(base), base);
    SetFont("Topaz", "14", "0");
    const QFont f = Theme::FontOn(base);
    EXPECT_EQ(f.family(), QStringLiteral("Topaz"));
    // The size is set outright here: shifting the base of 9 would have given 11.
    EXPECT_EQ(f.pointSize(), 14);
    EXPECT_TRUE(f.bold());
}

TEST_F(ThemeFontTest, FamilyOnAndFontAtTakeTheFamilyButNeverTheChosenSize)
{
    const QFont base = PinnedTestFont(9);
    SetFont("system", "14", "1");
    EXPECT_EQ(Theme::FamilyOn(base), base);
    SetFont("Topaz", "14", "1");
    EXPECT_EQ(Theme::FamilyOn(base).family(), QStringLiteral("Topaz"));
    EXPECT_EQ(Theme::FamilyOn(base).pointSize(), 9);
    const QFont at = Theme::FontAt(11, true);
    EXPECT_EQ(at.family(), QStringLiteral("Topaz"));
    EXPECT_EQ(at.pointSize(), 11);
    EXPECT_TRUE(at.bold());
    // The bold argument decides alone, since the setting is "1" at this point.
    EXPECT_FALSE(Theme::FontAt(11, false).bold());
}

} // namespace
