#include "mainwindow/MainController.h"

#include "mainwindow/cardgrid/GridParts.h"

#include <SQLiteCpp/Database.h>

MainController::Times MainController::times;

const QString MainController::ServiceName = QStringLiteral("Pelloquin Online");

MainController::MainController()
    : Cards(std::make_unique<GridParts>(*this))
{
}

MainController::~MainController()
{
    if (Downloader)
        Downloader->Owner.clear();
    if (CatalogThread)
        CatalogThread->waitForFinished();
}
