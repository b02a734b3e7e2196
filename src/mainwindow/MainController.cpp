#include "mainwindow/MainController.h"

#include "mainwindow/options/ControllerOptionHost.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/optionspage/ControllerOptionsPageHost.h"
#include "mainwindow/optionspage/OptionsPage.h"

#include <SQLiteCpp/Database.h>

MainController::Times MainController::times;

const QString MainController::ServiceName = QStringLiteral("Pelloquin Online");

MainController::MainController()
{
    MakeOptions();
    MakeOptionsPage();
}

MainController::~MainController()
{
    if (Downloader)
        Downloader->Owner.clear();
    if (CatalogThread)
        CatalogThread->waitForFinished();
}
