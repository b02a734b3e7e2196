// A fixed-size window larger than its screen keeps every control within reach in its scroll area.

#include "app/ScreenFit.h"
#include "support/ProgramFolder.h"

#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

TEST(ScreenFit, AWindowLargerThanTheScreenScrollsEveryControl)
{
    const ProgramFolder folder; // a shown window reads the settings for its look
    QWidget window;
    const QSize screen = window.screen()->availableGeometry().size();
    const QSize needed = screen + QSize(400, 400);
    QList<QPushButton*> buttons;
    new QObject(&window); // windows hold children that are not controls too (timers, actions)
    for (int i = 0; i < 20; ++i) {
        buttons << new QPushButton(QStringLiteral("Button %1").arg(i), &window);
        buttons.last()->setGeometry(
            i * (needed.width() - 120) / 19, i * (needed.height() - 30) / 19, 120, 30);
    }
    window.setFixedSize(needed);
    ScreenFit::Keep(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_LE(window.width(), screen.width());
    EXPECT_LE(window.height(), screen.height());
    const auto* scroll = window.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    for (const QPushButton* button : std::as_const(buttons)) {
        EXPECT_EQ(button->parentWidget(), scroll->widget()) << button->text().toStdString();
        EXPECT_TRUE(scroll->widget()->rect().contains(button->geometry())) << button->text().toStdString();
    }
}
