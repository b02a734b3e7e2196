#pragma once

// Reading JSON text from files, settings and servers, with a bound on how deep it nests: the parser and
// the value's own copies and comparisons recurse once per level, so a deep enough text would overflow
// the stack.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace JsonRead {

// The program's own values nest a handful of levels; no real value comes near this.
constexpr int kMaxDepth = 64;

// True when no array or object in the text lies more than `limit` levels deep (text in strings does
// not count). Looks at the text only: it need not be valid JSON.
bool NestsWithin(std::string_view text, int limit = kMaxDepth);

// The parsed value; a discarded value (is_discarded()) when the text is not JSON or nests too deep.
nlohmann::ordered_json Parse(const std::string& text);

} // namespace JsonRead
