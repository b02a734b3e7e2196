#pragma once

// What the page switch asks of the window around it: the catalogue, the shared controls of the list
// pages, the result list, and the steps of a switch that show and hide the window's controls.

#include "mainwindow/pages/PageState.h"
#include "mainwindow/shell/Page.h"

#include <QString>

#include <optional>

class Catalog;

// Which kinds of page a page is.
struct PageKinds {
    bool list; // Play or Host
    bool game; // Play, Join or Host
    bool join;
    bool host;
};

class PageHost {
public:
    virtual ~PageHost() = default;

    // The catalogue shown; null when none is loaded.
    virtual Catalog* ShownCatalog() const = 0;
    // The search box is built.
    virtual bool HasSearchBox() const = 0;

    // The steps of a switch, in the order the switch runs them.
    // The options page is built if it is not yet, and its tag lock set.
    virtual void PrepareOptionsPage() = 0;
    virtual void ShowPageControls(const PageKinds& kinds, bool thumbView) = 0;
    // The stop button, the lobby, local, friends areas and the split grips follow the page.
    virtual void SyncPageAreas() = 0;
    virtual void Relayout() = 0;
    virtual bool LayoutUnlocked() const = 0;
    virtual bool TwitchSignedIn() const = 0;
    virtual void ShowStartArea(const PageKinds& kinds) = 0;
    virtual void ShowOptionsPage(Page page) = 0;
    virtual void SetActionCaption(const QString& caption) = 0;
    virtual void FillSlots(int players) = 0;
    // The rows of the Join page's session list.
    virtual int SessionRows() const = 0;
    // FS-UAE runs a game started here.
    virtual bool GameRunning() const = 0;
    // The switch is part of start-up or a warm-up and must not ask the game servers.
    virtual bool SkipAutoRefresh() const = 0;
    virtual bool InLobby() const = 0;
    // The Host page's start button caption.
    virtual QString HostCaption() const = 0;
    // The Host page's players and slots menus, and the players suggested for the game shown.
    virtual void FillHostMenus() = 0;
    virtual void StreamerStatusTick() = 0;
    // The lobby area and the layout's box hiding after a switch.
    virtual void FinishSwitch(Page page) = 0;
    virtual void RefreshSessions() = 0;

    // The view the shared controls show now: filter states, search, preset, game, scroll positions and
    // the shown games; not the list settings.
    virtual PageState ViewNow() const = 0;
    // The shared controls hold a list page's result list, with the games a kept state has; none: empty.
    virtual void ShowListOf(Page page, const PageState* state) = 0;
    // Puts a kept view back in the controls: filter states, search and game; none: no filters, no search,
    // the preset "all" and no game.
    virtual void PutBackView(const PageState* state) = 0;
    virtual void PutBackScroll(const PageState& state) = 0;
    // After a restore: the game chosen shown, or else the first of the list.
    virtual void ShowPageGame() = 0;
    virtual int PresetRow(const QString& tag) const = 0;
    virtual bool AnyFilterOn() const = 0;
    virtual void SelectPresetTag(const QString& tag) = 0;
    virtual void SyncFilterChecks() = 0;
    virtual void SetGameHeadings() = 0;
    // The catalogue's query set from the search box.
    virtual void ApplySearchText() = 0;
    virtual void ClearSearch() = 0;

    // The view menu's row; none without the menu.
    virtual std::optional<int> ViewRow() const = 0;
    virtual void SetViewRow(int row) = 0;
    // The result list or the card grid shown, as the view kind wants.
    virtual void ShowViewKind(bool onListPage, bool thumbView) = 0;
    virtual void RefreshResults() = 0;
    // The version chooser filled anew for the game shown.
    virtual void RefillVersions() = 0;
};
