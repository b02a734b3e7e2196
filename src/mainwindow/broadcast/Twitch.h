#pragma once

// The user's Twitch account: the tokens kept in `twitch.ini`, a pending device-code sign-in, and what
// the maker's service answered at the last account check (the ticket and the ban). Module state, no
// widgets; user-interface thread only.
//
// Requests block (Net::Request) and never run inside one another: an operation called while another
// request of the module waits returns its failure without sending. Secrets (tokens, the device code
// and the ticket) go only into headers and form bodies, and only to https addresses or to the
// loopback host; they never appear in an address, a log or the settings file. `twitch.ini` is
// replaced whole by a new file that only its owner may read.

#include <QString>

#include <functional>

namespace Twitch {

// Settings of Twitch's OAuth address and channel pages; each may be given for one run by its
// environment variable (the launch script points the OAuth address at the stand-in).
inline constexpr const char* AuthBaseKey = "twitch_auth_base";
inline constexpr const char* WebBaseKey = "twitch_web_base";
inline constexpr const char* AuthBaseVariable = "PELLOQUIN_TWITCH_AUTH_BASE";
inline constexpr const char* WebBaseVariable = "PELLOQUIN_TWITCH_WEB_BASE";
// The client id for one run when neither the catalogue nor the settings give one.
inline constexpr const char* ClientIdVariable = "PELLOQUIN_TWITCH_CLIENT_ID";
inline constexpr const char* DefaultAuthBase = "https://id.twitch.tv";
inline constexpr const char* DefaultWebBase = "https://www.twitch.tv";

// The bases without a trailing "/".
QString AuthBase();
QString WebBase();
// An https address, or one on the loopback host: the only places a secret is sent.
bool MaySendSecret(const QString& url);
// The activation address may open in the browser: https, or the scheme and host of the OAuth base.
bool MayOpen(const QString& url);

// The account as held now (loaded from `twitch.ini` on first use by the operations that say so).
struct Account {
    QString login;
    QString displayName;
    QString userId;
    QString accessToken;
    QString refreshToken;
    double expiresAt = 0;
    QString deviceCode;
    double deviceExpires = 0;
    QString usedScopes;
    QString ticket;
    double ticketExpires = 0;
    bool banned = false;
    QString bannedUntil;
    bool checked = false;
    bool loaded = false;
    QString unread; // why `twitch.ini` could not be read, when it stands there and could not
};
const Account& State();

double NowSeconds();
QString FileFor();
void Load();
void Save();
void ForgetLocal();

bool IsSignedIn();
// Why `twitch.ini` could not be read, naming it, with what follows for the person; empty when it was
// read or stands not there.
QString Unread();
bool IsSigningIn();
bool HasValidTicket();
QString Name();
QString Login();
QString Ticket();
bool Banned();
bool Checked();
// The social service refused the ticket: a new account check is needed.
void Uncheck();

// "Pelloquin-Ticket " and the ticket, under the two rules of its senders: a valid ticket, or a
// signed-in account holding one. Empty when the rule does not hold.
QByteArray ValidTicketHeader();
QByteArray HeldTicketHeader();

// Device-code sign-in. StartSignIn gives empty text when started, else the message to show; a reply
// without the address to confirm the code at starts nothing.
struct Started {
    QString verificationUri;
    QString userCode;
    int interval = 5;
};
QString StartSignIn(const QString& clientId, const QString& scopes, Started& started);
// 0 pending, 1 signed in, -1 ended with the message (Twitch's reason, else the reply's status).
int PollSignIn(const QString& clientId, const QString& scopes, QString& message);
void CancelSignIn();
// Seconds added to the interval by "slow_down" answers since the sign-in started.
int SlowDownSeconds();
QString Token(const QString& clientId);
void FetchIdentity();
void SignOut(const QString& clientId);

// The account check with the maker's service: true when accepted, else false with the message.
bool CheckWithServer(const QString& apiBase, const QString& clientId, QString& message);
// The version text sent with the check.
QString VersionText();

// Test seams: the clock, and the module back at its start state.
void SetClockForTest(std::function<double()> clock);
void ResetForTest();

} // namespace Twitch
