// Being available to play: the poll's field, what a double click does, the player's menu, a mention
// in the chat entry and the channel page's address.

#include "mainwindow/social/Availability.h"
#include "mainwindow/social/ChatRules.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace Social;

TEST(AvailField, AnyGameOrTheShownNameCutAndTheConfiguration)
{
    // Longer than the 110 characters that a name may take in the field; the configuration after
    // the bar is not cut.
    const QString long130 = QString(130, QLatin1Char('n'));
    const struct {
        WishedGame wish;
        QString field;
    } cases[] = {
        {{}, "*"},
        {{"Lotus", ""}, "*"},
        {{"Lotus Turbo", "Lotus Turbo (ECS).fs-uae"}, "Lotus Turbo|Lotus Turbo (ECS).fs-uae"},
        {{long130, "x.fs-uae"}, QString(110, QLatin1Char('n')) + "|x.fs-uae"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AvailField(c.wish), c.field) << c.wish.name.toStdString();
}

TEST(AvDoubleAction, JoinInviteOrHost)
{
    // The user's own lobby decides first: with both in a lobby the action is "invite", not "join".
    // Hosting is left for when neither is in one.
    const struct {
        bool playerInLobby, userInLobby;
        const char* action;
    } cases[]
        = {{true, false, "join"}, {true, true, "invite"}, {false, true, "invite"}, {false, false, "host"}};
    for (const auto& c : cases)
        EXPECT_EQ(AvDoubleAction(c.playerInLobby, c.userInLobby), c.action)
            << c.playerInLobby << c.userInLobby;
}

TEST(AvMenu, ItemsInOrderEnabledByWhereEachOneIs)
{
    // The name contains "&" on purpose: Qt menus read a single one as the mark of a shortcut
    // letter, so the captions must double it.
    const QList<AvMenuItem> items = AvMenu("Cy & Co", true, false);
    // This has to stop the test on a wrong size, because the loop below uses the same index for
    // captions and tags.
    ASSERT_EQ(items.size(), 7);
    const QStringList captions{"Join Cy && Co's lobby", "Invite Cy && Co to my lobby",
        "Host the game Cy && Co would like", "-", "Add Cy && Co as a friend",
        "Mention Cy && Co in my message", "Cy && Co's Twitch channel"};
    // The separator is an ordinary item with the caption "-" and an empty tag, so it counts when
    // items are addressed by position.
    const QStringList tags{"join", "invite", "host", "", "add", "mention", "twitch"};
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].caption, captions[i]);
        EXPECT_EQ(items[i].tag, tags[i]);
    }
    // Joining needs the player in a lobby and the user in none. Inviting and hosting depend on the
    // user alone: a user in a lobby can invite but not host.
    const struct {
        bool playerInLobby, userInLobby, join, invite, host;
    } cases[] = {
        {true, false, true, false, true},
        {true, true, false, true, false},
        {false, false, false, false, true},
        {false, true, false, true, false},
    };
    for (const auto& c : cases) {
        const QList<AvMenuItem> menu = AvMenu("Cy", c.playerInLobby, c.userInLobby);
        EXPECT_EQ(menu[0].enabled, c.join) << c.playerInLobby << c.userInLobby;
        EXPECT_EQ(menu[1].enabled, c.invite) << c.playerInLobby << c.userInLobby;
        EXPECT_EQ(menu[2].enabled, c.host) << c.playerInLobby << c.userInLobby;
        EXPECT_TRUE(menu[4].enabled && menu[5].enabled && menu[6].enabled) << "add even a friend";
    }
}

TEST(Mention, OneBlankBeforeTheNameAndOneAfter)
{
    const struct {
        // A blank already at the end of the entry is used, not doubled, so "hi" and "hi " give the
        // same text.
        QString entry, mentioned;
    } cases[] = {{"", "@Cy "}, {"hi", "hi @Cy "}, {"hi ", "hi @Cy "}, {"@Ann ", "@Ann @Cy "}};
    for (const auto& c : cases)
        EXPECT_EQ(Chat::Mention(c.entry, "Cy"), c.mentioned) << c.entry.toStdString();
}

TEST(ChannelAddress, OnlyFromHttpsOrThisComputerWithTheLoginEncoded)
{
    const struct {
        QString base, login, address;
    } cases[] = {
        {"https://www.twitch.tv", "cy", "https://www.twitch.tv/cy"},
        {"https://www.twitch.tv/", "a b/c?d", "https://www.twitch.tv/a%20b%2Fc%3Fd"},
        {"http://127.0.0.1:8080", "cy", "http://127.0.0.1:8080/cy"},
        {"http://localhost:81/", "cy", "http://localhost:81/cy"},
        {"http://www.twitch.tv", "cy", ""},
        {"file:///tmp", "cy", ""},
        {"javascript:alert(1)", "cy", ""},
        {"https://www.twitch.tv", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChannelAddress(c.base, c.login), c.address)
            << c.base.toStdString() << " " << c.login.toStdString();
}

} // namespace
