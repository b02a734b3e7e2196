// The Twitch account store: `twitch.ini` read and written, its owner-only mode, the name shown, the
// ticket's validity and its header rules, and the reply readers.

#include "core/Prefs.h"
#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/broadcast/TwitchJson.h"
#include "mainwindow/broadcast/TwitchState.h"
#include "support/ProgramFolder.h"
#include "support/SpecialFiles.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The time, in seconds, that the store's clock gives in these tests. It stands still, so an expiry
// can be set exactly: a ticket expiring at kNow + 601 has 601 seconds left, however slowly the
// test runs.
constexpr double kNow = 1'700'000'000.0;

// The account and the clock belong to the Twitch functions, not to the fixture, so they outlast a
// test. Each test therefore starts and ends with both reset; otherwise an account left by one test
// would count as loaded in the next.
class TwitchStore : public ::testing::Test {
protected:
    // The member `folder` is constructed before this body runs, so the program folder already
    // stands when the store is reset.
    TwitchStore()
    {
        Twitch::ResetForTest();
        Twitch::SetClockForTest([] { return kNow; });
    }
    ~TwitchStore() override
    {
        Twitch::ResetForTest();
        // An empty function takes the fixed clock away again, so that later tests in the same
        // process do not run at kNow.
        Twitch::SetClockForTest({});
    }

    // Replaces the whole file, since opening it with WriteOnly alone truncates it; the QFile
    // closes at the end, so the text is written out before the caller loads it. A failed ASSERT
    // here leaves only this helper, not the calling test.
    void WriteIni(const QByteArray& text) const
    {
        QFile file(Twitch::FileFor());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    ProgramFolder folder;
};

// One file text and the account expected from it. An empty string means the field stays empty, and
// 0 means no expiry.
struct IniCase {
    const char* text;
    const char* login;
    const char* access;
    double expires;
};

TEST_F(TwitchStore, ReadsItsLinesByTheirKeys)
{
    // Only the first `=` of a line divides it, so the token `a=b=c` stays whole. Keys match in any
    // capitals, but `login ` with a space is another key, so Bob stays. Lines with no key or no
    // `=` are passed over, the later of two equal keys wins, `soon` is no number and gives 0, and
    // a carriage return is not part of the value.
    const IniCase cases[] = {
        {"login=ann\naccess_token=a=b=c\nexpires_at=123\n", "ann", "a=b=c", 123},
        {"LOGIN=Bob\n=ignored\nno equals here\nlogin =x\n", "Bob", "", 0},
        {"login=one\nlogin=two\nexpires_at=soon\n", "two", "", 0},
        {"login=crlf\r\naccess_token=t\r\n", "crlf", "t", 0},
    };
    for (const IniCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The store reads the file once per run, so each case has to begin as a new run; without
        // the reset the first case's account would answer for the rest.
        Twitch::ResetForTest();
        WriteIni(c.text);
        Twitch::Load();
        EXPECT_EQ(Twitch::State().login, QString::fromUtf8(c.login));
        EXPECT_EQ(Twitch::State().accessToken, QString::fromUtf8(c.access));
        EXPECT_EQ(Twitch::State().expiresAt, c.expires);
    }
}

// A huge twitch.ini is not read: no account, and no memory taken for it.
TEST_F(TwitchStore, AHugeFileIsNotRead)
{
    ASSERT_TRUE(MakeHugeFile(Twitch::FileFor(), kHugeFile));
    // Counted after the file is made, so that only what the store reads afterwards is measured. No
    // Load is called: IsSignedIn reads the file itself when nothing is loaded yet.
    const qint64 readBefore = BytesReadSoFar();
    EXPECT_FALSE(Twitch::IsSignedIn());
    EXPECT_EQ(Twitch::Name(), QString());
    // The limit is 1 MiB (1,048,576 bytes) rather than zero, because other small reads of the
    // process may fall between the two counts.
    EXPECT_LT(BytesReadSoFar() - readBefore, qint64(1) << 20);
}

// A `twitch.ini` that stands there but cannot be read is named, as other unreadable files are; a missing
// one and a read one say nothing.
TEST_F(TwitchStore, AFileThatCannotBeReadIsNamed)
{
    // `make` puts something at the file's path and returns whether it managed to; an empty `said`
    // means no message is expected. The FIFO has no writer, and a plain blocking open for reading
    // would wait on it for ever, so the store has to notice its kind first.
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
        const char* said;
        bool signedIn;
    } const cases[] = {
        {"missing", [](const QString&) { return true; }, "", false},
        {"read",
            [this](const QString&) {
                WriteIni("access_token=t\n");
                return true;
            },
            "", true},
        {"huge", [](const QString& file) { return MakeHugeFile(file, kHugeFile); },
            "twitch.ini was not read: it is larger than 1 MB, so Twitch shows you signed out.", false},
        {"a FIFO", &MakeFifo, "twitch.ini is not a regular file, so Twitch shows you signed out.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Twitch::ResetForTest();
        // Clears away what the case before left, since the missing case needs an empty place and a
        // FIFO cannot be made where a file stands. The result is not checked: there may be nothing
        // to remove.
        QFile::remove(Twitch::FileFor());
        ASSERT_TRUE(c.make(Twitch::FileFor()));
        // Asked straight after the reset, before any other account function, so Unread has to
        // bring about the reading of the file itself.
        EXPECT_EQ(Twitch::Unread(), QString::fromUtf8(c.said));
        EXPECT_EQ(Twitch::IsSignedIn(), c.signedIn);
    }
}

TEST_F(TwitchStore, WritesSixLinesOwnerOnlyAndReadsThemBack)
{
    WriteIni("login=old\n");
    // Lets others read the file, so that the check after Load has a permission to see removed.
    QFile::setPermissions(Twitch::FileFor(), QFile::permissions(Twitch::FileFor()) | QFile::ReadOther);
    Twitch::Load();
    // Reading alone narrows the mode: nothing has been saved yet at this point.
    EXPECT_FALSE(QFile::permissions(Twitch::FileFor()) & (QFile::ReadOther | QFile::ReadGroup));

    auto& a = Twitch::Mutable();
    a.login = QStringLiteral("ann");
    a.displayName = QStringLiteral("Ann");
    a.userId = QStringLiteral("7");
    a.accessToken = QStringLiteral("acc");
    a.refreshToken = QStringLiteral("ref");
    // The file holds whole seconds: 1234.6 is rounded to 1235 and not cut to 1234, and 1235 is
    // what comes back below.
    a.expiresAt = 1234.6;
    Twitch::Save();
    QFile file(Twitch::FileFor());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
        QByteArray("login=ann\ndisplay_name=Ann\nuser_id=7\naccess_token=acc\nrefresh_token=ref\nexpires_at="
                   "1235\n"));
    // Qt reports the owner's rights both as Owner and as User bits, so both pairs are masked out.
    // Whatever is left would be a right of the group or of others, or a right to execute.
    EXPECT_EQ(QFile::permissions(Twitch::FileFor())
            & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
        QFile::Permissions());
    EXPECT_FALSE(QFile::exists(Twitch::FileFor() + QStringLiteral(".new")));

    // Drops the account from memory, so the values below can only come from the file. Name gives
    // `Ann` because it differs from the login `ann` in capitals alone.
    Twitch::ResetForTest();
    EXPECT_EQ(Twitch::Name(), QStringLiteral("Ann"));
    EXPECT_EQ(Twitch::State().refreshToken, QStringLiteral("ref"));
    EXPECT_EQ(Twitch::State().expiresAt, 1235);
}

// A `twitch.ini` that is a link is read through it, but the file at its end keeps its mode.
TEST_F(TwitchStore, AFileReachedThroughALinkKeepsItsMode)
{
    folder.Write("shared.ini", "login=ann\n");
    // Holds both the Owner and the User bits, because QFile::permissions reports both and the
    // comparison at the end is for equality.
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
        | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(folder.File("shared.ini"), open));
    ASSERT_TRUE(QFile::link(folder.File("shared.ini"), Twitch::FileFor()));
    Twitch::Load();
    EXPECT_EQ(Twitch::State().login, QStringLiteral("ann"));
    // A plain file would have lost the group's and the others' right to read by now; the target of
    // a link must keep them.
    EXPECT_EQ(QFile::permissions(folder.File("shared.ini")), open);
}

TEST_F(TwitchStore, ForgettingDeletesTheFileAndKeepsAPendingSignIn)
{
    WriteIni("login=ann\nrefresh_token=r\n");
    EXPECT_TRUE(Twitch::IsSignedIn());
    // A device code marks a sign-in that is still waiting. ForgetLocal clears the account but has
    // to leave this, or a sign-in under way would end with it.
    Twitch::Mutable().deviceCode = QStringLiteral("dev");
    Twitch::ForgetLocal();
    EXPECT_FALSE(QFile::exists(Twitch::FileFor()));
    EXPECT_FALSE(Twitch::IsSignedIn());
    EXPECT_TRUE(Twitch::IsSigningIn());
    // A complete new file appears, but there is no reset: the store already counts as loaded, so
    // the file must not bring an account back.
    WriteIni("login=back\naccess_token=a\n");
    EXPECT_FALSE(Twitch::IsSignedIn()) << "the file is read once per run";
    EXPECT_EQ(Twitch::Name(), QString());
}

TEST_F(TwitchStore, TheNameShownIsTheDisplayNameOnlyWhenItIsTheLoginInOtherCapitals)
{
    // `ANN` is the login `ann` in other capitals and is shown as it is. `Someone` is a different
    // name, so the login is shown instead, as it is for an empty display name.
    const struct {
        const char* login;
        const char* display;
        const char* shown;
    } cases[] = {{"ann", "ANN", "ANN"}, {"ann", "Someone", "ann"}, {"ann", "", "ann"}, {"", "", ""}};
    for (const auto& c : cases) {
        auto& a = Twitch::Mutable();
        // Marks the account as loaded, so that Name does not read the file and works on the values
        // set here.
        a.loaded = true;
        a.login = QString::fromUtf8(c.login);
        a.displayName = QString::fromUtf8(c.display);
        EXPECT_EQ(Twitch::Name(), QString::fromUtf8(c.shown)) << c.display;
    }
}

TEST_F(TwitchStore, TicketValidityAndTheTwoHeaderRules)
{
    // A valid ticket needs a completed check, no ban, a text and more than 600 seconds left: 601
    // passes, 600 does not. The held header asks for none of the first two, nor for the 600
    // seconds, but it needs the account to be signed in. The last row shows the opposite case, a
    // ticket that is valid but not held.
    const struct {
        bool checked;
        bool banned;
        const char* ticket;
        double left;
        bool signedIn;
        bool valid;
        bool held;
    } cases[] = {
        {true, false, "t", 601, true, true, true},
        {true, false, "t", 600, true, false, true},
        {false, false, "t", 5000, true, false, true},
        {true, true, "t", 5000, true, false, true},
        {true, false, "", 5000, true, false, false},
        {true, false, "t", 5000, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.checked << c.banned << c.signedIn);
        auto& a = Twitch::Mutable();
        a.loaded = true;
        a.checked = c.checked;
        a.banned = c.banned;
        a.ticket = QString::fromUtf8(c.ticket);
        a.ticketExpires = kNow + c.left;
        // The refresh token alone decides here whether the account counts as signed in, as the
        // access token stays empty throughout.
        a.refreshToken = c.signedIn ? QStringLiteral("r") : QString();
        EXPECT_EQ(Twitch::HasValidTicket(), c.valid);
        EXPECT_EQ(Twitch::ValidTicketHeader(), c.valid ? QByteArray("Pelloquin-Ticket t") : QByteArray());
        EXPECT_EQ(Twitch::HeldTicketHeader(), c.held ? QByteArray("Pelloquin-Ticket t") : QByteArray());
    }
}

TEST_F(TwitchStore, ReplyReaders)
{
    EXPECT_FALSE(Twitch::ParseJ(QString()));
    EXPECT_FALSE(Twitch::ParseJ(QStringLiteral("   ")));
    EXPECT_FALSE(Twitch::ParseJ(QStringLiteral("<html>")));
    const auto json
        = Twitch::ParseJ(QStringLiteral(R"( {"t":true,"f":false,"n":7,"x":1.5,"s":"12","z":null} )"));
    ASSERT_TRUE(json);
    // Booleans are read as text with a capital, `True` and `False`, unlike their spelling in JSON.
    EXPECT_EQ(Twitch::JStr(json, "t"), QStringLiteral("True"));
    EXPECT_EQ(Twitch::JStr(json, "f"), QStringLiteral("False"));
    EXPECT_EQ(Twitch::JStr(json, "n"), QStringLiteral("7"));
    EXPECT_EQ(Twitch::JStr(json, "x"), QStringLiteral("1.5"));
    EXPECT_EQ(Twitch::JStr(json, "z"), QString());
    // A number written as a string still counts, so `"12"` gives 12 and not the fallback 3; null
    // and a missing key give the fallback.
    EXPECT_EQ(Twitch::JNum(json, "s", 3), 12);
    EXPECT_EQ(Twitch::JNum(json, "z", 3), 3);
    EXPECT_EQ(Twitch::JNum(json, "missing", 3), 3);
    // A reply that failed to parse can be passed on as it is: the reader then returns the
    // fallback.
    EXPECT_EQ(Twitch::JNum(std::nullopt, "n", 9), 9);
}

// Text from a reply or from an edited file never adds a line to `twitch.ini` or to a header: a token
// reply holding a token that could end or hide a line is refused whole, a ticket that could is none,
// a name is one plain line, an expiry out of any plausible range is 0.
TEST_F(TwitchStore, RepliesAndTheFileCannotAddLines)
{
    // The way by which a text enters the store: the file and Load, a token reply and TakeTokens,
    // or an account check and TakeCheck.
    enum Source { Ini, Tokens, Check };
    const struct {
        Source source;
        const char* text;
        const char* login;
        const char* access;
        const char* refresh;
        const char* ticket;
        double expires;
    } cases[] = {
        {Tokens, R"({"access_token":"a\nlogin=evil","refresh_token":"r"})", "", "", "", "", 0},
        {Tokens, R"({"access_token":"a","refresh_token":"r\u2028x"})", "", "", "", "", 0},
        {Tokens, R"({"access_token":"a","refresh_token":"r"})", "", "a", "r", "", kNow + 3600},
        {Check, R"({"login":"ann\nrefresh_token=stolen","ticket":"t\r\nX-Evil: 1"})",
            "ann refresh_token=stolen", "", "", "", 0},
        {Check, R"({"login":"ann","ticket":"t/k=1"})", "ann", "", "", "t/k=1", 0},
        {Ini,
            "login=a\x03"
            "b\naccess_token=t\x01\nrefresh_token=r\nexpires_at=1e300\n",
            "a b", "", "r", "", 0},
        {Ini, "expires_at=-5\n", "", "", "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Twitch::ResetForTest();
        QFile::remove(Twitch::FileFor());
        QString error;
        if (c.source == Ini) {
            WriteIni(c.text);
            Twitch::Load();
        } else if (c.source == Tokens) {
            Twitch::TakeTokens(Twitch::ParseJ(QString::fromUtf8(c.text)));
        } else {
            // The check must succeed even where its ticket is unusable: the ticket is dropped, but
            // the login of the same reply is kept.
            ASSERT_TRUE(Twitch::TakeCheck(200, QString::fromUtf8(c.text), error));
        }
        // Compared before the reset, because the ticket is not among the lines that Save writes
        // and would be gone after it.
        EXPECT_EQ(Twitch::State().ticket, QString::fromUtf8(c.ticket));
        // The round trip is the real test: had the line break in `ann\nrefresh_token=stolen` been
        // written, Load would now find a refresh token on a line of its own. It comes back as a
        // space within the login, and the token stays empty.
        Twitch::Save();
        Twitch::ResetForTest();
        Twitch::Load();
        EXPECT_EQ(Twitch::State().login, QString::fromUtf8(c.login));
        EXPECT_EQ(Twitch::State().accessToken, QString::fromUtf8(c.access));
        EXPECT_EQ(Twitch::State().refreshToken, QString::fromUtf8(c.refresh));
        EXPECT_EQ(Twitch::State().expiresAt, c.expires);
    }
}

// A token goes into a header and a line of the file: one of the longest length is kept, one longer is
// refused from a reply (nothing written) and read as none from the file.
TEST_F(TwitchStore, ATokenLongerThanTheLimitIsNeitherTakenNorRead)
{
    const QString longest(Twitch::kLongestSecret, QLatin1Char('t'));
    const QString longer = longest + QLatin1Char('t');
    const auto reply = [](const QString& access, const QString& refresh) {
        return Twitch::ParseJ(
            QStringLiteral(R"({"access_token":"%1","refresh_token":"%2"})").arg(access, refresh));
    };
    EXPECT_FALSE(Twitch::TakeTokens(reply(longer, QStringLiteral("r"))));
    EXPECT_FALSE(Twitch::TakeTokens(reply(QStringLiteral("a"), longer)));
    // A refusal is for the pair: the usable `r` and `a` of the two replies are not kept either.
    EXPECT_TRUE(Twitch::State().accessToken.isEmpty() && Twitch::State().refreshToken.isEmpty());
    EXPECT_FALSE(QFile::exists(Twitch::FileFor()));
    ASSERT_TRUE(Twitch::TakeTokens(reply(longest, longest)));
    EXPECT_EQ(Twitch::State().accessToken, longest);
    EXPECT_EQ(Twitch::State().refreshToken, longest);

    Twitch::ResetForTest();
    // Only the overlong token is dropped; the lines before and after it are still read.
    WriteIni("login=ann\naccess_token=" + longer.toLatin1() + "\nrefresh_token=" + longest.toLatin1() + "\n");
    Twitch::Load();
    EXPECT_EQ(Twitch::State().login, QStringLiteral("ann"));
    EXPECT_TRUE(Twitch::State().accessToken.isEmpty());
    EXPECT_EQ(Twitch::State().refreshToken, longest);
}

TEST_F(TwitchStore, SecretsGoOnlyToHttpsOrTheLoopbackHost)
{
    const struct {
        const char* url;
        bool secret;
    } cases[] = {{"https://id.twitch.tv/oauth2/token", true}, {"http://127.0.0.1:9/x", true},
        {"http://localhost:9/x", true}, {"http://[::1]:9/x", true},
        {"http://id.twitch.tv/oauth2/token", false}, {"ftp://127.0.0.1/x", false}, {"not an address", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Twitch::MaySendSecret(QString::fromUtf8(c.url)), c.secret) << c.url;
}

// The activation address opens in the browser only where it shows what it opens: https on its usual
// port, or the OAuth base's own scheme, host and port; never with a user part before the host.
TEST_F(TwitchStore, TheActivationAddressOpensOnlyWhereItSeemsToGo)
{
    Prefs::Write(QString::fromLatin1(Twitch::AuthBaseKey), QStringLiteral("http://127.0.0.1:8123"));
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://www.twitch.tv/activate", true},
        {"https://www.twitch.tv:443/activate?device-code=1", true},
        {"http://127.0.0.1:8123/activate?device-code=1", true},
        {"https://id.twitch.tv@127.0.0.2/activate", false},
        {"https://id.twitch.tv:pw@www.twitch.tv/activate", false},
        {"http://me@127.0.0.1:8123/activate", false},
        {"https://www.twitch.tv:8443/activate", false},
        {"http://127.0.0.1:8124/activate", false},
        {"http://127.0.0.1/activate", false},
        {"http://evil.example/activate", false},
        {"file:///etc/passwd", false},
        {"https:///activate", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Twitch::MayOpen(QString::fromUtf8(c.url)), c.opens) << c.url;
}

} // namespace
