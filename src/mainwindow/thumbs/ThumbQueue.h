#pragma once

// The card grid's thumbnails: held in memory, looked up in the user's own picture files and the
// thumbnail cache at most once per game, or downloaded: queued by the paint (at most 120, no game
// twice), started newest first and at most six at a time, scaled to at most 320 pixels wide, kept in
// memory and in the cache, a failed one fetched again once when its game is shown. The state and its
// resets from outside are ThumbState. User-interface thread only.

#include "mainwindow/cardgrid/CardGridHost.h"
#include "mainwindow/thumbs/ThumbState.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

class ImageLoader;
class ThumbCache;

// What the thumbnails ask of the window.
class ThumbQueueHost {
public:
    virtual ~ThumbQueueHost() = default;
    // The candidate addresses of the game's first picture; none without a catalogue.
    virtual QStringList ThumbUrls(const CatGame& game) = 0;
    // A thumbnail from the picture files of an own configuration, or a null picture.
    virtual QImage LocalThumb(const CatGamePtr& game) = 0;
    // A thumbnail changed: the grid repaints later when it is the view shown.
    virtual void ThumbsChanged() = 0;
};

class ThumbQueue : public QObject, public GridThumbs {
    Q_OBJECT

public:
    static constexpr int kMostLoading = 6;
    static constexpr qsizetype kMostInMemory = 800;
    static constexpr qsizetype kEvicted = 200;

    ThumbQueue(ThumbQueueHost& host, ThumbCache& cache);
    ~ThumbQueue() override;

    QImage ThumbFor(const CatGamePtr& game) override;
    QImage HeldThumb(qint64 id) const override;
    bool ThumbMayAsk(qint64 id) const override;
    void QueueThumb(const CatGamePtr& game) override;
    void PumpThumbs() override;

    // Downloads the game's thumbnail now, whatever is known about it.
    void RefreshThumb(const CatGamePtr& game);
    // Downloads a failed thumbnail a second time, once.
    void RetryThumbOnce(const CatGamePtr& game);
    void AddThumb(qint64 id, const QImage& picture);
    // The end of one download.
    void ThumbLoaded(ImageLoader* loader, const QImage& picture);

    // The state, for the resets made from outside and for tests.
    ThumbState& State() { return state; }
    const ThumbState& State() const { return state; }

    // Starts a loader that was made and registered; tests hold it back and answer it themselves.
    std::function<void(ImageLoader&)> StartLoader;

private:
    void StartDownload(const CatGamePtr& game, const QStringList& urls);

    ThumbQueueHost& host;
    ThumbCache& cache;
    ThumbState state;
    QHash<ImageLoader*, std::shared_ptr<ImageLoader>> loaders; // running, until they answer
};
