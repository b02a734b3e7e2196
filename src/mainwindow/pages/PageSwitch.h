#pragma once

// The page switch and the view of the two game-list pages: which list page the shared controls hold,
// each list page's view kept while another page is shown and across runs, the list settings of the
// page shown, and the view kind (list or cards, versions grouped or all). It reaches the window through
// PageHost. User-interface thread only.

#include "catalogue/CatGame.h"
#include "catalogue/ListSettings.h"
#include "mainwindow/pages/PageState.h"
#include "mainwindow/shell/Page.h"

#include <QHash>
#include <QObject>
#include <QString>

class PageHost;
class WindowShell;

class PageSwitch : public QObject {
    Q_OBJECT
public:
    PageSwitch(WindowShell& shell, PageHost& host);

    // Shows a page in one frozen pass over the window's controls.
    void SetMode(Page page);

    // The list-wide settings of the page shown.
    ListSettings& List();
    // Back to no list: no similar games, hot list, favourites, own configurations, never-played, limit or
    // reversal.
    void ResetListSettings();
    // The list page the shared controls hold.
    Page LastCatMode() const;
    void SetLastCatMode(Page page);

    // The view states of the list pages, within a run.
    void SaveModeState(Page page);
    void RestoreModeState(Page page);
    // After a catalogue reload: the kept games are those of the new catalogue, the lists filled anew.
    void RemapModeStates();
    CatGamePtr NewGameFor(const CatGamePtr& game) const;
    const QHash<Page, PageState>& ModeStates() const;
    void SetModeState(Page page, const PageState& state);
    void ForgetModeState(Page page);
    void ForgetModeStates();

    // Across runs, in the setting `saved_filters`.
    void OnWinClosing();
    // False when the settings file could not be written.
    bool SaveFiltersForNextTime();
    void LoadSavedFilters();

    // The view kind, remembered per page.
    int SavedViewIndex() const;
    void OnViewChanged();
    void ApplyView();
    bool ThumbView() const;
    bool Grouped() const;
    void SetGroupedForTest(bool grouped);
    void OnClearPressed();

    // When the Join page last asked the game servers by itself, in microseconds of the steady clock.
    qint64 LastJoinRefresh() const;
    void SetLastJoinRefresh(qint64 micros);
    // The Host page's streamer status check is due.
    bool StreamerStatusScheduled() const;
    void SetStreamerStatusScheduled(bool scheduled);

private:
    void KeepListPageState(Page page, Page old);
    void EnteringStatus(Page page, Page old);
    bool JoinWork();
    void HostWork();
    QString ViewPrefKey() const;
    QString PresetToShow(const QString& stored) const;

    WindowShell& shell;
    PageHost& host;
    ListSettings list;
    QHash<Page, PageState> modeStates; // of the Play and Host pages
    Page lastCatMode = Page::Play;
    bool thumbView = false;
    bool grouped = true;
    qint64 lastJoinRefresh = 0;
    bool streamerStatusScheduled = false;
};
