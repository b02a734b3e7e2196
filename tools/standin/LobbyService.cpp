// The lobby service's rules: who may do what, seats, chat, the countdown (held at 0 once run out until
// a launch or a cancel, locked once everyone confirmed), launched rounds, and lobbies closed by their
// host, by "close_mine" (the device identity is its credential) or by a test.
//
// The host never turns Ready (its action button starts the game), so it counts as Ready. The start rule
// "ready" starts the countdown once another member joined and everyone is Ready, "full" once every
// player seat is taken too, and "host" never by itself.

#include "LobbyService.h"
#include "LobbyGuest.h"

#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

namespace StandIn::Lobby {

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

// One entry of a lobby: a member, or a further player on a member's computer (`local`). A local
// entry carries the member id and key of its owner, so a search for the member itself must skip
// local entries, while an erase by member id takes both. Slot 0 means watching; player seats count
// from 1. A `quietOverride` below 0 means the real time since `heard` is reported.
struct Person {
    std::string member;
    std::string key;
    std::string device;
    std::string name;
    std::string controller;
    std::string geo;
    int slot = 0;
    bool spectator = false;
    bool ready = false;
    bool confirmed = false;
    int build = 0;
    bool local = false;
    std::string owner;
    Clock::time_point heard = Clock::now();
    int quietOverride = -1;
};

// A lobby with all its state. `countdownEnd` is empty without a countdown and stays set, in the
// past, once it has run out. `launched` is null until the host launches and again after "next".
// `seq` is the number of the newest chat line, and `guestStep` the last step of the guest's script
// already run here.
struct Room {
    std::string id;
    std::string hostMember;
    std::string hostDevice;
    std::string title, game, gameParam, server, serverName, autostart, visibility;
    int players = 2;
    int gameMax = 0;
    bool broadcast = false;
    bool stay = false;
    std::vector<Person> people;
    std::vector<int> reserved;
    std::vector<Json> chat;
    long long seq = 0;
    std::optional<Clock::time_point> countdownEnd;
    bool locked = false;
    Json launched = nullptr;
    int round = 0;
    Json queue = nullptr; // the place in the stream queue a test set
    int idleLeft = -1;
    int idleWarn = 300;
    bool closed = false;
    std::string closedWhy;
    std::vector<std::string> blocked;
    Clock::time_point opened = Clock::now();
    int guestStep = Guest::kNone;
    std::string guestMember;
};

// The state all requests share. Answer and Control take the lock for their whole run; the helpers
// below rely on it being held and must not take it again, as the mutex is not recursive.
struct Service {
    std::mutex lock;
    std::vector<Room> rooms;
    int countdownSeconds = 3;
    long long nextId = 1;
    Guest::Script guest;
};

// Built on first use, which the language makes happen once even when several threads arrive
// together.
Service& The()
{
    static Service service;
    return service;
}

std::string Random(int length)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < length; ++i)
        text += digits[QRandomGenerator::global()->bounded(16)];
    return text;
}

// A missing field and an empty one look the same here; code that must tell them apart, as Set
// does, asks for the field's count.
std::string Get(const Fields& f, const char* name)
{
    const auto it = f.find(name);
    return it == f.end() ? std::string() : it->second;
}

// std::stoi throws for empty text, for text that does not start with a number and for one out of
// range; each gives the fallback. Trailing text is ignored: "3x" gives 3.
int Number(const Fields& f, const char* name, int fallback)
{
    try {
        return std::stoi(Get(f, name));
    } catch (...) {
        return fallback;
    }
}

// `gone` tells the caller that its place in the lobby no longer exists, as opposed to a single
// action being turned down.
Json Refuse(const std::string& why, bool gone = false)
{
    Json reply{{"error", why}};
    if (gone)
        reply["gone"] = 1;
    return reply;
}

// Three cases in one number: -1 for no countdown, 0 for one that has run out and waits for the
// host, otherwise the seconds left.
double CountdownOf(const Room& room)
{
    if (!room.countdownEnd)
        return -1;
    const double left = std::chrono::duration<double>(*room.countdownEnd - Clock::now()).count();
    return std::max(0.0, left);
}

bool Taken(const Room& room, int seat)
{
    return std::any_of(
        room.people.begin(), room.people.end(), [&](const Person& p) { return p.slot == seat; });
}

// Stricter than Taken: a reserved seat is not free, though nobody sits there. Automatic seating
// uses this check, while a person who names a seat is only held to Taken and so can sit down on a
// reserved one.
bool SeatFree(const Room& room, int seat)
{
    return !Taken(room, seat)
        && std::find(room.reserved.begin(), room.reserved.end(), seat) == room.reserved.end();
}

// The lowest free seat, or 0 when there is none, which is also the slot of someone watching. With
// 4 seats, 1 and 2 taken and 3 reserved, it gives 4; with 4 reserved as well it gives 0, so
// reserved seats count as filled for the "full" start rule.
int FreeSeat(const Room& room)
{
    for (int seat = 1; seat <= room.players; ++seat) {
        if (SeatFree(room, seat))
            return seat;
    }
    return 0;
}

int FreeSeatCount(const Room& room)
{
    int free = 0;
    for (int seat = 1; seat <= room.players; ++seat)
        free += SeatFree(room, seat) ? 1 : 0;
    return free;
}

// A chat line; one that `notFor` (a member) already told itself is left out of that member's states.
void Say(
    Room& room, const std::string& who, const std::string& text, bool sys, const std::string& notFor = {})
{
    // The number is raised before use, so the first line gets 1 and a reader that asks with
    // `since` 0 receives it. The time comes from the system clock, because the steady clock used
    // elsewhere has no relation to the calendar.
    room.chat.push_back({{"seq", ++room.seq}, {"who", who}, {"game", 0}, {"text", text}, {"sys", sys ? 1 : 0},
        {"t",
            static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                std::chrono::system_clock::now().time_since_epoch())
                                       .count())},
        {"not_for", notFor}});
}

// The host's further players share its member id, so they are left out here: they show as not
// Ready, though the start rule does not wait for them.
bool IsReady(const Room& room, const Person& p)
{
    return p.ready || (!p.local && p.member == room.hostMember);
}

// The lobby as one member sees it: "you", "host" and the chat depend on the asker, and the chat
// holds just the lines numbered above `since`. "you" is also 1 for the asker's further players, as
// they share its member id; "local" tells them apart.
Json StateFor(const Room& room, const std::string& asker, long long since)
{
    Json slots = Json::array();
    for (const Person& p : room.people) {
        // A test can pin the silence to a fixed number of seconds; otherwise it is the time since
        // the member's last request.
        const int quiet = p.quietOverride >= 0
            ? p.quietOverride
            : int(std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - p.heard).count());
        Json entry{{"slot", p.slot}, {"member", p.member}, {"local", p.local ? 1 : 0}, {"name", p.name},
            {"ready", IsReady(room, p) ? 1 : 0}, {"confirmed", p.confirmed ? 1 : 0},
            {"spectator", p.spectator ? 1 : 0}, {"controller", p.controller},
            {"you", p.member == asker ? 1 : 0}, {"host", p.member == room.hostMember ? 1 : 0}, {"geo", p.geo},
            {"build", p.build}, {"quiet", quiet}};
        if (p.local)
            entry["owner"] = p.owner;
        slots.push_back(entry);
    }
    Json chat = Json::array();
    for (const Json& line : room.chat) {
        // A line kept from the asker is skipped, yet "seq" below still counts it, so the numbers a
        // member receives can have gaps.
        if (line["seq"].get<long long>() <= since || line["not_for"] == asker)
            continue;
        Json shown = line;
        shown.erase("not_for");
        chat.push_back(shown);
    }
    // Counts occupied seats, not people: those who watch have slot 0 and a reserved seat without a
    // player adds nothing.
    int filled = 0;
    for (int seat = 1; seat <= room.players; ++seat)
        filled += Taken(room, seat) ? 1 : 0;
    // "round" is the launched round, or the coming one while nothing is launched: 1 in a new
    // lobby, still 1 after the first launch, 2 after "next".
    return {{"server_name", room.serverName}, {"server", room.server}, {"autostart", room.autostart},
        {"broadcast", room.broadcast ? 1 : 0}, {"stay", room.stay ? 1 : 0},
        {"host", asker == room.hostMember ? 1 : 0}, {"connections", std::max<size_t>(1, room.people.size())},
        {"launched", room.launched}, {"chat", chat}, {"seq", room.seq}, {"countdown", CountdownOf(room)},
        {"closed", room.closed ? 1 : 0}, {"closed_why", room.closedWhy}, {"game", room.game},
        {"title", room.title}, {"players", room.players}, {"game_max", room.gameMax}, {"slots", slots},
        {"reserved", room.reserved}, {"max_spectators", 2}, {"visibility", room.visibility},
        {"locked", room.locked ? 1 : 0}, {"player_seats", room.players}, {"filled", filled},
        {"round", room.launched.is_null() ? room.round + 1 : room.round}, {"queue", room.queue},
        {"idle_left", room.idleLeft}, {"idle_warn", room.idleWarn}};
}

// Makes the two identities of a member: the member id, which every state shows to the others, and
// the key, which goes to its owner alone and proves who is asking in MemberAction. The slot is
// left at 0 with `spectator` false, so the caller has to settle both.
Person NewPerson(const Fields& f)
{
    Person p;
    p.member = "m" + Random(8);
    p.key = Random(24);
    p.device = Get(f, "device");
    p.name = Get(f, "name");
    p.controller = Get(f, "controller");
    p.build = Number(f, "build", 0);
    return p;
}

// Opens a lobby with the caller as host and hands back its key, its member id and the first state.
// Absent or unreadable numbers get defaults before clamping: no "players" gives 2, and "12" gives
// 9.
Json Create(Service& s, const Fields& f)
{
    Room room;
    room.id = "L" + std::to_string(s.nextId++);
    room.title = Get(f, "title");
    room.game = Get(f, "game");
    room.gameParam = Get(f, "game_param");
    room.server = Get(f, "server");
    room.serverName = Get(f, "server_name");
    room.players = std::clamp(Number(f, "players", 2), 1, 9);
    room.gameMax = std::clamp(Number(f, "game_max", 0), 0, 9);
    room.broadcast = Get(f, "broadcast") == "1";
    room.autostart = Get(f, "autostart").empty() ? "ready" : Get(f, "autostart");
    room.visibility = Get(f, "visibility").empty() ? "public" : Get(f, "visibility");
    room.stay = Get(f, "stay") == "1";
    Person host = NewPerson(f);
    host.spectator = Get(f, "spectator") == "1";
    host.slot = host.spectator ? 0 : 1;
    room.hostMember = host.member;
    room.hostDevice = host.device;
    const Json reply{{"key", host.key}, {"member", host.member}, {"id", room.id}};
    room.people.push_back(host);
    Say(room, "", "Lobby opened.", true);
    // The list keeps a copy, so from here on the lobby to read or change is the one at its back.
    // Growing the list may also move the other rooms, so a Room pointer must not outlive the lock.
    s.rooms.push_back(room);
    Json answer = reply;
    answer["state"] = StateFor(s.rooms.back(), host.member, 0);
    return answer;
}

// Closed lobbies are found too, so that their members can still be told why they closed; callers
// check `closed` themselves.
Room* Find(Service& s, const std::string& id)
{
    for (Room& room : s.rooms) {
        if (room.id == id)
            return &room;
    }
    return nullptr;
}

// Adds a member who is not Ready yet, which is why the start rule need not be looked at here: it
// cannot hold until the newcomer turns Ready.
Json Join(Service& s, const Fields& f)
{
    Room* room = Find(s, Get(f, "id"));
    if (!room || room->closed)
        return Refuse("That lobby is not open any more.");
    const std::string name = Get(f, "name");
    // Name tags are compared among members only; a further player on someone's computer does not
    // block a name.
    for (const Person& p : room->people) {
        if (!p.local && p.name == name)
            return {
                {"error", "Someone in this lobby already uses the name tag " + name + "."}, {"tag_taken", 1}};
    }
    Person p = NewPerson(f);
    p.geo = Get(f, "geo") == "1" ? "Oslo" : "";
    p.spectator = Get(f, "spectator") == "1";
    const int wanted = Number(f, "slot", 0);
    // The wanted seat is given when it exists and nobody sits there, even if reserved; otherwise
    // the lowest free one. With 2 seats and seat 1 taken, asking for 1 gives 2. When FreeSeat
    // finds nothing, the slot is 0 and the next line turns the newcomer into a spectator.
    p.slot = p.spectator
        ? 0
        : (wanted >= 1 && wanted <= room->players && !Taken(*room, wanted) ? wanted : FreeSeat(*room));
    p.spectator = p.slot == 0;
    room->people.push_back(p);
    Say(*room, "", name + " joined.", true);
    Json answer{{"key", p.key}, {"member", p.member}, {"id", room->id}};
    answer["state"] = StateFor(*room, p.member, 0);
    return answer;
}

// Checks one flag, named by a pointer to member, on all members including the host and those
// watching. Further players are passed over, since their owner answers for them. Unlike IsReady it
// makes no exception for the host, who must confirm as well.
bool Everyone(const Room& room, bool Person::*mark)
{
    return std::all_of(
        room.people.begin(), room.people.end(), [&](const Person& p) { return p.local || p.*mark; });
}

// The start rule, looked at after every change of who is there, who is Ready and of the rule.
void MaybeStart(Room& room)
{
    // A running or run-out countdown is left as it is, so calling this again never extends it, and
    // a member who is no longer Ready does not stop it. After a launch the rule rests until "next"
    // clears `launched`.
    if (room.countdownEnd || !room.launched.is_null() || room.closed)
        return;
    const bool others = std::any_of(room.people.begin(), room.people.end(),
        [&](const Person& p) { return !p.local && p.member != room.hostMember; });
    const bool allReady = std::all_of(
        room.people.begin(), room.people.end(), [&](const Person& p) { return p.local || IsReady(room, p); });
    const bool full = FreeSeat(room) == 0;
    // With 3 seats, two of them taken and everyone Ready, "ready" starts now, while "full" waits
    // until the third seat is taken or reserved.
    if (others && allReady && (room.autostart == "ready" || (room.autostart == "full" && full)))
        room.countdownEnd = Clock::now() + std::chrono::seconds(The().countdownSeconds);
}

// Changes just the fields the request carries. The seat comes first because it is the one change
// that can be refused: the early return then leaves the controller, Ready, name and place as they
// were.
Json Set(Room& room, Person& me, const Fields& f)
{
    if (f.count("slot")) {
        const std::string slot = Get(f, "slot");
        if (slot == "0") {
            me.slot = 0;
            me.spectator = true;
        } else {
            // "free" picks the lowest unreserved seat; a full lobby gives 0, as does an unreadable
            // number, and the range check refuses both. The member's own present seat counts as
            // taken too.
            const int seat = slot == "free" ? FreeSeat(room) : Number(f, "slot", 0);
            if (seat < 1 || seat > room.players || Taken(room, seat))
                return Refuse("That seat is taken.");
            me.slot = seat;
            me.spectator = false;
        }
    }
    if (f.count("controller"))
        me.controller = Get(f, "controller");
    if (f.count("ready")) {
        me.ready = Get(f, "ready") == "1";
        MaybeStart(room);
    }
    if (f.count("name"))
        me.name = Get(f, "name");
    if (f.count("geo"))
        me.geo = Get(f, "geo") == "1" ? "Oslo" : "";
    return Json::object();
}

// Only marks the lobby. It stays in the list so that a member's next request still finds it and
// gets the state with the reason.
void Close(Room& room, const std::string& why)
{
    room.closed = true;
    room.closedWhy = why;
}

// Runs one host action; MemberAction has already checked that the caller is the host, and
// afterwards it looks at the start rule and adds the state. The result is empty on success and a
// refusal otherwise.
Json HostAction(Room& room, const std::string& action, const Fields& f)
{
    // A second "start" keeps the running countdown instead of beginning it anew.
    if (action == "start") {
        if (!room.countdownEnd)
            room.countdownEnd = Clock::now() + std::chrono::seconds(The().countdownSeconds);
    } else if (action == "launch") {
        // The launch ends the countdown and its lock. From here `launched` is what holds back
        // another automatic start.
        room.launched = {{"round", ++room.round}, {"port", Get(f, "port")}};
        room.countdownEnd.reset();
        // Must come before the plain "cancel": while the lobby has a place in the stream queue, a
        // cancel gives up that place and leaves any countdown alone.
        room.locked = false;
    } else if (action == "cancel" && !room.queue.is_null() && room.queue.value("pos", 0) > 0) {
        room.queue = nullptr;
    } else if (action == "cancel") {
        // The lock holds only while time is left. At 0 the host may cancel even a confirmed start,
        // as its game may have failed to be created.
        if (room.locked && CountdownOf(room) > 0)
            return Refuse("Everyone has confirmed: the start can't be cancelled.");
        // A countdown that has run out waits for the host's launch: a cancel then is a failed start.
        if (room.countdownEnd)
            Say(room, "",
                CountdownOf(room) > 0 ? "The host stopped the countdown."
                                      : "The host's game could not be created: the countdown is stopped.",
                true, room.hostMember);
        room.countdownEnd.reset();
        room.locked = false;
    } else if (action == "players") {
        const int n = Number(f, "n", 0);
        if (n < 1 || n > 9 || (n < room.players && Taken(room, room.players)))
            return Refuse("The last seat must be open to remove it.");
        room.players = n;
    } else if (action == "reserve") {
        // A toggle: a seat on the list is taken off, another is added if it exists. Sending seat 3
        // twice leaves the list as it was. The removal comes before the range check, so a
        // reservation can be lifted even after the lobby shrank below that seat.
        const int seat = Number(f, "slot", 0);
        const auto it = std::find(room.reserved.begin(), room.reserved.end(), seat);
        if (it != room.reserved.end())
            room.reserved.erase(it);
        else if (seat >= 1 && seat <= room.players)
            room.reserved.push_back(seat);
    } else if (action == "move") {
        const int from = Number(f, "from", 0);
        const int to = Number(f, "to", 0);
        // An occupied or nonexistent target is not refused: nobody moves, and the state in the
        // reply shows the old seats.
        for (Person& p : room.people) {
            if (p.slot == from && to >= 1 && to <= room.players && !Taken(room, to)) {
                p.slot = to;
                break;
            }
        }
    } else if (action == "kick" || action == "block" || action == "make_host") {
        const std::string member = Get(f, "member");
        const auto it = std::find_if(room.people.begin(), room.people.end(),
            [&](const Person& p) { return p.member == member && !p.local; });
        if (it == room.people.end())
            return Refuse("That player is not in the lobby.");
        // Member and device change together: the member id decides who may act as host, the device
        // whose lobby it is in List and CloseMine.
        if (action == "make_host") {
            room.hostMember = member;
            room.hostDevice = it->device;
        } else {
            if (action == "block")
                room.blocked.push_back(it->device);
            // Without a check for `local`, so the further players of that member leave along with
            // it. `it` is no longer valid afterwards. The removed member learns of it on its next
            // request, when its key is not found.
            std::erase_if(room.people, [&](const Person& p) { return p.member == member; });
        }
    } else if (action == "game") {
        room.game = Get(f, "game");
        room.gameParam = Get(f, "game_param");
        room.title = Get(f, "title");
        room.gameMax = std::clamp(Number(f, "game_max", 0), 0, 9);
    } else if (action == "autostart") {
        room.autostart = Get(f, "autostart");
    } else if (action == "server") {
        room.server = Get(f, "server");
        room.serverName = Get(f, "server_name");
    } else if (action == "broadcast") {
        if (room.countdownEnd)
            return Refuse("The broadcast can't change during the countdown.");
        room.broadcast = Get(f, "on") == "1";
    } else if (action == "visibility") {
        room.visibility = Get(f, "visibility");
    } else if (action == "next") {
        // Opens the way for another round but starts nothing itself: "next" is not among the
        // actions after which the start rule is looked at.
        room.launched = nullptr;
    }
    return Json::object();
}

// Handles the further players on the caller's own computer. They are found by member id and seat
// together, so nobody can rename or remove those of another member.
Json LocalAction(Room& room, const Person& me, const std::string& action, const Fields& f)
{
    if (action == "add_local") {
        Person p;
        p.member = me.member;
        p.key = me.key;
        p.device = me.device;
        p.local = true;
        p.owner = me.name;
        p.name = Get(f, "own");
        p.controller = Get(f, "controller");
        p.build = me.build;
        const int wanted = Number(f, "slot", 0);
        // Same choice of seat as in Join, but a further player cannot watch: with no seat left it
        // is refused.
        p.slot = wanted >= 1 && wanted <= room.players && !Taken(room, wanted) ? wanted : FreeSeat(room);
        if (p.slot == 0)
            return Refuse("Every seat is taken.");
        // `me` refers into this same list, which may move when it grows, so everything needed from
        // it is copied before this line.
        room.people.push_back(p);
    } else {
        // A missing seat number becomes -1, which matches no slot, so the request ends in the
        // refusal below.
        const int seat = Number(f, "slot", -1);
        for (auto it = room.people.begin(); it != room.people.end(); ++it) {
            if (it->local && it->member == me.member && it->slot == seat) {
                if (action == "remove_local")
                    room.people.erase(it);
                else
                    it->name = Get(f, "name");
                // Returning at once matters after the erase, which leaves the iterator unusable
                // for another turn of the loop.
                return Json::object();
            }
        }
        return Refuse("That player is not on your computer.");
    }
    return Json::object();
}

// The gate to HostAction: an action handled there but not listed here would be answered as
// unknown.
const std::vector<std::string> kHostOnly{"start", "launch", "cancel", "players", "reserve", "move", "kick",
    "block", "make_host", "game", "autostart", "server", "broadcast", "visibility", "next"};

// The host's actions after which the start rule may hold where it did not.
const std::vector<std::string> kRuleChanges{"players", "reserve", "kick", "block", "make_host", "autostart"};

// Null before the guest has joined and after it was removed. The pointer holds only until the list
// of people changes.
Person* GuestOf(Room& room)
{
    const auto it = std::find_if(room.people.begin(), room.people.end(),
        [&](const Person& p) { return !p.local && p.member == room.guestMember; });
    return it == room.people.end() ? nullptr : &*it;
}

// Carries out the step RunGuest has just counted in `guestStep`.
void GuestStep(Room& room, const Guest::Script& script)
{
    const std::string& name = script.name;
    if (room.guestStep == Guest::kJoin) {
        // The guest gets a seat only if another stays free. With 2 seats and the host on one, 1
        // free seat is not more than 1, so it watches; with `lastSeat` the limit is 0 and it takes
        // seat 2. With 4 seats and only the host seated, 3 are free and it sits down.
        Person guest;
        guest.member = "m" + Random(8);
        guest.key = Random(24);
        guest.name = name;
        guest.controller = "Keyboard";
        // The last free seat stays for a person the host is waiting for.
        guest.slot = FreeSeatCount(room) > (script.lastSeat ? 0 : 1) ? FreeSeat(room) : 0;
        guest.spectator = guest.slot == 0;
        room.guestMember = guest.member;
        room.people.push_back(guest);
        Say(room, "", name + " joined.", true);
        return;
    }
    // A guest who was kicked or blocked does nothing more.
    Person* guest = GuestOf(room);
    if (guest && room.guestStep == Guest::kGreet)
        Say(room, guest->name, Guest::Greeting(), false);
    if (guest && room.guestStep == Guest::kReady) {
        guest->ready = true;
        MaybeStart(room);
    }
}

// Brings the guest's script up to date; it answers for itself, so it never sounds quiet.
void RunGuest(const Service& s, Room& room)
{
    if (room.closed)
        return;
    const long long elapsed
        = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - room.opened).count();
    // Catches up one step at a time, however late the request. With the default times, a first
    // request after 10 seconds runs joining, greeting and turning Ready in order. Counting the
    // step before running it keeps it from running twice.
    for (const int due = Guest::StepsDue(s.guest, elapsed); room.guestStep < due;) {
        ++room.guestStep;
        GuestStep(room, s.guest);
    }
    if (Person* guest = GuestOf(room)) {
        guest->heard = Clock::now();
        // The guest confirms once per stay, and may be the last one missing, so the lock is
        // checked here as it is for a member's "confirm".
        if (room.countdownEnd && guest->ready && !guest->confirmed) {
            guest->confirmed = true;
            if (Everyone(room, &Person::confirmed))
                room.locked = true;
        }
    }
}

// Handles everything asked by someone already in a lobby: finds the lobby, brings the guest up to
// date, identifies the caller by its key, runs the action and answers with the fresh state.
Json MemberAction(Service& s, const std::string& action, const Fields& f)
{
    Room* room = Find(s, Get(f, "id"));
    if (!room)
        return Refuse("That lobby is not open any more.", true);
    // Has to run before the caller is looked up: a joining guest grows the list of people, which
    // would make `me` invalid.
    RunGuest(s, *room);
    const std::string key = Get(f, "key");
    const auto me = std::find_if(room->people.begin(), room->people.end(),
        [&](const Person& p) { return !p.local && p.key == key && !key.empty(); });
    if (me == room->people.end())
        return Refuse("You are no longer in this lobby.", true);
    me->heard = Clock::now();
    // A copy, because actions such as "leave" or "kick" erase from the list and `me` may then
    // point at someone else or past the end.
    const std::string member = me->member;
    const long long since = std::atoll(Get(f, "since").c_str());
    // In a closed lobby no action has an effect, not even "leave"; the caller just receives the
    // state with the reason.
    if (room->closed)
        return {{"state", StateFor(*room, member, since)}};
    Json reply = Json::object();
    if (action == "leave") {
        const bool wasHost = member == room->hostMember;
        const std::string name = me->name;
        // Takes the member's further players along. If the host leaves, the lobby closes for
        // everyone; otherwise the start rule is checked again, since the one who left may have
        // been the only one not Ready.
        std::erase_if(room->people, [&](const Person& p) { return p.member == member; });
        if (wasHost) {
            Close(*room, "The host closed the lobby.");
        } else {
            Say(*room, "", name + " left.", true);
            MaybeStart(*room);
        }
        return reply;
    }
    if (std::find(kHostOnly.begin(), kHostOnly.end(), action) != kHostOnly.end()) {
        if (member != room->hostMember)
            reply = Refuse("Only the host can do that.");
        else
            reply = HostAction(*room, action, f);
        if (std::find(kRuleChanges.begin(), kRuleChanges.end(), action) != kRuleChanges.end())
            MaybeStart(*room);
    } else if (action == "set") {
        reply = Set(*room, *me, f);
    } else if (action == "confirm") {
        me->confirmed = true;
        // Confirming without a countdown sets the mark but locks nothing.
        if (room->countdownEnd && Everyone(*room, &Person::confirmed))
            room->locked = true;
    } else if (action == "chat") {
        Say(*room, me->name, Get(f, "text"), false);
    } else if (action == "add_local" || action == "name_local" || action == "remove_local") {
        reply = LocalAction(*room, *me, action, f);
        MaybeStart(*room);
    } else if (action != "poll") {
        reply = Refuse("Unknown action " + action + ".");
    }
    // Built after the action, so it shows its effect, including a chat line just sent. A refusal
    // carries the state too.
    reply["state"] = StateFor(*room, member, since);
    return reply;
}

// Shows open lobbies of any visibility and passes the value on. It does not run the guest's
// script, so a guest that is due appears only after a member has asked something.
Json List(Service& s, const Fields& f)
{
    Json lobbies = Json::array();
    for (const Room& room : s.rooms) {
        if (room.closed)
            continue;
        std::string host, names;
        Json taken = Json::array();
        int spectators = 0;
        for (const Person& p : room.people) {
            if (p.member == room.hostMember && !p.local)
                host = p.name;
            // Further players count like members: each fills a seat and adds its name, while slot
            // 0 goes to the spectators.
            if (p.slot > 0) {
                taken.push_back(p.slot);
                names += (names.empty() ? "" : ", ") + p.name;
            } else {
                ++spectators;
            }
        }
        lobbies.push_back({{"id", room.id}, {"host", host}, {"game", room.game},
            {"server_name", room.serverName}, {"server", room.server}, {"players", room.players},
            {"taken", taken}, {"names", names}, {"spectators", spectators},
            {"mine", room.hostDevice == Get(f, "device") ? 1 : 0}, {"visibility", room.visibility}});
    }
    return {{"lobbies", lobbies}};
}

// Closes the device's lobby with the given id, or all of them when no id is given. An empty device
// matches nothing, and lobbies already closed are not counted, so repeating the call gives 0.
Json CloseMine(Service& s, const Fields& f)
{
    const std::string device = Get(f, "device");
    const std::string id = Get(f, "id");
    int closed = 0;
    for (Room& room : s.rooms) {
        if (!room.closed && !device.empty() && room.hostDevice == device && (id.empty() || room.id == id)) {
            Close(room, "The host closed the lobby.");
            ++closed;
        }
    }
    return {{"closed", closed}};
}

} // namespace

// The four actions that need no membership are picked out first; all others, unknown ones
// included, must pass the lobby and key checks of MemberAction before they are looked at.
Json Answer(const Fields& fields)
{
    Service& s = The();
    const std::lock_guard<std::mutex> hold(s.lock);
    const std::string action = Get(fields, "action");
    if (action == "create")
        return Create(s, fields);
    if (action == "join")
        return Join(s, fields);
    if (action == "list")
        return List(s, fields);
    if (action == "close_mine")
        return CloseMine(s, fields);
    return MemberAction(s, action, fields);
}

bool Control(const nlohmann::json& given, std::string& refusal)
{
    Service& s = The();
    const std::lock_guard<std::mutex> hold(s.lock);
    const std::string op = given.value("op", "");
    if (op == "countdown") {
        s.countdownSeconds = given.value("seconds", 3);
        return true;
    }
    if (op == "reset") {
        // The id counter runs on, so a client still holding an old id is told its lobby is gone
        // instead of landing in a new one.
        s.rooms.clear();
        s.guest = {};
        return true;
    }
    if (op == "guest") {
        s.guest = Guest::FromControl(given);
        return true;
    }
    // These controls apply to every lobby in the list. An unknown one passes through without
    // matching and is refused at the end.
    for (Room& room : s.rooms) {
        if (op == "close" && !room.closed) {
            Close(room, given.value("reason", ""));
        } else if (op == "drop") {
            const std::string name = given.value("name", "");
            // Removes by name tag, together with the further players that name owns. The rule is
            // then checked again, as the dropped member may have been the last one not Ready.
            std::erase_if(
                room.people, [&](const Person& p) { return p.name == name || (p.local && p.owner == name); });
            MaybeStart(room);
        } else if (op == "queue") {
            room.queue = given.value("queue", Json(nullptr));
        } else if (op == "idle") {
            room.idleLeft = given.value("left", -1);
            room.idleWarn = given.value("warn", 300);
        } else if (op == "quiet") {
            // The pinned value stays through later requests of that member; a negative number of
            // seconds returns to the real time.
            for (Person& p : room.people) {
                if (p.name == given.value("name", ""))
                    p.quietOverride = given.value("seconds", 0);
            }
        }
    }
    // A known control succeeds even when there is no lobby for it to change.
    if (op == "close" || op == "drop" || op == "quiet" || op == "queue" || op == "idle")
        return true;
    refusal = "unknown lobby control " + op;
    return false;
}

} // namespace StandIn::Lobby
