#include "update/Updater.h"

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"

#include <QDir>
#include <QDirIterator>

namespace {

void RemoveOldUpdateFiles(const QString& folder)
{
    static const QStringList leftAlone
        = {QStringLiteral("UserData"), QStringLiteral("Save States"), QStringLiteral("Cache")};
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.isSymLink()) {
            if (entry.fileName().endsWith(QLatin1String(".old-update")))
                QFile::remove(entry.filePath());
        } else if (entry.isDir()) {
            if (!leftAlone.contains(entry.fileName()))
                RemoveOldUpdateFiles(entry.filePath());
        } else if (entry.fileName().endsWith(QLatin1String(".old-update"))) {
            QFile::remove(entry.filePath());
        }
    }
}

} // namespace

namespace Updater {

void CleanUp()
{
    try {
        const QDir temp(LocalDB::TempFolder());
        for (const QString& name : temp.entryList(
                 {QStringLiteral("update-*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            FSUAE::DeleteTree(temp.filePath(name));
        if (Prefs::Read(QStringLiteral("update_cleanup"), QString()) != QLatin1String("1"))
            return;
        Prefs::Write(QStringLiteral("update_cleanup"), QStringLiteral("0"));
        const QString program = LocalDB::PortableBase();
        if (!program.isEmpty())
            RemoveOldUpdateFiles(program);
    } catch (const std::exception&) {
        // Leftovers are tried again at the next start.
    }
}

} // namespace Updater
