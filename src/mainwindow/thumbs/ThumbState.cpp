/*
 * Resets the thumbnail state to differing extents, for a start, a new catalogue, changed own
 * configurations, a finished prefetch or a dropped queue.
 */
#include "mainwindow/thumbs/ThumbState.h"

void ThumbState::StartUp()
{
    Thumbs = {};
    ThumbMissing = {};
    KeptChecked = {};
}

void ThumbState::CatalogReloaded()
{
    StartUp();
    // With a new catalogue, thumbnails that failed twice get their one retry again.
    ThumbRetried.reset();
}

void ThumbState::ForgetOwn(const QList<CatGamePtr>& own)
{
    for (const CatGamePtr& game : own) {
        Thumbs.remove(game->ConfigID);
        KeptChecked.remove(game->ConfigID);
        ThumbMissing.remove(game->ConfigID);
    }
}

void ThumbState::PrefetchDone()
{
    Thumbs = {};
    // Lets ThumbFor consult the cache again, where the prefetch has put its pictures.
    KeptChecked = {};
    ThumbOrder.clear();
}

void ThumbState::DropQueue()
{
    ThumbQueue.clear();
}
