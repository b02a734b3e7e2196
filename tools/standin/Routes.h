#pragma once

// The addresses the stand-in answers. Each family of addresses lives in a file of its own and
// registers itself with one `Family` object, so that a new family is one new file.

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace StandIn {

struct Context {
    std::filesystem::path root; // the folder whose files are served
};

using Handler = std::function<void(const httplib::Request&, httplib::Response&, const Context&)>;

class Routes {
public:
    // `method` "*" answers every method; a non-empty `action` answers only requests whose "action"
    // parameter is that text.
    void Add(std::string method, std::string path, std::string action, Handler handler);

    // The handler of the request's address, or null when no family answers it.
    const Handler* Find(const httplib::Request& request) const;

private:
    struct Route {
        std::string method;
        std::string path;
        std::string action;
        Handler handler;
    };
    std::vector<Route> routes;
};

// One family of addresses: a file defines one of these at namespace scope with its adding function.
class Family {
public:
    explicit Family(void (*add)(Routes& routes));

    // Adds the addresses of every family.
    static void AddAll(Routes& routes);
};

// The reserved address prefix of the stand-in's own control requests: never logged, never ruled.
inline constexpr const char* ControlPrefix = "/__standin/";

} // namespace StandIn
