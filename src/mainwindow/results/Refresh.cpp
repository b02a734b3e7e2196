// The refresh of the result list shown: its quick path while nothing changed, the unchanged-rows path,
// and the refill with the count line and the hints.

#include "app/App.h"
#include "appearance/LabelFit.h"
#include "catalogue/Catalog.h"
#include "core/Prefs.h"
#include "core/WebBase.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/menus/PlayStats.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/CellSource.h"
#include "mainwindow/results/CountText.h"
#include "mainwindow/results/GameRows.h"
#include "mainwindow/results/ResultKey.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultRows.h"
#include "mainwindow/results/ResultSet.h"
#include "mainwindow/results/ResultsHost.h"
#include "platform/platform.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

namespace {

// The own configurations are looked for again when the last scan is older than this.
constexpr double kRescanMicroseconds = 5'000'000;

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The list box still shows these games: as many rows, the same first and last game.
bool RowsShow(const ListBox* list, const QList<CatGamePtr>& games)
{
    if (list->RowCount() != games.size())
        return false;
    // Leaves before first() and last(), which need a list that is not empty.
    if (games.isEmpty())
        return true;
    // Looks at the two ends only, which is cheap but no proof for the rows between.
    return ResultRows::GameAt(list, 0) == games.first()
        && ResultRows::GameAt(list, list->RowCount() - 1) == games.last();
}

// The first (or the last) position of the game, or of another version of its title while versions are
// grouped; -1 when none.
int PositionOf(const QList<CatGamePtr>& games, const CatGamePtr& game, bool grouped, bool last = false)
{
    if (!game)
        return -1;
    const qsizetype count = games.size();
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype i = last ? count - 1 - k : k;
        // The first match on the way wins, so with grouping another version of the title can be
        // found before the game itself. With last set the way starts at the end: of 5 games, k = 0
        // looks at index 4.
        if (games[i] == game || (grouped && games[i]->TitleID == game->TitleID))
            return int(i);
    }
    return -1;
}

} // namespace

QString ResultList::SearchText() const
{
    const QLineEdit* search = ControlOf<QLineEdit>(Ctl::SearchBox);
    return search ? search->text() : QString();
}

// Leaves out the search text and the filters: what they change shows in the games, which
// RefreshResults compares as well.
QString ResultList::RowsKeyNow() const
{
    return RowsKeyOf(
        {.list = host.List(), .sortCol = sortCol, .sortDesc = sortDesc, .grouped = host.Grouped()});
}

ResultInputs ResultList::InputsNow()
{
    ResultInputs inputs;
    // Assigns the base part only; the fields of ResultInputs itself follow below.
    static_cast<ListNarrowing&>(inputs) = NarrowingNow();
    // A plain pointer that holds no share in the catalogue, so the inputs are for immediate use.
    inputs.cat = host.ShownCatalog().data();
    inputs.localGames = host.LocalGames();
    inputs.searchText = SearchText();
    inputs.chosenVersion = ChosenVersionsNow();
    inputs.sortCol = sortCol;
    inputs.sortDesc = sortDesc;
    inputs.showName = [this](const QString& name) { return ShowName(name); };
    return inputs;
}

void ResultList::ShowCount()
{
    if (QLabel* count = ControlOf<QLabel>(Ctl::CountLabel)) {
        count->setText(GamesText(shown.size()));
        LabelFit::Refit(count);
    }
}

// The count column put back from the cache without counting; false when the cache does not fit: taken
// from other rows (rebuilt since, perhaps to the same number) or from another number of rows.
bool ResultList::PutBackCounts(Page list)
{
    ListBox* panel = ControlOf<ListBox>(Ctl::FilterList);
    const auto cached = countCache.constFind(list);
    // The comparison of sizes also keeps at(row) in range in the loop below.
    if (!panel || cached == countCache.cend() || cached->rows != filters.RowsMade()
        || cached->texts.size() != panel->RowCount())
        return false;
    for (int row = 0; row < panel->RowCount(); ++row) {
        QTreeWidgetItem* item = panel->topLevelItem(row);
        if (!SameText(item->text(1), cached->texts.at(row)))
            item->setText(1, cached->texts.at(row));
    }
    return true;
}

void ResultList::QuickPath(Page list)
{
    // The versions member serves all lists and may still hold those of another list, so the ones
    // noted for this list are put back.
    const auto kept = versionsByList.constFind(list);
    if (kept != versionsByList.cend())
        versions = *kept;
    if (!PutBackCounts(list))
        UpdateCounts();
    ShowCount();
    if (host.ThumbView()) {
        host.UpdateGridScroll();
        if (QWidget* grid = shell.Control(Ctl::Grid))
            grid->update();
    }
}

// Used when the rows stay as they are: it moves the selection only if the current game's row is
// not selected yet, and leaves it alone when the game is not in the list.
void ResultList::Reselect(const QList<CatGamePtr>& games)
{
    const WindowShell::BusyScope busy(shell);
    ListBox* list = host.GameList();
    const int row = PositionOf(games, host.CurrentGame(), host.Grouped());
    if (row >= 0 && !list->RowSelected(row))
        ResultRows::Select(list, row);
}

// The cases do not exclude each other: an empty list with both FavOnly and HotMode set passes both
// messages to ShowStatus, in the order of the code.
void ResultList::StatusTexts(const QList<CatGamePtr>& games)
{
    QLabel* count = ControlOf<QLabel>(Ctl::CountLabel);
    const ListSettings& list = host.List();
    if (count)
        count->setText(GamesText(games.size()));
    if (list.FavOnly && games.isEmpty())
        shell.ShowStatus(
            QStringLiteral("No favorites yet: pick a game and press the star next to its name."));
    if (list.LocalOnly) {
        if (count)
            count->setText(ConfigurationsText(games.size()));
        if (host.LocalGames().isEmpty()) {
            const QString folder = host.LocalConfigFolder();
            shell.ShowStatus(QStringLiteral("No configurations of your own yet: put .fs-uae files in ")
                + (folder.isEmpty() ? QStringLiteral("FS-UAE/Configurations")
                                    : QDir::toNativeSeparators(folder))
                + QLatin1Char('.'));
        } else {
            shell.ShowStatus(
                QStringLiteral("Your own configurations (FS-UAE/Configurations): they play on this "
                               "computer only, not online."));
        }
    }
    // Comes after both places that may set the label's text, so the fit is made for the final one.
    if (count)
        LabelFit::Refit(count);
    // Reads similarHow, which RefreshResults has to store before it calls Refill.
    if (list.SimilarTo) {
        shell.ShowStatus(GroupedNumber(games.size()) + QStringLiteral(" games like ")
            + ShowName(list.SimilarTo->TitleName) + QStringLiteral(" (")
            + (similarHow.isEmpty() ? QStringLiteral("its versions only: no similar-games tag set yet")
                                    : QStringLiteral("the same tag"))
            + QStringLiteral("). Clear filters shows all games again."));
    }
    // An empty list can mean that nothing was started or that the counts have not arrived, so the
    // message depends on Stats::Loaded().
    if (list.HotMode > 0 && games.isEmpty()) {
        shell.ShowStatus(Stats::Loaded() ? QStringLiteral("No games were started in that time yet.")
                                         : QStringLiteral("Getting the play counts from ")
                    + QUrl(Net::ServiceBase()).host() + QStringLiteral("..."));
    }
}

void ResultList::Refill(Page list, const QList<CatGamePtr>& games, const QString& key)
{
    // The set is optional and must exist before the insert, as an empty optional may not be
    // dereferenced.
    if (!dirtyLists)
        dirtyLists.emplace();
    dirtyLists->insert(list);
    rowsKey = key;
    ListBox* box = host.GameList();
    WindowShell::BusyScope busy(shell);
    // The rows keep this source and these plays for as long as the box shows them, so versions and
    // shortNames must be up to date by now.
    box->SetRows(QSharedPointer<const GameRows>::create(
        QSharedPointer<const CellSource>::create(CellsNow()), games, host.PlaysNow()));
    // Searches from the end, unlike Reselect. With grouping on and the rows A1, B, A2, where A1
    // and A2 are versions of one title and A1 is current, this gives row 2.
    const int selected = PositionOf(games, host.CurrentGame(), host.Grouped(), true);
    if (selected >= 0)
        ResultRows::Select(box, selected);
    // A shorter list can leave the scroll position behind its end: position 40 with 12 rows goes
    // back to 0, while position 5 stays.
    if (box->ScrollPosition() > 0 && box->ScrollPosition() >= box->RowCount())
        box->SetScrollPosition(0);
    // Ended by hand, so that the grid, the status texts and the counting below run outside the
    // busy scope.
    busy.End();

    // From here on shown matches the rows in the box, which the RowsShow test of the next refresh
    // builds on.
    shown = games;
    host.DropThumbQueue();
    host.UpdateGridScroll();
    if (host.ThumbView()) {
        if (QWidget* grid = shell.Control(Ctl::Grid))
            grid->update();
    }
    StatusTexts(games);
    UpdateCounts();
}

// Tries the cheapest way first. An unchanged key skips the computing; otherwise the results are
// computed, and if they turn out to be the games already shown, the box keeps its rows; only then
// is it refilled. Without a catalogue, a box or a list id nothing happens.
void ResultList::RefreshResults()
{
    LAST_STEP("ResultList.RefreshResults");
    ListBox* box = host.GameList();
    if (!host.ShownCatalog() || !box)
        return;
    const std::optional<Page> id = host.ListId(box);
    if (!id)
        return;
    const Page list = *id;
    const QString key = ResultKey();
    // An empty result never takes the quick path, so it is computed again at each refresh.
    // RowsShow catches a box whose rows no longer fit the shown games.
    if (!ListDirty() && SameText(resultKeys.value(list), key) && !shown.isEmpty() && RowsShow(box, shown)) {
        QuickPath(list);
        return;
    }
    resultKeys.insert(list, key);

    // Stands before InputsNow, which reads host.LocalGames(). A scan 6 seconds old is repeated and
    // one 2 seconds old is not, unless there are no games of one's own.
    if (host.List().LocalOnly
        && (host.LocalGames().isEmpty()
            || Platform::MicrosecondClock() - host.LocalScanned() > kRescanMicroseconds))
        host.ScanLocalGames(false);
    ResultSet result = ComputeResults(InputsNow());
    if (host.List().SimilarTo)
        similarHow = result.similarHow;
    // Stored before the ways part below: Refill needs versions and shortNames for its source, and
    // QuickPath later takes the versions from versionsByList.
    versions = result.versions;
    versionsByList.insert(list, versions);
    shortNames = QSharedPointer<const NameCounts>::create(std::move(result.shortNames));

    const QString newRowsKey = RowsKeyNow();
    // Still whole after the move above, which took only the shortNames member out of the result.
    const QList<CatGamePtr>& games = result.games;
    // The comparison of the complete lists comes last, after the cheaper tests have had their
    // chance to fail.
    if (!ListDirty() && SameText(newRowsKey, rowsKey) && games.size() == shown.size() && RowsShow(box, games)
        && games == shown) {
        Reselect(games);
        // Counted again even though the games are the same, since another filter choice can give
        // the same games but other counts.
        UpdateCounts();
        return;
    }
    Refill(list, games, newRowsKey);
}

// Works the texts out anew instead of asking the box, so the plays are those of now. The game must
// not be null.
QStringList ResultList::ResultCells(const CatGamePtr& game)
{
    LAST_STEP("ResultList.ResultCells");
    return CellsNow().Cells(*game, host.PlaysFor(*game));
}

// Needs a shown catalogue, which RefreshResults checks before the call. Whatever should lead to a
// new computation has to be part of this key, otherwise the quick path keeps the old rows.
QString ResultList::ResultKey()
{
    LAST_STEP("ResultList.ResultKey");
    ResultKeyInputs inputs;
    inputs.states = host.ShownCatalog()->States.get();
    inputs.searchText = SearchText();
    inputs.list = host.List();
    inputs.statsLoaded = Stats::Loaded();
    inputs.sortCol = sortCol;
    inputs.sortDesc = sortDesc;
    inputs.grouped = host.Grouped();
    inputs.showAdult = Prefs::Read(QStringLiteral("show_adult"), QString());
    inputs.showMature = Prefs::Read(QStringLiteral("show_mature"), QString());
    inputs.localGames = host.LocalGames().size();
    return ResultKeyOf(inputs);
}
