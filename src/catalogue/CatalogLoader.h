#pragma once

// Loading a catalogue off the user-interface thread: the worker is given a database connection or file
// of its own, shares nothing, and hands back either a finished catalogue or the failure's text.
//
// A load is bounded: it ends with a failure once its time is up, or at once when its caller asks it to
// stop (from any thread), so that nothing ever waits long on it.

#include "catalogue/Catalog.h"

#include <QSharedPointer>
#include <QString>

#include <functional>

struct CatalogLoadResult {
    QSharedPointer<Catalog> Cat; // null when the load failed: no partial catalogue is handed back
    QString Error; // the database's message, else the failure's class and message
    bool Stopped = false; // the caller asked the load to stop: the failure says nothing of the file
    // The load's timing marks, also those made before a failure.
    QStringList Timings;
    QList<double> TimingAt;
};

// What ends a load before its end.
struct CatalogLoadStop {
    std::function<bool()> requested; // asked now and then on the loading thread; true stops the load
    int limitMs = 60'000; // far past the time a large catalogue takes
};

// Reads the catalogue from an open connection that no other thread uses meanwhile.
CatalogLoadResult LoadCatalogFrom(SQLite::Database& db, const CatalogLoadStop& stop = {});

// Opens the file read-only on the calling thread and reads the catalogue from it.
CatalogLoadResult LoadCatalogFile(const QString& file, const CatalogLoadStop& stop = {});

// Why the file cannot be loaded as a catalogue, found quickly without reading its rows: it is no
// database, or it holds more than plain tables. Empty when it may be loaded.
QString CatalogFileProblem(const QString& file);
