// The stand-in's social service, which the Friends page's tests and the demonstration run against:
// its ticket gate and actions that change its world as the real service would.

#include "NetFixture.h"
#include "support/Printers.h"

#include <nlohmann/json.hpp>

namespace {

class SocialStandIn : public WebFixture, public testing::Test {
protected:
    // Sends one control operation as JSON and returns the answer. Parsing is told not to throw, so
    // a reply that is not JSON comes back as a discarded value and fails the caller's checks
    // instead of ending the test with an exception.
    nlohmann::json Control(const nlohmann::json& given) const
    {
        int status = 0;
        const QByteArray reply = Net::SendSync("POST", standIn.Url(QStringLiteral("/__standin/social")),
            QByteArray::fromStdString(given.dump()), "application/json", {}, 15, status);
        EXPECT_EQ(status, 200) << reply.toStdString();
        return nlohmann::json::parse(reply.toStdString(), nullptr, false);
    }

    // One social request with the given ticket; its answer, with the status.
    nlohmann::json Post(const QStringList& pairs, const QByteArray& ticket, int& status) const
    {
        // The status is left to the caller, because a refused ticket is an expected outcome in one
        // of the tests.
        const QByteArray reply
            = Net::SendSync("POST", standIn.Url(QStringLiteral("/api/social.php")), Net::FormBody(pairs),
                "application/x-www-form-urlencoded", "Pelloquin-Ticket " + ticket, 15, status);
        return nlohmann::json::parse(reply.toStdString(), nullptr, false);
    }

    // Acts as "me", whose ticket SetUp registers. A refused action still answers 200 and tells of
    // the refusal in an "error" member, so callers look at the reply for that.
    nlohmann::json Act(const QStringList& pairs) const
    {
        int status = 0;
        const nlohmann::json reply = Post(pairs, "T1", status);
        EXPECT_EQ(status, 200);
        return reply;
    }

    // The four differ on purpose: ann is a friend and online, bo is neither, and cy is online and
    // available for a game but no friend yet. The counts in the tests rest on this.
    void SetUp() override
    {
        Control({{"op", "ticket"}, {"ticket", "T1"}, {"login", "me"}});
        Control({{"op", "member"}, {"login", "ann"}, {"name", "Ann"}, {"online", true}, {"friend", true}});
        Control({{"op", "member"}, {"login", "bo"}, {"name", "Bo"}});
        Control({{"op", "member"}, {"login", "cy"}, {"name", "Cy"}, {"online", true}, {"available", true},
            {"game", "Agony"}});
    }
};

TEST_F(SocialStandIn, OnlyAKnownTicketIsAnswered)
{
    int status = 0;
    Post({"action", "poll", "status", "", "avail", ""}, "forged", status);
    EXPECT_EQ(status, 401);
    const nlohmann::json reply
        = Post({"action", "poll", "status", "In a lobby|L1", "avail", "*"}, "T1", status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(reply["friends"].size(), 1u);
    EXPECT_EQ(reply["available"][0]["login"], "cy");
    // Bo was made without "online", which leaves me, ann and cy.
    EXPECT_EQ(reply["online"], 3);
    // This poll did not ask for chat; the one in ActionsChangeTheWorld sends "chat" as "1" and
    // gets an array.
    EXPECT_FALSE(reply.contains("chat"));
    EXPECT_EQ(Control({{"op", "state"}})["last_poll"]["status"], "In a lobby|L1");
}

// However often people poll, the demonstration's members speak rarely, so that real messages are not
// buried under theirs.
TEST_F(SocialStandIn, TheDemonstrationsMembersSpeakRarely)
{
    Control({{"op", "demo"}});
    for (int poll = 0; poll < 30; ++poll)
        Act({"action", "poll", "status", "", "avail", ""});
    const nlohmann::json held = Control({{"op", "chat_state"}})["messages"];
    EXPECT_LE(held.size(), 1u) << held.dump();
}

// The steps build on each other, so their order matters. Ann begins as the only friend, cy joins
// by an accepted request and ann leaves by the block, which is why the poll afterwards finds one
// friend, cy.
TEST_F(SocialStandIn, ActionsChangeTheWorld)
{
    EXPECT_TRUE(Act({"action", "add", "name", "nobody"}).contains("error"));
    // The name is matched whatever its case, and the message gives it in the member's own
    // spelling.
    EXPECT_EQ(Act({"action", "add", "name", "BO"})["message"], "Friend request sent to Bo.");
    Control({{"op", "request"}, {"login", "cy"}});
    // An empty reply is how a plain success looks here. A discarded value is not empty, so a reply
    // that is not JSON fails this as well.
    EXPECT_TRUE(Act({"action", "accept", "login", "cy"}).empty());
    EXPECT_TRUE(Act({"action", "block", "login", "ann"}).empty());
    const nlohmann::json poll = Act({"action", "poll", "status", "", "avail", "", "chat", "1", "since", "0"});
    EXPECT_EQ(poll["sent"][0]["login"], "bo");
    EXPECT_EQ(poll["friends"].size(), 1u);
    EXPECT_EQ(poll["friends"][0]["login"], "cy");
    EXPECT_EQ(poll["blocked"][0]["name"], "Ann");
    EXPECT_TRUE(poll["chat"].is_array());

    // Invitations reach only friends online who take them, and are answered once.
    EXPECT_EQ(
        Act({"action", "invite", "logins", "cy", "lobby", "L9", "game", "Agony", "server", "Europe"})["sent"],
        1);
    // Bo has only a request waiting and is no friend, so the invitation is accepted as an action
    // but reaches nobody.
    EXPECT_EQ(
        Act({"action", "invite", "logins", "bo", "lobby", "L9", "game", "Agony", "server", ""})["sent"], 0);
    // This invitation goes the other way, from cy to me. Its number is needed to answer it, after
    // which the next poll no longer lists it.
    const long long id
        = Control({{"op", "invite"}, {"login", "cy"}, {"lobby", "L2"}, {"game", "Banshee"}})["id"];
    EXPECT_EQ(Act({"action", "poll"})["invites"].size(), 1u);
    Act({"action", "invite_done", "id", QString::number(id)});
    EXPECT_TRUE(Act({"action", "poll"})["invites"].empty());
    EXPECT_EQ(Control({{"op", "state"}})["invites_sent"][0]["server"], "Europe");
}

// Two people signed in see each other: a request, its answer, each other online with the status, an
// invitation only the invited one sees, and a block that ends it all.
TEST_F(SocialStandIn, TwoPeopleSignedInMeetEachOther)
{
    Control({{"op", "ticket"}, {"ticket", "TZ"}, {"login", "zed"}, {"name", "Zed"}});
    Control({{"op", "ticket"}, {"ticket", "TY"}, {"login", "yu"}, {"name", "Yu"}});
    // Sends a request as the holder of the given ticket, so that one test can speak for both
    // people in turn.
    const auto as = [&](const QByteArray& ticket, const QStringList& pairs) {
        int status = 0;
        const nlohmann::json reply = Post(pairs, ticket, status);
        EXPECT_EQ(status, 200);
        return reply;
    };
    // Finds a person by login, since a list may hold others too. Someone missing gives a null
    // value, which the checks below use to tell that a person is no longer listed.
    const auto named = [](const nlohmann::json& people, const std::string& login) {
        for (const nlohmann::json& person : people)
            if (person.value("login", "") == login)
                return person;
        return nlohmann::json();
    };
    // A poll reports the sender's own status as well as fetching news, which is how Zed later
    // reads "Playing Agony" beside Yu's name.
    const QStringList poll{"action", "poll", "status", "Playing Agony", "avail", ""};
    as("TY", poll);
    EXPECT_EQ(as("TZ", {"action", "add", "name", "YU"})["message"], "Friend request sent to Yu.");
    EXPECT_EQ(named(as("TY", poll)["requests"], "zed")["name"], "Zed");
    EXPECT_EQ(named(as("TZ", poll)["sent"], "yu")["name"], "Yu");
    EXPECT_TRUE(as("TY", {"action", "accept", "login", "zed"}).empty());
    const nlohmann::json yu = named(as("TZ", poll)["friends"], "yu");
    EXPECT_EQ(yu.value("online", false), true);
    EXPECT_EQ(yu.value("status", ""), "Playing Agony");
    EXPECT_FALSE(named(as("TY", poll)["friends"], "zed").is_null());

    EXPECT_EQ(
        as("TZ", {"action", "invite", "logins", "yu", "lobby", "L5", "game", "Agony", "server", ""})["sent"],
        1);
    const nlohmann::json invites = as("TY", poll)["invites"];
    ASSERT_EQ(invites.size(), 1u);
    EXPECT_EQ(invites[0]["name"], "Zed");
    EXPECT_EQ(invites[0]["lobby"], "L5");
    EXPECT_TRUE(as("TZ", poll)["invites"].empty()) << "only the invited person sees it";

    as("TY", {"action", "block", "login", "zed"});
    // The block works on both sides: Yu vanishes from Zed's friends although it was Yu who
    // blocked, and a new request from Zed is refused.
    EXPECT_TRUE(named(as("TZ", poll)["friends"], "yu").is_null());
    EXPECT_EQ(named(as("TY", poll)["blocked"], "zed")["name"], "Zed");
    EXPECT_TRUE(as("TZ", {"action", "add", "name", "Yu"}).contains("error"));
}

} // namespace

namespace {

// The stand-in's Twitch sign-in as scripts/run sets it: every sign-in a person of its own, by the name
// chosen on the activation page or, without the page, a new one after a few polls.
class TwitchStandInPeople : public WebFixture, public testing::Test {
protected:
    nlohmann::json Call(const QByteArray& method, const QString& path, const QByteArray& body,
        const QByteArray& authorization, int& status) const
    {
        const QByteArray reply = Net::SendSync(
            method, standIn.Url(path), body, "application/x-www-form-urlencoded", authorization, 15, status);
        return nlohmann::json::parse(reply.toStdString(), nullptr, false);
    }

    // Polls the code until the stand-in gives tokens (a few polls at most); the signed-in login.
    std::string SignIn(const nlohmann::json& code) const
    {
        // Until the sign-in is complete the replies hold no access token, so the loop asks again,
        // ten times at most. If none came, the account request would go out with an empty token
        // and the check of its status would fail.
        int status = 0;
        nlohmann::json tokens;
        for (int poll = 0; poll < 10 && !tokens.contains("access_token"); ++poll)
            tokens = Call("POST", QStringLiteral("/oauth2/token"),
                "grant_type=device_code&device_code="
                    + QByteArray::fromStdString(code.value("device_code", "")),
                {}, status);
        const nlohmann::json account = Call("GET", QStringLiteral("/api/?action=twitch"), {},
            "Bearer " + QByteArray::fromStdString(tokens.value("access_token", "")), status);
        EXPECT_EQ(status, 200) << tokens.dump();
        return account.value("login", "");
    }

    // Starts a sign-in. The reply carries the device code that SignIn polls with and the user code
    // that a person would bring to the activation page.
    nlohmann::json NewCode() const
    {
        int status = 0;
        const nlohmann::json code
            = Call("POST", QStringLiteral("/oauth2/device"), "client_id=standin", {}, status);
        EXPECT_EQ(status, 200) << code.dump();
        return code;
    }

    void SetUp() override
    {
        int status = 0;
        Net::SendSync("POST", standIn.Url(QStringLiteral("/__standin/twitch")),
            R"({"op":"people","on":true})", "application/json", {}, 15, status);
        // Without this mode the tests below would not be testing separate people, so a failure
        // here stops the test before its body runs.
        ASSERT_EQ(status, 200);
    }
};

TEST_F(TwitchStandInPeople, EachSignInIsAPersonOfItsOwn)
{
    const std::string first = SignIn(NewCode());
    const std::string second = SignIn(NewCode());
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(second.empty());
    EXPECT_NE(first, second) << "two copies signing in without the page are two people";

    const nlohmann::json code = NewCode();
    const QString number = QString::fromStdString(code.value("user_code", "")).section(QLatin1Char('-'), 1);
    int status = 0;
    Net::SendSync("GET", standIn.Url(QStringLiteral("/activate?device-code=%1&login=Ann").arg(number)), {},
        {}, {}, 15, status);
    ASSERT_EQ(status, 200);
    EXPECT_EQ(SignIn(code), "ann") << "the name chosen on the page signs in";
}

} // namespace
