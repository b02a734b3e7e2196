#include "mainwindow/sessions/ServerRequests.h"

#include "fsuae/ConfigWriter.h"

#include <QRegularExpression>
#include <QUrl>

namespace ServerRequests {

namespace {

QString Encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

bool IsPathKey(const QString& key)
{
    static const QRegularExpression keys(
        QStringLiteral("^(hard_drive_[0-9]+.*|floppy_.*|cdrom_.*|.*_dir|uae_filesystem.*|uae_uaehf.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    return keys.match(key).hasMatch();
}

bool SegmentOutside(const QString& segment)
{
    static const QRegularExpression up(QStringLiteral("(^|[/\\\\])\\.\\.([/\\\\]|$)"));
    return segment.startsWith(QLatin1Char('/')) || segment.startsWith(QLatin1Char('\\'))
        || segment.startsWith(QLatin1Char('~')) || segment.startsWith(QLatin1String("$HOME"))
        || up.match(segment).hasMatch();
}

bool PointsOutside(QString value)
{
    value = value.trimmed();
    if (value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')) && value.size() >= 2)
        value = value.mid(1, value.size() - 2);
    // uae_* values carry several fields, and a drive may stand before the path ("DH0:label:/path", "C:\\").
    static const QRegularExpression web(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    for (const QString& field : value.split(QLatin1Char(','))) {
        if (web.match(field.trimmed()).hasMatch())
            continue;
        for (const QString& segment : field.split(QLatin1Char(':'))) {
            if (SegmentOutside(segment.trimmed()))
                return true;
        }
    }
    return false;
}

} // namespace

QString Base(const QString& url)
{
    return url.endsWith(QLatin1Char('/')) ? url : url + QLatin1Char('/');
}

QString SendAddress(const Creation& c)
{
    QString name = Encoded(c.fileName.left(std::max<qsizetype>(0, c.fileName.size() - 7)));
    if (c.folder.compare(QLatin1String("single-player/"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("single-player/") + name;
    QString a = c.base + QStringLiteral("send.php?gamename=") + name;
    a += QStringLiteral("&players=") + QString::number(c.computers);
    a += QStringLiteral("&password=") + Encoded(c.password);
    a += QStringLiteral("&OS=") + Encoded(c.os);
    a += QStringLiteral("&timeout=") + c.waiting;
    a += QStringLiteral("&connectedplayer=") + c.slot + Encoded(c.tag);
    if (c.broadcast)
        a += QStringLiteral("&streamerallow=on");
    if (c.ntsc)
        a += QStringLiteral("&ntsc=1");
    if (!c.localPort.isEmpty())
        a += QStringLiteral("&localhost=on&gameport=") + c.localPort;
    return a;
}

QByteArray SendForm(const Creation& c)
{
    if (!c.broadcast || c.casterTicket.isEmpty())
        return {};
    return "caster=" + QUrl::toPercentEncoding(c.casterLogin)
        + "&casterticket=" + QUrl::toPercentEncoding(c.casterTicket);
}

QString JoinAddress(const QString& base, const QString& gameName, const QString& port, const QString& slot,
    const QString& tag)
{
    return base + QStringLiteral("join.php?gamename=") + Encoded(gameName) + QStringLiteral("&gameport=")
        + port + QStringLiteral("&connectedplayer=") + slot + Encoded(tag);
}

QString WaitingTime(const QString& stored, int players)
{
    static const QRegularExpression seconds(QStringLiteral("^[0-9]{1,6}$"));
    const QString t = stored.trimmed();
    if (seconds.match(t).hasMatch())
        return QString::number(t.toInt());
    return QString::number(std::max(180, 180 * players));
}

bool Refused(const QString& reply, QString& reason)
{
    const QLatin1String mark("#Refused#");
    const qsizetype at = reply.indexOf(mark);
    if (at < 0)
        return false;
    reason = Shown(reply.mid(at + mark.size()));
    return true;
}

QString Shown(const QString& text)
{
    return text.trimmed().left(kMostShown);
}

QString SafeGameName(const QString& name)
{
    QString safe = FSUAE::SafeName(name);
    for (QChar& c : safe) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char('_');
    }
    return safe.left(kMostGameName);
}

QString DropOutsidePaths(const QString& config, int& dropped)
{
    dropped = 0;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList kept;
    for (const QString& line : config.split(lineEnd)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq > 0 ? line.left(eq).trimmed() : QString();
        if (!key.startsWith(QLatin1Char('#')) && IsPathKey(key) && PointsOutside(line.mid(eq + 1))) {
            dropped++;
            continue;
        }
        kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

QString DroppedNote(int dropped)
{
    if (dropped == 0)
        return {};
    return QStringLiteral(
        "The server's configuration named %1 drive or folder line(s) outside FS-UAE's folders: "
        "they were left out.")
        .arg(dropped);
}

} // namespace ServerRequests
