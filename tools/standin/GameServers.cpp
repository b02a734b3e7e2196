// The stand-in's game servers. The control address:
//   POST /__standin/gameserver {"op": "add", "base": "/s1/", "name": "Demo Game", "players": 2,
//                               "taken": ["1ABC"], "streamer": false}   adds a listed game
//   {"op": "remove", "base": "/s1/", "port": "27000"}   removes one
//   {"op": "take", "base": "/s1/", "port": "27000", "seat": "2XYZ"}   takes a seat
//   {"op": "refuse", "reason": "..."}   refuses the next creation; {"op": "blank"} answers it blank
//   {"op": "state"}   the games: base, port, name, players, seats, here, connections, ended, request;
//   every other op answers the same after its change
//
// A game on the stand-in's own netplay port has ended once all its players have connected and every
// connection has closed again: as on the maker's servers, it is then no longer listed and cannot be
// joined.

#include "GameServers.h"

#include "Files.h"
#include "StateStore.h"

#include <QByteArray>
#include <QDateTime>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <thread>
#include <vector>

namespace StandIn {

namespace {

// A netplay port the stand-in listens on for a created game; it counts the connections and holds each
// one open until its player leaves. Once all the game's players have come and gone, the game has
// ended and the port is closed.
struct Listener {
    int fd = -1;
    int port = 0;
    int players = 0;
    std::atomic<int> connections{0};
    std::atomic<int> open{0};
    std::atomic<bool> ended{false};
};

// When a game was created, to the second, as its session file says it: two games of one name differ.
std::string StartedNow()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

struct Game {
    std::string started = StartedNow();
    std::string base;
    std::string port;
    std::string name;
    int players = 0;
    bool streamer = false;
    bool here = false; // the netplay server runs on the host's computer
    std::vector<std::string> seats; // seat character and name tag
    std::string config;
    std::string request; // the creation request's query, as the stand-in saw it
    std::string caster; // the caster and the ticket of a broadcast game, read from the form body only
    std::string casterTicket;
    std::shared_ptr<Listener> listener;
};

std::mutex lock;
std::vector<Game> games;
std::string refuseNext;
bool refuse = false;
bool blankNext = false;
int nextListedPort = 27000;

std::shared_ptr<Listener> Listen(int players)
{
    auto listener = std::make_shared<Listener>();
    listener->players = players;
    listener->fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener->fd < 0 || bind(listener->fd, reinterpret_cast<sockaddr*>(&address), size) != 0
        || listen(listener->fd, 16) != 0
        || getsockname(listener->fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return nullptr;
    listener->port = ntohs(address.sin_port);
    std::thread([listener] {
        for (;;) {
            const int client = accept(listener->fd, nullptr, nullptr);
            if (client < 0) {
                close(listener->fd);
                return;
            }
            listener->open++;
            listener->connections++;
            std::thread([listener, client] {
                char bytes[4096];
                while (recv(client, bytes, sizeof bytes, 0) > 0) { }
                close(client);
                if (--listener->open == 0 && listener->players > 0
                    && listener->connections >= listener->players && !listener->ended.exchange(true))
                    shutdown(listener->fd, SHUT_RDWR);
            }).detach();
        }
    }).detach();
    return listener;
}

bool Ended(const Game& game)
{
    return game.listener && game.listener->ended;
}

// Closes the port once, whether the game ended or was removed.
void StopListening(const Game& game)
{
    if (game.listener && !game.listener->ended.exchange(true))
        shutdown(game.listener->fd, SHUT_RDWR);
}

std::string Encoded(const std::string& text)
{
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

std::string SessionFile(const Game& game)
{
    std::string text = "# Players required = " + std::to_string(game.players) + "\n";
    text += "# Session started = " + game.started + "\n";
    if (game.streamer)
        text += "# StreamerAllow = on\n";
    for (const std::string& seat : game.seats)
        text += "# Connected Player = " + seat + "\n";
    return text + game.config;
}

// The game's own configuration from the stand-in's files, found by its file name anywhere below the
// root; a plain one when there is none.
std::string ConfigOf(const Context& context, const std::string& gameName)
{
    const std::string file = std::filesystem::path(gameName).filename().string() + ".fs-uae";
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(context.root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->path().filename() == file) {
            const auto relative = std::filesystem::relative(it->path(), context.root, error).string();
            if (auto content = ReadBelowRoot(context, relative))
                return *content + "\n";
        }
    }
    return "[fs-uae]\namiga_model = A500\n";
}

std::string NetplayLines(const Game& game, const std::string& seat)
{
    return "netplay_server = 127.0.0.1\nnetplay_port = " + game.port
        + "\nnetplay_tag = " + seat.substr(seat.empty() ? 0 : 1) + "\n";
}

Game* Find(const std::string& base, const std::string& port)
{
    for (Game& game : games) {
        if (game.base == base && game.port == port && !Ended(game))
            return &game;
    }
    return nullptr;
}

void Listing(const std::string& base, const std::string& rest, httplib::Response& response)
{
    std::string page = "<html><body>\n";
    if (rest.empty()) {
        for (const Game& game : games) {
            if (game.base == base && !Ended(game))
                page += "<a href=\"" + game.port + "/\">" + game.port + "/</a>\n";
        }
        response.set_content(page + "</body></html>\n", "text/html");
        return;
    }
    static const std::regex portFolder("([0-9]+)/");
    static const std::regex sessionFile("([0-9]+)/([^/]+)\\.fs-uae");
    std::smatch match;
    if (std::regex_match(rest, match, portFolder)) {
        if (const Game* game = Find(base, match[1])) {
            page += "<a href=\"" + Encoded(game->name) + ".fs-uae\">" + game->name + "</a>\n";
            response.set_content(page + "</body></html>\n", "text/html");
            return;
        }
    } else if (std::regex_match(rest, match, sessionFile)) {
        const Game* game = Find(base, match[1]);
        if (game
            && QUrl::fromPercentEncoding(QByteArray::fromStdString(match[2])).toStdString() == game->name) {
            response.set_content(SessionFile(*game), "text/plain");
            return;
        }
    }
    response.status = 404;
    response.set_content("no such game", "text/plain");
}

void Create(const std::string& base, const httplib::Request& request, httplib::Response& response,
    const Context& context)
{
    if (refuse || blankNext) {
        response.set_content(refuse ? "#Refused# " + refuseNext : std::string(), "text/plain");
        refuse = blankNext = false;
        return;
    }
    Game game;
    game.base = base;
    // A game of the "single-player/" folder is listed by its own name.
    game.name = std::filesystem::path(request.get_param_value("gamename")).filename().string();
    game.players = std::atoi(request.get_param_value("players").c_str());
    game.streamer = request.get_param_value("streamerallow") == "on";
    game.seats.push_back(request.get_param_value("connectedplayer"));
    game.request = request.target;
    httplib::Params form;
    httplib::detail::parse_query_text(request.body, form);
    if (const auto caster = form.find("caster"); caster != form.end())
        game.caster = caster->second;
    if (const auto ticket = form.find("casterticket"); ticket != form.end())
        game.casterTicket = ticket->second;
    game.here = request.get_param_value("localhost") == "on";
    if (game.here) {
        game.port = request.get_param_value("gameport");
    } else {
        game.listener = Listen(game.players);
        if (!game.listener) {
            response.set_content("#Refused# no free port", "text/plain");
            return;
        }
        game.port = std::to_string(game.listener->port);
    }
    game.config = ConfigOf(context, game.name) + StateLines(request);
    response.set_content(game.config + NetplayLines(game, game.seats.front()), "text/plain");
    games.push_back(std::move(game));
}

void Join(const std::string& base, const httplib::Request& request, httplib::Response& response)
{
    Game* game = Find(base, request.get_param_value("gameport"));
    const std::string seat = request.get_param_value("connectedplayer");
    if (!game || game->name != request.get_param_value("gamename") || seat.empty()) {
        response.status = 404;
        response.set_content("no such game", "text/plain");
        return;
    }
    for (const std::string& taken : game->seats) {
        if (seat[0] != 's' && !taken.empty() && taken[0] == seat[0]) {
            response.set_content("#PlayerExist#", "text/plain");
            return;
        }
    }
    game->seats.push_back(seat);
    response.set_content(game->config + NetplayLines(*game, seat), "text/plain");
}

nlohmann::json State()
{
    nlohmann::json list = nlohmann::json::array();
    for (const Game& game : games) {
        list.push_back({{"base", game.base}, {"port", game.port}, {"name", game.name},
            {"players", game.players}, {"seats", game.seats}, {"here", game.here},
            {"connections", game.listener ? game.listener->connections.load() : 0}, {"ended", Ended(game)},
            {"request", game.request}, {"caster", game.caster}, {"casterticket", game.casterTicket}});
    }
    return list;
}

void Control(const httplib::Request& request, httplib::Response& response, const Context&)
{
    const nlohmann::json given = nlohmann::json::parse(request.body, nullptr, false);
    const std::string op = given.is_object() ? given.value("op", std::string()) : std::string();
    const std::lock_guard<std::mutex> guard(lock);
    if (op == "add") {
        Game game;
        game.base = given.value("base", std::string("/"));
        game.port = std::to_string(nextListedPort++);
        game.name = given.value("name", std::string());
        game.players = given.value("players", 2);
        game.streamer = given.value("streamer", false);
        game.seats = given.value("taken", std::vector<std::string>());
        game.config = "[fs-uae]\namiga_model = A500\n";
        games.push_back(std::move(game));
    } else if (op == "remove") {
        std::erase_if(games, [&](const Game& game) {
            const bool gone = game.base == given.value("base", std::string())
                && game.port == given.value("port", std::string());
            if (gone)
                StopListening(game);
            return gone;
        });
    } else if (op == "take") {
        if (Game* game = Find(given.value("base", std::string()), given.value("port", std::string())))
            game->seats.push_back(given.value("seat", std::string()));
    } else if (op == "refuse") {
        refuse = true;
        refuseNext = given.value("reason", std::string());
    } else if (op == "blank") {
        blankNext = true;
    } else if (op != "state") {
        response.status = 400;
        response.set_content("unknown op", "text/plain");
        return;
    }
    response.set_content(State().dump(), "application/json");
}

void Add(Routes& routes)
{
    routes.Add("POST", std::string(ControlPrefix) + "gameserver", {}, Control);
}

const Family control(Add);

} // namespace

bool AnswerGameServer(const httplib::Request& request, httplib::Response& response, const Context& context)
{
    static const std::regex address("^(/(?:[^?]*/)?)(gameport/(.*)|send\\.php|join\\.php)$");
    std::smatch match;
    if (AnswerStateServer(request, response))
        return true;
    if (!std::regex_match(request.path, match, address))
        return false;
    const std::string base = match[1];
    const std::lock_guard<std::mutex> guard(lock);
    if (match[2] == "send.php" && request.method == "POST")
        Create(base, request, response, context);
    else if (match[2] == "join.php" && request.method == "POST")
        Join(base, request, response);
    else if (request.method == "GET" || request.method == "HEAD")
        Listing(base, match[3], response);
    else
        return false;
    return true;
}

} // namespace StandIn
