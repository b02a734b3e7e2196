#pragma once

// What the result list asks of the window around it.

#include "catalogue/CatGame.h"
#include "mainwindow/shell/Page.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

class Catalog;
class ListBox;
class QColor;
class QPainter;
class QWidget;
struct ListSettings;

class ResultsHost {
public:
    virtual ~ResultsHost() = default;

    // The catalogue shown; null when none is loaded.
    virtual QSharedPointer<Catalog> ShownCatalog() const = 0;
    // The list-wide settings of the page shown, and how its games show.
    virtual const ListSettings& List() const = 0;
    virtual bool Grouped() const = 0;
    virtual bool ThumbView() const = 0;
    // The result list of the page shown, and a result list's key: Play for ListPlay, Host for ListHost,
    // none otherwise.
    virtual ListBox* GameList() const = 0;
    virtual std::optional<Page> ListId(const ListBox* list) const = 0;
    // The start-up has finished.
    virtual bool Ready() const = 0;
    // The game shown, and showing another.
    virtual CatGamePtr CurrentGame() const = 0;
    virtual void ShowGame(const CatGamePtr& game) = 0;
    // The own configurations as last scanned, when (microseconds of the steady clock), a new scan, and
    // their folder.
    virtual QList<CatGamePtr> LocalGames() const = 0;
    virtual double LocalScanned() const = 0;
    virtual void ScanLocalGames(bool forgetThumbs) = 0;
    virtual QString LocalConfigFolder() const = 0;
    // The play counts and the title of their column.
    virtual qint64 PlaysFor(const CatGame& game) = 0;
    // The play counts as they stand now, for rows worked out later: unchanged by later counts.
    virtual std::function<qint64(const CatGame&)> PlaysNow()
    {
        return [this](const CatGame& game) { return PlaysFor(game); };
    }
    virtual QString PlaysHeader() const = 0;
    // The card grid follows new games: its queued thumbnails are dropped and its scroll range set.
    virtual void DropThumbQueue() = 0;
    virtual void UpdateGridScroll() = 0;
    // Where the version chooser stands: "chips", "menu" or "start"; the layout follows a change.
    virtual QString VerWhere() const = 0;
    virtual void LayoutChanged() = 0;
    // Draws the window's background picture behind a control, when one shows there; a colour made
    // see-through over it.
    virtual bool BgBehind(QPainter& g, const QWidget* control) = 0;
    virtual QColor SeeColor(const QColor& colour, int divisor) = 0;

    // What the game menu does beyond the list.
    virtual void SetCurrentGame(const CatGamePtr& game) = 0;
    virtual void SetList(const ListSettings& list) = 0;
    virtual void ShowPage(Page page) = 0;
    // Back to every game: no filter, no search, no list.
    virtual void ClearAll() = 0;
    virtual void GridMetrics(
        int width, int& columns, int& cardWidth, int& cardHeight, int& imageHeight) const = 0;
    virtual bool HasDiskChanges(const CatGamePtr& game) = 0;
    virtual void DeleteDiskChanges(const CatGamePtr& game) = 0;
    virtual void SuggestChanges(const CatGamePtr& game) = 0;
    virtual void EditGameSettings() = 0;
    // A problem report about the game shown.
    virtual void ReportProblem() = 0;
    virtual bool TwitchSignedIn() = 0;
    // The text put in the friends page's chat box, ready to send; false when the box is not built.
    virtual bool PutInChatBox(const QString& text) = 0;
    // The lobby the user is in, if any.
    virtual bool InLobby() const = 0;
    virtual bool LobbyIsHost() const = 0;
    virtual const nlohmann::json* LobbyState() const = 0;
    virtual Page LobbyTab() const = 0;
    virtual void LobbyUseGame() = 0;
    virtual void HostSession() = 0;
    virtual bool EmulatorBusy() const = 0;
};
