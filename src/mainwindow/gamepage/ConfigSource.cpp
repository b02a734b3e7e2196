#include "mainwindow/gamepage/ConfigSource.h"

#include "catalogue/Catalog.h"
#include "catalogue/CatalogDefaults.h"
#include "core/WebBase.h"

#include <QFile>
#include <QUrl>

namespace ConfigSource {

QString Address(const Catalog& cat, const CatGame& game)
{
    QString base = cat.Setting(QStringLiteral("configs_base_url"), CatalogDefaults::kConfigsBaseUrl);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString file = QString::fromLatin1(QUrl::toPercentEncoding(game.FileName));
    return Net::OnSite(base + game.Folder + file, CatalogDefaults::kSiteBase);
}

bool ReadOwn(const QString& file, QString& text)
{
    QFile own(file);
    if (!own.open(QIODevice::ReadOnly) || own.size() > kLongest)
        return false;
    text = QString::fromUtf8(own.readAll());
    return true;
}

} // namespace ConfigSource
