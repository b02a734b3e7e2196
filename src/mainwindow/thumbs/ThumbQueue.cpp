/*
 * Finds the card grid's thumbnails in memory, then in the user's files or the cache, and downloads
 * the rest. ThumbFor does the lookups; QueueThumb and PumpThumbs feed StartDownload, and
 * ThumbLoaded puts the result into memory and cache and pumps again. The marks in ThumbState steer
 * this: KeptChecked stops repeated lookups, and ThumbMissing tells a game without a picture from
 * one asked for or failed.
 */
#include "mainwindow/thumbs/ThumbQueue.h"

#include "mainwindow/pictures/ImageLoader.h"
#include "mainwindow/thumbs/ThumbCache.h"
#include "mainwindow/thumbs/ThumbScale.h"

ThumbQueue::ThumbQueue(ThumbQueueHost& host, ThumbCache& cache)
    : host(host)
    , cache(cache)
{
    StartLoader = [](ImageLoader& loader) { loader.Start(); };
}

ThumbQueue::~ThumbQueue() = default;

QImage ThumbQueue::ThumbFor(const CatGamePtr& game)
{
    const qint64 id = game->ConfigID;
    if (const auto found = state.Thumbs.constFind(id); found != state.Thumbs.constEnd())
        return *found;
    if (state.KeptChecked.contains(id) || state.ThumbMissing.contains(id))
        return {};
    // Marked before the lookup, so that a miss counts as well and later paints do not read the
    // disk again.
    state.KeptChecked.insert(id);
    if (!game->LocalPath.isEmpty()) {
        const QImage own = host.LocalThumb(game);
        if (own.isNull()) {
            // None, unlike Failed, is never taken up by RetryThumbOnce.
            state.ThumbMissing.insert(id, ThumbState::Missing::None);
            return {};
        }
        AddThumb(id, own);
        return own;
    }
    const QStringList urls = host.ThumbUrls(*game);
    if (urls.isEmpty()) {
        state.ThumbMissing.insert(id, ThumbState::Missing::None);
        return {};
    }
    const QImage kept = cache.Cached(urls.first());
    // A cache miss leaves no entry in ThumbMissing, so ThumbMayAsk stays true and the game can be
    // queued for download.
    if (!kept.isNull())
        AddThumb(id, kept);
    return kept;
}

QImage ThumbQueue::HeldThumb(qint64 id) const
{
    return state.Thumbs.value(id);
}

bool ThumbQueue::ThumbMayAsk(qint64 id) const
{
    return !state.ThumbMissing.contains(id);
}

void ThumbQueue::QueueThumb(const CatGamePtr& game)
{
    if (state.ThumbQueue.contains(game))
        return;
    state.ThumbQueue.append(game);
    // The oldest requests fall out at the front, while PumpThumbs takes the newest from the back.
    while (state.ThumbQueue.size() > ThumbState::kQueueLimit)
        state.ThumbQueue.removeFirst();
}

void ThumbQueue::PumpThumbs()
{
    while (state.ThumbsLoading < kMostLoading && !state.ThumbQueue.isEmpty()) {
        const CatGamePtr game = state.ThumbQueue.takeLast();
        const qint64 id = game->ConfigID;
        // Things may have changed since the game was queued, for instance through RefreshThumb, so
        // the marks are tested again. Own configurations are never downloaded.
        if (state.Thumbs.contains(id) || state.ThumbMissing.contains(id) || !game->LocalPath.isEmpty())
            continue;
        const QStringList urls = host.ThumbUrls(*game);
        if (urls.isEmpty()) {
            state.ThumbMissing.insert(id, ThumbState::Missing::None);
            continue;
        }
        StartDownload(game, urls);
    }
}

void ThumbQueue::RefreshThumb(const CatGamePtr& game)
{
    if (!game)
        return;
    const QStringList urls = host.ThumbUrls(*game);
    if (urls.isEmpty())
        return;
    state.KeptChecked.remove(game->ConfigID);
    // Goes past the queue and its limit: with six loading this makes seven, and PumpThumbs starts
    // nothing until fewer than six remain.
    StartDownload(game, urls);
}

void ThumbQueue::RetryThumbOnce(const CatGamePtr& game)
{
    if (!game)
        return;
    const qint64 id = game->ConfigID;
    // A game without an entry reads as None and is left alone too.
    if (state.ThumbMissing.value(id, ThumbState::Missing::None) != ThumbState::Missing::Failed)
        return;
    if (state.ThumbRetried && state.ThumbRetried->contains(id))
        return;
    if (!state.ThumbRetried)
        state.ThumbRetried.emplace();
    // Noted before the download starts, so a second failure finds the id here and is not tried
    // again.
    state.ThumbRetried->insert(id);
    RefreshThumb(game);
}

void ThumbQueue::AddThumb(qint64 id, const QImage& picture)
{
    // A replaced picture keeps its place: eviction goes by first arrival, not by last use.
    if (!state.Thumbs.contains(id))
        state.ThumbOrder.append(id);
    state.Thumbs.insert(id, picture);
    if (state.ThumbOrder.size() <= kMostInMemory)
        return;
    // The 801st entry drops the 200 oldest at once and leaves 601, so that eviction does not run
    // for each further picture.
    for (qsizetype i = 0; i < kEvicted && !state.ThumbOrder.isEmpty(); ++i) {
        const qint64 old = state.ThumbOrder.takeFirst();
        state.Thumbs.remove(old);
        // Without this an evicted thumbnail would stay blank, since ThumbFor would not look into
        // the cache a second time.
        state.KeptChecked.remove(old);
    }
}

void ThumbQueue::StartDownload(const CatGamePtr& game, const QStringList& urls)
{
    // The Asked mark keeps ThumbFor, ThumbMayAsk and PumpThumbs from starting the same game again
    // while it loads.
    state.ThumbMissing.insert(game->ConfigID, ThumbState::Missing::Asked);
    const std::shared_ptr<ImageLoader> loader = ImageLoader::Make(urls);
    loader->IsThumb = true;
    loader->Game = game;
    connect(loader.get(), &ImageLoader::Loaded, this, &ThumbQueue::ThumbLoaded);
    loaders.insert(loader.get(), loader);
    ++state.ThumbsLoading;
    StartLoader(*loader);
}

void ThumbQueue::ThumbLoaded(ImageLoader* loader, const QImage& picture)
{
    // Held until this handler returns: the loader may be inside its own event.
    const std::shared_ptr<ImageLoader> held = loaders.take(loader);
    state.ThumbsLoading = std::max<qint64>(0, state.ThumbsLoading - 1);
    const CatGamePtr game = loader->Game;
    if (game) {
        const QImage thumb = ThumbnailOf(picture);
        if (!thumb.isNull()) {
            AddThumb(game->ConfigID, thumb);
            // The result is not needed: a thumbnail that could not be stored is still shown from
            // memory, and can be queued again after its eviction.
            if (!loader->Urls.isEmpty())
                cache.Store(loader->Urls.first(), thumb);
            state.ThumbMissing.remove(game->ConfigID);
        } else {
            // Failed is the one mark that RetryThumbOnce accepts.
            state.ThumbMissing.insert(game->ConfigID, ThumbState::Missing::Failed);
        }
    }
    host.ThumbsChanged();
    PumpThumbs();
    if (held)
        Net::KeepAlive(held);
}
