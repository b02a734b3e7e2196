#pragma once

// What the filter panel asks of the window around it.

class Catalog;
class ListBox;
class QColor;
class QPainter;
class QRect;
struct ListSettings;

class FilterHost {
public:
    virtual ~FilterHost() = default;

    // The catalogue shown; null when none is loaded.
    virtual Catalog* ShownCatalog() const = 0;
    // The list-wide settings of the page shown.
    virtual ListSettings& PageList() = 0;
    // Back to no list: no similar games, hot list, favourites, own configurations, never-played, limit or
    // reversal.
    virtual void ResetListSettings() = 0;
    // Every result list must be refilled.
    virtual void ListDirtyAll() = 0;
    virtual void UpdateCounts() = 0;
    // The own configurations, listed with the running games.
    virtual void ScanLocalGames(bool forgetThumbs) = 0;
    // A hot list is sorted by plays, most first.
    virtual void SortByPlays() = 0;
    // The play statistics are fetched.
    virtual void FetchStats() = 0;
    // After the own configurations were chosen: the first one is chosen and shown, unless the game
    // shown is one of them.
    virtual void ShowFirstLocalGame() = 0;
    // The gamepad's focus follows the mouse into the panel; whether the panel has it.
    virtual void PadIntoPanel() = 0;
    virtual bool PadInPanel() const = 0;
    // Fills a list cell's background in a colour, over the window's background picture when one shows.
    virtual void ListFill(
        QPainter& g, ListBox* list, const QRect& cell, int row, int column, const QColor& colour)
        = 0;
};
