#include "mainwindow/MainController.h"

#include "mainwindow/running/ControllerRunHost.h"
#include "mainwindow/running/RunGames.h"

#include <SQLiteCpp/Database.h>

MainController::Times MainController::times;

const QString MainController::ServiceName = QStringLiteral("Pelloquin Online");

MainController::MainController()
    : RunBridge(std::make_unique<ControllerRunHost>(*this))
    , Running(std::make_unique<RunGames>(*RunBridge))
{
    connect(Running.get(), &RunGames::busyChanged, this, &MainController::EmulatorBusyChanged);
}

MainController::~MainController()
{
    if (Downloader)
        Downloader->Owner.clear();
    if (CatalogThread)
        CatalogThread->waitForFinished();
}
