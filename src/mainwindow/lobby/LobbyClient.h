#pragma once

// The lobby protocol: opening, joining and leaving a lobby at the maker's lobby service, posting its
// actions, polling it and applying the lobby state it sends. It holds the lobby's marks, its jobs and
// its tick; replies, states, texts and rows are worked out by the plain code beside it (LobbyReply,
// LobbyState, LobbyRows, LobbyTexts, LobbyChat) and everything else is asked of LobbyHost.
//
// User-interface thread only. Replies are matched to their action through the jobs it holds, never by
// their order; a reply of a job it no longer holds is dropped. A state is applied whole or not at all
// (LobbyStateRead), and never while another is being applied: one arriving meanwhile (the newest only)
// is applied after it. The member key lives only in memory, and the ticket goes only into the
// Authorization header.

#include "catalogue/CatGame.h"
#include "mainwindow/lobby/LobbyState.h"
#include "mainwindow/lobby/LobbyView.h"
#include "mainwindow/sessions/NetSession.h"
#include "mainwindow/shell/Page.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>

class HttpJob;
class ListBox;
class LobbyHost;
class QAction;
class QMenu;
struct LobbyReply;
struct LobbyTally;

class LobbyClient : public QObject {
    Q_OBJECT
public:
    // Waits in milliseconds (requests in seconds); tests shorten them.
    struct Times {
        int firstTick = 800;
        int tick = 1'000;
        int countdownTick = 400;
        int exitWhy = 50;
        int autostart = 1;
        int startGuard = 5'000;
        int startingOver = 5'100;
        int requestSeconds = 15;
        // The lobby's games: the host's launch after the countdown, the members' search and its tries,
        // the host's leaving after a launch in a lobby that does not stay, the search after a close.
        int hostLaunch = 50;
        int joinSearch = 300;
        int joinTryGap = 1'500;
        int joinTries = 8;
        int hostDone = 4'000;
        int refreshAfterClose = 300;
        // Milliseconds of a steady clock for the Start guard; empty: the real one.
        std::function<qint64()> now;
    };
    static Times times;

    // The most player seats a lobby offers, and players one computer may bring.
    static constexpr int MaxSlots = 9;
    static constexpr int MaxPerPC = 8;
    static constexpr int ChatKeeps = 1'000;

    explicit LobbyClient(LobbyHost* host = nullptr);
    ~LobbyClient() override;

    bool InLobby() const { return inLobby; }
    void SetInLobby(bool in) { inLobby = in; }
    bool IsHost() const { return isHost; }
    void SetIsHost(bool host) { isHost = host; }
    // The host picks the lobby's game from the list of the lobby's page.
    bool Picking() const { return picking; }
    void SetPicking(bool on) { picking = on; }
    bool Launching() const { return launching; }
    // The saved state the lobby's game starts from.
    qint64 StartState() const { return startState; }
    bool Joining() const { return joining; }
    bool HostStarted() const { return hostStarted; }
    bool AwaitNext() const { return awaitNext; }
    int JoinTries() const { return joinTries; }
    int JoinedRound() const { return joinedRound; }
    // The page that shows the lobby room: Host after opening a lobby, Join after joining one.
    Page Tab() const { return tab; }
    void SetTab(Page page) { tab = page; }
    // The lobby's last state from the service; null outside a lobby.
    const nlohmann::json* State() const;
    void SetState(std::shared_ptr<const nlohmann::json> now);
    const std::optional<LobbyStateData>& StateData() const { return data; }

    QString LobbyId() const { return id; }
    CatGamePtr Game() const { return game; }
    // The lobby's game as the lobby names it: its title, else its configuration's name.
    QString GameTitle() const;
    // The host took another game for the lobby, to start from this saved state.
    void SetLobbyGame(const CatGamePtr& chosen, qint64 state)
    {
        game = chosen;
        startState = state;
    }
    bool LobbyBroadcast() const { return broadcast; }
    // The host changed the lobby's broadcast flag; the states catch up later.
    void SetLobbyBroadcast(bool on) { broadcast = on; }
    // The base address of the lobby's game server (ending in "/"), as the server list spells it when
    // listed; empty without a state or a server.
    QString LobbyServerBase() const;
    QString MySlot() const { return mySlot; }
    QStringList LocalLines() const { return localLines; }
    int Players() const { return players; }
    int GameMax() const { return gameMax; }
    bool SpecRoom() const { return specRoom; }
    qint64 ChatSeq() const { return chatSeq; }
    qint64 ShownSeq() const { return shownSeq; }
    int Ping() const { return ping; }
    bool HasKey() const { return !key.isEmpty(); }
    // The wait before the next tick; -1 when no tick is due.
    int TickWait() const { return ticks.isActive() ? ticks.interval() : -1; }
    QString BannerText() const { return bannerText; }
    bool BannerHot() const { return bannerHot; }
    // The chat area's lines, at most ChatKeeps, oldest first.
    const QStringList& ChatLines() const { return chat; }

    // Entering and leaving.
    void OpenLobby(int players, bool broadcast, int serverIndex);
    void JoinLobby(const QString& lobbyId, const QString& gameName, const QString& lobbyHost);
    void CloseAbandonedLobbies();
    void ExitLobby(const QString& why);
    void OnLobbyLeave();
    int LobbyOthers() const;

    // Requests and replies.
    QString DeviceId();
    void LobbyPost(const QString& action, const QStringList& pairs = {});
    void LobbyLog(const QString& text);
    void LobbyTick();
    static bool LobbyMine(const LobbyMemberEntry& entry) { return entry.you; }

    // The state.
    void ApplyLobbyState(nlohmann::ordered_json given, bool fromReply);
    // The last state applied again, its chat lines not added a second time.
    void ApplyStored();
    void AddLobbyLine(const QString& who, const QString& text, bool sys, qint64 t);
    bool LobbySpectating() const;
    void SendLobbyAutostart();
    void LobbyActionPressed();
    void LobbyStartingOver();
    // FS-UAE ended: the host of a lobby that stays asks for the next round.
    void GameEnded();
    // Leaves the lobby on the service and here, before the program restarts for an update.
    void LeaveForUpdate();
    QString LobbyCfgText();
    bool LobbyHotseatShared();
    // A configuration's text arrived (status 200) or could not be had.
    void ConfigArrived(qint64 configId, int status, const QString& text);
    // The name tag or the geolocation setting changed.
    void SendLobbyName();
    void SendLobbyGeo(bool shown);

    bool OnSessionMenu(ListBox* list, QMenu& base, int x, int y);
    bool OnSessionMenuPicked(ListBox* list, QAction* item);
    void OnSlotChanged();

    // The game server a hosted lobby uses: its place in the server list, or this computer.
    int LobbyServerIndex() const { return serverIndex; }
    bool LobbyHere() const { return here; }
    void SetLobbyServer(int server, bool onThisPC)
    {
        serverIndex = server;
        here = onThisPC;
    }

signals:
    // The service let this computer into the lobby (the answer to "create" or "join" came).
    void lobbyEntered(const QString& lobbyId);

private:
    struct Job {
        QString action;
        quint64 entry = 0; // the lobby entry the request was made in
        QString lobbyId; // the lobby it was made for
        std::shared_ptr<HttpJob> job;
        quint64 sent = 0; // its place in the order of sending
    };
    // A checked state waiting for the one being applied.
    struct Pending {
        std::shared_ptr<const nlohmann::ordered_json> json;
        LobbyStateData data;
        bool fromReply = false;
    };

    void Send(const QString& action, const QStringList& fields, quint64 forEntry);
    void OnLobbyReply(HttpJob* job, int status, const QByteArray& content);
    void OnLobbyError(HttpJob* job, const QString& message);
    bool TakeAnswer(const Job& job, const LobbyReply& reply);
    void LeaveStrayLobby(const QString& lobbyId, const QString& key);
    void EnterLobby();
    void ShowExitWhy();
    void StartTicks(int ms);
    QString ServerBase() const;
    bool ActionUnderWay() const;
    void ApplyChecked(
        std::shared_ptr<const nlohmann::ordered_json> json, const LobbyStateData& s, bool fromReply);
    void Apply(const LobbyStateData& s, bool fromReply);
    void ApplyRole(const LobbyStateData& s);
    void ApplyChat(const LobbyStateData& s, bool fromReply);
    void ApplyGameChange(const LobbyStateData& s);
    // This computer's own seat and controller, from its own entry.
    void TakeOwnEntry(const LobbyStateData& s);
    void ApplySeats(const LobbyStateData& s, const QString& previous, LobbyView& view);
    void ApplyTexts(const LobbyStateData& s, LobbyView& view);
    // The steps the lobby's game and its start fill in.
    bool ApplyRound(const LobbyStateData& s);
    void CountdownBanner(const LobbyStateData& s, const LobbyTally& tally, LobbyView& view);
    void QueueAndIdle(const LobbyStateData& s, LobbyView& view);
    // The start goes on without the lobby: the hot banner (its countdown) and its Cancel and Go! end.
    void EndCountdown();
    void StopCountdownWhilePicking(const LobbyStateData& s);
    void HostLaunch(const LobbyStateData& s);
    void CheckMissingFiles(const QString& configText);
    bool IsMe(const QString& slot) const;
    qint64 NowMs() const;
    // The lobby's games (LobbyLaunch.cpp): each run belongs to the lobby entry that scheduled it.
    void LobbyLaunchHost(quint64 forEntry);
    void LobbyLaunchJoin(quint64 forEntry);
    void JoinAnswered(quint64 forEntry, const NetSessionPtr& session);
    void JoinNotFound();
    void JoinDone(bool started, bool stay);
    void FetchPlayerFile(const QString& gameName);
    void HoldStates();
    void ReleaseStates(bool held);
    void CloseLobbyAnswered(HttpJob* job, int status, const QByteArray& content);

    LobbyHost* host;
    bool inLobby = false;
    bool isHost = false;
    bool hostStarted = false;
    // The countdown that just ran out could not be launched: only a countdown seen running again launches.
    bool launchFailed = false;
    bool picking = false;
    // The countdown that began while the host was choosing a game was stopped.
    bool pickStopped = false;
    bool launching = false;
    bool joining = false;
    bool broadcast = false;
    bool awaitNext = false;
    bool polling = false;
    bool specRoom = false;
    bool bannerHot = false;
    bool applying = false;
    Page tab = Page::Play;
    CatGamePtr game;
    int serverIndex = -1;
    bool here = false;
    qint64 startState = 0;
    QString id;
    QString key;
    QString member;
    QString autoAsked;
    QString nameSent;
    QString lastServer;
    QString shownGame;
    QString joinedGame; // the lobby's game as the open-games list named it
    QString mySlot;
    QString myController;
    QString ctlTold;
    QString bannerText;
    LobbyView shownView; // the room's view as last shown
    QString statusShown; // the room's status line as last shown; shown again only when it changes
    QString exitWhy;
    QStringList localLines;
    QStringList chat;
    qint64 chatSeq = 0;
    qint64 shownSeq = 0;
    int joinedRound = 0;
    int joinTries = 0;
    QString launchPort;
    int queuePos = 0;
    std::shared_ptr<HttpJob> closeJob;
    QString closeId;
    int players = 0;
    int gameMax = 0;
    int specCount = 0;
    int ping = -1;
    int healthTick = 0;
    QString healthBase; // the server the last health check asked
    quint64 sends = 0; // requests sent so far
    quint64 stateSent = 0; // the place in that order of the request whose state was applied last
    qint64 startingUntil = 0; // milliseconds of NowMs
    quint64 entry = 0; // counts the lobbies entered and left; 0 before the first
    qint64 cfgFor = -1;
    QString cfgCache;
    qint64 missingFor = -1; // the configuration whose files are to be checked on arrival
    QElapsedTimer clock;
    QElapsedTimer pollSent;
    QTimer ticks;
    QHash<HttpJob*, Job> jobs;
    std::shared_ptr<HttpJob> cleanJob;
    std::shared_ptr<const nlohmann::ordered_json> state; // as the service sent it
    // The same for the rest of the window, made when first asked for.
    mutable std::shared_ptr<const nlohmann::json> stateShown;
    std::optional<LobbyStateData> data;
    std::optional<Pending> pending;
    bool cfgWaiting = false;
};
