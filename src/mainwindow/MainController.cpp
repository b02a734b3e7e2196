#include "mainwindow/MainController.h"

#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/layoutedit/LayoutEditor.h"

#include <SQLiteCpp/Database.h>

MainController::Times MainController::times;

const QString MainController::ServiceName = QStringLiteral("Pelloquin Online");

MainController::MainController() = default;

MainController::~MainController()
{
    if (Downloader)
        Downloader->Owner.clear();
    if (CatalogThread)
        CatalogThread->waitForFinished();
}
