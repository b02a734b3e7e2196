/*
 * Builds the download area's web addresses and the local names for what is fetched, without any
 * network access of its own. Addresses are put together from a base that ends in a slash, which
 * the functions rely on when they append to it. PackageName and UnpackName must keep to the
 * pattern in IsUpdaterName, or the updater's own files would no longer be recognised.
 */
#include "update/UpdateAddress.h"

#include "core/WebBase.h"
#include "update/UpdateInfo.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

namespace Updater {

QString BaseUrl()
{
    return Net::SiteUrl(QStringLiteral("downloads/"));
}

QString SiteName()
{
    return QUrl(Net::SiteBase()).host();
}

QString DownloadsPage()
{
    return SiteName() + QStringLiteral("/downloads");
}

bool AreaTrusted(const QString& base)
{
    const QUrl url(base);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QHostAddress host(url.host());
    return host.isLoopback() || url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

QString InfoUrl(const QString& base, bool betaChannel)
{
    QString url = base + (betaChannel ? QStringLiteral("_beta/") : QString())
        + QStringLiteral("version.json?from=") + QString::number(BuildNumber());
    if (!betaChannel && IsBetaBuild())
        url += QStringLiteral("&ch=beta");
    return url;
}

QString PackageUrl(const QString& base, const QString& file, const QString& md5)
{
    if (!FileRuleOk(file))
        return {};
    QStringList names;
    // Encoded name by name so that the slashes stay separators: "a b/c.zip" becomes "a%20b/c.zip".
    for (const QString& name : file.split(QLatin1Char('/')))
        names << QString::fromLatin1(QUrl::toPercentEncoding(name));
    const QString url = base + names.join(QLatin1Char('/')) + QStringLiteral("?md5=") + md5.toLower();
    return Net::StaysBelow(url, base) ? url : QString();
}

QString PackageName(qint64 build, const QString& file)
{
    const bool zip = file.right(4).compare(QLatin1String(".zip"), Qt::CaseInsensitive) == 0;
    return UnpackName(build) + (zip ? QStringLiteral(".zip") : QStringLiteral(".tgz"));
}

QString UnpackName(qint64 build)
{
    return QStringLiteral("update-") + QString::number(build);
}

bool IsUpdaterName(const QString& name)
{
    static const QRegularExpression own(
        QStringLiteral("^update-[0-9]+(\\.zip|\\.tgz)?$"), QRegularExpression::CaseInsensitiveOption);
    return own.match(name).hasMatch();
}

} // namespace Updater
