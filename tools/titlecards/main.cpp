// titlecards <catalogue.sqlite> <site folder>: writes the newcomer's site (see SiteFiles.h).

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
    return SiteFiles::Write(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
