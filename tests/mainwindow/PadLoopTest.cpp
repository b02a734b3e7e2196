// The pad's poll goes on after a failure inside one run, and the pad's acting mark is put back.

#include "input/GamePad.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/controllers/PadNavigator.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/WindowShell.h"
#include "support/ProgramFolder.h"

#include <QComboBox>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include "PadFakeHost.h"
#include "PadNavFakeHost.h"

namespace pad_loop_test {

// A pad holding A down, counting its readings.
class HeldA : public GamePad::Source {
public:
    int reads = 0;
    GamePad::Reading Read() override
    {
        ++reads;
        GamePad::Reading reading;
        reading.controllers.append({quint32(1) << 0, 0, 0, 0, 0});
        return reading;
    }
};

// The hint written when the highlight first shows fails.
class FailingHost : public PadNavFakeHost {
public:
    bool actingSeen = false;
    void Status(const QString&) override
    {
        actingSeen = acting;
        throw std::runtime_error("status line gone");
    }
};

TEST(PadLoop, AFailureInOneRunNeitherEndsThePollNorLeavesThePadActing)
{
    ProgramFolder folder;
    QMainWindow main;
    PageControls ui;
    ui.Content = new QWidget(&main);
    WindowShell shell;
    shell.SetWin(&main);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    PadFakeHost host;
    FailingHost nav;
    HeldA source;
    PadInput pad(ui, shell, host);
    pad.Navigate(nav, source);

    pad.PadTick();
    EXPECT_TRUE(nav.actingSeen);
    EXPECT_FALSE(nav.acting);
    EXPECT_FALSE(pad.Navigator()->Acting());
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.reads >= 3; }, 5'000)) << source.reads;
}

} // namespace pad_loop_test
