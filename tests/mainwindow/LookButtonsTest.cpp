#include "PagesFixture.h"

#include "appearance/ThemeStyle.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/layoutedit/EditHandle.h"
#include "mainwindow/layoutedit/LayoutEditor.h"

#include <QAction>

namespace {

// The upkeep tick that fits the buttons runs every few milliseconds here instead of every 250.
class LookButtons : public PagesTest {
protected:
    void SetUp() override
    {
        savedTick = MainLook::scrollerMs;
        MainLook::scrollerMs = 5;
    }
    void TearDown() override { MainLook::scrollerMs = savedTick; }

    // Waits until the tick has left this caption on the button.
    static bool CaptionBecomes(QPushButton* button, const QString& caption)
    {
        return ShellFixture::WaitFor([&] { return button->text() == caption; }, 10'000);
    }

    // Drags the split bar between the game list and the right column to this window x.
    void DragRightColumnBar(int x) const
    {
        EditHandle* bar = C().LayoutEdit()->SplitBar(QStringLiteral("p:v1"));
        ASSERT_TRUE(bar->isVisible());
        const QPoint from = bar->geometry().center();
        QTest::mousePress(bar, Qt::LeftButton, {}, from - bar->pos());
        QTest::mouseMove(bar, QPoint(x, from.y()) - bar->pos());
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(x, from.y()) - bar->pos());
    }

    static bool Fits(const QPushButton* button, const QString& caption)
    {
        return button->width() >= QFontMetricsF(button->font()).horizontalAdvance(caption) + 16;
    }

    int savedTick = 0;
};

TEST_F(LookButtons, AButtonNarrowedByTheLayoutShowsItsFirstWordAndTheWholeCaptionWhenWideAgain)
{
    Start();
    MainController& c = C();
    QPushButton* twitch = c.Ui().TwitchButton;
    ASSERT_TRUE(twitch);
    const QString full = QStringLiteral("Sign in with Twitch");
    ASSERT_TRUE(Fits(twitch, full));
    EXPECT_TRUE(CaptionBecomes(twitch, full));

    // The right column as narrow as the layout lets it be.
    const int right = c.Layout()->Geo(QStringLiteral("p:x2")) + c.Layout()->Geo(QStringLiteral("p:w2"));
    DragRightColumnBar(right - 10);
    ASSERT_FALSE(Fits(twitch, full)) << twitch->width();
    EXPECT_TRUE(CaptionBecomes(twitch, QStringLiteral("Sign")));

    // Wider again: the whole caption comes back.
    DragRightColumnBar(right - 420);
    ASSERT_TRUE(Fits(twitch, full)) << twitch->width();
    EXPECT_TRUE(CaptionBecomes(twitch, full));
}

// Buttons with a mask are round: a pixel inside the corner of a round button shows the window behind it.
TEST_F(LookButtons, RoundAndSquareShapesFollowTheMenuItem)
{
    Start("round_buttons=1\n");
    MainController& c = C();
    QPushButton* start = c.Ui().ActionButton;
    ASSERT_TRUE(start && start->isVisible());
    const auto cornerIsWindow = [&c, start] {
        const QImage shot = c.Ui().Content->grab().toImage();
        return shot.pixelColor(start->x() + 1, start->y() + 1)
            == shot.pixelColor(start->x() - 2, start->y() + 1);
    };
    const auto visibleButtons = [&c] {
        QList<QPushButton*> buttons;
        for (QPushButton* button : c.Ui().Content->findChildren<QPushButton*>())
            if (button->isVisible())
                buttons.append(button);
        return buttons;
    };
    ASSERT_FALSE(Theme::Squared());
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !start->mask().isEmpty(); }, 5'000));
    EXPECT_TRUE(cornerIsWindow());
    EXPECT_TRUE(c.Look().RoundItem()->isChecked());

    c.Look().RoundItem()->trigger();
    EXPECT_TRUE(Theme::Squared());
    EXPECT_EQ(Prefs::Read(QStringLiteral("round_buttons"), QString()), QStringLiteral("0"));
    EXPECT_FALSE(c.Look().RoundItem()->isChecked());
    for (QPushButton* button : visibleButtons())
        EXPECT_TRUE(button->mask().isEmpty()) << button->text().toStdString();
    EXPECT_FALSE(cornerIsWindow());

    c.Look().RoundItem()->trigger();
    EXPECT_FALSE(Theme::Squared());
    EXPECT_EQ(Prefs::Read(QStringLiteral("round_buttons"), QString()), QStringLiteral("1"));
    for (QPushButton* button : visibleButtons())
        EXPECT_FALSE(button->mask().isEmpty()) << button->text().toStdString();
    EXPECT_TRUE(cornerIsWindow());

    // A button the layout resizes later keeps the shape chosen.
    c.Look().RoundItem()->trigger();
    const QSize size = start->size();
    start->resize(size.width() - 30, size.height());
    EXPECT_TRUE(start->mask().isEmpty());
    c.Look().RoundItem()->trigger();
    start->resize(size);
    EXPECT_FALSE(start->mask().isEmpty());
    EXPECT_EQ(start->mask().boundingRect().size(), size);
}

} // namespace
