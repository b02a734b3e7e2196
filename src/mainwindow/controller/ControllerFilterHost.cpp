/*
 * Gives the filter panel its access to the catalogue, the page's list settings, the results and
 * the gamepad by forwarding to the controller. The one method with steps of its own is
 * ShowFirstLocalGame, which brings list, grid and game page to the first shown result.
 */
#include "mainwindow/controller/ControllerFilterHost.h"
#include "mainwindow/pages/PageSwitch.h"

#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"

#include <QScrollBar>

ControllerFilterHost::ControllerFilterHost(MainController& controller)
    : c(controller)
{
}

Catalog* ControllerFilterHost::ShownCatalog() const
{
    // A plain pointer without ownership, null while there is no catalogue; it should not be kept
    // beyond the call.
    return c.Cat().get();
}

ListSettings& ControllerFilterHost::PageList()
{
    return c.Pages().List();
}

void ControllerFilterHost::ResetListSettings()
{
    c.Pages().ResetListSettings();
}

void ControllerFilterHost::ListDirtyAll()
{
    c.ListDirtyAll();
}

void ControllerFilterHost::UpdateCounts()
{
    c.Results().UpdateCounts();
}

void ControllerFilterHost::ScanLocalGames(bool forgetThumbs)
{
    c.ScanLocalGames(forgetThumbs);
}

void ControllerFilterHost::SortByPlays()
{
    c.Results().SortByPlays();
}

void ControllerFilterHost::FetchStats()
{
    c.FetchStats();
}

void ControllerFilterHost::ShowFirstLocalGame()
{
    const GameArray& shown = c.Results().Shown();
    // Nothing is done if the results are empty or the current game already is a local one, so the
    // user's own choice stays.
    if (shown.isEmpty() || (c.CurrentGame() && !c.CurrentGame()->LocalPath.isEmpty()))
        return;
    if (c.Ui().GameList) {
        c.Ui().GameList->SetScrollPosition(0);
        // Selecting the row can already show the game through the list's selection signal.
        c.Ui().GameList->setCurrentItem(c.Ui().GameList->topLevelItem(0));
    }
    if (c.Ui().GridScroll)
        c.Ui().GridScroll->setValue(0);
    // Shows the game only if the selection has not done so, for example because OnGameSelected
    // returned early while the window was busy.
    if (shown.first() != c.CurrentGame())
        c.ShowGame(shown.first());
    if (c.Pages().ThumbView() && c.Ui().Grid)
        c.Ui().Grid->update();
}

void ControllerFilterHost::PadIntoPanel()
{
    // Zone 1 is the filter panel, the same number that PadInPanel compares with.
    c.Pad().PadFollowMouse(1, nullptr);
}

bool ControllerFilterHost::PadInPanel() const
{
    return c.Pad().Visible() && c.Pad().Zone() == 1;
}

void ControllerFilterHost::ListFill(
    QPainter& g, ListBox* list, const QRect& cell, int, int, const QColor& colour)
{
    // Row and column are not needed for the fill and are dropped.
    c.Look().ListFill(g, list, cell, colour);
}
