/*
 * One flat loop measures bracket depth first, and only text that passes reaches the recursive
 * parser.
 */
#include "core/JsonRead.h"

namespace JsonRead {

bool NestsWithin(std::string_view text, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is ignored: a negative count would let later openers nest
            // past the limit.
            --depth;
        }
    }
    return true;
}

nlohmann::ordered_json Parse(const std::string& text)
{
    if (!NestsWithin(text))
        return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    // The false turns exceptions off, so malformed text gives a discarded value instead of a
    // throw.
    return nlohmann::ordered_json::parse(text, nullptr, false);
}

} // namespace JsonRead
