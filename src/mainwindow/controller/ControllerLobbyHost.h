/*
 * Declares the object through which the lobby client reaches the main window, both to ask about
 * settings, page, game and servers and to have rooms, menus and games shown or started. The lobby
 * depends only on the abstract LobbyHost. FetchConfig answers through the lobby itself and
 * SessionAt through its callback, and the members keep what those two need between calls.
 */
#pragma once

// The main window's answers to the lobby client.

#include "mainwindow/lobby/LobbyHost.h"

#include <memory>

class MainController;
class SessionSeek;

class ControllerLobbyHost : public LobbyHost {
public:
    explicit ControllerLobbyHost(MainController& controller);
    ~ControllerLobbyHost() override;

    QString Pref(const QString& key, const QString& fallback) override;
    void SetPref(const QString& key, const QString& value) override;
    QString DataFolder() override;
    QString Ticket() override;
    bool SignedIn() override;
    QString HostVisibility() override;
    void SendJob(HttpJob& job, const QString& url, const QByteArray& body, int timeoutSeconds) override;

    Page Mode() override;
    void SetMode(Page page) override;
    void ShowStatus(const QString& text) override;
    void ShowStatusHere(const QString& text) override;
    void Tell(const QString& message) override;
    bool Ask(const QString& message, const QString& explanation, const QString& action) override;
    void AlertUser() override;
    void UpdateTagLock() override;
    void FocusNameTag() override;
    bool Busy() override;
    bool EmuBusy() override;
    void EnableActionButton() override;
    void DisableActionButton() override;

    void SyncLobbyArea() override;
    void ShowRoom(const LobbyView& view) override;
    void AddChatLine(const QString& line) override;
    void ClearChat() override;
    void FillSlotMenu(const QList<LobbySeatItem>& items) override;
    QString SlotMenuTag() override;

    CatGamePtr CurrentGame() override;
    bool CatalogueLoaded() override;
    CatGamePtr FindGame(const QString& fileName) override;
    bool BlockMissingGame(const CatGamePtr& game) override;
    void ShowGame(const CatGamePtr& game) override;
    QString ShowName(const QString& name) override;
    QString ConfigBase(const CatGamePtr& game) override;
    bool CachedConfig(const CatGamePtr& game, QString& text) override;
    // Gives no result directly: the lobby has to be ready for ConfigArrived, with status 0 when
    // the request failed.
    void FetchConfig(const CatGamePtr& game) override;
    QStringList MissingFiles(const QString& configText) override;
    bool IsStreamerClient() override;
    int GameMaxOf(const CatGamePtr& game) override;
    int GameHotseatOf(const CatGamePtr& game) override;
    int LobbySeatsFor(const CatGamePtr& game) override;
    LobbySeatFacts SeatFacts(const CatGamePtr& game) override;

    QString NameTag() override;
    QString LobbyDevice() override;
    bool ControllerChosen() override;
    void SelectSavedController() override;
    QString SelectedSlot() override;
    qint64 SelectedState() override;
    void SelectPlayers(int players) override;
    QStringList ServerNames() override;
    QStringList ServerUrls() override;
    void CheckServerHealth(const QString& base) override;
    bool HasStreamCheck() override;
    bool StreamCheck() override;
    void SetStreamCheck(bool on) override;
    bool StreamCheckRecent() override;

    // port is written either way, with the last host port on success and an empty string on
    // failure. The current page is set to Host for the length of the call and put back by a scope
    // guard, however the call ends.
    bool HostLobbyGame(int players, bool broadcast, QString& port) override;
    // Runs with the current page set to Join in the same way.
    bool JoinLobbyGame(const NetSessionPtr& session, const QString& slot, const QString& controller,
        const QStringList& lines) override;
    QString SelectedController() override;
    int FetchPlayerFile(const FSUAE::PlayerFiles::Request& request) override;
    void SessionAt(const QString& server, const QString& serverName, const QString& port,
        std::function<void(NetSessionPtr)> found) override;
    void RefreshSessions() override;

private:
    // Not owned; it has to outlive this object.
    MainController& c;
    // Empty until the first config is fetched over HTTP, then holds the latest such job.
    std::shared_ptr<HttpJob> configJob;
    // Made by the first SessionAt and used again by later ones.
    std::unique_ptr<SessionSeek> seek;
};
