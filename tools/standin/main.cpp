// pelloquin-standin: a local stand-in of the maker's web service.
//
//   pelloquin-standin --port N --root DIR [--log FILE]
//
// Listens on 127.0.0.1 only (port 0 picks a free one) and prints "listening on 127.0.0.1:<port>" once
// it accepts connections. Serves the files below DIR, answers the addresses of its families (one
// file each), logs every request as one JSON line to FILE, and obeys rules that tests set through
// its control addresses (a delay, or an answer in place of the normal one, per address).

#include "Files.h"
#include "GameServers.h"
#include "RequestLog.h"
#include "Routes.h"
#include "Rules.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include <sys/socket.h>

namespace {

struct Options {
    int port = -1;
    std::string root;
    std::string log;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--port")
            options.port = std::atoi(value.c_str());
        else if (name == "--root")
            options.root = value;
        else if (name == "--log")
            options.log = value;
        else
            return false;
    }
    return argc % 2 == 1 && options.port >= 0 && options.port <= 65535 && !options.root.empty();
}

// The server would wait for a body that never comes when such a request names no length: it has
// none, and is answered before the server tries to read one.
bool HasNoBody(const httplib::Request& request)
{
    return !request.has_header("Content-Length") && !request.has_header("Transfer-Encoding");
}

bool IsControl(const httplib::Request& request)
{
    return request.path.rfind(StandIn::ControlPrefix, 0) == 0;
}

class Dispatcher {
public:
    explicit Dispatcher(StandIn::Context context)
        : context(std::move(context))
    {
        StandIn::Family::AddAll(routes);
    }

    void operator()(const httplib::Request& request, httplib::Response& response) const
    {
        if (IsControl(request)) {
            Answer(request, response);
            return;
        }
        StandIn::LogRequest(request);
        const auto rule = StandIn::TakeRule(request);
        if (rule && rule->delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(rule->delayMs));
        if (rule && StandIn::Answers(*rule))
            StandIn::AnswerByRule(*rule, response);
        else
            Answer(request, response);
    }

private:
    void Answer(const httplib::Request& request, httplib::Response& response) const
    {
        if (const StandIn::Handler* handler = routes.Find(request)) {
            (*handler)(request, response, context);
            return;
        }
        if (StandIn::AnswerGameServer(request, response, context))
            return;
        if (request.method == "GET" || request.method == "HEAD") {
            StandIn::ServeFile(request, response, context);
        } else {
            response.status = 404;
            response.set_content("no such address", "text/plain");
        }
    }

    StandIn::Context context;
    StandIn::Routes routes;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: pelloquin-standin --port N --root DIR [--log FILE]\n";
        return 2;
    }
    if (!options.log.empty())
        StandIn::OpenLog(options.log);

    httplib::Server server;
    const Dispatcher dispatcher(StandIn::Context{options.root});
    const auto handler = [&dispatcher](const httplib::Request& request, httplib::Response& response) {
        dispatcher(request, response);
    };
    const char* const everything = ".*";
    server.Get(everything, handler);
    server.Post(everything, handler);
    server.Put(everything, handler);
    server.Patch(everything, handler);
    server.Delete(everything, handler);
    server.Options(everything, handler);
    // Clients keep idle connections open for a while: enough workers that none waits behind them.
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    server.set_pre_routing_handler(
        [&dispatcher](const httplib::Request& request, httplib::Response& response) {
            if (!HasNoBody(request))
                return httplib::Server::HandlerResponse::Unhandled;
            dispatcher(request, response);
            return httplib::Server::HandlerResponse::Handled;
        });

    // The library listens with a queue of 5 waiting connections: a burst of picture downloads overflows
    // it, and every connection refused so waits a second or more for its retry, long enough on a busy
    // machine for a request to time out. Listening again on the socket lengthens the queue.
    socket_t listening = INVALID_SOCKET;
    server.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });

    const char* const host = "127.0.0.1";
    int port = options.port;
    if (port == 0)
        port = server.bind_to_any_port(host);
    else if (!server.bind_to_port(host, port))
        port = -1;
    if (port <= 0 || ::listen(listening, SOMAXCONN) != 0) {
        std::cerr << "pelloquin-standin: cannot listen on " << host << ':' << options.port << '\n';
        return 1;
    }
    std::cout << "listening on " << host << ':' << port << std::endl;
    return server.listen_after_bind() ? 0 : 1;
}
