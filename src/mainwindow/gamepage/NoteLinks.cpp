#include "mainwindow/gamepage/NoteLinks.h"

#include <QRegularExpression>
#include <QUrl>

namespace NoteLinks {

namespace {

const QRegularExpression& Pattern()
{
    // Not inside a word, a path or an e-mail address; http(s), www. or a known game site; then up to
    // white space, "<", ">" or a double quote.
    static const QRegularExpression pattern(
        QStringLiteral(
            R"re((?<![\w./@-])(?:https?://|www\.|lemonamiga\.com|hol\.abime\.net|eab\.abime\.net)[^\s<>"]+)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString WithoutTrailing(QString link)
{
    static const QString trailing = QStringLiteral(".,;:!?)]}'");
    while (!link.isEmpty() && trailing.contains(link.back()))
        link.chop(1);
    return link;
}

// The host a reader sees is the host a click reaches: what follows "://" up to the first "/", "?" or
// "#" is that host alone (a port aside), with no name before an "@" standing in for it.
bool ShowsItsHost(const QString& link)
{
    const QString opened = Openable(link);
    const qsizetype from = opened.indexOf(QLatin1String("://"));
    if (from < 0)
        return false;
    static const QRegularExpression authorityEnd(QStringLiteral("[/?#]"));
    const QString shown = opened.mid(from + 3).section(authorityEnd, 0, 0);
    const QUrl url(opened);
    if (!url.isValid() || shown.contains(QLatin1Char('@')) || shown.contains(QLatin1Char('\\')))
        return false;
    const QString port = url.port() < 0 ? QString() : QLatin1Char(':') + QString::number(url.port());
    return !url.host().isEmpty() && shown.compare(url.host() + port, Qt::CaseInsensitive) == 0;
}

} // namespace

QList<Link> Find(const QString& text)
{
    QList<Link> links;
    auto matches = Pattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString link = WithoutTrailing(match.captured(0));
        if (link.size() < 5 || !ShowsItsHost(link))
            continue;
        links.append({match.capturedStart(0), link.size(), link});
    }
    return links;
}

QString Openable(const QString& link)
{
    if (link.left(4).toLower() != QLatin1String("http"))
        return QStringLiteral("https://") + link;
    return link;
}

QString At(const QList<Link>& links, qsizetype position)
{
    for (const Link& link : links) {
        if (link.start <= position && position < link.start + link.length)
            return link.url;
    }
    return {};
}

} // namespace NoteLinks
