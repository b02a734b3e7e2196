#include "update/Updater.h"

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "platform/platform.h"
#include "update/Install.h"
#include "update/UpdateAddress.h"

namespace {

constexpr int kDeepest = 6;

bool Named(const QString& name, const char* other)
{
    return name.compare(QLatin1String(other), Qt::CaseInsensitive) == 0;
}

// A copy set aside, or a new one an update cut short left beside its file.
bool Leftover(const QString& name)
{
    return name.endsWith(QLatin1String(".old-update"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".new-update"), Qt::CaseInsensitive);
}

Platform::EntryChoice OldPick(const QString& path, bool isFolder, qint64)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    if (Leftover(name))
        return Platform::EntryChoice::Remove;
    const bool userFolder = Named(name, "UserData") || Named(name, "Save States") || Named(name, "Cache");
    return isFolder && !userFolder ? Platform::EntryChoice::Enter : Platform::EntryChoice::Keep;
}

Platform::EntryChoice UpdaterPick(const QString& name, bool, qint64)
{
    return Updater::IsUpdaterName(name) ? Platform::EntryChoice::Remove : Platform::EntryChoice::Keep;
}

} // namespace

namespace Updater {

void RemoveOld(const QString& folder, int depth)
{
    if (depth <= kDeepest)
        Platform::RemoveEntriesBelow(folder, kDeepest - depth, &OldPick);
}

QString CleanUp()
{
    QString note;
    try {
        note = RecoverSwap();
        Platform::RemoveEntriesBelow(LocalDB::TempFolder(), 0, &UpdaterPick);
        if (Prefs::Read(QStringLiteral("update_cleanup"), QString()) != QLatin1String("1"))
            return note;
        // The clean-up waits for the list to go: until then it may name the earlier build's only copies.
        if (!StandingSwapList().isEmpty())
            return note;
        Prefs::Write(QStringLiteral("update_cleanup"), QStringLiteral("0"));
        RemoveOld(FSUAE::Home(), 0);
    } catch (const std::exception&) {
        // Leftovers are tried again at the next start.
    }
    return note;
}

} // namespace Updater
