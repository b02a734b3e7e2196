/*
 * Checks the port and password for a game server on this PC: each is read from Prefs, trimmed, and
 * replaced by a default when it can't be used.
 */
#include "fsuae/LocalHost.h"
#include "core/Prefs.h"
#include "support/FsuaeFolder.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalHost, HostPortTakesOnlyAPlainPortNumber)
{
    FsuaeFolder folder;
    EXPECT_EQ(FSUAE::HostPort(), "27886");
    struct Case {
        const char* setting;
        const char* expected;
    };
    // A usable port is 1 to 65535 in plain ASCII digits without a sign or leading zero, so "0800"
    // falls back although its value is in range. The row with escapes holds Arabic-Indic digits,
    // which Unicode counts as digits too.
    const Case cases[] = {
        {"", "27886"},
        {"0", "27886"},
        {"65536", "27886"},
        {"99999", "27886"},
        {"123456", "27886"},
        {"-5", "27886"},
        {"+5", "27886"},
        {"0800", "27886"},
        {"25000abc", "27886"},
        {"25000.0", "27886"},
        {"25 000", "27886"},
        {"\u0661\u0662", "27886"},
        {"65535", "65535"},
        {"1", "1"},
        {"  25000 ", "25000"},
    };
    for (const Case& c : cases) {
        Prefs::Write("localhost_port", QString::fromUtf8(c.setting));
        EXPECT_EQ(FSUAE::HostPort(), QString::fromUtf8(c.expected)) << c.setting;
    }
}

TEST(LocalHost, GamePasswordFallsBackToTheDefault)
{
    FsuaeFolder folder;
    EXPECT_EQ(FSUAE::GamePassword(), "tulip");
    struct Case {
        const char* setting;
        const char* expected;
    };
    // Blanks at the ends go, those inside stay, and a password of blanks alone counts as empty.
    const Case cases[] = {
        {"", "tulip"},
        {"   ", "tulip"},
        {"  open sesame \t", "open sesame"},
        {"Tulip2", "Tulip2"},
    };
    for (const Case& c : cases) {
        Prefs::Write("password", QString::fromUtf8(c.setting));
        EXPECT_EQ(FSUAE::GamePassword(), QString::fromUtf8(c.expected)) << c.setting;
    }
}

} // namespace
