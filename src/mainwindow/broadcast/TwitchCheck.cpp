// The account check with the maker's service: the Twitch access token in, the account as the service
// knows it, its ban and a ticket out.

#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/broadcast/TwitchJson.h"
#include "mainwindow/broadcast/TwitchState.h"

#include "core/Build.h"
#include "mainwindow/shell/WindowShell.h"

namespace Twitch {

namespace {

bool ReadsBanned(const QString& text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

} // namespace

QString VersionText()
{
    return QStringLiteral("1.0.2 build %1").arg(Build::Number);
}

bool CheckWithServer(const QString& apiBase, const QString& clientId, QString& message)
{
    const QString token = Token(clientId);
    if (token.isEmpty()) {
        message = QStringLiteral("Sign in with Twitch first.");
        return false;
    }
    int status = 0;
    const QString reply
        = Send("GET", apiBase + QStringLiteral("?action=twitch&v=") + QString::fromLatin1(Enc(VersionText())),
            {}, "Bearer " + token.toUtf8(), status);
    if (status == 401) {
        ForgetLocal();
        message = QStringLiteral("Your Twitch sign-in has expired. Sign in with Twitch again.");
        return false;
    }
    const auto json = ParseJ(reply);
    const QString login = OneLine(JStr(json, "login"));
    if (status != 200 || login.isEmpty()) {
        const QString error = OneLine(JStr(json, "error"));
        message = !error.isEmpty() ? error
                                   : WindowShell::ServiceName()
                + QStringLiteral(
                    " could not check your Twitch account right now (%1). Try again in a minute.")
                      .arg(status);
        return false;
    }
    Account& a = Mutable();
    a.login = login;
    const QString display = OneLine(JStr(json, "display_name"));
    if (!display.isEmpty())
        a.displayName = display;
    a.userId = OneLine(JStr(json, "user_id"));
    a.banned = ReadsBanned(JStr(json, "banned"));
    a.bannedUntil = OneLine(JStr(json, "banned_until"));
    a.ticket = JStr(json, "ticket");
    a.ticketExpires = JNum(json, "ticket_expires", 0);
    a.checked = true;
    Save();
    return true;
}

} // namespace Twitch
