#pragma once

// Loading a catalogue off the user-interface thread: the worker is given a database connection or file
// of its own, shares nothing, and hands back either a finished catalogue or the failure's text.

#include "catalogue/Catalog.h"

#include <QSharedPointer>
#include <QString>

struct CatalogLoadResult {
    QSharedPointer<Catalog> Cat; // null when the load failed: no partial catalogue is handed back
    QString Error; // the database's message, else the failure's class and message
    // The load's timing marks, also those made before a failure.
    QStringList Timings;
    QList<double> TimingAt;
};

// Reads the catalogue from an open connection that no other thread uses meanwhile.
CatalogLoadResult LoadCatalogFrom(SQLite::Database& db);

// Opens the file read-only on the calling thread and reads the catalogue from it.
CatalogLoadResult LoadCatalogFile(const QString& file);
