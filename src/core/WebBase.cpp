#include "core/WebBase.h"

#include "core/Prefs.h"

namespace Net {

namespace {

QString Base(const char* key, const char* fallback)
{
    QString base = Prefs::Read(QString::fromLatin1(key), QString::fromLatin1(fallback)).trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString Join(const QString& base, const QString& path)
{
    qsizetype skip = 0;
    while (skip < path.size() && path.at(skip) == QLatin1Char('/'))
        ++skip;
    return base + QLatin1Char('/') + path.mid(skip);
}

} // namespace

QString ServiceBase()
{
    return Base(ServiceBaseKey, DefaultServiceBase);
}

QString SiteBase()
{
    return Base(SiteBaseKey, DefaultSiteBase);
}

QString ServiceUrl(const QString& pathAndQuery)
{
    return Join(ServiceBase(), pathAndQuery);
}

QString SiteUrl(const QString& path)
{
    return Join(SiteBase(), path);
}

} // namespace Net
