/*
 * Decides whether a game may start. The checks named Block and Refused answer true after telling
 * the user why, so a caller only has to stop. Missing files go from the configuration text to a
 * list, then to a question that can open the folder they belong in. A game that cannot be checked
 * is let through. The scan that refreshes the list of local games is here too.
 */
#include "app/App.h"
#include "catalogue/Catalog.h"
#include "fsuae/Folders.h"
#include "fsuae/GameFiles.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/running/RunHost.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder a missing file goes in, made inside the FS-UAE folder as far as it can be; the FS-UAE
// folder itself for a name that is absolute, has no folder, or would lead outside it.
QString GuardFolderFor(const QString& fsuae, const QString& entry)
{
    const qsizetype slash = entry.indexOf(QLatin1Char('/'));
    // A slash at 0 means a rooted name and -1 a name without a folder; both fail `slash > 0`. The
    // colon test catches a drive such as "C:/Games/a.adf" also where Qt does not count it as
    // absolute.
    const bool relative = slash > 0 && entry.mid(1, 1) != QLatin1String(":") && !QDir::isAbsolutePath(entry);
    const QStringList parts = entry.split(QLatin1Char('/'));
    // Whole parts are compared, so "../a.adf" is turned away while a folder called "a..b" is
    // accepted.
    if (!relative || parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral(".")))
        return fsuae;
    QString reached = fsuae;
    // The last part is the file name and is left out: "Disks/Set/a.adf" makes "Disks", then
    // "Disks/Set". An empty part, as in "Disks//a.adf", is skipped.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i].isEmpty())
            continue;
        const QString next = reached + QLatin1Char('/') + parts[i];
        // mkpath also succeeds for a folder that is already there. On a failure the walk ends, and
        // the deepest folder reached so far is the answer.
        if (!QDir().mkpath(next) || !QFileInfo(next).isDir())
            break;
        reached = next;
    }
    return reached;
}

} // namespace

bool RunGames::IsAdultGame(const CatGame* game) const
{
    const QSharedPointer<Catalog> cat = host.Catalogue();
    // Without a game, a loaded catalogue or an "adult" attribute in it, the game counts as not
    // adult.
    if (!game || !cat || !cat->Attr(QStringLiteral("adult")))
        return false;
    return cat->MaxOf(*game, QStringLiteral("adult")) > 0;
}

bool RunGames::BlockAdultBroadcast(const CatGame* game)
{
    LAST_STEP("RunGames.BlockAdultBroadcast");
    if (!IsAdultGame(game))
        return false;
    host.Tell(QStringLiteral("This game is marked as adult content: it can't be broadcast to Twitch.\n\n"
                             "Turn off \"Broadcast to Twitch\" to host it."));
    host.ShowStatus(QStringLiteral("Adult content can't be broadcast."));
    return true;
}

bool RunGames::BlockMissing(const QString& configText)
{
    LAST_STEP("RunGames.BlockMissing");
    // On the streamer client a start is not held up by missing files, and no question is shown.
    if (host.IsStreamerClient())
        return false;
    const QStringList missing = FSUAE::MissingFiles(configText);
    if (missing.isEmpty())
        return false;
    ShowMissing(missing);
    return true;
}

void RunGames::ShowMissing(const QStringList& missing)
{
    host.ShowStatus(QStringLiteral("Files missing: this game needs downloadable content (see its notes)."));
    const QString fsuae = FSUAE::Folder();
    const QString explanation
        = QStringLiteral("It may need downloadable content. Check the game's notes, then put "
                         "these files in Pelloquin's FS-UAE folder:\n\n")
        + missing.join(QLatin1Char('\n')) + QStringLiteral("\n\nFS-UAE folder: ")
        + QDir::toNativeSeparators(fsuae)
        + QStringLiteral("\nOpen the folder opens the folder the file goes in.");
    // Ask answers true for the first button, so "Open the folder" is the false answer.
    const bool ok = host.Ask(QStringLiteral("This game needs files that are not on this computer."),
        explanation, QStringLiteral("OK"), QStringLiteral("Open the folder"));
    // With several files missing, the first one alone decides which folder opens.
    if (!ok && !fsuae.isEmpty())
        host.OpenFolder(GuardFolderFor(fsuae, missing.first()));
}

bool RunGames::BlockMissingGame(const CatGame* game)
{
    LAST_STEP("RunGames.BlockMissingGame");
    if (!game || host.IsStreamerClient())
        return false;
    int status = 0;
    const QString text = FetchConfig(*game, status);
    // Only a configuration that arrived with status 200 and some text is checked; after a failed
    // fetch the answer is false and the start is not blocked here.
    return status == 200 && !text.isEmpty() && BlockMissing(text);
}

bool RunGames::LocalOnlyRefused(const CatGame* game)
{
    if (!game || game->LocalPath.isEmpty())
        return false;
    host.Tell(LocalOnlyMessage(host.ShowName(game->Name)));
    return true;
}

void RunGames::ScanLocalGames()
{
    LAST_STEP("RunGames.ScanLocalGames");
    localGames = own.Scan(LocalConfigFolder());
    // Taken after the scan, so the time is that of a finished list.
    localScanned = Platform::MicrosecondClock();
}
