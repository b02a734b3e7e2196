// The refresh of the result list shown: its quick path while nothing changed, the unchanged-rows path,
// and the refill with the count line and the hints.

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "core/Prefs.h"
#include "core/WebBase.h"
#include "mainwindow/MainController.h"
#include "mainwindow/cardgrid/GridParts.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/menus/PlayStats.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/CellSource.h"
#include "mainwindow/results/CountText.h"
#include "mainwindow/results/ResultItem.h"
#include "mainwindow/results/ResultKey.h"
#include "mainwindow/results/ResultRows.h"
#include "mainwindow/results/ResultSet.h"
#include "mainwindow/running/RunGames.h"
#include "platform/platform.h"

#include <QDir>
#include <QLabel>
#include <QUrl>

namespace {

// The own configurations are looked for again when the last scan is older than this.
constexpr double kRescanMicroseconds = 5'000'000;

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The list box still shows the games of Shown: as many rows, the same first and last game.
bool RowsShow(const ListBox* list, const GameArray& games)
{
    if (list->RowCount() != games.size())
        return false;
    if (games.isEmpty())
        return true;
    return ResultRows::GameAt(list, 0) == games.first()
        && ResultRows::GameAt(list, list->RowCount() - 1) == games.last();
}

// The first position of the game, or of another version of its title while versions are grouped.
int PositionOf(const GameArray& games, const CatGamePtr& game, bool grouped)
{
    if (!game)
        return -1;
    for (qsizetype i = 0; i < games.size(); ++i) {
        if (games[i] == game || (grouped && games[i]->TitleID == game->TitleID))
            return int(i);
    }
    return -1;
}

QString RowsKeyNow(const MainController& c)
{
    return RowsKeyOf({.list = c.Pages().List(),
        .sortCol = c.SortCol,
        .sortDesc = c.SortDesc,
        .grouped = c.Pages().Grouped()});
}

ResultInputs InputsNow(MainController& c)
{
    ResultInputs inputs;
    static_cast<ListNarrowing&>(inputs) = c.NarrowingNow();
    inputs.cat = c.Cat.data();
    inputs.localGames = c.Running->LocalGames();
    inputs.searchText = c.SearchBox ? c.SearchBox->text() : QString();
    inputs.chosenVersion = ChosenVersionSetting;
    inputs.sortCol = c.SortCol;
    inputs.sortDesc = c.SortDesc;
    inputs.showName = [&c](const QString& name) { return c.ShowName(name); };
    return inputs;
}

void ShowCounts(MainController& c)
{
    if (c.CountLabel)
        c.CountLabel->setText(GamesText(c.Shown.size()));
}

// The count column put back from the cache without counting; false when the cache does not fit: taken
// from other rows (rebuilt since, perhaps to the same number) or from another number of rows.
bool PutBackCounts(MainController& c, Page list)
{
    const auto cached = c.CountCache.constFind(list);
    if (!c.FilterList || cached == c.CountCache.cend() || cached->rows != c.Filters().RowsMade()
        || cached->texts.size() != c.FilterList->RowCount())
        return false;
    for (int row = 0; row < c.FilterList->RowCount(); ++row) {
        QTreeWidgetItem* item = c.FilterList->topLevelItem(row);
        if (!SameText(item->text(1), cached->texts.at(row)))
            item->setText(1, cached->texts.at(row));
    }
    return true;
}

void QuickPath(MainController& c, Page list)
{
    const auto versions = c.VersionsByList.constFind(list);
    if (versions != c.VersionsByList.cend())
        c.Versions = *versions;
    if (!PutBackCounts(c, list))
        c.UpdateCounts();
    ShowCounts(c);
    if (c.Pages().ThumbView()) {
        c.UpdateGridScroll();
        if (c.Grid)
            c.Grid->update();
    }
}

void Reselect(MainController& c, const GameArray& games)
{
    const WindowShell::BusyScope busy(c.Shell);
    const int row = PositionOf(games, c.CurrentGame, c.Pages().Grouped());
    if (row >= 0 && !c.GameList->RowSelected(row))
        ResultRows::Select(c.GameList, row);
}

void StatusTexts(MainController& c, const GameArray& games)
{
    if (c.CountLabel)
        c.CountLabel->setText(GamesText(games.size()));
    if (c.Pages().List().FavOnly && games.isEmpty())
        c.ShowStatus(QStringLiteral("No favorites yet: pick a game and press the star next to its name."));
    if (c.Pages().List().LocalOnly) {
        if (c.CountLabel)
            c.CountLabel->setText(ConfigurationsText(games.size()));
        if (c.Running->LocalGames().isEmpty()) {
            const QString folder = c.LocalConfigFolder();
            c.ShowStatus(QStringLiteral("No configurations of your own yet: put .fs-uae files in ")
                + (folder.isEmpty() ? QStringLiteral("FS-UAE/Configurations")
                                    : QDir::toNativeSeparators(folder))
                + QLatin1Char('.'));
        } else {
            c.ShowStatus(QStringLiteral("Your own configurations (FS-UAE/Configurations): they play on this "
                                        "computer only, not online."));
        }
    }
    if (c.Pages().List().SimilarTo) {
        c.ShowStatus(GroupedNumber(games.size()) + QStringLiteral(" games like ")
            + c.ShowName(c.Pages().List().SimilarTo->TitleName) + QStringLiteral(" (")
            + (c.SimilarHow.isEmpty() ? QStringLiteral("its versions only: no similar-games tag set yet")
                                      : QStringLiteral("the same tag"))
            + QStringLiteral("). Clear filters shows all games again."));
    }
    if (c.Pages().List().HotMode > 0 && games.isEmpty()) {
        c.ShowStatus(Stats::Loaded() ? QStringLiteral("No games were started in that time yet.")
                                     : QStringLiteral("Getting the play counts from ")
                    + QUrl(Net::ServiceBase()).host() + QStringLiteral("..."));
    }
}

void Refill(MainController& c, Page list, const GameArray& games, const QString& rowsKey)
{
    if (!c.DirtyLists)
        c.DirtyLists.emplace();
    c.DirtyLists->insert(list);
    c.ListRowsKey = rowsKey;
    ListBox* box = c.GameList;
    WindowShell::BusyScope busy(c.Shell);
    box->clear();
    int selected = -1;
    const auto source = QSharedPointer<const CellSource>::create(CellSourceOf(c));
    QList<QTreeWidgetItem*> rows;
    rows.reserve(games.size());
    for (qsizetype i = 0; i < games.size(); ++i) {
        const CatGamePtr& game = games[i];
        rows.append(new ResultItem(source, game, c.PlaysFor(*game)));
        if (c.CurrentGame
            && (game == c.CurrentGame || (c.Pages().Grouped() && game->TitleID == c.CurrentGame->TitleID)))
            selected = int(i);
    }
    box->addTopLevelItems(rows);
    if (selected >= 0)
        ResultRows::Select(box, selected);
    if (box->ScrollPosition() > 0 && box->ScrollPosition() >= box->RowCount())
        box->SetScrollPosition(0);
    busy.End();

    c.Shown = games;
    c.Cards->thumbs.State().DropQueue();
    c.UpdateGridScroll();
    if (c.Pages().ThumbView() && c.Grid)
        c.Grid->update();
    StatusTexts(c, games);
    c.UpdateCounts();
}

} // namespace

void MainController::RefreshResults()
{
    LAST_STEP("MainController.RefreshResults");
    if (!Cat || !GameList)
        return;
    const std::optional<Page> shown = ListId(GameList);
    if (!shown)
        return;
    const Page list = *shown;
    const QString key = ResultKey();
    if (!ListDirty() && SameText(ResultKeys.value(list), key) && !Shown.isEmpty()
        && RowsShow(GameList, Shown)) {
        QuickPath(*this, list);
        return;
    }
    ResultKeys.insert(list, key);

    if (Pages().List().LocalOnly
        && (Running->LocalGames().isEmpty()
            || Platform::MicrosecondClock() - Running->LocalScanned() > kRescanMicroseconds))
        ScanLocalGames(false);
    ResultSet result = ComputeResults(InputsNow(*this));
    if (Pages().List().SimilarTo)
        SimilarHow = result.similarHow;
    Versions = result.versions;
    VersionsByList.insert(list, Versions);
    ShortNames = QSharedPointer<const NameCounts>::create(std::move(result.shortNames));

    const QString rowsKey = RowsKeyNow(*this);
    const GameArray& games = result.games;
    if (!ListDirty() && SameText(rowsKey, ListRowsKey) && games.size() == Shown.size()
        && RowsShow(GameList, games) && games == Shown) {
        Reselect(*this, games);
        UpdateCounts();
        return;
    }
    Refill(*this, list, games, rowsKey);
}

QStringList MainController::ResultCells(const CatGamePtr& game)
{
    LAST_STEP("MainController.ResultCells");
    return CellSourceOf(*this).Cells(*game, PlaysFor(*game));
}

QString MainController::ResultKey()
{
    LAST_STEP("MainController.ResultKey");
    ResultKeyInputs inputs;
    inputs.states = Cat->States.get();
    inputs.searchText = SearchBox ? SearchBox->text() : QString();
    inputs.list = Pages().List();
    inputs.statsLoaded = Stats::Loaded();
    inputs.sortCol = SortCol;
    inputs.sortDesc = SortDesc;
    inputs.grouped = Pages().Grouped();
    inputs.showAdult = Prefs::Read(QStringLiteral("show_adult"), QString());
    inputs.showMature = Prefs::Read(QStringLiteral("show_mature"), QString());
    inputs.localGames = Running->LocalGames().size();
    return ResultKeyOf(inputs);
}
