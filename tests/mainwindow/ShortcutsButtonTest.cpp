// The Options page's "Keyboard shortcuts..." button opens the shortcut window over the main window.

#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/WindowShell.h"
#include "support/ProgramFolder.h"
#include "windows/keys/ShortcutWindow.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "PadFakeHost.h"

namespace shortcuts_button_test {

// Calls the button's handler and checks that the shortcut window's parent is the main window, not
// the content widget inside it. The modal window runs its own event loop, so a zero timer set
// beforehand fires there, notes the parent and rejects the window; without that the handler would
// not return.
TEST(ShortcutsButton, OpensTheShortcutWindowOverTheMainWindow)
{
    ProgramFolder folder;
    QWidget main;
    auto* content = new QWidget(&main);
    PageControls ui;
    ui.Content = content;
    WindowShell shell;
    PadFakeHost host;
    PadInput pad(ui, shell, host);
    QWidget* over = nullptr;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<ShortcutWindow*>(QApplication::activeModalWidget());
        ASSERT_TRUE(shown);
        over = shown->parentWidget();
        shown->reject();
    });
    pad.OnShortcutsPressed();
    EXPECT_EQ(over, &main);
}

} // namespace shortcuts_button_test
