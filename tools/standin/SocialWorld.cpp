// The social world's rules: actions change it as the service would, a poll answers the whole of it,
// and in the demonstration members come and go and now and then invite the person.
//
// Members are made by the test controls and seen alike by whoever asks. The people who signed in
// (each account a ticket was handed to) are seen by one another: online while they poll, with friend
// requests, friendships, blocks and invitations between two of them.

#include "SocialWorld.h"

#include "SocialChat.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace StandIn::Social {

namespace {

using Json = nlohmann::ordered_json;

struct Member {
    std::string login;
    std::string name;
    bool online = false;
    std::string status;
    bool invites = true;
    bool isFriend = false;
    bool available = false;
    std::string game;
    std::string lobby;
    std::string file;
    long long seen = -1;
};

struct Invitation {
    long long id = 0;
    std::string login;
    std::string lobby;
    std::string game;
    std::string to; // the person invited; empty: whoever asks
};

// Someone signed in, seen by the others.
struct Person {
    std::string name;
    long long polled = -1; // seconds on the steady clock; -1 never
    std::string status;
    bool invites = true;
};

using Pair = std::pair<std::string, std::string>;

// All of this is guarded by lock, which KnowTicket, TicketLogin, Answer and Control take at their
// start; the helpers given a World count on it being held. The lists of single logins belong to
// the members and leave the asker out, while friendships, asks and blocks name both sides and
// belong to the people signed in. A poll joins the two kinds into one reply.
struct World {
    std::mutex lock;
    std::vector<Member> members;
    std::vector<Invitation> invitations;
    std::vector<std::string> requests; // logins asking the person
    std::vector<std::string> sent; // logins the person asked
    std::vector<std::string> blocked;
    // One set shared by all who ask; the invites switch is also kept for each person, where Invite
    // reads it.
    Json settings = {{"visibility", "friends"}, {"show_game", 1}, {"allow_invites", 1}};
    std::map<std::string, std::string> tickets;
    std::map<std::string, Person> people;
    std::set<Pair> friendships; // each pair ordered
    std::set<Pair> asks; // (who asked, who was asked)
    std::set<Pair> blocks; // (who blocked, who was blocked)
    Json lastPoll = nullptr;
    Json invitesSent = Json::array();
    long long nextInvitation = 1;
    bool demo = false;
    long long polls = 0;
    long long nextChatter = 0; // seconds on the steady clock
    long long chatterTurn = 0;
};

World& The()
{
    static World world;
    return world;
}

// A person polling at least this often is online.
constexpr long long kOnlineSeconds = 60;

// The demonstration's members speak rarely, so that the person's own messages are not buried.
constexpr long long kFirstChatterSeconds = 90;
constexpr long long kChatterGapSeconds = 240;

// The steady clock does not jump when the system time is set, so ages taken by subtraction never
// go negative; its values should not be kept beyond this run.
long long Seconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Polled at second 100, a person is online up to 159 and away at 160. The test for -1 is needed
// because the clock may start low: at second 10 the difference would be 11, which passes.
bool Online(const Person& person)
{
    return person.polled >= 0 && Seconds() - person.polled < kOnlineSeconds;
}

// Puts the smaller login first, so (ripley, ann) and (ann, ripley) are the same entry. Each
// lookup, insert and erase in friendships must go through here, or it can miss the pair.
Pair Friends(const std::string& a, const std::string& b)
{
    return a < b ? Pair{a, b} : Pair{b, a};
}

// Goes through QString because its case folding also covers letters beyond ASCII; the logins kept
// in lists and pairs are compared exactly instead.
bool SameText(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The first member to match by either login or name wins. The pointer is good only until members
// is added to or erased from.
Member* Find(World& w, const std::string& loginOrName)
{
    for (Member& member : w.members) {
        if (SameText(member.login, loginOrName) || SameText(member.name, loginOrName))
            return &member;
    }
    return nullptr;
}

bool Remove(std::vector<std::string>& logins, const std::string& login)
{
    const auto at = std::find(logins.begin(), logins.end(), login);
    if (at == logins.end())
        return false;
    logins.erase(at);
    return true;
}

bool Holds(const std::vector<std::string>& logins, const std::string& login)
{
    return std::find(logins.begin(), logins.end(), login) != logins.end();
}

// Looks among members, then people, and at last uses the login as the name, so an invitation from
// a removed member can still be listed.
Json Who(const World& w, const std::string& login)
{
    for (const Member& member : w.members) {
        if (member.login == login)
            return {{"login", member.login}, {"name", member.name}};
    }
    const auto person = w.people.find(login);
    return {{"login", login}, {"name", person == w.people.end() ? login : person->second.name}};
}

Json People(const World& w, const std::vector<std::string>& logins)
{
    Json people = Json::array();
    for (const std::string& login : logins)
        people.push_back(Who(w, login));
    return people;
}

// Each other person who is in a pair with `me`, as the reply lists people.
Json PairedWith(const World& w, const std::set<Pair>& pairs, const std::string& me, bool meFirst)
{
    Json people = Json::array();
    for (const auto& [first, second] : pairs) {
        if ((meFirst ? first : second) == me)
            people.push_back(Who(w, meFirst ? second : first));
    }
    return people;
}

// Someone who last polled 90 seconds ago is listed as away, with an empty status and seen 90; one
// who never polled has seen -1.
Json FriendPeople(const World& w, const std::string& me)
{
    Json friends = Json::array();
    for (const auto& [login, person] : w.people) {
        if (login == me || !w.friendships.count(Friends(me, login)))
            continue;
        const bool online = Online(person);
        friends.push_back({{"login", login}, {"name", person.name}, {"online", online},
            {"status", online ? person.status : std::string()},
            {"seen", person.polled < 0 ? -1 : Seconds() - person.polled}, {"invites", person.invites}});
    }
    return friends;
}

Json PollReply(const World& w, const std::string& me, bool withChat)
{
    Json available = Json::array();
    Json friends = FriendPeople(w, me);
    int online = int(std::count_if(
        w.people.begin(), w.people.end(), [](const auto& person) { return Online(person.second); }));
    // Answer stamps a known asker before this runs, so they are already counted; an asker not
    // among the people is added here.
    online += w.people.count(me) ? 0 : 1;
    for (const Member& m : w.members) {
        // Counted before the block check, so a blocked member still adds to the total.
        online += m.online;
        if (Holds(w.blocked, m.login))
            continue;
        if (m.available && m.online) {
            available.push_back({{"login", m.login}, {"name", m.name}, {"game", m.game}, {"lobby", m.lobby},
                {"friend", m.isFriend}, {"file", m.file}});
        }
        if (m.isFriend) {
            friends.push_back({{"login", m.login}, {"name", m.name}, {"online", m.online},
                {"status", m.status}, {"seen", m.seen}, {"invites", m.invites}});
        }
    }
    Json invites = Json::array();
    // An invitation comes back in each matching poll until invite_done or a reset takes it away.
    for (const Invitation& invitation : w.invitations) {
        if (!invitation.to.empty() && invitation.to != me)
            continue;
        const Json from = Who(w, invitation.login);
        invites.push_back({{"id", invitation.id}, {"login", invitation.login}, {"name", from["name"]},
            {"lobby", invitation.lobby}, {"game", invitation.game}});
    }
    Json requests = People(w, w.requests);
    Json sent = People(w, w.sent);
    Json blocked = People(w, w.blocked);
    for (const Json& person : PairedWith(w, w.asks, me, false))
        requests.push_back(person);
    for (const Json& person : PairedWith(w, w.asks, me, true))
        sent.push_back(person);
    for (const Json& person : PairedWith(w, w.blocks, me, true))
        blocked.push_back(person);
    Json reply = {{"me", w.settings}, {"available", available}, {"friends", friends}, {"invites", invites},
        {"requests", requests}, {"sent", sent}, {"online", online}, {"blocked", blocked}};
    // The empty array is a sign to Answer, which replaces it with the messages.
    if (withChat)
        reply["chat"] = Json::array();
    return reply;
}

// The demonstration's world changes a little with every few polls.
void Stir(World& w)
{
    // Polls by all askers count, so more clients make this world move faster.
    ++w.polls;
    if (w.members.empty())
        return;
    if (Seconds() >= w.nextChatter) {
        const Member& speaker = w.members[std::size_t(w.chatterTurn) % w.members.size()];
        // Once the lines run out Chatter returns false, the turn stays put and nobody speaks again
        // until a reset.
        if (SocialChat::Chatter(speaker.login, speaker.name, w.chatterTurn))
            ++w.chatterTurn;
        w.nextChatter = Seconds() + kChatterGapSeconds;
    }
    // Poll 4 flips index 1, poll 8 index 2, and with four members poll 16 comes round to index 0.
    if (w.polls % 4 == 0) {
        Member& member = w.members[std::size_t(w.polls / 4) % w.members.size()];
        member.online = !member.online;
        member.seen = member.online ? -1 : 60;
    }
    // Waits until no invitation is left, so they do not pile up. In a fresh demonstration poll 12
    // finds ripley, a friend still online, and adds the lobby "demo-ripley", open to whoever asks.
    if (w.polls % 12 == 0 && w.invitations.empty()) {
        for (const Member& member : w.members) {
            if (member.isFriend && member.online) {
                w.invitations.push_back(
                    {w.nextInvitation++, member.login, "demo-" + member.login, "Agony", {}});
                break;
            }
        }
    }
}

Json Refused(const std::string& why)
{
    return {{"error", why}};
}

// The other person signed in under this login or name; none when that is nobody or `me`.
const std::string* FindPerson(const World& w, const std::string& me, const std::string& loginOrName)
{
    for (const auto& [login, person] : w.people) {
        if (login != me && (SameText(login, loginOrName) || SameText(person.name, loginOrName)))
            return &login;
    }
    return nullptr;
}

Json AddPerson(World& w, const std::string& me, const std::string& login)
{
    const std::string& name = w.people.at(login).name;
    // Worded like the reply for an unknown name, so the asker is not told of the block.
    if (w.blocks.count({login, me}))
        return Refused("Nobody called " + name + " plays here.");
    if (w.friendships.count(Friends(me, login)))
        return Refused(name + " is already your friend.");
    // Two requests that cross make a friendship: if ann asked bob and bob now adds ann, the pair
    // (ann, bob) leaves asks and the two enter friendships.
    if (w.asks.erase({login, me})) {
        w.friendships.insert(Friends(me, login));
        return {{"message", "You and " + name + " are friends now."}};
    }
    if (!w.asks.insert({me, login}).second)
        return Refused("You already asked " + name + ".");
    return {{"message", "Friend request sent to " + name + "."}};
}

Json Add(World& w, const std::string& me, const std::string& name)
{
    // Members come first, so one that shares a name with a person signed in hides that person.
    Member* member = Find(w, name);
    if (!member) {
        if (const std::string* person = FindPerson(w, me, name))
            return AddPerson(w, me, *person);
        return Refused("Nobody called " + name + " plays here.");
    }
    if (member->isFriend)
        return Refused(member->name + " is already your friend.");
    if (Remove(w.requests, member->login)) {
        member->isFriend = true;
        return {{"message", "You and " + member->name + " are friends now."}};
    }
    if (Holds(w.sent, member->login))
        return Refused("You already asked " + member->name + ".");
    w.sent.push_back(member->login);
    return {{"message", "Friend request sent to " + member->name + "."}};
}

Json Invite(World& w, const std::string& me, const Fields& f)
{
    const auto field = [&](const char* name) { return f.count(name) ? f.at(name) : std::string(); };
    const std::string login = field("logins");
    Member* member = Find(w, login);
    const std::string* person = member ? nullptr : FindPerson(w, me, login);
    if (person) {
        const Person& invited = w.people.at(*person);
        if (!w.friendships.count(Friends(me, *person)) || !invited.invites || !Online(invited))
            return {{"sent", 0}};
        // A person finds this in their next poll; an invitation to a member is only noted in
        // invitesSent, for the state control to show.
        w.invitations.push_back({w.nextInvitation++, me, field("lobby"), field("game"), *person});
    } else if (!member || !member->isFriend || !member->invites || !member->online) {
        // This also covers nobody being found, so below here exactly one of person and member is
        // set.
        return {{"sent", 0}};
    }
    w.invitesSent.push_back({{"login", person ? *person : member->login}, {"lobby", field("lobby")},
        {"game", field("game")}, {"server", field("server")}});
    return {{"sent", 1}};
}

// The actions between two people signed in; nothing when `action` is none of them.
std::optional<Json> PersonAct(
    World& w, const std::string& me, const std::string& action, const std::string& login)
{
    const std::string& name = w.people.at(login).name;
    if (action == "accept") {
        if (!w.asks.erase({login, me}))
            return Refused(name + " did not ask to be your friend.");
        w.friendships.insert(Friends(me, login));
    } else if (action == "decline") {
        // Both directions go, so declining also withdraws a request that me had sent.
        w.asks.erase({login, me});
        w.asks.erase({me, login});
    } else if (action == "unfriend") {
        w.friendships.erase(Friends(me, login));
        w.asks.erase({me, login});
    } else if (action == "block") {
        // The friendship is dropped for good: unblock only takes the block away, and the two must
        // ask again.
        w.friendships.erase(Friends(me, login));
        w.asks.erase({login, me});
        w.asks.erase({me, login});
        w.blocks.insert({me, login});
    } else if (action == "unblock") {
        w.blocks.erase({me, login});
    } else {
        return std::nullopt;
    }
    return Json::object();
}

Json Act(World& w, const std::string& action, const Fields& f)
{
    const auto field = [&](const char* name) { return f.count(name) ? f.at(name) : std::string(); };
    const std::string me = field("__login");
    // Handled before the login lookup, since the login in a report need not belong to anyone in
    // this world.
    if (action == "chat" || action == "report")
        return SocialChat::Act(action, f, me, Who(w, me)["name"].get<std::string>());
    Member* member = Find(w, field("login"));
    if (action == "add")
        return Add(w, me, field("name"));
    if (action == "invite")
        return Invite(w, me, f);
    if (action == "invite_done") {
        // A missing or unreadable id becomes 0, which matches nothing because ids start at 1.
        const long long id = std::atoll(field("id").c_str());
        std::erase_if(w.invitations, [&](const Invitation& i) { return i.id == id; });
        return Json::object();
    }
    if (action == "settings") {
        w.settings
            = {{"visibility", field("visibility")}, {"show_game", std::atoi(field("show_game").c_str())},
                {"allow_invites", std::atoi(field("invites").c_str())}};
        // Checked first because [] would add a person who never signed in.
        if (w.people.count(me))
            w.people[me].invites = field("invites") != "0";
        return Json::object();
    }
    // An action PersonAct does not know goes on to the refusal below, as member is null here.
    if (const std::string* person = member ? nullptr : FindPerson(w, me, field("login"))) {
        if (std::optional<Json> done = PersonAct(w, me, action, *person))
            return *done;
    }
    if (!member)
        return Refused("Nobody with that login plays here.");
    if (action == "accept") {
        if (!Remove(w.requests, member->login))
            return Refused(member->name + " did not ask to be your friend.");
        member->isFriend = true;
    } else if (action == "decline") {
        Remove(w.requests, member->login);
    } else if (action == "unfriend") {
        member->isFriend = false;
        Remove(w.sent, member->login);
    } else if (action == "block") {
        // Cleared as well as hidden, so unblocking does not bring the friendship back.
        member->isFriend = false;
        Remove(w.requests, member->login);
        Remove(w.sent, member->login);
        if (!Holds(w.blocked, member->login))
            w.blocked.push_back(member->login);
    } else if (action == "unblock") {
        Remove(w.blocked, member->login);
    } else {
        return Refused("The social service does not know \"" + action + "\".");
    }
    return Json::object();
}

// A key left out keeps its value, so {"login": "ann", "game": "Agony"} changes the game alone. The
// caller sets login first, because a member without a name takes it as the name.
void Put(Member& m, const nlohmann::json& given)
{
    m.name = given.value("name", m.name.empty() ? m.login : m.name);
    m.online = given.value("online", m.online);
    m.status = given.value("status", m.status);
    m.invites = given.value("invites", m.invites);
    m.isFriend = given.value("friend", m.isFriend);
    m.available = given.value("available", m.available);
    m.game = given.value("game", m.game);
    m.lobby = given.value("lobby", m.lobby);
    m.file = given.value("file", m.file);
    m.seen = given.value("seen", m.seen);
}

Json State(const World& w)
{
    Json members = Json::array();
    for (const Member& m : w.members)
        members.push_back({{"login", m.login}, {"friend", m.isFriend}, {"online", m.online}});
    Json invitations = Json::array();
    for (const Invitation& i : w.invitations)
        invitations.push_back({{"id", i.id}, {"login", i.login}});
    return {{"members", members}, {"invitations", invitations}, {"requests", w.requests}, {"sent", w.sent},
        {"blocked", w.blocked}, {"settings", w.settings}, {"last_poll", w.lastPoll},
        {"invites_sent", w.invitesSent}};
}

void Demonstration(World& w)
{
    w.demo = true;
    w.nextChatter = Seconds() + kFirstChatterSeconds;
    const char* people[][3] = {{"ripley", "Ripley", "1"}, {"hudson", "Hudson", "1"},
        {"vasquez", "Vasquez", "0"}, {"bishop", "Bishop", "1"}};
    for (const auto& person : people) {
        Member m;
        m.login = person[0];
        m.name = person[1];
        m.isFriend = person[2][0] == '1';
        // The size grows with each turn of the loop, so in an empty world ripley and vasquez start
        // online, hudson and bishop away.
        m.online = w.members.size() % 2 == 0;
        w.members.push_back(m);
    }
    w.members[0].status = "Choosing a game";
    w.members[2].available = true;
    w.members[2].online = true;
    w.members[2].game = "Banshee";
    w.requests.push_back("vasquez");
}

} // namespace

// The first ticket for a login creates its person, who counts as away until a poll comes. A later
// one sets the name again but keeps the rest, and earlier tickets stay good.
void KnowTicket(const std::string& ticket, const std::string& login, const std::string& name)
{
    World& w = The();
    const std::lock_guard<std::mutex> hold(w.lock);
    w.tickets[ticket] = login;
    w.people[login].name = name.empty() ? login : name;
}

// An empty string stands for an unknown ticket, which the route turns into 401. Locks the world
// itself, so it cannot be called from code that already holds the lock.
std::string TicketLogin(const std::string& ticket)
{
    World& w = The();
    const std::lock_guard<std::mutex> hold(w.lock);
    const auto found = w.tickets.find(ticket);
    return found == w.tickets.end() ? std::string() : found->second;
}

nlohmann::ordered_json Answer(const Fields& fields)
{
    World& w = The();
    const std::lock_guard<std::mutex> hold(w.lock);
    const std::string action = fields.count("action") ? fields.at("action") : std::string();
    if (action == "poll") {
        w.lastPoll = Json(fields);
        const std::string me = fields.count("__login") ? fields.at("__login") : std::string();
        // Must come before PollReply, which counts on a known asker being online already.
        if (w.people.count(me)) {
            w.people[me].polled = Seconds();
            w.people[me].status = fields.count("status") ? fields.at("status") : std::string();
        }
        // Stirred before the reply is built, so the change shows in this same poll.
        if (w.demo)
            Stir(w);
        const auto chat = fields.find("chat");
        Json reply = PollReply(w, me, chat != fields.end() && chat->second == "1");
        if (reply.contains("chat")) {
            const auto since = fields.find("since");
            // Blocks work one way here: those me blocked are hidden, while having blocked me hides
            // nobody.
            std::vector<std::string> hidden = w.blocked;
            for (const auto& [blocker, blocked] : w.blocks) {
                if (blocker == me)
                    hidden.push_back(blocked);
            }
            // Without since the count starts at 0, below the first id, so everything still held
            // qualifies.
            reply["chat"]
                = SocialChat::Since(since == fields.end() ? 0 : std::atoll(since->second.c_str()), hidden);
        }
        return reply;
    }
    return Act(w, action, fields);
}

// Ops with nothing to tell leave answer as the caller set it, and refusal is filled only when
// false is returned. An invite, request, sent or block for a login not in the world falls through
// to that same refusal.
bool Control(const nlohmann::json& given, nlohmann::ordered_json& answer, std::string& refusal)
{
    World& w = The();
    const std::lock_guard<std::mutex> hold(w.lock);
    const std::string op = given.value("op", "");
    const std::string login = given.value("login", "");
    // Tickets and people stay, so clients remain signed in, and nextInvitation goes on, so ids
    // from before the reset do not come back.
    if (op == "reset") {
        w.members.clear();
        w.invitations.clear();
        w.requests.clear();
        w.sent.clear();
        w.blocked.clear();
        w.settings = {{"visibility", "friends"}, {"show_game", 1}, {"allow_invites", 1}};
        w.lastPoll = nullptr;
        w.invitesSent = Json::array();
        w.friendships.clear();
        w.asks.clear();
        w.blocks.clear();
        w.demo = false;
        w.polls = 0;
        w.nextChatter = 0;
        w.chatterTurn = 0;
        nlohmann::ordered_json ignored;
        SocialChat::Control({{"op", "chat_reset"}}, ignored);
    } else if (op == "member" && !login.empty()) {
        Member* member = Find(w, login);
        if (!member) {
            // Adding may move the whole vector, so the pointer is taken from it afterwards.
            w.members.emplace_back();
            member = &w.members.back();
            member->login = login;
        }
        Put(*member, given);
    } else if (op == "remove") {
        std::erase_if(w.members, [&](const Member& m) { return m.login == login; });
    } else if (op == "invite" && Find(w, login)) {
        // With the last field left empty every asker sees it, and the member need be neither
        // friend nor online.
        w.invitations.push_back(
            {w.nextInvitation++, login, given.value("lobby", ""), given.value("game", ""), {}});
        answer = {{"id", w.invitations.back().id}};
    } else if ((op == "request" || op == "sent" || op == "block") && Find(w, login)) {
        (op == "request" ? w.requests : op == "sent" ? w.sent : w.blocked).push_back(login);
    } else if (op == "ticket") {
        // Does the work of KnowTicket, which cannot be called here because it takes the lock
        // already held.
        w.tickets[given.value("ticket", "")] = login;
        w.people[login].name = given.value("name", login);
    } else if (op == "demo") {
        Demonstration(w);
    } else if (op == "state") {
        answer = State(w);
    } else if (SocialChat::Control(given, answer)) {
    } else {
        refusal = "unknown social control: " + given.dump();
        return false;
    }
    return true;
}

} // namespace StandIn::Social
