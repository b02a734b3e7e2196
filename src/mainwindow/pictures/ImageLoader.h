#pragma once

// One picture of one game, fetched from its candidate addresses in turn: each is asked once with
// a GET and a 15 s time-out, until one answers status 200 with a body that decodes as a picture
// (decoded no larger than the largest screen).
// `Loaded` follows exactly once per `Start`-ed loader: with the picture, or with a null picture
// when every candidate failed (an empty list fails at once, inside `Start`). The next candidate
// is asked from the event loop, never from inside a handler. Only http and https addresses are
// asked; any other counts as a failed candidate.
//
// The owner holds the loader in a std::shared_ptr (it is an HttpJob) until the result comes, and
// connects `Loaded` with itself as the receiver: a loader never keeps its owner alive, and the
// result of an owner that has gone is dropped. User-interface thread only.

#include "catalogue/CatGame.h"
#include "core/HttpJob.h"

#include <QImage>
#include <QStringList>

#include <memory>

class ImageLoader : public HttpJob {
    Q_OBJECT

public:
    static constexpr int kTimeoutSeconds = 15;

    QStringList Urls; // the candidate addresses, most likely first
    qint64 Position = 0; // the candidate asked now; only the loader changes it
    qint64 Index = 0; // the number of the game picture fetched (1 = first); not read here
    qint64 Generation = 0; // the page's picture generation at creation; not read here
    QString FoundUrl; // the candidate that answered with the picture
    bool IsThumb = false; // a thumbnail of the card grid
    CatGamePtr Game; // the game of a thumbnail or prefetch loader
    bool Prefetch = false; // a loader of the thumbnail prefetch

    // A new loader for these candidates.
    static std::shared_ptr<ImageLoader> Make(const QStringList& urls);

    // Asks the candidate at Position, or reports no picture when none is left.
    void Start();

signals:
    // The end of the loader: the picture, or a null picture.
    void Loaded(ImageLoader* loader, const QImage& picture);

protected:
    void Event_ContentReceived(const QString& url, int status, const QByteArray& content) override;
    void Event_Error(const QString& message) override;

private:
    void NextCandidate();
    void Finish(const QImage& picture);
};
