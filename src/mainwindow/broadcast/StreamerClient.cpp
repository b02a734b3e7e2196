#include "mainwindow/broadcast/Broadcast.h"

#include "app/App.h"
#include "core/Prefs.h"

bool Broadcast::IsStreamerClient() const
{
    LAST_STEP("MainController.IsStreamerClient");
    return Prefs::Read(QStringLiteral("streamer_client"), QString()) == QLatin1String("1");
}
