#pragma once

// Bringing a game's save folder up to date from the maker's service before the game starts. Waits on
// the calling (user-interface) thread for the listing and for each file; shows its steps through
// the progress it is given and never raises a failure. Without a stop the waits take no input; with
// one they take the window's input (the stop's owner keeps it from the window) and end at once when
// it is stopped.

#include "fsuae/SyncProgress.h"

#include <QString>
#include <QStringList>

namespace FSUAE {

struct DownloadOutcome {
    bool listed = false; // the listing was answered and read
    int wanted = 0; // listed files the entries ask for
    int downloaded = 0;
    int failed = 0; // refused paths, failed requests and files that could not be written
    bool overLimit = false; // the listing asked for too many files, or the files for too many bytes
    bool stopped = false;
};

// The most files one download takes from a listing and the longest listing (a listing over either is
// not used), and the most bytes of files it writes (the rest is left); tests lower them and restore
// `DownloadLimits{}` after.
struct DownloadLimits {
    int mostFiles = 500;
    qint64 listingBytes = qint64(1) << 20;
    qint64 mostBytes = qint64(64) << 20;
};
DownloadLimits& ScoreLimits();

// Fetches every listed file the entries ask for whose local copy is missing or differs by MD5,
// into the save folder (created when missing). Listed paths that would leave the folder, and saved
// states (DownloadTarget), are skipped and counted as failed. Nothing happens without a save folder.
DownloadOutcome DownloadScoreFiles(const QString& game, const QStringList& entries, const QString& saveFolder,
    SyncProgress& progress, SyncStop* stop = nullptr);

} // namespace FSUAE
