#pragma once

// Bringing a game's save folder up to date from the maker's service before the game starts. Blocks
// the calling (user-interface) thread for the listing and for each file; shows its steps through
// the progress it is given and never raises a failure.

#include "fsuae/SyncProgress.h"

#include <QString>
#include <QStringList>

namespace FSUAE {

struct DownloadOutcome {
    bool listed = false; // the listing was answered and read
    int wanted = 0; // listed files the entries ask for
    int downloaded = 0;
    int failed = 0; // refused paths, failed requests and files that could not be written
};

// Fetches every listed file the entries ask for whose local copy is missing or differs by MD5,
// into the save folder (created when missing). Listed paths that would leave the folder are skipped
// and counted as failed. Nothing happens without a save folder.
DownloadOutcome DownloadScoreFiles(
    const QString& game, const QStringList& entries, const QString& saveFolder, SyncProgress& progress);

} // namespace FSUAE
