/*
 * Walks the catalogue and downloads first pictures into the thumbnail cache with a limited number
 * of loaders at once. StartThumbUpdate resets the counters and fills the queue, Pump starts
 * loaders, and PrefetchLoaded stores each answer and pumps again until nothing is queued or
 * loading; then Complete ends the run. A total above 0 marks a run as going on. Stopping sets it
 * to 0 while started loaders still answer.
 */
#include "mainwindow/thumbs/ThumbPrefetch.h"

#include "core/Clock.h"
#include "core/Prefs.h"
#include "mainwindow/pictures/ImageLoader.h"
#include "mainwindow/thumbs/ThumbCache.h"
#include "mainwindow/thumbs/ThumbScale.h"

ThumbPrefetch::ThumbPrefetch(PrefetchHost& host, ThumbCache& cache)
    : host(host)
    , cache(cache)
{
    StartLoader = [](ImageLoader& loader) { loader.Start(); };
}

ThumbPrefetch::~ThumbPrefetch() = default;

void ThumbPrefetch::OnAllThumbsPressed()
{
    // `loading` and the registered loaders stay as they are, because their answers still arrive
    // and free the slots.
    if (total > 0) {
        queue.clear();
        total = 0;
        host.ShowStatus(QStringLiteral("Stopped downloading thumbnails (%1 done).").arg(done));
        emit RunChanged();
        return;
    }
    if (!host.HasCatalogue())
        return;
    if (!cache.Open()) {
        // With the cache switched off by its setting there is no problem text, and the press
        // passes without a message.
        if (!cache.Problem().isEmpty())
            host.ShowStatus(QStringLiteral("The thumbnails cannot be kept: ") + cache.Problem());
        return;
    }
    // An age of 200 days asks for every picture again; 30 days, or -1 for never, asks for those
    // missing or older than 182 days.
    StartThumbUpdate(ThumbCache::AgeDays() >= kRebuildDays ? 0 : kRebuildDays, false);
}

void ThumbPrefetch::UpdateNewThumbs()
{
    if (host.HasCatalogue() && total <= 0 && !host.EmuBusy())
        StartThumbUpdate(kNewOnlyDays, true);
}

void ThumbPrefetch::StartThumbUpdate(qint64 maxAgeDays, bool quietRun)
{
    if (!host.HasCatalogue() || !cache.Open() || total > 0)
        return;
    all = maxAgeDays < 1;
    maxAge = std::max<qint64>(1, maxAgeDays);
    quiet = quietRun;
    seen.clear();
    queue = host.CatalogueGames();
    total = queue.size();
    // `loading` is not reset with the others: loaders left from a stopped run hold their slots
    // until they answer.
    done = 0;
    asked = 0;
    failed = 0;
    if (!quiet)
        host.ShowStatus(QStringLiteral("Downloading thumbnails..."));
    emit RunChanged();
    Pump();
}

void ThumbPrefetch::Pump()
{
    // Games that need no download are counted as done within this loop, so a run with everything
    // kept completes without a single loader.
    while (loading < kMostLoading && !queue.isEmpty()) {
        const CatGamePtr game = queue.takeFirst();
        const QStringList urls = host.ThumbUrls(*game);
        if (urls.isEmpty()) {
            ++done;
            continue;
        }
        const QString key = urls.first();
        // Games sharing a first address share one cache row, so one download serves them all.
        if (seen.contains(key)) {
            ++done;
            continue;
        }
        seen.insert(key);
        if (!all && cache.HasFresh(key, maxAge)) {
            ++done;
            continue;
        }
        const std::shared_ptr<ImageLoader> loader = ImageLoader::Make(urls);
        loader->Prefetch = true;
        loader->Game = game;
        connect(loader.get(), &ImageLoader::Loaded, this, &ThumbPrefetch::PrefetchLoaded);
        // Registered and counted before the start, so that a loader answering at once finds its
        // entry and its slot.
        loaders.insert(loader.get(), loader);
        ++loading;
        ++asked;
        StartLoader(*loader);
    }
    // An answer given during StartLoader pumps and may complete the run from inside the loop; the
    // test of `total` then prevents a second completion. It also keeps the last answers after a
    // stop from completing anything.
    if (loading == 0 && queue.isEmpty() && total > 0)
        Complete();
}

void ThumbPrefetch::Complete()
{
    // A run with failures leaves the stamp alone, so that the next run and the reminder still see
    // the thumbnails as missing.
    if (failed == 0)
        Prefs::Write(QStringLiteral("thumbs_all_at"), QString::number(Net::UnixNow(), 'f', 0));
    total = 0;
    // The numbers cover downloads, not games: 10 asked and 2 failed reads "8 of 10 downloaded, 3
    // failed" only if a third had failed; here it ends in "2 failed".
    if (!quiet) {
        if (failed == 0)
            host.ShowStatus(QStringLiteral("All thumbnails are downloaded and kept on this computer."));
        else
            host.ShowStatus(QStringLiteral("Thumbnails: %1 of %2 downloaded, %3 failed.")
                                .arg(asked - failed)
                                .arg(asked)
                                .arg(failed));
    }
    host.ForgetThumbsInMemory();
    emit RunChanged();
}

void ThumbPrefetch::PrefetchLoaded(ImageLoader* loader, const QImage& picture)
{
    const std::shared_ptr<ImageLoader> held = loaders.take(loader);
    loading = std::max<qint64>(0, loading - 1);
    ++done;
    const QImage thumb = ThumbnailOf(picture);
    // A picture that cannot be scaled, a loader without addresses and a refused store all count as
    // failures. The first address is the key that Pump looks up.
    const bool kept = !thumb.isNull() && !loader->Urls.isEmpty() && cache.Store(loader->Urls.first(), thumb);
    // Answers of a stopped run's loaders count only in the run they land in.
    if (!kept && total > 0)
        ++failed;
    // Pump raises `done` for skipped games too, so the text appears only when an answer itself
    // lands on a multiple of 25.
    if (total > 0 && done % kProgressEvery == 0 && !quiet)
        host.ShowStatus(QStringLiteral("Downloading thumbnails: %1 of %2...  (Options tab: Stop downloading)")
                            .arg(done)
                            .arg(total));
    Pump();
    // The loader's own signal is still being delivered here, so the last reference is handed on
    // instead of ending with this function.
    if (held)
        Net::KeepAlive(held);
}
