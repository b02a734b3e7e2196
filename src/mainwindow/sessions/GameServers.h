#pragma once

// The game servers and the open games as the rest of the window reaches them: the server list and
// the host server choice, the response-time check, the search for open games and the server lights
// of the Join page, seats and the number of players, hosting a game on a server or on this computer,
// and joining one. The pure rules live beside it (HostChoice, PingBook, NetSession, SeatRules,
// PlayersRules, ServerRequests, FinderTexts); this class keeps the state and works the controls.
// User-interface thread only. The saved states and the host's watch of who joined are parts of
// their own (SavedStates, HostWatch) that hosting and joining use.

#include "catalogue/CatGame.h"
#include "mainwindow/sessions/NetSession.h"
#include "mainwindow/sessions/PingBook.h"
#include "mainwindow/sessions/SessionColumns.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class Canvas;
class HostWatch;
class HttpJob;
class QPainter;
class SavedStates;
class ServersHost;
struct PageControls;

class GameServers : public QObject {
    Q_OBJECT
public:
    // Every wait of the servers' requests and the search; tests shorten them and put `Times{}` back.
    struct Times {
        int askDelayMs = 100; // the search starts this long after the first refresh
        int findTimeoutS = 15;
        int pingTimeoutS = PingBook::kTimeoutSeconds;
        int healthTimeoutS = 8;
    };
    static Times times;

    GameServers(PageControls& ui, ServersHost& host);
    ~GameServers() override;

    // A request for the open games is scheduled.
    bool Asking() const { return asking; }
    void SetAsking(bool on) { asking = on; }

    // The server list and the host server choice.
    void FillServers();
    const QStringList& ServerNames() const { return names; }
    const QStringList& ServerUrls() const { return urls; }
    QString ServerBase(int index) const;
    bool HostNoServer() const;
    bool HostHere() const;
    int ListingServer() const;
    void OnHostServerChanged();
    void PlayHereWithoutServer();
    void PingServers();
    bool Pinging() const { return pings.Running(); }

    // The open games of the Join page and the server lights.
    void RefreshSessions();
    void OnRefreshPressed();
    void AddSessionRow(const NetSessionPtr& session);
    void FindDone();
    // Widens the server, players and started columns where a row's text or a heading would be cut.
    void FitSessionColumns(const QStringList& row = {});
    void OnSessionColumnDragged(int column, int width);
    NetSessionPtr CurrentSession() const { return current; }
    // A friend's lobby to join once a listing of open lobbies shows it; the next listing ends it.
    void SetPendingLobbyJoin(const QString& lobbyId) { pendingLobbyJoin = lobbyId; }
    const QString& PendingLobbyJoin() const { return pendingLobbyJoin; }
    void MarkServer(const QString& base, bool alive);
    // What the last request to the server gave: nothing while nothing is recorded.
    std::optional<bool> ServerAnswered(const QString& base) const;
    QColor ServerLight(const QString& base) const;
    void CheckServerHealth(const QString& base);
    void SizeHealthBar();
    void OnServerHealthPaint(Canvas* canvas, QPainter& g);
    void OnSessionSelected();
    void OnSessionDoublePressed();
    // The game page shows a game the catalogue does not have by its name, without facts or notes.
    void ShowUnlistedGame(const QString& name);

signals:
    // A server's light changed; the lights outside the Join page repaint.
    void lightsChanged();

public:
    // Seats and the number of players.
    void FillSlots(int players, const QHash<QString, bool>& taken = {});
    QString SelectedSlot() const;
    void SessionStatus(const QString& text);
    qint64 GameMaxOf(const CatGamePtr& game, const QString& name) const;
    qint64 GameHotseatOf(const CatGamePtr& game, const QString& name) const;
    CatGamePtr GameNamed(const QString& name) const;
    // An open game's name as the window shows it: the catalogue game's display name, else as sent.
    QString ShownGame(const QString& name) const;
    QString SlotText(const CatGamePtr& game, int seat) const;
    // The seats a lobby for the game offers: its most players, hot-seat players or used ports.
    int LobbySeatsFor(const CatGamePtr& game) const;
    QString SeatLabel(const CatGamePtr& game, int seat, QColor& colour, bool& hasColour) const;
    void FillPlayersMenu();
    void SelectPlayers(int n);
    int PlayersChosen() const;
    void SuggestPlayers(const CatGamePtr& game);
    void OnPlayersChanged();

    // Hosting and joining. HostSessionWith answers whether this call created the game and started
    // FS-UAE (the game's port is then LastHostPort); JoinSessionWith whether it started FS-UAE. A join
    // waits for its server and its saved states with timers running: a join asked meanwhile (by the
    // lobby's launch, the streamer client or a pad) is refused, never started inside the first.
    void HostSession();
    bool HostSessionWith(int players, bool broadcast);
    const QString& LastHostPort() const { return lastHostPort; }
    void JoinSession();
    bool JoinSessionWith(const NetSessionPtr& session, const QString& slot, const QString& controller,
        const QStringList& extra);
    // FS-UAE ended: a network game started from here is over, and the open games are asked again.
    void NetworkGameEnded();
    bool IsNTSC(const CatGamePtr& game) const;
    // Ends the netplay server a hosting started here, if it still runs.
    void StopHostedServer();

    // Saved states: the "Start from" menu and the saved disk changes.
    void FillStates();
    void OnStateChanged();
    QStringList DiskChangeFiles(const CatGamePtr& game);
    void DeleteDiskChanges(const CatGamePtr& game);
    SavedStates& States() const { return *states; }
    HostWatch& Watch() const { return *watch; }

private:
    // The Options page's "Host server on this PC" is on and this computer can run the netplay server.
    static bool HereOptionTakes();
    struct FindEntry {
        enum Kind { List, Port, Cfg } kind = List;
        QString port;
        QString file;
        qint64 gen = 0;
        int server = 0;
        int files = 0; // session files asked for in this port folder
    };
    struct Hosting;

    bool LobbyHosting() const;
    // A listed server chosen in the host server pop-up: stored, and followed by a hosted lobby.
    void ChooseServer(int row);
    void LobbyServerFollow();
    void RepaintLights();
    void ShowPings();
    void PingSend(int server, int round);
    void AskSessions();
    // The lobby service's open lobbies, asked beside every search (LobbyListing.cpp).
    void AskLobbyList();
    void OnLobbyList(HttpJob* job, int status, const QByteArray& body);
    void JoinPendingLobby();
    void FindGet(const QString& url, const FindEntry& entry);
    // Takes the job's entry; false for a job not held or of an older search.
    bool TakeFindEntry(HttpJob* job, FindEntry& entry);
    void OnFindContent(HttpJob* job, int status, const QByteArray& body);
    void OnFindError(HttpJob* job);
    void FindNext(const FindEntry& entry, const QString& base, const QString& body);
    void OneMoreWarning();
    CatGamePtr SlotGame() const;
    QStringList SeatEntries(const CatGamePtr& game) const;
    qint64 MaxOf(const CatGamePtr& game, const QString& key) const;
    void HostSessionWork(Hosting& h);
    bool HostChecks(Hosting& h);
    bool StartHere(Hosting& h);
    void CreateGame(Hosting& h);
    QStringList AddedLines(
        const QString& config, const QString& slot, const CatGamePtr& game, const QString& name, bool here);
    // The mouse the port lines are given.
    QString PortMouse();
    // A game found gone leaves the open-games list.
    void DropSessionRow(const NetSessionPtr& session);

    PageControls& ui;
    ServersHost& host;
    bool asking = false;

    QStringList names;
    QStringList urls;

    PingBook pings; // its request ids are the jobs' addresses
    QHash<HttpJob*, std::shared_ptr<HttpJob>> pingJobs;

    qint64 findGen = 0;
    qint64 findCount = 0;
    SessionColumns sessionColumns; // kept across searches
    QHash<HttpJob*, FindEntry> findJobs;
    QHash<HttpJob*, std::shared_ptr<HttpJob>> findHeld;
    QHash<QString, bool> alive;
    QHash<HttpJob*, std::shared_ptr<HttpJob>> healthJobs;
    QHash<HttpJob*, QString> healthBases;
    NetSessionPtr current;
    std::shared_ptr<HttpJob> lobbyListJob;
    qint64 lobbyListGen = -1;
    QString pendingLobbyJoin;
    NetSessionPtr pendingLobbySession;
    QString searchNote; // what the current search found out beside its games, said before its count

    qint64 suggestedTitle = -1;
    QString lastHostPort;
    QString playingSeat; // the seat of the network game joined or hosted last, while it runs
    bool joining = false; // a JoinSessionWith runs
    std::unique_ptr<SavedStates> states;
    std::unique_ptr<HostWatch> watch;
};
