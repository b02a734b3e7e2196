#include "mainwindow/MainController.h"

#include "mainwindow/splash/SplashScreen.h"

#include <SQLiteCpp/Database.h>

MainController::Times MainController::times;

const QString MainController::ServiceName = QStringLiteral("Pelloquin Online");

MainController::MainController()
    : splash(std::make_unique<SplashScreen>(
        [this](QPainter& g, const QWidget* control) { return BgBehind(g, control); }))
{
}

MainController::~MainController()
{
    if (Downloader)
        Downloader->Owner.clear();
    if (CatalogThread)
        CatalogThread->waitForFinished();
}

SplashScreen& MainController::Splash() const
{
    return *splash;
}
