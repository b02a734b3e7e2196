/*
 * Checks both files Qt may open in the folder first, and only then points Qt's native and INI user
 * settings there.
 */
#include "app/QtSettingsFile.h"

#include "core/LocalDB.h"

#include <QSettings>

void KeepQtSettingsIn(const QString& folder)
{
    for (const char* name : {"QtProject.conf", "QtProject.conf.lock"}) {
        LocalDB::MakeRoomForOwnFile(folder + QLatin1Char('/') + QLatin1String(name), LocalDB::kSmallFileMost);
    }
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}
