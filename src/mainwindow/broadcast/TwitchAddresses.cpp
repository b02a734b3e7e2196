// Where the Twitch module sends its requests, and where a secret may go.

#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/broadcast/TwitchState.h"

#include "core/Net.h"
#include "core/Prefs.h"

#include <QHostAddress>
#include <QUrl>

namespace Twitch {

namespace {

// The setting wins over the environment variable, and the built-in address comes last; text that
// is blank after trimming counts as not given.
QString Base(const char* key, const char* variable, const char* fallback)
{
    QString base = Prefs::Read(QString::fromLatin1(key), QString()).trimmed();
    if (base.isEmpty())
        base = qEnvironmentVariable(variable).trimmed();
    if (base.isEmpty())
        base = QString::fromLatin1(fallback);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

// True while Send waits inside Net::Request, so that a call arriving meanwhile is turned away.
bool waiting = false;

} // namespace

QString AuthBase()
{
    return Base(AuthBaseKey, AuthBaseVariable, DefaultAuthBase);
}

QString WebBase()
{
    return Base(WebBaseKey, WebBaseVariable, DefaultWebBase);
}

bool MaySendSecret(const QString& url)
{
    const QUrl address(url);
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    const QString host = address.host();
    return scheme == QLatin1String("http")
        && (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
            || QHostAddress(host).isLoopback());
}

bool MayOpen(const QString& url)
{
    const QUrl address(url, QUrl::StrictMode);
    // A user part ("id.twitch.tv@elsewhere") would show one host and open another.
    if (!address.isValid() || address.host().isEmpty() || !address.userInfo().isEmpty())
        return false;
    const bool https = address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const int usual = https ? 443 : 80;
    if (https && address.port(usual) == usual)
        return true;
    const QUrl base(AuthBase());
    return address.scheme().compare(base.scheme(), Qt::CaseInsensitive) == 0
        && address.host().compare(base.host(), Qt::CaseInsensitive) == 0
        && address.port(usual) == base.port(usual);
}

QString Send(const QByteArray& method, const QString& url, const QByteArray& body,
    const QByteArray& authorization, int& status)
{
    // Cleared first so that a refusal reads as 0, which StartSignIn reports as Twitch being out of
    // reach and PollSignIn takes as still pending.
    status = 0;
    if (waiting || !MaySendSecret(url))
        return {};
    waiting = true;
    const QString reply = Net::Request(method, url, body, authorization, status);
    waiting = false;
    return reply;
}

QByteArray Enc(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

} // namespace Twitch
