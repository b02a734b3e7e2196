/*
 * Makes a private copy of a catalogue and rewrites the server addresses in that copy, leaving the
 * source unchanged.
 */
#include "SiteCatalogue.h"

#include <SQLiteCpp/Database.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace SiteCatalogue {

bool Write(const QString& catalogue, const QString& file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    // QFile::copy refuses to overwrite, so an earlier result has to go first.
    QFile::remove(file);
    if (!QFile::copy(catalogue, file)) {
        std::fprintf(stderr, "titlecards: cannot copy %s\n", qPrintable(catalogue));
        return false;
    }
    // The copy takes over the source's permissions; a read-only source would otherwise block the
    // update below.
    QFile::setPermissions(file,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    try {
        SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE);
        // Server 3 gets s3/.
        db.exec("UPDATE servers SET url = 's' || server_id || '/'");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "titlecards: %s\n", failure.what());
        return false;
    }
    return true;
}

} // namespace SiteCatalogue
