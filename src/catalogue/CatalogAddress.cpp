/*
 * Joins base, folder and file name into a download address, which Net::OnSite then gets together
 * with the default site base.
 */
#include "catalogue/CatalogAddress.h"

#include "catalogue/Catalog.h"
#include "catalogue/CatalogDefaults.h"
#include "core/WebBase.h"

#include <QUrl>

namespace CatalogAddress {

QString ConfigUrl(const Catalog* cat, const CatGame& game)
{
    QString base = cat ? cat->Setting(QStringLiteral("configs_base_url"), CatalogDefaults::kConfigsBaseUrl)
                       : CatalogDefaults::kConfigsBaseUrl;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // Only the name is encoded; encoding the folder would turn its "/" into "%2F".
    const QString file = QString::fromLatin1(QUrl::toPercentEncoding(game.FileName));
    return Net::OnSite(base + game.Folder + file, CatalogDefaults::kSiteBase);
}

} // namespace CatalogAddress
