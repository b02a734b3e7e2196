// catgen <titles> <configurations per title> <output file>

#include "SyntheticCatalogue.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

// Exits with 0 on success, 1 when writing throws and 2 on bad arguments.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool titlesOk = false;
    bool configsOk = false;
    SyntheticCatalogue shape;
    // The count includes the program name. With any other count both flags stay false, so the
    // check below also covers that case.
    if (args.size() == 4) {
        shape.titles = args[1].toInt(&titlesOk);
        shape.configsPerTitle = args[2].toInt(&configsOk);
    }
    // Zero titles is accepted and gives a catalogue with only the fixed tables and attributes.
    if (!titlesOk || !configsOk || shape.titles < 0 || shape.configsPerTitle < 1) {
        std::fprintf(stderr, "usage: catgen <titles> <configurations per title> <output file>\n");
        return 2;
    }
    try {
        WriteSyntheticCatalogue(args[3], shape);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "catgen: %s\n", failure.what());
        return 1;
    }
    std::printf("%d titles, %d configurations written to %s\n", shape.titles,
        shape.titles * shape.configsPerTitle, qPrintable(args[3]));
    return 0;
}
