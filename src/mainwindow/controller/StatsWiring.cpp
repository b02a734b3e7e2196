#include "app/App.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/stats/PlayStatistics.h"

void MainController::FetchStats()
{
    LAST_STEP("MainController.FetchStats");
    plays->Fetch();
}

void MainController::StatsLoaded()
{
    LAST_STEP("MainController.StatsLoaded");
    Results().RefillAll();
    if (!cat)
        return;
    shell.Later(times.warmAfterStats, &WarmUp(), &PageWarmUp::WarmOtherTab);
    if (Mode() == Page::Play || Mode() == Page::Host)
        RefreshResults();
    gamePageView->ShowFacts();
}

// A start counted here changes the counts the lists are made from ("Never played", the hot lists, the
// plays column): the shown list is made again, as when the counts arrived.
void MainController::PlayCounted()
{
    LAST_STEP("MainController.PlayCounted");
    Results().RefillAll();
    if (cat && (Mode() == Page::Play || Mode() == Page::Host))
        RefreshResults();
    gamePageView->ShowFacts();
}

qint64 MainController::PlaysFor(const CatGame& game)
{
    LAST_STEP("MainController.PlaysFor");
    return plays->PlaysFor(game, Pages().List().HotMode);
}

QString MainController::PlaysHeader() const
{
    LAST_STEP("MainController.PlaysHeader");
    return PlayCounts::ColumnHeader(Pages().List().HotMode);
}

QString MainController::PlaysText(const CatGame& game) const
{
    LAST_STEP("MainController.PlaysText");
    return plays->FactsLine(game);
}
