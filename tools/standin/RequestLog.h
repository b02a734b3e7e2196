#pragma once

#include <httplib.h>

#include <string>

namespace StandIn {

// Appends one JSON line per request to the log file; no file, no log. Safe from any server thread.
void OpenLog(const std::string& file);
void LogRequest(const httplib::Request& request);

} // namespace StandIn
