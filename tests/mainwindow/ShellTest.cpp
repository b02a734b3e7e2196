// The window shell alone: the page announcement, the busy guard, the control names and the status line.

#include "mainwindow/shell/WindowShell.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

// Drives a window shell on its own and checks the state it keeps: the current page, the busy mark,
// the named controls and the status line. The status tests share one path: they give the shell a
// label, show a text through one of its status calls, then change the page, the covered list or
// the game shown and look whether the text is still there. What decides is the call the text came
// through. After a page change the tests call DropOtherPageStatus before they look.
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
        // The outer guard finds the mark clear, the inner one finds it set. Each puts back what it
        // found, so the inner guard's end leaves the mark set; a guard that simply cleared it
        // would fail the check between the two ends.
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
    // The optional lets this guard be ended early and destroyed later, at a moment the test picks.
    first->End();
    EXPECT_FALSE(shell.Busy());
    const WindowShell::BusyScope second(shell);
    // The destructor runs here while the second guard holds the mark. Restoring again would write
    // back the clear state the first guard once found and take the mark from the second.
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
    // The box has no parent, so the test deletes it itself. Nothing tells the shell, which must
    // notice the deletion or hand out a dangling pointer afterwards.
    delete box;
    EXPECT_EQ(shell.Control(Ctl::SearchBox), nullptr);
}

TEST(WindowShell, TheStatusLineShowsInItsLabelOnceThereIsOne)
{
    WindowShell shell;
    // Without a label the text is not kept for later either: StatusText stays empty.
    shell.ShowStatus(QStringLiteral("before the label"));
    EXPECT_TRUE(shell.StatusText().isEmpty());
    QLabel label;
    shell.SetStatusLabel(&label);
    shell.ShowStatus(QStringLiteral("Ready"));
    EXPECT_EQ(label.text(), QStringLiteral("Ready"));
    EXPECT_EQ(shell.StatusText(), QStringLiteral("Ready"));
}

TEST(WindowShell, AStatusOfACoveringScreenGoesWithTheScreenAndStaysOnItsPage)
{
    WindowShell shell;
    QLabel label;
    shell.SetStatusLabel(&label);
    // With nothing covering the list it is a status of the whole program.
    shell.ShowCoverStatus(QStringLiteral("Joining the lobby of Ann..."));
    shell.SetListCovered(true);
    shell.SetListCovered(false);
    EXPECT_EQ(shell.StatusText(), QStringLiteral("Joining the lobby of Ann..."));

    shell.SetListCovered(true);
    shell.ShowCoverStatus(QStringLiteral("2 of 2 Ready"));
    shell.SetListCovered(false);
    EXPECT_EQ(shell.StatusText(), QString());

    // A later status of the program stays when the screen goes.
    shell.SetListCovered(true);
    shell.ShowCoverStatus(QStringLiteral("2 of 2 Ready"));
    shell.ShowStatus(QStringLiteral("Starting Agony in FS-UAE..."));
    shell.SetListCovered(false);
    EXPECT_EQ(shell.StatusText(), QStringLiteral("Starting Agony in FS-UAE..."));

    // The list stays covered to the end here, so it is the page change with the drop after it that
    // removes the text, not the uncovering.
    shell.SetCurrentPage(Page::Host);
    shell.SetListCovered(true);
    shell.ShowCoverStatus(QStringLiteral("1 of 2 Ready"));
    shell.SetCurrentPage(Page::Friends);
    shell.DropOtherPageStatus();
    EXPECT_EQ(shell.StatusText(), QString());
}

TEST(WindowShell, AnAnswerStaysWithThePageItWasGivenOn)
{
    WindowShell shell;
    QLabel label;
    shell.SetStatusLabel(&label);
    shell.SetCurrentPage(Page::Options);
    shell.ShowStatusHere(QStringLiteral("Saved and chosen: Pad"));
    // On the page where the text was shown the drop changes nothing.
    shell.DropOtherPageStatus();
    EXPECT_EQ(shell.StatusText(), QStringLiteral("Saved and chosen: Pad"));
    shell.SetCurrentPage(Page::Play);
    shell.DropOtherPageStatus();
    EXPECT_EQ(shell.StatusText(), QString());
}

TEST(WindowShell, AStatusAboutTheGameShownGoesWithAnotherGameOrPage)
{
    WindowShell shell;
    QLabel label;
    shell.SetStatusLabel(&label);
    shell.SetCurrentPage(Page::Play);
    const QString said = QStringLiteral("Your own settings for this game are used the next time it starts.");
    shell.ShowGameStatus(said);
    shell.DropOtherPageStatus();
    EXPECT_EQ(shell.StatusText(), said);
    // A text about the game has two ways out, another game here and another page below, so it is
    // shown afresh for each.
    shell.OtherGameShown();
    EXPECT_EQ(shell.StatusText(), QString());

    shell.ShowGameStatus(said);
    shell.SetCurrentPage(Page::Host);
    shell.DropOtherPageStatus();
    EXPECT_EQ(shell.StatusText(), QString());

    // A later status of another kind stays when another game is shown.
    shell.ShowGameStatus(said);
    shell.ShowStatusHere(QStringLiteral("Saved and chosen: Pad"));
    shell.OtherGameShown();
    EXPECT_EQ(shell.StatusText(), QStringLiteral("Saved and chosen: Pad"));
}
