/*
 * Gives the whole days since the stored time, cut down (1.9 gives 1), or -1 without one.
 */
#include "app/App.h"
#include "core/Clock.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"

int MainController::ThumbsAgeDays()
{
    LAST_STEP("MainController.ThumbsAgeDays");
    const double at = Prefs::Read(QStringLiteral("thumbs_all_at"), QString()).toDouble();
    if (at <= 0)
        return -1;
    return int((Net::UnixNow() - at) / 86'400);
}
