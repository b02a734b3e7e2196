/*
 * Stands in for the main window and the filter panel's surroundings, so that result-list code can
 * run without either. Most answers are fixed: no catalogue, grouped, ready, no lobby and no
 * emulator running. What a test can steer or inspect lies in public fields: calls that set the
 * game, the list settings or the page write there, and the matching getters read the same fields
 * back. The two hosts share no state, so settings changed through one are not seen through the
 * other.
 */
#pragma once

// The window around the result list made of plain data: no catalogue, one or two list boxes, and a log
// of the pages asked for.

#include "catalogue/ListSettings.h"
#include "mainwindow/filters/FilterHost.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultsHost.h"

#include <QColor>
#include <QMenu>

class ResultsFakeHost : public ResultsHost {
public:
    QSharedPointer<Catalog> ShownCatalog() const override { return {}; }
    const ListSettings& List() const override { return list; }
    bool Grouped() const override { return true; }
    bool ThumbView() const override { return false; }
    ListBox* GameList() const override { return shownList; }
    // Boxes are told apart by address, not by content. Null or a box other than the two members
    // gives no page.
    std::optional<Page> ListId(const ListBox* box) const override
    {
        if (box && box == &playList)
            return Page::Play;
        if (box && box == &hostList)
            return Page::Host;
        return std::nullopt;
    }
    bool Ready() const override { return true; }
    CatGamePtr CurrentGame() const override { return current; }
    // Showing a game and setting the current one both end in the same field, so a test cannot tell
    // from it which of the two was called.
    void ShowGame(const CatGamePtr& game) override { current = game; }
    QList<CatGamePtr> LocalGames() const override { return {}; }
    double LocalScanned() const override { return 0; }
    void ScanLocalGames(bool) override { }
    QString LocalConfigFolder() const override { return {}; }
    qint64 PlaysFor(const CatGame&) override { return 0; }
    QString PlaysHeader() const override { return QStringLiteral("Plays"); }
    void DropThumbQueue() override { }
    void UpdateGridScroll() override { }
    QString VerWhere() const override { return QStringLiteral("chips"); }
    void LayoutChanged() override { }
    bool BgBehind(QPainter&, const QWidget*) override { return false; }
    QColor SeeColor(const QColor& colour, int) override { return colour; }
    void SetCurrentGame(const CatGamePtr& game) override { current = game; }
    void SetList(const ListSettings& settings) override { list = settings; }
    // Pages are appended in call order and repeats are kept, so a test can check both the order
    // and the number of requests.
    void ShowPage(Page page) override { pages.append(page); }
    void ClearAll() override { }
    // Only the column count is written; the other three outputs keep whatever the caller put in
    // them.
    void GridMetrics(int, int& columns, int&, int&, int&) const override { columns = 1; }
    bool HasDiskChanges(const CatGamePtr&) override { return false; }
    void DeleteDiskChanges(const CatGamePtr&) override { }
    void SuggestChanges(const CatGamePtr&) override { }
    void EditGameSettings() override { }
    void ReportProblem() override { }
    bool TwitchSignedIn() override { return false; }
    bool PutInChatBox(const QString&) override { return false; }
    bool InLobby() const override { return false; }
    bool LobbyIsHost() const override { return false; }
    const nlohmann::json* LobbyState() const override { return nullptr; }
    Page LobbyTab() const override { return Page::Play; }
    void LobbyUseGame() override { }
    void HostSession() override { }
    bool EmulatorBusy() const override { return false; }

    ListSettings list;
    ListBox playList;
    ListBox hostList;
    // Points at a member and owns nothing. A test may set it to the host list to make that the
    // shown one.
    ListBox* shownList = &playList;
    CatGamePtr current;
    QList<Page> pages;
};

// The filter panel's side, unused by these tests.
class ResultsFakeFilterHost : public FilterHost {
public:
    Catalog* ShownCatalog() const override { return nullptr; }
    // Hands out a writable reference, so changes made through it stay in this object's own
    // settings.
    ListSettings& PageList() override { return list; }
    void ResetListSettings() override { }
    void ListDirtyAll() override { }
    void UpdateCounts() override { }
    void ScanLocalGames(bool) override { }
    void SortByPlays() override { }
    void FetchStats() override { }
    void ShowFirstLocalGame() override { }
    void PadIntoPanel() override { }
    bool PadInPanel() const override { return false; }
    void ListFill(QPainter&, ListBox*, const QRect&, int, int, const QColor&) override { }

    ListSettings list;
};
