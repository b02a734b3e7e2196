/*
 * Checks how a push button's caption is cut to its first word when the button is too narrow, and
 * how it comes back when there is room. ButtonCaptions remembers the full caption from the first
 * fit with a width and refits when size or font changes. A new text set by the program replaces
 * the remembered one. ShapeButtons fits and rounds the push buttons found below a window.
 */
#include "appearance/ButtonCaptions.h"

#include "core/Prefs.h"
#include "support/ProgramFolder.h"
#include "support/TestFont.h"
#include "support/TextFitCheck.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Rounds up to whole pixels, so a width built on the result is not a fraction short of the text.
int Measure(const QPushButton& button, const QString& text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(button.font()).horizontalAdvance(text)));
}

class ButtonCaptionsTest : public testing::Test {
protected:
    ProgramFolder folder;
    // Outlives the buttons it fits, which are locals of the test bodies, so it has to cope with a
    // button that is destroyed first.
    ButtonCaptions captions;
};

TEST_F(ButtonCaptionsTest, ButtonHeightIsAtLeast26AndFollowsTheFont)
{
    EXPECT_EQ(ButtonCaptions::ButtonH(nullptr), 26);
    QPushButton button;
    button.setFont(PinnedTestFont(8));
    EXPECT_EQ(ButtonCaptions::ButtonH(&button), 26);
    QFont large = PinnedTestFont();
    large.setPixelSize(40);
    button.setFont(large);
    const double line = QFontMetricsF(large).height();
    ASSERT_GT(line, 40);
    ASSERT_NE(line, std::floor(line)); // a fractional line height is rounded up
    // The height is the line rounded up plus 10. For a fractional line that equals floor plus 11:
    // 46.5 would give 46 + 11 = 57. A whole number would make this sum one too many, hence the
    // check above.
    EXPECT_EQ(ButtonCaptions::ButtonH(&button), static_cast<int>(std::floor(line)) + 11);
}

TEST_F(ButtonCaptionsTest, CaptionShrinksToItsFirstWordBelowTheMargin)
{
    QPushButton button(QStringLiteral("Start game"));
    button.setFont(PinnedTestFont(9));
    const int full = Measure(button, QStringLiteral("Start game"));
    struct Step {
        int width;
        const char* shown;
    };
    // The whole caption needs its own width plus 16. The repeated step fits a button that already
    // shows Start, which must not be recorded as the full caption, or the next step could not
    // restore Start game. At 10 pixels the first word stays although it has no room either.
    const Step steps[] = {{full + 15, "Start"}, {full + 15, "Start"}, {full + 16, "Start game"},
        {10, "Start"}, {400, "Start game"}};
    for (const Step& s : steps) {
        button.resize(s.width, 26);
        captions.FitCaption(&button);
        EXPECT_EQ(button.text(), QString::fromUtf8(s.shown)) << s.width;
    }
}

// A layout that sizes a button, or a theme that changes its font, after its caption was fitted leaves no
// cut caption until the next fitting pass.
TEST_F(ButtonCaptionsTest, ACaptionFitsItselfAgainWhenTheButtonsSizeOrFontChanges)
{
    QPushButton button(QStringLiteral("OBS folder..."));
    button.setFont(PinnedTestFont(9));
    const int full = Measure(button, QStringLiteral("OBS folder..."));
    button.resize(full + 16, 26);
    // Qt holds back the resize events of a hidden widget, so the button must be visible for the
    // later resizes to reach it at once.
    button.show();
    captions.FitCaption(&button);
    ASSERT_EQ(button.text(), QStringLiteral("OBS folder..."));

    button.resize(full, 26);
    // No FitCaption call comes before this check: the first fit keeps the button under watch.
    EXPECT_EQ(button.text(), QStringLiteral("OBS"));
    button.resize(full + 16, 26);
    EXPECT_EQ(button.text(), QStringLiteral("OBS folder..."));
    button.setFont(PinnedTestFont(18));
    EXPECT_EQ(button.text(), QStringLiteral("OBS"));
}

// A caption cut to its first word reads whole in the tooltip, before the button's own tooltip; a whole
// caption leaves the button's own tooltip alone.
TEST_F(ButtonCaptionsTest, ACutCaptionReadsWholeInTheTooltip)
{
    QPushButton button(QStringLiteral("OBS folder..."));
    button.setFont(PinnedTestFont(9));
    const int full = Measure(button, QStringLiteral("OBS folder..."));
    button.show();
    const struct Case {
        int width;
        const char* own;
        const char* tip;
    } cases[] = {
        {full, "", "OBS folder..."},
        {full, "Where the files go", "OBS folder...\nWhere the files go"},
        {full + 16, "Where the files go", "Where the files go"},
        {full + 16, "", ""},
    };
    // One button runs through the cases in order, so the third also shows that widening takes the
    // caption out of the tip again.
    for (const Case& c : cases) {
        button.setToolTip(QString::fromUtf8(c.own));
        button.resize(c.width, 26);
        captions.FitCaption(&button);
        EXPECT_EQ(TextFit::TipOver(&button, button.rect()), QString::fromUtf8(c.tip)) << c.width << c.own;
    }
}

// A caption that begins with a blank stays whole although another blank follows, because the part
// before its first blank would be empty.
TEST_F(ButtonCaptionsTest, CaptionsWithoutALaterBlankAreNeverShortened)
{
    for (const char* caption : {"Options", " Leading blank", ""}) {
        QPushButton button(QString::fromUtf8(caption));
        button.resize(5, 26);
        captions.FitCaption(&button);
        EXPECT_EQ(button.text(), QString::fromUtf8(caption));
    }
}

TEST_F(ButtonCaptionsTest, ANewCaptionFromTheProgramBecomesTheFullCaption)
{
    QPushButton button(QStringLiteral("Start game"));
    button.resize(20, 26);
    captions.FitCaption(&button);
    ASSERT_EQ(button.text(), QStringLiteral("Start"));

    // This is neither the shown Start nor the remembered Start game, so later fits must work from
    // it and not restore the old caption.
    button.setText(QStringLiteral("Join the lobby"));
    captions.FitCaption(&button);
    EXPECT_EQ(button.text(), QStringLiteral("Join"));
    button.resize(500, 26);
    captions.FitCaption(&button);
    EXPECT_EQ(button.text(), QStringLiteral("Join the lobby"));
}

TEST_F(ButtonCaptionsTest, AButtonWithoutWidthKeepsItsCaptionAndRecordsNothing)
{
    QPushButton button(QStringLiteral("Start game"));
    button.resize(0, 26);
    captions.FitCaption(&button);
    EXPECT_EQ(button.text(), QStringLiteral("Start game"));
    captions.FitCaption(nullptr);

    // The first fit with a width records the caption the button has then.
    button.setText(QStringLiteral("Stop now"));
    button.resize(5, 26);
    captions.FitCaption(&button);
    button.resize(500, 26);
    captions.FitCaption(&button);
    EXPECT_EQ(button.text(), QStringLiteral("Stop now"));
}

TEST_F(ButtonCaptionsTest, ShapeButtonsFitsAndShapesEveryPushButton)
{
    Prefs::Write(QStringLiteral("round_buttons"), QStringLiteral("1"));
    QWidget window;
    auto* frame = new QFrame(&window);
    auto* inner = new QPushButton(QStringLiteral("Add to favourites"), frame);
    // The button sits inside a frame, so the search has to go deeper than the window's direct
    // children.
    inner->setGeometry(0, 0, 30, 26);
    auto* outer = new QPushButton(QStringLiteral("Play now"), &window);
    outer->setGeometry(0, 40, 300, 26);

    captions.ShapeButtons(&window);
    EXPECT_EQ(inner->text(), QStringLiteral("Add"));
    EXPECT_EQ(outer->text(), QStringLiteral("Play now"));
    EXPECT_FALSE(inner->mask().isEmpty());
    EXPECT_FALSE(outer->mask().isEmpty());
    captions.ShapeButtons(nullptr);
}

} // namespace
