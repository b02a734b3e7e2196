/*
 * Turns the text of a session file into a NetSession and pulls links out of listing pages.
 * ParseSession walks the text line by line and hands each connection line to AddConnection, which
 * updates the counts, the taken seats and the pieces of the joined text together. The two pattern
 * functions supply what Links searches for, and a session link found that way has the form
 * ParseSession expects as its file name.
 */
#include "mainwindow/sessions/NetSession.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kSessionEnding = QStringLiteral(".fs-uae");

// The number at the start of the text, whole, toward zero; 0 when it begins with none.
qint64 LeadingNumber(const QString& value)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+"));
    const QRegularExpressionMatch match = number.match(value);
    // At most 18 characters, sign included, reach the conversion, so it cannot overflow.
    return match.hasMatch() ? match.captured().left(18).toLongLong() : 0;
}

bool KeyIs(const QString& key, const char* name)
{
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

void AddConnection(NetSession& session, const QString& value, QStringList& entries)
{
    // The first character is the seat, the rest the tag: "2ABC" gives "P2 ABC", and "sABC" gives
    // "ABC (watching)", which counts in Joined but not in PlayersJoined.
    const QString seat = value.left(1);
    const QString tag = value.mid(1);
    session.Joined++;
    session.TakenSlots.insert(seat.toLower(), true);
    if (seat.compare(QLatin1String("s"), Qt::CaseInsensitive) == 0) {
        entries << tag + QStringLiteral(" (watching)");
        return;
    }
    entries << QStringLiteral("P") + seat + QLatin1Char(' ') + tag;
    session.PlayerTags << tag;
    session.PlayersJoined++;
}

} // namespace

qint64 NetSession::PlayerSpots() const
{
    // With the streamer's place taken off, 4 needed gives 3; the result stays at 1 or more then.
    return StreamerAllow ? std::max<qint64>(1, Needed - 1) : Needed;
}

QString NetSession::PlacesText() const
{
    if (StreamerAllow)
        return QStringLiteral("%1 / %2").arg(PlayersJoined).arg(PlayerSpots());
    return QStringLiteral("%1 / %2").arg(Joined).arg(Needed);
}

namespace Net {

NetSession ParseSession(const QString& serverName, const QString& serverUrl, const QString& port,
    const QString& fileName, const QString& text)
{
    NetSession session;
    // The ending is cut by length, and a name shorter than it becomes empty.
    const QString encoded = fileName.left(std::max<qsizetype>(0, fileName.size() - kSessionEnding.size()));
    session.GameName = QUrl::fromPercentEncoding(encoded.toUtf8());
    session.ServerName = serverName;
    session.ServerUrl = serverUrl;
    session.Port = port;
    session.Config = text;
    QStringList entries;
    // "\r\n" stands first so that it counts as one break.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    for (const QString& line : text.split(lineEnd)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.size() > kLongestLine)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (KeyIs(key, "# Players required"))
            session.Needed = LeadingNumber(value);
        else if (KeyIs(key, "# Session started"))
            session.Started = value;
        else if (KeyIs(key, "# StreamerAllow"))
            session.StreamerAllow = value.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0;
        else if (KeyIs(key, "# Connected Player") && !value.isEmpty())
            AddConnection(session, value, entries);
    }
    // Added after the loop, because the StreamerAllow line may come before or after the
    // connections.
    if (session.StreamerAllow)
        entries << QStringLiteral("streamed on Twitch");
    session.Players = entries.join(QStringLiteral(", ")).left(kMostWhoJoined);
    return session;
}

QStringList Links(const QString& text, const QString& pattern)
{
    QStringList found;
    const QRegularExpression expression(pattern);
    auto matches = expression.globalMatch(text);
    while (matches.hasNext()) {
        const QString link = matches.next().captured(1);
        // The pattern must have a capture group, since only group 1 is kept.
        if (!found.contains(link))
            found << link;
    }
    return found;
}

QString PortLinkPattern()
{
    return QStringLiteral("href=\"([0-9]+)/\"");
}

QString SessionLinkPattern()
{
    return QStringLiteral("href=\"([^\"?/]+[.]fs-uae)\"");
}

} // namespace Net
