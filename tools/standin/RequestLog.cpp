#include "RequestLog.h"

#include "RequestJson.h"

#include <fstream>
#include <mutex>

namespace StandIn {

namespace {

std::mutex logLock;
std::ofstream logFile;

} // namespace

void OpenLog(const std::string& file)
{
    std::lock_guard hold(logLock);
    logFile.open(file, std::ios::binary | std::ios::app);
}

void LogRequest(const httplib::Request& request)
{
    const std::string line
        = Describe(request).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::lock_guard hold(logLock);
    if (!logFile.is_open())
        return;
    // Flushed at once: a test reads the log as soon as its request has been answered.
    logFile << line << '\n' << std::flush;
}

} // namespace StandIn
