/*
 * Tries candidate addresses one after another until one yields a picture. Start requests the one
 * at Position; a failed request, a status other than 200, or a body that is empty or does not
 * decode moves Position on and schedules Start again. Running past the list's end reports a null
 * picture.
 */
#include "mainwindow/pictures/ImageLoader.h"

#include "mainwindow/pictures/PictureDecode.h"

#include <QTimer>

std::shared_ptr<ImageLoader> ImageLoader::Make(const QStringList& urls)
{
    auto loader = std::make_shared<ImageLoader>();
    loader->Urls = urls;
    return loader;
}

void ImageLoader::Start()
{
    if (Position < 0 || Position >= Urls.size()) {
        Finish(QImage());
        return;
    }
    Send("GET", Urls.at(Position), kTimeoutSeconds);
}

void ImageLoader::Event_ContentReceived(const QString&, int status, const QByteArray& content)
{
    if (status != 200 || content.isEmpty()) {
        NextCandidate();
        return;
    }
    const QImage picture = PictureDecode::FromData(content, PictureDecode::LargestShown());
    if (picture.isNull()) {
        NextCandidate();
        return;
    }
    FoundUrl = Urls.at(Position);
    Finish(picture);
}

void ImageLoader::Event_Error(const QString&)
{
    NextCandidate();
}

void ImageLoader::NextCandidate()
{
    ++Position;
    // With the loader as the timer's context, a loader destroyed in the meantime is not started
    // again.
    QTimer::singleShot(0, this, &ImageLoader::Start);
}

void ImageLoader::Finish(const QImage& picture)
{
    emit Loaded(this, picture);
}
