/*
 * Builds the addresses and the form body sent to a game server, and turns its replies and names
 * into text fit to show or to name files. The functions keep no state between calls: the caller
 * sends what they return. Both addresses start from a base that must already end in "/", which
 * Base provides. Free text is percent-encoded on the way out, and text from a server is cut to a
 * fixed length on the way in.
 */
#include "mainwindow/sessions/ServerRequests.h"

#include "fsuae/ConfigWriter.h"
#include "mainwindow/states/StateLog.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace ServerRequests {

namespace {

// Percent-encoding gives plain ASCII, so Latin-1 loses nothing. A "&" in a password becomes "%26"
// and cannot begin another parameter.
QString Encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString WhyLeftOut(FSUAE::LeftWhy why)
{
    switch (why) {
    case FSUAE::LeftWhy::Outside:
        return QStringLiteral("names a file, drive or folder outside its media folder in FS-UAE's folder");
    case FSUAE::LeftWhy::NotAllowed:
        return QStringLiteral("an option a game server may not set");
    case FSUAE::LeftWhy::BadValue:
        return QStringLiteral("a value the option does not take");
    case FSUAE::LeftWhy::Reserved:
        return QStringLiteral("a key FS-UAE or this program keeps for itself");
    case FSUAE::LeftWhy::Together:
        return QStringLiteral("FS-UAE would end at start with it beside the configuration's other lines");
    case FSUAE::LeftWhy::Obsolete:
        return QStringLiteral("an option FS-UAE no longer takes");
    case FSUAE::LeftWhy::Refused:
        return QStringLiteral("a value FS-UAE does not take");
    // These three share the general wording after the switch, which also serves a value without a
    // case.
    case FSUAE::LeftWhy::None:
    case FSUAE::LeftWhy::Default:
    case FSUAE::LeftWhy::Otherwise:
        break;
    }
    return QStringLiteral("FS-UAE would read it otherwise than this program");
}

} // namespace

QString Base(const QString& url)
{
    // Applying it twice changes nothing. An empty address becomes "/".
    return url.endsWith(QLatin1Char('/')) ? url : url + QLatin1Char('/');
}

QString SendAddress(const Creation& c)
{
    // Cuts the 7 characters of ".fs-uae": "Turrican.fs-uae" has 15, which leaves "Turrican". The
    // floor of 0 matters because left() with a negative count returns the whole text.
    QString name = Encoded(c.fileName.left(std::max<qsizetype>(0, c.fileName.size() - 7)));
    // Put in front after the encoding, so that its slash stays a slash. No other folder is sent.
    if (c.folder.compare(QLatin1String("single-player/"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("single-player/") + name;
    QString a = c.base + QStringLiteral("send.php?gamename=") + name;
    a += QStringLiteral("&players=") + QString::number(c.computers);
    a += QStringLiteral("&password=") + Encoded(c.password);
    a += QStringLiteral("&OS=") + Encoded(c.os);
    // The waiting time, slot and port go in unencoded, so the caller must pass text that is fit
    // for an address.
    a += QStringLiteral("&timeout=") + c.waiting;
    // Slot and tag run together without a separator: slot "2" and tag "ABC" give "2ABC".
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

bool JoinFoundGone(int status)
{
    return status == 404 || status == 410;
}

QString WaitingTime(const QString& stored, int players)
{
    // Six digits at most keep toInt() in range. "007" gives "7" and "0" stays "0", while "-5" or
    // "1.5" falls to the automatic time: 720 for 4 players, 180 for none.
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
    // `reason` is left untouched when there is no mark.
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
        // Format characters go too, such as those that turn the writing direction and are not
        // visible themselves.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char('_');
    }
    return safe.left(kMostGameName);
}

QString DroppedNote(const FSUAE::LeftOut& left)
{
    if (left.Total() == 0)
        return {};
    return QStringLiteral("%1 line(s) of the server's configuration were left out.").arg(left.Total());
}

QStringList DroppedEntries(const FSUAE::LeftOut& left, const QString& server)
{
    QStringList entries;
    for (const FSUAE::LeftLine& line : left.lines) {
        QString text = line.text;
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        // Only the key, left of the first "=", is searched: "netplay_password=abc" becomes
        // "netplay_password= (not shown)".
        if (equals >= 0 && text.left(equals).contains(QLatin1String("password"), Qt::CaseInsensitive))
            text = text.left(equals + 1) + QStringLiteral(" (not shown)");
        entries << QStringLiteral("Left out of the configuration from ") + Shown(server)
                + QStringLiteral(" (") + WhyLeftOut(line.why) + QStringLiteral("): ")
                + StateLog::Excerpt(text.toUtf8());
    }
    return entries;
}

} // namespace ServerRequests
