#pragma once

// The slot entries of the lobby's state as the controller menus read them: whatever the service sent,
// an entry's member reads as text ("" when missing), so that a damaged state reads as no match.

#include <QString>

#include <nlohmann/json.hpp>

namespace LobbySlots {

// The entries of the state's "slots"; none for a missing or damaged state.
const nlohmann::json& Entries(const nlohmann::json* state);

// The entry's member as text: a text as it is, a number in decimal, anything else "".
QString Text(const nlohmann::json& entry, const char* key);

} // namespace LobbySlots
