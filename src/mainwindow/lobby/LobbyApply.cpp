// Applying a lobby state: the order of its steps, the role and settings, the chat, a change of game,
// the seats and the room's texts.

#include "app/App.h"
#include "core/Clock.h"
#include "fsuae/ConfigText.h"
#include "mainwindow/lobby/LobbyBanner.h"
#include "mainwindow/lobby/LobbyChat.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobby/LobbyHost.h"
#include "mainwindow/lobby/LobbyTexts.h"

#include <QScopeGuard>

#include <nlohmann/json.hpp>

namespace {

// The service's words and names are compared without regard to case, so a change of capitals alone
// counts as no change.
bool SameLobbyText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Checks a state and makes it the current one. A state that Read refuses is logged and changes
// nothing, so the room goes on with the last good one. The JSON is moved only after Read has
// worked on it.
void LobbyClient::ApplyLobbyState(nlohmann::ordered_json given, bool fromReply)
{
    LAST_STEP("MainController.ApplyLobbyState");
    QString why;
    std::optional<LobbyStateData> checked = LobbyStateRead::Read(given, why);
    if (!checked) {
        LobbyLog(QStringLiteral("a lobby state was left out: ") + why);
        return;
    }
    ApplyChecked(std::make_shared<const nlohmann::ordered_json>(std::move(given)), *checked, fromReply);
}

// Runs the last state through all steps again after something local has changed, such as a config
// that arrived or the end of the start guard. It passes false for fromReply, so the chat lines in
// that state are not added a second time.
void LobbyClient::ApplyStored()
{
    if (state && data)
        ApplyChecked(state, *data, false);
}

// Keeps the JSON, the checked data and the screen in step for one state at a time. stateShown is
// dropped with every new state, because State() builds it on demand and would otherwise go on
// handing out the old one.
void LobbyClient::ApplyChecked(
    std::shared_ptr<const nlohmann::ordered_json> json, const LobbyStateData& s, bool fromReply)
{
    if (applying) {
        // A nested wait let another state in: the newest waits, and one from the service keeps its chat.
        if (fromReply || !pending || !pending->fromReply)
            pending = Pending{std::move(json), s, fromReply};
        return;
    }
    applying = true;
    // Clears the flag on every way out. Left set, it would make each later state wait in pending
    // without being applied.
    const auto done = qScopeGuard([this] { applying = false; });
    state = std::move(json);
    stateShown.reset();
    data = s;
    Apply(s, fromReply);
    // The waiting state is moved out before it is applied, since applying it can let yet another
    // one in. The loop ends when a step leaves the lobby, and what still waits then belongs to the
    // lobby left and is dropped.
    while (pending && inLobby) {
        const Pending next = std::move(*pending);
        pending.reset();
        state = next.json;
        stateShown.reset();
        data = next.data;
        Apply(next.data, next.fromReply);
    }
    pending.reset();
}

// The order matters. The role comes first because most later steps ask isHost, and ApplySeats
// comes before ApplyTexts because it sets view.roomShown. HostLaunch comes last, after a countdown
// has had its chance to be stopped for a host who is picking a game.
void LobbyClient::Apply(const LobbyStateData& s, bool fromReply)
{
    // The first state of a lobby says nothing here, because ExitLobby emptied lastServer. A state
    // without a server name keeps the last one known, so a gap does not look like a move.
    if (!lastServer.isEmpty() && !s.serverName.isEmpty() && !SameLobbyText(s.serverName, lastServer)
        && !isHost)
        host->ShowStatus(QStringLiteral("The host moved the game to ") + s.serverName + QLatin1Char('.'));
    if (!s.serverName.isEmpty())
        lastServer = s.serverName;
    if (isHost) {
        const QString rule = host->Pref(QStringLiteral("lobby_autostart"), QStringLiteral("full"));
        // autoAsked remembers the rule last asked for, so states that arrive before the service
        // has taken it over do not send it again. Nothing is sent either when the service already
        // has the rule.
        if (!SameLobbyText(rule, autoAsked) && !SameLobbyText(rule, s.autostart)) {
            autoAsked = rule;
            QTimer::singleShot(times.autostart, this, &LobbyClient::SendLobbyAutostart);
        }
        // The service's broadcast flag is taken over, and the check box and preference follow it,
        // but not while the host reports a recent use of the check box.
        if (s.hasBroadcast && !host->StreamCheckRecent()) {
            broadcast = s.broadcast;
            if (host->HasStreamCheck() && host->StreamCheck() != broadcast) {
                host->SetStreamCheck(broadcast);
                host->SetPref(
                    QStringLiteral("broadcast"), broadcast ? QStringLiteral("1") : QStringLiteral("0"));
            }
        }
    }
    ApplyRole(s);
    if (isHost && host->Mode() == Page::Host)
        startState = host->SelectedState();
    ApplyChat(s, fromReply);
    // The own seat is known before a launched round is set out for: the game is joined in it.
    const QString previousSeat = mySlot;
    TakeOwnEntry(s);
    // True only for a member setting out from a lobby that does not stay. This comes before the
    // test for a closed lobby, so a launched round is still joined when the same state also says
    // closed.
    if (ApplyRound(s))
        return;
    if (s.closed) {
        ExitLobby(s.closedWhy.isEmpty() ? QStringLiteral("The host closed the lobby.") : s.closedWhy);
        return;
    }
    ApplyGameChange(s);
    LobbyView view;
    ApplySeats(s, previousSeat, view);
    ApplyTexts(s, view);
    shownView = view;
    host->ShowRoom(view);
    StopCountdownWhilePicking(s);
    HostLaunch(s);
}

// Reacts only when the state names a role and it differs from the present one; a state without it
// keeps the role. Launch flags from the former role are cleared, so an earlier launch cannot block
// the new host's first one.
void LobbyClient::ApplyRole(const LobbyStateData& s)
{
    if (!s.host || *s.host == isHost)
        return;
    isHost = *s.host;
    hostStarted = false;
    launchFailed = false;
    picking = false;
    // Starting from the service's rule lets the next state notice a new host whose own preference
    // differs. With a preference of "full" and another rule in the lobby, Apply then sends "full";
    // an old autoAsked of "full" would have held it back.
    autoAsked = s.autostart;
    LobbyLog(
        isHost ? QStringLiteral("this Pelloquin is the host now") : QStringLiteral("no longer the host"));
    host->ShowStatus(isHost ? QStringLiteral("You are the host now: you pick the games and start them.")
                            : QStringLiteral("You passed the lobby on: you are a player in it now."));
    awaitNext = isHost && s.stay && s.launched && host->EmuBusy();
    host->SyncLobbyArea();
}

// Adds chat only from a reply, because a line without a sequence number would show again at each
// local re-apply. shownSeq marks what the user has seen, while chatSeq is the number LobbyPost
// sends to the service.
void LobbyClient::ApplyChat(const LobbyStateData& s, bool fromReply)
{
    if (fromReply && s.hasChat) {
        const LobbyChatStep step = LobbyChat::Step(s.chat, shownSeq, host->NameTag());
        shownSeq = step.shownSeq;
        for (const LobbyChatLine& line : step.shown)
            AddLobbyLine(line.who, line.text, line.sys, line.t);
        if (step.alert)
            host->AlertUser();
    }
    // The number never goes back: with 12 known, a state carrying 9 or none leaves it at 12.
    chatSeq = qMax(chatSeq, s.seq.value_or(chatSeq));
}

// Follows the host to another game. The first name is only remembered, as the game was already
// looked up on joining, and the host chose the game here. The name is stored before the other
// checks, so one change is handled once.
void LobbyClient::ApplyGameChange(const LobbyStateData& s)
{
    if (s.game.isEmpty() || SameLobbyText(s.game, shownGame))
        return;
    const bool first = shownGame.isEmpty();
    shownGame = s.game;
    if (first || isHost || !host->CatalogueLoaded())
        return;
    const CatGamePtr found = host->FindGame(s.game + QStringLiteral(".fs-uae"));
    if (!found)
        return;
    game = found;
    if (host->Mode() == tab)
        host->ShowGame(found);
    if (host->IsStreamerClient())
        return;
    // Set before the config is asked for, so that ConfigArrived knows a check for missing files is
    // owed. If the text is already at hand, or its fetch has ended, the mark is taken back and the
    // check runs now.
    missingFor = found->ConfigID;
    const QString text = LobbyCfgText();
    if (!cfgWaiting || cfgFor != found->ConfigID) {
        missingFor = -1;
        CheckMissingFiles(text);
    }
}

// An empty text means the config is not known or could not be fetched, and then nothing is claimed
// about missing files. The time of 0 makes AddLobbyLine stamp the line with the present time.
void LobbyClient::CheckMissingFiles(const QString& configText)
{
    if (configText.isEmpty())
        return;
    const QStringList missing = host->MissingFiles(configText);
    if (!missing.isEmpty())
        AddLobbyLine(QString(),
            QStringLiteral("You don't have the files this game needs (downloadable content, see its notes): ")
                + missing.join(QStringLiteral(", ")),
            true, 0);
}

// Finds this computer's main entry; its further local players are passed over, or one of them
// would replace the seat. A state without the entry keeps the seat known before, until EnterLobby
// clears it.
void LobbyClient::TakeOwnEntry(const LobbyStateData& s)
{
    for (const LobbyMemberEntry& e : s.entries) {
        if (LobbyMine(e) && !e.local) {
            mySlot = e.spectator ? QStringLiteral("s") : QString::number(e.slot);
            myController = e.controller;
        }
    }
}

// Fills the seat half of the view and tells the service about a changed controller. The rows are
// built even when the room is not on screen, but the seat menu is touched only when it is.
void LobbyClient::ApplySeats(const LobbyStateData& s, const QString& previous, LobbyView& view)
{
    localLines.clear();
    const bool shared = LobbyHotseatShared();
    for (const LobbyMemberEntry& e : s.entries) {
        if (LobbyMine(e) && e.local && !e.spectator && !shared) {
            const QString line = LobbyRows::PortLine(e);
            if (!line.isEmpty())
                localLines.append(line);
        }
    }
    players = s.players;
    gameMax = s.gameMax;
    // Only a player's seat reports its controller. ctlTold holds the device last sent, so the
    // states that still show the old one do not cause the same request again.
    if (!mySlot.isEmpty() && !IsMe(QStringLiteral("s")) && host->ControllerChosen()) {
        const QString device = host->LobbyDevice();
        if (!device.isEmpty() && device != myController && device != ctlTold) {
            ctlTold = device;
            LobbyPost(QStringLiteral("set"), {QStringLiteral("controller"), device});
        }
    }
    // Slot 0 marks a spectator. With four such entries and maxSpectators at 4, specRoom is false,
    // and with three it is true.
    specCount
        = int(std::count_if(s.entries.cbegin(), s.entries.cend(), [](const auto& e) { return e.slot == 0; }));
    specRoom = specCount < s.maxSpectators;
    if (isHost)
        host->SelectPlayers(players);
    if (mySlot != previous && host->Mode() == tab)
        host->SelectSavedController();
    // The hotseat number counts only for shared play. It is then the larger of what the config and
    // the catalogue say: 2 in the config and 4 in the catalogue give 4.
    LobbySeatFacts facts = host->SeatFacts(game);
    facts.hotseat = 0;
    if (shared) {
        facts.hotseat
            = int(qMax<qint64>(FSUAE::HotseatOf(LobbyCfgText()), game ? host->GameHotseatOf(game) : 0));
    }
    facts.showGeo = host->Pref(QStringLiteral("lobby_geo"), QStringLiteral("0")) == QLatin1String("1");
    view.rows = LobbyRows::Rows(s, facts);
    view.roomShown = inLobby && host->Mode() == tab && !picking;
    if (!view.roomShown)
        return;
    // A seat is taken when somebody sits in it or when it is reserved. Spectators share slot 0 and
    // take no seat.
    QHash<int, bool> taken;
    for (const LobbyMemberEntry& e : s.entries) {
        if (e.slot != 0)
            taken.insert(e.slot, true);
    }
    for (int seat : s.reserved)
        taken.insert(seat, true);
    view.seats = LobbyRows::SeatItems(players, gameMax, taken, mySlot, specRoom, facts);
    host->FillSlotMenu(view.seats);
}

// Fills the text half of the view. The banner is made in layers: the countdown or the ordinary
// status first, then QueueAndIdle may replace it or put a warning before it. view.roomShown must
// be set already.
void LobbyClient::ApplyTexts(const LobbyStateData& s, LobbyView& view)
{
    const LobbyTally tally = LobbyTexts::Tally(s);
    view.title = LobbyTexts::Title(s);
    view.info = LobbyTexts::Info(s, tally, isHost && here);
    view.leaveCaption = LobbyTexts::LeaveCaption(isHost);
    if (s.countdown >= 0) {
        CountdownBanner(s, tally, view);
    } else {
        bannerHot = false;
        bannerText = LobbyTexts::StatusBanner(s, tally, isHost, LobbySpectating());
        view.cancelVisible = false;
        view.goVisible = false;
    }
    QueueAndIdle(s, view);
    view.bannerText = bannerText;
    view.bannerHot = bannerHot;
    // Forgetting the line makes it count as news when the room is shown again, so it returns to
    // the status bar.
    if (!view.roomShown) {
        statusShown.clear();
        return;
    }
    const bool starting = NowMs() < startingUntil;
    view.actionCaption = LobbyTexts::ActionCaption(s.countdown, tally, isHost, LobbySpectating(), starting);
    // A word said since (an invite sent) stays until the line has news.
    const QString line = LobbyTexts::StatusLine(s.countdown, tally);
    if (line != statusShown) {
        statusShown = line;
        host->ShowStatus(line);
    }
}

// A launched round: each member sets out to join it once; in a lobby that stays, once per round.
bool LobbyClient::ApplyRound(const LobbyStateData& s)
{
    if (s.launched && !isHost) {
        // joining keeps the states that follow from starting the search again. In a lobby that
        // stays, round 2 is joined when joinedRound is 1, and further states of round 2 are passed
        // over. The timer takes the present entry along, which changes when this lobby is left.
        if (!joining && (!s.stay || s.launchedRound != joinedRound)) {
            joining = true;
            joinTries = 0;
            joinedRound = s.launchedRound;
            launchPort = s.launchedPort;
            EndCountdown();
            QTimer::singleShot(times.joinSearch, this, [this, at = entry] { LobbyLaunchJoin(at); });
        }
        if (!s.stay)
            return true;
    }
    // Between rounds of a lobby that stays the host may launch again.
    if (s.stay && !s.launched && s.countdown < 0)
        hostStarted = false;
    return false;
}

// Shows the running countdown. Cancel stays visible but goes grey once the countdown is locked,
// and the go button goes grey once the user has confirmed.
void LobbyClient::CountdownBanner(const LobbyStateData& s, const LobbyTally& tally, LobbyView& view)
{
    bannerHot = true;
    bannerText = LobbyBanner::Countdown(s.countdown, s.locked);
    view.cancelVisible = view.roomShown;
    view.cancelEnabled = !s.locked;
    view.goVisible = view.roomShown;
    view.goEnabled = !tally.myConfirmed;
}

// Takes the countdown off the screen without waiting for a state. It changes the view shown last,
// because Apply returns before ApplyTexts when a member sets out from a lobby that does not stay.
void LobbyClient::EndCountdown()
{
    if (!bannerHot)
        return;
    bannerHot = false;
    bannerText.clear();
    shownView.bannerHot = false;
    shownView.bannerText.clear();
    shownView.cancelVisible = false;
    shownView.goVisible = false;
    host->ShowRoom(shownView);
}

// Overrides the banner that ApplyTexts chose. A place in the stream queue counts only without a
// countdown or a running round; a running round replaces everything; an idle warning appears only
// when none of these holds.
void LobbyClient::QueueAndIdle(const LobbyStateData& s, LobbyView& view)
{
    const bool running = s.launched && s.stay;
    const int pos = s.queue.pos;
    if (pos > 0 && s.countdown < 0 && !running) {
        bannerHot = false;
        bannerText = LobbyBanner::Queue(s.queue);
        view.cancelVisible = view.roomShown && isHost;
        view.cancelEnabled = true;
        view.cancelCaption = QStringLiteral("Leave line");
        view.goVisible = false;
    } else {
        view.cancelCaption = QStringLiteral("Cancel");
    }
    // The queue let the lobby go: its countdown has begun.
    if (queuePos >= 1 && pos == 0 && s.countdown >= 0)
        host->AlertUser();
    // Kept to compare with the next state. Going from 2 to 0 with a countdown alerts the user
    // once, because the state after that compares 0 with 0.
    queuePos = pos;
    if (running) {
        bannerHot = false;
        bannerText = LobbyBanner::RunningRound(s.round, isHost);
        view.cancelVisible = false;
        view.goVisible = false;
        return;
    }
    if (s.countdown >= 0 || pos != 0)
        return;
    const QString warning = LobbyBanner::IdleWarning(s.idleLeft, s.idleWarn, isHost);
    if (warning.isEmpty())
        return;
    bannerHot = LobbyBanner::IdleHot(s.idleLeft);
    // The warning goes in front, so the ordinary status text stays readable after it.
    bannerText = warning + bannerText;
}

// A lobby does not start while its host is choosing another game for it: a countdown that began
// meanwhile (everyone turned Ready) is stopped once, and the game shown before is never launched.
void LobbyClient::StopCountdownWhilePicking(const LobbyStateData& s)
{
    // Once the countdown or the picking is over the mark is cleared, so a new countdown during a
    // later choice is stopped again.
    if (s.countdown < 0 || s.launched || !isHost || !picking) {
        pickStopped = false;
        return;
    }
    if (pickStopped)
        return;
    // Set before the request goes out: states that arrive until the service has taken the cancel
    // still show the countdown and would each add a line and a request.
    pickStopped = true;
    AddLobbyLine(QString(), QStringLiteral("The countdown is stopped while you choose the lobby's new game."),
        true, 0);
    LobbyPost(QStringLiteral("cancel"));
}

// The countdown ran out: the host creates the game once, 50 ms later.
void LobbyClient::HostLaunch(const LobbyStateData& s)
{
    // A negative countdown means none is running. So 0.04 counts as ended, 0.3 is still running
    // and -1 is no countdown at all.
    const bool ended = s.countdown >= 0 && s.countdown <= 0.05;
    // A state sent before the service took the "cancel" of a failed launch still shows its end.
    if (!ended)
        launchFailed = false;
    if (!isHost || !ended || s.launched || launching || hostStarted || launchFailed || picking)
        return;
    // Both flags are set before the timer runs, so a state arriving in between cannot launch a
    // second time. hostStarted stays set until ApplyRound sees a lobby that stays between rounds,
    // the role changes or a new lobby is opened.
    hostStarted = true;
    launching = true;
    QTimer::singleShot(times.hostLaunch, this, [this, at = entry] { LobbyLaunchHost(at); });
}

bool LobbyClient::IsMe(const QString& slot) const
{
    return SameLobbyText(mySlot, slot);
}

// Milliseconds from a clock started in the constructor, or from times.now where that is set. The
// value is good only for comparing with others from here, such as startingUntil.
qint64 LobbyClient::NowMs() const
{
    return times.now ? times.now() : clock.elapsed();
}

bool LobbyClient::LobbySpectating() const
{
    return inLobby && IsMe(QStringLiteral("s"));
}

// Stamps a line with its own time, or with the present one when t is 0 or less. Each call adds one
// line and drops at most one, which keeps the stored chat within ChatKeeps.
void LobbyClient::AddLobbyLine(const QString& who, const QString& text, bool sys, qint64 t)
{
    const QDateTime when = t > 0 ? Net::AtSeconds(double(t)) : Net::NowDT();
    const QString line = LobbyTexts::ChatLine(when, who, text, sys);
    chat.append(line);
    if (chat.size() > ChatKeeps)
        chat.removeFirst();
    host->AddChatLine(line);
}

// Runs from a timer, so the lobby and the role are checked again. It sends the rule asked for
// last, even if it changed while the timer ran.
void LobbyClient::SendLobbyAutostart()
{
    if (inLobby && isHost)
        LobbyPost(QStringLiteral("autostart"), {QStringLiteral("autostart"), autoAsked});
}

// The host's press asks for the start, a player's press turns Ready on or off, and a spectator is
// only told how to get a seat.
void LobbyClient::LobbyActionPressed()
{
    LAST_STEP("MainController.LobbyActionPressed");
    if (!inLobby)
        return;
    if (isHost) {
        if (NowMs() < startingUntil)
            return;
        // Further presses are ignored until this time. It is set before ApplyStored, which then
        // draws the button with its starting caption.
        startingUntil = NowMs() + times.startGuard;
        host->DisableActionButton();
        ApplyStored();
        LobbyPost(QStringLiteral("start"));
        QTimer::singleShot(times.startingOver, this, &LobbyClient::LobbyStartingOver);
        return;
    }
    if (LobbySpectating()) {
        host->ShowStatus(
            QStringLiteral("You are spectating: pick a player slot (You are) or a controller to play."));
        return;
    }
    // Readiness is read from the last state; with no state yet the user counts as not ready, and
    // the press sends "1".
    const bool ready = data && LobbyTexts::Tally(*data).myReady;
    LobbyPost(
        QStringLiteral("set"), {QStringLiteral("ready"), ready ? QStringLiteral("0") : QStringLiteral("1")});
}

// Ends the start guard. The time is cleared before the state is applied again, or the button would
// keep its starting caption; the button stays off while the emulator is busy.
void LobbyClient::LobbyStartingOver()
{
    LAST_STEP("MainController.LobbyStartingOver");
    startingUntil = 0;
    if (!host->EmuBusy())
        host->EnableActionButton();
    if (inLobby && host->Mode() == tab && !picking)
        ApplyStored();
}

// Gives the config of the lobby's game, or an empty text while it is being fetched. Each ConfigID
// is fetched once in a row: a failed fetch leaves the text empty and is not repeated until another
// game has been asked for.
QString LobbyClient::LobbyCfgText()
{
    if (!game)
        return {};
    QString text;
    if (host->CachedConfig(game, text))
        return text;
    if (game->ConfigID != cfgFor) {
        cfgFor = game->ConfigID;
        cfgCache.clear();
        cfgWaiting = true;
        host->FetchConfig(game);
    }
    return cfgCache;
}

// Takes only the answer being waited for; one for a game shown before is dropped. It makes up the
// file check that ApplyGameChange left open, then applies the state again because the seats depend
// on the config's hotseat number.
void LobbyClient::ConfigArrived(qint64 configId, int status, const QString& text)
{
    if (configId != cfgFor || !cfgWaiting)
        return;
    cfgWaiting = false;
    cfgCache = status == 200 ? text : QString();
    if (missingFor == configId) {
        missingFor = -1;
        CheckMissingFiles(cfgCache);
    }
    if (inLobby)
        ApplyStored();
}

// A game with a LocalPath is not a catalogue game, so its two catalogue limits are passed as 0 and
// the config text is what remains to decide.
bool LobbyClient::LobbyHotseatShared()
{
    const QString text = LobbyCfgText();
    const bool catalogued = game && game->LocalPath.isEmpty();
    return FSUAE::HotseatShared(
        text, catalogued ? host->GameMaxOf(game) : 0, catalogued ? host->GameHotseatOf(game) : 0);
}

// Without a key the create or join is still unanswered, and that request carried the name itself.
// nameSent keeps an unchanged name from being sent again.
void LobbyClient::SendLobbyName()
{
    if (!inLobby || key.isEmpty())
        return;
    const QString tag = host->NameTag();
    if (tag == nameSent)
        return;
    nameSent = tag;
    LobbyPost(QStringLiteral("set"), {QStringLiteral("name"), tag});
}

void LobbyClient::SendLobbyGeo(bool shown)
{
    if (inLobby && !key.isEmpty())
        LobbyPost(QStringLiteral("set"),
            {QStringLiteral("geo"), shown ? QStringLiteral("1") : QStringLiteral("0")});
}

// Turns a pick in the seat menu into a request; mySlot changes only when a state confirms it. Away
// from the lobby's page, a pick just selects the saved controller.
void LobbyClient::OnSlotChanged()
{
    LAST_STEP("MainController.OnSlotChanged");
    if (!host || host->Busy())
        return;
    const QString tag = host->SlotMenuTag();
    if (tag.isEmpty())
        return;
    if (!inLobby || host->Mode() != tab) {
        host->SelectSavedController();
        return;
    }
    if (IsMe(tag))
        return;
    // The menu's "s" goes to the service as slot 0. A spectator who takes a seat sends the
    // controller along, because ApplySeats reports controllers only for somebody already in a
    // player's seat.
    if (SameLobbyText(tag, QStringLiteral("s")))
        LobbyPost(QStringLiteral("set"), {QStringLiteral("slot"), QStringLiteral("0")});
    else if (!LobbySpectating())
        LobbyPost(QStringLiteral("set"), {QStringLiteral("slot"), tag});
    else
        LobbyPost(QStringLiteral("set"),
            {QStringLiteral("slot"), tag, QStringLiteral("controller"), host->LobbyDevice()});
}
