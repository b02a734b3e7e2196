// The instructions page (F1): "/instructions" answers a short page of its own, as the maker's site would
// answer its manual.

#include "Routes.h"

namespace StandIn {

namespace {

void InstructionsPage(const httplib::Request&, httplib::Response& response, const Context&)
{
    response.status = 200;
    response.set_content("<html><head><title>Pelloquin instructions</title></head><body>"
                         "<h1>Pelloquin instructions</h1>"
                         "<p>This page comes from the local stand-in of the maker's service.</p>"
                         "<ul><li>Play: pick a game and press Start game.</li>"
                         "<li>Join a game: pick an open game or lobby and press Join game.</li>"
                         "<li>Host a game: choose the number of players and press Host game.</li>"
                         "<li>Friends: sign in with Twitch to see friends and chat.</li></ul>"
                         "</body></html>",
        "text/html; charset=utf-8");
}

void Add(Routes& routes)
{
    routes.Add("GET", "/instructions", "", InstructionsPage);
}

const Family instructions(Add);

} // namespace

} // namespace StandIn
