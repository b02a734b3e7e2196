#include "update/Updater.h"

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "update/Install.h"
#include "update/UpdateAddress.h"

#include <QDir>

namespace {

constexpr int kDeepest = 6;

bool Named(const QString& name, const char* other)
{
    return name.compare(QLatin1String(other), Qt::CaseInsensitive) == 0;
}

} // namespace

namespace Updater {

void RemoveOld(const QString& folder, int depth)
{
    if (folder.isEmpty() || depth > kDeepest || !QFileInfo(folder).isDir())
        return;
    QStringList below;
    const QDir dir(folder);
    for (const QFileInfo& entry :
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString name = entry.fileName();
        // A copy set aside, or a new one an update cut short left beside its file.
        if (name.endsWith(QLatin1String(".old-update"), Qt::CaseInsensitive)
            || name.endsWith(QLatin1String(".new-update"), Qt::CaseInsensitive))
            FSUAE::DeleteTree(entry.filePath());
        else if (entry.isDir() && !entry.isSymLink() && !Named(name, "UserData")
            && !Named(name, "Save States") && !Named(name, "Cache"))
            below << entry.filePath();
    }
    for (const QString& child : below)
        RemoveOld(child, depth + 1);
}

QString CleanUp()
{
    QString note;
    try {
        note = RecoverSwap();
        const QDir temp(LocalDB::TempFolder());
        for (const QString& name :
            temp.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (IsUpdaterName(name))
                FSUAE::DeleteTree(temp.filePath(name));
        if (Prefs::Read(QStringLiteral("update_cleanup"), QString()) != QLatin1String("1"))
            return note;
        Prefs::Write(QStringLiteral("update_cleanup"), QStringLiteral("0"));
        RemoveOld(FSUAE::Home(), 0);
    } catch (const std::exception&) {
        // Leftovers are tried again at the next start.
    }
    return note;
}

} // namespace Updater
