#include "appearance/AppLogo.h"

#include <QFile>

// The resource lives in a static library: register it before the first use.
static void RegisterLogoResource()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(appearance);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace AppLogo {

QImage Load()
{
    RegisterLogoResource();
    QFile file(QStringLiteral(":/appearance/logo.png"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QImage::fromData(file.readAll(), "PNG");
}

} // namespace AppLogo
