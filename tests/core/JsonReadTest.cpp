/*
 * Checks that JsonRead::Parse discards text nested past kMaxDepth and keeps ordinary values
 * intact, and that NestsWithin counts arrays and objects alike.
 */
#include "core/JsonRead.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Objects need an inner value where arrays do not: depth 2 with "0" inside gives {"k":{"k":0}}.
std::string Nested(
    int depth, const std::string& open, const std::string& close, const std::string& inner = {})
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(JsonRead, NestingPastTheLimitIsRefused)
{
    // Brackets within a string, even after an escaped quote, are not levels, so 1,000 of them
    // still parse.
    struct Case {
        std::string text;
        bool parsed;
    } const cases[] = {
        {Nested(JsonRead::kMaxDepth, "[", "]"), true},
        {Nested(JsonRead::kMaxDepth + 1, "[", "]"), false},
        {Nested(JsonRead::kMaxDepth, "{\"k\":", "}", "0"), true},
        {Nested(JsonRead::kMaxDepth + 1, "{\"k\":", "}", "0"), false},
        {"[\"" + std::string(1000, '[') + "\\\"[{\"]", true},
        {Nested(200'000, "[", "]"), false},
        {Nested(200'000, "{\"k\":", "}", "0"), false},
        {"[1,2", false},
        {"]]]]" + Nested(JsonRead::kMaxDepth + 1, "[", "]"), false},
    };
    for (const Case& c : cases) {
        const auto value = JsonRead::Parse(c.text);
        EXPECT_EQ(!value.is_discarded(), c.parsed) << c.text.substr(0, 80);
    }
}

TEST(JsonRead, OrdinaryValuesReadAsTheParserReadsThem)
{
    // The key b stands before a, so the dump matches only if key order is kept; object, array and
    // object make three levels.
    const std::string text = R"({"b":[1,{"c":"x]}"}],"a":null})";
    const auto value = JsonRead::Parse(text);
    ASSERT_TRUE(value.is_object());
    EXPECT_EQ(value.dump(), text);
    EXPECT_TRUE(JsonRead::NestsWithin(text, 3));
    EXPECT_FALSE(JsonRead::NestsWithin(text, 2));
}

} // namespace
