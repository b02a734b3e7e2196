#include "mainwindow/MainController.h"

#include "mainwindow/gamepage/ControllerGameViewHost.h"
#include "mainwindow/gamepage/GameView.h"

#include <SQLiteCpp/Database.h>

MainController::Times MainController::times;

const QString MainController::ServiceName = QStringLiteral("Pelloquin Online");

MainController::MainController()
    : GamePageBridge(std::make_unique<ControllerGameViewHost>(*this))
    , GamePageView(std::make_unique<GameView>(*GamePageBridge))
{
}

MainController::~MainController()
{
    if (Downloader)
        Downloader->Owner.clear();
    if (CatalogThread)
        CatalogThread->waitForFinished();
}
