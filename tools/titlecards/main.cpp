// titlecards <catalogue.sqlite> <site folder>: writes the newcomer's site (see SiteFiles.h) and the
// catalogue it serves (see SiteCatalogue.h).

#include "SiteCatalogue.h"
#include "SiteFiles.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: titlecards <catalogue.sqlite> <site folder>\n");
        return 2;
    }
    // Text is drawn with the platform's fonts; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString catalogue = QString::fromLocal8Bit(argv[1]);
    const QString site = QString::fromLocal8Bit(argv[2]);
    return SiteFiles::Write(catalogue, site)
            && SiteCatalogue::Write(catalogue, site + QStringLiteral("/catalogue/pelloquin.sqlite"))
        ? 0
        : 1;
}
