/*
 * Paints the check box into images and compares single pixels with the current theme's colours,
 * then sends it mouse, key and tooltip events and watches its value, its signal and its tip. Theme
 * and Prefs hold state shared by the whole process, so the fixture sets the font and turns
 * see-through off before each test, and the painting tests load their theme before they take a
 * picture. Pixel positions rest on a box 14 pixels square that starts at column 1, with the
 * caption to its right.
 */
#include "appearance/AmigaCheck.h"
#include "appearance/Theme.h"

#include "Pixels.h"
#include "core/Prefs.h"
#include "support/ProgramFolder.h"
#include "support/TestFont.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// The folder is declared before the check box, so it is built first and destroyed last. Both exist
// before the constructor's body writes any setting.
class AmigaCheckTest : public testing::Test {
protected:
    // The font settings are written before Theme::LoadFont runs. The control gets a pinned font as
    // well, so that caption widths, and with them the place where a caption is cut, do not depend
    // on the computer's fonts.
    AmigaCheckTest()
    {
        Prefs::Write(QStringLiteral("ui_font"), QStringLiteral("DejaVu Sans"));
        Prefs::Write(QStringLiteral("ui_font_size"), QStringLiteral("14"));
        Theme::LoadFont();
        Theme::SetSeeThrough(false);
        check.setFont(PinnedTestFont(14));
        check.resize(160, 22);
    }
    // See-through is a static setting that outlives the control, so it is turned off here even
    // when a test ends early.
    ~AmigaCheckTest() override { Theme::SetSeeThrough(false); }

    // grab() renders the control without showing it, so these pictures need no window on the
    // screen.
    QImage Shot() { return check.grab().toImage(); }

    ProgramFolder folder;
    AmigaCheck check;
};

TEST_F(AmigaCheckTest, BoxSitsInTheMiddleOfTheHeight)
{
    Theme::Load(QStringLiteral("wb2")); // squared: a sunken bevel
    struct Case {
        int height;
        int top;
    };
    // The top is half of what the height leaves over 14, rounded down: 22 gives 4, 21 gives 7 / 2
    // = 3, and 14 gives 0. An odd spare pixel therefore goes below the box.
    for (const Case& c : {Case{22, 4}, Case{20, 3}, Case{21, 3}, Case{14, 0}, Case{30, 8}}) {
        check.resize(40, c.height);
        const QImage shot = Shot();
        EXPECT_EQ(PixelAt(shot, 1, c.top), Theme::Shadow()) << c.height;
        EXPECT_EQ(PixelAt(shot, 14, c.top + 13), Theme::Shine()) << c.height;
        EXPECT_EQ(PixelAt(shot, 7, c.top + 6), Theme::Panel()) << c.height;
        // At height 14 the box fills the control from its first row, so there is no row above it
        // to look at.
        if (c.top > 0) {
            EXPECT_EQ(PixelAt(shot, 1, c.top - 1), Theme::Bg()) << c.height;
        }
        // Columns 15 and 0 lie just outside the box, which takes columns 1 to 14; both must show
        // plain background.
        EXPECT_EQ(PixelAt(shot, 15, c.top + 7), Theme::Bg()) << c.height;
        EXPECT_EQ(PixelAt(shot, 0, c.top + 7), Theme::Bg()) << c.height;
    }
}

TEST_F(AmigaCheckTest, PaintsEachLookAndState)
{
    struct Case {
        const char* theme;
        const char* round; // round_buttons
        bool value;
        bool squared;
    };
    // An empty round_buttons leaves the look to the theme: ks2 is squared and midnight round. "1"
    // makes ks2 round and "0" makes midnight squared, so the setting wins over the theme both
    // ways.
    const Case cases[] = {
        {"ks2", "", false, true},
        {"ks2", "", true, true},
        {"ks2", "1", false, false},
        {"ks2", "1", true, false},
        {"midnight", "", true, false},
        {"midnight", "0", true, true},
    };
    // The fixture's height of 22 puts the box at (22 - 14) / 2 = 4.
    const int top = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.theme) + " round=" + c.round + " value=" + (c.value ? "1" : "0"));
        // Written before Theme::Load, so that the load that follows finds the choice for this
        // case.
        Prefs::Write(QStringLiteral("round_buttons"), QString::fromUtf8(c.round));
        Theme::Load(QString::fromUtf8(c.theme));
        check.SetValue(c.value);
        const QImage shot = Shot();
        // A squared box is a sunken bevel, dark at the top and left and light at the bottom and
        // right. A round one has the same muted outline on all sides.
        const QColor topLeft = c.squared ? Theme::Shadow() : Theme::Muted();
        const QColor bottomRight = c.squared ? Theme::Shine() : Theme::Muted();
        EXPECT_EQ(PixelAt(shot, 1, top), topLeft);
        EXPECT_EQ(PixelAt(shot, 8, top), topLeft);
        EXPECT_EQ(PixelAt(shot, 1, top + 8), topLeft);
        EXPECT_EQ(PixelAt(shot, 14, top + 13), bottomRight);
        EXPECT_EQ(PixelAt(shot, 8, top + 13), bottomRight);
        EXPECT_EQ(PixelAt(shot, 14, top + 4), bottomRight);
        const QColor tick = c.squared ? Theme::Ink() : Theme::Accent();
        const QColor atTick = c.value ? tick : Theme::Panel();
        // Two points on the tick's stroke, which show the panel when the value is off. The next
        // two points lie inside the box but off the stroke, so a box filled with the tick's colour
        // would fail there.
        EXPECT_EQ(PixelAt(shot, 7, top + 10), atTick);
        EXPECT_EQ(PixelAt(shot, 5, top + 8), atTick);
        EXPECT_EQ(PixelAt(shot, 11, top + 10), Theme::Panel());
        EXPECT_EQ(PixelAt(shot, 3, top + 2), Theme::Panel());
        EXPECT_EQ(PixelAt(shot, 150, 1), Theme::Bg());
    }
}

TEST_F(AmigaCheckTest, CaptionTakesInkOrMutedWhenDisabled)
{
    Theme::Load(QStringLiteral("ks2"));
    check.SetCaption(QStringLiteral("MMM"));
    check.SetValue(true);
    // Starts at column 22, clear of the box, and runs to the control's right edge at 160. The tick
    // is painted in ink as well and would otherwise count as caption.
    const QRect caption(22, 0, 138, 22);
    QImage shot = Shot();
    EXPECT_TRUE(HasColour(shot, caption, Theme::Ink()));
    EXPECT_FALSE(HasColour(shot, caption, Theme::Muted()));

    check.setEnabled(false);
    shot = Shot();
    EXPECT_TRUE(HasColour(shot, caption, Theme::Muted()));
    EXPECT_FALSE(HasColour(shot, caption, Theme::Ink()));
    // Row 14 is the box's top, 4, plus 10: a point on the tick, which keeps its ink while the
    // caption turns muted.
    EXPECT_EQ(PixelAt(shot, 7, 14), Theme::Ink()); // the tick still shows the state
}

TEST_F(AmigaCheckTest, LongCaptionEndsInsideItsRoom)
{
    Theme::Load(QStringLiteral("wb2"));
    check.resize(100, 22);
    check.SetCaption(QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"));
    const QImage shot = Shot();
    // The caption must be there at its start, or the empty right edge checked next would prove
    // nothing.
    EXPECT_TRUE(HasColour(shot, QRect(22, 0, 30, 22), Theme::Ink()));
    EXPECT_TRUE(AllColour(shot, QRect(98, 0, 2, 22), Theme::Bg()));

    // The option check boxes: 24 wide, no caption, only the box.
    check.resize(24, 22);
    check.SetCaption(QString());
    EXPECT_TRUE(AllColour(Shot(), QRect(16, 0, 8, 22), Theme::Bg()));
}

TEST_F(AmigaCheckTest, SeeThroughLeavesTheBackgroundUnpainted)
{
    Theme::Load(QStringLiteral("wb13"));
    QWidget host;
    host.resize(200, 40);
    QPalette palette = host.palette();
    // A colour of the host's own, so that the host showing through can be told from the theme's
    // background.
    palette.setColor(QPalette::Window, QColor(0x12, 0x80, 0x34));
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    check.setParent(&host);
    check.setGeometry(10, 10, 160, 22);

    Theme::SetSeeThrough(true);
    QImage shot = host.grab().toImage();
    // These points are in the host's coordinates, and the control starts at (10, 10). So (12, 12)
    // is (2, 2) in the control, above the box; (160, 20) is far to its right; and (18, 20) is (8,
    // 10), inside the box, which is painted even when see-through.
    EXPECT_EQ(PixelAt(shot, 12, 12), QColor(0x12, 0x80, 0x34));
    EXPECT_EQ(PixelAt(shot, 160, 20), QColor(0x12, 0x80, 0x34));
    EXPECT_EQ(PixelAt(shot, 18, 20), Theme::Panel());

    Theme::SetSeeThrough(false);
    shot = host.grab().toImage();
    EXPECT_EQ(PixelAt(shot, 12, 12), Theme::Bg());
    EXPECT_EQ(PixelAt(shot, 160, 20), Theme::Bg());
    // A QWidget deletes its children when it is destroyed. The control is a member of the fixture
    // and not allocated on its own, so it must leave the host before the host goes out of scope.
    check.setParent(nullptr);
}

TEST_F(AmigaCheckTest, ValueChangesOnlyOnRealChanges)
{
    QSignalSpy changed(&check, &AmigaCheck::ValueChanged);
    // A new control is off, so setting false changes nothing and sends no signal. The spy's count
    // adds up over the whole test: 0, 1, still 1, then 2.
    check.SetValue(false);
    EXPECT_EQ(changed.count(), 0);
    check.SetValue(true);
    EXPECT_TRUE(check.Value());
    EXPECT_EQ(changed.count(), 1);
    check.SetValue(true);
    EXPECT_EQ(changed.count(), 1);
    check.SetValue(false);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(AmigaCheckTest, MouseReleaseInsideToggles)
{
    check.resize(100, 22);
    QSignalSpy changed(&check, &AmigaCheck::ValueChanged);
    struct Case {
        QPoint release;
        Qt::MouseButton button;
        bool toggles;
    };
    // At 100 by 22 the last pixel inside is (99, 21), so a release at x = 100 or y = 22 is already
    // outside. Each press lands inside at (5, 5), so the release point and the button decide.
    const Case cases[] = {
        {{5, 5}, Qt::LeftButton, true},
        {{99, 21}, Qt::LeftButton, true},
        {{0, 0}, Qt::LeftButton, true},
        {{100, 5}, Qt::LeftButton, false},
        {{5, 22}, Qt::LeftButton, false},
        {{-1, 5}, Qt::LeftButton, false},
        {{5, 5}, Qt::RightButton, false},
    };
    for (const Case& c : cases) {
        // The value carries over from case to case, so the expected one is worked out from the
        // value just before the press.
        const bool before = check.Value();
        const int count = changed.count();
        QTest::mousePress(&check, c.button, {}, QPoint(5, 5));
        QTest::mouseRelease(&check, c.button, {}, c.release);
        EXPECT_EQ(check.Value(), c.toggles ? !before : before) << c.release.x() << "," << c.release.y();
        EXPECT_EQ(changed.count(), count + (c.toggles ? 1 : 0));
    }

    check.setEnabled(false);
    const bool before = check.Value();
    QTest::mouseClick(&check, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(check.Value(), before);
}

TEST_F(AmigaCheckTest, SpaceTogglesAndOtherKeysPassOn)
{
    QSignalSpy changed(&check, &AmigaCheck::ValueChanged);
    struct Case {
        int key;
        bool enabled;
        bool handled;
    };
    // Space comes twice to show that it switches both on and off. The last case shows that a
    // disabled control leaves even space unaccepted.
    const Case cases[] = {
        {Qt::Key_Space, true, true},
        {Qt::Key_Space, true, true},
        {Qt::Key_Return, true, false},
        {Qt::Key_A, true, false},
        {Qt::Key_Space, false, false},
    };
    for (const Case& c : cases) {
        check.setEnabled(c.enabled);
        const bool before = check.Value();
        const int count = changed.count();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier,
            c.key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        // A key event starts out accepted. With the flag cleared, it reads true afterwards only if
        // the control accepted the key itself.
        press.setAccepted(false);
        QCoreApplication::sendEvent(&check, &press);
        EXPECT_EQ(press.isAccepted(), c.handled) << c.key;
        EXPECT_EQ(check.Value(), c.handled ? !before : before) << c.key;
        EXPECT_EQ(changed.count(), count + (c.handled ? 1 : 0)) << c.key;
    }
    // The last case left the control disabled. This press goes through QTest's own key path rather
    // than straight to the control as above.
    check.setEnabled(true);
    check.setFocusPolicy(Qt::StrongFocus);
    const bool before = check.Value();
    QTest::keyClick(&check, Qt::Key_Space);
    EXPECT_EQ(check.Value(), !before);
}

// A caption too long for the control ends in "…" and shows whole as the tooltip, before the control's own;
// whole, the control's own tooltip alone.
TEST_F(AmigaCheckTest, ACutCaptionShowsWholeAsItsTooltip)
{
    check.SetCaption(QStringLiteral("Show the game I am playing"));
    check.setToolTip(QStringLiteral("Friends see it"));
    check.resize(400, 22);
    EXPECT_EQ(check.ShownCaption(), check.Caption());
    EXPECT_EQ(check.Tip(), QStringLiteral("Friends see it"));
    check.resize(110, 22);
    const QString shown = check.ShownCaption();
    // Asserted because the next check takes one character off the end, which is right only when
    // that character is the ellipsis. What remains must be the caption's own beginning.
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(check.Caption().startsWith(shown.chopped(1)));
    EXPECT_EQ(check.Tip(), QStringLiteral("Show the game I am playing\nFriends see it"));

    check.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&check));
    // The event is sent by hand at a point over the caption, so the test need not wait for the
    // pointer to rest there. It carries the global position too, which is why the window is shown
    // first.
    QHelpEvent help(QEvent::ToolTip, QPoint(30, 5), check.mapToGlobal(QPoint(30, 5)));
    QCoreApplication::sendEvent(&check, &help);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5'000));
    EXPECT_EQ(QToolTip::text(), check.Tip());
    // The tooltip belongs to the whole application, so it is hidden here rather than left standing
    // for the tests that follow.
    QToolTip::hideText();
}

} // namespace
