// The game context menu of the result lists and the card grid, and the actions only it offers.

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/FavouriteGames.h"
#include "mainwindow/results/GameActions.h"
#include "mainwindow/results/GameMenuRows.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultRows.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTextEdit>

#include <nlohmann/json.hpp>

namespace {

// The lobby's start countdown in seconds; -1 while none runs.
double CountdownOf(const nlohmann::json* state)
{
    if (!state || !state->is_object())
        return -1;
    const auto countdown = state->find("countdown");
    return countdown != state->end() && countdown->is_number() ? countdown->get<double>() : -1;
}

// The web address of the outside game database; a setting so that it can be pointed elsewhere.
QString TitleSearchBase()
{
    return Prefs::Read(QStringLiteral("lemon_base"), QStringLiteral("https://www.lemonamiga.com"));
}

} // namespace

bool MainController::OnListMenu(ListBox* list, QMenu& base, int x, int y)
{
    LAST_STEP("MainController.OnListMenu");
    QTreeWidgetItem* item = list ? list->itemAt(x, y) : nullptr;
    CatGamePtr game;
    if (item) {
        const int row = list->indexOfTopLevelItem(item);
        if (!list->RowSelected(row))
            ResultRows::Select(list, row);
        game = ResultRows::GameAt(list, row);
    }
    GameMenu(base, game);
    return !base.isEmpty();
}

bool MainController::OnListMenuPicked(ListBox*, QAction* item)
{
    LAST_STEP("MainController.OnListMenuPicked");
    if (!item)
        return false;
    GameMenuPicked(item->data().toString());
    return true;
}

void MainController::GameMenu(QMenu& menu, const CatGamePtr& game)
{
    LAST_STEP("MainController.GameMenu");
    GameMenuRows::Facts facts;
    facts.hasGame = bool(game);
    facts.showAll = List.SimilarTo || (SearchBox && !SearchBox->text().isEmpty());
    facts.favourite = game && favourites->IsFav(game.data());
    facts.shownCount = results->Shown().size();
    facts.mode = Mode();
    facts.hasDiskChanges = [this, game] { return !DiskChangeFiles(game).isEmpty(); };
    facts.signedIn = [this] { return TwitchSignedIn(); };
    for (const GameMenuRows::Row& row : GameMenuRows::Items(GameMenuRows::Collect(facts))) {
        if (row.tag.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        menu.addAction(row.label)->setData(row.tag);
    }
}

void MainController::GameMenuPicked(const QString& tag)
{
    LAST_STEP("MainController.GameMenuPicked");
    const QString action = tag.toLower();
    if (action == QLatin1String("random"))
        PickRandomGame();
    else if (action == QLatin1String("suggest"))
        SuggestChanges(CurrentGame);
    else if (action == QLatin1String("chatask"))
        AskInChat(CurrentGame);
    else if (action == QLatin1String("similar"))
        FindSimilar(CurrentGame);
    else if (action == QLatin1String("lemon"))
        FindOnLemon(CurrentGame);
    else if (action == QLatin1String("withothers"))
        PlayWithOthers(CurrentGame);
    else if (action == QLatin1String("report"))
        ReportProblem(true);
    else if (action == QLatin1String("gamesettings"))
        EditGameSettings();
    else if (action == QLatin1String("deletesdf"))
        DeleteDiskChanges(CurrentGame);
    else if (action == QLatin1String("fav"))
        OnFavPressed();
    else if (action == QLatin1String("all"))
        OnClearPressed();
}

void MainController::OnSimilarPressed()
{
    LAST_STEP("MainController.OnSimilarPressed");
    FindSimilar(CurrentGame);
}

void MainController::FindSimilar(const CatGamePtr& game)
{
    LAST_STEP("MainController.FindSimilar");
    if (!game || !Cat)
        return;
    if (!game->LocalPath.isEmpty()) {
        ShowStatus(QStringLiteral("Your own configurations have no genre or tags to find similar games by."));
        return;
    }
    if (List.LocalOnly) {
        List.LocalOnly = false;
        filters->SelectPresetTag(QStringLiteral("all"));
    }
    List.SimilarTo = game;
    RefreshResults();
    if (ThumbView && Grid)
        Grid->update();
}

void MainController::PickRandomGame()
{
    LAST_STEP("MainController.PickRandomGame");
    const GameArray& shown = results->Shown();
    const qsizetype index = GameActions::RandomPick(
        shown, CurrentGame.data(), [](int count) { return int(QRandomGenerator::global()->bounded(count)); });
    if (index < 0)
        return;
    const CatGamePtr picked = shown[index];
    results->SelectShown(index);
    if (ThumbView) {
        if (Grid && GridScroll) {
            int columns = 1, cardWidth = 0, cardHeight = 0, imageHeight = 0;
            GridMetrics(Grid->width(), columns, cardWidth, cardHeight, imageHeight);
            GridScroll->setValue(GameActions::GridScrollFor(
                index, columns, cardHeight, Grid->height(), GridScroll->maximum()));
            Grid->update();
        }
    } else if (GameList) {
        const int row = ResultRows::RowOf(GameList, picked.data());
        if (row >= 0)
            GameList->SetScrollPosition(GameActions::ListTopFor(row));
    }
    ShowStatus(QStringLiteral("Random pick: ") + ShowName(picked->Name));
}

void MainController::FindOnLemon(const CatGamePtr& game)
{
    LAST_STEP("MainController.FindOnLemon");
    if (!game)
        return;
    QDesktopServices::openUrl(GameActions::TitleSearchAddress(TitleSearchBase(), *game));
}

void MainController::AskInChat(const CatGamePtr& game)
{
    LAST_STEP("MainController.AskInChat");
    if (!game)
        return;
    const QString question
        = GameActions::ChatQuestion(ShowName(game->Name), Cat ? Cat->ShortFacts(*game) : QString());
    SetMode(Page::Friends);
    if (!FriendsBuilt || !FrChatBox)
        return;
    FrChatBox->setPlainText(question);
    if (FrChatHint)
        FrChatHint->hide();
    FrChatBox->setFocus();
    QTextCursor caret = FrChatBox->textCursor();
    caret.movePosition(QTextCursor::End);
    FrChatBox->setTextCursor(caret);
    ShowStatus(QStringLiteral("Change the message if you like, then press Return to send it to everyone."));
}

void MainController::PlayWithOthers(const CatGamePtr& game)
{
    LAST_STEP("MainController.PlayWithOthers");
    if (!game)
        return;
    if (InLobby && !LobbyIsHost) {
        App::TellUser(QStringLiteral("You are in someone else's lobby. Leave it first to host this game."));
        return;
    }
    if (InLobby) {
        if (CountdownOf(LobbyState.get()) >= 0) {
            App::TellUser(QStringLiteral("The countdown is running: cancel it first to change the game."));
            return;
        }
        SetMode(LobbyTab);
        CurrentGame = game;
        LobbyUseGame();
        return;
    }
    SetMode(Page::Host);
    const qsizetype index = results->Shown().indexOf(game);
    if (index >= 0) {
        results->SelectShown(index);
    } else {
        CurrentGame = game;
        ShowGame(game);
    }
    if (Prefs::IsOn(QStringLiteral("use_lobby"), true) && !EmuBusy)
        HostSession();
}
