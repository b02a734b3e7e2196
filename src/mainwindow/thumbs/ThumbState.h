#pragma once

// The card grid's thumbnails held in memory, shared by the thumbnail queue, the result refresh and the
// prefetch, with every reset made from outside the queue. A game is known here by its configuration id.

#include "catalogue/CatGame.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>

#include <optional>

class ThumbState {
public:
    // What is known of a thumbnail that is not in memory.
    enum class Missing {
        Asked, // a download is running
        Failed, // the last download found no picture
        None, // the game has no thumbnail to fetch
    };

    static constexpr qsizetype kQueueLimit = 120;

    QHash<qint64, QImage> Thumbs; // the memory cache
    QList<qint64> ThumbOrder; // ids as they first entered Thumbs, oldest first; may hold stale ids
    QSet<qint64> KeptChecked; // own picture file or cache entry already looked up
    QHash<qint64, Missing> ThumbMissing;
    QList<CatGamePtr> ThumbQueue; // wanted by the grid, oldest first; no game twice
    qint64 ThumbsLoading = 0; // downloads started and not yet answered
    std::optional<QSet<qint64>> ThumbRetried; // failed thumbnails fetched a second time

    // Start-up, before the catalogue is loaded: empty memory, nothing looked up, nothing known missing.
    void StartUp();
    // A downloaded catalogue was loaded: the same, and no retry made; order, queue and running
    // downloads stay.
    void CatalogReloaded();
    // The own configurations were scanned anew: their thumbnails are looked up again.
    void ForgetOwn(const QList<CatGamePtr>& own);
    // A prefetch run completed: the memory cache and its order are emptied, lookups forgotten.
    void PrefetchDone();
    // A result list was computed anew: the queued games are dropped, running downloads go on.
    void DropQueue();
};
