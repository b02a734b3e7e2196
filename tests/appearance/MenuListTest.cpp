#include "appearance/MenuList.h"

#include "support/TestFont.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// The opened list holds its widest item whole, and again after the font grows (a new text size), without
// being asked.
TEST(MenuList, TheListHoldsTheWidestItemAlsoAfterTheFontGrows)
{
    QComboBox menu;
    menu.setFont(PinnedTestFont(9));
    menu.addItems({QStringLiteral("Joystick"), QStringLiteral("-- Controller + keyboard keys --")});
    menu.resize(80, 24);
    MenuList::FitToItems(&menu);
    const auto widest = [&] {
        return QFontMetrics(menu.view()->font(), menu.view())
            .horizontalAdvance(QStringLiteral("-- Controller + keyboard keys --"));
    };
    const int at9 = menu.view()->minimumWidth();
    EXPECT_GT(at9, widest());
    menu.setFont(PinnedTestFont(14));
    ASSERT_GT(widest(), at9);
    EXPECT_GT(menu.view()->minimumWidth(), widest());
}

} // namespace
