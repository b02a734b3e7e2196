// The social service's poll reply as the Friends page's model: rows, texts, counts, invitations, and
// damaged replies that give no model at all.

#include "mainwindow/social/SocialReply.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace social_reply_test {

using Json = nlohmann::ordered_json;

// Feeds JSON texts to the reader of the service's poll reply and compares the model it builds, or
// checks that it builds none. Read is the way in for replies that must be accepted: it parses the
// text, passes the invitation ids already seen and reports a missing model, going on with an empty
// one so that the test does not crash. Damaged and oversized replies go to Social::ReadReply
// directly. The rest covers the texts for elapsed time and the chat title.
Social::Model Read(const char* text, const QSet<qint64>& seen = {})
{
    const std::optional<Social::Model> model = Social::ReadReply(Json::parse(text), seen);
    EXPECT_TRUE(model.has_value()) << text;
    return model.value_or(Social::Model{});
}

// The field is chosen by a pointer to member, so one comparison of a whole column checks the rows'
// order and their content together.
QStringList Column(const QList<Social::FriendRow>& rows, QString Social::FriendRow::*field)
{
    QStringList column;
    for (const Social::FriendRow& row : rows)
        column.append(row.*field);
    return column;
}

TEST(SocialReply, FriendRowsAvailableFirstThenOnlineThenOffline)
{
    const Social::Model model = Read(R"j({
        "available": [
            {"login": "ann", "name": "Ann", "game": "*", "friend": true, "file": "Agony (ADF)"},
            {"login": "bo", "name": "Bo", "game": "Banshee", "lobby": "L7"}
        ],
        "friends": [
            {"login": "cy", "name": "Cy", "seen": 7200},
            {"login": "ann", "name": "Ann", "online": false},
            {"login": "di", "name": "Di", "online": true, "status": "Playing|L9|x", "invites": false},
            {"login": "ed", "name": "Ed"},
            {"login": "fi", "name": "Fi", "online": true, "status": "|L3"},
            {"login": "gu", "name": "Gu", "seen": 0, "status": "Away|L4"}
        ]
})j");
    // The available come first in the order sent, then the online friends, then the offline ones.
    // Ann is in both lists but gets one row, at the place of her available entry.
    EXPECT_EQ(Column(model.friends, &Social::FriendRow::login),
        QStringList({"ann", "bo", "di", "fi", "cy", "ed", "gu"}));
    EXPECT_EQ(Column(model.friends, &Social::FriendRow::name),
        QStringList({"\u2605 Ann", "\u2605 Bo  (not a friend)", "Di", "Fi", "Cy", "Ed", "Gu"}));
    // A status is split at its first bar: "Playing|L9|x" shows "Playing" and gives the lobby
    // "L9|x". "|L3" has nothing before the bar, so the text falls back to "Online". Offline
    // friends show when they were last seen instead, 7200 seconds giving 2 h; a missing time gives
    // "Offline", while 0 counts as a time.
    EXPECT_EQ(Column(model.friends, &Social::FriendRow::text),
        QStringList({"Available: any game", "Available: Banshee (in a lobby)", "Playing", "Online",
            "Last online 2 h ago", "Offline", "Last online just now"}));
    EXPECT_EQ(Column(model.friends, &Social::FriendRow::lobby),
        QStringList({"", "L7", "L9|x", "L3", "", "", "L4"}));
    EXPECT_FALSE(model.friends[2].canInvite);
    EXPECT_TRUE(model.friends[0].available && model.friends[0].isFriend && model.friends[0].online);
    EXPECT_FALSE(model.friends[1].isFriend);
    EXPECT_EQ(model.friends[0].availFile, "Agony (ADF)");
    // Ann counts as online through her available row though the friends list says otherwise.
    EXPECT_EQ(model.friendsOnline, 3);

    ASSERT_EQ(model.available.size(), 2);
    EXPECT_EQ(model.available[0].text, "Ann  \u00B7  any game");
    EXPECT_EQ(model.available[1].text, "Bo  \u00B7  Banshee (in a lobby)");
    EXPECT_EQ(model.available[1].lobby, "L7");
}

TEST(SocialReply, RequestsInvitationsAndWhatIsNew)
{
    const char* reply = R"j({
        "invites": [
            {"id": 11, "login": "ann", "name": "Ann", "lobby": "L1", "game": "Agony"},
            {"id": 12, "login": "bo", "name": "Bo", "lobby": "L2", "game": "Banshee"}
        ],
        "requests": [{"login": "cy", "name": "Cy"}],
        "sent": [{"login": "di", "name": "Di"}, {"login": "ed", "name": "Ed"}, {"login": "fi", "name": "Fi"}]
    })j";
    const Social::Model first = Read(reply);
    QStringList texts;
    for (const Social::RequestRow& row : first.requests)
        texts.append(row.kind + ": " + row.text);
    EXPECT_EQ(texts,
        QStringList({"invite: Ann invite for Agony", "invite: Bo invite for Banshee",
            "request: Friend request from Cy", "sent: Waiting for Di to accept",
            "sent: Waiting for Ed to accept", "sent: Waiting for Fi to accept"}));
    // Two invitations and one request wait for an answer from this person. The three sent requests
    // wait for others and do not count.
    EXPECT_EQ(first.pending, 3);
    EXPECT_TRUE(first.hasInvites);
    EXPECT_EQ(first.newInvites, QList<qint64>({11, 12}));
    EXPECT_EQ(first.requests[1].lobby, "L2");

    EXPECT_EQ(Read(reply, {11, 12}).newInvites, QList<qint64>());
    // An id already seen is left out of the new ones only. That lets a reply repeat an invitation
    // without it being announced again.
    EXPECT_EQ(Read(reply, {11}).newInvites, QList<qint64>({12}));
}

TEST(SocialReply, OwnSettings)
{
    EXPECT_FALSE(Read("{}").me.has_value());
    // Missing fields fall back to Friends, true and true, and so does an unknown visibility. The
    // visibility is matched without regard to case. Flags come as numbers, and 2 does not count as
    // on.
    const struct {
        const char* me;
        Social::Visibility visibility;
        bool showGame;
        bool allowInvites;
    } cases[] = {
        {R"j({})j", Social::Visibility::Friends, true, true},
        {R"j({"visibility": "EVERYONE", "show_game": 0})j", Social::Visibility::Everyone, false, true},
        {R"j({"visibility": "Nobody", "allow_invites": 2})j", Social::Visibility::Nobody, true, false},
        {R"j({"visibility": "strangers"})j", Social::Visibility::Friends, true, true},
    };
    for (const auto& c : cases) {
        // The joined string is a temporary that lives until the end of this statement, so its
        // c_str() stays valid throughout the call to Read.
        const Social::Model model = Read(("{\"me\": " + std::string(c.me) + "}").c_str());
        ASSERT_TRUE(model.me.has_value()) << c.me;
        EXPECT_EQ(model.me->visibility, c.visibility) << c.me;
        EXPECT_EQ(model.me->showGame, c.showGame) << c.me;
        EXPECT_EQ(model.me->allowInvites, c.allowInvites) << c.me;
    }
}

TEST(SocialReply, AnEmptyReplyClearsEverythingButTheChatAndTheBlockList)
{
    const Social::Model model = Read(R"j({"error": "ignored"})j");
    EXPECT_TRUE(model.friends.isEmpty() && model.available.isEmpty() && model.requests.isEmpty());
    EXPECT_EQ(model.friendsOnline, 0);
    EXPECT_EQ(model.pending, 0);
    EXPECT_EQ(model.online, 0);
    // Chat and block list are optional: a reply without them leaves them unset, which a caller can
    // tell from the empty list sent further down.
    EXPECT_FALSE(model.hasInvites || model.chat || model.blocked);

    const Social::Model withChat = Read(R"j({"online": 42, "chat": [{"id": 1}, 7], "blocked": []})j");
    EXPECT_EQ(withChat.online, 42);
    ASSERT_TRUE(withChat.chat && withChat.blocked);
    // The entries of the chat are not judged here: the bare 7 is counted like the object before
    // it.
    EXPECT_EQ(withChat.chat->size(), 2u);
    EXPECT_TRUE(withChat.blocked->empty());
}

TEST(SocialReply, ADamagedReplyGivesNoModel)
{
    // One wrong type or missing field anywhere refuses the whole reply, even behind a good entry,
    // as with the 5 after Ann. A caller therefore never gets a half-filled model.
    const char* damaged[] = {
        R"j([])j",
        R"j({"me": "friends"})j",
        R"j({"me": {"show_game": "1"}})j",
        R"j({"available": {"login": "ann"}})j",
        R"j({"available": [{"login": "ann"}]})j",
        R"j({"friends": [{"login": "ann", "name": "Ann"}, 5]})j",
        R"j({"friends": [{"login": 7, "name": "Ann", "online": true}]})j",
        R"j({"friends": [{"login": "ann", "name": "Ann", "online": "yes"}]})j",
        R"j({"friends": [{"login": "ann", "name": "Ann", "seen": "long ago"}]})j",
        R"j({"invites": [{"id": 1, "login": "ann", "name": "Ann", "lobby": "L1"}]})j",
        R"j({"invites": [{"id": "1", "login": "ann", "name": "Ann", "lobby": "L1", "game": "G"}]})j",
        R"j({"requests": [{"login": "ann", "name": null}]})j",
        R"j({"sent": [{"name": "Ann"}]})j",
        R"j({"online": "many"})j",
        R"j({"chat": {"id": 1}})j",
        R"j({"blocked": [{"login": "ann"}]})j",
    };
    for (const char* text : damaged)
        EXPECT_FALSE(Social::ReadReply(Json::parse(text), {}).has_value()) << text;
}

TEST(SocialReply, OutsideTextIsOneBoundedLine)
{
    const std::string longName(300, 'n');
    const std::string longStatus(500, 's');
    Json reply = {{"friends",
        {{{"login", "ann\n<b>x"}, {"name", "A\r\nB\u202Ec"}, {"online", true},
             {"status", longStatus + "|" + longName}},
            {{"login", "bo"}, {"name", longName}}}}};
    const std::optional<Social::Model> model = Social::ReadReply(reply, {});
    ASSERT_TRUE(model);
    // A line break becomes a space, while the markup stays as plain characters; whoever shows the
    // text must not treat it as rich text.
    EXPECT_EQ(model->friends[0].login, "ann <b>x");
    // Each unwanted character becomes one space, so the CR and LF give two and the direction
    // override U+202E gives one.
    EXPECT_EQ(model->friends[0].name, "A  B c");
    EXPECT_EQ(model->friends[0].text.size(), Social::kTextMax);
    EXPECT_EQ(model->friends[0].lobby.size(), Social::kNameMax);
    EXPECT_EQ(model->friends[1].name.size(), Social::kNameMax);

    Json many = {{"sent", Json::array()}};
    // The list goes 500 entries over the limit; the surplus is cut off and the reply is still
    // accepted.
    for (int i = 0; i < Social::kListMax + 500; ++i)
        many["sent"].push_back({{"login", std::string("p") + std::to_string(i)}, {"name", "P"}});
    EXPECT_EQ(Social::ReadReply(many, {})->requests.size(), Social::kListMax);
}

TEST(SocialReply, AgoText)
{
    // The pairs sit on both sides of each change of unit. Values are rounded down, so 3599 seconds
    // are 59 minutes and 86399 are 23 hours. A negative age, as when clocks disagree, reads "just
    // now".
    const std::pair<qint64, const char*> cases[]
        = {{-5, "just now"}, {119, "just now"}, {120, "2 min ago"}, {3599, "59 min ago"}, {3600, "1 h ago"},
            {86399, "23 h ago"}, {86400, "yesterday"}, {172799, "yesterday"}, {172800, "2 days ago"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Social::AgoText(seconds), text) << seconds;
    EXPECT_EQ(Social::ChatTitle(3), "GLOBAL CHAT  \u00B7  3 online");
}

} // namespace social_reply_test
