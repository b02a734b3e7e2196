#pragma once

// The card grid and its thumbnails as the main window holds them: the bridge to the window, the
// thumbnail cache, the queue, the prefetch, and the grid once its canvas is built.

#include "mainwindow/cardgrid/CardGrid.h"
#include "mainwindow/cardgrid/CardGridHost.h"
#include "mainwindow/thumbs/ThumbCache.h"
#include "mainwindow/thumbs/ThumbPrefetch.h"
#include "mainwindow/thumbs/ThumbQueue.h"

#include <memory>

class MainController;

// Answers the grid, the queue and the prefetch from the controller.
class ControllerGridHost : public CardGridHost, public ThumbQueueHost, public PrefetchHost {
public:
    explicit ControllerGridHost(MainController& controller);

    const QList<CatGamePtr>& Shown() const override;
    CatGamePtr CurrentGame() const override;
    bool Grouped() const override;
    void PadFollowMouse() override;
    void SelectShown(qsizetype index) override;
    void GameMenu(QMenu& menu, const CatGamePtr& game) override;
    void GameMenuPicked(const QString& tag) override;
    void GameDoublePressed() override;
    QString ListName(const CatGamePtr& game) override;
    QString ShortFacts(const CatGame& game) override;
    bool SeeFill(QPainter& g, QWidget* control, const QRect& area, const QColor& colour) override;
    int SeeAlpha() override;
    QColor SeeColor(const QColor& colour, int divisor) override;

    QStringList ThumbUrls(const CatGame& game) override;
    QImage LocalThumb(const CatGamePtr& game) override;
    void ThumbsChanged() override;

    bool HasCatalogue() override;
    QList<CatGamePtr> CatalogueGames() override;
    bool EmuBusy() override;
    void ShowStatus(const QString& text) override;
    void ForgetThumbsInMemory() override;

private:
    MainController& c;
};

class GridParts {
public:
    explicit GridParts(MainController& controller);

    // Takes over the grid canvas and its scroll bar once they are built.
    void Attach(Canvas* canvas, QScrollBar* scroll);

    ControllerGridHost bridge;
    ThumbCache cache;
    ThumbQueue thumbs;
    ThumbPrefetch prefetch;
    std::unique_ptr<CardGrid> grid;
};
