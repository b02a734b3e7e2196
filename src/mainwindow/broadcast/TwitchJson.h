#pragma once

// The three small readers of the Twitch module's replies: a reply that is empty or not a JSON object
// reads as none, its texts as empty and its numbers as their defaults.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace Twitch {

// The text trimmed and parsed (nesting bounded); none when empty, not JSON or not an object.
std::optional<nlohmann::ordered_json> ParseJ(const QString& text);
// A string unchanged, a Boolean as "True" or "False", a number in plain decimal; empty for none,
// a missing key or null.
QString JStr(const std::optional<nlohmann::ordered_json>& object, const char* key);
// The value as a number (a numeric string counts); the default for none, a missing key, null or text
// that is not a number.
double JNum(const std::optional<nlohmann::ordered_json>& object, const char* key, double fallback);

// Outside text as one line of at most kMostOutside characters.
inline constexpr int kMostOutside = 200;
QString OneLine(const QString& text);
// The longest token or ticket taken: Twitch's are far shorter, and a longer one would go into every
// request's header.
inline constexpr int kLongestSecret = 4096;
// A token or ticket as it may go into a header and a line of `twitch.ini`: none when it holds a
// character that could end or hide a line, or is longer than kLongestSecret.
QString Secret(const QString& text);

// Stores the tokens of a token reply and forgets the ticket: new tokens need a new account check.
// False, with nothing kept or written, when the reply has no access token or a token that Secret
// refuses.
bool TakeTokens(const std::optional<nlohmann::ordered_json>& reply);

// Takes the account check's reply into the account and saves it: true when the reply names the
// account; else false with the service's error line (empty when it gave none).
bool TakeCheck(int status, const QString& reply, QString& error);

} // namespace Twitch
