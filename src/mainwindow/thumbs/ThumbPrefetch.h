#pragma once

// Downloads the first picture of every game of the catalogue into the thumbnail cache ahead of
// time, six at a time: all of them, or those whose kept thumbnail is missing or older than a number
// of days, quietly or with status texts. A run completes when every game is handled; only a run in
// which nothing failed stamps `thumbs_all_at`, and a run with failures says how many. A stop empties
// the queue; downloads already running still end and are stored. User-interface thread only.

#include "catalogue/CatGame.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>

class ImageLoader;
class ThumbCache;

// What a run asks of the window.
class PrefetchHost {
public:
    virtual ~PrefetchHost() = default;
    virtual bool HasCatalogue() = 0;
    // Every game of the loaded catalogue, in its order.
    virtual QList<CatGamePtr> CatalogueGames() = 0;
    virtual QStringList ThumbUrls(const CatGame& game) = 0;
    virtual bool EmuBusy() = 0;
    virtual void ShowStatus(const QString& text) = 0;
    // A run completed: the grid forgets the thumbnails in memory and reads them again from the cache.
    virtual void ForgetThumbsInMemory() = 0;
};

class ThumbPrefetch : public QObject {
    Q_OBJECT

public:
    static constexpr int kMostLoading = 6;
    static constexpr qint64 kProgressEvery = 25;
    static constexpr qint64 kRebuildDays = 182;
    static constexpr qint64 kNewOnlyDays = 3650;

    ThumbPrefetch(PrefetchHost& host, ThumbCache& cache);
    ~ThumbPrefetch() override;

    // The all-thumbnails button: stops a run, or starts one in view (all again once the last complete
    // run is half a year old).
    void OnAllThumbsPressed();
    // After a new catalogue: quietly fetches the thumbnails not kept at all.
    void UpdateNewThumbs();
    // maxAgeDays below 1: every picture; else those not kept younger than that many days.
    void StartThumbUpdate(qint64 maxAgeDays, bool quiet);
    void PrefetchLoaded(ImageLoader* loader, const QImage& picture);

    // Above 0 while a run is going on.
    qint64 Total() const { return total; }
    qint64 Done() const { return done; }
    qint64 Loading() const { return loading; }
    qint64 Failed() const { return failed; }

    // Starts a loader that was made and registered; tests hold it back and answer it themselves.
    std::function<void(ImageLoader&)> StartLoader;

signals:
    // A run started, stopped or completed: the options page's buttons follow.
    void RunChanged();

private:
    void Pump();
    void Complete();

    PrefetchHost& host;
    ThumbCache& cache;
    QList<CatGamePtr> queue;
    QSet<QString> seen;
    qint64 loading = 0;
    qint64 done = 0;
    qint64 total = 0;
    qint64 asked = 0; // downloads of this run answered or running
    qint64 failed = 0; // of them, those that gave no picture or could not be kept
    qint64 maxAge = kRebuildDays;
    bool all = false;
    bool quiet = false;
    QHash<ImageLoader*, std::shared_ptr<ImageLoader>> loaders;
};
