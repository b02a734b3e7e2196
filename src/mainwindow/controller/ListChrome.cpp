// Whether the shown result list needs a refill, and the lists' scroll bars and headers
// set again once the splash has gone.

#include "app/App.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"

bool MainController::ListDirty() const
{
    LAST_STEP("MainController.ListDirty");
    return Results().ListDirty();
}

void MainController::RefreshListChrome()
{
    LAST_STEP("MainController.RefreshListChrome");
    const bool always = MainLook::ScrollShowMode() == QLatin1String("always");
    // The pointers are taken at the moment of the call, and a list that is not there is skipped,
    // so this may run before some of the pages have been built.
    for (ListBox* list : {Ui().GameList.data(), Ui().FilterList.data(), Ui().SessionList.data()}) {
        if (!list)
            continue;
        // Going off and then on leaves the bar visible whatever its state was before; the next
        // test then decides whether it stays.
        list->SetScrollBarVisible(false);
        list->SetScrollBarVisible(true);
        // Outside the "always" mode only the list that HoverBar() returns keeps its bar: if that
        // is GameList, the bars of FilterList and SessionList end hidden.
        if (!always && list != Look().HoverBar())
            list->SetScrollBarVisible(false);
    }
    for (ListBox* list : {Ui().GameList.data(), Ui().SessionList.data()}) {
        if (!list)
            continue;
        list->SetHasHeading(false);
        list->SetHasHeading(true);
    }
    // The captions are written after the heading has been switched off and on, so they do not
    // depend on the switch keeping them.
    if (Ui().GameList) {
        const QStringList headers = GameHeaders();
        for (int column = 0; column < headers.size(); ++column)
            Ui().GameList->SetHeading(column, headers[column]);
    }
    if (Ui().SessionList) {
        // The position in this list is the column number, so "Who joined" goes to column 3; a
        // change of the columns' order must be made here too.
        const QStringList headers{QStringLiteral("Game"), QStringLiteral("Server"), QStringLiteral("Players"),
            QStringLiteral("Who joined"), QStringLiteral("Started")};
        for (int column = 0; column < headers.size(); ++column)
            Ui().SessionList->SetHeading(column, headers[column]);
    }
}
