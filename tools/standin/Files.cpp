/*
 * Loads files below the context's root and answers requests with them. ServeFile turns the request
 * path into a relative one and ReadBelowRoot checks it and reads the whole file into memory; a
 * refused, missing or unreadable path ends as the same 404.
 */
#include "Files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace StandIn {

namespace {

bool StaysInside(const std::filesystem::path& root, const std::filesystem::path& relative)
{
    if (relative.is_absolute())
        return false;
    for (const auto& part : relative)
        if (part == "..")
            return false;
    std::error_code failed;
    const auto base = std::filesystem::weakly_canonical(root, failed);
    // Links are followed here, so a link below the root that leads out of it is refused too.
    const auto full = std::filesystem::weakly_canonical(root / relative, failed);
    if (failed)
        return false;
    // The base must be used up as a prefix, part by part: for base /a/b, /a/b/c passes and /a/bc
    // does not.
    const auto [baseEnd, fullAt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    return baseEnd == base.end();
}

} // namespace

std::optional<std::string> ReadBelowRoot(const Context& context, const std::string& relative)
{
    if (context.root.empty() || !StaysInside(context.root, relative))
        return std::nullopt;
    const auto file = context.root / relative;
    std::error_code failed;
    if (!std::filesystem::is_regular_file(file, failed))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void ServeFile(const httplib::Request& request, httplib::Response& response, const Context& context)
{
    const std::string relative = request.path.empty() ? std::string() : request.path.substr(1);
    if (const auto content = ReadBelowRoot(context, relative)) {
        response.status = 200;
        response.set_content(*content, "application/octet-stream");
        return;
    }
    response.status = 404;
    response.set_content("not found", "text/plain");
}

} // namespace StandIn
