// The game context menu of the result lists and the card grid, and the actions only it offers.

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "core/Prefs.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/FavouriteGames.h"
#include "mainwindow/results/GameActions.h"
#include "mainwindow/results/GameMenuRows.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultRows.h"
#include "mainwindow/results/ResultsHost.h"

#include <QAction>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QRandomGenerator>
#include <QScrollBar>

#include <nlohmann/json.hpp>

namespace {

// The lobby's start countdown in seconds; -1 while none runs.
double CountdownOf(const nlohmann::json* state)
{
    // The state comes from outside this function, so a missing one or one that is no object reads
    // as no countdown, as does a countdown that is not a number.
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

// Builds the menu for the row under the pointer. A click beside the rows leaves the game null, and
// GameMenu then gets hasGame false. Returns false when no entry was added.
bool ResultList::OnListMenu(ListBox* list, QMenu& base, int x, int y)
{
    LAST_STEP("ResultList.OnListMenu");
    QTreeWidgetItem* item = list ? list->itemAt(x, y) : nullptr;
    CatGamePtr game;
    if (item) {
        const int row = list->indexOfTopLevelItem(item);
        // The row is selected first because the picked action later works on host.CurrentGame(),
        // not on the row clicked. A row already selected is left as it is.
        if (!list->RowSelected(row))
            ResultRows::Select(list, row);
        game = ResultRows::GameAt(list, row);
    }
    GameMenu(base, game);
    return !base.isEmpty();
}

bool ResultList::OnListMenuPicked(ListBox*, QAction* item)
{
    LAST_STEP("ResultList.OnListMenuPicked");
    if (!item)
        return false;
    GameMenuPicked(item->data().toString());
    return true;
}

void ResultList::GameMenu(QMenu& menu, const CatGamePtr& game)
{
    LAST_STEP("ResultList.GameMenu");
    GameMenuRows::Facts facts;
    facts.hasGame = bool(game);
    // True while a similar-games list or a search text narrows the results.
    facts.showAll = host.List().SimilarTo || !SearchText().isEmpty();
    facts.favourite = game && favourites.IsFav(game.data());
    facts.shownCount = shown.size();
    facts.mode = shell.CurrentPage();
    // Passed as functions, so each answer is worked out only when the menu rows ask for it. The
    // game is captured by value, which keeps it alive for the call.
    facts.hasDiskChanges = [this, game] { return host.HasDiskChanges(game); };
    facts.signedIn = [this] { return host.TwitchSignedIn(); };
    for (const GameMenuRows::Row& row : GameMenuRows::Items(GameMenuRows::Collect(facts))) {
        // An empty tag stands for a separator line.
        if (row.tag.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        // The tag travels in the action's data, where OnListMenuPicked reads it back for
        // GameMenuPicked; the label can change without touching the dispatch.
        menu.addAction(row.label)->setData(row.tag);
    }
}

// Runs the action behind a tag, compared in lower case; an unknown tag does nothing. The current
// game may be null here, and the handlers in this class that take it check for that themselves.
void ResultList::GameMenuPicked(const QString& tag)
{
    LAST_STEP("ResultList.GameMenuPicked");
    const QString action = tag.toLower();
    const CatGamePtr current = host.CurrentGame();
    if (action == QLatin1String("random"))
        PickRandomGame();
    else if (action == QLatin1String("suggest"))
        host.SuggestChanges(current);
    else if (action == QLatin1String("chatask"))
        AskInChat(current);
    else if (action == QLatin1String("similar"))
        FindSimilar(current);
    else if (action == QLatin1String("lemon"))
        FindOnLemon(current);
    else if (action == QLatin1String("withothers"))
        PlayWithOthers(current);
    else if (action == QLatin1String("report"))
        host.ReportProblem();
    else if (action == QLatin1String("gamesettings"))
        host.EditGameSettings();
    else if (action == QLatin1String("deletesdf"))
        host.DeleteDiskChanges(current);
    else if (action == QLatin1String("fav"))
        OnFavPressed();
    else if (action == QLatin1String("all"))
        host.ClearAll();
}

void ResultList::OnSimilarPressed()
{
    LAST_STEP("ResultList.OnSimilarPressed");
    FindSimilar(host.CurrentGame());
}

// Turns the list into the games similar to this one by setting SimilarTo in the list settings and
// refreshing; the matching itself happens in the refresh.
void ResultList::FindSimilar(const CatGamePtr& game)
{
    LAST_STEP("ResultList.FindSimilar");
    if (!game || !host.ShownCatalog())
        return;
    if (!game->LocalPath.isEmpty()) {
        shell.ShowStatus(
            QStringLiteral("Your own configurations have no genre or tags to find similar games by."));
        return;
    }
    // A copy of the settings: changes count only once SetList hands them back.
    ListSettings list = host.List();
    // LocalOnly is lifted first and the preset moved to "all", so that the filter panel agrees
    // with the widened list.
    if (list.LocalOnly) {
        list.LocalOnly = false;
        host.SetList(list);
        filters.SelectPresetTag(QStringLiteral("all"));
        // Read again because selecting the preset may have changed the settings; writing back the
        // older copy would undo that.
        list = host.List();
    }
    list.SimilarTo = game;
    host.SetList(list);
    RefreshResults();
    UpdateGrid();
}

// Picks among the games now shown, so filters and search apply. After the selection the view is
// scrolled to the game, by pixels in the grid and by rows in the list.
void ResultList::PickRandomGame()
{
    LAST_STEP("ResultList.PickRandomGame");
    // bounded(count) gives 0 to count - 1, the range RandomPick expects from a draw.
    const qsizetype index = GameActions::RandomPick(shown, host.CurrentGame().data(),
        [](int count) { return int(QRandomGenerator::global()->bounded(count)); });
    if (index < 0)
        return;
    // Taken before SelectShown, because the selection can lead to changes in shown and the name is
    // still needed for the message.
    const CatGamePtr picked = shown[index];
    SelectShown(index);
    if (host.ThumbView()) {
        QWidget* grid = shell.Control(Ctl::Grid);
        auto* scroll = ControlOf<QScrollBar>(Ctl::GridScroll);
        if (grid && scroll) {
            // GridMetrics fills these in by reference from the grid's width; only columns and
            // cardHeight are used here.
            int columns = 1, cardWidth = 0, cardHeight = 0, imageHeight = 0;
            host.GridMetrics(grid->width(), columns, cardWidth, cardHeight, imageHeight);
            scroll->setValue(
                GameActions::GridScrollFor(index, columns, cardHeight, grid->height(), scroll->maximum()));
            grid->update();
        }
    } else if (ListBox* list = host.GameList()) {
        // The list is searched for the game, as its rows need not match the positions in shown.
        const int row = ResultRows::RowOf(list, picked.data());
        if (row >= 0)
            list->SetScrollPosition(GameActions::ListTopFor(row));
    }
    shell.ShowStatus(QStringLiteral("Random pick: ") + ShowName(picked->Name));
}

void ResultList::FindOnLemon(const CatGamePtr& game)
{
    LAST_STEP("ResultList.FindOnLemon");
    if (!game)
        return;
    // Opens the address in the user's default browser.
    QDesktopServices::openUrl(GameActions::TitleSearchAddress(TitleSearchBase(), *game));
}

// Places a question about the game in the chat box and leaves the sending to the user.
void ResultList::AskInChat(const CatGamePtr& game)
{
    LAST_STEP("ResultList.AskInChat");
    if (!game)
        return;
    const QSharedPointer<Catalog> cat = host.ShownCatalog();
    // Without a catalogue the facts are empty, and ChatQuestion then leaves out the parentheses.
    const QString question
        = GameActions::ChatQuestion(ShowName(game->Name), cat ? cat->ShortFacts(*game) : QString());
    // The Friends page is opened before the text is put in its box. The hint below follows only
    // when that worked.
    host.ShowPage(Page::Friends);
    if (!host.PutInChatBox(question))
        return;
    shell.ShowStatus(
        QStringLiteral("Change the message if you like, then press Return to send it to everyone."));
}

// Takes one of three ways: a guest in a lobby is refused, a lobby's host switches the lobby to
// this game, and outside a lobby the Host page opens and a session may start at once.
void ResultList::PlayWithOthers(const CatGamePtr& game)
{
    LAST_STEP("ResultList.PlayWithOthers");
    if (!game)
        return;
    if (host.InLobby() && !host.LobbyIsHost()) {
        App::TellUser(QStringLiteral("You are in someone else's lobby. Leave it first to host this game."));
        return;
    }
    if (host.InLobby()) {
        // A countdown that has reached 0 still counts as running; only a negative value means
        // there is none.
        if (CountdownOf(host.LobbyState()) >= 0) {
            App::TellUser(QStringLiteral("The countdown is running: cancel it first to change the game."));
            return;
        }
        host.ShowPage(host.LobbyTab());
        // Set before LobbyUseGame, which takes no argument and so depends on the current game.
        host.SetCurrentGame(game);
        host.LobbyUseGame();
        return;
    }
    host.ShowPage(Page::Host);
    // Looked up after the page change, since that can change which games are shown.
    const qsizetype index = shown.indexOf(game);
    if (index >= 0) {
        SelectShown(index);
    } else {
        // A game the filters hide has no place to select, so it is made current and shown
        // directly.
        host.SetCurrentGame(game);
        host.ShowGame(game);
    }
    // The lobby setting counts as on when it was never stored. With it off, or while the emulator
    // is busy, the user is left on the Host page with the game chosen.
    if (Prefs::IsOn(QStringLiteral("use_lobby"), true) && !host.EmulatorBusy())
        host.HostSession();
}
