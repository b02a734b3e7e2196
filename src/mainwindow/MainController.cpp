#include "mainwindow/MainController.h"

#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/layoutedit/LayoutEditor.h"
#include "mainwindow/options/ControllerOptionHost.h"
#include "mainwindow/options/OptionPanel.h"

#include <SQLiteCpp/Database.h>

MainController::Times MainController::times;

const QString MainController::ServiceName = QStringLiteral("Pelloquin Online");

MainController::MainController()
{
    MakeOptions();
}

MainController::~MainController()
{
    if (Downloader)
        Downloader->Owner.clear();
    if (CatalogThread)
        CatalogThread->waitForFinished();
}
