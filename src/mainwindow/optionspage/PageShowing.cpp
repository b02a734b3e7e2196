// The Options page's controls following the page shown.

#include "app/App.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/optionspage/OptionsPageHost.h"
#include "mainwindow/shell/WindowShell.h"

#include <QScrollBar>
#include <QWidget>

// Shows or hides the option controls with the page, and can hide everything at once. Either way
// the custom controls end up hidden, so after a page change they must be shown again separately.
void OptionsPage::FollowPage(bool optionsShown)
{
    LAST_STEP("OptionsPage.FollowPage");
    for (QWidget* control : host.OptionControls())
        WindowShell::SetShown(control, optionsShown);
    for (QWidget* control : std::as_const(customControls))
        WindowShell::SetShown(control, false);
    customShown = false;
    // Only hides the bar; coming back to the Options page does not show it here.
    if (scroll && !optionsShown)
        host.SetBar(scroll, false);
    if (dropMark)
        dropMark->hide();
}

void OptionsPage::HideAll()
{
    LAST_STEP("OptionsPage.HideAll");
    for (QWidget* control : std::as_const(customControls))
        WindowShell::SetShown(control, false);
    for (QWidget* control : host.OptionControls())
        WindowShell::SetShown(control, false);
}
