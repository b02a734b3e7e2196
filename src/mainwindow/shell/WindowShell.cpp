// The shared services of the main window. Its operations record the last-step names they had on the
// controller, so that crash logs read as before.

#include "mainwindow/shell/WindowShell.h"

#include "app/App.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <algorithm>
#include <utility>

WindowShell::WindowShell() = default;

QMainWindow* WindowShell::Win() const
{
    return win;
}

void WindowShell::SetWin(QMainWindow* window)
{
    win = window;
}

Page WindowShell::CurrentPage() const
{
    return page;
}

// The page is stored before the signal goes out, so receivers that ask for CurrentPage get the new
// one.
void WindowShell::SetCurrentPage(Page shown)
{
    if (shown == page)
        return;
    page = shown;
    emit pageChanged(page);
}

void WindowShell::SetStatusLabel(QLabel* label)
{
    statusLabel = label;
}

QLabel* WindowShell::StatusLabel() const
{
    return statusLabel;
}

void WindowShell::ShowStatus(const QString& text)
{
    LAST_STEP("MainController.ShowStatus");
    if (statusLabel)
        statusLabel->setText(text);
    // Every new text starts as the whole program's. The other Show functions therefore set their
    // marks after calling this one; set earlier, they would be wiped here.
    statusPage.reset();
    statusOfCover = false;
    statusOfGame = false;
}

void WindowShell::ShowStatusOn(Page shownOn, const QString& text)
{
    // A status for a page not shown is dropped, not kept for later.
    if (page != shownOn)
        return;
    ShowStatus(text);
    statusPage = shownOn;
}

void WindowShell::ShowStatusHere(const QString& text)
{
    ShowStatusOn(page, text);
}

void WindowShell::SetListCovered(bool covered)
{
    listCovered = covered;
    // The mark is still set only if nothing was written since the cover's status, so a newer text
    // survives the uncovering.
    if (!covered && statusOfCover)
        ShowStatus(QString());
}

void WindowShell::ShowCoverStatus(const QString& text)
{
    if (!listCovered) {
        ShowStatus(text);
        return;
    }
    ShowStatusHere(text);
    statusOfCover = true;
}

void WindowShell::ShowGameStatus(const QString& text)
{
    ShowStatusHere(text);
    statusOfGame = true;
}

void WindowShell::OtherGameShown()
{
    if (statusOfGame)
        ShowStatus(QString());
}

void WindowShell::DropOtherPageStatus()
{
    if (statusPage && *statusPage != page)
        ShowStatus(QString());
}

QString WindowShell::StatusText() const
{
    LAST_STEP("MainController.StatusText");
    return statusLabel ? statusLabel->text() : QString();
}

void WindowShell::Alert()
{
    ++alerts;
    if (win)
        QApplication::alert(win);
}

// Freezes are counted, so calls must pair up: on, on, off, off gives 1, 2, 1, 0, with updates
// stopped at the first and resumed at the last.
void WindowShell::FreezeDrawing(bool on)
{
    LAST_STEP("MainController.FreezeDrawing");
    if (on) {
        if (++freezeCount != 1)
            return;
        // Decided once, at the outermost freeze: a window that is first shown during the pass
        // stays unfrozen, and the release then leaves it alone.
        frozen = win && win->isVisible();
        if (frozen)
            win->setUpdatesEnabled(false);
        return;
    }
    // The floor of zero keeps an unmatched release from making the next freeze look like a nested
    // one.
    freezeCount = std::max(0, freezeCount - 1);
    if (freezeCount != 0 || !frozen)
        return;
    // Cleared before the window is checked, so a window destroyed while frozen does not leave the
    // mark set.
    frozen = false;
    if (!win)
        return;
    win->setUpdatesEnabled(true);
    win->repaint();
}

int WindowShell::FreezeCount() const
{
    return freezeCount;
}

bool WindowShell::Frozen() const
{
    return frozen;
}

bool WindowShell::Busy() const
{
    return busy;
}

// Each scope remembers the mark it found, so an inner scope restores true and only the outermost
// restores false.
WindowShell::BusyScope::BusyScope(WindowShell& shell)
    : shell(shell)
    , was(std::exchange(shell.busy, true))
{
}

WindowShell::BusyScope::~BusyScope()
{
    End();
}

void WindowShell::BusyScope::End()
{
    // After an early End the destructor must do nothing, or it could overwrite a mark set by a
    // later scope.
    if (ended)
        return;
    ended = true;
    shell.busy = was;
}

void WindowShell::SetShown(QWidget* control, bool shown)
{
    // isHidden tells the control's own state, whereas isVisible is also false when merely a parent
    // is hidden, which would cause needless calls.
    if (control && control->isHidden() == shown)
        control->setVisible(shown);
}

void WindowShell::SetControl(Ctl name, QWidget* control)
{
    controls[static_cast<size_t>(name)] = control;
}

QWidget* WindowShell::Control(Ctl name) const
{
    return controls[static_cast<size_t>(name)];
}
