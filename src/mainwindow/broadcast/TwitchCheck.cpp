// The account check with the maker's service: the Twitch access token in, the account as the service
// knows it, its ban and a ticket out.

#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/broadcast/TwitchJson.h"
#include "mainwindow/broadcast/TwitchState.h"

#include "core/Build.h"
#include "core/Net.h"
#include "mainwindow/shell/WindowShell.h"

namespace Twitch {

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
    QString error;
    if (TakeCheck(status, reply, error))
        return true;
    message = !error.isEmpty() ? error
                               : WindowShell::ServiceName()
            + QStringLiteral(" could not check your Twitch account right now %1. Try again in a minute.")
                  .arg(Net::AnswerNote(status));
    return false;
}

} // namespace Twitch
