/*
 * Passes a finished or failed download on to its controller, if that still exists.
 */
#include "catalogue/DbDownloader.h"

#include "core/LocalDB.h"

qint64 DbDownloader::replyLimit = LocalDB::kCatalogueMost;

DbDownloader::DbDownloader()
{
    // The limit is read once here, so changing replyLimit affects only jobs made afterwards.
    SetReplyLimit(replyLimit);
}

DbDownloadOwner* DbDownloader::Controller() const
{
    // A cleared or destroyed owner gives null here, and so does an object that is no
    // DbDownloadOwner.
    return dynamic_cast<DbDownloadOwner*>(Owner.data());
}

void DbDownloader::Event_FileReceived(const QString&, int status, const QString& file)
{
    if (DbDownloadOwner* controller = Controller())
        controller->DatabaseDownloaded(status, file);
}

void DbDownloader::Event_Error(const QString& message)
{
    if (DbDownloadOwner* controller = Controller())
        controller->DatabaseDownloadFailed(message);
}
