// The device-code sign-in at Twitch's OAuth service, keeping the access token fresh, the account's
// identity and the sign-out.

#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/broadcast/TwitchJson.h"
#include "mainwindow/broadcast/TwitchState.h"

#include "core/Net.h"

#include <algorithm>
#include <cmath>

namespace Twitch {

namespace {

constexpr int kSlowDownStep = 5;
// Collected by PollSignIn and set back to 0 once a new sign-in has started.
int slowDown = 0;

QString OAuth(const char* path)
{
    return AuthBase() + QLatin1String(path);
}

QString DeviceRequest(const QString& clientId, const QString& scopes, int& status)
{
    return Send(
        "POST", OAuth("/oauth2/device"), "client_id=" + Enc(clientId) + "&scopes=" + Enc(scopes), {}, status);
}

// Seconds read from a reply, cut to a whole number and kept within a day.
int WholeSeconds(double value)
{
    // std::clamp would let NaN through, and casting that to int is undefined.
    if (!std::isfinite(value))
        return 0;
    // For example 1800.9 gives 1800, -5 gives 0 and 100000 gives 86400.
    return static_cast<int>(std::clamp(value, 0.0, 86'400.0));
}

} // namespace

void ResetSignInForTest()
{
    slowDown = 0;
}

int SlowDownSeconds()
{
    return slowDown;
}

QString StartSignIn(const QString& clientId, const QString& scopes, Started& started)
{
    int status = 0;
    QString used = scopes;
    QString reply = DeviceRequest(clientId, used, status);
    // A 400 to a request without scopes is answered by one more try with a single scope. The
    // scopes really sent are kept in usedScopes, so that PollSignIn sends the same ones.
    if (status == 400 && scopes.isEmpty()) {
        used = QStringLiteral("chat:read");
        reply = DeviceRequest(clientId, used, status);
    }
    Account& a = Mutable();
    a.usedScopes = used;
    const auto json = ParseJ(reply);
    const QString device = JStr(json, "device_code");
    if (status == 0)
        return QStringLiteral("Could not reach Twitch. Check your internet connection.");
    if (status != 200 || device.isEmpty())
        return QStringLiteral("Twitch did not start the sign-in (%1 %2).")
            .arg(status)
            .arg(OneLine(JStr(json, "message")));
    // The code is confirmed only at that address: without it nobody can finish the sign-in.
    const QString address = JStr(json, "verification_uri").trimmed();
    if (address.isEmpty())
        return QStringLiteral(
            "Twitch's reply has no address to confirm the code at, so the sign-in cannot go on.");
    // Stored only once the reply has both a device code and an address, because IsSigningIn takes
    // a non-empty deviceCode for a pending sign-in.
    a.deviceCode = device;
    a.deviceExpires = NowSeconds() + WholeSeconds(JNum(json, "expires_in", 1800));
    started.verificationUri = address;
    started.userCode = JStr(json, "user_code");
    // Polls stay at least 2 seconds apart even if the reply says 0; a missing interval gives 5.
    started.interval = std::max(2, WholeSeconds(JNum(json, "interval", 5)));
    slowDown = 0;
    return {};
}

// One request at most per call, to be repeated while it gives 0. Success, timeout and refusal all
// clear deviceCode, so a call after the end gives -1 with "No sign-in in progress."
int PollSignIn(const QString& clientId, const QString& scopes, QString& message)
{
    Account& a = Mutable();
    if (a.deviceCode.isEmpty()) {
        message = QStringLiteral("No sign-in in progress.");
        return -1;
    }
    if (NowSeconds() > a.deviceExpires) {
        a.deviceCode.clear();
        message = QStringLiteral("The Twitch sign-in timed out. Press Sign in with Twitch to try again.");
        return -1;
    }
    const QString used = a.usedScopes.isEmpty() ? scopes : a.usedScopes;
    int status = 0;
    const QString reply = Send("POST", OAuth("/oauth2/token"),
        "client_id=" + Enc(clientId) + "&scopes=" + Enc(used) + "&device_code=" + Enc(a.deviceCode)
            + "&grant_type=" + Enc(QStringLiteral("urn:ietf:params:oauth:grant-type:device_code")),
        {}, status);
    const auto json = ParseJ(reply);
    if (status == 200 && !JStr(json, "access_token").isEmpty()) {
        // Cleared before the tokens are looked at: the code has been exchanged by now, even if
        // TakeTokens refuses what came back.
        a.deviceCode.clear();
        if (!TakeTokens(json)) {
            message = QStringLiteral("Twitch sign-in was not completed (Twitch sent an unusable token).");
            return -1;
        }
        // Needs the access token that TakeTokens has just stored. If it fails, the sign-in still
        // counts and the login stays as it was.
        FetchIdentity();
        return 1;
    }
    const QString said = OneLine(JStr(json, "message"));
    // The sign-in stays pending; after two such answers SlowDownSeconds gives 10.
    if (said.compare(QLatin1String("slow_down"), Qt::CaseInsensitive) == 0) {
        slowDown += kSlowDownStep;
        return 0;
    }
    // No answer at all counts as pending too, so a short loss of the network does not end the
    // sign-in before its own expiry.
    if (status == 0 || said.compare(QLatin1String("authorization_pending"), Qt::CaseInsensitive) == 0)
        return 0;
    a.deviceCode.clear();
    // Without Twitch's reason, the status at least says what came back.
    const QString reason = said.isEmpty() ? Net::AnswerNote(status) : QStringLiteral("(%1)").arg(said);
    message = QStringLiteral("Twitch sign-in was not completed ") + reason + QLatin1Char('.');
    return -1;
}

void CancelSignIn()
{
    Mutable().deviceCode.clear();
}

bool TakeTokens(const std::optional<nlohmann::ordered_json>& reply)
{
    const QString access = JStr(reply, "access_token");
    const QString refresh = JStr(reply, "refresh_token");
    // Secret gives acceptable text back unchanged and otherwise nothing, so a difference means
    // refusal. A missing refresh token is empty on both sides and passes.
    if (access.isEmpty() || Secret(access) != access || Secret(refresh) != refresh)
        return false;
    Account& a = Mutable();
    a.accessToken = access;
    // A reply may leave out the refresh token; the one already held then stays in use.
    if (!refresh.isEmpty())
        a.refreshToken = refresh;
    a.expiresAt = NowSeconds() + WholeSeconds(JNum(reply, "expires_in", 3600));
    a.checked = false;
    a.ticket.clear();
    Save();
    return true;
}

// Gives the held access token while it is fresh, else one renewed through the refresh token, else
// empty text. A renewal blocks and, through TakeTokens, also drops the ticket.
QString Token(const QString& clientId)
{
    Load();
    Account& a = Mutable();
    // With 120 seconds or less left the token is renewed now, so that it does not run out during
    // the work it is fetched for.
    if (!a.accessToken.isEmpty() && NowSeconds() + 120 < a.expiresAt)
        return a.accessToken;
    if (a.refreshToken.isEmpty())
        return {};
    int status = 0;
    const QString reply = Send("POST", OAuth("/oauth2/token"),
        "client_id=" + Enc(clientId) + "&grant_type=refresh_token&refresh_token=" + Enc(a.refreshToken), {},
        status);
    const auto json = ParseJ(reply);
    if (status == 200 && !JStr(json, "access_token").isEmpty())
        return TakeTokens(json) ? a.accessToken : QString();
    // These two answers mean that the refresh token is refused, so the account is forgotten.
    // Status 0 or 500 keeps it for a later try.
    if (status == 400 || status == 401)
        ForgetLocal();
    return {};
}

void FetchIdentity()
{
    Account& a = Mutable();
    int status = 0;
    const QString reply
        = Send("GET", OAuth("/oauth2/validate"), {}, "OAuth " + a.accessToken.toUtf8(), status);
    // Any other status leaves the former identity in place and writes nothing.
    if (status != 200)
        return;
    const auto json = ParseJ(reply);
    a.login = OneLine(JStr(json, "login"));
    a.userId = OneLine(JStr(json, "user_id"));
    Save();
}

void SignOut(const QString& clientId)
{
    Load();
    const Account& a = State();
    if (!a.accessToken.isEmpty()) {
        int status = 0;
        // The answer is not looked at: the account is forgotten here even when Twitch cannot be
        // reached.
        Send("POST", OAuth("/oauth2/revoke"), "client_id=" + Enc(clientId) + "&token=" + Enc(a.accessToken),
            {}, status);
    }
    ForgetLocal();
}

} // namespace Twitch
