#pragma once

// What the lobby client asks of the rest of the window: settings and the log's folder, sending its
// requests, the page and status line, the room's view, the catalogue and the lobby game, seats and
// controllers. The controller answers through a bridge; tests answer with a fake. Parts of the window
// not built yet answer with safe values there.

#include "catalogue/CatGame.h"
#include "fsuae/PlayerFiles.h"
#include "mainwindow/lobby/LobbyRows.h"
#include "mainwindow/lobby/LobbyView.h"
#include "mainwindow/sessions/NetSession.h"
#include "mainwindow/shell/Page.h"

#include <QString>
#include <QStringList>

#include <functional>

class HttpJob;

class LobbyHost {
public:
    virtual ~LobbyHost() = default;

    // Settings, the data folder that holds lobby-log.txt, and the Twitch ticket (empty without a valid one).
    virtual QString Pref(const QString& key, const QString& fallback) = 0;
    virtual void SetPref(const QString& key, const QString& value) = 0;
    virtual QString DataFolder() = 0;
    virtual QString Ticket() = 0;
    virtual bool SignedIn() = 0;
    virtual QString HostVisibility() = 0;
    // Posts the job's form body ("application/x-www-form-urlencoded") to the address.
    virtual void SendJob(HttpJob& job, const QString& url, const QByteArray& body, int timeoutSeconds) = 0;

    // The window.
    virtual Page Mode() = 0;
    virtual void SetMode(Page page) = 0;
    virtual void ShowStatus(const QString& text) = 0;
    // The answer to an action made on the page shown: it stays with that page.
    virtual void ShowStatusHere(const QString& text) = 0;
    virtual void Tell(const QString& message) = 0;
    // A modal question with an action and a cancel button; true when the action was chosen.
    virtual bool Ask(const QString& message, const QString& explanation, const QString& action) = 0;
    virtual void AlertUser() = 0;
    virtual void UpdateTagLock() = 0;
    virtual void FocusNameTag() = 0;
    virtual bool Busy() = 0;
    virtual bool EmuBusy() = 0;
    virtual void EnableActionButton() = 0;
    // Disabled and repainted at once, before a wait the user sees.
    virtual void DisableActionButton() = 0;

    // The lobby room: shown or hidden by the lobby's marks, its view, its chat area.
    virtual void SyncLobbyArea() = 0;
    virtual void ShowRoom(const LobbyView& view) = 0;
    virtual void AddChatLine(const QString& line) = 0;
    virtual void ClearChat() = 0;
    virtual void FillSlotMenu(const QList<LobbySeatItem>& items) = 0;
    // The tag of the seat pop-up's selected item; empty when none is selected.
    virtual QString SlotMenuTag() = 0;

    // The catalogue and the games.
    virtual CatGamePtr CurrentGame() = 0;
    virtual bool CatalogueLoaded() = 0;
    // The first game whose file name is this one, letter case aside; null without one.
    virtual CatGamePtr FindGame(const QString& fileName) = 0;
    virtual bool BlockMissingGame(const CatGamePtr& game) = 0;
    virtual void ShowGame(const CatGamePtr& game) = 0;
    virtual QString ShowName(const QString& name) = 0;
    virtual QString ConfigBase(const CatGamePtr& game) = 0;
    // The game page's text of the configuration when it has one.
    virtual bool CachedConfig(const CatGamePtr& game, QString& text) = 0;
    // Fetches the configuration's text without waiting; the answer comes to LobbyClient::ConfigArrived.
    virtual void FetchConfig(const CatGamePtr& game) = 0;
    virtual QStringList MissingFiles(const QString& configText) = 0;
    virtual bool IsStreamerClient() = 0;
    virtual int GameMaxOf(const CatGamePtr& game) = 0;
    virtual int GameHotseatOf(const CatGamePtr& game) = 0;
    virtual int LobbySeatsFor(const CatGamePtr& game) = 0;
    // Seat names and colours of the game, and the user's seat-name setting; the hot seat is the client's.
    virtual LobbySeatFacts SeatFacts(const CatGamePtr& game) = 0;

    // Seats, controllers, servers.
    virtual QString NameTag() = 0;
    virtual QString LobbyDevice() = 0;
    virtual bool ControllerChosen() = 0;
    virtual void SelectSavedController() = 0;
    virtual QString SelectedSlot() = 0;
    virtual qint64 SelectedState() = 0;
    virtual void SelectPlayers(int players) = 0;
    virtual QStringList ServerNames() = 0;
    virtual QStringList ServerUrls() = 0;
    virtual void CheckServerHealth(const QString& base) = 0;
    // The broadcast check box: whether it exists, its value, and setting it without its handler.
    virtual bool HasStreamCheck() = 0;
    virtual bool StreamCheck() = 0;
    virtual void SetStreamCheck(bool on) = 0;
    // The user changed the broadcast check box less than 4 s ago: states leave it alone.
    virtual bool StreamCheckRecent() = 0;

    // The lobby's games. The hosting and joining roads block, painting, until they are done: hosting
    // answers whether it created the game and started FS-UAE, with the game's port; joining whether
    // FS-UAE was started. Neither counts what an earlier game left.
    virtual bool HostLobbyGame(int players, bool broadcast, QString& port) = 0;
    virtual bool JoinLobbyGame(const NetSessionPtr& session, const QString& slot, const QString& controller,
        const QStringList& lines)
        = 0;
    virtual QString SelectedController() = 0;
    // Fetches the lobby game's player files (blocking); the request's status, -1 when none was made.
    virtual int FetchPlayerFile(const FSUAE::PlayerFiles::Request& request) = 0;
    // Looks for the open game on the port of the game server (base address ending in "/"); the answer,
    // null when not found, comes later to `found`. A newer search drops the one still running.
    virtual void SessionAt(const QString& server, const QString& serverName, const QString& port,
        std::function<void(NetSessionPtr)> found)
        = 0;
    // A new search of the open games, and the lobby list beside it.
    virtual void RefreshSessions() = 0;
};
