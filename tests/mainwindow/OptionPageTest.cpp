#include "appearance/AmigaCheck.h"
#include "core/Prefs.h"
#include "mainwindow/options/OptionPanel.h"

#include "PagesFixture.h"
#include "mainwindow/pages/PageWarmUp.h"

#include <QPushButton>
#include <QSlider>

namespace {

using OptionPage = PagesTest;

// The options stand on the Options page of the running window, and their undo is a button there. The
// window is large enough for three columns, so that the recent changes need no scrolling.
TEST_F(OptionPage, AnOptionChangedOnThePageIsUndoneThere)
{
    Start({}, QSize(1600, 1000));
    C().SetMode(Page::Options);
    ASSERT_TRUE(C().WarmUp().OptionsBuilt());
    OptionPanel& options = *C().OptionsPanel();
    auto* slider = qobject_cast<QSlider*>(options.Registry().ControlOf("volume"));
    auto* undo = qobject_cast<QPushButton*>(options.Control(OptionCtl::UndoB));
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(slider->isVisible());
    EXPECT_TRUE(undo->isVisible());
    EXPECT_EQ(Prefs::Read("volume", ""), "20");

    slider->setValue(60);
    EXPECT_EQ(Prefs::Read("volume", ""), "60");
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(slider->value(), 20);
    EXPECT_EQ(Prefs::Read("volume", ""), "20");
    EXPECT_TRUE(C().Shell().StatusText().startsWith("Undone: Volume: 20% -> 60%"));

    C().SetMode(Page::Play);
    EXPECT_FALSE(slider->isVisible());
}

} // namespace
