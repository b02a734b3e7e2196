#pragma once

// The result lists of the Play and Host pages: the games shown and their rows, the sort by a column
// title, the versions of each title, the display names, and the filter panel's count column, kept per
// list so that a page switch puts them back without working them out again. User-interface thread only.

#include "catalogue/CatGame.h"
#include "mainwindow/layout/LayoutControls.h"
#include "mainwindow/results/CellSource.h"
#include "mainwindow/results/ChipLayout.h"
#include "mainwindow/results/GameFacts.h"
#include "mainwindow/results/ListNarrowing.h"
#include "mainwindow/results/MatchCounts.h"
#include "mainwindow/results/NameCounts.h"
#include "mainwindow/results/VersionGroups.h"
#include "mainwindow/shell/Page.h"
#include "mainwindow/shell/WindowShell.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QWeakPointer>

#include <optional>

class Canvas;
class Catalog;
class FavouriteGames;
class FilterBox;
class ListBox;
class QAction;
class QMenu;
class QPainter;
class QWidget;
class ResultsHost;
struct ResultInputs;

class ResultList {
public:
    ResultList(WindowShell& shell, ResultsHost& host, FilterBox& filters, FavouriteGames& favourites);

    // Columns and sort order.
    void ConfigureLists();
    QStringList GameHeaders();
    bool OnGameHeaderPressed(ListBox* list, int column);
    int SortColumn() const;
    bool SortDescending() const;
    void SetSort(int column, bool descending);
    // A hot list is sorted by plays, most first.
    void SortByPlays();

    // The games of the list shown, in their order, and the key of the settings their rows were made by.
    const QList<CatGamePtr>& Shown() const;
    QString RowsKey() const;
    // Put back as a page's saved state had them.
    void KeepShown(const QList<CatGamePtr>& games, const QString& rowsKey);
    void SelectShown(qsizetype index);
    // The rows and shown games of the chosen version's title stand for it.
    void PutVersionInRows(const CatGamePtr& chosen);

    // The refresh and the result key.
    void RefreshResults();
    QString ResultKey();
    QStringList ResultCells(const CatGamePtr& game);
    // The list shown must be refilled at its next refresh.
    bool ListDirty() const;
    // Whether the list with this id must be filled anew when next shown; a list without an id always must.
    bool NeedsRefill(std::optional<Page> list) const;
    // Every list must be computed and refilled again.
    void ListDirtyAll();
    // Every list must be refilled again.
    void RefillAll();
    // The lists that need no refill; none: every list must be refilled. Tests set them.
    const std::optional<QSet<Page>>& DirtyLists() const;
    void SetDirtyLists(const std::optional<QSet<Page>>& lists);
    // By list: the result key of the list's last computation.
    const QHash<Page, QString>& ResultKeys() const;

    // The filter panel's count column, and its copy kept per list (tests alter it).
    void UpdateCounts();
    QHash<Page, CountColumn>& CountCache();

    // Versions and display names.
    const VersionGroups& Versions() const;
    QHash<Page, VersionGroups>& VersionsByList();
    QList<CatGamePtr> VersionsOf(const CatGamePtr& game) const;
    QString ShowName(const QString& name);
    // The display names are worked out again (a new catalogue).
    void ForgetNames();
    QString ListName(const CatGamePtr& game);
    QString VersionLabelOf(const CatGame& game) const;
    QString YearText(const CatGame& game) const;
    // What narrows the shown list besides the filters and the search, as it stands now.
    ListNarrowing NarrowingNow();

    // The version chooser of the game shown: chips, a menu, or a menu in the start area.
    Canvas* MakeVerChips(QWidget* content);
    void SyncVersionPlace();
    bool VerChipsActive() const;
    // Takes "Game versions" of the Appearance menu and fills it with the places to choose from.
    void SetVerWhereMenu(QMenu* menu);
    QMenu* VerWhereMenu() const;
    bool OnVerWhereMenu(QAction* item);
    void MarkVerWhereMenu();
    void FillVersionMenu(const CatGamePtr& game);
    void OnVersionChanged();
    // The rows of the version menu last filled, the chips, and where their last paint put them.
    int VersionCount() const;
    Canvas* VerChips() const;
    const ChipLayout::Strip& VerChipStrip() const;

    // The game context menu of the lists and the card grid, and what only it offers.
    bool OnListMenu(ListBox* list, QMenu& base, int x, int y);
    bool OnListMenuPicked(ListBox* list, QAction* item);
    void GameMenu(QMenu& menu, const CatGamePtr& game);
    void GameMenuPicked(const QString& tag);
    void OnSimilarPressed();
    void FindSimilar(const CatGamePtr& game);
    void PickRandomGame();
    void FindOnLemon(const CatGamePtr& game);
    void AskInChat(const CatGamePtr& game);
    void PlayWithOthers(const CatGamePtr& game);

    // The star of the game shown; the lists, the star and the cards follow a toggled favourite.
    void OnFavPressed();
    void UpdateFavButton();
    void ShowFavouriteChange();

private:
    template <typename Control> Control* ControlOf(Ctl name) const
    {
        return qobject_cast<Control*>(shell.Control(name));
    }
    QString SearchText() const;
    QSharedPointer<const GameFacts> CatalogFacts();
    CellSource CellsNow();
    void UpdateCountsNow();
    bool PutBackCounts(Page list);
    void ShowCount();
    void QuickPath(Page list);
    void Reselect(const QList<CatGamePtr>& games);
    void StatusTexts(const QList<CatGamePtr>& games);
    void Refill(Page list, const QList<CatGamePtr>& games, const QString& rowsKey);
    QString RowsKeyNow() const;
    ResultInputs InputsNow();
    QString WhereNow() const;
    void UpdateGrid();
    void OnVerChipsPaint(Canvas* canvas, QPainter& g);
    bool OnVerChipsDown(Canvas* canvas, int x, int y);

    WindowShell& shell;
    ResultsHost& host;
    FilterBox& filters;
    FavouriteGames& favourites;
    QList<CatGamePtr> shown;
    QString rowsKey;
    int sortCol = 0;
    bool sortDesc = false;
    std::optional<QSet<Page>> dirtyLists;
    std::optional<QHash<QString, QString>> nameCache;
    QHash<Page, QString> resultKeys;
    QHash<Page, CountColumn> countCache;
    NotAdultGames countNotAdult; // the games counted while only adult games are hidden
    VersionGroups versions; // of the list shown
    QHash<Page, VersionGroups> versionsByList;
    QSharedPointer<const NameCounts> shortNames; // of the list computed last
    QString similarHow;
    QSharedPointer<const GameFacts> facts;
    QWeakPointer<Catalog> factsCatalog; // the catalogue facts were worked out for
    ChipLayout::Strip verChipStrip;
    int versionCount = 0;
    QPointer<Canvas> verChips;
    QPointer<QMenu> verWhereMenu;
};
