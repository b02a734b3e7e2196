// The view state of the two game-list pages: taken out of the shared controls when a page is left, put
// back when it is shown again, and rebound to the games of a newly loaded catalogue.

#include "app/App.h"
#include "mainwindow/MainController.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/filters/FilterPanelRows.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

namespace {

// Tags, file names and folders are compared without regard to case, so "Fav" equals "fav".
bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The preset tag to show for a stored tag, once the list settings are back.
QString PresetToShow(const MainController& c, const QString& stored)
{
    // The checks run in sequence, each on the tag the one before left. A stored "local" with
    // LocalOnly off becomes "own", and with no filter on and FavOnly off that ends as "all".
    QString tag = stored;
    const bool known = SameText(tag, QStringLiteral("fav")) || SameText(tag, QStringLiteral("all"))
        || SameText(tag, QStringLiteral("own")) || SameText(tag, QStringLiteral("local"));
    const bool ownList = tag.startsWith(QLatin1String("my:"), Qt::CaseInsensitive);
    if (!known && !ownList)
        tag = QStringLiteral("own");
    // An own list deleted since.
    if (ownList && c.Filters().PresetRow(tag) < 0)
        tag = QStringLiteral("own");
    // The list setting outranks the stored tag in both directions: LocalOnly forces "local", and
    // "local" cannot stay without it.
    if (c.List.LocalOnly)
        tag = QStringLiteral("local");
    else if (SameText(tag, QStringLiteral("local")))
        tag = QStringLiteral("own");
    if (SameText(tag, QStringLiteral("own")) && !c.Filters().AnyFilterOn())
        tag = c.List.FavOnly ? QStringLiteral("fav") : QStringLiteral("all");
    return tag;
}

void ResetPage(MainController& c)
{
    // A new map rather than the old one emptied, because a kept PageState may share the old one.
    c.Cat->States = CatFilterStatesPtr::create();
    if (c.SearchBox)
        c.SearchBox->clear();
    c.Filters().SelectPresetTag(QStringLiteral("all"));
    c.ResetListSettings();
    c.CurrentGame.reset();
}

// The list settings go back before the preset is chosen, since PresetToShow reads LocalOnly and
// FavOnly from them.
void PutBack(MainController& c, const PageState& state)
{
    c.Cat->States = state.States;
    FilterPanel::DropHiddenStates(*c.Cat, FilterPanel::ShownBySettings());
    if (c.SearchBox)
        c.SearchBox->setText(state.Query);
    c.List = state.List;
    c.CurrentGame = state.Game;
    c.Filters().SelectPresetTag(PresetToShow(c, state.Preset));
}

void PutBackScroll(MainController& c, const PageState& state)
{
    // The list may have shrunk since the state was kept: row 40 of a list now 25 long becomes 24.
    // With no rows the upper bound is -1, and the outer max makes it 0.
    if (c.GameList)
        c.GameList->SetScrollPosition(std::max(0, std::min(state.Scroll, c.GameList->RowCount() - 1)));
    if (c.GridScroll)
        c.GridScroll->setValue(std::min(state.GScroll, c.GridScroll->maximum()));
}

// Needs the results filled, as the last case takes the first game shown. With no game chosen and
// an empty list it does nothing.
void ShowPageGame(MainController& c)
{
    // The game page already shows this game with its pictures, so only the menus, and on Host the
    // suggested players, are brought up to date.
    if (c.CurrentGame && c.GamePageView->ShowsWithPictures(c.CurrentGame)) {
        if (c.Mode() == Page::Host)
            c.SuggestPlayers(c.CurrentGame);
        c.FillVersionMenu(c.CurrentGame);
        c.FillStates();
    } else if (c.CurrentGame) {
        c.ShowGame(c.CurrentGame);
    } else if (!c.Results().Shown().isEmpty()) {
        if (c.GameList && c.GameList->RowCount() > 0)
            c.GameList->setCurrentItem(c.GameList->topLevelItem(0));
        c.ShowGame(c.Results().Shown().first());
    }
}

} // namespace

// Reads the shared controls as they are now, so it must run while they still hold the view of the
// page given. An earlier state of that page is replaced.
void MainController::SaveModeState(Page page)
{
    LAST_STEP("MainController.SaveModeState");
    if (!Cat)
        return;
    PageState state;
    state.States = Cat->States;
    state.Query = SearchBox ? SearchBox->text() : QString();
    state.Preset = filters->PresetTag();
    state.List = List;
    state.Game = CurrentGame;
    state.Scroll = GameList ? GameList->ScrollPosition() : 0;
    // Set even when the list is empty, which keeps "no games found" apart from the absent list
    // that has to be filled anew.
    state.Shown = Results().Shown();
    state.RowsKey = Results().RowsKey();
    state.GScroll = GridScroll ? GridScroll->value() : 0;
    ModeStates.insert(page, state);
}

void MainController::RestoreModeState(Page page)
{
    LAST_STEP("MainController.RestoreModeState");
    if (!Cat)
        return;
    // A copy, so the restore does not depend on the entry staying unchanged in ModeStates.
    const std::optional<PageState> entry
        = ModeStates.contains(page) ? std::optional<PageState>(ModeStates.value(page)) : std::nullopt;
    // Chosen first, because the headings, the scroll position and the first-row selection below
    // all go to GameList.
    GameList = page == Page::Host ? ListHost : ListPlay;
    if (entry && entry->Shown) {
        Results().KeepShown(*entry->Shown, entry->RowsKey);
    } else {
        // An empty list under an empty key drops the other page's games.
        Results().KeepShown(GameArray(), QString());
    }
    {
        // The controller's own change events are ignored until the restore has put every control back.
        const WindowShell::BusyScope busy(Shell);
        if (entry)
            PutBack(*this, *entry);
        else
            ResetPage(*this);
        const QStringList headers = GameHeaders();
        for (int column = 0; column < headers.size() && GameList; ++column)
            GameList->SetHeading(column, headers[column]);
        // Set here by hand, since change events of the search box are ignored inside this scope.
        Cat->SetQuery(SearchBox ? SearchBox->text() : QString());
        if (ViewMenu)
            ViewMenu->setCurrentIndex(SavedViewIndex());
    }
    ApplyView();
    filters->SyncFilterChecks();
    RefreshResults();
    // Only after the refresh: the limits for both scroll positions come from the rows and the grid
    // range now in place.
    if (entry)
        PutBackScroll(*this, *entry);
    ShowPageGame(*this);
}

// Moves the kept states over to the games of the catalogue now loaded. The lists and their keys
// are dropped, so the next restore takes its empty-list branch; filters, query and scroll
// positions stay.
void MainController::RemapModeStates()
{
    LAST_STEP("MainController.RemapModeStates");
    if (!Cat)
        return;
    for (PageState& state : ModeStates) {
        state.Shown.reset();
        state.RowsKey.clear();
        state.Game = NewGameFor(state.Game);
        state.List.SimilarTo = NewGameFor(state.List.SimilarTo);
    }
}

// Finds a game's counterpart by file name and folder together, so equal file names in different
// folders stay apart. The first match wins; null comes back for a null game, without a catalogue
// or when nothing matches.
CatGamePtr MainController::NewGameFor(const CatGamePtr& game) const
{
    LAST_STEP("MainController.NewGameFor");
    if (!game || !Cat)
        return {};
    for (const CatGamePtr& candidate : Cat->Games) {
        if (SameText(candidate->FileName, game->FileName) && SameText(candidate->Folder, game->Folder))
            return candidate;
    }
    return {};
}
