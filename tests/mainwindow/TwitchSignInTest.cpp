// The Twitch module against the stand-in: the device-code sign-in and its outcomes, the token's
// freshness and refresh, the account check with its ban and ticket, and the sign-out.

#include "core/Clock.h"
#include "core/Net.h"
#include "core/Prefs.h"
#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/broadcast/TwitchJson.h"
#include "mainwindow/broadcast/TwitchState.h"
#include "support/ProgramFolder.h"
#include "support/StandIn.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class TwitchSignIn : public ::testing::Test {
protected:
    TwitchSignIn()
    {
        standIn.PointProgramAtIt();
        Prefs::Write(QString::fromLatin1(Twitch::AuthBaseKey), standIn.Base());
        Twitch::ResetForTest();
        // The module's clock is real time plus shift in seconds. The function holds a pointer to
        // this fixture, so the destructor has to take it away again before the fixture is gone.
        Twitch::SetClockForTest([this] { return Net::UnixNow() + shift; });
    }
    ~TwitchSignIn() override
    {
        Twitch::ResetForTest();
        Twitch::SetClockForTest({});
        Net::ReleaseKept();
    }

    bool Control(const QByteArray& json) const
    {
        int status = 0;
        Net::SendSync("POST", standIn.Url(QStringLiteral("/__standin/twitch")), json, "application/json", {},
            5, status);
        return status == 200;
    }

    QString Api() const { return standIn.Url(QStringLiteral("/api/")); }

    QList<StandInRequest> To(const QString& path) const
    {
        QList<StandInRequest> found;
        // Only the path is compared, without any query.
        for (const StandInRequest& r : standIn.Requests())
            if (r.path == path)
                found.append(r);
        return found;
    }

    // An ASSERT that fails in here leaves only this helper and not the test that called it; the
    // failure is still recorded, but the caller's next lines run without an account.
    void SignIn()
    {
        // The script holds a single answer, so the one poll below is enough to get the tokens.
        ASSERT_TRUE(Control(R"({"op":"polls","polls":["tokens"]})"));
        Twitch::Started started;
        ASSERT_EQ(
            Twitch::StartSignIn(QStringLiteral("cid"), QStringLiteral("chat:read"), started), QString());
        QString message;
        ASSERT_EQ(Twitch::PollSignIn(QStringLiteral("cid"), QString(), message), 1) << message.toStdString();
    }

    ProgramFolder folder;
    // The macro must be defined by the build as a string literal, since QStringLiteral accepts
    // nothing else.
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    double shift = 0;
};

TEST_F(TwitchSignIn, PendingAndSlowDownThenTokensAndTheIdentity)
{
    // Each poll uses up one entry, so the three calls below meet these answers in this order.
    ASSERT_TRUE(Control(R"({"op":"polls","polls":["pending","slow_down","tokens"]})"));
    Twitch::Started started;
    // An empty string means the sign-in has started; anything else is the text for the user.
    ASSERT_EQ(Twitch::StartSignIn(QStringLiteral("cid"), QStringLiteral("chat:read user:read"), started),
        QString());
    EXPECT_TRUE(Twitch::IsSigningIn());
    EXPECT_EQ(started.interval, 2);
    EXPECT_TRUE(started.userCode.startsWith(QStringLiteral("PELL-")));
    EXPECT_TRUE(Twitch::MayOpen(started.verificationUri)) << started.verificationUri.toStdString();

    QString message;
    // A poll gives 0 while the user has yet to confirm, 1 once signed in and -1 when the sign-in
    // is over without success.
    EXPECT_EQ(Twitch::PollSignIn(QStringLiteral("cid"), QString(), message), 0);
    EXPECT_EQ(Twitch::SlowDownSeconds(), 0);
    EXPECT_EQ(Twitch::PollSignIn(QStringLiteral("cid"), QString(), message), 0);
    // The device flow asks a client told to slow down to add five seconds to its interval; a plain
    // pending answer adds none.
    EXPECT_EQ(Twitch::SlowDownSeconds(), 5);
    EXPECT_EQ(Twitch::PollSignIn(QStringLiteral("cid"), QString(), message), 1);
    EXPECT_FALSE(Twitch::IsSigningIn());
    EXPECT_TRUE(Twitch::IsSignedIn());
    EXPECT_EQ(Twitch::Login(), QStringLiteral("standin_user"));
    EXPECT_EQ(Twitch::State().userId, QStringLiteral("4242"));
    // Having tokens is not the same as being checked: that takes a later CheckWithServer.
    EXPECT_FALSE(Twitch::Checked());
    EXPECT_TRUE(QFile::exists(Twitch::FileFor()));

    const auto polls = To(QStringLiteral("/oauth2/token"));
    ASSERT_EQ(polls.size(), 3);
    EXPECT_EQ(polls[0].Param(QStringLiteral("scopes")), QStringLiteral("chat:read user:read"));
    EXPECT_EQ(polls[0].Param(QStringLiteral("grant_type")),
        QStringLiteral("urn:ietf:params:oauth:grant-type:device_code"));
    // The device code and the access token must not appear in any request's address, where logs
    // would pick them up.
    for (const StandInRequest& r : standIn.Requests())
        EXPECT_FALSE(
            r.target.contains(QStringLiteral("device-")) || r.target.contains(QStringLiteral("access-")))
            << r.target.toStdString();
}

TEST_F(TwitchSignIn, APollEndsWithTheReasonOrTheTimeOut)
{
    // The words in brackets are the reason the server gave, passed on as they came.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {R"({"op":"polls","polls":["denied"]})", "Twitch sign-in was not completed (authorization_denied)."},
        {R"({"op":"polls","polls":["expired"]})", "Twitch sign-in was not completed (invalid device code)."},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Control(c.script));
        Twitch::Started started;
        ASSERT_EQ(Twitch::StartSignIn(QStringLiteral("cid"), QStringLiteral("s"), started), QString());
        QString message;
        EXPECT_EQ(Twitch::PollSignIn(QStringLiteral("cid"), QString(), message), -1);
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        // A failed poll also ends the waiting, so the next round can start a new sign-in.
        EXPECT_FALSE(Twitch::IsSigningIn());
    }

    Twitch::Started started;
    ASSERT_EQ(Twitch::StartSignIn(QStringLiteral("cid"), QStringLiteral("s"), started), QString());
    // The earlier rounds have polled already, so the count is taken here and compared afterwards.
    const qsizetype asked = To(QStringLiteral("/oauth2/token")).size();
    // The jump carries the clock past the end of the sign-in. The unchanged request count shows
    // that the module decides this itself, without asking Twitch.
    shift = 1801;
    QString message;
    EXPECT_EQ(Twitch::PollSignIn(QStringLiteral("cid"), QString(), message), -1);
    EXPECT_EQ(
        message, QStringLiteral("The Twitch sign-in timed out. Press Sign in with Twitch to try again."));
    EXPECT_EQ(To(QStringLiteral("/oauth2/token")).size(), asked);
}

// A refusal without Twitch's reason gives the status it came with, never empty brackets.
TEST_F(TwitchSignIn, APollRefusedWithoutAReasonGivesItsStatus)
{
    const struct {
        int status;
        const char* body;
        const char* message;
    } cases[] = {
        {400, "{}", "Twitch sign-in was not completed (400)."},
        {500, "not json", "Twitch sign-in was not completed (500)."},
        {200, R"({"refresh_token":"r"})", "Twitch sign-in was not completed (200)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Twitch::Started started;
        ASSERT_EQ(Twitch::StartSignIn(QStringLiteral("cid"), QStringLiteral("s"), started), QString());
        StandInRule refuse;
        refuse.status = c.status;
        refuse.body = QByteArray(c.body);
        // The rule serves one request and is then spent, so it cannot reach into the next round.
        refuse.times = 1;
        ASSERT_TRUE(standIn.SetRule(QStringLiteral("/oauth2/token"), refuse));
        QString message;
        EXPECT_EQ(Twitch::PollSignIn(QStringLiteral("cid"), QString(), message), -1);
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        EXPECT_FALSE(Twitch::IsSigningIn());
    }
}

// Without an address to confirm the code at, the user cannot finish: the start fails and nothing waits.
TEST_F(TwitchSignIn, ADeviceReplyWithoutAnAddressStartsNoSignIn)
{
    // An address of blanks alone counts as none.
    for (const char* address : {"", "  "}) {
        SCOPED_TRACE(address);
        StandInRule noAddress;
        noAddress.body = QByteArray(R"({"device_code":"d","user_code":"PELL-1","interval":2,)")
            + R"("verification_uri":")" + address + R"("})";
        noAddress.times = 1;
        ASSERT_TRUE(standIn.SetRule(QStringLiteral("/oauth2/device"), noAddress));
        Twitch::Started started;
        EXPECT_EQ(Twitch::StartSignIn(QStringLiteral("cid"), QStringLiteral("s"), started),
            QStringLiteral(
                "Twitch's reply has no address to confirm the code at, so the sign-in cannot go on."));
        EXPECT_FALSE(Twitch::IsSigningIn());
        // The reply did carry a user code, but a failed start hands none of it to the caller.
        EXPECT_TRUE(started.userCode.isEmpty());
    }
}

TEST_F(TwitchSignIn, ARefusedDeviceRequestIsAskedAgainOnlyWithoutScopes)
{
    StandInRule refuse;
    refuse.status = 400;
    refuse.body = QByteArray(R"({"message":"missing scope"})");
    refuse.times = 1;
    ASSERT_TRUE(standIn.SetRule(QStringLiteral("/oauth2/device"), refuse));
    Twitch::Started started;
    EXPECT_EQ(Twitch::StartSignIn(QStringLiteral("cid"), QString(), started), QString());
    EXPECT_EQ(Twitch::State().usedScopes, QStringLiteral("chat:read"));

    Twitch::CancelSignIn();
    ASSERT_TRUE(standIn.SetRule(QStringLiteral("/oauth2/device"), refuse));
    // The rule refuses once only, so a second request would have succeeded. The error shows that
    // scopes named by the caller are not swapped for others.
    EXPECT_EQ(Twitch::StartSignIn(QStringLiteral("cid"), QStringLiteral("x"), started),
        QStringLiteral("Twitch did not start the sign-in (400 missing scope)."));
    EXPECT_FALSE(Twitch::IsSigningIn());

    // Nothing is expected to listen on this local port, so the connection fails and no status
    // comes back, which has its own text.
    Prefs::Write(QString::fromLatin1(Twitch::AuthBaseKey), QStringLiteral("http://127.0.0.1:1"));
    EXPECT_EQ(Twitch::StartSignIn(QStringLiteral("cid"), QStringLiteral("x"), started),
        QStringLiteral("Could not reach Twitch. Check your internet connection."));
}

TEST_F(TwitchSignIn, TheTokenIsRefreshedOnlyNearItsEndAndARefusalForgetsTheAccount)
{
    SignIn();
    const QString first = Twitch::State().accessToken;
    // A minute of slack either side of the two minutes: the sign-in itself took real time.
    shift = 14'400 - 180;
    // Three minutes are left, more than the two at which a refresh is due, so the same token comes
    // back. The single request on the path is the poll made by SignIn.
    EXPECT_EQ(Twitch::Token(QStringLiteral("cid")), first);
    EXPECT_TRUE(To(QStringLiteral("/oauth2/token")).size() == 1);

    shift = 14'400 - 60;
    // With one minute left the token is refreshed, and its new lifetime counts from the shifted
    // clock.
    const QString second = Twitch::Token(QStringLiteral("cid"));
    EXPECT_NE(second, first);
    EXPECT_FALSE(second.isEmpty());

    // Another full lifetime brings the second token to its end as well, so the next calls must
    // refresh.
    shift += 14'400;
    StandInRule broken;
    // A server error says nothing about the refresh token, so the account stays; the refusal
    // further down is what removes the tokens and the file.
    broken.status = 500;
    broken.times = 1;
    ASSERT_TRUE(standIn.SetRule(QStringLiteral("/oauth2/token"), broken));
    EXPECT_EQ(Twitch::Token(QStringLiteral("cid")), QString());
    EXPECT_TRUE(Twitch::IsSignedIn()) << "a failed refresh keeps the tokens";

    ASSERT_TRUE(Control(R"({"op":"refresh","refuse":true})"));
    EXPECT_EQ(Twitch::Token(QStringLiteral("cid")), QString());
    EXPECT_FALSE(Twitch::IsSignedIn());
    EXPECT_FALSE(QFile::exists(Twitch::FileFor()));
}

// A token far longer than any Twitch issues could never go into a header: it is refused on both
// roads, and the file keeps what it held.
TEST_F(TwitchSignIn, ATokenLongerThanATokenCanBeIsRefusedAndNothingIsWritten)
{
    // One character over the limit is the smallest length that must be refused. The first reply
    // has it in the access token, the second in the refresh token.
    const std::string huge(Twitch::kLongestSecret + 1, 'x');
    const std::string replies[] = {
        R"({"access_token":")" + huge + R"(","refresh_token":"r","expires_in":14400})",
        R"({"access_token":"a","refresh_token":")" + huge + R"(","expires_in":14400})",
    };
    for (const std::string& reply : replies) {
        // The trace is cut short because the whole reply would fill the output.
        SCOPED_TRACE(reply.substr(0, 40));
        // The second round begins with the account the first one left, so memory, file and clock
        // are all put back before signing in.
        Twitch::ResetForTest();
        QFile::remove(Twitch::FileFor());
        shift = 0;
        StandInRule hostile;
        hostile.status = 200;
        hostile.body = QByteArray::fromStdString(reply);
        hostile.times = 1;
        Twitch::Started started;
        ASSERT_EQ(Twitch::StartSignIn(QStringLiteral("cid"), QStringLiteral("s"), started), QString());
        ASSERT_TRUE(standIn.SetRule(QStringLiteral("/oauth2/token"), hostile));
        QString message;
        EXPECT_EQ(Twitch::PollSignIn(QStringLiteral("cid"), QString(), message), -1);
        EXPECT_EQ(
            message, QStringLiteral("Twitch sign-in was not completed (Twitch sent an unusable token)."));
        EXPECT_FALSE(Twitch::IsSignedIn());
        EXPECT_FALSE(QFile::exists(Twitch::FileFor()));

        // The oversized reply has been used up, so this sign-in gets ordinary tokens, which the
        // refresh below must leave in place.
        SignIn();
        QFile file(Twitch::FileFor());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray kept = file.readAll();
        file.close();
        // This is a copy, so changes to the module's account cannot reach it.
        const Twitch::Account before = Twitch::State();
        // The token is now at its end, so Token has to go to the server and meets the oversized
        // reply.
        shift = 14'400;
        ASSERT_TRUE(standIn.SetRule(QStringLiteral("/oauth2/token"), hostile));
        EXPECT_EQ(Twitch::Token(QStringLiteral("cid")), QString());
        // Comparing inside EXPECT_TRUE keeps the tokens out of a failure message; EXPECT_EQ would
        // print both sides.
        EXPECT_TRUE(Twitch::State().accessToken == before.accessToken
            && Twitch::State().refreshToken == before.refreshToken)
            << "the refresh took the reply's tokens";
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == kept) << "twitch.ini was written";
    }
}

TEST_F(TwitchSignIn, TheAccountCheckStoresTheTicketAndTheBan)
{
    SignIn();
    // The ban may arrive as a boolean, a number or a word in either case: true, "TRUE" and 1 ban,
    // while 0, "no" and false do not.
    const struct {
        const char* account;
        bool banned;
    } cases[] = {
        {R"({"op":"account","banned":true,"banned_until":"2025-03-04T05:06:07Z"})", true},
        {R"({"op":"account","banned":"TRUE"})", true},
        {R"({"op":"account","banned":1})", true},
        {R"({"op":"account","banned":0})", false},
        {R"({"op":"account","banned":"no"})", false},
        {R"({"op":"account","banned":false})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        ASSERT_TRUE(Control(c.account));
        // A successful check must leave the caller's text as it was, which a known word makes
        // visible.
        QString message = QStringLiteral("untouched");
        ASSERT_TRUE(Twitch::CheckWithServer(Api(), QStringLiteral("cid"), message));
        EXPECT_EQ(message, QStringLiteral("untouched"));
        EXPECT_EQ(Twitch::Banned(), c.banned);
        EXPECT_TRUE(Twitch::Checked());
        // A banned account still receives a ticket, but it does not count as valid.
        EXPECT_EQ(Twitch::HasValidTicket(), !c.banned);
        EXPECT_TRUE(Twitch::Ticket().startsWith(QStringLiteral("ticket-")));
    }
    EXPECT_EQ(Twitch::Name(), QStringLiteral("StandIn_User"));
    const StandInRequest last = To(QStringLiteral("/api/")).last();
    EXPECT_EQ(last.Param(QStringLiteral("v")), QStringLiteral("1.0.2 build 339"));
    EXPECT_TRUE(last.Header("Authorization").startsWith("Bearer access-"));
}

TEST_F(TwitchSignIn, AFailedCheckSaysWhyAndOnlyA401ForgetsTheAccount)
{
    QString message;
    EXPECT_FALSE(Twitch::CheckWithServer(Api(), QStringLiteral("cid"), message));
    EXPECT_EQ(message, QStringLiteral("Sign in with Twitch first."));
    // Without an account the check ends before anything is sent.
    EXPECT_TRUE(To(QStringLiteral("/api/")).isEmpty());

    SignIn();
    const struct {
        int status;
        const char* body;
        const char* message;
    } cases[] = {
        {503, R"({"error":"Down for repairs.\nBack soon."})", "Down for repairs. Back soon."},
        {200, R"({"login":""})",
            "Pelloquin Online could not check your Twitch account right now (200). Try again in a minute."},
        {200, "not json",
            "Pelloquin Online could not check your Twitch account right now (200). Try again in a minute."},
    };
    for (const auto& c : cases) {
        StandInRule rule;
        rule.status = c.status;
        rule.body = QByteArray(c.body);
        rule.times = 1;
        ASSERT_TRUE(standIn.SetRule(QStringLiteral("/api/"), rule));
        EXPECT_FALSE(Twitch::CheckWithServer(Api(), QStringLiteral("cid"), message));
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        EXPECT_TRUE(Twitch::IsSignedIn());
    }
    // A service nobody answers on is said as such.
    EXPECT_FALSE(
        Twitch::CheckWithServer(QStringLiteral("http://127.0.0.1:9/api/"), QStringLiteral("cid"), message));
    EXPECT_EQ(message,
        QStringLiteral("Pelloquin Online could not check your Twitch account right now (no answer from the "
                       "server). Try again in a minute."));
    EXPECT_TRUE(Twitch::IsSignedIn());

    StandInRule expired;
    // Of the failures tried here, this status alone says that the token itself is no longer
    // accepted, so it removes the account and its file.
    expired.status = 401;
    expired.times = 1;
    ASSERT_TRUE(standIn.SetRule(QStringLiteral("/api/"), expired));
    EXPECT_FALSE(Twitch::CheckWithServer(Api(), QStringLiteral("cid"), message));
    EXPECT_EQ(message, QStringLiteral("Your Twitch sign-in has expired. Sign in with Twitch again."));
    EXPECT_FALSE(Twitch::IsSignedIn());
    EXPECT_FALSE(QFile::exists(Twitch::FileFor()));
}

TEST_F(TwitchSignIn, SignOutRevokesTheTokenAndForgetsTheAccount)
{
    SignIn();
    // The token is read first because signing out clears it, and the revoke request is compared
    // with it below.
    const QString token = Twitch::State().accessToken;
    Twitch::SignOut(QStringLiteral("cid"));
    EXPECT_FALSE(Twitch::IsSignedIn());
    EXPECT_FALSE(QFile::exists(Twitch::FileFor()));
    const auto revokes = To(QStringLiteral("/oauth2/revoke"));
    ASSERT_EQ(revokes.size(), 1);
    EXPECT_EQ(revokes[0].Param(QStringLiteral("token")), token);

    auto& a = Twitch::Mutable();
    // A refresh token alone is set, so there is an account to forget but no access token to
    // revoke. The count stays at the one request from before.
    a.refreshToken = QStringLiteral("r");
    Twitch::SignOut(QStringLiteral("cid"));
    EXPECT_EQ(To(QStringLiteral("/oauth2/revoke")).size(), 1) << "no access token, no revoke";
}

TEST_F(TwitchSignIn, NoSecretGoesToAPlainAddressElsewhere)
{
    Prefs::Write(QString::fromLatin1(Twitch::AuthBaseKey), QStringLiteral("http://twitch.invalid"));
    auto& a = Twitch::Mutable();
    a.loaded = true;
    a.refreshToken = QStringLiteral("r");
    // There is no access token, so Token would have to send the refresh token. It gives up before
    // sending and returns an empty string, and the account stays.
    EXPECT_EQ(Twitch::Token(QStringLiteral("cid")), QString());
    EXPECT_TRUE(Twitch::IsSignedIn()) << "nothing was sent, so nothing was refused";
}

} // namespace
