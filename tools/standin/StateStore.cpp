/*
 * Keeps uploaded states in memory, in one map for the service address and another for the game
 * servers, and builds the configuration lines that a created game gains. The control handler
 * replaces the `creation` settings, which `StateLines` reads on later requests, and reports the
 * size of each kept state. Both maps and the settings share one mutex, taken once by each handler
 * and by the two functions outside the unnamed namespace.
 */
#include "StateStore.h"

#include "Packed.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <regex>

namespace StandIn {

namespace {

struct Creation {
    bool leaveOut = false;
    bool unsafeOff = false;
    std::vector<std::string> shared;
    std::string storedName; // in place of the upload name when not empty
};

std::mutex lock;
std::map<std::string, std::string> service; // by upload name
std::map<std::string, std::string> servers; // by server base and upload name
Creation creation;

// The caller must already hold `lock`: the mutex is not recursive, so `Kept` and `Sizes` may not
// take it themselves.
void Kept(
    const std::map<std::string, std::string>& states, const std::string& key, httplib::Response& response)
{
    const auto found = states.find(key);
    if (found == states.end()) {
        response.status = 404;
        response.set_content("no such state", "text/plain");
        return;
    }
    response.set_content(found->second, "application/octet-stream");
}

void ServiceStates(const httplib::Request& request, httplib::Response& response, const Context&)
{
    const std::lock_guard<std::mutex> guard(lock);
    // Any method but POST counts as a download, since the route is added with "*".
    if (request.method == "POST") {
        const std::string name = PackedParam(request, "name");
        if (name.empty() || !request.has_file("fileToUpload")) {
            response.status = 400;
            response.set_content("no state", "text/plain");
            return;
        }
        // A second upload under the same name replaces the first.
        service[name] = request.get_file_value("fileToUpload").content;
        response.set_content("stored " + name, "text/plain");
        return;
    }
    Kept(service, PackedParam(request, "file"), response);
}

nlohmann::json Sizes(const std::map<std::string, std::string>& states)
{
    nlohmann::json sizes = nlohmann::json::object();
    for (const auto& [name, content] : states)
        sizes[name] = content.size();
    return sizes;
}

void Control(const httplib::Request& request, httplib::Response& response, const Context&)
{
    // With exceptions turned off, a malformed or empty body parses to a value that is not an
    // object, so the settings stay as they were and the sizes are still answered.
    const nlohmann::json given = nlohmann::json::parse(request.body, nullptr, false);
    const std::lock_guard<std::mutex> guard(lock);
    if (given.is_object()) {
        creation.leaveOut = given.value("leave_out", false);
        creation.unsafeOff = given.value("unsafe_off", false);
        creation.shared = given.value("shared", std::vector<std::string>());
        creation.storedName = given.value("stored_name", std::string());
    }
    response.set_content(nlohmann::json({{"service", Sizes(service)}, {"servers", Sizes(servers)}}).dump(),
        "application/json");
}

void Add(Routes& routes)
{
    routes.Add("*", "/api/states.php", {}, ServiceStates);
    routes.Add("POST", std::string(ControlPrefix) + "states", {}, Control);
}

const Family family(Add);

} // namespace

bool AnswerStateServer(const httplib::Request& request, httplib::Response& response)
{
    // For "/eu/save-states/g/a.uss" group 1 is "/eu/" and group 3 is "g/a.uss", giving the key
    // "/eu/g/a.uss". An upload to "/eu/stateupload.php" builds its key from the same base, so
    // equal file names on different bases stay apart.
    static const std::regex address("^(/(?:[^?]*/)?)(stateupload\\.php|save-states/(.+))$");
    std::smatch match;
    if (!std::regex_match(request.path, match, address))
        return false;
    const std::lock_guard<std::mutex> guard(lock);
    if (match[2] == "stateupload.php" && request.method == "POST") {
        if (!request.has_file("fileToUpload")) {
            response.status = 400;
            response.set_content("no state", "text/plain");
            return true;
        }
        const auto file = request.get_file_value("fileToUpload");
        servers[std::string(match[1]) + file.filename] = file.content;
        response.set_content("The file " + file.filename + " has been uploaded.", "text/plain");
    } else if ((request.method == "GET" || request.method == "HEAD")
        && servers.count(std::string(match[1]) + std::string(match[3])) > 0) {
        // The key was just found under the same lock, so the 404 in `Kept` is not reached from
        // here.
        Kept(servers, std::string(match[1]) + std::string(match[3]), response);
    } else {
        // The site's shared states are files below the root.
        return false;
    }
    return true;
}

std::string StateLines(const httplib::Request& request)
{
    const std::lock_guard<std::mutex> guard(lock);
    std::string lines;
    const std::string slot = request.get_param_value("savestate");
    // Slot "3" with file "a.uss" gives "load_state = 3" and "# SaveStateFile = a.uss"; leaving
    // these out does not affect the lines added below.
    if (!slot.empty() && !creation.leaveOut) {
        const std::string name
            = creation.storedName.empty() ? request.get_param_value("savestatefile") : creation.storedName;
        lines += "load_state = " + slot + "\n# SaveStateFile = " + name + "\n";
    }
    for (const std::string& shared : creation.shared)
        lines += "#ServerSaveState = " + shared + "\n";
    if (creation.unsafeOff)
        lines += "unsafe_save_states = 0\n";
    return lines;
}

} // namespace StandIn
