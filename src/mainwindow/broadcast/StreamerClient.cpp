#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"

bool MainController::IsStreamerClient()
{
    LAST_STEP("MainController.IsStreamerClient");
    return Prefs::Read(QStringLiteral("streamer_client"), QString()) == QLatin1String("1");
}
