/*
 * Clears leftovers ahead of a start, in an order set by CleanBeforeStart: first the shared cache
 * and temporary folders, then the state folders of the one game. Each state folder loses its
 * deleted-file markers; online ones are then emptied or trimmed, depending on the settings. The
 * callbacks given to Platform decide entry by entry what stays.
 */
#include "fsuae/CleanUp.h"

#include "core/Prefs.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/Folders.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>

namespace FSUAE {

namespace {

constexpr int kCleanMarkerDepth = 8;
const QByteArray kCleanDeletedMark = QByteArrayLiteral("FILE_IS_DELETED");

// Any text but "0" counts as on.
bool CleanSettingOn(const char* key)
{
    return Prefs::Read(QLatin1String(key), QStringLiteral("1")) != QLatin1String("0");
}

bool CleanEndsWith(const QString& name, const char* ending)
{
    return name.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

void CleanCache(const QString& fsuae)
{
    const bool downloads = CleanSettingOn("clean_downloads");
    Platform::RemoveEntriesBelow(
        fsuae + QStringLiteral("/Cache"), 0, [downloads](const QString& name, bool, qint64) {
            const bool kept
                = !downloads && name.compare(QLatin1String("Downloads"), Qt::CaseInsensitive) == 0;
            return kept ? Platform::EntryChoice::Keep : Platform::EntryChoice::Remove;
        });
}

void CleanTemporary()
{
    const QString temp = Platform::SystemTempFolder();
    // With an empty folder the paths below would start at the root of the file system.
    if (temp.isEmpty())
        return;
    DeleteTree(temp + QStringLiteral("/fs-uae-00000000"));
    DeleteTree(temp + QStringLiteral("/tmp00000000.fs-uae"));
}

// Everything but the saved states and their backups.
void EmptyOnlineFolder(const QString& folder)
{
    Platform::RemoveEntriesBelow(folder, 0, [](const QString& name, bool isFolder, qint64) {
        // The kind matters as well as the name: a file called "Backups" goes, and so does a folder
        // whose name ends in ".uss".
        const bool backups = isFolder && name == QLatin1String("Backups");
        const bool state = !isFolder && CleanEndsWith(name, ".uss");
        return backups || state ? Platform::EntryChoice::Keep : Platform::EntryChoice::Remove;
    });
}

// Only the hard drives and the files that hold a game's changing memory.
void TrimOnlineFolder(const QString& folder)
{
    Platform::RemoveEntriesBelow(folder, 0, [](const QString& name, bool isFolder, qint64 size) {
        const bool drive = name == QLatin1String("DH0") || name == QLatin1String("DH1");
        // Folders are ruled out first, so that neither a folder's name nor a reported size of 0
        // gets it removed as a memory file.
        const bool memory
            = !isFolder && (CleanEndsWith(name, ".sdf") || CleanEndsWith(name, ".nvr") || size == 0);
        return drive || memory ? Platform::EntryChoice::Remove : Platform::EntryChoice::Keep;
    });
}

bool CleanIsDeletedMarker(qint64 size, const QByteArray& content)
{
    return size == 0 || content == kCleanDeletedMark;
}

} // namespace

QString StateFolder(const QString& name, bool online)
{
    const QString states = SaveStatesFolder();
    // ChildOf comes before mkpath, so a refused name does not create the parent folder either.
    // Online, "My Game" becomes "np_My_Game".
    const QString folder = ChildOf(states, StatePrefix(online) + SafeName(name));
    if (!folder.isEmpty())
        QDir().mkpath(states);
    return folder;
}

void CleanBeforeStart(const QString& name, bool online)
{
    const QString fsuae = Folder();
    if (fsuae.isEmpty())
        return;
    const bool cleanCache = CleanSettingOn("clean_cache");
    if (cleanCache) {
        CleanCache(fsuae);
        CleanTemporary();
    }
    QStringList folders{StateFolder(name, online)};
    // An online start that maps UAE's boot ROM keeps its states in a folder of its own.
    if (online)
        folders << ChildOf(SaveStatesFolder(), BootRomStateFolderName(name));
    for (const QString& states : std::as_const(folders)) {
        if (states.isEmpty() || !QFileInfo(states).isDir())
            continue;
        // Done ahead of the online test, since local states hold markers too.
        RemoveDeletedMarkers(states, 0);
        if (!online)
            continue;
        // Emptying takes precedence. Trimming is left for when clean_np_states is "0" and
        // clean_cache is on; with both "0", just the markers go.
        if (CleanSettingOn("clean_np_states"))
            EmptyOnlineFolder(states);
        else if (cleanCache)
            TrimOnlineFolder(states);
    }
}

int RemoveDeletedMarkers(const QString& folder, int depth)
{
    // The depth is how far down the folder already is: 3 leaves five more levels, 8 leaves none,
    // and 9 stops here, so the remainder passed on is not negative.
    if (folder.isEmpty() || depth > kCleanMarkerDepth)
        return 0;
    return Platform::RemoveFilesBelow(
        folder, kCleanMarkerDepth - depth, kCleanDeletedMark.size(), &CleanIsDeletedMarker);
}

} // namespace FSUAE
