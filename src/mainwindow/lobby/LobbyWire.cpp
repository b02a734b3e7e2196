/*
 * Forms the strings for the lobby service and writes the lobby log. No function keeps state:
 * results come from the arguments, except for the service base, the random digits of a new
 * identity and the clock behind a log entry. Log passes its text through LogLine before the
 * bounded append, so that the line format has one place.
 */
#include "mainwindow/lobby/LobbyWire.h"

#include "catalogue/CatGame.h"
#include "core/BoundedLog.h"
#include "core/Clock.h"
#include "core/WebBase.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace LobbyWire {

namespace {

constexpr qsizetype kDeviceIdLength = 32;
constexpr qint64 kLogKeepAtMost = 199'999;

} // namespace

QString LobbyUrl()
{
    return Net::ServiceUrl(QStringLiteral("api/lobby.php"));
}

// Each digit carries 4 random bits, 128 in all.
QString NewDeviceId()
{
    static const char digits[] = "0123456789abcdef";
    QString id;
    id.reserve(kDeviceIdLength);
    for (qsizetype i = 0; i < kDeviceIdLength; ++i)
        id += QLatin1Char(digits[QRandomGenerator::system()->bounded(16)]);
    return id;
}

// Only the length is checked, not that the characters are hexadecimal.
QString UsableDeviceId(const QString& stored)
{
    return stored.size() == kDeviceIdLength ? stored : QString();
}

QStringList ActionFields(
    const QString& action, const QString& id, const QString& key, qint64 since, const QStringList& pairs)
{
    QStringList fields{QStringLiteral("action"), action, QStringLiteral("id"), id, QStringLiteral("key"), key,
        QStringLiteral("since"), QString::number(since)};
    fields += pairs;
    return fields;
}

QString LogLine(const QDateTime& when, const QString& lobbyId, const QString& text)
{
    // The pair CR LF stands first in the pattern, so it becomes one " | " and not two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString line = Net::LogStamp(when) + QStringLiteral("  ");
    if (!lobbyId.isEmpty())
        line += QLatin1Char('[') + lobbyId + QStringLiteral("] ");
    line += QString(text).replace(lineEnd, QStringLiteral(" | "));
    return line + QStringLiteral("\r\n");
}

void Log(const QString& folder, const QString& lobbyId, const QString& text)
{
    // Without a folder nothing is logged.
    if (folder.isEmpty())
        return;
    AppendBoundedLine(QDir(folder).filePath(QStringLiteral("lobby-log.txt")),
        LogLine(Net::NowDT(), lobbyId, text), kLogKeepAtMost);
}

// "Game.fs-uae" in the folder "Single-Player/" gives "single-player/Game": both comparisons ignore
// case, and the prefix is written in lower case.
QString GameParam(const CatGame& game)
{
    QString param = game.FileName;
    if (param.endsWith(QLatin1String(".fs-uae"), Qt::CaseInsensitive))
        param.chop(7);
    if (game.Folder.compare(QLatin1String("single-player/"), Qt::CaseInsensitive) == 0)
        param.prepend(QStringLiteral("single-player/"));
    return param;
}

QByteArray TicketHeader(const QString& ticket)
{
    return ticket.isEmpty() ? QByteArray() : "Pelloquin-Ticket " + ticket.toUtf8();
}

} // namespace LobbyWire
