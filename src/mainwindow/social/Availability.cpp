/*
 * Derives from a player's state the strings the window acts on: a poll field, an action tag, menu
 * entries and a web address. No function keeps state or calls another one here. The double click
 * and the menu use the same tag words for joining, inviting and hosting, and follow the same lobby
 * conditions.
 */
#include "mainwindow/social/Availability.h"

#include "mainwindow/menus/LinkEntries.h"

#include <QHostAddress>
#include <QUrl>

namespace Social {

namespace {

constexpr int kAvailNameMax = 110;

} // namespace

QString AvailField(const WishedGame& wish)
{
    if (wish.file.isEmpty())
        return QStringLiteral("*");
    // Only the name is cut: 130 characters become 110, then the bar, then the whole file value.
    return wish.name.left(kAvailNameMax) + QLatin1Char('|') + wish.file;
}

QString AvDoubleAction(bool playerInLobby, bool userInLobby)
{
    if (playerInLobby && !userInLobby)
        return QStringLiteral("join");
    // With both in a lobby this gives "invite", with neither "host".
    return userInLobby ? QStringLiteral("invite") : QStringLiteral("host");
}

QList<AvMenuItem> AvMenu(const QString& name, bool playerInLobby, bool userInLobby)
{
    const QString n = MenuLinks::Caption(name);
    return {
        {QStringLiteral("Join ") + n + QStringLiteral("'s lobby"), QStringLiteral("join"),
            playerInLobby && !userInLobby},
        {QStringLiteral("Invite ") + n + QStringLiteral(" to my lobby"), QStringLiteral("invite"),
            userInLobby},
        {QStringLiteral("Host the game ") + n + QStringLiteral(" would like"), QStringLiteral("host"),
            !userInLobby},
        {QStringLiteral("-"), QString(), true},
        {QStringLiteral("Add ") + n + QStringLiteral(" as a friend"), QStringLiteral("add"), true},
        {QStringLiteral("Mention ") + n + QStringLiteral(" in my message"), QStringLiteral("mention"), true},
        {n + QStringLiteral("'s Twitch channel"), QStringLiteral("twitch"), true},
    };
}

QString ChannelAddress(const QString& webBase, const QString& login)
{
    const QUrl base(webBase);
    if (!base.isValid() || base.host().isEmpty() || login.isEmpty())
        return {};
    const QString scheme = base.scheme().toLower();
    // A host that is a name parses to a null QHostAddress, which is not loopback, so "localhost"
    // is compared by name.
    const bool local = scheme == QLatin1String("http")
        && (base.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
            || QHostAddress(base.host()).isLoopback());
    if (scheme != QLatin1String("https") && !local)
        return {};
    QString address = webBase;
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(login));
}

} // namespace Social
