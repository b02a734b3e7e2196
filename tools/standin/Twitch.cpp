// Twitch's device-code sign-in and the maker's Twitch addresses:
//
//   POST /oauth2/device      client_id, scopes -> device_code, user_code, verification_uri, expires_in,
//   interval POST /oauth2/token       a device poll: the next outcome of the poll script ("pending",
//   "slow_down",
//                            "denied", "expired"; "tokens" or the end of the script gives tokens);
//                            a refresh: new tokens, or 400 when refreshes are refused
//   GET  /oauth2/validate    "Authorization: OAuth <token>" -> login, user_id; 401 for an unknown token
//   POST /oauth2/revoke      token: forgotten
//   GET  /activate           the page the browser opens: asks the name to sign in as (a new one
//                            offered); with "login" it approves that code for that person, who gets
//                            an account of their own, so two copies of the program are two people
//   GET  /api/?action=twitch "Authorization: Bearer <token>" -> the account, its ban and a ticket; 401
//   POST /api/announce.php   with a ticket: "check=1" -> {"chat":true}; a packed chat line -> {"ok":1}
//   lobby.php "cast", "streamer" (POST) and "?action=casts", "?action=streamer" (GET)
//
// POST /__standin/twitch with a JSON object sets the script: {"op":"polls","polls":[...]},
// {"op":"refresh","refuse":true}, {"op":"account", login, display_name, banned, banned_until,
// ticket_seconds}, {"op":"streamer", state, game, minutes, line}, {"op":"cast", server, port, at, names},
// {"op":"browser","on":true} (every code waits for its approval on the activation page, as Twitch's
// do), {"op":"people","on":true} (a code the page has not approved by its fourth poll gives tokens for a
// new person of its own), {"op":"reset"}. Without a script two polls are pending and the third
// gives tokens for the account the "account" op sets.

#include "Packed.h"
#include "Routes.h"
#include "SocialWorld.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>

namespace StandIn {

namespace {

using Json = nlohmann::ordered_json;

// A device code waiting for its sign-in; `login` is the person it was approved for.
struct PendingCode {
    bool approved = false;
    std::string login;
    int polls = 0;
};

// Polls a code waits for the activation page before it becomes a new person, with "people" on.
constexpr int kPagePolls = 4;

struct Service {
    std::mutex lock;
    std::deque<std::string> polls{"pending", "pending"};
    bool refuseRefresh = false;
    bool waitForPage = false;
    bool freshPeople = false;
    int issued = 0;
    std::map<std::string, PendingCode> devices;
    // Access and refresh tokens and tickets held, each with the person it was given to: a login of
    // `people`, or empty for the account the controls set.
    std::map<std::string, std::string> tokens;
    std::map<std::string, std::string> tickets;
    Json account{{"login", "standin_user"}, {"display_name", "StandIn_User"}, {"user_id", "4242"},
        {"banned", false}, {"banned_until", ""}, {"ticket_seconds", 3600}};
    std::map<std::string, Json> people;
    Json streamer{{"state", "free"}};
    Json casts = Json::array();
};

Service& The()
{
    static Service service;
    return service;
}

void Reply(httplib::Response& response, int status, const Json& body)
{
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

std::string Bearer(const httplib::Request& request, const std::string& scheme)
{
    const std::string header = request.get_header_value("Authorization");
    return header.rfind(scheme + " ", 0) == 0 ? header.substr(scheme.size() + 1) : std::string();
}

long long Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

const Json& AccountOf(const Service& s, const std::string& owner)
{
    const auto person = s.people.find(owner);
    return person == s.people.end() ? s.account : person->second;
}

// The person a token or ticket was given to; nothing when it is not held.
const std::string* Owner(const std::map<std::string, std::string>& held, const std::string& key)
{
    const auto found = held.find(key);
    return found == held.end() ? nullptr : &found->second;
}

Json NewTokens(Service& s, const std::string& owner)
{
    const std::string n = std::to_string(++s.issued);
    s.tokens["access-" + n] = owner;
    s.tokens["refresh-" + n] = owner;
    return {{"access_token", "access-" + n}, {"refresh_token", "refresh-" + n}, {"expires_in", 14400},
        {"token_type", "bearer"}};
}

void Device(const httplib::Request& request, httplib::Response& response, const Context&)
{
    Service& s = The();
    const std::lock_guard hold(s.lock);
    const std::string code = "device-" + std::to_string(++s.issued);
    s.devices[code] = PendingCode{};
    const std::string host = request.get_header_value("Host");
    Reply(response, 200,
        {{"device_code", code}, {"expires_in", 1800}, {"interval", 2},
            {"user_code", "PELL-" + std::to_string(s.issued)},
            {"verification_uri", "http://" + host + "/activate?device-code=" + std::to_string(s.issued)}});
}

bool LoginName(const std::string& name)
{
    return !name.empty() && name.size() <= 25
        && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

std::string Lower(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The account of the person signing in under this name, made on first use.
std::string PersonFor(Service& s, const std::string& name)
{
    const std::string login = Lower(name);
    if (!s.people.count(login))
        s.people[login]
            = {{"login", login}, {"display_name", name}, {"user_id", std::to_string(5000 + s.people.size())},
                {"banned", false}, {"banned_until", ""}, {"ticket_seconds", 3600}};
    return login;
}

// A name nobody has taken yet.
std::string FreshName(const Service& s)
{
    std::size_t n = s.people.size() + 2;
    while (s.people.count("player" + std::to_string(n)))
        ++n;
    return "player" + std::to_string(n);
}

void DevicePoll(Service& s, const httplib::Request& request, httplib::Response& response)
{
    const auto device = s.devices.find(request.get_param_value("device_code"));
    if (device == s.devices.end()) {
        Reply(response, 400, {{"status", 400}, {"message", "invalid device code"}});
        return;
    }
    if (device->second.approved) {
        const std::string login = device->second.login;
        s.devices.erase(device);
        Reply(response, 200, NewTokens(s, login));
        return;
    }
    std::string outcome = "tokens";
    if (s.freshPeople) {
        if (++device->second.polls < kPagePolls)
            outcome = "pending";
    } else if (s.waitForPage) {
        outcome = "pending";
    } else if (!s.polls.empty()) {
        outcome = s.polls.front();
        s.polls.pop_front();
    }
    if (outcome == "pending" || outcome == "slow_down") {
        Reply(response, 400,
            {{"status", 400}, {"message", outcome == "pending" ? "authorization_pending" : outcome}});
        return;
    }
    s.devices.erase(device);
    if (outcome == "denied" || outcome == "expired") {
        Reply(response, 400,
            {{"status", 400},
                {"message", outcome == "denied" ? "authorization_denied" : "invalid device code"}});
        return;
    }
    Reply(response, 200, NewTokens(s, s.freshPeople ? PersonFor(s, FreshName(s)) : std::string()));
}

void Token(const httplib::Request& request, httplib::Response& response, const Context&)
{
    Service& s = The();
    const std::lock_guard hold(s.lock);
    if (request.get_param_value("grant_type") != "refresh_token") {
        DevicePoll(s, request, response);
        return;
    }
    const auto known = s.tokens.find(request.get_param_value("refresh_token"));
    if (s.refuseRefresh || known == s.tokens.end()) {
        Reply(response, 400, {{"status", 400}, {"message", "Invalid refresh token"}});
        return;
    }
    const std::string owner = known->second;
    s.tokens.erase(known);
    Reply(response, 200, NewTokens(s, owner));
}

void Validate(const httplib::Request& request, httplib::Response& response, const Context&)
{
    Service& s = The();
    const std::lock_guard hold(s.lock);
    const std::string* owner = Owner(s.tokens, Bearer(request, "OAuth"));
    if (!owner) {
        Reply(response, 401, {{"status", 401}, {"message", "invalid access token"}});
        return;
    }
    const Json& account = AccountOf(s, *owner);
    Reply(
        response, 200, {{"login", account["login"]}, {"user_id", account["user_id"]}, {"expires_in", 14000}});
}

void Revoke(const httplib::Request& request, httplib::Response& response, const Context&)
{
    Service& s = The();
    const std::lock_guard hold(s.lock);
    s.tokens.erase(request.get_param_value("token"));
    response.set_content("", "text/plain");
}

// A name a person may sign in as: letters, digits and "_", as Twitch's logins are.
void Activate(const httplib::Request& request, httplib::Response& response, const Context&)
{
    Service& s = The();
    const std::lock_guard hold(s.lock);
    const std::string number = request.get_param_value("device-code");
    const auto device = s.devices.find("device-" + number);
    if (device == s.devices.end() || number.empty()) {
        response.set_content(
            "<html><body><p>This code has run out. Sign in again in Pelloquin.</p></body></html>",
            "text/html");
        return;
    }
    const std::string name = request.get_param_value("login");
    if (LoginName(name)) {
        device->second = {true, PersonFor(s, name)};
        response.set_content(
            "<html><body><p>Authorized as " + name + ". Go back to Pelloquin.</p></body></html>",
            "text/html");
        return;
    }
    // A name not taken yet is offered: two copies signing in one after the other are two people.
    const std::string offered = FreshName(s);
    response.set_content("<html><body><form action=\"/activate\" method=\"get\">"
                         "<p>Sign in to the stand-in as: <input name=\"login\" value=\""
            + offered + "\"></p><input type=\"hidden\" name=\"device-code\" value=\"" + number
            + "\"><p><button type=\"submit\">Authorize</button></p></form></body></html>",
        "text/html");
}

void Account(const httplib::Request& request, httplib::Response& response, const Context&)
{
    Service& s = The();
    const std::lock_guard hold(s.lock);
    const std::string* owner = Owner(s.tokens, Bearer(request, "Bearer"));
    if (!owner) {
        Reply(response, 401, {{"error", "Your Twitch sign-in has run out."}});
        return;
    }
    const Json& account = AccountOf(s, *owner);
    const std::string ticket = "ticket-" + std::to_string(++s.issued);
    s.tickets[ticket] = *owner;
    // The social service knows the person by the same ticket.
    Social::KnowTicket(
        ticket, account.value("login", std::string()), account.value("display_name", std::string()));
    Json answer = account;
    answer.erase("ticket_seconds");
    answer["ticket"] = ticket;
    answer["ticket_expires"] = Now() + account.value("ticket_seconds", 3600);
    Reply(response, 200, answer);
}

bool HasTicket(Service& s, const httplib::Request& request)
{
    return s.tickets.count(Bearer(request, "Pelloquin-Ticket")) > 0;
}

void Announce(const httplib::Request& request, httplib::Response& response, const Context&)
{
    Service& s = The();
    const std::lock_guard hold(s.lock);
    if (!HasTicket(s, request)) {
        Reply(response, 401, {{"error", "Sign in with Twitch again."}});
        return;
    }
    if (request.get_param_value("check") == "1")
        Reply(response, 200, {{"chat", true}});
    else
        Reply(response, 200, {{"ok", 1}});
}

void Cast(const httplib::Request& request, httplib::Response& response, const Context&)
{
    Service& s = The();
    const std::lock_guard hold(s.lock);
    const std::string tag = PackedParam(request, "name");
    const std::string* owner = Owner(s.tickets, Bearer(request, "Pelloquin-Ticket"));
    Json names = Json::object();
    if (!tag.empty())
        names[tag] = owner ? AccountOf(s, *owner).value("display_name", tag) : tag;
    s.casts.push_back({{"server", PackedParam(request, "server")}, {"port", PackedParam(request, "port")},
        {"at", std::to_string(Now()) + "-" + std::to_string(++s.issued)},
        {"game", PackedParam(request, "game")}, {"names", names}});
    Reply(response, 200, {{"ok", 1}});
}

void StreamerReport(const httplib::Request& request, httplib::Response& response, const Context&)
{
    Service& s = The();
    const std::lock_guard hold(s.lock);
    if (HasTicket(s, request))
        s.streamer = {{"state", PackedParam(request, "state")}, {"game", PackedParam(request, "game")}};
    Reply(response, 200, {{"ok", 1}});
}

void Casts(const httplib::Request&, httplib::Response& response, const Context&)
{
    Service& s = The();
    const std::lock_guard hold(s.lock);
    Reply(response, 200, {{"casts", s.casts}});
}

void Streamer(const httplib::Request&, httplib::Response& response, const Context&)
{
    Service& s = The();
    const std::lock_guard hold(s.lock);
    Reply(response, 200, {{"streamer", s.streamer}});
}

void Control(const httplib::Request& request, httplib::Response& response, const Context&)
{
    const Json given = Json::parse(request.body, nullptr, false);
    if (!given.is_object()) {
        response.status = 400;
        return;
    }
    Service& s = The();
    const std::lock_guard hold(s.lock);
    const std::string op = given.value("op", "");
    if (op == "polls") {
        s.polls.clear();
        for (const Json& outcome : given.value("polls", Json::array()))
            if (outcome.is_string())
                s.polls.push_back(outcome.get<std::string>());
    } else if (op == "refresh") {
        s.refuseRefresh = given.value("refuse", false);
    } else if (op == "account") {
        for (const auto& [key, value] : given.items())
            if (key != "op")
                s.account[key] = value;
    } else if (op == "streamer") {
        s.streamer = given;
        s.streamer.erase("op");
    } else if (op == "cast") {
        Json cast = given;
        cast.erase("op");
        s.casts.push_back(cast);
    } else if (op == "browser") {
        s.waitForPage = given.value("on", false);
    } else if (op == "people") {
        s.freshPeople = given.value("on", false);
    } else if (op == "reset") {
        s.waitForPage = false;
        s.freshPeople = false;
        s.tokens.clear();
        s.tickets.clear();
        s.devices.clear();
        s.casts = Json::array();
        s.streamer = {{"state", "free"}};
        s.refuseRefresh = false;
        s.polls = {"pending", "pending"};
    }
    response.set_content("ok", "text/plain");
}

void Add(Routes& routes)
{
    routes.Add("POST", "/oauth2/device", {}, Device);
    routes.Add("POST", "/oauth2/token", {}, Token);
    routes.Add("GET", "/oauth2/validate", {}, Validate);
    routes.Add("POST", "/oauth2/revoke", {}, Revoke);
    routes.Add("GET", "/activate", {}, Activate);
    routes.Add("GET", "/api/", "twitch", Account);
    routes.Add("POST", "/api/announce.php", {}, Announce);
    routes.Add("POST", "/api/lobby.php", "cast", Cast);
    routes.Add("POST", "/api/lobby.php", "streamer", StreamerReport);
    routes.Add("GET", "/api/lobby.php", "casts", Casts);
    routes.Add("GET", "/api/lobby.php", "streamer", Streamer);
    routes.Add("POST", std::string(ControlPrefix) + "twitch", {}, Control);
}

const Family twitch(Add);

} // namespace

} // namespace StandIn
