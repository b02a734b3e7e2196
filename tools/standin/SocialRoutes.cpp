// The social service: POST "/api/social.php" with a packed form body ("p=") and the header
// "Authorization: Pelloquin-Ticket <ticket>" answers the poll and every action (SocialWorld); a ticket
// the account check did not hand out gets 401.
//
// Test controls (POST /__standin/social, a JSON object):
//   {"op": "member", "login": "ann", "name": "Ann", "online": true, "status": "Text|lobby id",
//    "invites": true, "friend": true, "available": true, "game": "Agony", "lobby": "", "file": "",
//    "seen": 90}                                   adds or changes a member
//   {"op": "remove", "login": "ann"}               the member leaves the world
//   {"op": "invite", "login": "ann", "lobby": "L1", "game": "Agony"}  ann invites the person
//   {"op": "request", "login": "ann"}              ann asks to be the person's friend
//   {"op": "sent", "login": "ann"}                 the person asked ann
//   {"op": "block", "login": "ann"}                the person blocked ann
//   {"op": "ticket", "ticket": "T", "login": "me"} T is a valid ticket
//   {"op": "demo"}                                 a few members who come and go and now and then invite
//   {"op": "state"}                                answers the world, the last poll and the invitations sent
//   {"op": "reset"}                                an empty world
//   {"op": "chat" | "chat_flood" | "chat_state" | "chat_reset", ...}  the global chat (SocialChat.h)

#include "Packed.h"
#include "Routes.h"
#include "SocialWorld.h"

namespace StandIn {

namespace {

constexpr const char* kTicketWord = "Pelloquin-Ticket ";

bool KnownTicket(const httplib::Request& request)
{
    const std::string header = request.get_header_value("Authorization");
    const std::string word = kTicketWord;
    return header.rfind(word, 0) == 0 && !Social::TicketLogin(header.substr(word.size())).empty();
}

void SocialPost(const httplib::Request& request, httplib::Response& response, const Context&)
{
    if (!KnownTicket(request)) {
        response.status = 401;
        response.set_content(R"({"error":"Sign in again."})", "application/json");
        return;
    }
    Social::Fields fields = PackedFields(request);
    // The chat's sender is the ticket's person.
    fields["__login"] = Social::TicketLogin(
        request.get_header_value("Authorization").substr(std::string(kTicketWord).size()));
    response.set_content(Social::Answer(fields).dump(), "application/json");
}

void Control(const httplib::Request& request, httplib::Response& response, const Context&)
{
    const nlohmann::json given = nlohmann::json::parse(request.body, nullptr, false);
    nlohmann::ordered_json answer = "ok";
    std::string refusal;
    if (!given.is_object() || !Social::Control(given, answer, refusal)) {
        response.status = 400;
        response.set_content(refusal, "text/plain");
        return;
    }
    response.set_content(answer.dump(), "application/json");
}

void Add(Routes& routes)
{
    routes.Add("POST", "/api/social.php", {}, SocialPost);
    routes.Add("POST", std::string(ControlPrefix) + "social", {}, Control);
}

const Family social(Add);

} // namespace

} // namespace StandIn
