// The window shell alone: the page announcement, the busy guard, the control names and the status line.

#include "mainwindow/shell/WindowShell.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

TEST(WindowShell, APageChangeIsAnnouncedOnceAndTheSamePageNotAtAll)
{
    WindowShell shell;
    QSignalSpy changes(&shell, &WindowShell::pageChanged);
    shell.SetCurrentPage(Page::Host);
    shell.SetCurrentPage(Page::Host);
    shell.SetCurrentPage(Page::Friends);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(0).at(0).value<Page>(), Page::Host);
    EXPECT_EQ(changes.at(1).at(0).value<Page>(), Page::Friends);
    EXPECT_EQ(shell.CurrentPage(), Page::Friends);
}

TEST(WindowShell, BusyGuardsLeaveTheMarkAsTheyFoundIt)
{
    WindowShell shell;
    {
        const WindowShell::BusyScope outer(shell);
        {
            const WindowShell::BusyScope inner(shell);
            EXPECT_TRUE(shell.Busy());
        }
        EXPECT_TRUE(shell.Busy());
    }
    EXPECT_FALSE(shell.Busy());

    // Ended early, a guard restores once: its end of scope leaves a later guard's mark alone.
    std::optional<WindowShell::BusyScope> first(std::in_place, shell);
    first->End();
    EXPECT_FALSE(shell.Busy());
    const WindowShell::BusyScope second(shell);
    first.reset();
    EXPECT_TRUE(shell.Busy());
}

TEST(WindowShell, NamedControlsAreForgottenWhenTheyGo)
{
    WindowShell shell;
    EXPECT_EQ(shell.Control(Ctl::SearchBox), nullptr);
    auto* box = new QWidget;
    shell.SetControl(Ctl::SearchBox, box);
    EXPECT_EQ(shell.Control(Ctl::SearchBox), box);
    EXPECT_EQ(shell.Control(Ctl::GameList), nullptr);
    delete box;
    EXPECT_EQ(shell.Control(Ctl::SearchBox), nullptr);
}

TEST(WindowShell, TheStatusLineShowsInItsLabelOnceThereIsOne)
{
    WindowShell shell;
    shell.ShowStatus(QStringLiteral("before the label"));
    EXPECT_TRUE(shell.StatusText().isEmpty());
    QLabel label;
    shell.SetStatusLabel(&label);
    shell.ShowStatus(QStringLiteral("Ready"));
    EXPECT_EQ(label.text(), QStringLiteral("Ready"));
    EXPECT_EQ(shell.StatusText(), QStringLiteral("Ready"));
}
