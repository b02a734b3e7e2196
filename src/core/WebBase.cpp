/*
 * Web addresses are put together from a base and a path, with the base looked up afresh on each
 * call, so a changed setting counts at once. The settings win over the environment, which wins
 * over the built-in default.
 */
#include "core/WebBase.h"

#include "core/Prefs.h"

#include <QUrl>

namespace Net {

namespace {

// The base the settings or this run name; empty when neither does.
QString SetBase(const char* key, const char* variable)
{
    // Trimmed before the test, so a stored value of blanks counts as unset.
    const QString stored = Prefs::Read(QString::fromLatin1(key), QString()).trimmed();
    return stored.isEmpty() ? qEnvironmentVariable(variable).trimmed() : stored;
}

QString Base(const char* key, const char* variable, const char* fallback)
{
    QString base = SetBase(key, variable);
    if (base.isEmpty())
        base = QString::fromLatin1(fallback);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString Join(const QString& base, const QString& path)
{
    // "//api/a" and "api/a" join alike; an empty path leaves the base plus "/".
    qsizetype skip = 0;
    while (skip < path.size() && path.at(skip) == QLatin1Char('/'))
        ++skip;
    return base + QLatin1Char('/') + path.mid(skip);
}

} // namespace

QString ServiceBase()
{
    return Base(ServiceBaseKey, ServiceBaseVariable, DefaultServiceBase);
}

QString SiteBase()
{
    return Base(SiteBaseKey, SiteBaseVariable, DefaultSiteBase);
}

QString ServiceUrl(const QString& pathAndQuery)
{
    return Join(ServiceBase(), pathAndQuery);
}

QString SiteUrl(const QString& path)
{
    return Join(SiteBase(), path);
}

bool StaysBelow(const QString& address, const QString& base)
{
    const auto resolved
        = [](const QString& text) { return QUrl(text).adjusted(QUrl::NormalizePathSegments).toString(); };
    return resolved(address).startsWith(resolved(base));
}

QString OnSite(const QString& address, const QString& usual)
{
    // An empty `usual` would match every address. SetBase is asked because SiteBase would hide
    // behind its default that nothing is set.
    if (usual.isEmpty() || SetBase(SiteBaseKey, SiteBaseVariable).isEmpty()
        || !address.startsWith(usual, Qt::CaseInsensitive))
        return address;
    return SiteUrl(address.mid(usual.size()));
}

} // namespace Net
