#include "app/QtSettingsFile.h"

#include "core/LocalDB.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

void KeepQtSettingsIn(const QString& folder)
{
    for (const char* name : {"QtProject.conf", "QtProject.conf.lock"}) {
        const QString file = folder + QLatin1Char('/') + QLatin1String(name);
        if (QFileInfo(file).isSymLink())
            QFile::remove(file);
        else
            LocalDB::MakeRoomForOwnFile(file, LocalDB::kSmallFileMost);
    }
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}
