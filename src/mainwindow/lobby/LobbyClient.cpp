/*
 * Holds this computer's place in one lobby and talks to the lobby service through form posts.
 * OpenLobby and JoinLobby go through EnterLobby and send a create or join; its answer brings the
 * key, and from then on LobbyTick polls and replies hand their states to ApplyLobbyState. Entering
 * and leaving both raise entry, and each job carries the value it was sent under, so a late reply
 * is known to belong to a lobby already left. Refusals, failures and the user's own leaving all
 * end in ExitLobby.
 */
#include "mainwindow/lobby/LobbyClient.h"

#include "app/App.h"
#include "core/HttpJob.h"
#include "core/Net.h"
#include "mainwindow/lobby/LobbyHost.h"
#include "mainwindow/lobby/LobbyReply.h"
#include "mainwindow/lobby/LobbyWire.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/shell/WindowShell.h"

#include <QMenu>
#include <QSet>

#include <algorithm>

#include <nlohmann/json.hpp>

LobbyClient::Times LobbyClient::times;

namespace {

bool IsLobbyWord(const QString& text, const char* word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The two actions that are sent before there is a key. If one of them fails, the lobby never
// opened and has to be left again.
bool EntersLobby(const QString& action)
{
    return IsLobbyWord(action, "create") || IsLobbyWord(action, "join");
}

QString LobbyFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// The timer fires once per start and LobbyTick starts it again at its end, so ticks cannot pile
// up, and a tick outside a lobby lets it rest.
LobbyClient::LobbyClient(LobbyHost* host)
    : host(host)
{
    clock.start();
    ticks.setSingleShot(true);
    connect(&ticks, &QTimer::timeout, this, &LobbyClient::LobbyTick);
}

// Cuts the signals while the members still stand, so that a job ending now cannot call into a
// client that is partly gone.
LobbyClient::~LobbyClient()
{
    for (const Job& job : std::as_const(jobs))
        job.job->disconnect(this);
}

// Builds the plain JSON form on the first request after a new state and keeps it for later calls.
// The pointer holds only until the next state replaces it; it is null when there is no state.
const nlohmann::json* LobbyClient::State() const
{
    if (!stateShown && state)
        stateShown = std::make_shared<const nlohmann::json>(*state);
    return stateShown.get();
}

// Puts a plain JSON state in place directly. The ordered form is dropped so the two cannot
// disagree; the checked data is not touched.
void LobbyClient::SetState(std::shared_ptr<const nlohmann::json> now)
{
    state.reset();
    stateShown = std::move(now);
}

// Gives the same id on every call: a usable stored one, or a new one that is saved before it is
// returned. The close_mine requests name this computer's lobbies by it, so a lost id would lose
// hold of them.
QString LobbyClient::DeviceId()
{
    const QString stored = LobbyWire::UsableDeviceId(host->Pref(QStringLiteral("device_id"), QString()));
    if (!stored.isEmpty())
        return stored;
    const QString made = LobbyWire::NewDeviceId();
    host->SetPref(QStringLiteral("device_id"), made);
    return made;
}

void LobbyClient::LobbyLog(const QString& text)
{
    LAST_STEP("MainController.LobbyLog");
    LobbyWire::Log(host->DataFolder(), id, text);
}

// Sends an action for the current lobby, with names and values alternating in pairs. Outside a
// lobby nothing but a create or join goes out.
void LobbyClient::LobbyPost(const QString& action, const QStringList& pairs)
{
    LAST_STEP("MainController.LobbyPost");
    if (!inLobby && !EntersLobby(action))
        return;
    Send(action, LobbyWire::ActionFields(action, id, key, chatSeq, pairs), entry);
}

// Sends one request and notes what is needed to judge its reply: the action, the entry it belongs
// to, the lobby id and a running number.
void LobbyClient::Send(const QString& action, const QStringList& fields, quint64 forEntry)
{
    auto job = std::make_shared<HttpJob>();
    const QByteArray header = LobbyWire::TicketHeader(host->Ticket());
    if (!header.isEmpty())
        job->RequestHeader("Authorization", header);
    job->SetReplyLimit(LobbyReplyRead::kMaxReplyBytes);
    connect(job.get(), &HttpJob::ContentReceived, this,
        [this](HttpJob* done, const QString&, int status, const QByteArray& content) {
            OnLobbyReply(done, status, content);
        });
    connect(job.get(), &HttpJob::Error, this, &LobbyClient::OnLobbyError);
    // Noted before the job is sent, so a reply finds its record however soon it comes. The fields
    // alternate names and values, so index 3 is the second pair's value, the lobby id. The rising
    // number lets OnLobbyReply tell older states from newer ones.
    jobs.insert(job.get(), {action, forEntry, fields.value(3), job, ++sends});
    if (IsLobbyWord(action, "poll")) {
        polling = true;
        pollSent.start();
    }
    host->SendJob(*job, LobbyWire::LobbyUrl(), Net::FormBody(fields), times.requestSeconds);
}

// A failed poll only frees the way for the next tick. A failed create or join closes the lobby
// that was shown in advance, unless the user has left it in the meantime.
void LobbyClient::OnLobbyError(HttpJob* done, const QString& message)
{
    LAST_STEP("MainController.OnLobbyError");
    const auto it = jobs.find(done);
    if (it == jobs.end())
        return;
    // The copy holds the job's shared pointer, so the HttpJob that is still signalling outlives
    // its removal from the table.
    const Job job = it.value();
    jobs.erase(it);
    QString line = job.action + QStringLiteral(": no answer from ") + WindowShell::ServiceName();
    if (!message.isEmpty())
        line += QStringLiteral(" (") + message + QLatin1Char(')');
    LobbyLog(line);
    if (IsLobbyWord(job.action, "poll"))
        polling = false;
    if (EntersLobby(job.action) && job.entry == entry)
        ExitLobby(
            WindowShell::ServiceName() + QStringLiteral(" could not be reached: the lobby did not open."));
}

// Sorts a reply in a fixed order: unreadable, refused, the answer to a create or join, then the
// state. The key must be taken before the state, because TakeAnswer empties the chat that the
// state then fills.
void LobbyClient::OnLobbyReply(HttpJob* done, int status, const QByteArray& content)
{
    LAST_STEP("MainController.OnLobbyReply");
    const auto it = jobs.find(done);
    if (it == jobs.end())
        return;
    const Job job = it.value();
    jobs.erase(it);
    if (IsLobbyWord(job.action, "poll")) {
        polling = false;
        // The time from sending a poll to its reply; LobbyTick sends it to the service with the
        // next poll.
        ping = int(pollSent.elapsed());
    }
    LobbyReply reply = LobbyReplyRead::Read(content);
    const QString statusText = QString::number(status);
    // An unreadable reply to an ordinary action is only logged and the lobby goes on. For a create
    // or join there is no lobby without an answer, so it is left.
    if (!reply.answer) {
        LobbyLog(job.action + QStringLiteral(": ") + statusText + QStringLiteral(", not an answer: ")
            + LobbyReplyRead::LogExcerpt(content));
        if (EntersLobby(job.action) && job.entry == entry)
            ExitLobby(WindowShell::ServiceName() + QStringLiteral(" answered strangely (") + statusText
                + QStringLiteral("): the lobby did not open."));
        return;
    }
    if (reply.refused) {
        LobbyLog(job.action + QStringLiteral(": ") + statusText + QLatin1Char(' ') + reply.error);
        // A refusal for a lobby left since then is only logged: it must not reach the lobby entered now.
        if (job.entry != entry)
            return;
        if (EntersLobby(job.action)) {
            ExitLobby(reply.error);
            if (reply.tagTaken) {
                host->SetMode(Page::Options);
                host->FocusNameTag();
            } else if (IsLobbyWord(job.action, "join")) {
                // The lobby may be gone: the open-games list asks again what is open.
                host->RefreshSessions();
            }
            return;
        }
        // The service no longer has this lobby or this member in it, so staying would only bring
        // more refusals.
        if (reply.gone) {
            ExitLobby(reply.error);
            return;
        }
        // Other refusals become a chat line and the lobby goes on; a state that came with the
        // refusal is still applied below.
        AddLobbyLine(QString(), reply.error, true, 0);
    }
    if (EntersLobby(job.action) && !TakeAnswer(job, reply))
        return;
    if (IsLobbyWord(job.action, "leave"))
        return;
    // A reply to a request sent before the one whose state is shown may have been built before that
    // one's change (a poll before a seat change): its state is older and is left to the next poll.
    if (reply.hasState && inLobby && job.entry == entry && job.sent > stateSent) {
        // If poll 7 is answered after action 8, stateSent is already 8 and the poll's state is
        // dropped. The numbers keep rising from one lobby to the next, so stateSent needs no reset
        // on entry.
        stateSent = job.sent;
        ApplyLobbyState(std::move(reply.state), true);
    }
}

// The key of an answered "create" or "join"; false when nothing more of the reply counts.
bool LobbyClient::TakeAnswer(const Job& job, const LobbyReply& reply)
{
    // The user left before the answer came, yet the service may have let this computer in. The key
    // from the answer is used to leave again, with the answer's lobby id or, where it has none,
    // the one sent with the request.
    if (!inLobby || job.entry != entry) {
        if (reply.hasKey && !reply.key.isEmpty())
            LeaveStrayLobby(reply.hasId ? reply.id : job.lobbyId, reply.key);
        return false;
    }
    if (!reply.hasKey) {
        LobbyLog(job.action + QStringLiteral(": an answer without a key"));
        ExitLobby(
            WindowShell::ServiceName() + QStringLiteral(" answered strangely: the lobby did not open."));
        return false;
    }
    key = reply.key;
    member = reply.member;
    if (reply.hasId)
        id = reply.id;
    // Both chat numbers go back to 0 before the first state is applied, so its lines all show and,
    // as a first batch, raise no alert.
    chatSeq = 0;
    shownSeq = 0;
    chat.clear();
    host->ClearChat();
    host->SyncLobbyArea();
    // Polling starts only here, as a poll needs the key.
    StartTicks(times.firstTick);
    emit lobbyEntered(id);
    return true;
}

// A lobby the service opened for a request this computer no longer waits for: it is left at once.
void LobbyClient::LeaveStrayLobby(const QString& lobbyId, const QString& strayKey)
{
    LobbyWire::Log(host->DataFolder(), lobbyId, QStringLiteral("a late answer: leaving that lobby"));
    // Entry 0 is never the current one: nothing of the answer reaches the window.
    Send(QStringLiteral("leave"), LobbyWire::ActionFields(QStringLiteral("leave"), lobbyId, strayKey, 0, {}),
        0);
}

void LobbyClient::StartTicks(int ms)
{
    ticks.start(ms);
}

// Looks for the lobby's server among the listed ones, ignoring case and a missing final slash. It
// returns the list's own spelling with the slash, or an empty text when the server is not listed.
QString LobbyClient::ServerBase() const
{
    if (!data || data->server.isEmpty())
        return {};
    for (QString listed : host->ServerUrls()) {
        if (!listed.endsWith(QLatin1Char('/')))
            listed += QLatin1Char('/');
        QString server = data->server;
        if (!server.endsWith(QLatin1Char('/')))
            server += QLatin1Char('/');
        if (listed.compare(server, Qt::CaseInsensitive) == 0)
            return listed;
    }
    return {};
}

// Before the first state the title comes from the game found locally, or from the name given on
// joining when the catalogue had none.
QString LobbyClient::GameTitle() const
{
    if (!data)
        return game ? game->Name : joinedGame;
    return data->title.isEmpty() ? data->game : data->title;
}

// Falls back to the address in the state when the server is not listed, and gives it the final
// slash that ServerBase also adds.
QString LobbyClient::LobbyServerBase() const
{
    const QString listed = ServerBase();
    if (!listed.isEmpty() || !data || data->server.isEmpty())
        return listed;
    return data->server.endsWith(QLatin1Char('/')) ? data->server : data->server + QLatin1Char('/');
}

// The heartbeat of a lobby: it checks the server's health now and then, polls when nothing else is
// under way, and sets the next tick.
void LobbyClient::LobbyTick()
{
    LAST_STEP("MainController.LobbyTick");
    if (!inLobby)
        return;
    --healthTick;
    // The lobby's own server, listed here or not: its light is checked all the same.
    const QString base = LobbyServerBase();
    // A lobby moved to another server has that one checked at once.
    if ((healthTick <= 0 || base != healthBase) && !base.isEmpty()) {
        // Counted down by one per tick, so an unchanged server is checked again on the tenth tick
        // after this one.
        healthTick = 10;
        healthBase = base;
        host->CheckServerHealth(base);
    }
    // No poll goes out before there is a key, while an earlier poll is open, or while a game is
    // being launched or joined. The tick still goes on, so polling resumes by itself.
    if (!key.isEmpty() && !polling && !launching && !joining && !ActionUnderWay()) {
        QStringList pairs;
        if (ping >= 0)
            pairs = {QStringLiteral("ping"), QString::number(ping)};
        LobbyPost(QStringLiteral("poll"), pairs);
    }
    // During a countdown the ticks use their own interval; before the first state the ordinary one
    // applies.
    StartTicks(data && data->countdown >= 0 ? times.countdownTick : times.tick);
}

// An action of this lobby waits for its answer: a poll now could be answered before the action's change
// and arrive after it.
bool LobbyClient::ActionUnderWay() const
{
    // Only requests of the present entry count, so a leave still open for an earlier lobby does
    // not hold up the polls of this one.
    return std::any_of(jobs.cbegin(), jobs.cend(),
        [this](const Job& job) { return job.entry == entry && !IsLobbyWord(job.action, "poll"); });
}

// Clears what an earlier lobby left behind and marks the window as in a lobby before the service
// has answered. It empties id, so a caller that knows the lobby's id must set it afterwards.
void LobbyClient::EnterLobby()
{
    ++entry;
    id.clear();
    key.clear();
    state.reset();
    stateShown.reset();
    data.reset();
    launching = false;
    joining = false;
    inLobby = true;
    host->UpdateTagLock();
    picking = false;
    shownGame.clear();
    statusShown.clear();
    // The seat of an earlier lobby is nobody's here until this lobby's state gives one.
    mySlot.clear();
    myController.clear();
    // No ticks until TakeAnswer has a key.
    ticks.stop();
}

// Opens a lobby for the current game. The server index must fit both the address and the name
// list, since both are read with it; otherwise nothing happens.
void LobbyClient::OpenLobby(int seats, bool broadcastOn, int server)
{
    LAST_STEP("MainController.OpenLobby");
    const CatGamePtr current = host->CurrentGame();
    const QStringList urls = host->ServerUrls();
    const QStringList names = host->ServerNames();
    if (inLobby || !current || server < 0 || server >= urls.size() || server >= names.size())
        return;
    isHost = true;
    hostStarted = false;
    launchFailed = false;
    tab = Page::Host;
    game = current;
    serverIndex = server;
    broadcast = broadcastOn;
    startState = host->SelectedState();
    EnterLobby();
    QString address = urls[server];
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    host->ShowStatus(
        QStringLiteral("Opening the lobby on ") + WindowShell::ServiceName() + QStringLiteral("..."));
    const QString autostart = host->Pref(QStringLiteral("lobby_autostart"), QStringLiteral("full"));
    // Without a sign-in the lobby is public, whatever visibility is chosen in the window.
    const QString visibility = host->SignedIn() ? host->HostVisibility() : QStringLiteral("public");
    LobbyPost(QStringLiteral("create"),
        {QStringLiteral("game"), host->ConfigBase(game), QStringLiteral("game_param"),
            LobbyWire::GameParam(*game), QStringLiteral("title"), host->ShowName(game->Name),
            QStringLiteral("server"), address, QStringLiteral("server_name"), names[server],
            QStringLiteral("players"), QString::number(seats), QStringLiteral("broadcast"),
            LobbyFlag(broadcastOn), QStringLiteral("name"), host->NameTag(), QStringLiteral("controller"),
            host->LobbyDevice(), QStringLiteral("build"), QStringLiteral("339"), QStringLiteral("visibility"),
            visibility, QStringLiteral("autostart"), autostart, QStringLiteral("device"), DeviceId(),
            QStringLiteral("geo"),
            LobbyFlag(host->Pref(QStringLiteral("lobby_geo"), QStringLiteral("0")) == QLatin1String("1")),
            QStringLiteral("spectator"), LobbyFlag(IsLobbyWord(host->SelectedSlot(), "s")),
            QStringLiteral("game_max"), QString::number(host->LobbySeatsFor(game)), QStringLiteral("stay"),
            host->Pref(QStringLiteral("lobby_stay"), QStringLiteral("0"))});
    // The create has already carried this rule, so Apply sends it again only after the preference
    // has changed.
    autoAsked = autostart;
    joinedRound = 0;
    awaitNext = false;
    nameSent = host->NameTag();
    LobbyLog(QStringLiteral("create: ") + host->ShowName(game->Name) + QStringLiteral(" on ") + names[server]
        + QStringLiteral(", ") + QString::number(seats) + QStringLiteral(" players"));
    host->SyncLobbyArea();
}

// Joins a listed lobby. A game that BlockMissingGame holds back stops the join before anything is
// changed. Without a catalogue the join goes on with no game, and joinedGame supplies the title
// until a state arrives.
void LobbyClient::JoinLobby(const QString& lobbyId, const QString& gameName, const QString& lobbyHost)
{
    LAST_STEP("MainController.JoinLobby");
    if (inLobby) {
        host->Tell(QStringLiteral("You are already in a lobby: leave it first."));
        return;
    }
    CatGamePtr found;
    if (host->CatalogueLoaded()) {
        found = host->FindGame(gameName + QStringLiteral(".fs-uae"));
        if (found && host->BlockMissingGame(found))
            return;
    }
    isHost = false;
    tab = Page::Join;
    EnterLobby();
    // Set after EnterLobby, which empties it, and before LobbyPost, which sends it.
    id = lobbyId;
    game = found;
    joinedGame = gameName;
    const QString slot = host->SelectedSlot();
    // A spectator joins with an empty slot and the spectator flag; a player sends the chosen slot.
    const bool spectator = IsLobbyWord(slot, "s");
    host->ShowStatus(QStringLiteral("Joining the lobby of ") + lobbyHost + QStringLiteral("..."));
    nameSent = host->NameTag();
    LobbyLog(QStringLiteral("join: lobby ") + lobbyId + QStringLiteral(" of ") + lobbyHost
        + (spectator ? QStringLiteral(" as a spectator") : QString()));
    LobbyPost(QStringLiteral("join"),
        {QStringLiteral("name"), nameSent, QStringLiteral("controller"), host->LobbyDevice(),
            QStringLiteral("build"), QStringLiteral("339"), QStringLiteral("slot"),
            spectator ? QString() : slot, QStringLiteral("spectator"), LobbyFlag(spectator),
            QStringLiteral("geo"),
            LobbyFlag(host->Pref(QStringLiteral("lobby_geo"), QStringLiteral("0")) == QLatin1String("1"))});
    host->SyncLobbyArea();
}

// Asks the service to close the lobbies created under this device id. It names no single lobby, so
// it is not sent while in one. The answer is not listened to; the member only keeps the job alive.
void LobbyClient::CloseAbandonedLobbies()
{
    LAST_STEP("MainController.CloseAbandonedLobbies");
    if (inLobby || !host)
        return;
    cleanJob = std::make_shared<HttpJob>();
    cleanJob->SetReplyLimit(LobbyReplyRead::kMaxReplyBytes);
    host->SendJob(*cleanJob, LobbyWire::LobbyUrl(),
        Net::FormBody(
            {QStringLiteral("action"), QStringLiteral("close_mine"), QStringLiteral("device"), DeviceId()}),
        times.requestSeconds);
}

// Leaves on this side only; telling the service is up to the caller. isHost and the chat are left
// alone: OnLobbyLeave still reads the role afterwards, and TakeAnswer clears the chat of the next
// lobby.
void LobbyClient::ExitLobby(const QString& why)
{
    LAST_STEP("MainController.ExitLobby");
    lastServer.clear();
    if (!inLobby)
        return;
    LobbyLog(why.isEmpty() ? QStringLiteral("left the lobby") : QStringLiteral("left the lobby: ") + why);
    inLobby = false;
    // From here on, replies and timers that carry the old entry no longer match.
    ++entry;
    ticks.stop();
    host->UpdateTagLock();
    ctlTold.clear();
    launching = false;
    joining = false;
    state.reset();
    stateShown.reset();
    data.reset();
    // Also ends the loop in ApplyChecked when the exit happens while a state is being applied.
    pending.reset();
    key.clear();
    picking = false;
    shownGame.clear();
    host->SyncLobbyArea();
    host->SetMode(host->Mode());
    if (why.isEmpty())
        return;
    // The reason shows in the status line at once, and ShowExitWhy tells it again after a delay.
    host->ShowStatus(why);
    exitWhy = why;
    QTimer::singleShot(times.exitWhy, this, &LobbyClient::ShowExitWhy);
}

void LobbyClient::ShowExitWhy()
{
    if (exitWhy.isEmpty())
        return;
    const QString why = exitWhy;
    // Emptied before it is told. If two exits fall within the delay, the first timer tells the
    // later reason and the second finds nothing.
    exitWhy.clear();
    host->Tell(why);
}

// Counts people, not seats: two other members, one of them with an extra local player, make three
// entries but give 2.
int LobbyClient::LobbyOthers() const
{
    if (!data)
        return 0;
    QSet<QString> others;
    for (const LobbyMemberEntry& e : data->entries) {
        if (!LobbyMine(e))
            others.insert(e.member);
    }
    return int(others.size());
}

// Asks first when others are in the lobby, and leaves without a question when the user is alone or
// no state has come yet.
void LobbyClient::OnLobbyLeave()
{
    LAST_STEP("MainController.OnLobbyLeave");
    if (!inLobby)
        return;
    const quint64 asked = entry;
    if (LobbyOthers() != 0) {
        const bool chosen = isHost
            ? host->Ask(QStringLiteral("Close the lobby?"),
                QStringLiteral("Everyone in it is sent back to the game list."),
                QStringLiteral("Close lobby"))
            : host->Ask(QStringLiteral("Leave the lobby?"), QString(), QStringLiteral("Leave"));
        // The lobby may have ended, or another may have been entered, while the question was open;
        // the answer then no longer applies.
        if (!chosen || !inLobby || entry != asked)
            return;
    }
    // Sent before ExitLobby, which clears the key the request needs and after which LobbyPost
    // would send nothing.
    LobbyPost(QStringLiteral("leave"));
    ExitLobby(QString());
    host->ShowStatusHere(isHost ? QStringLiteral("Lobby closed.") : QStringLiteral("You left the lobby."));
}

// The context menu of the open-games list: a lobby created from this computer can be gone back to or
// closed on the service.
bool LobbyClient::OnSessionMenu(ListBox* list, QMenu& base, int x, int y)
{
    LAST_STEP("MainController.OnSessionMenu");
    QTreeWidgetItem* row = list ? list->itemAt(x, y) : nullptr;
    if (!row)
        return false;
    const NetSessionPtr session = row->data(0, Qt::UserRole).value<NetSessionPtr>();
    // Rows without a lobby, and lobbies not marked as this user's own, get no item here.
    if (!session || session->LobbyId.isEmpty() || !session->LobbyMine)
        return false;
    const bool inIt = inLobby && session->LobbyId.compare(id, Qt::CaseInsensitive) == 0;
    QAction* item
        = base.addAction(inIt ? QStringLiteral("Go back to this lobby") : QStringLiteral("Close this lobby"));
    // The item carries its action and the lobby id as one text, which OnSessionMenuPicked takes
    // apart again.
    item->setData((inIt ? QStringLiteral("lobbyback:") : QStringLiteral("lobbyclose:")) + session->LobbyId);
    return true;
}

// Carries out the two items added by OnSessionMenu. False means that the item is not one of them.
bool LobbyClient::OnSessionMenuPicked(ListBox*, QAction* item)
{
    LAST_STEP("MainController.OnSessionMenuPicked");
    if (!item)
        return false;
    const QString tag = item->data().toString();
    if (tag.startsWith(QLatin1String("lobbyback:"))) {
        host->SetMode(tab);
        return true;
    }
    if (!tag.startsWith(QLatin1String("lobbyclose:")))
        return false;
    // The prefix "lobbyclose:" is 11 characters long, so the rest is the lobby id.
    closeId = tag.mid(11);
    host->ShowStatus(QStringLiteral("Closing your lobby..."));
    closeJob = std::make_shared<HttpJob>();
    closeJob->SetReplyLimit(LobbyReplyRead::kMaxReplyBytes);
    connect(closeJob.get(), &HttpJob::ContentReceived, this,
        [this](HttpJob* done, const QString&, int status, const QByteArray& content) {
            CloseLobbyAnswered(done, status, content);
        });
    // A failed connection is passed on as status 0, so both outcomes end in the same handler.
    connect(closeJob.get(), &HttpJob::Error, this,
        [this](HttpJob* done, const QString&) { CloseLobbyAnswered(done, 0, {}); });
    host->SendJob(*closeJob, LobbyWire::LobbyUrl(),
        Net::FormBody({QStringLiteral("action"), QStringLiteral("close_mine"), QStringLiteral("device"),
            DeviceId(), QStringLiteral("id"), closeId}),
        times.requestSeconds);
    return true;
}

void LobbyClient::CloseLobbyAnswered(HttpJob* done, int status, const QByteArray& content)
{
    // An answer counts only if it belongs to the latest close request; closing another lobby in
    // the meantime replaced the job.
    if (!closeJob || done != closeJob.get())
        return;
    closeJob.reset();
    // Only the start of the answer is logged. A UTF-8 character takes at most 4 bytes, so the
    // first 400 bytes are enough for 100 characters without decoding the rest.
    LobbyWire::Log(host->DataFolder(), id,
        QStringLiteral("close_mine ") + closeId + QStringLiteral(": ") + QString::number(status)
            + QLatin1Char(' ') + QString::fromUtf8(content.left(400)).left(100));
    host->ShowStatus(status == 200 ? QStringLiteral("Your lobby was closed.")
                                   : QStringLiteral("The lobby could not be closed ")
                + Net::AnswerNote(status) + QStringLiteral(": try again in a moment."));
    QTimer::singleShot(times.refreshAfterClose, this, [this] { host->RefreshSessions(); });
}
