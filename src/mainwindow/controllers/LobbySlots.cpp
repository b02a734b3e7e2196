/*
 * Reads the lobby state with each type checked first, so that unexpected JSON gives an empty
 * result instead of an exception.
 */
#include "mainwindow/controllers/LobbySlots.h"

namespace LobbySlots {

const nlohmann::json& Entries(const nlohmann::json* state)
{
    // Static, because the returned reference must outlive the call.
    static const nlohmann::json none = nlohmann::json::array();
    if (!state || !state->is_object())
        return none;
    const auto seats = state->find("slots");
    return seats != state->end() && seats->is_array() ? *seats : none;
}

QString Text(const nlohmann::json& entry, const char* key)
{
    if (!entry.is_object())
        return {};
    const auto member = entry.find(key);
    if (member == entry.end())
        return {};
    if (member->is_string())
        return QString::fromStdString(member->get<std::string>());
    // A 1 and a "1" therefore compare alike in SpectatorNow.
    if (member->is_number_integer())
        return QString::number(member->get<qint64>());
    return {};
}

} // namespace LobbySlots
