/*
 * Keeps one chat for the whole process: Act, Control and Chatter add messages through Post, and
 * Since reads them back as JSON. These four each hold the chat's mutex while they work, and Post
 * counts on its caller to hold it; the mutex is not recursive, so none of the four may call
 * another. SocialWorld.cpp calls in with its own world locked, so the order is world first, chat
 * second, and code here must not call back into the world.
 */
#include "SocialChat.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>

namespace StandIn::SocialChat {

namespace {

using Json = nlohmann::ordered_json;

// After a flood of 2000 into a fresh chat, ids 1501 to 2000 are held and a poll from 0 is given
// 1801 to 2000.
constexpr std::size_t kHeld = 500;
constexpr std::size_t kAnswered = 200;

struct Message {
    long long id = 0;
    std::string login;
    std::string name;
    std::string text;
    double ts = 0;
};

struct Chat {
    std::mutex lock;
    std::deque<Message> messages;
    long long nextId = 1;
    Json reports = Json::array();
};

Chat& The()
{
    static Chat chat;
    return chat;
}

double Now()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Post(Chat& c, const std::string& login, const std::string& name, const std::string& text)
{
    c.messages.push_back({c.nextId++, login, name, text, Now()});
    // One message comes in per call, so dropping one is enough to stay within the limit.
    if (c.messages.size() > kHeld)
        c.messages.pop_front();
}

// Texts a hostile sender might write: markup, a 10 KB word, direction overrides, line ends.
std::string Hostile(long long n)
{
    // The kinds take turns with n, so four messages in a row show all of them.
    switch (n % 4) {
    case 0:
        return "<b>bold</b> <a href=\"x\">link</a> &amp; <img src=x>";
    case 1:
        return std::string(10240, 'W');
    case 2:
        return "abc \u202Eevil\u202C \u2066iso\u2069 end";
    default:
        return "one\r\ntwo\rthree\nfour\tfive";
    }
}

} // namespace

nlohmann::ordered_json Since(long long since, const std::vector<std::string>& blocked)
{
    Chat& c = The();
    const std::lock_guard<std::mutex> hold(c.lock);
    // Pointers into the deque stay good here because the lock keeps others from posting until the
    // records are built.
    std::vector<const Message*> found;
    for (const Message& m : c.messages) {
        if (m.id > since && std::find(blocked.begin(), blocked.end(), m.login) == blocked.end())
            found.push_back(&m);
    }
    // Compared before subtracting, as the unsigned difference would wrap: 350 found skips 150, 80
    // found skips none.
    const std::size_t skip = found.size() > kAnswered ? found.size() - kAnswered : 0;
    Json records = Json::array();
    for (std::size_t i = skip; i < found.size(); ++i) {
        const Message& m = *found[i];
        records.push_back(
            {{"id", m.id}, {"login", m.login}, {"name", m.name}, {"text", m.text}, {"ts", m.ts}});
    }
    return records;
}

nlohmann::ordered_json Act(const std::string& action, const std::map<std::string, std::string>& fields,
    const std::string& login, const std::string& name)
{
    const auto field = [&](const char* key) { return fields.count(key) ? fields.at(key) : std::string(); };
    Chat& c = The();
    const std::lock_guard<std::mutex> hold(c.lock);
    if (action == "chat") {
        if (field("text").empty())
            return {{"error", "Write something first."}};
        Post(c, login, name, field("text"));
        return Json::object();
    }
    // The form's login is stored here, not the parameter login, so the report does not say who
    // sent it.
    c.reports.push_back(
        {{"login", field("login")}, {"message", field("message")}, {"reason", field("reason")}});
    return {{"message", "Thank you: the team will look at it."}};
}

bool Control(const nlohmann::json& given, nlohmann::ordered_json& answer)
{
    const std::string op = given.value("op", "");
    Chat& c = The();
    const std::lock_guard<std::mutex> hold(c.lock);
    if (op == "chat") {
        const std::string login = given.value("login", "someone");
        Post(c, login, given.value("name", login), given.value("text", ""));
        answer = {{"id", c.nextId - 1}};
    } else if (op == "chat_flood") {
        const long long count = given.value("count", 0LL);
        const bool hostile = given.value("hostile", false);
        for (long long n = 0; n < count; ++n) {
            const std::string who = "flood" + std::to_string(n % 7);
            // The text is built before Post raises nextId, so it names the message's own id.
            Post(c, who, "Flood " + std::to_string(n % 7),
                hostile ? Hostile(n) : "message " + std::to_string(c.nextId) + " of the flood");
        }
        answer = {{"last", c.nextId - 1}};
    } else if (op == "chat_state") {
        Json held = Json::array();
        for (const Message& m : c.messages)
            held.push_back({{"id", m.id}, {"login", m.login}, {"text", m.text}});
        answer = {{"messages", held}, {"reports", c.reports}};
    } else if (op == "chat_reset") {
        // nextId is kept, so a client still polling from an old id gets what is posted after the
        // reset.
        c.messages.clear();
        c.reports = Json::array();
    } else {
        return false;
    }
    return true;
}

bool Chatter(const std::string& login, const std::string& name, long long turn)
{
    static const char* lines[]
        = {"Anyone up for a round of Banshee?", "Has anyone got the second disk of Agony working?",
            "The new filters on the Play page are great", "Back from a Lemmings marathon, my eyes hurt",
            "Who remembers Stunt Car Racer with a null-modem cable?",
            "Looking for a second player for Gauntlet II later",
            "Tip: a game's notes say which disks it needs", "Sensible Soccer tonight, anyone?"};
    // Turns 0 to 7 have a line; a negative turn is caught before the cast would make it huge.
    if (turn < 0 || std::size_t(turn) >= std::size(lines))
        return false;
    Chat& c = The();
    const std::lock_guard<std::mutex> hold(c.lock);
    Post(c, login, name, lines[std::size_t(turn)]);
    return true;
}

} // namespace StandIn::SocialChat
