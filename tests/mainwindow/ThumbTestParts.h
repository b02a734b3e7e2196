#pragma once

// Shared ground of the thumbnail tests: games made by code, a fake window for the queue and the
// prefetch, and pictures of a given size.

#include "mainwindow/pictures/ImageLoader.h"
#include "mainwindow/thumbs/ThumbPrefetch.h"
#include "mainwindow/thumbs/ThumbQueue.h"

#include <QHash>
#include <QImage>

inline CatGamePtr ThumbGame(qint64 id, const QString& image = QStringLiteral("pic"))
{
    auto game = CatGamePtr::create();
    game->ConfigID = id;
    game->TitleID = id;
    game->TitleName = QStringLiteral("Game %1").arg(id);
    game->ImageName = image.isEmpty() ? QString() : image + QString::number(id);
    return game;
}

inline QImage Picture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture;
}

class FakeThumbHost : public ThumbQueueHost, public PrefetchHost {
public:
    // Candidates: "http://pics/<ImageName>.png" and a second one; none without an image name.
    QStringList ThumbUrls(const CatGame& game) override
    {
        if (game.ImageName.isEmpty())
            return {};
        if (sharedKey.contains(game.ConfigID))
            return {sharedKey.value(game.ConfigID), QStringLiteral("http://b/x.png")};
        return {QStringLiteral("http://a/") + game.ImageName + QStringLiteral(".png"),
            QStringLiteral("http://b/") + game.ImageName + QStringLiteral(".png")};
    }
    QImage LocalThumb(const CatGamePtr& game) override
    {
        ++localLookups;
        return localPictures.value(game->ConfigID);
    }
    void ThumbsChanged() override { ++changes; }

    bool HasCatalogue() override { return catalogue; }
    QList<CatGamePtr> CatalogueGames() override { return games; }
    bool EmuBusy() override { return busy; }
    void ShowStatus(const QString& text) override { statuses.append(text); }
    void ForgetThumbsInMemory() override { ++forgets; }

    QHash<qint64, QImage> localPictures;
    QHash<qint64, QString> sharedKey;
    int localLookups = 0;
    int changes = 0;
    bool catalogue = true;
    QList<CatGamePtr> games;
    bool busy = false;
    QStringList statuses;
    int forgets = 0;
};

// Loaders held back instead of started, to be answered by the test.
struct HeldLoaders {
    QList<ImageLoader*> loaders;
    std::function<void(ImageLoader&)> Starter()
    {
        return [this](ImageLoader& loader) { loaders.append(&loader); };
    }
    ImageLoader* Take() { return loaders.takeFirst(); }
};
