/*
 * Tests the modal window that offers choices or asks for a text. Ask and AskText return only when
 * the window closes, so a test first queues its action with WhenShown and then asks; the action
 * runs inside the window's own event loop. There it measures the layout or sends keys and clicks,
 * and it has to end the window or the call would not return. What it saw is kept in local
 * variables and compared afterwards.
 */
#include "app/ChoiceWindow.h"
#include "support/ProgramFolder.h"
#include "support/TextFitCheck.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Runs the action on the choice window once it shows modally.
void WhenShown(std::function<void(ChoiceWindow&)> action)
{
    // A zero timer fires only once events are processed, which here happens inside Ask or AskText,
    // when the window is the active modal one. The action is captured by copy because WhenShown
    // has returned by then.
    QTimer::singleShot(0, [action] {
        auto* window = qobject_cast<ChoiceWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        action(*window);
    });
}

// The tests take the position in this list as the number of the choice, so the buttons have to be
// created in the order of the choices.
QList<QPushButton*> ButtonsOf(ChoiceWindow& window)
{
    return window.findChildren<QPushButton*>();
}

// The window takes the theme from the settings: they are this test's own.
class ChoiceWindowTest : public testing::Test {
protected:
    ProgramFolder folder;
};

TEST_F(ChoiceWindowTest, ButtonsStandInAColumnUnderTheTexts)
{
    struct Case {
        const char* detail;
        QList<int> tops;
        int height;
    } const cases[] = {{"", {64, 98, 132}, 178}, {"Some detail", {104, 138, 172}, 218}};
    // The buttons stand 34 apart and the window ends 46 below the top of the last one: 132 + 46 =
    // 178. A short detail text moves everything down by 40, so 64 becomes 104 and 178 becomes 218.
    for (const Case& c : cases) {
        QList<int> tops;
        int height = 0;
        WhenShown([&](ChoiceWindow& window) {
            for (QPushButton* button : ButtonsOf(window)) {
                tops << button->y();
                EXPECT_EQ(button->width(), ChoiceWindow::Width - 40);
            }
            height = window.height();
            // The click also closes the window; choices count from 0, so the second button makes
            // Ask return 1.
            QTest::mouseClick(ButtonsOf(window)[1], Qt::LeftButton);
        });
        ChoiceWindow window;
        EXPECT_EQ(window.Ask(nullptr, "Title", "Heading", c.detail, {"One", "Two", "Three"}, 0), 1);
        EXPECT_EQ(tops, c.tops);
        EXPECT_EQ(height, c.height);
    }
}

TEST_F(ChoiceWindowTest, LongTextsShowWholeWithTheButtonsUnderThem)
{
    const QString heading = QStringLiteral(
        "A heading long enough to need three lines of the window's width, which is more than the two "
        "lines that a short heading is given; it goes on a while longer to be sure of that.");
    const QString detail = QStringLiteral(
        "An explanation of four lines or so: everyone has to load the same state in the same slot, and "
        "a backup goes to the Backups folder next to your saved states, named with its date, so that "
        "nothing of yours is lost when it is replaced by the one the host chose for this game.");
    QStringList cut;
    int textsBottom = 0;
    QList<QRect> buttons;
    int height = 0;
    WhenShown([&](ChoiceWindow& window) {
        // Collects the texts that do not fit their labels; the list must stay empty.
        cut = TextFit::CutOff(&window);
        for (const QLabel* label : window.findChildren<QLabel*>())
            textsBottom = std::max(textsBottom, label->geometry().bottom());
        for (const QPushButton* button : ButtonsOf(window))
            buttons << button->geometry();
        height = window.height();
        window.close();
    });
    ChoiceWindow window;
    EXPECT_EQ(window.Ask(nullptr, "Title", heading, detail, {"One", "Two"}, 0), -1);
    EXPECT_EQ(cut, QStringList());
    ASSERT_EQ(buttons.size(), 2);
    // 104 is where the first button stands under a short detail text. Longer texts must push it
    // further down, below the lowest label.
    EXPECT_GT(buttons[0].top(), std::max(textsBottom, 104));
    EXPECT_EQ(buttons[1].top() - buttons[0].top(), 34);
    EXPECT_LT(buttons[1].bottom(), height);
}

TEST_F(ChoiceWindowTest, TextsShowMarkupAsTyped)
{
    QStringList shown;
    WhenShown([&](ChoiceWindow& window) {
        // Only labels set to plain text are collected. A QLabel left to detect the format would
        // draw the tags as markup, and its text would be missing from the list.
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->textFormat() == Qt::PlainText)
                shown << label->text();
        }
        QTest::keyClick(&window, Qt::Key_Return);
    });
    ChoiceWindow window;
    window.Ask(nullptr, "T", "<b>Join</b> <img src=x.png>?", "<i>from the server</i>", {"A"}, 0);
    EXPECT_EQ(shown, (QStringList{"<b>Join</b> <img src=x.png>?", "<i>from the server</i>"}));
}

TEST_F(ChoiceWindowTest, ReturnPressesTheDefaultChoice)
{
    WhenShown([](ChoiceWindow& window) { QTest::keyClick(&window, Qt::Key_Return); });
    ChoiceWindow window;
    EXPECT_EQ(window.Ask(nullptr, "T", "H", "", {"A", "B", "C"}, 2), 2);
}

TEST_F(ChoiceWindowTest, DisabledDefaultIsNoDefaultAndOnlyClosingEndsIt)
{
    // Both start with the value the test does not expect, so it fails if the action never ran.
    bool defaultSeen = true;
    bool enabled = true;
    WhenShown([&](ChoiceWindow& window) {
        defaultSeen = false;
        for (QPushButton* button : ButtonsOf(window))
            defaultSeen = defaultSeen || button->isDefault();
        enabled = ButtonsOf(window)[1]->isEnabled();
        // With no default button, Return must press nothing, and Escape must not close the window
        // either. Only close() ends it, and Ask then gives -1.
        QTest::keyClick(&window, Qt::Key_Return);
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_TRUE(window.isVisible());
        window.close();
    });
    ChoiceWindow window;
    window.Disabled = {1};
    EXPECT_EQ(window.Ask(nullptr, "T", "H", "D", {"A", "B"}, 1), -1);
    EXPECT_FALSE(defaultSeen);
    EXPECT_FALSE(enabled);
}

TEST_F(ChoiceWindowTest, AskTextGivesTheTypedText)
{
    int fieldTop = 0;
    WhenShown([&](ChoiceWindow& window) {
        auto* field = window.findChild<QLineEdit*>();
        fieldTop = field->y();
        // Typing replaces the selected "initial". Of the 14 characters typed, the limit of 8 lets
        // "Amiga fa" through.
        field->selectAll();
        QTest::keyClicks(field, "Amiga fan 1985");
        QTest::keyClick(field, Qt::Key_Return);
    });
    ChoiceWindow window;
    QString text = "unchanged";
    EXPECT_TRUE(window.AskText(nullptr, "T", "Your name", "", "initial", 8, text));
    EXPECT_EQ(text, "Amiga fa");
    // Without a detail text the field takes the place of the first button, with the same 46 from
    // its top to the window's end.
    EXPECT_EQ(fieldTop, 64);
    EXPECT_EQ(window.height(), 64 + 46);
}

TEST_F(ChoiceWindowTest, AskTextClosedLeavesTheTextAlone)
{
    WhenShown([](ChoiceWindow& window) {
        // Something is typed before closing, so the unchanged text shows that the entry was
        // dropped and not merely left empty.
        QTest::keyClicks(window.findChild<QLineEdit*>(), "typed");
        window.close();
    });
    ChoiceWindow window;
    QString text = "unchanged";
    EXPECT_FALSE(window.AskText(nullptr, "T", "H", "D", "", 0, text));
    EXPECT_EQ(text, "unchanged");
}

} // namespace
