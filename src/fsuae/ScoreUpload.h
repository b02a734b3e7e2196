#pragma once

// Sending a game's changed score and save files to the maker's service after the game. Blocks the
// calling (user-interface) thread for the listing and for each file; shows its steps through the
// progress it is given and never raises a failure. Nothing is created or changed on disk.

#include "fsuae/SyncProgress.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace FSUAE {

// The most files one run collects.
inline constexpr int kMaxScoreFiles = 500;

// Adds the relative path of every regular file at or below the item, to any depth, until the list
// holds kMaxScoreFiles. Items inside a folder whose names begin with "." are passed over. Links are
// not walked into, and a file is taken only when its real place lies inside `realFolder` (the save
// folder's canonical path).
void CollectScoreFiles(
    const QString& item, const QString& relativePath, QStringList& paths, const QString& realFolder);

struct UploadOutcome {
    bool asked = false; // the listing was asked for
    int changed = 0;
    int sent = 0;
    int failed = 0;
};

// Collects the files the entries name in the game's save folder, asks the service which it holds,
// and sends each file that is missing there or differs by MD5 with the ticket. Without a ticket it
// says to sign in; without the save folder it does nothing.
UploadOutcome UploadScoreFiles(const QString& game, const QStringList& entries, const QString& saveFolder,
    const QByteArray& ticket, SyncProgress& progress);

} // namespace FSUAE
